/*
 * Translates between the control cores, which work in twips, OLE colours and numeric mouse and key
 * codes, and the Qt types the widgets draw and listen with. The conversions keep no state of their
 * own. Two drawing helpers at the end give the controls a common way to paint a picture and a
 * surface.
 */
#include "controls/imagectl/gui/QtBridge.h"

#include <QFontDatabase>

#include "commonkit/gui/DialogConversions.h"
#include "platform/gui/SystemColors.h"

namespace imagectl {

PictureRef MakePicture(const QPixmap& pixmap) { return std::make_shared<PixmapPicture>(pixmap); }

QPixmap PixmapOf(const PictureRef& picture) {
    // The cast gives null both for an empty reference and for a picture of another class, and
    // either way the caller gets a null pixmap, which DrawPicture skips.
    const auto* p = dynamic_cast<const PixmapPicture*>(picture.get());
    return p ? p->Pixmap() : QPixmap();
}

QColor ToQColor(OleColor color, const QPalette& palette) { return platform::SettingColor(color, palette); }

OleColor ToOleColor(const QColor& color) { return static_cast<OleColor>(commonkit::RGBFromColor(color)); }

QFont ToQFont(const FontSpec& spec) {
    QFont f;
    if (spec.Name == "MS Sans Serif" || spec.Name == "Tahoma" || spec.Name.empty())
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else
        f.setFamily(QString::fromStdString(spec.Name));
    // A size of zero or less keeps the size the font already has.
    if (spec.Size > 0) f.setPointSizeF(spec.Size);
    f.setBold(spec.Bold);
    f.setItalic(spec.Italic);
    f.setUnderline(spec.Underline);
    f.setStrikeOut(spec.Strikethrough);
    return f;
}

FontSpec ToFontSpec(const QFont& font) {
    FontSpec s;
    s.Name = font.family().toStdString();
    // Qt reports -1 for a font whose size was set in pixels, so 8.25 points stands in for it.
    s.Size = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25;
    s.Bold = font.bold();
    s.Italic = font.italic();
    s.Underline = font.underline();
    s.Strikethrough = font.strikeOut();
    return s;
}

QRect PxRect(const Rect& r) {
    const int left = Px(r.Left);
    const int top = Px(r.Top);
    // Both edges are rounded and the width is their difference, so rectangles that touch in twips
    // also touch in pixels. Left 20 and width 20 give edges 1 and 3, hence 2 pixels, where
    // rounding the width alone would give 1.
    return QRect(left, top, Px(r.Left + r.Width) - left, Px(r.Top + r.Height) - top);
}

std::int16_t ButtonOf(Qt::MouseButtons buttons) {
    std::int16_t b = 0;
    if (buttons & Qt::LeftButton) b |= kLeftButton;
    if (buttons & Qt::RightButton) b |= kRightButton;
    if (buttons & Qt::MiddleButton) b |= kMiddleButton;
    return b;
}

std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
    // The values are bits, so Shift with Alt gives 5.
    std::int16_t s = 0;
    if (modifiers & Qt::ShiftModifier) s |= 1;
    if (modifiers & Qt::ControlModifier) s |= 2;
    if (modifiers & Qt::AltModifier) s |= 4;
    return s;
}

std::int16_t KeyCodeOf(int key) {
    // Qt's codes for digits and letters equal their ASCII characters and pass unchanged. Its codes
    // for special keys are too large for 16 bits and need the mapping below.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::int16_t>(key);
    // F1 is 112 and the rest follow in order, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

void DrawPicture(QPainter& painter, const QRect& rect, const QPixmap& pixmap, bool stretch) {
    if (pixmap.isNull() || rect.isEmpty()) return;
    if (stretch) {
        painter.drawPixmap(rect, pixmap);
        return;
    }
    painter.save();
    // Intersecting keeps any clip the painter already has, and the save and restore around it stop
    // this one from affecting later drawing.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawPixmap(rect.topLeft(), pixmap);
    painter.restore();
}

void PaintSurface(const QWidget& widget, QPainter& painter, OleColor back, std::int16_t border) {
    painter.fillRect(widget.rect(), ToQColor(back, widget.palette()));
    if (border == 1) {
        painter.setPen(widget.palette().color(QPalette::WindowText));
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size.
        // For a widget 100 pixels wide the rectangle is made 99, which puts the right line on
        // column 99, the last visible one.
        painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace imagectl
