/*
 * Computes where each frame piece goes and which title pictures it shows, starting from a window's
 * fixed style and overwriting the places that depend on the window or the skin. In the shaped form
 * the title pieces come first, because the sides take their top and height from them, and the
 * bottom pieces come before the right side for the same reason. Results are in twips, and no state
 * is kept between calls.
 */
#include "skinkit/mainwindow/SkinnedFrame.h"

#include <cmath>

namespace tallixp {

const FrameStyle& NumberManagerFrame() {
    // The rectangles are listed in the order of FramePiece, which indexes them, so the two must
    // change together.
    static const FrameStyle style{
        .design = {TwipsRect{0, 0, 735, 495}, {840, 0, 7305, 450}, {8280, 0, 615, 495}, {120, 600, 210, 3375},
                   {8640, 600, 210, 3135}, {0, 4560, 615, 255}, {1320, 4680, 2655, 135}, {8400, 4800, 855, 255},
                   {8520, 120, 255, 255}},
        .titleBlockWidth = 500, .titleBlockHeight = 500, .titleMiddleExtra = 10, .bottomGap = 22,
        .plainPlacesClose = true};
    return style;
}

const FrameStyle& ProgressFrame() {
    static const FrameStyle style{
        .design = {TwipsRect{0, 0, 1065, 330}, {1200, 0, 2055, 255}, {4800, 0, 1575, 375}, {0, 240, 90, 5175},
                   {6240, 240, 90, 975}, {120, 1080, 1095, 255}, {1320, 1080, 2775, 135}, {4440, 960, 1215, 255},
                   {6000, 45, 255, 255}},
        .titleBlockWidth = 400, .titleBlockHeight = 300, .bottomGap = 25, .singleTitleNeedsVersion = true};
    return style;
}

FramePlan PlanFrame(const FrameStyle& style, const FrameSkin& skin, float W, float H, float twipsAcross,
                    float twipsDown) {
    FramePlan plan;
    plan.place = style.design;
    plan.visible.fill(true);
    plan.shaped = skin.circular;
    auto& p = plan.place;
    // A one-piece title in a version 2 skin counts for the number manager but not for the progress
    // window.
    const bool single = skin.singleTitle && (!style.singleTitleNeedsVersion || skin.version > 2);
    auto natural = [&](const FrameSkin::Size& s) { return FrameSkin::Size{s.width * twipsAcross, s.height * twipsDown}; };

    if (skin.circular) {
        if (skin.version == 2) plan.title = TitlePictures::Active;
        else if (skin.version > 2) plan.title = TitlePictures::Standard;
        else plan.title = style.singleTitleNeedsVersion ? TitlePictures::None : TitlePictures::Unchanged;
        const float bw = style.titleBlockWidth, bh = style.titleBlockHeight;
        // With a one-piece title the progress window keeps its design places here, so the left
        // side starts at the design height of 330.
        if (!(single && style.singleTitleNeedsVersion)) {
            p[TitleLeft] = {0, 0, bw, bh};
            // For W 6000, blocks of 500 and an extra of 10, the middle is 5010 wide and the right
            // piece starts at 5510.
            p[TitleMiddle] = {bw, 0, W - 2 * bw + style.titleMiddleExtra, bh};
            p[TitleRight] = {bw + p[TitleMiddle].width, 0, bw, bh};
        }
        const FrameSkin::Size left = natural(skin.left), bl = natural(skin.bottomLeft), bm = natural(skin.bottomMiddle),
                              br = natural(skin.bottomRight), right = natural(skin.right);
        p[SideLeft] = {0, p[TitleLeft].height, left.width, H - p[TitleLeft].height - 260};
        p[BottomLeft] = {0, H - bl.height - style.bottomGap, bl.width, bl.height};
        // The left corner's width is taken off twice, standing for both corners: W 6000 and a 600
        // wide corner leave 4800, and the right corner starts at 5400.
        p[BottomMiddle] = {bl.width, H - bm.height - style.bottomGap, W - std::nearbyint(2 * bl.width), bm.height};
        p[BottomRight] = {bl.width + p[BottomMiddle].width, p[BottomMiddle].top, br.width, p[BottomMiddle].height};
        p[SideRight] = {W - right.width - 10, p[SideLeft].top, right.width,
                        H - p[BottomRight].height - p[TitleRight].height};
    } else {
        // The plain form draws bars 100 twips thick; the outer title pieces and bottom corners
        // keep their design places.
        plan.title = TitlePictures::Active;
        p[TitleMiddle].left = 0;
        p[TitleMiddle].width = W;
        p[SideLeft] = {p[SideLeft].left, p[TitleMiddle].height, 100, H};
        p[BottomMiddle] = {0, H - 100, W, 100};
        p[SideRight] = {W - 100, p[TitleMiddle].height, 100, H};
    }
    if (skin.circular || style.plainPlacesClose)
        p[ClosePicture] = {W - (skin.closeLeft + skin.closeWidth) * twipsAcross, skin.closeTop * twipsDown,
                           skin.closeWidth * twipsAcross, skin.closeHeight * twipsDown};
    // Runs last because it replaces the title choice made above and stretches the left piece over
    // the whole width.
    if (single && (skin.circular || !style.singleTitleNeedsVersion)) {
        plan.title = TitlePictures::Single;
        p[TitleLeft].width = W;
        plan.visible[TitleMiddle] = plan.visible[TitleRight] = false;
    }
    return plan;
}

}  // namespace tallixp
