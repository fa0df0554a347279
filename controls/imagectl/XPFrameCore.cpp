/*
 * Keeps the caption frame's settings and works out from them where its outline lies and whether it
 * is drawn. Each setter here stores the new value first and then reports the property by name, so
 * a listener that reads it back gets the new value. ReadProperties fills the fields directly and
 * raises no report, so its caller has to refresh whatever depends on them. AmbientFont must be set
 * before a bag is read or written, as it is the default for the font in both directions.
 */
#include "controls/imagectl/XPFrameCore.h"

#include <algorithm>

namespace imagectl {

XPFrameCore::XPFrameCore() : SurfaceControl(kDesignWidth, kDesignHeight, kButtonText) {}

void XPFrameCore::Font(const FontSpec& font) {
    font_ = font;
    Changed("Font");
}

void XPFrameCore::BorderStyle(std::int32_t value) {
    // The conversion comes first: when it throws, neither the field nor a listener has seen the
    // value. Values within 16 bits are kept even if they name no style.
    borderStyle_ = ToInteger(value);
    Changed("BorderStyle");
}

void XPFrameCore::Caption(const std::string& text) {
    caption_ = text;
    Changed("Caption");
}

void XPFrameCore::BorderColor(OleColor value) {
    borderColor_ = value;
    Changed("BorderColor");
}

void XPFrameCore::BorderWidth(std::int32_t value) {
    borderWidth_ = ToInteger(value);
    Changed("BorderWidth");
}

void XPFrameCore::CaptionVisible(bool value) {
    captionVisible_ = value;
    Changed("CaptionVisible");
}

void XPFrameCore::FrameVisible(bool value) {
    frameVisible_ = value;
    Changed("FrameVisible");
}

Rect XPFrameCore::OutlineRect() const {
    // At the design size of 4800 by 3600 this gives 4700 by 3500 at (50, 50). A width of 80 would
    // give -20 and is held at 0.
    return {kMargin, kMargin, std::max(0.0f, Width() - 2 * kMargin), std::max(0.0f, Height() - 2 * kMargin)};
}

// Only styles 1 to 6 count as drawn; 7 or a negative number, which the setter accepts, gives
// false.
bool XPFrameCore::OutlineShown() const {
    // Styles past SolidInside draw nothing, as Hidden does.
    return frameVisible_ && borderStyle_ > Hidden && borderStyle_ <= SolidInside;
}

void XPFrameCore::ReadProperties(const PropertyBag& bag) {
    backColor_ = static_cast<OleColor>(bag.ReadLong("BackColor", static_cast<std::int32_t>(kButtonFace)));
    foreColor_ = static_cast<OleColor>(bag.ReadLong("ForeColor", static_cast<std::int32_t>(kButtonText)));
    enabled_ = bag.ReadBool("Enabled", true);
    font_ = bag.ReadFont("Font", AmbientFont);
    borderStyle_ = bag.ReadInteger("BorderStyle", Solid);
    caption_ = bag.ReadString("Caption", kDesignCaption);
    borderColor_ = static_cast<OleColor>(bag.ReadLong("BorderColor", static_cast<std::int32_t>(kActiveTitleBar)));
    borderWidth_ = bag.ReadInteger("BorderWidth", 1);
    // A missing entry means false here, although a new frame starts with true. WriteProperties
    // passes the same false as its default, and the two must stay equal for a stored frame to come
    // back unchanged.
    captionVisible_ = bag.ReadBool("CaptionVisible", false);
    frameVisible_ = bag.ReadBool("FrameVisible", false);
}

void XPFrameCore::WriteProperties(PropertyBag& bag) const {
    bag.Write("BackColor", static_cast<std::int32_t>(backColor_), static_cast<std::int32_t>(kButtonFace));
    bag.Write("ForeColor", static_cast<std::int32_t>(foreColor_), static_cast<std::int32_t>(kButtonText));
    bag.Write("Enabled", enabled_, true);
    bag.Write("Font", font_, AmbientFont);
    bag.Write("BorderStyle", static_cast<std::int32_t>(borderStyle_), static_cast<std::int32_t>(Solid));
    bag.Write("Caption", caption_, std::string(kDesignCaption));
    bag.Write("BorderColor", static_cast<std::int32_t>(borderColor_), static_cast<std::int32_t>(kActiveTitleBar));
    bag.Write("BorderWidth", static_cast<std::int32_t>(borderWidth_), 1);
    bag.Write("CaptionVisible", captionVisible_, false);
    bag.Write("FrameVisible", frameVisible_, false);
}

}  // namespace imagectl
