/*
 * Each mouse event goes to the host's handler first, then, with the arguments as the handler left
 * them, to the base class's push logic; the click counter links the press to its release.
 */
#include "controls/imagebtn/ImageButtonCore.h"

namespace imagebtn {

ImageButtonCore::ImageButtonCore() = default;

const imagectl::Rect* ImageButtonCore::ElementRect(Element source) const {
    return source == Element::Back ? nullptr : PictureButtonCore::ElementRect(source);
}

void ImageButtonCore::Press(MouseArgs& args) {
    clickCounter_ = 0;
    Raise(Events.MouseDown, args);
    if (args.Button == imagectl::kLeftButton) ++clickCounter_;
    PushPress(args);
}

void ImageButtonCore::Move(MouseArgs& args) {
    Raise(Events.MouseMove, args);
    // When PushMove returns true the pending click is dropped: the counter goes back to 0, so the
    // release can bring it only to 1.
    if (PushMove(args)) clickCounter_ = 0;
}

void ImageButtonCore::Release(MouseArgs& args) {
    Raise(Events.MouseUp, args);
    PushRelease();
    if (StrictlyInside(args.X, args.Y) && args.Button == imagectl::kLeftButton) {
        ++clickCounter_;
        if (clickCounter_ == 2 && Events.Click) Events.Click();
    }
    clickCounter_ = 0;
}

void ImageButtonCore::ReadProperties(const PropertyBag& bag) { ReadCommon(bag, false); }

void ImageButtonCore::WriteProperties(PropertyBag& bag) const { WriteCommon(bag, false); }

}  // namespace imagebtn
