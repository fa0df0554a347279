// Every shipped skin laid out in each view at 15 and 12 twips per pixel, for panels of two
// shapes: its pieces join up into one frame around the panel, and its title buttons sit in the
// title strip.
#include <gtest/gtest.h>

#include "SkinLayoutHome.h"

namespace {

using commonkit::Position;
using commonkit::UpdateSkin;

double X(const std::shared_ptr<Position>& p) { return commonkit::XOf(*p); }
double Y(const std::shared_ptr<Position>& p) { return commonkit::YOf(*p); }

// The failure traces print these as numbers, so 0 is Full, 1 is Mini and 2 is ExtraMini;
// reordering them changes what a trace means.
enum class View { Full, Mini, ExtraMini };

class ShippedSkinLayout : public commonkit_test::SkinLayoutHome {
protected:
    // The base fixture is set up before the folder is pointed at the shipped skins, so that the
    // tests can load a skin by its bare name.
    void SetUp() override {
        SkinLayoutHome::SetUp();
        SetSkinsFolder("${ProgramDir}/Skins");
    }
    // ErrorsLoad is true when the load went well, despite its name. A failed load is only
    // recorded, and the model is returned either way, so callers check the version before relying
    // on the skin.
    std::shared_ptr<commonkit::TallixSkins> Shipped(const std::string& name) {
        std::shared_ptr<commonkit::TallixSkins> m = NewModel();
        m->LoadSkin(name);
        EXPECT_TRUE(m->ErrorsLoad()) << name << ": " << m->ErrorsMessage();
        return m;
    }
    // Anything that is neither Full nor Mini runs SortingXMin, so a new View value needs its own
    // branch here.
    static void Run(UpdateSkin& layout, View view) {
        if (view == View::Full) layout.SortingSkin();
        else if (view == View::Mini) layout.SortingMin();
        else layout.SortingXMin();
    }
};

// Panels in pixels: a tall one of 5 by 6 cells of 40 pixels, a wide one of 9 by 5 cells of 36.
const std::pair<double, double> kPanels[] = {{200, 240}, {324, 180}};

// Expects a layout that has already been run for the same view. The comparisons are exact, in
// twips: a gap or an overlap of any size between neighbouring pieces fails.
void ExpectFrameJoinsUp(UpdateSkin& l, View view) {
    // The title row.
    EXPECT_EQ(X(l.TitleMiddlePosition()), X(l.TitleLeftPosition()) + X(l.TitleLeftSize()));
    EXPECT_EQ(X(l.TitleRightPosition()), X(l.TitleMiddlePosition()) + X(l.TitleMiddleSize()));
    EXPECT_EQ(Y(l.TitleMiddlePosition()), Y(l.TitleLeftPosition()));
    EXPECT_EQ(Y(l.TitleRightPosition()), Y(l.TitleLeftPosition()));
    // The side pieces from under the title down to the bottom row.
    EXPECT_EQ(Y(l.LeftPosition()), Y(l.TitleLeftPosition()) + Y(l.TitleLeftSize()));
    // Both sides start level, and their heights are compared below, so it is enough to tie the
    // left one to the bottom row.
    EXPECT_EQ(Y(l.RightPosition()), Y(l.LeftPosition()));
    EXPECT_EQ(Y(l.LeftBottomPosition()), Y(l.LeftPosition()) + Y(l.LeftSize()));
    EXPECT_EQ(Y(l.RightSize()), Y(l.LeftSize()));
    // The bottom row.
    EXPECT_EQ(X(l.MiddleBottomPosition()), X(l.LeftBottomPosition()) + X(l.LeftBottomSize()));
    EXPECT_EQ(X(l.RightBottomPosition()), X(l.MiddleBottomPosition()) + X(l.MiddleBottomSize()));
    EXPECT_EQ(Y(l.MiddleBottomPosition()), Y(l.LeftBottomPosition()));
    EXPECT_EQ(Y(l.RightBottomPosition()), Y(l.LeftBottomPosition()));
    // One right edge.
    const double right = X(l.TitleRightPosition()) + X(l.TitleRightSize());
    // The right-hand pieces may differ in width, so their far edges are compared and not their
    // positions.
    EXPECT_EQ(X(l.RightPosition()) + X(l.RightSize()), right);
    EXPECT_EQ(X(l.RightBottomPosition()) + X(l.RightBottomSize()), right);
    // The full window is 15 twips larger than its frame at 12 twips per pixel as well as at 15, so
    // this margin is a fixed length and not one pixel. The two small views have no margin.
    EXPECT_EQ(X(l.WindowSize()), right + (view == View::Full ? 15 : 0));
    // The height of the extra-mini window is not tied to the bottom row; the test for versions
    // five and six compares it with the title height instead.
    if (view != View::ExtraMini) {
        EXPECT_EQ(Y(l.WindowSize()), Y(l.LeftBottomPosition()) + Y(l.LeftBottomSize()) + (view == View::Full ? 15 : 0));
    }
}

void ExpectTitleButtonsInTheTitle(UpdateSkin& l) {
    const double right = X(l.TitleRightPosition()) + X(l.TitleRightSize());
    const std::pair<std::shared_ptr<Position>, std::shared_ptr<Position>> buttons[] = {
        {l.CloseButtonPosition(), l.CloseButtonSize()},
        {l.MaxButtonPosition(), l.MaxButtonSize()},
        {l.MinButtonPosition(), l.MinButtonSize()},
    };
    // Walks leftwards from the right end of the title strip: each button must end at or before the
    // left side of the one before it, and the first at or before the strip's end. The order of the
    // array therefore matters.
    double previousLeft = right;
    for (const auto& [position, size] : buttons) {
        EXPECT_GT(X(size), 0);
        EXPECT_GT(Y(size), 0);
        // The caption's left side is the limit for the buttons on that side.
        EXPECT_GE(X(position), X(l.CaptionPosition()));
        // Close, maximise and minimise from the right, without overlapping.
        EXPECT_LE(X(position) + X(size), previousLeft);
        previousLeft = X(position);
        EXPECT_GE(Y(position), 0);
        EXPECT_LE(Y(position) + Y(size), Y(l.TitleLeftPosition()) + Y(l.TitleLeftSize()));
    }
}

// Every text a layout wrote is the shortest decimal text of its number; with allSet, the layout
// wrote every output.
void ExpectNumberTexts(UpdateSkin& l, bool allSet) {
    for (const auto& [name, value] : commonkit_test::Outputs(l)) {
        // These two hold region lines and entries such as "Summ=1", not number texts.
        if (name == "Regions" || name == "Arifmetics") continue;
        const auto comma = value.find(',');
        // "180,37.5" is checked as "180" and "37.5". For a value without a comma, find gives npos,
        // and npos + 1 wraps to 0, so both halves are the whole text and it is simply checked
        // twice.
        for (const std::string& text : {value.substr(0, comma), value.substr(comma + 1)}) {
            if (text.empty() && !allSet) continue;
            // Reading a text and writing it again must give the same characters, so "12.0" would
            // fail because it comes back as "12". With allSet an empty text fails too, since it
            // reads as 0 and is written "0".
            EXPECT_EQ(commonkit::SkinNumberText(commonkit::SkinNumber(text)), text) << name;
        }
    }
}

TEST_F(ShippedSkinLayout, VersionFiveAndSixSkinsFrameThePanelInEveryView) {
    for (const char* name : {"VistaSkin", "Graphite"}) {
        const auto skin = Shipped(name);
        ASSERT_NE(skin->Version(), 2);
        for (const double tpp : {15.0, 12.0}) {
            for (const auto& [pw, ph] : kPanels) {
                for (const View view : {View::Full, View::Mini, View::ExtraMini}) {
                    SCOPED_TRACE(std::string(name) + " at " + std::to_string(tpp) + ", panel " + std::to_string(pw) +
                                 ", view " + std::to_string(static_cast<int>(view)));
                    // The panel sizes are in pixels and the layout takes twips: 200 by 240 becomes
                    // 3000 by 3600 at 15, and 2400 by 2880 at 12.
                    auto layout = Layout(skin, pw * tpp, ph * tpp, tpp);
                    Run(layout, view);
                    ExpectFrameJoinsUp(layout, view);
                    ExpectTitleButtonsInTheTitle(layout);
                    ExpectNumberTexts(layout, true);
                    // The mini and extra-mini views share the "min" block.
                    const auto block = skin->RegionForm(view == View::Full ? "main" : "min");
                    ASSERT_TRUE(block);
                    EXPECT_EQ(layout.Regions()->Count(), block->Regions()->Count());
                    EXPECT_EQ(layout.Arifmetics(), block->Arifmetics());
                    if (view == View::Full) {
                        // The panel inside the frame, the toolbar under the title.
                        EXPECT_GE(X(layout.ButtonsPosition()), X(layout.LeftPosition()) + X(layout.LeftSize()));
                        // ButtonsPosition is the panel's top left corner, so adding the panel's
                        // size gives the edges that must stay clear of the right side and the
                        // bottom row.
                        EXPECT_LE(X(layout.ButtonsPosition()) + pw * tpp, X(layout.RightPosition()));
                        EXPECT_LE(Y(layout.ButtonsPosition()) + ph * tpp, Y(layout.LeftBottomPosition()));
                        EXPECT_GE(Y(layout.ToolbarPosition()), Y(layout.TitleLeftSize()));
                        EXPECT_LE(Y(layout.ToolbarPosition()), Y(layout.ButtonsPosition()));
                    }
                    if (view == View::ExtraMini) {
                        // The 30 is in twips and is the same at both resolutions.
                        EXPECT_EQ(Y(layout.WindowSize()), Y(layout.TitleLeftSize()) + 30);
                    }
                }
            }
        }
    }
}

TEST_F(ShippedSkinLayout, TheVersionTwoSkinIsTheSameOnEveryScreen) {
    const auto skin = Shipped("Classic");
    ASSERT_EQ(skin->Version(), 2);
    for (const auto& [pw, ph] : kPanels) {
        for (const View view : {View::Full, View::Mini, View::ExtraMini}) {
            SCOPED_TRACE(std::to_string(pw) + ", view " + std::to_string(static_cast<int>(view)));
            auto at15 = Layout(skin, pw * 15, ph * 15, 15);
            // Both panels are scaled by 15 on purpose: the size in twips stays equal and only the
            // resolution differs, so any difference in the outputs comes from the resolution.
            auto at12 = Layout(skin, pw * 15, ph * 15, 12);
            Run(at15, view);
            Run(at12, view);
            EXPECT_EQ(commonkit_test::Outputs(at15), commonkit_test::Outputs(at12));
            // Outputs left empty are accepted for this version.
            ExpectNumberTexts(at15, false);
            // The square design: one title strip across the window, corners kept.
            ASSERT_FALSE(skin->Circular());
            // The left title piece alone is the whole strip here, so the window's width, not the
            // right title piece, gives the limit for the first button.
            EXPECT_EQ(X(at15.TitleLeftSize()), X(at15.WindowSize()));
            double previousLeft = X(at15.WindowSize());
            for (const auto& [position, size] : {std::pair(at15.CloseButtonPosition(), at15.CloseButtonSize()),
                                                 std::pair(at15.MaxButtonPosition(), at15.MaxButtonSize()),
                                                 std::pair(at15.MinButtonPosition(), at15.MinButtonSize())}) {
                EXPECT_LE(X(position) + X(size), previousLeft);
                EXPECT_GE(X(position), X(at15.CaptionPosition()));
                EXPECT_LE(Y(position) + Y(size), Y(at15.TitleLeftPosition()) + Y(at15.TitleLeftSize()));
                previousLeft = X(position);
            }
            // Classic brings no region lines of its own, yet the layout has one; its zero radii
            // leave the corners square.
            EXPECT_EQ(at15.Regions()->GetTextExpression("|"), "RoundForm=0,0,0,0");
        }
    }
}

TEST_F(ShippedSkinLayout, SwitchingViewsAndSkinsComesBackToTheFirstOutputs) {
    auto layout = Layout(Shipped("VistaSkin"), 3000, 3600);
    layout.SortingSkin();
    const auto first = commonkit_test::Outputs(layout);
    // VistaSkin comes last so that the final outputs belong to the same skin as the first ones.
    // Classic just before it checks that nothing of a version two layout stays behind.
    for (const char* other : {"Graphite", "Classic", "VistaSkin"}) {
        layout.SortingMin();
        layout.SortingXMin();
        layout.Skins(Shipped(other));
        layout.SortingSkin();
    }
    EXPECT_EQ(commonkit_test::Outputs(layout), first);
}

}  // namespace
