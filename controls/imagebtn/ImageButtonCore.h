#pragma once
// The state of the picture button ImageButton: always a push button, with no back picture and no
// page state. It raises Click itself, for a press of the left button followed by its release
// strictly inside the control with no other press or release between, counted by a click counter.
// Its state pictures are the host's to set at run time; the property bag does not keep them.
#include <cstdint>

#include "controls/imagectl/PictureButtonCore.h"

namespace imagebtn {

using imagectl::Element;
using imagectl::MouseArgs;
using imagectl::PictureRef;
using imagectl::PropertyBag;

class ImageButtonCore : public imagectl::PictureButtonCore {
public:
    ImageButtonCore();

    // 0 at rest, 1 after a press of the left button, 2 at the release that raises Click.
    std::uint8_t ClickCounter() const { return clickCounter_; }

    // The face and the caption report no clicks; Click comes from the release.
    void Click(Element) override {}
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;
    const imagectl::Rect* ElementRect(Element source) const override;

protected:
    void Press(MouseArgs& args) override;
    void Move(MouseArgs& args) override;
    void Release(MouseArgs& args) override;

private:
    std::uint8_t clickCounter_ = 0;
};

}  // namespace imagebtn
