// The rules behind the preview's resize handle and toolbar strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commonkit/lang/ToolBoxItem.h"
#include "skinforge/app/ResizeZone.h"
#include "skinkit/ToolbarFile.h"
#include "support/ComponentHome.h"

namespace {

using skinforge::ResizeEdge;

// A pointer position and the size of the handle it is tested against, with the edge expected for
// them.
struct ZoneCase {
    double x, y, width, height;
    ResizeEdge edge;
};

TEST(ResizeHandle, ZonesAreFortyTwipsDeepAlongTheRightAndBottomEdges) {
    // A zone begins at the size minus 40 and includes both ends: for a width of 1000, 960 and 1000
    // are Right while 959 and 1001 are None. Where both zones overlap the answer is Corner. A
    // handle smaller than 40 twips is all zone, so the point 20,10 of a 30 by 30 handle is Corner.
    const ZoneCase cases[] = {
        {960, 100, 1000, 600, ResizeEdge::Right},   {959, 100, 1000, 600, ResizeEdge::None},
        {1000, 100, 1000, 600, ResizeEdge::Right},  {1001, 100, 1000, 600, ResizeEdge::None},
        {100, 560, 1000, 600, ResizeEdge::Bottom},  {100, 559, 1000, 600, ResizeEdge::None},
        {980, 590, 1000, 600, ResizeEdge::Corner},  {960, 560, 1000, 600, ResizeEdge::Corner},
        {0, 10, 40, 600, ResizeEdge::Right},        {20, 10, 30, 30, ResizeEdge::Corner},
        {500, 300, 1000, 600, ResizeEdge::None},
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(skinforge::ResizeZone(c.x, c.y, c.width, c.height), c.edge) << c.x << "," << c.y;
}

TEST(ResizeHandle, TheDraggedEdgesFollowThePointerAndNeverGoBelowZero) {
    // The pointer comes before the current size. A side drag takes only its own axis from the
    // pointer: Right turns 1000 into 1500 and leaves 600 alone. A corner drag takes both, and
    // negative positions become 0.
    const auto right = skinforge::ResizedHandle(ResizeEdge::Right, 1500, 20, 1000, 600);
    EXPECT_EQ(right.width, 1500);
    EXPECT_EQ(right.height, 600);
    const auto bottom = skinforge::ResizedHandle(ResizeEdge::Bottom, 20, 900, 1000, 600);
    EXPECT_EQ(bottom.width, 1000);
    EXPECT_EQ(bottom.height, 900);
    const auto corner = skinforge::ResizedHandle(ResizeEdge::Corner, -30, -5, 1000, 600);
    EXPECT_EQ(corner.width, 0);
    EXPECT_EQ(corner.height, 0);
}

TEST(ToolbarStrip, TipsSkipDashesBelowTheLastSlotAndTakeKeyedSlots) {
    commonkit::ToolBoxItem texts;
    texts.Resize(3);
    texts.Item("", 0, "A");
    texts.Item("", 1, "-");
    texts.Item("", 2, "B");
    texts.Item("", 3, "C");
    std::vector<skinkit::ToolbarEntry> entries(4);
    // The dash uses up no button, so the third text goes to the second entry. There is one tip for
    // each entry, and the fourth, with no text left, gets an empty one.
    EXPECT_EQ(skinkit::ToolbarTips(texts, entries), (std::vector<std::string>{"A", "B", "C", ""}));

    commonkit::ToolBoxItem keyed;
    keyed.Resize(2);
    keyed.Item("Copy", 1, "Copy it");
    keyed.Item("Paste", 2, "Paste it");
    // The entries stand in the opposite order to the slots, so the tips can only match if they are
    // found by name.
    entries = {{"Paste", "", ""}, {"Copy", "", ""}};
    EXPECT_EQ(skinkit::ToolbarTips(keyed, entries), (std::vector<std::string>{"Paste it", "Copy it"}));
    EXPECT_EQ(skinkit::ToolbarTips(commonkit::ToolBoxItem(), entries), (std::vector<std::string>{"", ""}));
}

TEST(ToolbarStrip, MaskColoursAreRedGreenBlueDigits) {
    // Red ends up in the lowest byte and blue in the highest, so the digits FF0000 give 0x0000FF.
    // "FF" is read as 0000FF, which is blue, and the pair "zz" counts as 0.
    EXPECT_EQ(skinkit::HexToColor("FF0000"), 0x0000FFu);
    EXPECT_EQ(skinkit::HexToColor("00ff00"), 0x00FF00u);
    EXPECT_EQ(skinkit::HexToColor("0000FF"), 0xFF0000u);
    EXPECT_EQ(skinkit::HexToColor("FF"), 0xFF0000u) << "padded on the left";
    EXPECT_EQ(skinkit::HexToColor("zz1020"), 0x201000u);
}

TEST(ToolbarStrip, TheFileGivesItsFolderAndItsButtonsInOrder) {
    tallix_test::ComponentHome home("skinforge-toolbar");
    const auto file = home.home / "t.xml";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. The second entry is an item without a mask colour: it is accepted like a button,
    // and the colour stays empty.
    std::ofstream(file) << "<toolbar folder=\"blue\">\n<button name=\"Copy\" file=\"copy.png\" maskcolor=\"FF00FF\"/>\n"
                           "<item name=\"Paste\" file=\"paste.png\"/>\n</toolbar>\n";
    const auto read = skinkit::ReadToolbarFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Folder, "blue");
    ASSERT_EQ(read->Entries.size(), 2u);
    EXPECT_EQ(read->Entries[0].Name, "Copy");
    EXPECT_EQ(read->Entries[0].MaskColor, "FF00FF");
    EXPECT_EQ(read->Entries[1].File, "paste.png");
    EXPECT_EQ(read->Entries[1].MaskColor, "");
    // A missing file and XML that is not well formed both give an empty result.
    EXPECT_FALSE(skinkit::ReadToolbarFile(home.home / "missing.xml"));
    std::ofstream(home.home / "bad.xml") << "<toolbar folder=\"x\"><b></toolbar>";
    EXPECT_FALSE(skinkit::ReadToolbarFile(home.home / "bad.xml"));
}

}  // namespace
