#pragma once
// The state of the caption frame XPFrame: a container that draws a rectangle 50 twips in from
// its edges in one of seven outline styles, with its caption over the rectangle's top line so
// that the line breaks where the caption stands. Laid out on every resize.
#include <cstdint>
#include <string>

#include "controls/imagectl/PropertyBag.h"
#include "controls/imagectl/SurfaceControl.h"

namespace imagectl {

// The outline styles, shared by the state and the widget.
struct XPFrameStyles {
    enum imgBorderStyles : std::int16_t {
        Hidden = 0,
        Solid = 1,
        Rupture = 2,
        Point = 3,
        PointRepture = 4,
        PointPointRepture = 5,
        SolidInside = 6
    };
};

class XPFrameCore : public SurfaceControl, public XPFrameStyles {
public:
    static constexpr float kDesignWidth = 4800;
    static constexpr float kDesignHeight = 3600;
    static constexpr float kMargin = 50;
    static constexpr float kCaptionLeft = 100;
    static constexpr float kCaptionTop = -25;
    static constexpr const char* kDesignCaption = "Title";

    XPFrameCore();

    const FontSpec& Font() const { return font_; }
    void Font(const FontSpec& font);
    std::int16_t BorderStyle() const { return borderStyle_; }
    // RuntimeError 6 outside 16 bits; the outline is unchanged then.
    void BorderStyle(std::int32_t value);
    void Refresh() {}
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& text);
    OleColor BorderColor() const { return borderColor_; }
    void BorderColor(OleColor value);
    // Pixels; RuntimeError 6 outside 16 bits.
    std::int16_t BorderWidth() const { return borderWidth_; }
    void BorderWidth(std::int32_t value);
    bool CaptionVisible() const { return captionVisible_; }
    void CaptionVisible(bool value);
    bool FrameVisible() const { return frameVisible_; }
    void FrameVisible(bool value);

    // The outline's rectangle (never of negative size) and whether anything of it is drawn.
    Rect OutlineRect() const;
    bool OutlineShown() const;
    // The caption's band has the surface's colour, so that the break in the line matches.
    OleColor CaptionBackColor() const { return BackColor(); }

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

private:
    FontSpec font_;
    std::int16_t borderStyle_ = Solid;
    std::string caption_ = kDesignCaption;
    OleColor borderColor_ = kActiveTitleBar;
    std::int16_t borderWidth_ = 1;
    bool captionVisible_ = true;
    bool frameVisible_ = true;
};

}  // namespace imagectl
