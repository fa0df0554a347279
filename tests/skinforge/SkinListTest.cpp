// The skin list commands against a private settings store, and the calculator reading a skin the
// editor saved and listed.
#include <gtest/gtest.h>

#include <filesystem>

#include "SkinHomeFixture.h"
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"
#include "commonkit/registry/Registries.h"
#include "platform/Folders.h"
#include "skinforge/app/SkinList.h"
#include "skinkit/editing/EditableSkin.h"

namespace {

namespace fs = std::filesystem;
using platform::kCurrentUser;
using platform::kLocalMachine;
using skinforge::SkinList;
using skinforge::SkinListOutcome;

constexpr const char* kList = "Software\\Tallix\\Pro\\Skins";

class SkinListCommands : public skinforge_test::SkinHome {
protected:
    // An absent value comes back as "<missing>", which keeps it apart from a value that exists and
    // is empty. The version 2 test below depends on that difference.
    std::string Get(std::uint32_t root, const std::string& key, const char* name) {
        const auto v = store_->GetValue(root, key, name);
        return v ? v->data : "<missing>";
    }
    // ASSERT_TRUE returns from this helper alone, so a failed write marks the test as failed but
    // its body still goes on.
    void Put(std::uint32_t root, const char* name, const char* value) {
        ASSERT_TRUE(store_->SetValue(root, kList, name, platform::kSettingsString, value));
    }
    std::shared_ptr<skinforge::EditableSkin> Skin(const char* name, int version, const char* caption = "") {
        auto s = std::make_shared<skinforge::EditableSkin>();
        s->NameOf(name);
        s->Version(static_cast<std::uint8_t>(version));
        s->Caption(caption);
        return s;
    }
};

// The two lists are numbered separately: with 1 and 2 taken in the user's list Red becomes 3
// there, and after the three shipped entries it becomes 4 in the machine list.
TEST_F(SkinListCommands, AddAppendsToBothListsAtTheFirstGap) {
    Put(kCurrentUser, "1", "Blue");
    Put(kCurrentUser, "2", "Green");
    SkinList list(store_);
    auto red = Skin("Red", 5, "Red skin");
    red->SkinPath("Red\\Red.tsk");
    EXPECT_EQ(list.Add(*red), SkinListOutcome::Added);
    EXPECT_EQ(Get(kCurrentUser, kList, "3"), "Red");
    EXPECT_EQ(Get(kCurrentUser, std::string(kList) + "\\Red", ""), "Red");
    EXPECT_EQ(Get(kCurrentUser, std::string(kList) + "\\Red", "Caption"), "Red skin");
    EXPECT_EQ(Get(kCurrentUser, std::string(kList) + "\\Red", "Path"), "Red\\Red.tsk");
    // The shipped machine list holds three skins.
    EXPECT_EQ(Get(kLocalMachine, kList, "4"), "Red");
    EXPECT_EQ(list.Add(*red), SkinListOutcome::AlreadyListed);
    // A different object with a listed name is refused too, so the name decides. The missing value
    // 4 below shows that neither refusal appended anything.
    EXPECT_EQ(list.Add(*Skin("Green", 5)), SkinListOutcome::AlreadyListed);
    EXPECT_EQ(Get(kCurrentUser, kList, "4"), "<missing>");
}

TEST_F(SkinListCommands, AVersion2SkinGetsOnlyAnEmptyDefault) {
    SkinList list(store_);
    EXPECT_EQ(list.Add(*Skin("Old", 2, "ignored")), SkinListOutcome::Added);
    EXPECT_EQ(Get(kCurrentUser, kList, "1"), "Old");
    // The skin's key exists with an empty default value; a key that was not written would give
    // "<missing>". The caption passed in is dropped.
    EXPECT_EQ(Get(kCurrentUser, std::string(kList) + "\\Old", ""), "");
    EXPECT_EQ(Get(kCurrentUser, std::string(kList) + "\\Old", "Caption"), "<missing>");
}

TEST_F(SkinListCommands, TheListEndsAtItsFirstGap) {
    Put(kCurrentUser, "1", "Blue");
    Put(kCurrentUser, "3", "Far");
    SkinList list(store_);
    // Reading stops at the missing value 2, so the name under 3 doesn't count as listed. Add then
    // fills 2 with the same name instead of reporting a duplicate.
    EXPECT_EQ(list.MakeCurrent("Far"), SkinListOutcome::NotListed);
    EXPECT_EQ(list.Add(*Skin("Far", 6)), SkinListOutcome::Added);
    EXPECT_EQ(Get(kCurrentUser, kList, "2"), "Far");
}

TEST_F(SkinListCommands, MakeCurrentOnlyForListedSkins) {
    Put(kCurrentUser, "1", "Blue");
    Put(kCurrentUser, "2", "Green");
    SkinList list(store_);
    EXPECT_EQ(list.MakeCurrent("Green"), SkinListOutcome::MadeCurrent);
    EXPECT_EQ(Get(kCurrentUser, kList, "Default"), "Green");
    EXPECT_EQ(list.MakeCurrent("Red"), SkinListOutcome::NotListed);
    // A refused name must leave the earlier choice in place.
    EXPECT_EQ(Get(kCurrentUser, kList, "Default"), "Green");
}

TEST_F(SkinListCommands, NamesThatWouldEscapeTheKeyAreRefused) {
    SkinList list(store_);
    // The name becomes a subkey of the list, where a backslash starts another level, so "a\b"
    // would land in a different key. Both commands have to check this, and nothing may be written
    // on refusal.
    for (const char* bad : {"", "..\\Pro", "a\\b"}) {
        EXPECT_EQ(list.Add(*Skin(bad, 5)), SkinListOutcome::BadName) << bad;
        EXPECT_EQ(list.MakeCurrent(bad), SkinListOutcome::BadName) << bad;
    }
    EXPECT_EQ(Get(kCurrentUser, kList, "1"), "<missing>");
}

TEST_F(SkinListCommands, PathsBelowTheSkinsFolderAreRelative) {
    SkinList list(store_);
    const fs::path skins = platform::DataDir() / "Skins";
    EXPECT_EQ(list.PathOf(skins / "Red" / "Red.tsk"), "Red\\Red.tsk");
    // Lying below Skins is not enough: a file directly in that folder keeps its full path, while
    // one in a subfolder is shortened and gets backslashes on every platform.
    EXPECT_EQ(list.PathOf(skins / "Red.tsk"), (skins / "Red.tsk").string());
    EXPECT_EQ(list.PathOf(Home() / "elsewhere" / "Red.tsk"), (Home() / "elsewhere" / "Red.tsk").string());
}

// What the calculator does with a listed skin: its reader finds the file by the user's list and
// its layout places the window.
TEST_F(SkinListCommands, TheCalculatorReadsASkinTheEditorSavedAndListed) {
    // The first pass lists the skin with a relative path, the second with a full one. Both use the
    // same store, so "Away" is added while "Mine" is already listed and current.
    for (const bool inSkinsFolder : {true, false}) {
        skinforge::EditableSkin skin;
        skin.LoadSkinFile(Shipped("Graphite").string());
        ASSERT_TRUE(skin.ErrorsLoad()) << skin.ErrorsMessage();
        const std::string name = inSkinsFolder ? "Mine" : "Away";
        skin.NameOf(name);
        skin.Caption("My skin");
        const fs::path file = inSkinsFolder ? platform::DataDir() / "Skins" / name / (name + ".tsk")
                                            : Home() / "away" / (name + ".tsk");
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(skin.SaveSkin(file.string()).ok);
        SkinList list(store_);
        skin.SkinPath(list.PathOf(file));
        ASSERT_EQ(list.Add(skin), SkinListOutcome::Added);
        ASSERT_EQ(list.MakeCurrent(name), SkinListOutcome::MadeCurrent);

        // The values are read back through the calculator's own registry class instead of
        // SkinList, so both sides must agree on keys and value names.
        commonkit::Registries reg(store_);
        const std::string current = reg.GetSettingString(commonkit::HKEY_CURRENT_USER, kList, "Default");
        const std::string path = reg.GetSettingString(commonkit::HKEY_CURRENT_USER, std::string(kList) + "\\" + current, "Path");
        auto worn = std::make_shared<commonkit::TallixSkins>(std::make_shared<commonkit::Registries>(store_));
        worn->LoadSkin(current, path);
        ASSERT_TRUE(worn->ErrorsLoad()) << worn->ErrorsMessage();
        EXPECT_EQ(worn->Caption(), "My skin");
        // The picture has to resolve beside the saved file, not in the shipped folder it was
        // loaded from.
        EXPECT_EQ(fs::path(worn->ButtonState()), file.parent_path() / "ButtonState.png");
        EXPECT_TRUE(fs::is_regular_file(worn->ButtonState()));

        commonkit::UpdateSkin layout(worn);
        layout.PanelsSize()->x("3000");
        layout.PanelsSize()->Y("2000");
        layout.SortingSkin();
        // The panel area is set to 3000 wide, so a window laid out around it must come out wider
        // than that.
        EXPECT_GT(commonkit::XOf(*layout.WindowSize()), 3000);
    }
}

}  // namespace
