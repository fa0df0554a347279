/*
 * Paints the scroll control's surface with a groove of two horizontal lines, and carries the
 * core's enabled state over to the widget. The groove comes from constants in the core, so it
 * neither moves nor grows with the widget.
 */
#include "controls/imagectl/gui/ImageScroll.h"

#include <QPainter>

#include "controls/imagectl/gui/QtBridge.h"

namespace imagectl {

ImageScroll::ImageScroll(QWidget* parent)
    : SurfaceWidget(std::make_unique<ImageScrollCore>(), ImageScrollCore::kDesignWidth, ImageScrollCore::kDesignHeight,
                    parent) {
    Core().InitProperties();
}

void ImageScroll::ReadProperties(const PropertyBag& bag) {
    Core().ReadProperties(bag);
    // Applied by hand so that the widget follows the restored state whether or not the read
    // reported a change.
    Sync("Enabled");
    update();
}

void ImageScroll::Sync(const std::string& name) {
    if (name == "Enabled") setEnabled(Core().Enabled());
}

void ImageScroll::paintEvent(QPaintEvent*) {
    const ImageScrollCore& c = Core();
    QPainter painter(this);
    PaintSurface(*this, painter, c.BackColor(), c.BorderStyle());
    const int left = Px(ImageScrollCore::kGrooveLeft);
    const int right = Px(ImageScrollCore::kGrooveRight);
    // The light line takes a system colour resolved through the palette; the dark one below uses
    // the palette's text colour directly.
    painter.setPen(ToQColor(kWindowBackground, palette()));
    painter.drawLine(left, Px(ImageScrollCore::kLightLineY), right, Px(ImageScrollCore::kLightLineY));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(left, Px(ImageScrollCore::kDarkLineY), right, Px(ImageScrollCore::kDarkLineY));
}

}  // namespace imagectl
