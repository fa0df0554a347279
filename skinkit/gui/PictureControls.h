#pragma once
// The Picture of the controls a skinned window shows pictures in: the picture buttons
// (ImageXButton, ImageButton) and plain picture labels (QLabel).
#include <QObject>
#include <optional>

#include "controls/imagectl/Picture.h"

class QLabel;
class QWidget;

namespace skinkit {

// A picture label of a skinned window named `name`: its picture scales to its size and it reports
// mouse moves, which `filter` (when given) sees with the label's other events for the window's
// drag and hover handling.
QLabel* NewPictureLabel(QWidget& owner, const char* name, QObject* filter);

// The control's picture; nothing for a control without one.
std::optional<imagectl::PictureRef> PictureOf(const QObject* control);
// Sets the control's picture (none clears it) and repaints it; false for a control without one.
bool SetPictureOf(QObject* control, const imagectl::PictureRef& picture);

}  // namespace skinkit
