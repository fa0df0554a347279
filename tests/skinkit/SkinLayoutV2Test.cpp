// The fixed layouts of version 2 skins: the framed and the flat design in each view, and the
// title buttons at 20 twips per skin unit.
#include <gtest/gtest.h>

#include "SkinLayoutHome.h"

namespace {

using commonkit::UpdateSkin;
using Outputs = std::map<std::string, std::string>;
using commonkit_test::With;

// These are skin units, each taken times 20. Left values count back from the window's right edge,
// so 26 puts the close button at 4900 - 520 = 4380 in the framed design, and 100 further left, at
// 4280, in the flat one.
const std::initializer_list<std::string> kButtons = {
    "CloseButtonWidth=20", "CloseButtonHeight=18", "CloseLeft=26", "CloseTop=6",
    "MaxButtonWidth=27",   "MaxButtonHeight=20",   "MaxLeft=68",   "MaxTop=10",
};

// Framed full view with a panel of 3000 by 4000 twips; the minimise button has no values.
const Outputs kFramedFull = {
    {"PanelsSize", "3000,4000"},        {"TitleLeftPosition", "0,0"},       {"TitleLeftSize", "600,600"},
    {"TitleMiddlePosition", "600,0"},   {"TitleMiddleSize", "3700,600"},    {"TitleRightPosition", "4300,"},
    {"TitleRightSize", "600,600"},      {"LeftPosition", "0,100"},          {"LeftSize", "600,6100"},
    {"LeftBottomSize", "600,600"},      {"LeftBottomPosition", "0,6200"},   {"MiddleBottomSize", "4480,600"},
    {"MiddleBottomPosition", "600,6200"}, {"RightBottomSize", "800,600"},   {"RightBottomPosition", "4123,6200"},
    {"RightSize", "600,6350"},          {"WindowSize", "4900,6800"},        {"RightPosition", "4300,40"},
    {"ToolbarPosition", "100,580"},     {"ButtonsPosition", "400,300"},     {"IconPosition", "150,100"},
    {"CaptionPosition", "900,200"},     {"CloseButtonSize", "400,360"},     {"CloseButtonPosition", "4380,120"},
    {"MaxButtonSize", "540,400"},       {"MaxButtonPosition", "3540,200"},  {"MinButtonSize", "0,0"},
    {"MinButtonPosition", "4900,0"},    {"Regions", "RoundForm=0,0,24,24"}, {"Arifmetics", "Summ=1"},
};

// The height no longer depends on the panel: the left side piece starts at 100 and is 1800 high,
// the bottom row at 1900 is 600 high, and the window ends at 2500. The title pieces and buttons
// keep their full-view values.
const Outputs kFramedMini = With(kFramedFull, {{"LeftSize", "600,1800"}, {"LeftBottomPosition", "0,1900"},
                                               {"MiddleBottomSize", "4550,600"}, {"MiddleBottomPosition", "600,1900"},
                                               {"RightBottomPosition", "4193,1900"}, {"RightSize", "600,1950"},
                                               {"WindowSize", "4900,2500"}, {"RightPosition", "4350,100"}});
const Outputs kFramedExtraMini = With(kFramedMini, {{"WindowSize", "4900,600"}});

// The flat design makes the title one piece as wide as the window, so the middle and right pieces
// are 0,0. The right side and the bottom are 150 thick and lie against the window's edges: 4900 -
// 150 = 4750 and 6700 - 150 = 6550. The right title piece's y is empty because the layout sets its
// x alone.
const Outputs kFlatFull = {
    {"PanelsSize", "3000,4000"},        {"WindowSize", "4900,6700"},        {"TitleLeftPosition", "30,3"},
    {"TitleLeftSize", "4900,600"},      {"TitleMiddlePosition", "0,0"},     {"TitleMiddleSize", "0,0"},
    {"TitleRightSize", "0,0"},          {"TitleRightPosition", "0,"},       {"LeftPosition", "10,0"},
    {"LeftSize", "100,6700"},           {"LeftBottomSize", "4900,150"},     {"LeftBottomPosition", "0,6550"},
    {"MiddleBottomSize", "0,0"},        {"MiddleBottomPosition", "0,0"},    {"RightBottomSize", "0,0"},
    {"RightBottomPosition", "0,0"},     {"RightSize", "150,6700"},          {"RightPosition", "4750,0"},
    {"ToolbarPosition", "100,580"},     {"ButtonsPosition", "300,300"},     {"IconPosition", "150,100"},
    {"CaptionPosition", "900,200"},     {"CloseButtonSize", "400,360"},     {"CloseButtonPosition", "4280,120"},
    {"MaxButtonSize", "540,400"},       {"MaxButtonPosition", "3440,200"},  {"MinButtonSize", "0,0"},
    {"MinButtonPosition", "4800,0"},    {"Regions", "RoundForm=0,0,0,0"},   {"Arifmetics", "Summ=1"},
};

// The window is 2600 high whatever the panel; the side pieces take all of it and the bottom piece
// starts at 2600 - 150 = 2450.
const Outputs kFlatMini = With(kFlatFull, {{"WindowSize", "4900,2600"}, {"LeftSize", "100,2600"},
                                           {"LeftBottomPosition", "0,2450"}, {"RightSize", "150,2600"}});

// The flat extra-mini view sets no side or bottom piece: a fresh object keeps them empty.
const Outputs kFlatExtraMini = With(kFlatFull, {{"WindowSize", "4900,600"}, {"LeftPosition", ","},
                                                {"LeftSize", ","}, {"LeftBottomSize", ","},
                                                {"LeftBottomPosition", ","}, {"MiddleBottomSize", ","},
                                                {"MiddleBottomPosition", ","}, {"RightBottomSize", ","},
                                                {"RightBottomPosition", ","}, {"RightSize", ","},
                                                {"RightPosition", ","}});

class SkinLayoutV2 : public commonkit_test::SkinLayoutHome {
protected:
    // An empty argument writes no Circular line at all, which is a case apart from Circular=0. The
    // lines go through a vector because the initializer list that LoadV2 takes cannot be extended
    // at run time.
    std::shared_ptr<commonkit::TallixSkins> Skin(const std::string& circular) {
        std::vector<std::string> lines(kButtons);
        if (!circular.empty()) lines.push_back(circular);
        std::string text = commonkit_test::SkinLines({"Tallix Skin", "Version=2", "Name=Old", "/Global"});
        for (const auto& l : lines) text += l + "\r\n";
        return Load("Old", text);
    }
};

TEST_F(SkinLayoutV2, EachDesignInEachView) {
    // Circular=1 gives the framed design; 2, 0 and a missing line give the flat one.
    const struct {
        const char* circular;
        void (UpdateSkin::*sorting)();
        const Outputs* expected;
    } kCases[] = {
        {"Circular=1", &UpdateSkin::SortingSkin, &kFramedFull}, {"Circular=1", &UpdateSkin::SortingMin, &kFramedMini},
        {"Circular=1", &UpdateSkin::SortingXMin, &kFramedExtraMini}, {"Circular=2", &UpdateSkin::SortingSkin, &kFlatFull},
        {"", &UpdateSkin::SortingMin, &kFlatMini},           {"Circular=0", &UpdateSkin::SortingXMin, &kFlatExtraMini},
    };
    for (const auto& c : kCases) {
        // Both screens must give the same outputs, since these layouts count in fixed twips.
        for (const double tpp : {15.0, 12.0}) {
            SCOPED_TRACE(std::string(c.circular) + " at " + std::to_string(tpp));
            // Each case needs a fresh layout: outputs that a view leaves unset are expected to be
            // empty, and a reused object would still hold values of the case before.
            auto layout = Layout(Skin(c.circular), 3000, 4000, tpp);
            (layout.*c.sorting)();
            EXPECT_EQ(commonkit_test::Outputs(layout), *c.expected);
        }
    }
}

TEST_F(SkinLayoutV2, WindowSizesGrowWithThePanel) {
    // The window is 1900 wider than the panel in each case. Only the full view adds to the panel's
    // height, 567 + 2800 = 3367 framed and 567 + 2700 = 3267 flat; the other heights are fixed.
    const struct {
        const char* circular;
        void (UpdateSkin::*sorting)();
        const char* size;  // for a panel of 1234 by 567 twips
    } kCases[] = {
        {"Circular=1", &UpdateSkin::SortingSkin, "3134,3367"}, {"Circular=1", &UpdateSkin::SortingMin, "3134,2500"},
        {"Circular=1", &UpdateSkin::SortingXMin, "3134,600"},  {"", &UpdateSkin::SortingSkin, "3134,3267"},
        {"", &UpdateSkin::SortingMin, "3134,2600"},            {"", &UpdateSkin::SortingXMin, "3134,600"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.size);
        auto layout = Layout(Skin(c.circular), 1234, 567);
        (layout.*c.sorting)();
        EXPECT_EQ(layout.WindowSize()->All(), c.size);
    }
}

TEST_F(SkinLayoutV2, OutputsAVersionTwoLayoutDoesNotSetKeepTheirValues) {
    auto v5 = LoadV56(5, {"TitleRightPosition=*+0,7", "LeftPosition=1,2", "RightSize=3,4"},
                      commonkit_test::RegionBlock("main", {"Rect=0,0,1,1"}, {"Summ=1"}));
    auto v2 = Skin("");
    UpdateSkin layout(v5);
    SetPanel(layout, 3000, 4000);
    layout.SortingSkin();
    layout.Skins(v2);
    layout.SortingSkin();
    // The x comes from the flat layout, while the y is left from the first skin, 7 * 15 = 105.
    EXPECT_EQ(layout.TitleRightPosition()->All(), "0,105");

    // The flat extra-mini view sets no side pieces, so these are the values of the flat full view,
    // which had already replaced those of the first skin.
    layout.SortingXMin();
    EXPECT_EQ(layout.LeftPosition()->All(), "10,0");
    EXPECT_EQ(layout.RightSize()->All(), "150,6700");
    EXPECT_EQ(layout.WindowSize()->All(), "4900,600");
}

// After a version 5 or 6 layout the combine list is the skin's own; a version 2 layout then
// writes its line into a list of its own and leaves the skin's lines as they were.
TEST_F(SkinLayoutV2, TheSkinsCombineLinesStayAsTheSkinWroteThem) {
    auto v6 = LoadV56(6, {}, commonkit_test::RegionBlock("main", {"Rect=0,0,1,1", "Rect=0,0,2,2"}, {"Summ=1", "Minus=1"}));
    UpdateSkin layout(v6);
    layout.SortingSkin();
    const auto skinList = v6->RegionForm("main")->Arifmetics();
    // The list must be shared at this point; otherwise the unchanged skin lines below would prove
    // nothing.
    ASSERT_EQ(layout.Arifmetics(), skinList);
    layout.Skins(Skin("Circular=1"));
    layout.SortingSkin();
    EXPECT_EQ(skinList->GetTextExpression("|"), "Summ=1|Minus=1");
    EXPECT_EQ(layout.Arifmetics()->GetTextExpression("|"), "Summ=1");
    // Once the layout has a list of its own, later runs refill the same object, and the single
    // line in it shows that nothing piles up.
    const auto own = layout.Arifmetics();
    layout.SortingMin();
    EXPECT_EQ(layout.Arifmetics(), own);
    EXPECT_EQ(own->GetTextExpression("|"), "Summ=1");

    // A list handed in by a caller is emptied and filled.
    auto given = std::make_shared<commonkit::StringList>();
    // Minus=0 must vanish while the pointer stays the same: the layout writes into the caller's
    // list, which it does not do with the skin's.
    given->Add("Minus=0");
    layout.Arifmetics(given);
    layout.SortingXMin();
    EXPECT_EQ(layout.Arifmetics(), given);
    EXPECT_EQ(given->GetTextExpression("|"), "Summ=1");
}

}  // namespace
