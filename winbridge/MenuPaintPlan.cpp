/*
 * Works out how a menu item is painted, as a list of steps with rectangles; nothing is drawn here.
 * PlanItem chooses between the enabled and the disabled plan, a Planner picks the operations from
 * the theme, selection, check mark and picture, and StepFor places each one relative to the item.
 * The order of the list matters, because later steps cover parts of earlier ones. TextFitWidth
 * uses the same text offsets, so a change to one has to be carried over to the other.
 */
#include "winbridge/MenuPaintPlan.h"

#include <cmath>

#include "platform/Conversions.h"

namespace winbridge {

namespace {

ItemRect Clamped(ItemRect r, const ItemRect& item) {
    // ClampToItemRect changes its argument, so the work is done on the by-value copy and callers
    // can pass a temporary.
    ClampToItemRect(r, item);
    return r;
}

// The check cell of the XP look, and its frame one pixel inside left and right.
ItemRect XPCheckCell(const ItemRect& i) { return Clamped({i.L + 1, i.T + 1, i.L + 25, i.T + 21}, i); }
ItemRect XPCheckFrame(const ItemRect& i) {
    ItemRect r = XPCheckCell(i);
    ++r.L;
    --r.R;
    return Clamped(r, i);
}

// Halves go to the even neighbour: 10.5 becomes 10 and 109.5 becomes 110.
std::int32_t Round(double v) { return static_cast<std::int32_t>(platform::RoundHalfEven(v)); }

}  // namespace

const char* PaintOpName(PaintOp op) {
    switch (op) {
// The macro makes both the case and its text from one name, so the two cannot differ. An operation
// not listed here is reported as "?".
#define WB_OP(name) \
    case PaintOp::name: return #name;
        WB_OP(FillItemClassic) WB_OP(FillTextAreaClassic) WB_OP(FillSelectionClassic)
        WB_OP(FillSelectionFullClassic) WB_OP(FillImageCellClassic) WB_OP(DrawImageFrameClassic)
        WB_OP(DrawCheckCellClassic) WB_OP(DrawCheckCellPlainClassic) WB_OP(DrawImageClassic)
        WB_OP(DrawImageDisabledClassic) WB_OP(DrawImageEmbossedClassic) WB_OP(DrawCheckMarkClassic)
        WB_OP(DrawCheckMarkDisabled) WB_OP(DrawTextClassic) WB_OP(DrawTextSelectedClassic)
        WB_OP(DrawTextEmbossedClassic) WB_OP(DrawCaptionDisabledClassic) WB_OP(DrawSeparatorClassic)
        WB_OP(DrawSeparatorCaptionClassic) WB_OP(DrawSubMenuArrowDisabled) WB_OP(ExcludeArrowArea)
        WB_OP(FillSideBarBackground) WB_OP(DrawSideBar) WB_OP(SkipDrawing) WB_OP(FillItemXP)
        WB_OP(FillItemBackgroundXP) WB_OP(FillImageColumnXP) WB_OP(FillImageColumnFullXP)
        WB_OP(FillTextAreaXP) WB_OP(FillSelectionXP) WB_OP(FillSelectionFullXP)
        WB_OP(FillImageColumnSelectedXP) WB_OP(FrameSelectionXP) WB_OP(DrawCheckBackgroundXP)
        WB_OP(DrawCheckBackgroundLightXP) WB_OP(FrameCheckCellXP) WB_OP(DrawImageXP) WB_OP(DrawImageXPHot)
        WB_OP(DrawImageDisabledXP) WB_OP(DrawImageMonochrome) WB_OP(DrawCheckMarkXP)
        WB_OP(DrawCheckMarkDisabledXP) WB_OP(DrawTextXP) WB_OP(DrawTextSelectedXP) WB_OP(DrawTextEmbossedXP)
        WB_OP(DrawCaptionDisabledXP) WB_OP(DrawSeparatorXP) WB_OP(DrawSeparatorCaptionXP)
        WB_OP(DrawSubMenuArrowColored)
#undef WB_OP
    }
    return "?";
}

std::int32_t TextFitWidth(std::int32_t theme, std::int32_t captionWidth, std::int32_t shortcutWidth, bool hasSubMenu) {
    // With a caption of 50 and no shortcut or submenu, the classic look needs 24 + 50 + 8 = 82. In
    // the XP look with a shortcut of 40 it is 34 + 50 + 12 + 40 + 20 = 156. The margin of 20 after
    // a shortcut equals the R - 20 at which the second text rectangle ends in StepFor.
    constexpr std::int32_t kShortcutGap = 12, kShortcutMargin = 20, kArrowRoom = 20, kEndMargin = 8;
    // The embossed copies lie one pixel right of the plain text (L + 24 and L + 34).
    std::int32_t width = (theme == 0 ? 24 : 34) + captionWidth;
    // A shortcut takes precedence: its margin already holds the 20 pixels that a submenu arrow
    // would get.
    if (shortcutWidth > 0) width += kShortcutGap + shortcutWidth + kShortcutMargin;
    else width += hasSubMenu ? kArrowRoom : kEndMargin;
    return width;
}

// Gives an operation its rectangle and, for some, a second one. Offsets are fixed pixels from the
// item's edges and pass through the clamp, except for whole-item fills and the side bar.
// popupHeight matters to the side bar alone.
PaintStep StepFor(PaintOp op, const ItemRect& i, std::int32_t popupHeight) {
    const auto c = [&i](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        return Clamped({l, t, r, b}, i);
    };
    const std::int32_t L = i.L, T = i.T, R = i.R, B = i.B;
    switch (op) {
        case PaintOp::FillItemClassic:
        case PaintOp::FillSelectionFullClassic:
        case PaintOp::FillItemXP: return {op, i, {}};
        case PaintOp::FillTextAreaClassic:
        case PaintOp::FillSelectionClassic:
        case PaintOp::ExcludeArrowArea: return {op, c(L + 21, T, R, B), {}};
        case PaintOp::FillImageCellClassic: return {op, c(L, T, L + 20, B), {}};
        case PaintOp::DrawImageFrameClassic:
        case PaintOp::DrawCheckCellClassic:
        case PaintOp::DrawCheckCellPlainClassic: return {op, c(L, T, L + 20, T + 20), {}};
        // The picture is 16 by 16 and sits 2 pixels inside the 20 by 20 cell; the disabled
        // variants below lie one pixel further up and left.
        case PaintOp::DrawImageClassic:
        case PaintOp::DrawCheckMarkClassic:
        case PaintOp::DrawCheckMarkDisabled: return {op, c(L + 2, T + 2, L + 18, T + 18), {}};
        case PaintOp::DrawImageDisabledClassic:
        case PaintOp::DrawImageEmbossedClassic: return {op, c(L + 1, T + 1, L + 17, T + 17), {}};
        case PaintOp::DrawTextClassic:
        case PaintOp::DrawTextSelectedClassic:
        case PaintOp::DrawCaptionDisabledClassic: return {op, c(L + 23, T, R, B), c(L + 23, T, R - 20, B)};
        // Everything is one pixel right of and below the plain text. R + 1 and B + 1 reach past
        // the item, which is why the clamp is needed.
        case PaintOp::DrawTextEmbossedClassic: return {op, c(L + 24, T + 1, R + 1, B + 1), c(L + 24, T + 1, R - 19, B + 1)};
        case PaintOp::DrawSeparatorClassic:
            // For an item from 0,0 to 120,22 this gives left 10, top 10, right 110 and bottom 22.
            // Rounding half to even makes the exact inset depend on whether the edge is odd or
            // even: a left edge of 1 gives 12, an inset of 11.
            return {op, c(Round(L + 10.5), Round(T + (B - T) / 2.0 - 1), Round(R - 10.5), B), {}};
        case PaintOp::DrawSeparatorCaptionClassic: return {op, c(L + 1, T + 1, R + 1, B + 1), c(L, T, R, B)};
        case PaintOp::DrawSubMenuArrowDisabled: return {op, c(R - 18, T + 1, R, B), {}};
        case PaintOp::FillSideBarBackground:
        case PaintOp::DrawSideBar: {
            // The bar runs down beside the other items, so its rectangles are deliberately not
            // clamped to this one. With a popup of 200 and an item height of 22, len is 178 and
            // the background is 22 wide and 178 high. popupHeight must exceed the item's height,
            // or len is not positive.
            const std::int32_t h = B - T;
            const std::int32_t len = popupHeight - h;
            if (op == PaintOp::FillSideBarBackground) return {op, {L, T, L + h, T + len}, {}};
            // The caption bar, len x h, turned a quarter: h + 1 wide and len + 1 high.
            return {op, {L, T, L + h + 1, T + len + 1}, {}};
        }
        case PaintOp::SkipDrawing: return {op, {}, {}};
        case PaintOp::FillItemBackgroundXP: return {op, c(L + 1, T, R - 1, B), {}};
        case PaintOp::FillImageColumnXP: return {op, c(L, T, L + 24, T + 22), {}};
        case PaintOp::FillImageColumnFullXP: return {op, c(L, T, L + 24, B), {}};
        case PaintOp::FillTextAreaXP: return {op, c(L + 24, T, R, B), {}};
        case PaintOp::FillSelectionXP: return {op, c(L + 24, T + 1, R, B - 1), {}};
        case PaintOp::FillSelectionFullXP: return {op, c(L, T + 1, R, B - 1), {}};
        case PaintOp::FillImageColumnSelectedXP: return {op, c(L, T + 1, L + 24, B - 1), {}};
        case PaintOp::FrameSelectionXP: return {op, c(L + 1, T, R - 1, B), {}};
        case PaintOp::DrawCheckBackgroundXP:
        case PaintOp::DrawCheckBackgroundLightXP: return {op, XPCheckCell(i), XPCheckFrame(i)};
        case PaintOp::FrameCheckCellXP: return {op, XPCheckFrame(i), {}};
        case PaintOp::DrawImageXP: return {op, c(L + 4, T + 3, L + 20, T + 19), {}};
        // The two 16 by 16 places are two pixels apart on each axis, one on either side of the
        // place DrawImageXP uses.
        case PaintOp::DrawImageXPHot: return {op, c(L + 5, T + 4, L + 21, T + 20), c(L + 3, T + 2, L + 19, T + 18)};
        case PaintOp::DrawImageDisabledXP:
        case PaintOp::DrawImageMonochrome: return {op, c(L + 3, T + 2, L + 19, T + 18), {}};
        case PaintOp::DrawCheckMarkXP:
        case PaintOp::DrawCheckMarkDisabledXP: return {op, c(L + 5, T + 3, L + 21, T + 19), {}};
        case PaintOp::DrawTextXP:
        case PaintOp::DrawTextSelectedXP:
        case PaintOp::DrawCaptionDisabledXP: return {op, c(L + 33, T + 1, R, B - 1), c(L + 29, T + 1, R - 20, B - 1)};
        case PaintOp::DrawTextEmbossedXP: return {op, c(L + 34, T + 2, R + 1, B), c(L + 30, T + 2, R - 19, B)};
        case PaintOp::DrawSeparatorXP: {
            // Integer division puts a line one pixel high in the middle: T = 0 and B = 9 give m =
            // 4, so rows 4 to 5.
            const std::int32_t m = T + (B - T) / 2;
            return {op, c(L + 33, m, R, m + 1), {}};
        }
        case PaintOp::DrawSeparatorCaptionXP: return {op, c(L + 21, T + 1, R + 1, B + 1), {}};
        case PaintOp::DrawSubMenuArrowColored: return {op, c(R - 18, T + 1, R, B - 1), {}};
    }
    // Reached only for a value that is none of the cases; the step then has empty rectangles.
    return {op, {}, {}};
}

namespace {

// Collects the steps of one plan. It keeps a reference to the input, which must outlive it, and
// Enabled or Disabled may be called once per object because each moves the finished list out.
class Planner {
public:
    explicit Planner(const PlanInput& in)
        : in_(in),
          xp_(in.Theme == 1),
          sel_(Selected(in.Request)),
          chk_(Checked(in.Request)),
          pic_(in.HasPicture),
          area_(chk_ || pic_) {}

    void Add(PaintOp op) { plan_.push_back(StepFor(op, in_.Request.Item, in_.PopupHeight)); }
    // Picks by theme. The form with one argument adds its operation whatever the theme, so callers
    // of that form must have checked the look themselves where it matters.
    void Add(PaintOp classic, PaintOp xp) { Add(xp_ ? xp : classic); }

    // Paints background, selection and text first, then the cell at the left. A selected, checked
    // XP item without a picture gives FillTextAreaXP, FillSelectionXP, DrawTextSelectedXP,
    // FillImageColumnFullXP, DrawCheckBackgroundXP, DrawCheckMarkXP and FrameSelectionXP.
    std::vector<PaintStep> Enabled() {
        // With a check or picture only the text area is filled, since the left cell gets its own
        // fill further down.
        if (area_) {
            Add(PaintOp::FillTextAreaClassic, PaintOp::FillTextAreaXP);
        } else {
            Add(PaintOp::FillItemClassic, PaintOp::FillItemXP);
            if (xp_) Add(PaintOp::FillImageColumnXP);
        }
        if (sel_) Add(area_ ? PaintOp::FillSelectionClassic : PaintOp::FillSelectionFullClassic,
                      area_ ? PaintOp::FillSelectionXP : PaintOp::FillSelectionFullXP);
        Add(sel_ ? PaintOp::DrawTextSelectedClassic : PaintOp::DrawTextClassic,
            sel_ ? PaintOp::DrawTextSelectedXP : PaintOp::DrawTextXP);
        if (xp_) {
            if (area_) {
                Add(PaintOp::FillImageColumnFullXP);
                if (sel_ && chk_) Add(PaintOp::DrawCheckBackgroundXP);
                else if (sel_ && pic_) Add(PaintOp::FillImageColumnSelectedXP);
                else if (!sel_ && chk_) Add(PaintOp::DrawCheckBackgroundLightXP);
            }
            // A picture takes the place of the check mark; a checked item with a picture still
            // shows its state through the check background. The hot picture is kept for selected
            // items that are not checked.
            if (pic_) Add(sel_ && !chk_ ? PaintOp::DrawImageXPHot : PaintOp::DrawImageXP);
            else if (chk_) Add(PaintOp::DrawCheckMarkXP);
            if (sel_) Add(PaintOp::FrameSelectionXP);
            if (sel_ && in_.HasSubMenu) {
                Add(PaintOp::DrawSubMenuArrowColored);
                Add(PaintOp::ExcludeArrowArea);
            }
        } else {
            // The order of the tests sets the priority: a check decides the cell before a picture
            // does, and selection picks the variant.
            if (sel_ && chk_) Add(PaintOp::DrawCheckCellPlainClassic);
            else if (sel_ && pic_) Add(PaintOp::DrawImageFrameClassic);
            else if (chk_) Add(PaintOp::DrawCheckCellClassic);
            else if (pic_) Add(PaintOp::FillImageCellClassic);
            if (pic_) Add(PaintOp::DrawImageClassic);
            else if (chk_) Add(PaintOp::DrawCheckMarkClassic);
        }
        return std::move(plan_);
    }

    // Up to two passes are joined: the complete item when the request asks for it, then a repaint
    // while the keyboard is in use. Without either, the plan is empty unless a submenu adds
    // ExcludeArrowArea.
    std::vector<PaintStep> Disabled() {
        const bool entire = DrawEntire(in_.Request);
        // A separator is drawn only on a complete request; any other request for it gives an empty
        // plan.
        if (in_.IsSeparator) {
            if (entire) {
                if (xp_) {
                    Add(PaintOp::FillItemXP);
                    Add(PaintOp::DrawSeparatorXP);
                    Add(PaintOp::FillImageColumnXP);
                    // The caption starts at L + 21, inside the 24 pixel image column, so it must
                    // come after the column's fill or lose its left end.
                    Add(PaintOp::DrawSeparatorCaptionXP);
                } else {
                    Add(PaintOp::FillItemClassic);
                    Add(PaintOp::DrawSeparatorClassic);
                    Add(PaintOp::DrawSeparatorCaptionClassic);
                }
            }
            return std::move(plan_);
        }
        if (entire) {
            Add(PaintOp::FillItemClassic, PaintOp::FillItemXP);
            if (xp_) Add(PaintOp::FillImageColumnXP);
            if (chk_) Add(PaintOp::DrawCheckCellPlainClassic, PaintOp::FrameCheckCellXP);
            DisabledPicture(PaintOp::DrawCheckMarkDisabledXP);
            // The side bar replaces the item's text, and it is left out of the keyboard pass and
            // the arrow steps at the end.
            if (in_.IsSideBar) {
                Add(PaintOp::FillSideBarBackground);
                Add(PaintOp::DrawSideBar);
                Add(PaintOp::SkipDrawing);
            } else {
                Add(PaintOp::DrawTextEmbossedClassic, PaintOp::DrawTextEmbossedXP);
            }
            if (in_.HasSubMenu) Add(PaintOp::DrawSubMenuArrowDisabled);
        }
        // The fills here cover what the first pass drew, so the mark, picture and text are all
        // added again. Only a selected item gets the frame.
        if (in_.KeyboardNavigation && !in_.IsSideBar) {
            if (xp_) {
                Add(PaintOp::FillItemBackgroundXP);
                if (!sel_) Add(PaintOp::FillImageColumnXP);
                if (chk_) Add(PaintOp::FrameCheckCellXP);
                DisabledPicture(PaintOp::DrawCheckMarkXP);
                Add(sel_ ? PaintOp::DrawCaptionDisabledXP : PaintOp::DrawTextEmbossedXP);
                if (sel_) Add(PaintOp::FrameSelectionXP);
            } else {
                Add(area_ ? PaintOp::FillTextAreaClassic : PaintOp::FillItemClassic);
                if (chk_) Add(PaintOp::DrawCheckCellPlainClassic);
                else if (pic_) Add(sel_ ? PaintOp::DrawImageFrameClassic : PaintOp::FillImageCellClassic);
                DisabledPicture(PaintOp::DrawCheckMarkXP);
                // Choosing the fill by area_ protects the cell just drawn: with a mark or picture
                // the fill starts at L + 21, and only an empty cell is covered by a whole-item
                // fill.
                if (sel_) Add(area_ ? PaintOp::FillSelectionClassic : PaintOp::FillSelectionFullClassic);
                else Add(area_ ? PaintOp::FillTextAreaClassic : PaintOp::FillItemClassic);
                Add(sel_ ? PaintOp::DrawCaptionDisabledClassic : PaintOp::DrawTextEmbossedClassic);
            }
        }
        if (in_.HasSubMenu && !in_.IsSideBar) {
            // The arrow is repeated because the keyboard pass has just filled over the right edge
            // where it lies.
            if (in_.KeyboardNavigation) Add(PaintOp::DrawSubMenuArrowDisabled);
            Add(PaintOp::ExcludeArrowArea);
        }
        return std::move(plan_);
    }

private:
    // The picture of a disabled item, or its check mark (`xpMark` in the XP look).
    void DisabledPicture(PaintOp xpMark) {
        if (pic_) {
            Add(in_.MonochromeDisable ? PaintOp::DrawImageDisabledClassic : PaintOp::DrawImageEmbossedClassic,
                in_.MonochromeDisable ? PaintOp::DrawImageDisabledXP : PaintOp::DrawImageMonochrome);
        } else if (chk_) {
            Add(PaintOp::DrawCheckMarkDisabled, xpMark);
        }
    }

    const PlanInput& in_;
    // Members are initialised in the order of declaration, so area_ must stay after chk_ and pic_,
    // from which it is computed.
    const bool xp_, sel_, chk_, pic_, area_;
    std::vector<PaintStep> plan_;
};

}  // namespace

std::vector<PaintStep> PlanEnabledItem(const PlanInput& in) { return Planner(in).Enabled(); }
std::vector<PaintStep> PlanDisabledItem(const PlanInput& in) { return Planner(in).Disabled(); }

std::vector<PaintStep> PlanItem(const PlanInput& in) {
    // The disabled bit alone decides, and only the disabled plan has separator and side bar steps,
    // so such items must arrive with ODS_DISABLED set to be painted as such.
    return (in.Request.State & ODS_DISABLED) ? PlanDisabledItem(in) : PlanEnabledItem(in);
}

std::string PlanNames(const std::vector<PaintStep>& plan) {
    std::string out;
    for (const auto& s : plan) {
        // A space goes before each name but the first, so an empty plan gives an empty string.
        if (!out.empty()) out += ' ';
        out += PaintOpName(s.Op);
    }
    return out;
}

}  // namespace winbridge
