/*
 * Stores the scroll's properties and moves them to and from the property bag. The setters for the
 * position, range and page step check nothing, so Value may lie outside Min to Max and Min may
 * exceed Max; code that uses them must allow for that. InitProperties and ReadProperties write the
 * fields directly, so neither calls Changed.
 */
#include "controls/imagectl/ImageScrollCore.h"

namespace imagectl {

ImageScrollCore::ImageScrollCore() : SurfaceControl(kDesignWidth, kDesignHeight, 0) {}

void ImageScrollCore::BorderStyle(std::int32_t value) {
    borderStyle_ = SurfaceBorder(value);
    Changed("BorderStyle");
}

void ImageScrollCore::Image(const PictureRef& picture) {
    image_ = picture;
    Changed("Image");
}

void ImageScrollCore::Value(std::int32_t value) {
    value_ = value;
    Changed("Value");
}

void ImageScrollCore::Min(std::int32_t value) {
    min_ = value;
    Changed("Min");
}

void ImageScrollCore::Max(std::int32_t value) {
    max_ = value;
    Changed("Max");
}

void ImageScrollCore::LargeChange(std::int32_t value) {
    largeChange_ = value;
    Changed("LargeChange");
}

// Leaves a range of 0 to 0, so code that divides by Max - Min must expect zero here.
void ImageScrollCore::InitProperties() {
    foreColor_ = 0;
    image_ = EmptyPicture();
    value_ = min_ = max_ = largeChange_ = 0;
}

void ImageScrollCore::ReadProperties(const PropertyBag& bag) {
    backColor_ = static_cast<OleColor>(bag.ReadLong("BackColor", static_cast<std::int32_t>(kButtonFace)));
    foreColor_ = static_cast<OleColor>(bag.ReadLong("ForeColor", 0));
    enabled_ = bag.ReadBool("Enabled", true);
    // A stored border goes through the same SurfaceBorder conversion as one set by the host.
    borderStyle_ = SurfaceBorder(bag.ReadInteger("BorderStyle", 0));
    image_ = bag.ReadPicture("Image", nullptr);
    value_ = bag.ReadLong("Value", 0);
    min_ = bag.ReadLong("Min", 0);
    max_ = bag.ReadLong("Max", 0);
    largeChange_ = bag.ReadLong("LargeChange", 0);
}

// The names and fallback values pair with those in ReadProperties; change both together, or a
// saved control may load differently.
void ImageScrollCore::WriteProperties(PropertyBag& bag) const {
    bag.Write("BackColor", static_cast<std::int32_t>(backColor_), static_cast<std::int32_t>(kButtonFace));
    bag.Write("ForeColor", static_cast<std::int32_t>(foreColor_), 0);
    bag.Write("Enabled", enabled_, true);
    bag.Write("BorderStyle", static_cast<std::int32_t>(borderStyle_), 0);
    bag.Write("Image", image_, PictureRef());
    bag.Write("Value", value_, 0);
    bag.Write("Min", min_, 0);
    bag.Write("Max", max_, 0);
    bag.Write("LargeChange", largeChange_, 0);
}

}  // namespace imagectl
