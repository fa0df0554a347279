#pragma once
// The fractal window's picture box: a square canvas in the window's colour that keeps what was
// drawn (and repaints it from memory). A drawing names its user size (columns x rows points);
// each point fills its share of the canvas.
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace mathtools {

class FractalPicture : public QWidget {
    Q_OBJECT
public:
    explicit FractalPicture(QWidget* parent = nullptr);

    void SetUserSize(long long columns, long long rows);
    void SetPoint(long long px, long long py, std::uint32_t rgb);
    void Clear();
    const QImage& Canvas() const { return canvas_; }
    // The canvas colour at a point of the user size (for tests).
    QRgb PointColour(long long px, long long py) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int CanvasX(long long px) const;
    int CanvasY(long long py) const;

    QImage canvas_;
    long long columns_ = 501, rows_ = 501;
};

}  // namespace mathtools
