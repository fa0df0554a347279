/*
 * Gives the base widget an ImageButtonCore, the type Core() casts to.
 */
#include "controls/imagebtn/gui/ImageButton.h"

namespace imagebtn {

ImageButton::ImageButton(QWidget* parent) : PictureButtonWidget(std::make_unique<ImageButtonCore>(), parent) {}

}  // namespace imagebtn
