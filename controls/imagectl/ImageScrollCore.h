#pragma once
// The state of the picture scroll ImageScroll: a picture, a position, a range and a page step,
// stored and kept in the property bag as given. It shows a fixed groove with an empty thumb
// place; nothing moves, and its own events Scroll and Change are declared but never raised.
#include <cstdint>
#include <functional>

#include "controls/imagectl/Picture.h"
#include "controls/imagectl/PropertyBag.h"
#include "controls/imagectl/SurfaceControl.h"

namespace imagectl {

class ImageScrollCore : public SurfaceControl {
public:
    static constexpr float kDesignWidth = 4725;
    static constexpr float kDesignHeight = 720;
    // The fixed elements: the thumb's place and the two lines of the groove.
    static constexpr Rect kThumbPlace{120, 120, 495, 495};
    static constexpr float kGrooveLeft = 120;
    static constexpr float kGrooveRight = 4560;
    static constexpr float kLightLineY = 350;
    static constexpr float kDarkLineY = 360;

    ImageScrollCore();

    std::int16_t BorderStyle() const { return borderStyle_; }
    void BorderStyle(std::int32_t value);
    // Kept, not shown.
    const PictureRef& Image() const { return image_; }
    void Image(const PictureRef& picture);
    std::int32_t Value() const { return value_; }
    void Value(std::int32_t value);
    std::int32_t Min() const { return min_; }
    void Min(std::int32_t value);
    std::int32_t Max() const { return max_; }
    void Max(std::int32_t value);
    std::int32_t LargeChange() const { return largeChange_; }
    void LargeChange(std::int32_t value);

    // Declared for hosts; nothing raises them.
    std::function<void()> Scroll;
    std::function<void()> Change;

    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

private:
    std::int16_t borderStyle_ = 0;
    PictureRef image_;
    std::int32_t value_ = 0;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    std::int32_t largeChange_ = 0;
};

}  // namespace imagectl
