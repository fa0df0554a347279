#pragma once
// ImageXButton: a button drawn from pictures (normal, hover, pressed and page faces), a caption
// over the face and an optional back picture in front of both; push, option, check or page tab.
#include "controls/imagectl/ImageXButtonCore.h"
#include "controls/imagectl/gui/PictureButtonWidget.h"

namespace imagectl {

class ImageXButton : public PictureButtonWidget {
    Q_OBJECT
public:
    explicit ImageXButton(QWidget* parent = nullptr);

    ImageXButtonCore& Core() { return static_cast<ImageXButtonCore&>(BaseCore()); }
    const ImageXButtonCore& Core() const { return static_cast<const ImageXButtonCore&>(BaseCore()); }

protected:
    void PaintSurface(QPainter& painter) override;
    void PaintFront(QPainter& painter) override;
    bool BackAt(const QPoint& pos) const override;
};

}  // namespace imagectl
