// The property tree of a skin, what a node shows, and edits written into the skin, saved and
// read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "skinkit/model/RegionItem.h"
#include "commonkit/strings/StringList.h"
#include "skinforge/app/Properties.h"
#include "skinkit/editing/EditableSkin.h"
#include "SkinHomeFixture.h"

namespace {

using skinforge::PropertyKind;
using skinforge::PropertyTree;

// Counts the root itself and everything below it. The backslash in the prefix keeps out a root
// whose caption merely begins with the same letters.
std::size_t Under(const std::string& rootCaption) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < PropertyTree().size(); ++i) {
        const std::string path = skinforge::PropertyPath(i);
        if (path == rootCaption || path.rfind(rootCaption + "\\", 0) == 0) ++n;
    }
    return n;
}

TEST(PropertyTree, HoldsTheSameNodesForEverySkin) {
    const auto& nodes = PropertyTree();
    // RULED: one Global leaf more than the tree had, ProgressPictureBack, so that every value
    // of a version 6 skin has an editor.
    EXPECT_EQ(nodes.size(), 160u);
    // Each count includes its root. Together they make 76 + 69 + 7 + 5 = 157, which leaves three
    // of the 160 nodes outside the four groups.
    EXPECT_EQ(Under("View"), 76u);
    EXPECT_EQ(Under("Global"), 69u);
    EXPECT_EQ(Under("Regions"), 7u);
    EXPECT_EQ(Under("Info"), 5u);
    // A set drops repeats, so its size equals the number of nodes only if none occurs twice. Paths
    // have to be unique because ReadProperty and WriteProperty find a node by its path alone.
    std::set<std::string> keys, paths;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        keys.insert(nodes[i].Key);
        paths.insert(skinforge::PropertyPath(i));
    }
    EXPECT_EQ(keys.size(), nodes.size()) << "keys are unique";
    EXPECT_EQ(paths.size(), nodes.size()) << "paths are unique";
    for (const char* key : {"View_TitleLeftSize", "View_TitleLeftSizeX", "Global_ButtonUp", "Region main_view",
                            "Regions_RegionsRegion main_view", "InfoNode_Autor", "GlobalNode", "Version"})
        EXPECT_TRUE(keys.count(key)) << key;
    EXPECT_TRUE(paths.count("View\\BottomMiddlePosition\\Y"));
    EXPECT_TRUE(paths.count("Regions\\Region min\\Arifmetics"));
    EXPECT_EQ(nodes.back().Caption, "Version");
}

class Properties : public skinforge_test::SkinHome {};

TEST_F(Properties, EveryShippedSkinShowsItsValues) {
    for (const char* name : {"VistaSkin", "Graphite", "Classic"}) {
        skinforge::EditableSkin skin;
        skin.LoadSkinFile(Shipped(name).string());
        ASSERT_TRUE(skin.ErrorsLoad()) << name;
        // 131 of the 160 nodes show a value. The other 29 are the four roots and the 25 positions
        // under View, whose values sit in their X and Y leaves.
        std::size_t shown = 0;
        for (std::size_t i = 0; i < PropertyTree().size(); ++i)
            if (skinforge::ReadProperty(skin, skinforge::PropertyPath(i), '.').Kind != PropertyKind::NoSelection) ++shown;
        // Every leaf, plus the two region entries.
        EXPECT_EQ(shown, 50u + 68u + 4u + 4u + 3u + 2u) << name;
        const auto picture = skinforge::ReadProperty(skin, "Global\\ButtonUp", '.');
        EXPECT_EQ(picture.Kind, PropertyKind::Picture);
        EXPECT_EQ(*picture.Picture, skin.ButtonUp());
    }
}

TEST_F(Properties, NumbersShowTheSystemSeparatorAndAreReadWithAPoint) {
    skinforge::EditableSkin skin;
    skinforge::FillNewSkinDefaults(skin);
    skin.CloseButtonTop(12.5f);
    // The last argument only sets the separator shown; the stored 12.5 is the same in both lines.
    EXPECT_EQ(*skinforge::ReadProperty(skin, "Global\\CloseTop", '.').Line, "12.5");
    EXPECT_EQ(*skinforge::ReadProperty(skin, "Global\\CloseTop", ',').Line, "12,5");
    struct Case {
        const char* typed;
        float stored;
    };
    // Reading stops at the first character that does not fit, so "12,5" gives 12 and "abc" gives
    // 0. The write still succeeds, so its result does not tell whether the text was a number.
    for (const Case& c : {Case{"12.5", 12.5f}, Case{"12,5", 12}, Case{"abc", 0}, Case{" 7 ", 7}}) {
        skinforge::PropertyEdit edit;
        edit.Line = c.typed;
        ASSERT_TRUE(skinforge::WriteProperty(skin, "Global\\CloseTop", edit));
        EXPECT_EQ(skin.CloseButtonTop(), c.stored) << c.typed;
    }
    // Seven digits are written out without an exponent, and 0.1f is shown in its short form and
    // not with the digits of its binary value.
    EXPECT_EQ(skinforge::NumberText(1234567.0f, '.'), "1234567");
    EXPECT_EQ(skinforge::NumberText(0.1f, ','), "0,1");
    // This leaf is a switch: 2 and -1 both turn it on and read back as "1". The text "x" below
    // counts as 0 and turns it off.
    for (const char* typed : {"2", "-1"}) {
        skinforge::PropertyEdit edit{typed, "", "", 0};
        skinforge::WriteProperty(skin, "Global\\Regions", edit);
        EXPECT_EQ(*skinforge::ReadProperty(skin, "Global\\Regions", '.').Line, "1") << typed;
    }
    skinforge::WriteProperty(skin, "Global\\Regions", {"x", "", "", 0});
    EXPECT_FALSE(skin.Circular());
}

TEST_F(Properties, EditsOfEachKindAreSavedAndReadBack) {
    skinforge::EditableSkin skin;
    skin.LoadSkinFile(Shipped("Graphite").string());
    // The picture gets a new name outside the skin's own folder, so the check after loading can
    // tell that saving brought it along.
    const auto picture = (Home() / "elsewhere.png").string();
    std::filesystem::copy_file(std::filesystem::path(skin.ButtonUp()), picture);
    // An edit carries a line, a block of several lines, a picture file and a colour, in that
    // order. WriteProperty takes the one that fits the node, so each row fills just that one.
    struct Edit {
        const char* path;
        skinforge::PropertyEdit edit;
    };
    const Edit edits[] = {
        {"NameOf", {"Edited", "", "", 0}},
        {"Caption", {"An edited skin", "", "", 0}},
        {"Global\\ButtonUp", {"", "", picture, 0}},
        {"Global\\BackColor", {"", "", "", 0x203040}},
        {"Global\\MinButtonWidth", {"17.25", "", "", 0}},
        {"Global\\Round", {"8,8", "", "", 0}},
        {"Info\\Web", {"example.org", "", "", 0}},
        {"Info\\AdditionalInfo", {"", "first\r\nsecond", "", 0}},
        {"View\\BottomMiddlePosition\\Y", {"*-3", "", "", 0}},
        {"View\\IconPosition\\X", {"12", "", "", 0}},
        {"Regions\\Region main\\Regions", {"", "RoundForm=0,0,20,20\r\nRectForm=0,0,5,5\r\n", "", 0}},
    };
    for (const Edit& e : edits) EXPECT_TRUE(skinforge::WriteProperty(skin, e.path, e.edit)) << e.path;
    // The count changes on the way through the file: two lines with a closing break make three
    // entries in memory, and two after loading.
    EXPECT_EQ(skin.RegionForm("main")->Regions()->Count(), 3u) << "a closing line break adds an empty entry";
    const auto file = (Home() / "Edited" / "Edited.tsk").string();
    std::filesystem::create_directories(Home() / "Edited");
    ASSERT_TRUE(skin.SaveSkin(file).ok);

    // A second skin object does the reading, so the values below can only come from the saved
    // file.
    skinforge::EditableSkin back;
    back.LoadSkinFile(file);
    ASSERT_TRUE(back.ErrorsLoad()) << back.ErrorsMessage();
    // Line is dereferenced without a check, so this helper is only for nodes that show a single
    // line.
    const auto line = [&back](const char* path) { return *skinforge::ReadProperty(back, path, '.').Line; };
    EXPECT_EQ(line("NameOf"), "Edited");
    EXPECT_EQ(line("Caption"), "An edited skin");
    EXPECT_EQ(std::filesystem::path(back.ButtonUp()).filename(), "elsewhere.png");
    EXPECT_TRUE(std::filesystem::exists(back.ButtonUp())) << "copied beside the saved skin";
    EXPECT_EQ(*skinforge::ReadProperty(back, "Global\\BackColor", '.').Colour, 0x203040u);
    EXPECT_EQ(line("Global\\MinButtonWidth"), "17.25");
    EXPECT_EQ(line("Global\\Round"), "8,8");
    EXPECT_EQ(line("Info\\Web"), "example.org");
    // The skin holds the line break as ". - ", and ReadProperty turns it back into a break for the
    // editor.
    EXPECT_EQ(back.AdditionalInfo(), "first. - second");
    EXPECT_EQ(*skinforge::ReadProperty(back, "Info\\AdditionalInfo", '.').Block, "first\r\nsecond");
    const auto coordinate = skinforge::ReadProperty(back, "View\\BottomMiddlePosition\\Y", '.');
    EXPECT_EQ(*coordinate.Line, "*-3");
    // Relative tells the two forms of a coordinate apart: 1 for "*-3", which begins with an
    // asterisk, and 0 for the plain "12" below.
    EXPECT_EQ(coordinate.Relative, 1);
    EXPECT_EQ(skinforge::ReadProperty(back, "View\\IconPosition\\X", '.').Relative, 0);
    const auto regions = back.RegionForm("main")->Regions();
    ASSERT_EQ(regions->Count(), 2u) << "the skin file keeps no empty line";
    EXPECT_EQ(regions->Item(2), "RectForm=0,0,5,5");
}

TEST_F(Properties, NodesWithoutAValueShowNothingAndTakeNothing) {
    skinforge::EditableSkin skin;
    skinforge::FillNewSkinDefaults(skin);
    for (const char* path : {"Global", "Info", "Regions", "View", "View\\TitleLeftSize", "Global\\Nothing", ""}) {
        const auto shown = skinforge::ReadProperty(skin, path, '.');
        EXPECT_EQ(shown.Kind, PropertyKind::NoSelection) << path;
        // All four parts of the edit are filled, so the refusal comes from the node and not from
        // an edit with nothing in it.
        EXPECT_FALSE(skinforge::WriteProperty(skin, path, {"1", "x", "f", 1})) << path;
    }
    // A node without a value still names the frame to show. A region entry differs from the other
    // groups: it has leaves below it and a value of its own.
    EXPECT_EQ(skinforge::ReadProperty(skin, "View", '.').Frame, skinforge::frameCoordinate);
    EXPECT_EQ(skinforge::ReadProperty(skin, "Global", '.').Frame, skinforge::frameKept);
    EXPECT_EQ(skinforge::ReadProperty(skin, "Regions\\Region main", '.').Kind, PropertyKind::Number);
}

TEST_F(Properties, TheVersion6ValuesHaveEditors) {
    skinforge::EditableSkin skin;
    skinforge::FillNewSkinDefaults(skin);
    skin.Version(6);
    // The stored function reads the skin directly, so a write is checked apart from ReadProperty,
    // which is compared afterwards. The rows share one skin and run in order: SkinView goes to 1
    // and then to 0, so the 0 is a real change. The picture paths are stored as given, without a
    // file behind them.
    const struct {
        const char* leaf;
        skinforge::PropertyEdit edit;
        PropertyKind kind;
        std::function<std::string(const skinforge::EditableSkin&)> stored;
        std::string expected;
    } kCases[] = {
        {"SkinView", {"1"}, PropertyKind::Number, [](auto& s) { return std::to_string(s.SkinView()); }, "1"},
        {"SkinView", {"0"}, PropertyKind::Number, [](auto& s) { return std::to_string(s.SkinView()); }, "0"},
        {"ProgressType", {"1"}, PropertyKind::Number, [](auto& s) { return std::to_string(s.TypeProgressOfPictured()); }, "1"},
        // The reader keeps 0 or 255, and so does the editor.
        {"ProgressPictureType", {"3"}, PropertyKind::Number, [](auto& s) { return std::to_string(s.ProgressPictureType()); }, "255"},
        {"ProgressPictureType", {"0"}, PropertyKind::Number, [](auto& s) { return std::to_string(s.ProgressPictureType()); }, "0"},
        {"BodyPicture", {"", "", "/p/body.png"}, PropertyKind::Picture, [](auto& s) { return s.BodyPicture(); }, "/p/body.png"},
        {"ProgressPicture", {"", "", "/p/bar.png"}, PropertyKind::Picture, [](auto& s) { return s.ProgressPicture(); }, "/p/bar.png"},
        {"ProgressPictureBack", {"", "", "/p/back.png"}, PropertyKind::Picture, [](auto& s) { return s.ProgressPictureBack(); }, "/p/back.png"},
    };
    for (const auto& c : kCases) {
        const std::string path = std::string("Global\\") + c.leaf;
        SCOPED_TRACE(path);
        ASSERT_TRUE(skinforge::WriteProperty(skin, path, c.edit));
        EXPECT_EQ(c.stored(skin), c.expected);
        const auto shown = skinforge::ReadProperty(skin, path, '.');
        EXPECT_EQ(shown.Kind, c.kind);
        // The kind decides which member of the result is filled: Picture for picture nodes, Line
        // for the numbers.
        if (c.kind == PropertyKind::Picture) EXPECT_EQ(*shown.Picture, c.expected);
        else EXPECT_EQ(*shown.Line, c.expected);
    }
}

TEST(PropertyVersion, ASkinKeepsOnlyTheValuesItsVersionWrites) {
    // Version 2 lacks the view geometry, the regions, the caption, the icon and the rounding;
    // version 5 adds them. The body picture, the progress background and the view come only with
    // version 6.
    const struct {
        const char* path;
        bool v2, v5, v6;
    } kCases[] = {
        {"Global\\ButtonUp", true, true, true},          {"Global\\BodyPicture", false, false, true},
        {"Global\\ProgressPictureBack", false, false, true}, {"Global\\SkinView", false, false, true},
        {"Global\\Icon", false, true, true},             {"Global\\Round", false, true, true},
        {"View\\ButtonsPositions\\X", false, true, true}, {"Regions\\Region main\\Regions", false, true, true},
        {"Caption", false, true, true},                  {"NameOf", true, true, true},
        {"Info\\Autor", true, true, true},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(skinforge::KeepsProperty(2, c.path), c.v2) << c.path;
        EXPECT_EQ(skinforge::KeepsProperty(5, c.path), c.v5) << c.path;
        EXPECT_EQ(skinforge::KeepsProperty(6, c.path), c.v6) << c.path;
    }
}

TEST(PropertyVersion, OnlyWholeNumbersFrom0To255AreVersions) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Unlike the number leaves,
    // text that is not wholly a number gives no version at all, and neither does a number that
    // does not fit into a byte, such as 256.
    EXPECT_EQ(skinforge::VersionOf("5"), 5);
    EXPECT_EQ(skinforge::VersionOf(" 255 "), 255);
    EXPECT_EQ(skinforge::VersionOf("2.5"), 2);
    EXPECT_EQ(skinforge::VersionOf("3.5"), 4);
    for (const char* bad : {"256", "-1", "abc", "", "5x", "1e9"}) EXPECT_FALSE(skinforge::VersionOf(bad)) << bad;
}

TEST(PropertyVersion, OnlyAVersion2SkinIsRaisedAndThenToVersion5WithRegions) {
    skinforge::EditableSkin v2;
    v2.Version(2);
    // The result tells whether the skin was changed. Asking for 6 raises a version 2 skin to 5, so
    // the caller has to read the version afterwards and not assume the one it asked for.
    EXPECT_FALSE(skinforge::ConvertVersion(v2, 2));
    EXPECT_TRUE(skinforge::ConvertVersion(v2, 6));
    EXPECT_EQ(v2.Version(), 5);
    for (const char* name : {"main", "min"}) {
        ASSERT_TRUE(v2.RegionForm(name)) << name;
        // Entries are joined with "|", so a text without that character means the list has exactly
        // one. Both forms get the same round region and the same sum.
        EXPECT_EQ(v2.RegionForm(name)->Regions()->GetTextExpression("|"), "RoundForm=0,0,24,24");
        EXPECT_EQ(v2.RegionForm(name)->Arifmetics()->GetTextExpression("|"), "Summ=1");
    }
    skinforge::EditableSkin v5;
    skinforge::FillNewSkinDefaults(v5);
    v5.Version(5);
    // A version 5 skin is neither raised nor lowered, and its version stays as it was.
    EXPECT_FALSE(skinforge::ConvertVersion(v5, 6));
    EXPECT_FALSE(skinforge::ConvertVersion(v5, 2));
    EXPECT_EQ(v5.Version(), 5);
}

}  // namespace
