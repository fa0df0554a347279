// The coordinate layouts of skin versions 5 and 6 in the full, mini and extra-mini views, and
// the dispatch by skin version.
#include <gtest/gtest.h>

#include "SkinLayoutHome.h"

namespace {

using commonkit::UpdateSkin;
using Outputs = std::map<std::string, std::string>;
using commonkit_test::With;

// A skin drawn from parts whose coordinates use every form; at 15 twips per pixel with a panel of
// 3000 by 2400 twips its button panel lies at (150, 600).
const std::initializer_list<std::string> kWorkedView = {
    "TitleLeftPosition=0,0",      "TitleLeftSize=20,20",         "ButtonsPositions=10,40",
    "TitleMiddleSize=*+0,20",     "TitleMiddlePosition=20,0",    "TitleRightSize=10,20",
    "TitleRightPosition=*+0,0",   "LeftSize=5,*-10",             "LeftPosition=0,20",
    "BottomLeftSize=10,8",        "BottomLeftPosition=0,*+10",   "BottomMiddleSize=*-4,8",
    "BottomMiddlePosition=10,*+0", "BottomRightSize=10,8",       "BottomRightPosition=*-5,*+0",
    "RightSize=5,*+0",            "RightPosition=*+2,30",        "IconPosition=4,3",
    "InstrumentsPosition=12,34",  "CaptionPosition=30,5",        "CloseButtonSize=20,14",
    "MaxButtonSize=20,14",        "MinButtonSize=18,12",         "CloseButtonPosition=r20,u3",
    "MaxButtonPosition=r20,d3",   "MinButtonPosition=l5,x",      "TextPosition=*+9,*+9",
    "ScrollPosition=1,1",         "MemoryPosition=2,2",
};

// Stars in region lines stand for the panel size alone, so *-5 across gives 3000 - 75 = 2925,
// where a piece's position would start from 3150. The last two numbers of RoundForm are not
// scaled. The block "min" gives the small views an outline of their own: *+0,40 becomes 3000,600.
const std::string kWorkedRegions =
    commonkit_test::RegionBlock("main", {"RoundForm=0,0,12,12", "Rect=*+0,0,*-5,20"}, {"Summ=1", "Minus=1"}) +
    commonkit_test::RegionBlock("min", {"Rect=0,0,*+0,40"}, {"Summ=1"});

// A relative size starts from the panel, 3000 - 4 * 15 = 2940. A relative position also adds the
// button panel's offset, 150 + 3000 - 75 = 3075, except the left bottom piece's y, which is 2400 +
// 150 = 2550. The window ends 15 past the right title piece and the left bottom piece: 3150 + 150
// + 15 = 3315 and 2550 + 120 + 15 = 2685.
const Outputs kWorkedFull = {
    {"TitleLeftPosition", "0,0"},       {"TitleLeftSize", "300,300"},     {"ButtonsPosition", "150,600"},
    {"TitleMiddleSize", "3000,300"},    {"TitleMiddlePosition", "300,0"}, {"TitleRightSize", "150,300"},
    {"TitleRightPosition", "3150,0"},   {"LeftSize", "75,2250"},          {"LeftPosition", "0,300"},
    {"LeftBottomSize", "150,120"},      {"LeftBottomPosition", "0,2550"}, {"MiddleBottomSize", "2940,120"},
    {"MiddleBottomPosition", "150,3000"}, {"RightBottomSize", "150,120"}, {"RightBottomPosition", "3075,3000"},
    {"RightSize", "75,2400"},           {"RightPosition", "3180,450"},    {"IconPosition", "60,45"},
    {"ToolbarPosition", "180,510"},     {"CaptionPosition", "450,75"},    {"CloseButtonSize", "300,210"},
    {"MaxButtonSize", "300,210"},       {"MinButtonSize", "270,180"},     {"WindowSize", "3315,2685"},
    {"CloseButtonPosition", "3015,45"}, {"MaxButtonPosition", "3015,2640"}, {"MinButtonPosition", "75,"},
    {"PanelsSize", "3000,2400"},        {"Regions", "RoundForm=0,0,12,12|Rect=3000,0,2925,300"},
    {"Arifmetics", "Summ=1|Minus=1"},
};

// The mini view of the same skin: frames 1400 high, the bottom row 1400 below the left title
// piece, no margin, the block "min".
Outputs WorkedMini() {
    // The left bottom piece lies at 300 + 1400 = 1700, the window ends at 1700 + 120 = 1820, and
    // the d3 button follows that edge to 1820 - 45 = 1775. With adds a name it does not find, so a
    // misspelt one makes the map comparison fail.
    return With(kWorkedFull, {{"LeftSize", "75,1400"}, {"RightSize", "75,1400"}, {"LeftBottomPosition", "0,1700"},
                              {"MiddleBottomPosition", "150,1700"}, {"RightBottomPosition", "3075,1700"},
                              {"WindowSize", "3300,1820"}, {"CloseButtonPosition", "3000,45"},
                              {"MaxButtonPosition", "3000,1775"}, {"Regions", "Rect=0,0,3000,600"},
                              {"Arifmetics", "Summ=1"}});
}

// The bottom row keeps its mini values although the window now ends above it: the height is the
// left title piece's 300 plus 30, which moves the d3 button to 330 - 45 = 285.
Outputs WorkedExtraMini() {
    return With(WorkedMini(), {{"WindowSize", "3300,330"}, {"MaxButtonPosition", "3000,285"}});
}

class SkinLayout : public commonkit_test::SkinLayoutHome {
protected:
    // A layout of a version 5 or 6 skin with the worked view but for the lines given, which
    // replace the worked line of the same entry.
    UpdateSkin Worked(std::initializer_list<std::string> changes = {}, const std::string& global = {},
                      int version = 6, double panelWidth = 3000, double tpp = 15) {
        std::vector<std::string> lines(kWorkedView);
        for (const auto& change : changes) {
            // The key keeps its equals sign so that it matches one whole entry name. A change only
            // replaces a line that is already there: one whose entry is absent from kWorkedView
            // has no effect. Each change needs an equals sign, since an empty key would match
            // every line.
            const auto key = change.substr(0, change.find('=') + 1);
            for (auto& line : lines)
                if (line.rfind(key, 0) == 0) line = change;
        }
        // The panel is given in twips and its height is fixed at 2400, so another tpp scales the
        // skin's parts but not the panel.
        return Layout(LoadV56(version, lines, kWorkedRegions, global), panelWidth, 2400, tpp);
    }
};

TEST_F(SkinLayout, FullViewOfTheWorkedSkin) {
    for (const int version : {5, 6}) {
        SCOPED_TRACE(version);
        auto layout = Worked({}, {}, version);
        layout.SortingSkin();
        EXPECT_EQ(commonkit_test::Outputs(layout), kWorkedFull);
    }
}

TEST_F(SkinLayout, MiniAndExtraMiniViewsOfTheWorkedSkin) {
    auto mini = Worked();
    mini.SortingMin();
    EXPECT_EQ(commonkit_test::Outputs(mini), WorkedMini());
    auto extraMini = Worked();
    extraMini.SortingXMin();
    EXPECT_EQ(commonkit_test::Outputs(extraMini), WorkedExtraMini());
}

TEST_F(SkinLayout, EveryWayThroughTheViewsEndsWithTheViewsOwnOutputs) {
    // One object runs through the steps, so a value that a view fails to set shows up as the one
    // before it, for example a left frame still 1400 high where the full view wants 2250.
    auto layout = Worked();
    // The order changes between each two views in both directions and also repeats mini and full
    // directly, so that lines piling up in the region list would show.
    const struct {
        void (UpdateSkin::*sorting)();
        Outputs expected;
    } kSteps[] = {
        {&UpdateSkin::SortingSkin, kWorkedFull},     {&UpdateSkin::SortingMin, WorkedMini()},
        {&UpdateSkin::SortingXMin, WorkedExtraMini()}, {&UpdateSkin::SortingSkin, kWorkedFull},
        {&UpdateSkin::SortingXMin, WorkedExtraMini()}, {&UpdateSkin::SortingMin, WorkedMini()},
        {&UpdateSkin::SortingMin, WorkedMini()},     {&UpdateSkin::SortingSkin, kWorkedFull},
        {&UpdateSkin::SortingSkin, kWorkedFull},
    };
    int step = 0;
    for (const auto& s : kSteps) {
        SCOPED_TRACE(++step);
        (layout.*s.sorting)();
        EXPECT_EQ(commonkit_test::Outputs(layout), s.expected);
    }
}

TEST_F(SkinLayout, AWiderPanelStretchesAndMovesOnlyTheRelativeParts) {
    // The panel grows by 1500, and so does each relative x: the right title piece goes from 3150
    // to 4650. The close button, r20, is measured from the window's right edge and follows it,
    // 4815 - 300 = 4515, while l5 stays at 75.
    auto layout = Worked({}, {}, 6, 4500);
    layout.SortingSkin();
    const Outputs expected = With(kWorkedFull, {{"PanelsSize", "4500,2400"}, {"TitleMiddleSize", "4500,300"},
                                                 {"TitleRightPosition", "4650,0"}, {"WindowSize", "4815,2685"},
                                                 {"MiddleBottomSize", "4440,120"}, {"RightBottomPosition", "4575,3000"},
                                                 {"RightPosition", "4680,450"}, {"CloseButtonPosition", "4515,45"},
                                                 {"MaxButtonPosition", "4515,2640"},
                                                 {"Regions", "RoundForm=0,0,12,12|Rect=4500,0,4425,300"}});
    EXPECT_EQ(commonkit_test::Outputs(layout), expected);
}

// Each axis converts with its own twips per pixel; the window's margins and the mini view's
// fixed numbers are twips that no screen scales.
TEST_F(SkinLayout, EachAxisTakesItsOwnTwipsPerPixel) {
    for (void (UpdateSkin::*sorting)() : {&UpdateSkin::SortingSkin, &UpdateSkin::SortingMin, &UpdateSkin::SortingXMin}) {
        auto across = Worked({}, {}, 6, 3000, 15);
        auto down = Worked({}, {}, 6, 3000, 12);
        auto mixed = Worked({}, {}, 6, 3000, 15);
        mixed.TwipsPerPixel([] { return 15.0; }, [] { return 12.0; });
        (across.*sorting)();
        (down.*sorting)();
        (mixed.*sorting)();
        const Outputs a = commonkit_test::Outputs(across), d = commonkit_test::Outputs(down),
                      m = commonkit_test::Outputs(mixed);
        for (const auto& [name, value] : m) {
            if (name == "Regions" || name == "Arifmetics") continue;
            SCOPED_TRACE(name);
            EXPECT_EQ(value.substr(0, value.find(',')), a.at(name).substr(0, a.at(name).find(',')));
            EXPECT_EQ(value.substr(value.find(',')), d.at(name).substr(d.at(name).find(',')));
        }
    }
    auto twelve = Worked({}, {}, 6, 3000, 12);
    twelve.SortingSkin();
    EXPECT_EQ(twelve.WindowSize()->All(), "3255,2631");  // 120 + 3000 + 120 + 15, 2400 + 120 + 96 + 15
    twelve.SortingMin();
    // The 1400 stays as it is while 5 pixels become 60. Below, the title piece's 20 * 12 gives 240
    // + 1400 = 1640 and 240 + 30 = 270.
    EXPECT_EQ(twelve.LeftSize()->All(), "60,1400");
    EXPECT_EQ(twelve.LeftBottomPosition()->All(), "0,1640");
    twelve.SortingXMin();
    EXPECT_EQ(twelve.WindowSize()->All(), "3240,270");
}

TEST_F(SkinLayout, TheScreenIsAskedAgainAtEveryLayout) {
    double tpp = 15;
    auto layout = Worked();
    // Both functions read tpp by reference, so changing it between the layouts acts like a changed
    // screen. Numbers kept from the first run would give 60,45 again instead of 48,36.
    layout.TwipsPerPixel([&] { return tpp; }, [&] { return tpp; });
    layout.SortingSkin();
    EXPECT_EQ(layout.IconPosition()->All(), "60,45");
    tpp = 12;
    layout.SortingSkin();
    EXPECT_EQ(layout.IconPosition()->All(), "48,36");
}

TEST_F(SkinLayout, ASkinDrawnAsOnePictureLeavesTheLeftTitlePiece) {
    for (const char* skinView : {"SkinView=1", "SkinView=2", "SkinView=-1"}) {
        SCOPED_TRACE(skinView);
        auto fresh = Worked({}, commonkit_test::SkinLines({skinView}));
        fresh.SortingSkin();
        // Both halves are empty, not 0: the piece is never written on a fresh object. The window
        // does not change, since in the full view it builds on the right title and left bottom
        // pieces.
        EXPECT_EQ(fresh.TitleLeftPosition()->All(), ",");
        EXPECT_EQ(fresh.TitleLeftSize()->All(), ",");
        EXPECT_EQ(fresh.WindowSize()->All(), "3315,2685");

        auto earlier = Worked({}, commonkit_test::SkinLines({skinView}));
        // Values from before the layout stay and still count: 8 + 200 + 1400 = 1608 for the bottom
        // row.
        earlier.TitleLeftPosition()->All("7,8");
        earlier.TitleLeftSize()->All("100,200");
        earlier.SortingMin();
        EXPECT_EQ(earlier.TitleLeftPosition()->All(), "7,8");
        EXPECT_EQ(earlier.TitleLeftSize()->All(), "100,200");
        // The bottom row builds on what the title piece holds; the window ends below the toolbar.
        EXPECT_EQ(earlier.LeftBottomPosition()->All(), "0,1608");
        EXPECT_EQ(earlier.WindowSize()->All(), "3300,2310");  // 510 + 1800
        earlier.SortingXMin();
        EXPECT_EQ(earlier.WindowSize()->All(), "3300,300");  // the left frame piece's top
    }
}

TEST_F(SkinLayout, MiniViewWorkedValues) {
    // Each case lists only the outputs it is about. The bottom middle x follows the left bottom
    // piece, 30 + 150 = 180, so its own entry 99,99 is passed over. The bottom right y is 1700
    // even where the skin says 250, and its x is 3150 + 30 = 3180 when relative or 300 * 15 = 4500
    // when plain. Frames given as 200 high, 3000 twips, still come out 1400.
    const struct {
        const char* name;
        std::initializer_list<std::string> changes;
        const char* global;
        double panelWidth, tpp;
        std::map<std::string, std::string> expected;
    } kCases[] = {
        {"title piece 25 high", {"TitleLeftSize=40,25", "BottomLeftSize=10,8"}, "", 3000, 15,
         {{"LeftBottomPosition", "0,1775"}, {"WindowSize", "3300,1895"}}},
        {"title piece 25 high at 12", {"TitleLeftSize=40,25", "BottomLeftSize=10,8"}, "", 3000, 12,
         {{"LeftBottomPosition", "0,1700"}, {"WindowSize", "3240,1796"}}},
        {"one picture, toolbar 40 down", {"InstrumentsPosition=12,40"}, "SkinView=1", 3000, 15,
         {{"ToolbarPosition", "180,600"}, {"WindowSize", "3300,2400"}}},
        {"SkinView 2 as 1", {"InstrumentsPosition=12,40"}, "SkinView=2", 3000, 15,
         {{"WindowSize", "3300,2400"}}},
        {"frames 200 high", {"LeftSize=5,200", "RightSize=5,200"}, "", 3000, 15,
         {{"LeftSize", "75,1400"}, {"RightSize", "75,1400"}}},
        {"no bottom middle entry", {"BottomLeftPosition=2,*+10", "BottomLeftSize=10,8", "BottomMiddlePosition=99,99"},
         "", 3000, 15, {{"MiddleBottomPosition", "180,1700"}}},
        {"bottom right relative", {"BottomRightPosition=*+2,250"}, "", 3000, 15,
         {{"RightBottomPosition", "3180,1700"}}},
        {"bottom right plain", {"BottomRightPosition=300,250"}, "", 3000, 15,
         {{"RightBottomPosition", "4500,1700"}}},
        {"right frame minus", {"RightPosition=*-3,30"}, "", 3000, 15, {{"RightPosition", "3105,450"}}},
        {"right frame plus", {"RightPosition=*+3,30"}, "", 3000, 15, {{"RightPosition", "3195,450"}}},
        {"panel 4000 wide",
         {"ButtonsPositions=8,40", "TitleRightPosition=*+0,0", "TitleRightSize=20,20", "CloseButtonPosition=r25,u5",
          "MaxButtonPosition=r25,d10"},
         "", 4000, 15,
         {{"TitleRightPosition", "4120,0"}, {"WindowSize", "4420,1820"}, {"CloseButtonPosition", "4045,75"},
          {"MaxButtonPosition", "4045,1670"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto layout = Worked(c.changes, c.global[0] ? commonkit_test::SkinLines({c.global}) : "", 6, c.panelWidth, c.tpp);
        layout.SortingMin();
        const auto all = commonkit_test::Outputs(layout);
        // The call to at throws for a name that Outputs does not produce, so a misspelt name in
        // the table fails the test.
        for (const auto& [name, value] : c.expected) EXPECT_EQ(all.at(name), value) << name;
    }
    // The same panel in the full view: 15 twips wider.
    auto full = Worked({"ButtonsPositions=8,40", "TitleRightPosition=*+0,0", "TitleRightSize=20,20"}, "", 6, 4000);
    // 8 * 15 + 4000 + 20 * 15 = 4420 as in the mini view, plus the full view's margin of 15.
    full.SortingSkin();
    EXPECT_EQ(full.WindowSize()->x(), "4435");
}

TEST_F(SkinLayout, ExtraMiniViewWorkedValues) {
    // The height has two sources. With a left title piece it is that piece's height plus 30, so
    // 300 + 30, or 240 + 30 at 12; for a one-picture skin it is the top of the left frame, 25 * 15
    // = 375. The title size 90,90 in that case would give 1380 if it were used.
    const struct {
        const char* name;
        std::initializer_list<std::string> changes;
        const char* global;
        double tpp;
        const char* windowSize;
    } kCases[] = {
        {"title 20 high", {}, "", 15, "3300,330"},
        {"title 20 high at 12", {}, "", 12, "3240,270"},
        {"one picture, frame at 25", {"LeftPosition=0,25", "TitleLeftSize=90,90"}, "SkinView=1", 15, "3300,375"},
        {"SkinView 2 as 1", {"LeftPosition=0,25"}, "SkinView=2", 15, "3300,375"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto layout = Worked(c.changes, c.global[0] ? commonkit_test::SkinLines({c.global}) : "", 6, 3000, c.tpp);
        layout.SortingXMin();
        EXPECT_EQ(layout.WindowSize()->All(), c.windowSize);
    }
    // A button anchored right keeps its x from mini to extra-mini; one anchored "d" 10 in a
    // window 330 high lies at 180.
    auto layout = Worked({"MaxButtonPosition=r20,d10"});
    // Mini runs first to note what the extra-mini view must keep: x 3300 - 300 = 3000 and width
    // 3300. The height does change, so d10 gives 330 - 150 = 180.
    layout.SortingMin();
    const std::string miniX = layout.MaxButtonPosition()->x();
    const std::string miniWidth = layout.WindowSize()->x();
    layout.SortingXMin();
    EXPECT_EQ(layout.MaxButtonPosition()->All(), miniX + ",180");
    EXPECT_EQ(layout.WindowSize()->x(), miniWidth);
    layout.SortingSkin();
    EXPECT_EQ(commonkit::SkinNumber(layout.WindowSize()->x()), commonkit::SkinNumber(miniWidth) + 15);
}

TEST_F(SkinLayout, AButtonWithoutAnAnchorLetterKeepsItsCoordinate) {
    // Anchor letters are lower case, so L4 and D3 count as having none, just like x5, a plain 7
    // and an empty coordinate.
    auto layout = Worked({"CloseButtonPosition=x5,7", "MaxButtonPosition=L4,", "MinButtonPosition=,D3"});
    // The values are written through the pointers into the layout's own positions, so an axis that
    // was computed, or reset to empty or 0, would show.
    for (const auto& p : {layout.CloseButtonPosition(), layout.MaxButtonPosition(), layout.MinButtonPosition()})
        p->All("999,888");
    for (void (UpdateSkin::*sorting)() : {&UpdateSkin::SortingSkin, &UpdateSkin::SortingMin, &UpdateSkin::SortingXMin}) {
        (layout.*sorting)();
        EXPECT_EQ(layout.CloseButtonPosition()->All(), "999,888");
        EXPECT_EQ(layout.MaxButtonPosition()->All(), "999,888");
        EXPECT_EQ(layout.MinButtonPosition()->All(), "999,888");
    }
}

TEST_F(SkinLayout, CombineLinesAreTheSkinsOwnListAndRegionsAreRebuilt) {
    auto layout = Worked();
    // Holding the pointer shows that the list is emptied and refilled in place, so a caller that
    // keeps it sees the new lines; Stale=1 must be gone.
    const auto heldRegions = layout.Regions();
    heldRegions->Add("Stale=1");
    layout.SortingSkin();
    EXPECT_EQ(layout.Regions(), heldRegions);
    EXPECT_EQ(heldRegions->GetTextExpression("|"), "RoundForm=0,0,12,12|Rect=3000,0,2925,300");
    // This is the same object, not an equal copy, so a write through the layout's list would
    // change the loaded skin.
    EXPECT_EQ(layout.Arifmetics(), layout.Skins()->RegionForm("main")->Arifmetics());
    layout.SortingMin();
    EXPECT_EQ(layout.Arifmetics(), layout.Skins()->RegionForm("min")->Arifmetics());
    // The skin's region lines themselves stay in pixels.
    EXPECT_EQ(layout.Skins()->RegionForm("main")->Regions()->Item(2), "Rect=*+0,0,*-5,20");
}

TEST_F(SkinLayout, OnlyVersionsTwoFiveAndSixAreLaidOut) {
    auto model = NewModel();  // nothing loaded: version 0
    UpdateSkin layout(std::shared_ptr<commonkit::TallixSkins>(std::move(model)));
    // A panel, an icon position and a region line are set beforehand so that a layout that ran
    // after all, or a mere clearing of the outputs, would differ from the snapshot.
    SetPanel(layout, 3000, 2400);
    layout.IconPosition()->All("1,2");
    layout.Regions()->Add("Rect=0,0,1,1");
    const Outputs before = commonkit_test::Outputs(layout);
    for (void (UpdateSkin::*sorting)() : {&UpdateSkin::SortingSkin, &UpdateSkin::SortingMin, &UpdateSkin::SortingXMin})
        (layout.*sorting)();
    EXPECT_EQ(commonkit_test::Outputs(layout), before);

    // A file of version 3 does not load, and the model keeps version 0.
    WriteSkin("V3", "V3.tsk", commonkit_test::SkinLines({"Tallix Skin", "Version=3", "Name=V3"}));
    layout.Skins()->LoadSkin("V3");
    ASSERT_EQ(layout.Skins()->Version(), 0);
    layout.SortingSkin();
    EXPECT_EQ(commonkit_test::Outputs(layout), before);

    UpdateSkin none;
    EXPECT_NO_THROW(none.SortingSkin());
    EXPECT_EQ(none.WindowSize()->All(), ",");
}

}  // namespace
