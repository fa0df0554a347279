#pragma once
// The state of the picture button ImageXButton: the shared picture-button state plus four styles
// (push, option, check and page tab), a value, a page picture and a back picture that lies in
// front of face and caption. The widget ImageXButton (gui/) paints it and forwards the mouse.
#include <cstdint>

#include "controls/imagectl/PictureButtonCore.h"

namespace imagectl {

// ViewValueType
inline constexpr std::int32_t imb_ButtonNo = 0;
inline constexpr std::int32_t imb_ButtonYes = 1;
// ButtonType
inline constexpr std::int32_t imb_WorkAsButton = 0;
inline constexpr std::int32_t imb_WorkAsOption = 1;
inline constexpr std::int32_t imb_WorkAsCheck = 2;
inline constexpr std::int32_t imb_WorkAsPage = 3;

class ImageXButtonCore : public PictureButtonCore {
public:
    ImageXButtonCore();

    const PictureRef& BackPicture() const { return backPicture_; }
    void BackPicture(const PictureRef& picture);
    bool BackVisible() const { return backVisible_; }
    void BackVisible(bool value);
    // The back picture's rectangle; its lets work in both layout modes.
    float BackLeft() const { return backRect_.Left; }
    void BackLeft(float value);
    float BackTop() const { return backRect_.Top; }
    void BackTop(float value);
    float BackWidth() const { return backRect_.Width; }
    void BackWidth(float value);
    float BackHeight() const { return backRect_.Height; }
    void BackHeight(float value);
    bool BackStretch() const { return backStretch_; }
    void BackStretch(bool value);
    // Takes effect at the next mouse event.
    std::int32_t Style() const { return style_; }
    void Style(std::int32_t value);
    // 0 shows the pressed picture, 1 the normal one (each through the ViewState let).
    std::int32_t Value() const { return value_; }
    void Value(std::int32_t value);
    bool PageSelected() const { return pageSelected_; }
    void PageSelected(bool value);
    // Shown by the page state and the page style only.
    const PictureRef& PicturePage() const { return picturePage_; }
    void PicturePage(const PictureRef& picture);
    OleColor BackColor() const { return backColor_; }
    void BackColor(OleColor value);

    bool CheckToggle() const { return checkToggle_; }
    const Rect& BackRect() const { return backRect_; }

    void Click(Element source) override;
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;
    const Rect* ElementRect(Element source) const override;

protected:
    void Press(MouseArgs& args) override;
    void Move(MouseArgs& args) override;
    void Release(MouseArgs& args) override;
    std::optional<PictureRef> FaceOf(std::int32_t state) const override;

private:
    PictureRef backPicture_;
    bool backVisible_ = true;
    Rect backRect_{2520, 480, 1335, 975};
    bool backStretch_ = false;
    std::int32_t style_ = 0;
    std::int32_t value_ = 0;
    bool pageSelected_ = false;
    PictureRef picturePage_;
    OleColor backColor_ = kButtonFace;
    bool checkToggle_ = false;
};

}  // namespace imagectl
