#pragma once
// The font a window shows for a font of the settings.
#include <QFont>

#include "panelkit/program/Global.h"

namespace tallixp {

// `base` with the described family (kept when the description names none), size and style.
QFont FontFromDescription(const FontDescription& font, QFont base = QFont());

}  // namespace tallixp
