#pragma once
// The state of the picture progress bar ImageProgressBar: a back picture over the whole control
// and, in front of it, a progress picture whose width follows Value, either drawn at its own size
// and uncovered bit by bit or stretched into the growing width. Nothing moves on a resize: the
// pictures are placed only when the properties below are set.
#include <cstdint>

#include "controls/imagectl/Picture.h"
#include "controls/imagectl/PropertyBag.h"
#include "controls/imagectl/SurfaceControl.h"

namespace imagectl {

// xProgressChangeType; any value but PartInShowed stretches.
inline constexpr std::int32_t PartInShowed = 0;
inline constexpr std::int32_t Resizing = 1;

class ImageProgressBarCore : public SurfaceControl {
public:
    static constexpr float kDesignWidth = 6645;
    static constexpr float kDesignHeight = 1710;
    // The share of the width a full bar takes when Value sets it.
    static constexpr float kValueShare = 0.96f;

    ImageProgressBarCore();

    const FontSpec& Font() const { return font_; }
    void Font(const FontSpec& font);
    std::int16_t BorderStyle() const { return borderStyle_; }
    void BorderStyle(std::int32_t value);
    void Refresh() {}
    // Shown stretched over the whole control, placed there by this set.
    const PictureRef& BackPicture() const { return backPicture_; }
    void BackPicture(const PictureRef& picture);
    // Shown at (0, 0) over the ProgressWidth and ProgressHeight shares of the control.
    const PictureRef& ProgressPicture() const { return progressPicture_; }
    void ProgressPicture(const PictureRef& picture);
    std::int32_t ProgressChangeType() const { return progressChangeType_; }
    void ProgressChangeType(std::int32_t value);
    float Value() const { return value_; }
    // A value above Max is kept as Max; the bar is (Value - Min) / (Max - Min) of the full width.
    // With Max equal to Min there is no range: RuntimeError 11, and nothing changes.
    void Value(float value);
    float ProgressWidth() const { return progressWidth_; }
    void ProgressWidth(float share);
    float ProgressHeight() const { return progressHeight_; }
    void ProgressHeight(float share);
    float Max() const { return max_; }
    void Max(float value);
    float Min() const { return min_; }
    void Min(float value);
    const PictureRef& PicturePage() const { return picturePage_; }
    void PicturePage(const PictureRef& picture);

    const Rect& BackRect() const { return backRect_; }
    const Rect& ProgressRect() const { return progressRect_; }
    // Whether the progress picture is stretched to its rectangle or drawn at its own size.
    bool ProgressStretch() const { return progressStretch_; }

    // Declared for hosts; nothing raises it.
    std::function<void(float Value)> Progress;

    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

private:
    void PlaceProgress();

    FontSpec font_;
    std::int16_t borderStyle_ = 0;
    PictureRef backPicture_;
    PictureRef progressPicture_;
    std::int32_t progressChangeType_ = PartInShowed;
    float value_ = 0;
    float progressWidth_ = 0.96f;
    float progressHeight_ = 0.9f;
    float max_ = 100;
    float min_ = 0;
    PictureRef picturePage_;
    Rect backRect_{0, 0, kDesignWidth, kDesignHeight};
    Rect progressRect_{0, 0, kDesignWidth * 0.96f, kDesignHeight * 0.9f};
    bool progressStretch_ = true;
};

}  // namespace imagectl
