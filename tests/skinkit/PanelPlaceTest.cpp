// Where a skinned window puts its panel of buttons, the memory column and the panel's area the
// skin is measured from, at 15 twips per pixel. Expected twips worked out by hand from the rules:
// the area is the grid across and, down, the rows or the memory column (425 twips a cell, less the
// 375 of the tab row under the panel) where the column reaches further.
#include <gtest/gtest.h>

#include <string>

#include "SkinLayoutHome.h"
#include "skinkit/PanelPlace.h"

namespace {

using skinkit::PanelPoint;
using skinkit::PanelShape;

struct PanelPlaceCase {
    const char* name;
    PanelShape panel;  // columns, rows, grid x and y (pixels), memory cells, tabs above
    PanelPoint area;
    double buttonsTop;  // at the fixed origin 480, 1800
    double memoryLeft;
    skinkit::PixelSize button;
};

const PanelPlaceCase kPanelPlaces[] = {
    // Rows 5 x 30 px = 2250 twips beat the column's 3 x 425 - 375 = 900.
    {"rows reach further", {4, 5, 40, 30, 3, false}, {2400, 2250}, 1800, 3080, {36, 26}},
    // Two rows are 900 twips; nine cells 3825 - 375 = 3450.
    {"memory column reaches further", {3, 2, 40, 30, 9, false}, {1800, 3450}, 1800, 2480, {36, 26}},
    // Tabs above: the column is not shortened by the tab row, and the buttons start 575 lower.
    {"memory column with tabs above", {3, 2, 40, 30, 9, true}, {1800, 3825}, 2375, 2480, {36, 26}},
    // One row of 30 px (450) against 2 x 425 - 375 = 475.
    {"memory column a little longer", {2, 1, 40, 30, 2, false}, {1200, 475}, 1800, 1880, {36, 26}},
    {"no memory cells", {5, 6, 50, 35, 0, true}, {3750, 3150}, 2375, 4430, {46, 31}},
    // A grid below 495 x 375 twips keeps the smallest button.
    {"smallest buttons", {1, 1, 33, 25, 1, false}, {495, 375}, 1800, 1175, {33, 25}},
};

TEST(PanelPlace, AreaOriginButtonsAndMemoryColumnOfEachPanel) {
    const PanelPoint origin{skinkit::kFixedPanelLeft, skinkit::kFixedPanelTop};
    for (const PanelPlaceCase& c : kPanelPlaces) {
        SCOPED_TRACE(c.name);
        const PanelPoint area = skinkit::PanelArea(c.panel);
        EXPECT_DOUBLE_EQ(area.x, c.area.x);
        EXPECT_DOUBLE_EQ(area.y, c.area.y);
        const double top = skinkit::ButtonsTop(origin, c.panel);
        EXPECT_DOUBLE_EQ(top, c.buttonsTop);
        EXPECT_DOUBLE_EQ(skinkit::MemoryLeft(origin, c.panel), c.memoryLeft);
        const skinkit::PixelSize button = skinkit::PanelButtonSize(c.panel);
        EXPECT_EQ(button.width, c.button.width);
        EXPECT_EQ(button.height, c.button.height);
        const PanelPoint back = skinkit::OriginOfFirstButton(origin.x, top, c.panel);
        EXPECT_DOUBLE_EQ(back.x, origin.x);
        EXPECT_DOUBLE_EQ(back.y, origin.y);
    }
}

class PanelPlaceInSkin : public commonkit_test::SkinLayoutHome {
protected:
    // A version 6 skin whose panel stands at 10,40 px (150, 600 twips) and whose bottom frame,
    // 8 px high, starts `below` px under the panel's area: its window ends 15 twips lower.
    std::shared_ptr<commonkit::TallixSkins> Skin(int below) {
        return LoadV56(6,
                       {"ButtonsPositions=10,40", "BottomLeftSize=10,8",
                        "BottomLeftPosition=0,*+" + std::to_string(below), "TitleRightSize=10,20",
                        "TitleRightPosition=*+0,0"},
                       commonkit_test::RegionBlock("main", {"Rect=0,0,*+0,40"}, {"Summ=1"}));
    }
};

TEST_F(PanelPlaceInSkin, OriginFromSkinsThatPlaceTheirPartsAndFixedOtherwise) {
    const auto v6 = Skin(10);
    auto layout = Layout(v6, 3000, 2400);
    layout.SortingSkin();
    const PanelPoint placed = skinkit::PanelOrigin(layout, v6.get());
    EXPECT_DOUBLE_EQ(placed.x, 150);
    EXPECT_DOUBLE_EQ(placed.y, 600);
    const auto v2 = LoadV2({"ButtonsPositions=10,40"});
    auto old = Layout(v2, 3000, 2400);
    const PanelPoint fixed = skinkit::PanelOrigin(old, v2.get());
    EXPECT_DOUBLE_EQ(fixed.x, 480);
    EXPECT_DOUBLE_EQ(fixed.y, 1800);
    const PanelPoint none = skinkit::PanelOrigin(old, nullptr);
    EXPECT_DOUBLE_EQ(none.x, 480);
    EXPECT_DOUBLE_EQ(none.y, 1800);
}

// The fitted area shortens the panel's area where the skin would leave an empty band under the
// panel: the window then ends kMemoryGap under the lower of the panel (with the tabs under it)
// and the memory column, plus the bottom frame's 120 twips.
TEST_F(PanelPlaceInSkin, FittedAreaEndsTheWindowUnderThePanelAndItsMemoryColumn) {
    const struct {
        const char* name;
        PanelShape panel;
        int below;  // px from the panel's area to the bottom frame
        double areaY;
        double windowY;
    } kCases[] = {
        // Area 2250 high; the window 2250 + 150 + 120 + 15 = 2535 ends above 600 + 2625 + 200 +
        // 120 = 3545: nothing to take off.
        {"window ends above the panel's need", {4, 5, 40, 30, 3, false}, 10, 2250, 2535},
        // 2250 + 1500 + 135 = 3885 against 3545: 340 off.
        {"band under the rows", {4, 5, 40, 30, 3, false}, 100, 1910, 3545},
        // Nine cells reach 600 + 3825 + 375 = 4800 (rows only 1275): the window ends at
        // 4800 + 320 = 5120, not 2195 as the rows alone would have it.
        {"band under the memory column", {3, 2, 40, 30, 9, false}, 120, 3185, 5120},
        // Tabs above: the buttons start at 1175 and the column, 3825 deep, has no tab row under
        // it: 1175 + 3825 + 320 = 5320 against 3825 + 1935 = 5760, 440 off.
        {"memory column with tabs above", {3, 2, 40, 30, 9, true}, 120, 3385, 5320},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto skin = Skin(c.below);
        auto layout = Layout(skin, 0, 0);
        const PanelPoint area = skinkit::FittedPanelArea(layout, skin.get(), c.panel);
        EXPECT_DOUBLE_EQ(area.x, skinkit::PanelArea(c.panel).x);
        EXPECT_DOUBLE_EQ(area.y, c.areaY);
        SetPanel(layout, area.x, area.y);
        layout.SortingSkin();
        EXPECT_DOUBLE_EQ(commonkit::YOf(*layout.WindowSize()), c.windowY);
    }
}

TEST_F(PanelPlaceInSkin, FittedAreaIsThePlainAreaWithoutAPlacingSkin) {
    const PanelShape panel{4, 5, 40, 30, 3, false};
    const auto v2 = LoadV2({"ButtonsPositions=10,40"});
    const auto v6 = Skin(100);
    auto layoutV2 = Layout(v2, 0, 0);
    auto layoutV6 = Layout(v6, 0, 0);
    const struct {
        const char* name;
        commonkit::UpdateSkin& layout;
        const commonkit::TallixSkins* skin;
    } kCases[] = {
        {"version 2 skin", layoutV2, v2.get()},
        {"no skin", layoutV6, nullptr},
        {"a skin other than the layout's", layoutV6, v2.get()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PanelPoint area = skinkit::FittedPanelArea(c.layout, c.skin, panel);
        EXPECT_DOUBLE_EQ(area.x, 2400);
        EXPECT_DOUBLE_EQ(area.y, 2250);
    }
}

}  // namespace
