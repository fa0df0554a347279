/*
 * Shows a persistent image inside a frame of kBorder pixels and reports the pointer in twips of
 * that image. ClearTo makes a fresh image from the widget's size, Assign replaces it with a
 * picture, and paintEvent merely copies it to the screen, so what was drawn survives repaints.
 * ClearTo and Assign request a repaint themselves; code that draws through Image has to do so on
 * its own.
 */
#include "components/rozovez/gui/FieldPictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>

#include "platform/Twips.h"

namespace rozovez {

FieldPictureBox::FieldPictureBox(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held and the pointer readout would
    // stand still. The opaque attribute fits because paintEvent fills the whole rectangle.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double FieldPictureBox::InnerWidth() const { return platform::PixelsToTwips(image_.width()); }
double FieldPictureBox::InnerHeight() const { return platform::PixelsToTwips(image_.height()); }

void FieldPictureBox::ClearTo(const QColor& color) {
    // A widget smaller than its frame gives a size of 0, not a negative one.
    image_ = QImage(std::max(0, width() - 2 * kBorder), std::max(0, height() - 2 * kBorder), QImage::Format_ARGB32);
    image_.fill(color);
    update();
}

void FieldPictureBox::Assign(const Picture& picture) {
    if (picture.Empty()) return;
    image_ = ToImage(picture);
    update();
}

Picture FieldPictureBox::Persistent() const { return FromImage(image_); }

QImage FieldPictureBox::ToImage(const Picture& picture) {
    QImage copy(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(copy.scanLine(y), picture.Pixels().data() + static_cast<std::size_t>(y) * picture.Width(),
                    static_cast<std::size_t>(picture.Width()) * 4);
    return copy;
}

Picture FieldPictureBox::FromImage(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * img.width(), img.constScanLine(y),
                    static_cast<std::size_t>(img.width()) * 4);
    return Picture(img.width(), img.height(), std::move(pixels));
}

void FieldPictureBox::resizeEvent(QResizeEvent*) {
    // Only a null image is replaced, so a later resize keeps the drawing at its old size.
    if (image_.isNull()) ClearTo(palette().color(QPalette::Base));
}

void FieldPictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    p.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Base));
    p.drawImage(kBorder, kBorder, image_);
}

void FieldPictureBox::mouseMoveEvent(QMouseEvent* e) {
    // Over the frame the result is negative or beyond the inner size; it is not clamped, so
    // receivers must expect that.
    const QPointF at = e->position() - QPointF(kBorder, kBorder);
    emit PointerMoved(e->buttons(), platform::PixelsToTwips(at.x()), platform::PixelsToTwips(at.y()));
}

void FieldPictureBox::mousePressEvent(QMouseEvent* e) {
    const QPointF at = e->position() - QPointF(kBorder, kBorder);
    emit PointerPressed(e->button(), platform::PixelsToTwips(at.x()), platform::PixelsToTwips(at.y()));
}

}  // namespace rozovez
