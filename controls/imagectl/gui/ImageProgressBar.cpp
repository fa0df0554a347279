/*
 * Paints the progress bar from its core's state and keeps the widget's own font and enabled state
 * in step with that core. The painting code holds no progress arithmetic: the core supplies both
 * rectangles in twips, and they are turned into pixels here.
 */
#include "controls/imagectl/gui/ImageProgressBar.h"

#include <QPainter>

#include "controls/imagectl/gui/QtBridge.h"

namespace imagectl {

ImageProgressBar::ImageProgressBar(QWidget* parent)
    : SurfaceWidget(std::make_unique<ImageProgressBarCore>(), ImageProgressBarCore::kDesignWidth,
                    ImageProgressBarCore::kDesignHeight, parent) {
    Core().InitProperties();
    Sync("Font");
}

void ImageProgressBar::ReadProperties(const PropertyBag& bag) {
    // Must precede the read, because the host's font is the default for a bag without a font.
    Core().AmbientFont = ToFontSpec(font());
    Core().ReadProperties(bag);
    Sync("Font");
    Sync("Enabled");
    update();
}

void ImageProgressBar::Sync(const std::string& name) {
    if (name == "Enabled") setEnabled(Core().Enabled());
    else if (name == "Font") setFont(ToQFont(Core().Font()));
}

void ImageProgressBar::paintEvent(QPaintEvent*) {
    const ImageProgressBarCore& c = Core();
    QPainter painter(this);
    PaintSurface(*this, painter, c.BackColor(), c.BorderStyle());
    // The back picture goes first so that the progress picture covers it.
    DrawPicture(painter, PxRect(c.BackRect()), PixmapOf(c.BackPicture()), true);
    DrawPicture(painter, PxRect(c.ProgressRect()), PixmapOf(c.ProgressPicture()), c.ProgressStretch());
}

}  // namespace imagectl
