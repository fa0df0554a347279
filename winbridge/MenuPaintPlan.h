#pragma once
// The paint plan of one owner-drawn menu item: the drawing steps of the classic look (theme 0)
// or the XP look (theme 1) for the item's state, in the order they run, each with its
// rectangles already passed through ClampToItemRect. Pure: the Qt side executes a plan.
#include <cstdint>
#include <string>
#include <vector>

#include "winbridge/OwnerDrawnMenu.h"

namespace winbridge {

enum class PaintOp {
    // classic
    FillItemClassic, FillTextAreaClassic, FillSelectionClassic, FillSelectionFullClassic,
    FillImageCellClassic, DrawImageFrameClassic, DrawCheckCellClassic, DrawCheckCellPlainClassic,
    DrawImageClassic, DrawImageDisabledClassic, DrawImageEmbossedClassic, DrawCheckMarkClassic,
    DrawCheckMarkDisabled, DrawTextClassic, DrawTextSelectedClassic, DrawTextEmbossedClassic,
    DrawCaptionDisabledClassic, DrawSeparatorClassic, DrawSeparatorCaptionClassic,
    // both looks
    DrawSubMenuArrowDisabled, ExcludeArrowArea, FillSideBarBackground, DrawSideBar, SkipDrawing,
    // XP
    FillItemXP, FillItemBackgroundXP, FillImageColumnXP, FillImageColumnFullXP, FillTextAreaXP,
    FillSelectionXP, FillSelectionFullXP, FillImageColumnSelectedXP, FrameSelectionXP,
    DrawCheckBackgroundXP, DrawCheckBackgroundLightXP, FrameCheckCellXP, DrawImageXP, DrawImageXPHot,
    DrawImageDisabledXP, DrawImageMonochrome, DrawCheckMarkXP, DrawCheckMarkDisabledXP, DrawTextXP,
    DrawTextSelectedXP, DrawTextEmbossedXP, DrawCaptionDisabledXP, DrawSeparatorXP,
    DrawSeparatorCaptionXP, DrawSubMenuArrowColored,
};

const char* PaintOpName(PaintOp op);

// One step. Rect is the step's main rectangle (the fill, the picture, the caption, the light
// copy of an embossed text); Second the other one where a step has two (the shortcut, a frame,
// a raised picture's picture, the second copy of a separator caption).
struct PaintStep {
    PaintOp Op;
    ItemRect Rect;
    ItemRect Second;
    bool operator==(const PaintStep&) const = default;
};

// What the plan depends on.
struct PlanInput {
    std::int32_t Theme = 0;  // 0 classic, 1 XP
    DrawRequest Request;
    bool HasPicture = false;
    bool IsSeparator = false;
    bool IsSideBar = false;
    bool HasSubMenu = false;
    bool KeyboardNavigation = false;
    bool MonochromeDisable = false;
    // Sum of the heights of all items of the popup (the side bar's length).
    std::int32_t PopupHeight = 0;
};

// The step of `op` for an item: its rectangles from the item rectangle.
PaintStep StepFor(PaintOp op, const ItemRect& item, std::int32_t popupHeight = 0);

// The least width of an item whose caption and shortcut (of these widths in the font they are
// drawn in) show whole where the look draws them: the caption, and its embossed copy one pixel to
// the right, from the caption's offset; the shortcut right-aligned before its margin with a gap
// after the caption; room for the submenu arrow. The window system widens an owner-drawn item by
// its check-mark column; a host without one widens it to this.
std::int32_t TextFitWidth(std::int32_t theme, std::int32_t captionWidth, std::int32_t shortcutWidth, bool hasSubMenu);

// The steps for a request: the disabled path when the state has ODS_DISABLED, the enabled one
// otherwise.
std::vector<PaintStep> PlanItem(const PlanInput& in);
std::vector<PaintStep> PlanEnabledItem(const PlanInput& in);
std::vector<PaintStep> PlanDisabledItem(const PlanInput& in);

// "FillItemClassic FillSelectionFullClassic ...": the op names of a plan, for tests and traces.
std::string PlanNames(const std::vector<PaintStep>& plan);

}  // namespace winbridge
