#pragma once
// ImageButton: a push button drawn from pictures (normal, hover and pressed faces) with a caption
// over the face; it raises Click for a left press and release strictly inside.
#include "controls/imagebtn/ImageButtonCore.h"
#include "controls/imagectl/gui/PictureButtonWidget.h"

namespace imagebtn {

class ImageButton : public imagectl::PictureButtonWidget {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);

    ImageButtonCore& Core() { return static_cast<ImageButtonCore&>(BaseCore()); }
    const ImageButtonCore& Core() const { return static_cast<const ImageButtonCore&>(BaseCore()); }
};

}  // namespace imagebtn
