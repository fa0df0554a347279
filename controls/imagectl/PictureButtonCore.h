#pragma once
// What the two picture buttons share: a face that shows one of the held state pictures, a caption
// over it, the two layout modes, the push-button states and most of the property bag. The face
// is the picture on show; the state pictures are only copied into it when the state changes.
// ImageXButtonCore adds styles and a back picture, imagebtn's ImageButtonCore a click counter.
//
// Everything is in twips. Mouse reports come from an element with coordinates relative to that
// element and are moved into the face's coordinates before anything else sees them.
#include <cstdint>
#include <optional>
#include <string>

#include "controls/imagectl/ControlTypes.h"
#include "controls/imagectl/Picture.h"
#include "controls/imagectl/PropertyBag.h"

namespace imagectl {

// imbStates
inline constexpr std::int32_t cn_imbExactCoord = 0;
inline constexpr std::int32_t cn_imbAligment = 1;
// ViewStateType
inline constexpr std::int32_t imb_ButtonOff = 0;
inline constexpr std::int32_t imb_ButtonUp = 1;
inline constexpr std::int32_t imb_ButtonDown = 2;
inline constexpr std::int32_t imb_ButtonPage = 3;
// Alignment values of VerticalAligment (top, bottom, centre) and HorizontalAlignment.
inline constexpr std::int32_t kAlignTopLeft = 0;
inline constexpr std::int32_t kAlignBottomRight = 1;
inline constexpr std::int32_t kAlignCenter = 2;

// The elements that report the mouse.
enum class Element { Main, Caption, Back };

class PictureButtonCore {
public:
    static constexpr float kDesignWidth = 4425;
    static constexpr float kDesignHeight = 1995;

    virtual ~PictureButtonCore();
    PictureButtonCore(const PictureButtonCore&) = delete;
    PictureButtonCore& operator=(const PictureButtonCore&) = delete;

    ControlEvents Events;
    // The host's font, the bag default of "Font".
    FontSpec AmbientFont;
    // The caption's font in a new control.
    static FontSpec TemplateFont();

    bool Enabled() const { return mainEnabled_ && captionEnabled_; }
    void Enabled(bool value);
    const FontSpec& Font() const { return font_; }
    void Font(const FontSpec& font);
    // Lays the elements over the control again in the alignment mode.
    void Refresh();
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& text);
    const PictureRef& Picture() const { return face_; }
    void Picture(const PictureRef& picture);
    bool Stretch() const { return stretch_; }
    void Stretch(bool value);

    // The rectangle lets do nothing while TypeState is 1.
    float CaptionTop() const { return captionRect_.Top; }
    void CaptionTop(float value);
    float CaptionLeft() const { return captionRect_.Left; }
    void CaptionLeft(float value);
    float CaptionWidth() const { return captionRect_.Width; }
    void CaptionWidth(float value);
    float CaptionHeight() const { return captionRect_.Height; }
    void CaptionHeight(float value);
    float ImageTop() const { return mainRect_.Top; }
    void ImageTop(float value);
    float ImageLeft() const { return mainRect_.Left; }
    void ImageLeft(float value);
    float ImageWidth() const { return mainRect_.Width; }
    void ImageWidth(float value);
    float ImageHeight() const { return mainRect_.Height; }
    void ImageHeight(float value);

    OleColor CaptionColor() const { return captionColor_; }
    void CaptionColor(OleColor value);
    // The state pictures; setting one leaves the face as it is.
    const PictureRef& PictureDown() const { return pictureDown_; }
    void PictureDown(const PictureRef& picture);
    const PictureRef& PictureUp() const { return pictureUp_; }
    void PictureUp(const PictureRef& picture);
    const PictureRef& PictureState() const { return pictureState_; }
    void PictureState(const PictureRef& picture);

    std::int32_t TypeState() const { return typeState_; }
    void TypeState(std::int32_t value);
    // The tooltip the host shows for the whole control.
    const std::string& ToolTip() const { return hostToolTip_; }
    // Sets the control's tooltip and then the caption's.
    void ToolTip(const std::string& text);
    const std::string& ToolTipText() const { return captionToolTip_; }
    void ToolTipText(const std::string& text);
    std::int32_t VerticalAligment() const { return verticalAligment_; }
    void VerticalAligment(std::int32_t value);
    std::int16_t HorizontalAlignment() const { return horizontalAlignment_; }
    // RuntimeError 6 outside 16 bits, 5 for a value that is no alignment; nothing changes then.
    void HorizontalAlignment(std::int32_t value);
    std::int32_t ViewState() const { return viewState_; }
    void ViewState(std::int32_t value);
    bool UseTransparentColor() const { return useTransparentColor_; }
    void UseTransparentColor(bool value);
    OleColor TransparentColor() const { return transparentColor_; }
    void TransparentColor(OleColor value);
    // There are no device contexts here.
    std::int32_t hdc() const { return 0; }

    // The stored tooltip text of the bag entry "ToolTip", which no member changes.
    const std::string& StoredToolTip() const { return storedToolTip_; }
    bool Pressed() const { return pressed_; }
    bool MainEnabled() const { return mainEnabled_; }
    bool CaptionEnabled() const { return captionEnabled_; }
    const Rect& MainRect() const { return mainRect_; }
    const Rect& CaptionRect() const { return captionRect_; }
    float Width() const { return width_; }
    float Height() const { return height_; }

    // The control's size changed (twips).
    void Resize(float width, float height);
    // Mouse reports of an element, coordinates relative to the element.
    void MouseDown(Element source, std::int16_t button, std::int16_t shift, float x, float y);
    void MouseMove(Element source, std::int16_t button, std::int16_t shift, float x, float y);
    void MouseUp(Element source, std::int16_t button, std::int16_t shift, float x, float y);
    virtual void Click(Element source) = 0;
    void DblClick(Element source);

    // A control placed anew.
    virtual void InitProperties();
    virtual void ReadProperties(const PropertyBag& bag) = 0;
    virtual void WriteProperties(PropertyBag& bag) const = 0;

    // The rectangle of an element, nothing for one the control does not have.
    virtual const Rect* ElementRect(Element source) const;

protected:
    PictureButtonCore();

    virtual void Press(MouseArgs& args) = 0;
    virtual void Move(MouseArgs& args) = 0;
    virtual void Release(MouseArgs& args) = 0;
    // The face of a view state; nothing for a state that leaves the face.
    virtual std::optional<PictureRef> FaceOf(std::int32_t state) const;

    // The push-button rules; Move gives true when it showed the hover picture.
    void PushPress(const MouseArgs& args);
    bool PushMove(const MouseArgs& args);
    void PushRelease();
    // The mouse shows a state: face and stored value, no notice.
    void Show(std::int32_t state);
    void ShowFace(const PictureRef& picture) { face_ = picture; }
    bool Inside(float x, float y) const { return x >= 0 && x <= width_ && y >= 0 && y <= height_; }
    bool StrictlyInside(float x, float y) const { return x > 0 && x < width_ && y > 0 && y < height_; }
    void Raise(const std::function<void(MouseArgs&)>& event, MouseArgs& args) {
        if (event) event(args);
    }
    void Changed(const char* name) const {
        if (Events.PropertyChanged) Events.PropertyChanged(name);
    }

    // The keys both buttons keep, from "Enabled" to "TransparentColor".
    void ReadCommon(const PropertyBag& bag, bool statePictures);
    void WriteCommon(PropertyBag& bag, bool statePictures) const;

private:
    void SetCaptionRect(Rect r);
    void RectLet(float& field, float value, const char* name, bool wholeTwips);
    void LayOver();
    void PlaceCaption();

    bool rememberedEnabled_ = false;
    bool mainEnabled_ = true;
    bool captionEnabled_ = true;
    FontSpec font_ = TemplateFont();
    std::string caption_;
    PictureRef face_;
    bool stretch_ = true;
    Rect mainRect_{0, 0, kDesignWidth, kDesignHeight};
    Rect captionRect_{0, 0, kDesignWidth, kDesignHeight};
    OleColor captionColor_ = kButtonText;
    PictureRef pictureDown_;
    PictureRef pictureUp_;
    PictureRef pictureState_;
    std::int32_t typeState_ = 0;
    std::string hostToolTip_;
    std::string captionToolTip_;
    std::string storedToolTip_;
    std::int32_t verticalAligment_ = 0;
    std::int16_t horizontalAlignment_ = 0;
    std::int32_t viewState_ = 0;
    bool useTransparentColor_ = false;
    OleColor transparentColor_ = 0;
    float width_ = kDesignWidth;
    float height_ = kDesignHeight;
    float exactWidth_ = 0;
    float exactHeight_ = 0;
    bool pressed_ = false;
};

}  // namespace imagectl
