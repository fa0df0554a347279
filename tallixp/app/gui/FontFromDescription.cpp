#include "tallixp/app/gui/FontFromDescription.h"

namespace tallixp {

QFont FontFromDescription(const FontDescription& font, QFont base) {
    if (!font.Name.empty()) base.setFamily(QString::fromStdString(font.Name));
    if (font.Size > 0) base.setPointSizeF(font.Size);
    base.setBold(font.Bold);
    base.setItalic(font.Italic);
    base.setStrikeOut(font.Strikethrough);
    base.setUnderline(font.Underline);
    return base;
}

}  // namespace tallixp
