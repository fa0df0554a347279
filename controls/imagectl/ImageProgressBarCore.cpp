/*
 * Keeps the bar's properties and the two rectangles its pictures are drawn in. Setting a picture
 * or a share places a rectangle from the control's size at that moment; setting Value changes only
 * the width of the progress rectangle. Value divides by the range, so a host sets Min and Max
 * first and Value after them.
 */
#include "controls/imagectl/ImageProgressBarCore.h"

#include <algorithm>
#include <cmath>

#include "platform/RuntimeError.h"

namespace imagectl {

ImageProgressBarCore::ImageProgressBarCore() : SurfaceControl(kDesignWidth, kDesignHeight, 0) {}

void ImageProgressBarCore::Font(const FontSpec& font) {
    font_ = font;
    Changed("Font");
}

void ImageProgressBarCore::BorderStyle(std::int32_t value) {
    borderStyle_ = SurfaceBorder(value);
    Changed("BorderStyle");
}

void ImageProgressBarCore::BackPicture(const PictureRef& picture) {
    backPicture_ = picture;
    backRect_ = {0, 0, Width(), Height()};
    Changed("BackPicture");
}

// Gives the progress rectangle its full shares, whatever Value is: at the design width of 6645 and
// a share of 0.96 it is 6379.2 wide. A width that came from Value is replaced until Value is set
// again.
void ImageProgressBarCore::PlaceProgress() {
    progressRect_ = {0, 0, Width() * progressWidth_, Height() * progressHeight_};
}

void ImageProgressBarCore::ProgressPicture(const PictureRef& picture) {
    progressPicture_ = picture;
    PlaceProgress();
    Changed("ProgressPicture");
}

void ImageProgressBarCore::ProgressChangeType(std::int32_t value) {
    progressChangeType_ = value;
    progressStretch_ = value != PartInShowed;
    Changed("ProgressChangeType");
}

void ImageProgressBarCore::Value(float value) {
    // Checked before anything changes, so a failed assignment leaves the bar as it was.
    if (max_ == min_)
        throw platform::RuntimeError(platform::errDivisionByZero, "The progress bar has no range: Max equals Min");
    // A NaN compares false with everything, so it would pass both the cap and the clamp below and
    // end up in the width.
    if (!std::isfinite(value)) throw platform::RuntimeError(platform::errOverflow);
    value_ = value > max_ ? max_ : value;
    // A value under Min is kept as given, but the clamp draws it as an empty bar. With Min 0, Max
    // 100 and the design width, 25 gives a share of 0.25 and a width of 0.25 x 6379.2 = 1594.8.
    const float share = std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
    progressRect_.Width = share * (Width() * kValueShare);
    Changed("Value");
}

void ImageProgressBarCore::ProgressWidth(float share) {
    progressWidth_ = share;
    // Setting the same picture again recomputes the rectangle with the new share; Changed
    // therefore runs for ProgressPicture before it runs for ProgressWidth.
    ProgressPicture(progressPicture_);
    Changed("ProgressWidth");
}

void ImageProgressBarCore::ProgressHeight(float share) {
    progressHeight_ = share;
    ProgressPicture(progressPicture_);
    Changed("ProgressHeight");
}

// Only the limit is stored: the kept value is not capped again and the bar keeps its width until
// Value is next set. The same holds for Min.
void ImageProgressBarCore::Max(float value) {
    max_ = value;
    Changed("Max");
}

void ImageProgressBarCore::Min(float value) {
    min_ = value;
    Changed("Min");
}

void ImageProgressBarCore::PicturePage(const PictureRef& picture) {
    picturePage_ = picture;
    Changed("PicturePage");
}

void ImageProgressBarCore::InitProperties() {
    foreColor_ = 0;
    font_ = AmbientFont;
    progressChangeType_ = PartInShowed;
    value_ = 0;
    progressWidth_ = 0.96f;
    progressHeight_ = 0.9f;
    max_ = 100;
    min_ = 0;
    picturePage_ = EmptyPicture();
}

void ImageProgressBarCore::ReadProperties(const PropertyBag& bag) {
    // The cast carries the colour's 32 bits through a signed long, so kButtonFace, 0x8000000F,
    // travels as -2147483633 and comes back unchanged.
    backColor_ = static_cast<OleColor>(bag.ReadLong("BackColor", static_cast<std::int32_t>(kButtonFace)));
    foreColor_ = static_cast<OleColor>(bag.ReadLong("ForeColor", 0));
    enabled_ = bag.ReadBool("Enabled", true);
    font_ = bag.ReadFont("Font", AmbientFont);
    borderStyle_ = SurfaceBorder(bag.ReadInteger("BorderStyle", 0));
    backPicture_ = bag.ReadPicture("BackPicture", nullptr);
    progressPicture_ = bag.ReadPicture("ProgressPicture", nullptr);
    // The setter is called for its side effect: it fits backRect_ to the control's present size.
    BackPicture(backPicture_);
    progressChangeType_ = bag.ReadLong("ProgressChangeType", PartInShowed);
    value_ = bag.ReadSingle("Value", 0);
    progressWidth_ = bag.ReadSingle("ProgressWidth", 0.96f);
    progressHeight_ = bag.ReadSingle("ProgressHeight", 0.9f);
    // Has to follow the reading of both shares, because the setter multiplies the control's size
    // by them.
    ProgressPicture(progressPicture_);
    max_ = bag.ReadSingle("Max", 100);
    min_ = bag.ReadSingle("Min", 0);
    picturePage_ = bag.ReadPicture("PicturePage", nullptr);
}

void ImageProgressBarCore::WriteProperties(PropertyBag& bag) const {
    bag.Write("BackColor", static_cast<std::int32_t>(backColor_), static_cast<std::int32_t>(kButtonFace));
    bag.Write("ForeColor", static_cast<std::int32_t>(foreColor_), 0);
    bag.Write("Enabled", enabled_, true);
    bag.Write("Font", font_, AmbientFont);
    bag.Write("BorderStyle", static_cast<std::int32_t>(borderStyle_), 0);
    bag.Write("BackPicture", backPicture_, PictureRef());
    bag.Write("ProgressPicture", progressPicture_, PictureRef());
    bag.Write("ProgressChangeType", progressChangeType_, PartInShowed);
    bag.Write("Value", value_, 0.0f);
    bag.Write("ProgressWidth", progressWidth_, 0.96f);
    bag.Write("ProgressHeight", progressHeight_, 0.9f);
    bag.Write("Max", max_, 100.0f);
    bag.Write("Min", min_, 0.0f);
    bag.Write("PicturePage", picturePage_, PictureRef());
}

}  // namespace imagectl
