// The skin the skinned window starts with, from the settings and the skins folder.
#include <gtest/gtest.h>

#include <fstream>

#include "PanelFixture.h"
#include "skinkit/model/TallixSkins.h"
#include "platform/Folders.h"
#include "panelkit/program/Global.h"
#include "panelkit/program/SkinStart.h"

using namespace tallixp;
using commonkit::HKEY_CURRENT_USER;

namespace {

// Checks how a starting skin is looked up, loaded and chosen, using settings and skin files that
// each test sets up for itself. The helpers write registry-style keys and files under the data
// folder, then the tests call the lookup, the checked load or the full choice. The choice tests
// also read the settings back, since choosing a skin changes the stored default.
class SkinStartTest : public ::testing::Test {
protected:
    void WriteSkin(const std::string& folder, const std::string& file, const std::string& text) {
        const auto dir = platform::DataDir() / "Skins" / folder;
        std::filesystem::create_directories(dir);
        // Binary mode keeps "\r\n" as written, and the temporary stream closes at the end of the
        // statement, so the file is complete before a load.
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    void Key(const std::string& name, const std::string& def, const std::string& path) {
        const std::string key = std::string(kProSkinsKey) + "\\" + name;
        // The empty value name is the key's default value, which decides whether "Path" counts.
        env.settings->SaveSettingString(HKEY_CURRENT_USER, key, "", def);
        env.settings->SaveSettingString(HKEY_CURRENT_USER, key, "Path", path);
    }
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
};

TEST_F(SkinStartTest, APathCountsOnlyWhenTheSkinKeyHasADefaultValue) {
    Key("Plain", "", "Elsewhere\\Plain.tsk");
    Key("Named", "Named", "Elsewhere\\Named.tsk");
    EXPECT_EQ(SkinPathOf(*env.settings, "Plain"), "");
    EXPECT_EQ(SkinPathOf(*env.settings, "Named"), "Elsewhere\\Named.tsk");
    EXPECT_EQ(SkinPathOf(*env.settings, "Unknown"), "");
}

TEST_F(SkinStartTest, AFileThatCannotBeReadIsAFailedLoad) {
    std::string error;
    EXPECT_FALSE(LoadSkinChecked(env.settings, nullptr, "Nowhere", &error));
    EXPECT_FALSE(error.empty());
    WriteSkin("Odd", "Odd.tsk", "Tallix Skin\r\nVersion=4\r\nName=Odd\r\n");
    // Cleared so that the first failure's text cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(LoadSkinChecked(env.settings, nullptr, "Odd", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SkinStartTest, AFailingSkinFallsBackToTheShippedDefault) {
    env.settings->SaveSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", "Gone");
    const StartSkin start = ChooseStartSkin(env.settings, nullptr);
    ASSERT_TRUE(start.skin);
    // Stops here on a wrong count, because the lines below index both attempts.
    ASSERT_EQ(start.attempts.size(), 2u);
    EXPECT_EQ(start.attempts[0].name, "Gone");
    EXPECT_FALSE(start.attempts[0].error.empty());
    EXPECT_EQ(start.attempts[1].name, kDefaultSkinName);
    EXPECT_TRUE(start.attempts[1].error.empty());
    // The fallback is also saved, replacing "Gone".
    EXPECT_EQ(env.settings->GetSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", ""), kDefaultSkinName);
}

TEST_F(SkinStartTest, AnEmptyChoiceRecordsTheDefaultSkin) {
    const StartSkin start = ChooseStartSkin(env.settings, nullptr);
    EXPECT_TRUE(start.firstSkin);
    ASSERT_TRUE(start.skin);
    // Nothing was stored, so there is no failed attempt before the default, unlike the two above.
    EXPECT_EQ(start.attempts.size(), 1u);
    EXPECT_EQ(env.settings->GetSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", ""), kDefaultSkinName);
}

}  // namespace
