/*
 * Checks the rules behind menu painting as plain functions, with no form, host or painter. The
 * state tables turn a row into a PlanInput, let PlanItem choose the steps and compare their names,
 * joined by blanks, with the expected text, so both the choice and the order of steps are fixed.
 * The rectangles of the steps are checked apart from that through StepFor. The remaining tests
 * cover clamping, colours, rounding, theme choice and the shadow around a menu window.
 */
#include <gtest/gtest.h>

#include "winbridge/MenuPaintPlan.h"
#include "winbridge/MenuWindowRules.h"

using namespace winbridge;

namespace {

constexpr std::uint32_t S = ODS_SELECTED, D = ODS_DISABLED, C = ODS_CHECKED;

// Rows fill these fields by position. The six flags share one type, so swapping two of them here
// would still compile and silently change the meaning of the rows.
struct PlanCase {
    std::int32_t theme;
    std::uint32_t state;
    std::uint32_t action;
    bool picture, keyboard, separator, sideBar, subMenu, mono;
    const char* expected;
};

// The item is 150 by 20 for both themes, although XP items are 22 high elsewhere. That does no
// harm, since just the names of the steps are compared.
std::string Plan(const PlanCase& c) {
    PlanInput in;
    in.Theme = c.theme;
    in.Request.Action = c.action;
    in.Request.State = c.state;
    in.Request.Item = {0, 0, 150, 20};
    in.HasPicture = c.picture;
    in.KeyboardNavigation = c.keyboard;
    in.IsSeparator = c.separator;
    in.IsSideBar = c.sideBar;
    in.HasSubMenu = c.subMenu;
    in.MonochromeDisable = c.mono;
    in.PopupHeight = 100;
    return PlanNames(PlanItem(in));
}

// theme, state, action, picture, keyboard, separator, side bar, submenu, monochrome
const PlanCase kClassic[] = {
    {0, 0, 1, false, false, false, false, false, false, "FillItemClassic DrawTextClassic"},
    {0, S, 1, false, false, false, false, false, false, "FillItemClassic FillSelectionFullClassic DrawTextSelectedClassic"},
    {0, S, 2, false, false, false, false, true, false, "FillItemClassic FillSelectionFullClassic DrawTextSelectedClassic"},
    // Selected needs the action to be exactly "draw entire" or "select".
    {0, S, 4, false, false, false, false, false, false, "FillItemClassic DrawTextClassic"},
    {0, C, 1, false, false, false, false, false, false, "FillTextAreaClassic DrawTextClassic DrawCheckCellClassic DrawCheckMarkClassic"},
    {0, S | C, 1, false, false, false, false, false, false,
     "FillTextAreaClassic FillSelectionClassic DrawTextSelectedClassic DrawCheckCellPlainClassic DrawCheckMarkClassic"},
    {0, 0, 1, true, false, false, false, false, false, "FillTextAreaClassic DrawTextClassic FillImageCellClassic DrawImageClassic"},
    {0, S, 1, true, false, false, false, false, false,
     "FillTextAreaClassic FillSelectionClassic DrawTextSelectedClassic DrawImageFrameClassic DrawImageClassic"},
    {0, C, 1, true, false, false, false, false, false, "FillTextAreaClassic DrawTextClassic DrawCheckCellClassic DrawImageClassic"},
    // Disabled.
    {0, D, 1, false, false, true, false, false, false, "FillItemClassic DrawSeparatorClassic DrawSeparatorCaptionClassic"},
    {0, D, 2, false, true, true, false, false, false, ""},
    {0, D, 1, true, false, false, false, false, false, "FillItemClassic DrawImageEmbossedClassic DrawTextEmbossedClassic"},
    {0, D, 1, true, false, false, false, false, true, "FillItemClassic DrawImageDisabledClassic DrawTextEmbossedClassic"},
    {0, D | C, 1, false, false, false, false, false, false,
     "FillItemClassic DrawCheckCellPlainClassic DrawCheckMarkDisabled DrawTextEmbossedClassic"},
    {0, D | S, 2, false, false, false, false, true, false, "ExcludeArrowArea"},
    {0, D, 1, false, false, false, false, true, false,
     "FillItemClassic DrawTextEmbossedClassic DrawSubMenuArrowDisabled ExcludeArrowArea"},
    {0, D | S, 1, true, true, false, false, false, false,
     "FillItemClassic DrawImageEmbossedClassic DrawTextEmbossedClassic FillTextAreaClassic DrawImageFrameClassic "
     "DrawImageEmbossedClassic FillSelectionClassic DrawCaptionDisabledClassic"},
    {0, D, 2, true, true, false, false, false, false,
     "FillTextAreaClassic FillImageCellClassic DrawImageEmbossedClassic FillTextAreaClassic DrawTextEmbossedClassic"},
    {0, D | S, 2, false, true, false, false, true, false,
     "FillItemClassic FillSelectionFullClassic DrawCaptionDisabledClassic DrawSubMenuArrowDisabled ExcludeArrowArea"},
    {0, D, 1, false, true, false, true, false, false, "FillItemClassic FillSideBarBackground DrawSideBar SkipDrawing"},
};

// The steps stand in painting order, so a later one covers an earlier one: the selection frame
// follows the fills it has to lie on. An enabled, unselected item with a submenu gets the same
// plan as one without, and the arrow steps appear when such an item is selected or disabled.
const PlanCase kXP[] = {
    {1, 0, 1, false, false, false, false, false, false, "FillItemXP FillImageColumnXP DrawTextXP"},
    {1, S, 1, false, false, false, false, false, false,
     "FillItemXP FillImageColumnXP FillSelectionFullXP DrawTextSelectedXP FrameSelectionXP"},
    {1, S, 1, false, false, false, false, true, false,
     "FillItemXP FillImageColumnXP FillSelectionFullXP DrawTextSelectedXP FrameSelectionXP DrawSubMenuArrowColored "
     "ExcludeArrowArea"},
    {1, 0, 1, false, false, false, false, true, false, "FillItemXP FillImageColumnXP DrawTextXP"},
    {1, S, 1, true, false, false, false, false, false,
     "FillTextAreaXP FillSelectionXP DrawTextSelectedXP FillImageColumnFullXP FillImageColumnSelectedXP DrawImageXPHot "
     "FrameSelectionXP"},
    {1, S | C, 1, true, false, false, false, false, false,
     "FillTextAreaXP FillSelectionXP DrawTextSelectedXP FillImageColumnFullXP DrawCheckBackgroundXP DrawImageXP "
     "FrameSelectionXP"},
    {1, C, 1, false, false, false, false, false, false,
     "FillTextAreaXP DrawTextXP FillImageColumnFullXP DrawCheckBackgroundLightXP DrawCheckMarkXP"},
    {1, 0, 1, true, false, false, false, false, false, "FillTextAreaXP DrawTextXP FillImageColumnFullXP DrawImageXP"},
    // Disabled.
    {1, D, 1, false, false, true, false, false, false, "FillItemXP DrawSeparatorXP FillImageColumnXP DrawSeparatorCaptionXP"},
    {1, D | C, 1, false, false, false, false, false, false,
     "FillItemXP FillImageColumnXP FrameCheckCellXP DrawCheckMarkDisabledXP DrawTextEmbossedXP"},
    {1, D, 1, true, false, false, false, false, false, "FillItemXP FillImageColumnXP DrawImageMonochrome DrawTextEmbossedXP"},
    {1, D, 1, true, false, false, false, false, true, "FillItemXP FillImageColumnXP DrawImageDisabledXP DrawTextEmbossedXP"},
    {1, D | S, 1, true, true, false, false, false, false,
     "FillItemXP FillImageColumnXP DrawImageMonochrome DrawTextEmbossedXP FillItemBackgroundXP DrawImageMonochrome "
     "DrawCaptionDisabledXP FrameSelectionXP"},
    {1, D | C, 2, false, true, false, false, false, false,
     "FillItemBackgroundXP FillImageColumnXP FrameCheckCellXP DrawCheckMarkXP DrawTextEmbossedXP"},
    {1, D, 2, false, true, false, false, true, false,
     "FillItemBackgroundXP FillImageColumnXP DrawTextEmbossedXP DrawSubMenuArrowDisabled ExcludeArrowArea"},
    {1, D | S, 2, false, false, false, false, false, false, ""},
    {1, D, 1, false, true, false, true, false, false, "FillItemXP FillImageColumnXP FillSideBarBackground DrawSideBar SkipDrawing"},
};

}  // namespace

// A picture or a check mark splits the item into cell and text, and the highlight then starts
// beside the cell; a plain item is highlighted over its full width. A disabled item also depends
// on the action and on keyboard navigation: with action 2 and no navigation, the selected submenu
// item is not repainted at all and gets ExcludeArrowArea alone.
TEST(MenuPaintPlan, ClassicStateMatrix) {
    // Several rows share a state and an action, so the message may not name one row. The expected
    // text in the failure does.
    for (const auto& c : kClassic) EXPECT_EQ(Plan(c), c.expected) << "state " << c.state << " action " << c.action;
}

// A selected picture is raised, but not when the item is checked as well: S with a picture uses
// DrawImageXPHot, S | C uses the check background and DrawImageXP. An empty text is a valid result
// too: a disabled, selected item without keyboard navigation plans nothing for action 2.
TEST(MenuPaintPlan, XPStateMatrix) {
    for (const auto& c : kXP) EXPECT_EQ(Plan(c), c.expected) << "state " << c.state << " action " << c.action;
}

// Rectangles are left, top, right, bottom. A step that needs just one leaves Second at zeros, and
// that is compared as well.
TEST(MenuPaintPlan, RectanglesOfTheSteps) {
    const ItemRect item{0, 0, 150, 20};
    struct Case {
        PaintOp op;
        ItemRect item;
        ItemRect rect, second;
    };
    // In the classic look the cell takes columns 0 to 19, the text area starts at 21 and the text
    // at 23; its second rectangle ends at 130, 20 before the item's edge. The separator ends at
    // 140 for widths 150 and 151 alike, so its right edge is not simply R - 10. The raised XP
    // picture has two places two pixels apart, {5, 4, 21, 20} and {3, 2, 19, 18}. The last row,
    // away from the origin, shows that the offset is kept.
    const Case cases[] = {
        {PaintOp::FillTextAreaClassic, item, {21, 0, 150, 20}, {}},
        {PaintOp::DrawCheckCellClassic, item, {0, 0, 20, 20}, {}},
        {PaintOp::DrawImageClassic, item, {2, 2, 18, 18}, {}},
        {PaintOp::DrawImageEmbossedClassic, item, {1, 1, 17, 17}, {}},
        {PaintOp::DrawTextClassic, item, {23, 0, 150, 20}, {23, 0, 130, 20}},
        // The light copy is one pixel further and keeps its right edge past the item.
        {PaintOp::DrawTextEmbossedClassic, item, {24, 1, 151, 21}, {24, 1, 131, 21}},
        {PaintOp::DrawSeparatorClassic, {0, 0, 150, 9}, {10, 4, 140, 9}, {}},
        {PaintOp::DrawSeparatorClassic, {0, 0, 151, 9}, {10, 4, 140, 9}, {}},
        {PaintOp::DrawSubMenuArrowDisabled, item, {132, 1, 150, 20}, {}},
        {PaintOp::FillImageColumnXP, {0, 0, 150, 22}, {0, 0, 24, 22}, {}},
        {PaintOp::FillSelectionFullXP, {0, 0, 150, 22}, {0, 1, 150, 21}, {}},
        {PaintOp::FrameSelectionXP, {0, 0, 150, 22}, {1, 0, 149, 22}, {}},
        {PaintOp::DrawCheckBackgroundXP, {0, 0, 150, 22}, {1, 1, 25, 21}, {2, 1, 24, 21}},
        {PaintOp::DrawImageXPHot, {0, 0, 150, 22}, {5, 4, 21, 20}, {3, 2, 19, 18}},
        {PaintOp::DrawCheckMarkXP, {0, 0, 150, 22}, {5, 3, 21, 19}, {}},
        {PaintOp::DrawTextXP, {0, 0, 150, 22}, {33, 1, 150, 21}, {29, 1, 130, 21}},
        {PaintOp::DrawSeparatorXP, {0, 0, 150, 3}, {33, 1, 150, 2}, {}},
        {PaintOp::FillImageColumnXP, {0, 0, 150, 3}, {0, 0, 24, 3}, {}},
        {PaintOp::DrawSubMenuArrowColored, {0, 0, 150, 22}, {132, 1, 150, 21}, {}},
        {PaintOp::FillItemXP, {5, 7, 150, 29}, {5, 7, 150, 29}, {}},
    };
    for (const auto& c : cases) {
        const PaintStep s = StepFor(c.op, c.item);
        EXPECT_EQ(s.Rect, c.rect) << PaintOpName(c.op);
        EXPECT_EQ(s.Second, c.second) << PaintOpName(c.op);
    }
    // The side bar: the popup's other items make its length.
    EXPECT_EQ(StepFor(PaintOp::FillSideBarBackground, {0, 0, 8, 20}, 120).Rect, (ItemRect{0, 0, 20, 100}));
    // The length is 120 less the item's own height of 20, so 100. This step reaches one pixel
    // further right and down than the background. The width does not come from the item, which is
    // just 8 wide.
    EXPECT_EQ(StepFor(PaintOp::DrawSideBar, {0, 0, 8, 20}, 120).Rect, (ItemRect{0, 0, 21, 101}));
}

TEST(MenuPaintPlan, ClampToItemRect) {
    const ItemRect item{0, 0, 100, 20};
    struct Case {
        ItemRect in, out;
    };
    // The size decides, not the position. From -5 to 120 is 125 wide, more than the item's 100, so
    // both edges are pulled in. A height of 30 exceeds 20, so the bottom moves to 20. The last
    // rectangle is 95 by 19 and stays as it is although it ends at 105.
    const Case cases[] = {
        {{21, 0, 100, 20}, {21, 0, 100, 20}},
        {{-5, 0, 120, 20}, {0, 0, 100, 20}},
        {{0, 0, 20, 30}, {0, 0, 20, 20}},
        // Not larger than the item: the edges stay even beyond it.
        {{10, 5, 105, 24}, {10, 5, 105, 24}},
    };
    for (const auto& c : cases) {
        // The clamp changes its argument, so it works on a copy of the constant case.
        ItemRect r = c.in;
        ClampToItemRect(r, item);
        EXPECT_EQ(r, c.out);
    }
}

TEST(MenuWindowRules, SelectionBlendAndTheme) {
    // The numbers fit a step of 30 percent from the first colour towards the second, fraction
    // dropped: 206 * 30 / 100 = 61 and 255 - 61 = 194 for red, 255 - 44 = 211 for green, 255 - 17
    // = 238 for blue.
    EXPECT_EQ(SelectionBlend(RGB(255, 255, 255), RGB(49, 106, 197)), RGB(194, 211, 238));
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. Plain integer division would
    // give 2 and -2. Below, 10.67 becomes 11 and 13.33 becomes 13.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(8, 96, 72), 11);
    EXPECT_EQ(MulDiv(8, 120, 72), 13);
    struct Case {
        std::int32_t value;
        bool xp, flat;
        std::int32_t resolved;
    };
    // -1 gives the XP look when both xp and flat are on, and the classic one if either is off. 0
    // and 1 stand as they are, 1 even without xp. 2 follows xp alone. The out-of-range 7 is
    // accepted and gives 1 when both are on.
    const Case cases[] = {
        {-1, true, true, 1}, {-1, true, false, 0}, {-1, false, true, 0}, {0, true, true, 0},
        {1, false, false, 1}, {2, true, false, 1}, {2, false, false, 0}, {7, true, true, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveMenuTheme(c.value, c.xp, c.flat), c.resolved) << c.value;
}

TEST(MenuWindowRules, ShadowGeometryOfAHundredByFifty) {
    const int w = 100, h = 50;
    // The right strip: columns 95..99 on every row; the bottom strip rows 45..49 up to column 94.
    for (int y = 0; y < h; ++y) {
        for (int x = 95; x < w; ++x) EXPECT_GE(ShadowFactor(x, y, w, h), 0) << x << "," << y;
        // Column 94 lies just left of the right strip, so it has a factor in the bottom strip and
        // -1 above it. -1 means no shadow here, unlike 0, which is a shadow point that darkens
        // nothing.
        EXPECT_EQ(ShadowFactor(94, y, w, h) >= 0, y >= 45) << y;
    }
    for (int x = 0; x < 95; ++x) EXPECT_EQ(ShadowFactor(x, 44, w, h), -1);
    struct Case {
        int x, y, f;
    };
    // Away from the ends the factor grows by 15 a column inwards, from 15 at column 99 to 75 at
    // column 95. Near an end it fades in fifths: row 4 has 15 * 1 / 5 = 3 at column 99, and row 7
    // has 75 * 4 / 5 = 60 at column 95. The bottom strip fades in the same way from the left, with
    // 0, 15, 60 and 75 at columns 3, 4, 7 and 8.
    const Case cases[] = {
        {99, 0, 0}, {99, 3, 0}, {99, 4, 3}, {95, 7, 60}, {99, 20, 15}, {95, 20, 75},
        {95, 46, 60}, {99, 49, 3}, {0, 49, 0}, {3, 45, 0}, {4, 45, 15}, {7, 45, 60}, {8, 45, 75}, {94, 49, 15},
    };
    for (const auto& c : cases) EXPECT_EQ(ShadowFactor(c.x, c.y, w, h), c.f) << c.x << "," << c.y;
    EXPECT_EQ(ShadowColour(RGB(255, 255, 255), ShadowFactor(99, 20, w, h)), RGB(240, 240, 240));
    EXPECT_EQ(ShadowColour(RGB(255, 255, 255), ShadowFactor(95, 20, w, h)), RGB(180, 180, 180));
    // The product is divided by 255 and the fraction dropped: 128 * 75 / 255 = 37 and 128 - 37 =
    // 91.
    EXPECT_EQ(ShadowColour(RGB(128, 128, 128), 75), RGB(91, 91, 91));

    // With 0 in X and Cx the width stays 0 while the height still grows from 40 to 41, so the two
    // directions are handled apart.
    WindowPos pos{0, 30, 0, 40};
    GrowMenuWindow(pos);
    EXPECT_EQ(pos.Cx, 0);
    EXPECT_EQ(pos.Cy, 41);
}
