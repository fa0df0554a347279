/*
 * Turns the close setting into an effect and works out the shrinking outline as fractional pixel
 * edges. ToControl and ToSide fix the amounts per step; each Step then adds them to edges_ until
 * one edge reaches its goal and sets ended_. The step count n_ and the time t0_ pace the caller,
 * so YieldNow and PauseNow are asked after Step, with the same clock.
 */
#include "skinkit/mainwindow/CloseEffects.h"

#include "platform/Conversions.h"

namespace tallixp {

CloseEffectChoice ChooseCloseEffect(int closeEffect) {
    switch (closeEffect) {
        case 1: return {CloseEffectKind::ShrinkToClose, 0, 0};
        case 2: return {CloseEffectKind::ShrinkToIcon, 0, 0};
        case 3: return {CloseEffectKind::Fade, 0, 5000};
        default: break;
    }
    // Settings 4 to 11 become directions 0 to 7, so 6 gives 2, the top.
    if (closeEffect >= 4 && closeEffect <= 11) return {CloseEffectKind::ShrinkToSide, closeEffect - 4, 0};
    return {};
}

ShrinkEffect ShrinkEffect::ToControl(float targetLeft, float targetTop, float targetWidth, float targetHeight,
                                     float windowWidth, float windowHeight, float tpx, float tpy) {
    ShrinkEffect e;
    e.mode_ = Mode::Control;
    e.T_ = targetTop / tpy;
    e.R_ = (targetLeft + targetWidth) / tpx;
    e.B_ = (targetTop + targetHeight) / tpy;
    e.W_ = windowWidth / tpx;
    e.H_ = windowHeight / tpy;
    // A hundredth of the way in pixels: a target 3000 twips from the left at 15 twips per pixel
    // gives 2 pixels a step.
    e.dx_ = targetLeft / (tpx * 100);
    e.dy_ = targetTop / (tpy * 100);
    // The window's far edges in twips against the target's in pixels: they move faster than a
    // hundredth of their way and stop near the target's edges.
    e.sx_ = (windowWidth - e.R_) / (tpx * 100);
    e.sy_ = (windowHeight - e.B_) / (tpy * 100);
    e.edges_ = {0, 0, e.W_, e.H_};
    return e;
}

ShrinkEffect ShrinkEffect::ToSide(int direction, float windowWidth, float windowHeight, float tpx, float tpy) {
    ShrinkEffect e;
    e.mode_ = Mode::Side;
    e.direction_ = direction;
    e.W_ = windowWidth / tpx;
    e.H_ = windowHeight / tpy;
    // At 15 twips per pixel, a width of 600 pixels shrinks by 600 / 1500 = 0.4 a step, about 1500
    // steps in all.
    e.sx_ = e.W_ / (tpx * 100);
    e.sy_ = e.H_ / (tpy * 100);
    e.edges_ = {0, 0, e.W_, e.H_};
    // A window without size, or a direction outside 0 to 7, has nothing to shrink.
    if (e.sx_ <= 0 || e.sy_ <= 0 || direction < 0 || direction > 7) e.ended_ = true;
    return e;
}

bool ShrinkEffect::Step(std::uint32_t now) {
    if (ended_) return false;
    ++n_;
    EffectEdges& g = edges_;
    if (mode_ == Mode::Control) {
        // Taken at steps 1, 6, 11 and so on, so the check at step 10 measures from step 6. The
        // side effect measures from step 1.
        if (n_ % 5 == 1) t0_ = now;
        g.left += dx_;
        g.top += dy_;
        if (g.right >= R_) g.right -= sx_;
        if (g.bottom >= B_) g.bottom -= sy_;
        // Only the top edge ends this effect; the right and bottom edges just stop moving.
        ended_ = g.top >= T_;
        return true;
    }
    if (n_ % 10 == 1) t0_ = now;
    switch (direction_) {
        case 0: g.right -= sx_; ended_ = g.right <= 0; break;
        case 1: g.left += sx_; ended_ = g.left >= W_; break;
        case 2: g.bottom -= sy_; ended_ = g.bottom <= 0; break;
        case 3: g.top += sy_; ended_ = g.top >= H_; break;
        // A corner moves two edges, but one alone decides the end.
        case 4: g.right -= sx_; g.bottom -= sy_; ended_ = g.right <= 0; break;
        case 5: g.bottom -= sy_; g.left += sx_; ended_ = g.bottom <= 0; break;
        case 6: g.right -= sx_; g.top += sy_; ended_ = g.right <= 0; break;
        default: g.top += sy_; g.left += sx_; ended_ = g.top >= H_; break;
    }
    return true;
}

bool ShrinkEffect::YieldNow() const { return mode_ == Mode::Side || n_ % 35 == 0; }

std::uint32_t ShrinkEffect::PauseNow(std::uint32_t now) const {
    if (n_ == 0 || n_ % 10 != 0) return 0;
    // Unsigned subtraction stays right when the millisecond clock wraps past zero.
    const std::uint32_t spent = now - t0_;
    if (mode_ == Mode::Control) return spent < 5 ? 30 : 0;
    return spent < 10 ? 10 : 0;
}

ShrinkEffect::PixelRect ShrinkEffect::Rounded() const {
    auto r = [](float v) { return static_cast<std::int32_t>(platform::RoundHalfEven(v)); };
    return {r(edges_.left), r(edges_.top), r(edges_.right), r(edges_.bottom)};
}

}  // namespace tallixp
