#pragma once
// The close effects of the skinned main window, worked out without a window: the window's outline
// shrinks step by step as a rounded rectangle toward a title control or toward a side or corner,
// or the window fades out. A ShrinkEffect yields the rectangle of each step and tells when to let
// waiting events run and when to pause, from a millisecond clock the caller reads.
#include <cstdint>
#include <optional>

namespace tallixp {

// The CloseEffect setting: the options dialog's list index, 0 to 11.
enum class CloseEffectKind {
    None,
    ShrinkToClose,  // toward the close button
    ShrinkToIcon,   // toward the window icon
    Fade,
    ShrinkToSide,   // toward the side or corner of ResizeDirection
};

struct CloseEffectChoice {
    CloseEffectKind kind = CloseEffectKind::None;
    // BeginResize's direction 0 to 7 for ShrinkToSide.
    int direction = 0;
    // The fade's duration in milliseconds.
    std::int32_t duration = 0;
};

// What a CloseEffect value runs; a value outside 1 to 11 runs none.
CloseEffectChoice ChooseCloseEffect(int closeEffect);

// The fade: the window at half opacity, then hidden by a blend of duration / 8 ms (remainder
// dropped). The original's second, full-length hide of a window already hidden is left out.
inline std::int32_t FadeMilliseconds(std::int32_t duration) { return duration / 8; }

// Edges of the outline in pixels (right and bottom exclusive), before rounding.
struct EffectEdges {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class ShrinkEffect {
public:
    // Toward a control at (targetLeft, targetTop) of targetWidth x targetHeight twips in a window
    // of windowWidth x windowHeight twips (MinToClose). tpx, tpy: twips per pixel.
    static ShrinkEffect ToControl(float targetLeft, float targetTop, float targetWidth, float targetHeight,
                                  float windowWidth, float windowHeight, float tpx, float tpy);
    // Toward a side or corner (BeginResize): 0 left, 1 right, 2 top, 3 bottom, 4 top-left,
    // 5 top-right, 6 bottom-left, 7 bottom-right.
    static ShrinkEffect ToSide(int direction, float windowWidth, float windowHeight, float tpx, float tpy);

    // Runs the next step at clock time `now` (ms): moves the edges and gives them. False when the
    // effect had already ended (nothing moved).
    bool Step(std::uint32_t now);
    bool Ended() const { return ended_; }
    const EffectEdges& Edges() const { return edges_; }
    // Steps run so far.
    std::int64_t Steps() const { return n_; }
    // After the step just run: whether waiting events run now, and how long to sleep (0: none)
    // at clock time `now`.
    bool YieldNow() const;
    std::uint32_t PauseNow(std::uint32_t now) const;

    // The outline's rectangle of the step, each edge rounded to a whole pixel, with its corner
    // ellipse of 12 x 12 pixels.
    struct PixelRect {
        std::int32_t left, top, right, bottom;
    };
    PixelRect Rounded() const;
    static constexpr int kCorner = 12;
    // The pause after the last step, before the program ends.
    static constexpr std::uint32_t kFinalPauseMs = 1000;

private:
    enum class Mode { Control, Side };
    Mode mode_ = Mode::Side;
    int direction_ = 0;
    float W_ = 0, H_ = 0;
    // Per step: the top-left corner's and the far edges' amounts.
    float dx_ = 0, dy_ = 0, sx_ = 0, sy_ = 0;
    // The target's top, right and bottom (pixels) for ToControl.
    float T_ = 0, R_ = 0, B_ = 0;
    EffectEdges edges_;
    std::int64_t n_ = 0;
    std::uint32_t t0_ = 0;
    bool ended_ = false;
};

}  // namespace tallixp
