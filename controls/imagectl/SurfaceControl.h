#pragma once
// The part shared by the controls whose own surface reports the mouse and the keys (progress bar,
// caption frame, picture scroll): each report is raised again at once as the control's event,
// with the same arguments.
#include <cstdint>

#include "controls/imagectl/ControlTypes.h"

namespace imagectl {

class SurfaceControl {
public:
    virtual ~SurfaceControl();
    SurfaceControl(const SurfaceControl&) = delete;
    SurfaceControl& operator=(const SurfaceControl&) = delete;

    ControlEvents Events;
    // The host's font, the bag default of "Font".
    FontSpec AmbientFont;

    // Reports of the surface, coordinates in twips from its top-left corner.
    void Click();
    void DblClick();
    void KeyDown(std::int16_t keyCode, std::int16_t shift);
    void KeyPress(std::int16_t keyAscii);
    void KeyUp(std::int16_t keyCode, std::int16_t shift);
    void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
    void MouseUp(std::int16_t button, std::int16_t shift, float x, float y);

    // The surface's back colour, a stored text colour and the surface's enabled state.
    OleColor BackColor() const { return backColor_; }
    void BackColor(OleColor value);
    OleColor ForeColor() const { return foreColor_; }
    void ForeColor(OleColor value);
    bool Enabled() const { return enabled_; }
    void Enabled(bool value);

    // There are no window handles here.
    std::int32_t hWnd() const { return 0; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    // The control's size changed (twips).
    virtual void Resize(float width, float height);

protected:
    SurfaceControl(float width, float height, OleColor foreColor)
        : foreColor_(foreColor), width_(width), height_(height) {}
    void Changed(const char* name) const {
        if (Events.PropertyChanged) Events.PropertyChanged(name);
    }
    // The surface's border: 0 none or 1 single line (RuntimeError 6 outside 16 bits, 5 otherwise).
    static std::int16_t SurfaceBorder(std::int32_t value);

    OleColor backColor_ = kButtonFace;
    OleColor foreColor_;
    bool enabled_ = true;

private:
    float width_;
    float height_;
};

}  // namespace imagectl
