/*
 * Runs one picture button in three ways, chosen by Style. As a button it leaves its faces to the
 * base class's push methods; as a check, each press flips a private toggle and writes Value, whose
 * setter picks the face; as a page it shows picturePage_ on press, move and release. The host's
 * handler sees each mouse event before the style acts on it. A style outside these three still
 * raises the mouse events but changes no face.
 */
#include "controls/imagectl/ImageXButtonCore.h"

namespace imagectl {

ImageXButtonCore::ImageXButtonCore() = default;

void ImageXButtonCore::BackPicture(const PictureRef& picture) {
    backPicture_ = picture;
    Changed("BackPicture");
}

void ImageXButtonCore::BackVisible(bool value) {
    backVisible_ = value;
    Changed("BackVisible");
}

void ImageXButtonCore::BackLeft(float value) {
    backRect_.Left = value;
    Changed("BackLeft");
}

void ImageXButtonCore::BackTop(float value) {
    backRect_.Top = value;
    Changed("BackTop");
}

void ImageXButtonCore::BackWidth(float value) {
    backRect_.Width = value;
    Changed("BackWidth");
}

void ImageXButtonCore::BackHeight(float value) {
    backRect_.Height = value;
    Changed("BackHeight");
}

void ImageXButtonCore::BackStretch(bool value) {
    backStretch_ = value;
    Changed("BackStretch");
}

// Stored without a check, and nothing else is reset: the face shown and the check toggle stay as
// they were until a later event or set changes them.
void ImageXButtonCore::Style(std::int32_t value) {
    style_ = value;
    Changed("Style");
}

// A value other than imb_ButtonNo and imb_ButtonYes is stored and reported through Changed, but
// leaves the view state alone.
void ImageXButtonCore::Value(std::int32_t value) {
    value_ = value;
    if (value == imb_ButtonNo)
        ViewState(imb_ButtonDown);
    else if (value == imb_ButtonYes)
        ViewState(imb_ButtonOff);
    Changed("Value");
}

void ImageXButtonCore::PageSelected(bool value) {
    pageSelected_ = value;
    Changed("PageSelected");
}

void ImageXButtonCore::PicturePage(const PictureRef& picture) {
    picturePage_ = picture;
    Changed("PicturePage");
}

void ImageXButtonCore::BackColor(OleColor value) {
    backColor_ = value;
    Changed("BackColor");
}

const Rect* ImageXButtonCore::ElementRect(Element source) const {
    // Hands out the address of the live member, so later sets of BackLeft to BackHeight show
    // through a pointer the caller has kept.
    if (source == Element::Back) return &backRect_;
    return PictureButtonCore::ElementRect(source);
}

std::optional<PictureRef> ImageXButtonCore::FaceOf(std::int32_t state) const {
    // An empty page picture is still returned as a present value, which a caller can tell from an
    // optional that holds nothing.
    if (state == imb_ButtonPage) return picturePage_;
    return PictureButtonCore::FaceOf(state);
}

void ImageXButtonCore::Click(Element source) {
    // Only an element that has a rectangle raises the event; Back always has one. The test of
    // Events.Click is needed because calling an empty std::function throws.
    if (ElementRect(source) && Events.Click) Events.Click();
}

void ImageXButtonCore::Press(MouseArgs& args) {
    Raise(Events.MouseDown, args);
    switch (style_) {
    case imb_WorkAsButton: PushPress(args); break;
    case imb_WorkAsCheck:
        // The toggle is the control's own: host lets of Value do not move it.
        checkToggle_ = !checkToggle_;
        // The toggle alone decides what is written, so a press can repeat the current value: a
        // press sets imb_ButtonYes, the host sets imb_ButtonNo, and the next press turns the
        // toggle off and writes imb_ButtonNo again.
        Value(checkToggle_ ? imb_ButtonYes : imb_ButtonNo);
        break;
    case imb_WorkAsPage: ShowFace(picturePage_); break;
    default: break;
    }
}

// The check style has no branch here or in Release, since its whole change happens on the press.
void ImageXButtonCore::Move(MouseArgs& args) {
    Raise(Events.MouseMove, args);
    if (style_ == imb_WorkAsButton)
        PushMove(args);
    else if (style_ == imb_WorkAsPage)
        ShowFace(picturePage_);
}

void ImageXButtonCore::Release(MouseArgs& args) {
    Raise(Events.MouseUp, args);
    if (style_ == imb_WorkAsButton)
        PushRelease();
    else if (style_ == imb_WorkAsPage)
        ShowFace(picturePage_);
}

void ImageXButtonCore::InitProperties() {
    PictureButtonCore::InitProperties();
    style_ = imb_WorkAsButton;
    // Written straight to the field, so neither ViewState nor Changed is called, unlike a set of
    // Value.
    value_ = imb_ButtonNo;
    pageSelected_ = false;
    picturePage_ = EmptyPicture();
}

void ImageXButtonCore::ReadProperties(const PropertyBag& bag) {
    ReadCommon(bag, true);
    backPicture_ = bag.ReadPicture("BackPicture", nullptr);
    backVisible_ = bag.ReadBool("BackVisible", false);
    backRect_.Left = bag.ReadSingle("BackLeft", 0);
    backRect_.Top = bag.ReadSingle("BackTop", 0);
    backRect_.Width = bag.ReadSingle("BackWidth", 0);
    backRect_.Height = bag.ReadSingle("BackHeight", 0);
    backStretch_ = bag.ReadBool("BackStretch", false);
    style_ = bag.ReadLong("Style", imb_WorkAsButton);
    value_ = bag.ReadLong("Value", imb_ButtonNo);
    pageSelected_ = bag.ReadBool("PageSelected", false);
    picturePage_ = bag.ReadPicture("PicturePage", nullptr);
    backColor_ = static_cast<OleColor>(bag.ReadLong("BackColor", static_cast<std::int32_t>(kButtonFace)));
}

void ImageXButtonCore::WriteProperties(PropertyBag& bag) const {
    WriteCommon(bag, true);
    bag.Write("BackPicture", backPicture_, PictureRef());
    bag.Write("BackVisible", backVisible_, false);
    // The back rectangle is kept as four separate numbers, whose names and fallbacks of 0 match
    // the reads in ReadProperties.
    bag.Write("BackLeft", backRect_.Left, 0.0f);
    bag.Write("BackTop", backRect_.Top, 0.0f);
    bag.Write("BackWidth", backRect_.Width, 0.0f);
    bag.Write("BackHeight", backRect_.Height, 0.0f);
    bag.Write("BackStretch", backStretch_, false);
    bag.Write("Style", style_, imb_WorkAsButton);
    bag.Write("Value", value_, imb_ButtonNo);
    bag.Write("PageSelected", pageSelected_, false);
    bag.Write("PicturePage", picturePage_, PictureRef());
    bag.Write("BackColor", static_cast<std::int32_t>(backColor_), static_cast<std::int32_t>(kButtonFace));
}

}  // namespace imagectl
