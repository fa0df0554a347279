/*
 * Passes a control's clicks, keys and mouse reports on to whichever event handlers are set, and
 * ignores those without one. The property lets store their value before calling Changed, so
 * whoever is told can already read it.
 */
#include "controls/imagectl/SurfaceControl.h"

#include "platform/RuntimeError.h"

namespace imagectl {

SurfaceControl::~SurfaceControl() = default;

void SurfaceControl::Click() {
    if (Events.Click) Events.Click();
}

void SurfaceControl::DblClick() {
    if (Events.DblClick) Events.DblClick();
}

void SurfaceControl::KeyDown(std::int16_t keyCode, std::int16_t shift) {
    if (Events.KeyDown) Events.KeyDown(keyCode, shift);
}

void SurfaceControl::KeyPress(std::int16_t keyAscii) {
    if (Events.KeyPress) Events.KeyPress(keyAscii);
}

void SurfaceControl::KeyUp(std::int16_t keyCode, std::int16_t shift) {
    if (Events.KeyUp) Events.KeyUp(keyCode, shift);
}

void SurfaceControl::MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    // The arguments live only for this call, so nothing a handler changes in them outlasts it.
    MouseArgs args{button, shift, x, y};
    if (Events.MouseDown) Events.MouseDown(args);
}

void SurfaceControl::MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
    MouseArgs args{button, shift, x, y};
    if (Events.MouseMove) Events.MouseMove(args);
}

void SurfaceControl::MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
    MouseArgs args{button, shift, x, y};
    if (Events.MouseUp) Events.MouseUp(args);
}

void SurfaceControl::BackColor(OleColor value) {
    backColor_ = value;
    Changed("BackColor");
}

void SurfaceControl::ForeColor(OleColor value) {
    foreColor_ = value;
    Changed("ForeColor");
}

void SurfaceControl::Enabled(bool value) {
    enabled_ = value;
    Changed("Enabled");
}

// Stores the size without calling Changed, unlike the lets above.
void SurfaceControl::Resize(float width, float height) {
    width_ = width;
    height_ = height;
}

// Checks a border value and returns it without storing it. Only 0 and 1 pass: 2 raises the invalid
// argument error, and 40000 already fails in ToInteger with overflow.
std::int16_t SurfaceControl::SurfaceBorder(std::int32_t value) {
    const std::int16_t v = ToInteger(value);
    if (v != 0 && v != 1) throw platform::RuntimeError(platform::errInvalidArgument);
    return v;
}

}  // namespace imagectl
