/*
 * Keeps the drawing in an off-screen image, so a repaint only copies it to the widget. SetUserSize
 * decides how many points span that image, and SetPoint and PointColour both find their pixels
 * through CanvasX and CanvasY. SetPoint requests no repaint itself, so new points show at the next
 * paint.
 */
#include "components/mathtools/gui/FractalPicture.h"

#include <QPainter>
#include <algorithm>

namespace mathtools {

FractalPicture::FractalPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_ = QImage(501, 501, QImage::Format_RGB32);
    Clear();
}

void FractalPicture::resizeEvent(QResizeEvent*) {
    // An empty widget size would make a null image, so the old canvas is kept.
    if (canvas_.size() == size() || width() <= 0 || height() <= 0) return;
    QImage bigger(size(), QImage::Format_RGB32);
    bigger.fill(palette().color(QPalette::Window));
    // The old drawing keeps its pixel size at the top left and is cropped if the widget shrank.
    QPainter(&bigger).drawImage(0, 0, canvas_);
    canvas_ = bigger;
}

void FractalPicture::Clear() {
    canvas_.fill(palette().color(QPalette::Window));
    update();
}

void FractalPicture::SetUserSize(long long columns, long long rows) {
    columns_ = columns > 0 ? columns : 1;
    rows_ = rows > 0 ? rows : 1;
}

int FractalPicture::CanvasX(long long px) const {
    return static_cast<int>(static_cast<double>(px) * canvas_.width() / static_cast<double>(columns_));
}

int FractalPicture::CanvasY(long long py) const {
    return static_cast<int>(static_cast<double>(py) * canvas_.height() / static_cast<double>(rows_));
}

void FractalPicture::SetPoint(long long px, long long py, std::uint32_t rgb) {
    const int x0 = CanvasX(px), y0 = CanvasY(py);
    // A point covers at least one pixel: with 1001 columns on 501 pixels, point 0 spans 0 to 0
    // before the maximum widens it to 1.
    const int x1 = std::max(CanvasX(px + 1), x0 + 1), y1 = std::max(CanvasY(py + 1), y0 + 1);
    const QRgb c = 0xFF000000u | rgb;
    for (int y = y0; y < y1 && y < canvas_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
        for (int x = x0; x < x1 && x < canvas_.width(); ++x) line[x] = c;
    }
}

QRgb FractalPicture::PointColour(long long px, long long py) const {
    return canvas_.pixel(CanvasX(px), CanvasY(py)) & 0xFFFFFFu;
}

void FractalPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_);
}

}  // namespace mathtools
