#include <gtest/gtest.h>

#include "TallixpTestSupport.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/app/UserSettings.h"

using namespace tallixp;
using namespace tallixp::testing;

namespace {
const char* const kMachine = R"([HKEY_LOCAL_MACHINE\Software\Tallix]
@="/opt/tallix"

[HKEY_LOCAL_MACHINE\Software\Tallix\Pro]
@="/opt/tallix/pro"
"DevCount"="12.5"
"LogCount"="13.5"
"TypeNum"=dword:00000002
"DelMoreExist"="-1"
"HistoryPanel"="2"
"UseEffects"="0.5"
"IsWriteHistory"="1"
"IsShowingMove"="1"
"ArgResults"="2"
"PastPath"="/machine/past"
"UseQuickRadical"="1"
"LoadingValuesFromFiles"="1"
"PiValue"="3.14"
"Skins"="No"

[HKEY_LOCAL_MACHINE\Software\Tallix\Pro\Fonts\Splash]
"Name"="Tahoma"
"Size"="9.75"
"Weight"="400.6"

[HKEY_LOCAL_MACHINE\Software\Tallix\Pro\Skins]
"1"="Blue"
"2"="Green"
"4"="Orphan"

[HKEY_LOCAL_MACHINE\Software\Tallix\Pro\Skins\Blue]
@="blue.skn"
"Caption"="Blue skin"
"Path"="/skins/blue"

[HKEY_LOCAL_MACHINE\Software\Tallix\Pro\Skins\Green]
"Caption"="Green skin"

[HKEY_LOCAL_MACHINE\Software\Tallix\Pro\Skins\Orphan]
"Caption"="never copied"

[HKEY_LOCAL_MACHINE\Software\Tallix\Settings\Panels]
"TextSize"="38"

[HKEY_LOCAL_MACHINE\Software\Tallix\Settings\Sounds]
"KeysSchemeEnabled"="0.5"
"CloseEffect"="3"
)";
}  // namespace

TEST_F(TallixpTest, FirstRunCopyConvertsEachValueByItsKind) {
    MachineHive(kMachine);
    auto engine = std::make_shared<RecordingEngine>();
    g().Engine = engine;
    ASSERT_TRUE(IsFirstRun(g()));
    CopyDefaultSettings(g());

    EXPECT_EQ(User(kProKey, "DevCount"), "12");
    EXPECT_EQ(User(kProKey, "LogCount"), "14");
    EXPECT_EQ(User(kProKey, "TypeNum"), "0") << "a number value counts as missing";
    EXPECT_EQ(User(kProKey, "RadCount"), "0") << "a missing whole number";
    EXPECT_EQ(User(kProKey, "ExpCount"), "0") << "a missing short";
    EXPECT_EQ(User(kProKey, "MemListFile"), "") << "a missing text exists as empty text";
    EXPECT_EQ(User(kProKey, "DelMoreExist"), "1");
    EXPECT_EQ(User(kProKey, "HistoryPanel"), "1");
    EXPECT_EQ(User(kProKey, "UseEffects"), "1") << "0.5 is on as a flag";
    EXPECT_EQ(User(kSoundsKey, "KeysSchemeEnabled"), "0") << "0.5 is off as a rounded flag";
    EXPECT_EQ(User(kSoundsKey, "CloseEffect"), "3");
    EXPECT_EQ(User(kProKey, "IsWriteHistory"), "0");
    EXPECT_EQ(User(kProKey, "IsShowingMove"), "0");
    EXPECT_EQ(User(kProKey, "ArgResults"), "2") << "the name the settings loader reads";
    EXPECT_EQ(User(kProKey, "ArcResults"), "<missing>");
    EXPECT_EQ(User(kSplashFontKey, "Size"), "9.75");
    EXPECT_EQ(User(kSplashFontKey, "Weight"), "401");
    EXPECT_EQ(User(kNumInfoFontKey, "Name"), "") << "missing font values still complete the copy";
    EXPECT_EQ(User(kNumInfoFontKey, "Size"), "0");
    EXPECT_EQ(User(kPanelsKey, "TextSize"), "38");
    EXPECT_EQ(User(kProKey, "Skins"), "No");
    EXPECT_EQ(User(kLanguagesKey, "Default"), "") << "a missing raw value exists as empty text";
    for (const char* name : {"PastPath", "UseQuickRadical", "LoadingValuesFromFiles"})
        EXPECT_EQ(User(kProKey, name), "<missing>") << name;

    // The skin list up to its first gap.
    EXPECT_EQ(User(kProSkinsKey, "1"), "Blue");
    EXPECT_EQ(User(kProSkinsKey, "2"), "Green");
    EXPECT_EQ(User(kProSkinsKey, "4"), "<missing>");
    EXPECT_EQ(User(std::string(kProSkinsKey) + "\\Blue", ""), "blue.skn");
    EXPECT_EQ(User(std::string(kProSkinsKey) + "\\Blue", "Path"), "/skins/blue");
    EXPECT_EQ(User(std::string(kProSkinsKey) + "\\Green", "Caption"), "Green skin");
    EXPECT_EQ(User(std::string(kProSkinsKey) + "\\Orphan", "Caption"), "<missing>");

    EXPECT_EQ(User(kProKey, ""), "/opt/tallix/pro");
    EXPECT_EQ(User(kTallixKey, ""), "/opt/tallix");
    EXPECT_FALSE(IsFirstRun(g()));

    // The settings and the engine hold the machine values until the loader runs.
    EXPECT_EQ(g().DevCount, 12);
    EXPECT_EQ(g().VisibleTextLen, 38);
    EXPECT_EQ(engine->Names(), (std::vector<std::string>{"ConvertCache", "ProcessorUsing", "DelMoreExist",
                                                         "DelMoreMuch", "DelMoreStep", "NumberType", "PiValue",
                                                         "RadExact", "LogrExact", "DevExact", "ExpValue",
                                                         "UpdateSummIndex", "UpdateMultiIndex"}));
    EXPECT_EQ(engine->calls[6], "PiValue=3.14");
}

TEST_F(TallixpTest, TheFirstRunMarkerIsNeverLeftEmpty) {
    // A machine hive without an installation folder.
    MachineHive("[HKEY_LOCAL_MACHINE\\Software\\Tallix\\Pro]\r\n\"DevCount\"=\"30\"\r\n");
    ASSERT_TRUE(IsFirstRun(g()));
    CopyDefaultSettings(g());
    EXPECT_EQ(User(kTallixKey, ""), data_.string());
    EXPECT_FALSE(IsFirstRun(g())) << "a second start must not copy over the user's settings";
}
