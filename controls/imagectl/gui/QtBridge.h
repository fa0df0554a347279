#pragma once
// Between the control states and Qt: pictures over pixmaps, colours (system colours through the
// palette), fonts, twips and pixels, mouse buttons and key codes.
#include <QColor>
#include <QPainter>
#include <QWidget>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <Qt>
#include <cstdint>

#include "controls/imagectl/ControlTypes.h"
#include "controls/imagectl/Picture.h"

namespace imagectl {

inline constexpr float kTwipsPerPixel = 15;

class PixmapPicture : public Picture {
public:
    explicit PixmapPicture(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}
    bool IsEmpty() const override { return pixmap_.isNull(); }
    const QPixmap& Pixmap() const { return pixmap_; }

private:
    QPixmap pixmap_;
};

// A picture of a pixmap (an empty picture for a null pixmap).
PictureRef MakePicture(const QPixmap& pixmap);
// The pixmap a picture shows; null for none or an empty picture.
QPixmap PixmapOf(const PictureRef& picture);

QColor ToQColor(OleColor color, const QPalette& palette);
OleColor ToOleColor(const QColor& color);

// Known faces of the original forms map to the desktop's sans-serif font.
QFont ToQFont(const FontSpec& font);
FontSpec ToFontSpec(const QFont& font);

inline int Px(float twips) { return qRound(twips / kTwipsPerPixel); }
inline float Twips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }
// A rectangle in twips as pixels, edge by edge.
QRect PxRect(const Rect& r);

// Left 1, right 2, middle 4, summed for several buttons.
std::int16_t ButtonOf(Qt::MouseButtons buttons);
// Shift 1, Ctrl 2, Alt 4.
std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers);
// The key code of a Qt key (letters and digits as their upper-case character), 0 when it has none.
std::int16_t KeyCodeOf(int qtKey);

// A picture drawn into a rectangle, stretched or at its own size and clipped to it.
void DrawPicture(QPainter& painter, const QRect& rect, const QPixmap& pixmap, bool stretch);
// A control's surface: its back colour and, with border 1, a single line round it.
void PaintSurface(const QWidget& widget, QPainter& painter, OleColor back, std::int16_t border);

}  // namespace imagectl
