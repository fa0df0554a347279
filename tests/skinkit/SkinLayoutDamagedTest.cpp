// Skins the layouts cannot read as meant: a relative coordinate without a sign, region lines
// that cannot be converted, a missing region block, missing entries and numbers out of range.
// Each is laid out without an error.
#include <gtest/gtest.h>

#include "SkinLayoutHome.h"

namespace {

using commonkit::UpdateSkin;

class SkinLayoutDamaged : public commonkit_test::SkinLayoutHome {
protected:
    // Runs the full, mini and extra-mini views in that order on one object. The layout is left
    // holding the extra-mini outputs, so a test that checks full-view numbers runs SortingSkin
    // again afterwards.
    static void AllViews(UpdateSkin& layout) {
        EXPECT_NO_THROW(layout.SortingSkin());
        EXPECT_NO_THROW(layout.SortingMin());
        EXPECT_NO_THROW(layout.SortingXMin());
    }
};

TEST_F(SkinLayoutDamaged, ARelativeCoordinateWithoutASignIsItsBase) {
    // With the button panel at (150, 600), *x5 and *5 both give the bare panel width 3000: what
    // follows the star counts only after a plus or minus. A relative x position starts from 150 +
    // 3000 = 3150.
    auto layout = Layout(LoadV56(5, {"ButtonsPositions=10,40", "TitleMiddleSize=*x5,20", "TitleRightPosition=*,0",
                                     "BottomMiddleSize=*5,1", "LeftSize=1,*?", "RightPosition=*,*"},
                                 commonkit_test::RegionBlock("main", {"Rect=*,*x,*3,*"}, {"Summ=1"})),
                         3000, 2400);
    layout.SortingSkin();
    EXPECT_EQ(layout.TitleMiddleSize()->All(), "3000,300");
    EXPECT_EQ(layout.TitleRightPosition()->All(), "3150,0");
    EXPECT_EQ(layout.MiddleBottomSize()->All(), "3000,15");
    EXPECT_EQ(layout.LeftSize()->All(), "15,2400");
    EXPECT_EQ(layout.RightPosition()->All(), "3150,0");  // the y takes only the plain form
    // A star in a region line stands for the panel size alone, without the 150 or 600 of the
    // button panel.
    EXPECT_EQ(layout.Regions()->Item(1), "Rect=3000,2400,3000,2400");
}

TEST_F(SkinLayoutDamaged, RegionLinesThatCannotBeConvertedAreCopied) {
    // Only the last region line has four numbers, and it alone is scaled, 1 and 2 becoming 15 and
    // 30. The other three keep their text and their place in the list.
    auto layout = Layout(LoadV56(6, {},
                                 commonkit_test::RegionBlock("main", {"Rect", "Rect=", "Rect=1,2,3", "Rect=1,1,2,2"},
                                                             {"Summ=1", "Summ=5"})),
                         3000, 2400);
    layout.SortingSkin();
    EXPECT_EQ(layout.Regions()->GetTextExpression("|"), "Rect|Rect=|Rect=1,2,3|Rect=15,15,30,30");
    EXPECT_EQ(layout.Arifmetics()->GetTextExpression("|"), "Summ=1|Summ=5");
}

TEST_F(SkinLayoutDamaged, AMissingRegionBlockLeavesNoOutline) {
    auto onlyMain = LoadV56(6, {"TitleRightSize=10,20", "BottomLeftSize=1,8"},
                            commonkit_test::RegionBlock("main", {"Rect=0,0,1,1"}, {"Summ=1"}));
    auto layout = Layout(onlyMain, 3000, 2400);
    layout.SortingSkin();
    ASSERT_EQ(layout.Regions()->Count(), 1u);
    // Held across the views because this is the skin's own list: the later checks need the layout
    // to move to another list, not to empty this one.
    const auto mainList = layout.Arifmetics();
    AllViews(layout);  // ends with the extra-mini view, which wants the block "min"
    EXPECT_EQ(layout.Regions()->Count(), 0u);
    EXPECT_EQ(layout.Arifmetics()->Count(), 0u);
    EXPECT_NE(layout.Arifmetics(), mainList);
    EXPECT_EQ(mainList->GetTextExpression("|"), "Summ=1");
    EXPECT_EQ(layout.WindowSize()->All(), "150,30");  // the rest of the layout still ran

    for (const std::string& regions : {std::string(), commonkit_test::RegionBlock("Main", {"Rect=0,0,1,1"}, {"Summ=1"})}) {
        auto none = Layout(LoadV56(5, {}, regions), 3000, 2400);
        // Seeded lines make the zero counts below mean that the lists were emptied, not that they
        // were never filled.
        none.Regions()->Add("Rect=0,0,9,9");
        none.Arifmetics()->Add("Summ=1");
        AllViews(none);
        EXPECT_EQ(none.Regions()->Count(), 0u);
        EXPECT_EQ(none.Arifmetics()->Count(), 0u);
    }
}

TEST_F(SkinLayoutDamaged, MissingEntriesAndOutputsReadAsZero) {
    auto skin = LoadV56(6, {"ButtonsPositions=10", "IconPosition=1e999,-1e999", "CaptionPosition=,"},
                        commonkit_test::RegionBlock("main", {"RoundForm=1e999,0,4,4"}, {"Summ=1"}));
    skin->Panels()->TitleRightPosition(nullptr);
    skin->Panels()->CloseButtonPosition(nullptr);
    // Built without Layout, so no twips per pixel are set here; the 150 expected for 10 rests on
    // 15 per pixel.
    UpdateSkin layout(skin);
    layout.PanelsSize(nullptr);  // a fresh, empty panel size
    layout.WindowSize(nullptr);
    AllViews(layout);
    layout.SortingSkin();
    EXPECT_EQ(layout.ButtonsPosition()->All(), "150,0");
    EXPECT_EQ(layout.IconPosition()->All(), "0,0");
    EXPECT_EQ(layout.CaptionPosition()->All(), "0,0");
    EXPECT_EQ(layout.TitleRightPosition()->All(), "0,0");
    EXPECT_EQ(layout.WindowSize()->All(), "15,15");
    EXPECT_EQ(layout.CloseButtonPosition()->All(), ",");
    EXPECT_EQ(layout.Regions()->Item(1), "RoundForm=0,0,4,4");
}

TEST_F(SkinLayoutDamaged, AVersionTwoSkinWithoutButtonValues) {
    // Without a Circular line the flat design applies: 1900 and 2700 twips are added to the empty
    // panel, and a button with no values sits 100 in from the right edge, 1900 - 100 = 1800.
    auto layout = Layout(LoadV2({}), 0, 0);
    AllViews(layout);
    layout.SortingSkin();
    EXPECT_EQ(layout.WindowSize()->All(), "1900,2700");
    EXPECT_EQ(layout.CloseButtonSize()->All(), "0,0");
    EXPECT_EQ(layout.CloseButtonPosition()->All(), "1800,0");
}

}  // namespace
