#pragma once
// The square picture of the main window: a persistent image that keeps what was drawn, inside a
// thin frame, with the pointer reported in the image's twips.
#include <QImage>
#include <QWidget>

#include "components/rozovez/model/Picture.h"

namespace rozovez {

class FieldPictureBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorder = 2;  // pixels of frame on each side

    explicit FieldPictureBox(QWidget* parent);

    QImage& Image() { return image_; }
    // Inner width and height in twips.
    double InnerWidth() const;
    double InnerHeight() const;
    // A fresh image of the inner size in the given colour.
    void ClearTo(const QColor& color);
    void Assign(const Picture& picture);
    Picture Persistent() const;

    static QImage ToImage(const Picture& picture);
    static Picture FromImage(const QImage& image);

signals:
    void PointerMoved(Qt::MouseButtons buttons, double x, double y);
    void PointerPressed(Qt::MouseButton button, double x, double y);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QImage image_;
};

}  // namespace rozovez
