/*
 * Holds the state of a picture button and turns mouse reports into what its face shows. A report
 * is dropped when ElementRect knows no such element; otherwise it is moved into the face's
 * coordinates and handed to Press, Move or Release of the derived class, which can apply the
 * push-button rules here and so reach Show. Property lets store the value first and then call
 * Changed, so a listener reads the new state, while Show gives no such notice. In alignment mode
 * the face rectangle takes the control's size and PlaceCaption sets the caption's height or top.
 */
#include "controls/imagectl/PictureButtonCore.h"

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace imagectl {

namespace {
// Reading and writing must use the same defaults, because a value equal to its default is left out
// of the bag. An empty caption is therefore stored, while a caption with exactly this text is not.
constexpr const char* kDefaultCaption = "ImageButton";
constexpr OleColor kBagTransparentColor = 0xFFFFFF;
constexpr float kBagRectSize = 400;
}  // namespace

PictureButtonCore::PictureButtonCore() {
    Caption("");
    CaptionColor(captionColor_);
    // rememberedEnabled_ starts false and is the flag WriteCommon saves, so without this call a
    // new control would be stored as disabled.
    Enabled(true);
}

PictureButtonCore::~PictureButtonCore() = default;

FontSpec PictureButtonCore::TemplateFont() {
    FontSpec f;
    f.Size = 13.5;
    return f;
}

void PictureButtonCore::Enabled(bool value) {
    rememberedEnabled_ = value;
    captionEnabled_ = value;
    mainEnabled_ = value;
    Changed("Enabled");
}

void PictureButtonCore::Font(const FontSpec& font) {
    font_ = font;
    Changed("Font");
}

void PictureButtonCore::Refresh() {
    // A changed font size reaches the caption's rectangle here, since the Font let does not place
    // the caption again. In exact mode the rectangles belong to the user and stay.
    if (typeState_ == cn_imbAligment) LayOver();
}

void PictureButtonCore::Caption(const std::string& text) {
    caption_ = text;
    Changed("Caption");
}

void PictureButtonCore::Picture(const PictureRef& picture) {
    face_ = picture;
    Changed("Picture");
}

void PictureButtonCore::Stretch(bool value) {
    stretch_ = value;
    Changed("Stretch");
}

void PictureButtonCore::RectLet(float& field, float value, const char* name, bool wholeTwips) {
    if (typeState_ == cn_imbAligment) return;
    field = wholeTwips ? static_cast<float>(platform::RoundHalfEven(value)) : value;
    Changed(name);
}

void PictureButtonCore::CaptionTop(float v) { RectLet(captionRect_.Top, v, "CaptionTop", true); }
void PictureButtonCore::CaptionLeft(float v) { RectLet(captionRect_.Left, v, "CaptionLeft", true); }
void PictureButtonCore::CaptionWidth(float v) { RectLet(captionRect_.Width, v, "CaptionWidth", true); }
void PictureButtonCore::CaptionHeight(float v) { RectLet(captionRect_.Height, v, "CaptionHeight", true); }
void PictureButtonCore::ImageTop(float v) { RectLet(mainRect_.Top, v, "ImageTop", false); }
void PictureButtonCore::ImageLeft(float v) { RectLet(mainRect_.Left, v, "ImageLeft", false); }
void PictureButtonCore::ImageWidth(float v) { RectLet(mainRect_.Width, v, "ImageWidth", false); }
void PictureButtonCore::ImageHeight(float v) { RectLet(mainRect_.Height, v, "ImageHeight", false); }

void PictureButtonCore::CaptionColor(OleColor value) {
    captionColor_ = value;
    Changed("CaptionColor");
}

void PictureButtonCore::PictureDown(const PictureRef& picture) {
    pictureDown_ = picture;
    Changed("PictureDown");
}

void PictureButtonCore::PictureUp(const PictureRef& picture) {
    pictureUp_ = picture;
    Changed("PictureUp");
}

void PictureButtonCore::PictureState(const PictureRef& picture) {
    pictureState_ = picture;
    Changed("PictureState");
}

void PictureButtonCore::TypeState(std::int32_t value) {
    typeState_ = value;
    if (value == cn_imbAligment) {
        // The rectangles are written directly because RectLet refuses changes in this mode. The
        // size is also remembered for a later switch to exact coordinates.
        mainRect_ = {0, 0, width_, height_};
        exactWidth_ = width_;
        exactHeight_ = height_;
        SetCaptionRect({0, 0, width_, height_});
        // Both remembered sizes start at 0, so a control that never entered alignment mode through
        // this let keeps its face rectangle. Left and Top are not restored in either case.
        PlaceCaption();
    } else if (value == cn_imbExactCoord && exactWidth_ > 0 && exactHeight_ > 0) {
        // The face gets back the size the alignment mode last gave it; the caption stays.
        mainRect_.Width = exactWidth_;
        mainRect_.Height = exactHeight_;
    }
    Changed("TypeState");
}

// This overwrites a text set earlier through ToolTipText, so a caption with a tooltip of its own
// needs ToolTipText called afterwards.
void PictureButtonCore::ToolTip(const std::string& text) {
    hostToolTip_ = text;
    captionToolTip_ = text;
    Changed("ToolTip");
}

void PictureButtonCore::ToolTipText(const std::string& text) {
    captionToolTip_ = text;
    Changed("ToolTipText");
}

// The caption is moved in both layout modes, because PlaceCaption does not go through RectLet. An
// unknown value is stored but leaves the caption where it is.
void PictureButtonCore::VerticalAligment(std::int32_t value) {
    verticalAligment_ = value;
    PlaceCaption();
    Changed("VerticalAligment");
}

void PictureButtonCore::HorizontalAlignment(std::int32_t value) {
    const std::int16_t v = ToInteger(value);
    if (v < kAlignTopLeft || v > kAlignCenter) throw platform::RuntimeError(platform::errInvalidArgument);
    horizontalAlignment_ = v;
    Changed("HorizontalAlignment");
}

// A null picture and nullopt mean different things to the callers: a state whose picture was never
// set clears the face, while a state not listed here, such as imb_ButtonPage, leaves the old face
// on show unless a derived class handles it.
std::optional<PictureRef> PictureButtonCore::FaceOf(std::int32_t state) const {
    switch (state) {
    case imb_ButtonOff: return pictureState_;
    case imb_ButtonUp: return pictureUp_;
    case imb_ButtonDown: return pictureDown_;
    default: return std::nullopt;
    }
}

void PictureButtonCore::ViewState(std::int32_t value) {
    viewState_ = value;
    if (auto face = FaceOf(value)) face_ = *face;
    Changed("ViewState");
}

void PictureButtonCore::UseTransparentColor(bool value) {
    useTransparentColor_ = value;
    Changed("UseTransparentColor");
}

void PictureButtonCore::TransparentColor(OleColor value) {
    transparentColor_ = value;
    Changed("TransparentColor");
}

void PictureButtonCore::SetCaptionRect(Rect r) {
    // The caption keeps its geometry in whole twips.
    captionRect_ = {static_cast<float>(platform::RoundHalfEven(r.Left)),
                    static_cast<float>(platform::RoundHalfEven(r.Top)),
                    static_cast<float>(platform::RoundHalfEven(r.Width)),
                    static_cast<float>(platform::RoundHalfEven(r.Height))};
}

void PictureButtonCore::LayOver() {
    mainRect_ = {0, 0, width_, height_};
    SetCaptionRect({0, 0, width_, height_});
    PlaceCaption();
}

void PictureButtonCore::PlaceCaption() {
    // The height of one text line in twips, taken from the font size: 13.5 gives 13.5 * 375 / 14,
    // about 361.6.
    const float line = static_cast<float>(font_.Size * 375.0 / 14.0);
    Rect r = captionRect_;
    switch (verticalAligment_) {
    case kAlignTopLeft: r.Top = 0; break;
    // Only the top moves here; the caption keeps its height.
    case kAlignBottomRight: r.Top = height_ - line; break;
    case kAlignCenter:
        // The height is stored and read back first, so that the top is worked out from the rounded
        // height. With a line of 361.6 in a control 1995 high, the height becomes 362 and the top
        // (1995 - 362) / 2 = 816.5, which rounds to the even 816.
        r.Height = line;
        SetCaptionRect(r);
        r = captionRect_;
        r.Top = (height_ - r.Height) / 2;
        break;
    default: return;
    }
    SetCaptionRect(r);
}

void PictureButtonCore::Resize(float width, float height) {
    width_ = width;
    height_ = height;
    // Any mode other than exact coordinates follows the new size, even an unknown one, whereas
    // Refresh acts on the alignment mode alone.
    if (typeState_ != cn_imbExactCoord) LayOver();
}

const Rect* PictureButtonCore::ElementRect(Element source) const {
    switch (source) {
    case Element::Main: return &mainRect_;
    case Element::Caption: return &captionRect_;
    default: return nullptr;
    }
}

namespace {
// Adds the distance between the two origins: with a caption at Left 300 and a face at Left 100, a
// report at x 10 becomes 210. For the face itself the distance is 0.
MouseArgs InMain(const Rect& source, const Rect& main, std::int16_t button, std::int16_t shift, float x, float y) {
    return {button, shift, x + (source.Left - main.Left), y + (source.Top - main.Top)};
}
}  // namespace

void PictureButtonCore::MouseDown(Element source, std::int16_t button, std::int16_t shift, float x, float y) {
    // ElementRect is virtual, so a derived class that returns a rectangle for a further element
    // gets its mouse reports through this same path.
    const Rect* r = ElementRect(source);
    if (!r) return;
    MouseArgs args = InMain(*r, mainRect_, button, shift, x, y);
    Press(args);
}

void PictureButtonCore::MouseMove(Element source, std::int16_t button, std::int16_t shift, float x, float y) {
    const Rect* r = ElementRect(source);
    if (!r) return;
    MouseArgs args = InMain(*r, mainRect_, button, shift, x, y);
    Move(args);
}

void PictureButtonCore::MouseUp(Element source, std::int16_t button, std::int16_t shift, float x, float y) {
    const Rect* r = ElementRect(source);
    if (!r) return;
    MouseArgs args = InMain(*r, mainRect_, button, shift, x, y);
    Release(args);
}

void PictureButtonCore::DblClick(Element source) {
    // The rectangle serves only to tell whether the control has the element; the event carries no
    // coordinates.
    if (ElementRect(source) && Events.DblClick) Events.DblClick();
}

void PictureButtonCore::Show(std::int32_t state) {
    viewState_ = state;
    if (auto face = FaceOf(state)) face_ = *face;
}

// Other buttons neither start a press nor change the face. A left press sets pressed_, which
// PushMove relies on until PushRelease clears it.
void PictureButtonCore::PushPress(const MouseArgs& args) {
    if (args.Button != kLeftButton) return;
    pressed_ = true;
    Show(Inside(args.X, args.Y) ? imb_ButtonDown : imb_ButtonOff);
}

bool PictureButtonCore::PushMove(const MouseArgs& args) {
    // Without a press, any movement shows the hover picture, and true tells the caller so.
    if (!pressed_) {
        Show(imb_ButtonUp);
        return true;
    }
    // During a press the face follows the pointer, down inside and off outside, with the edges
    // counting as inside. If Button is not exactly kLeftButton, the face stays as it was.
    if (args.Button == kLeftButton) Show(Inside(args.X, args.Y) ? imb_ButtonDown : imb_ButtonOff);
    return false;
}

// Shows the up picture wherever the pointer is, and ends the press without looking at the button.
void PictureButtonCore::PushRelease() {
    Show(imb_ButtonUp);
    pressed_ = false;
}

// Sets the mode directly, so nothing is laid out and no notice goes out; the next Resize or
// Refresh fits the rectangles to the control.
void PictureButtonCore::InitProperties() {
    typeState_ = cn_imbAligment;
    storedToolTip_.clear();
}

void PictureButtonCore::ReadCommon(const PropertyBag& bag, bool statePictures) {
    // Enabled and caption colour are read with the defaults they are written with, so a disabled
    // control and a black caption come back as they were saved.
    const bool enabled = bag.ReadBool("Enabled", true);
    rememberedEnabled_ = mainEnabled_ = captionEnabled_ = enabled;
    font_ = bag.ReadFont("Font", AmbientFont);
    caption_ = bag.ReadString("Caption", kDefaultCaption);
    // This goes through the let and so gives a notice, unlike the fields around it that are
    // assigned directly.
    Picture(bag.ReadPicture("Picture", nullptr));
    if (statePictures) {
        pictureUp_ = bag.ReadPicture("PictureUp", nullptr);
        pictureState_ = bag.ReadPicture("PictureState", nullptr);
        pictureDown_ = bag.ReadPicture("PictureDown", nullptr);
    }
    stretch_ = bag.ReadBool("Stretch", true);
    // The stored rectangles are taken over without RectLet, so they come back whatever mode the
    // control is in.
    Rect caption = captionRect_;
    caption.Top = bag.ReadSingle("CaptionTop", 0);
    caption.Left = bag.ReadSingle("CaptionLeft", 0);
    caption.Width = bag.ReadSingle("CaptionWidth", kBagRectSize);
    caption.Height = bag.ReadSingle("CaptionHeight", kBagRectSize);
    SetCaptionRect(caption);
    mainRect_.Top = bag.ReadSingle("ImageTop", 0);
    mainRect_.Left = bag.ReadSingle("ImageLeft", 0);
    mainRect_.Width = bag.ReadSingle("ImageWidth", kBagRectSize);
    mainRect_.Height = bag.ReadSingle("ImageHeight", kBagRectSize);
    captionColor_ = static_cast<OleColor>(bag.ReadLong("CaptionColor", static_cast<std::int32_t>(kButtonText)));
    typeState_ = bag.ReadLong("TypeState", cn_imbAligment);
    const std::int16_t align = bag.ReadInteger("HorizontalAlignment", kAlignTopLeft);
    // Entries read before this check have already been taken over when it throws; those after it
    // keep their old values.
    if (align < kAlignTopLeft || align > kAlignCenter) throw platform::RuntimeError(platform::errInvalidArgument);
    horizontalAlignment_ = align;
    storedToolTip_ = bag.ReadString("ToolTip", "");
    captionToolTip_ = bag.ReadString("ToolTipText", "");
    verticalAligment_ = bag.ReadLong("VerticalAligment", kAlignTopLeft);
    // Only the number is restored. The face keeps the picture read above and is not chosen again
    // from the state pictures.
    viewState_ = bag.ReadLong("ViewState", imb_ButtonOff);
    useTransparentColor_ = bag.ReadBool("UseTransparentColor", false);
    transparentColor_ = static_cast<OleColor>(bag.ReadLong("TransparentColor", kBagTransparentColor));
}

void PictureButtonCore::WriteCommon(PropertyBag& bag, bool statePictures) const {
    bag.Write("Enabled", rememberedEnabled_, true);
    bag.Write("Font", font_, AmbientFont);
    bag.Write("Caption", caption_, std::string(kDefaultCaption));
    // Pictures are compared as references, so an empty picture object differs from the null
    // default and is written.
    bag.Write("Picture", face_, PictureRef());
    bag.Write("ToolTipText", hostToolTip_, std::string());
    bag.Write("Stretch", stretch_, true);
    bag.Write("CaptionColor", static_cast<std::int32_t>(captionColor_), static_cast<std::int32_t>(kButtonText));
    bag.Write("CaptionTop", captionRect_.Top, 0.0f);
    bag.Write("CaptionLeft", captionRect_.Left, 0.0f);
    bag.Write("CaptionWidth", captionRect_.Width, kBagRectSize);
    bag.Write("CaptionHeight", captionRect_.Height, kBagRectSize);
    bag.Write("ImageTop", mainRect_.Top, 0.0f);
    bag.Write("ImageLeft", mainRect_.Left, 0.0f);
    bag.Write("ImageWidth", mainRect_.Width, kBagRectSize);
    bag.Write("ImageHeight", mainRect_.Height, kBagRectSize);
    // The caller must pass the same flag to ReadCommon, or these three pictures are stored but not
    // read back.
    if (statePictures) {
        bag.Write("PictureDown", pictureDown_, PictureRef());
        bag.Write("PictureUp", pictureUp_, PictureRef());
        bag.Write("PictureState", pictureState_, PictureRef());
    }
    bag.Write("TypeState", typeState_, cn_imbAligment);
    bag.Write("HorizontalAlignment", static_cast<std::int32_t>(horizontalAlignment_), kAlignTopLeft);
    bag.Write("ToolTip", storedToolTip_, std::string());
    bag.Write("ToolTipText", captionToolTip_, std::string());
    bag.Write("VerticalAligment", verticalAligment_, kAlignTopLeft);
    bag.Write("ViewState", viewState_, imb_ButtonOff);
    bag.Write("UseTransparentColor", useTransparentColor_, false);
    bag.Write("TransparentColor", static_cast<std::int32_t>(transparentColor_), static_cast<std::int32_t>(kBagTransparentColor));
}

}  // namespace imagectl
