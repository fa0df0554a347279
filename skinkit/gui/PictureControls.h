#pragma once
// The Picture of the controls a skinned window shows pictures in: the picture buttons
// (ImageXButton, ImageButton) and plain picture labels (QLabel).
#include <QObject>
#include <optional>
#include <vector>

#include "controls/imagectl/Picture.h"

class QLabel;
class QWidget;

namespace imagectl {
class ImageXButton;
}

namespace skinkit {

// A picture label of a skinned window named `name`: its picture scales to its size and it reports
// mouse moves, which `filter` (when given) sees with the label's other events for the window's
// drag and hover handling.
QLabel* NewPictureLabel(QWidget& owner, const char* name, QObject* filter);

// The control's picture; nothing for a control without one.
std::optional<imagectl::PictureRef> PictureOf(const QObject* control);
// Sets the control's picture (none clears it) and repaints it; false for a control without one.
bool SetPictureOf(QObject* control, const imagectl::PictureRef& picture);

// The page tabs' captions at `design` points, or smaller (by half points, not under 7) where the
// longest would not fit `room` pixels, so that all of them show whole ("Тригонометрия" in a tab
// of 2000 twips). The calculator's tabs and the skin editor's preview of them both fit so.
void FitTabCaptions(const std::vector<imagectl::ImageXButton*>& tabs, double design, int room);

}  // namespace skinkit
