/*
 * Adds the surface colour and the optional back picture to the shared picture button, through the
 * hooks its base calls while painting and hit testing.
 */
#include "controls/imagectl/gui/ImageXButton.h"

#include <QPainter>

#include "controls/imagectl/gui/QtBridge.h"

namespace imagectl {

ImageXButton::ImageXButton(QWidget* parent)
    : PictureButtonWidget(std::make_unique<ImageXButtonCore>(), parent) {}

void ImageXButton::PaintSurface(QPainter& painter) {
    painter.fillRect(rect(), ToQColor(Core().BackColor(), palette()));
}

void ImageXButton::PaintFront(QPainter& painter) {
    if (!Core().BackVisible()) return;
    DrawPicture(painter, PxRect(Core().BackRect()), PixmapOf(Core().BackPicture()), Core().BackStretch());
}

// Tests the rectangle PaintFront draws into; a hidden back picture leaves the point to the caption
// or face.
bool ImageXButton::BackAt(const QPoint& pos) const {
    return Core().BackVisible() && PxRect(Core().BackRect()).contains(pos);
}

}  // namespace imagectl
