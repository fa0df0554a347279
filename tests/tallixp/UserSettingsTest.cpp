/*
 * Checks how settings travel between the stored texts and the UserSettings part of the global
 * object. The first tests take the single readers and writers by themselves; the later ones fill a
 * whole object, save it, load it into a new one and compare. A recording engine stands in where
 * the calls made while saving and loading, and their order, matter. Stored names are compared as
 * ordered lists, so adding or moving a setting in the save means changing the lists here as well.
 */
#include <gtest/gtest.h>

#include "TallixpTestSupport.h"
#include "tallixp/app/SettingsForms.h"
#include "tallixp/app/UserSettings.h"

using namespace tallixp;
using namespace tallixp::testing;

// Reading takes the number at the start of the text and ignores what follows: "12abc" is 12, "abc"
// is 0.
TEST(SettingsForms, ReadFormsTakeTheLeadingNumber) {
    struct Case {
        const char* text;
        std::int32_t int32;
        std::int16_t int16;
        bool flag;
        bool rounded;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A number too large for the
    // type gives 0 and is not wrapped: 40000 fits 32 bits but not 16. The two flags part at "0.4":
    // the plain flag sees a number other than zero, the rounded one sees 0. The rounded flag also
    // follows the 16-bit reading, so 40000 is false there.
    const Case cases[] = {
        {"", 0, 0, false, false},       {"abc", 0, 0, false, false},   {"12abc", 12, 12, true, true},
        {"2.5", 2, 2, true, true},       {"3.5", 4, 4, true, true},     {"1e3", 1000, 1000, true, true},
        {"-1", -1, -1, true, true},      {"0.4", 0, 0, true, false},    {" 7", 7, 7, true, true},
        {"40000", 40000, 0, true, false}, {"3000000000", 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadInt32(c.text), c.int32);
        EXPECT_EQ(ReadInt16(c.text), c.int16);
        EXPECT_EQ(ReadFlag(c.text), c.flag);
        EXPECT_EQ(ReadRoundedFlag(c.text), c.rounded);
    }
}

TEST(SettingsForms, FontSizeKeepsItsFractionWithAPoint) {
    EXPECT_EQ(WriteFontSize(9.75), "9.75");
    EXPECT_EQ(WriteFontSize(12), "12");
    EXPECT_EQ(WriteFontSize(14.25), "14.25");
    // Longer fractions are rounded, not cut: 8.123456 is written as 8.1235.
    EXPECT_EQ(WriteFontSize(8.123456), "8.1235");
    EXPECT_EQ(ReadFontSize("9.75"), 9.75);
    EXPECT_EQ(ReadFontSize("9,75"), 9) << "an old comma text reads as its whole part";
    EXPECT_EQ(WriteFlag(true), "1");
    EXPECT_EQ(WriteFlag(false), "0");
    EXPECT_EQ(WriteInt(-3), "-3");
}

namespace {

// Every setting with a value that differs from its empty reading.
void FillAll(UserSettings& s) {
    // A new setting needs a line here, with a value other than its default; otherwise a save or
    // load that forgets it would still compare equal.
    s.DevCount = 101;
    s.ExpCount = 12;
    s.LogCount = 103;
    s.PiCount = 14;
    s.RadCount = 105;
    s.ExpValue = "2.718";
    s.PiValue = "3.14159";
    s.SummUpdate = 2000;
    s.MultiUpdate = 150;
    s.SimpleNumFile = "/tmp/primes.txt";
    s.TypeNum = 2;
    s.MemListFile = "/tmp/mem list.xml";
    // In the order of the stored names: BGButton, BGText, Main, LBText, Memory. The negative last
    // value checks that the sign is kept.
    s.Colors = {1, 2, 3, 4, -5};
    s.DelMoreExist = true;
    s.ScreenSaverNoExist = true;
    s.UseEffects = true;
    s.MinTray = true;
    s.UseCache = true;
    s.CacheSize = 500;
    s.ConvertCache = true;
    s.UseStartLog = true;
    s.DelMoreMuch = 20;
    s.DelMoreStep = 21;
    s.DegreezType = 1;
    s.HistoryPanel = true;
    s.SaveCalcReport = true;
    s.MemListUpdate = true;
    s.TextSize = 40;
    s.ProcessorUsing = 75;
    s.ArgResults = 2;
    s.XPMenu = 1;
    s.UseMoreMemoryForSkins = true;
    s.PageOrientationUp = true;
    s.CalcFormulaRepeat = true;
    s.UsingTrigonometryExact = true;
    s.TrigonometryExact = 33;
    s.LoadingValuesFromFiles = true;
    // The two fonts differ in name, size, charset and weight, so one stored under the other's key
    // would be noticed.
    s.SplashFont = {"DejaVu Sans", true, true, 9.75, 204, true, true, 700};
    s.NumInfoFont = {"Liberation Mono", false, true, 14.25, 0, false, true, 400};
    s.CloseEffectSoundFile = "close.wav";
    s.CalcFinishSoundFile = "finish.wav";
    s.KeysScheme = "/tmp/keys.xml";
    s.KeysSchemeEnabled = true;
    s.CloseEffect = 11;
    s.UseQuickRadical = true;
    s.ToolbarFile = "toolbar-blue";
    s.IsWriteHistory = true;
    s.IsShowingMove = true;
}

}  // namespace

TEST_F(TallixpTest, EverySettingSurvivesSaveAndLoad) {
    FillAll(g());
    SaveSettings(g());
    // Values the user key holds from elsewhere (number manager, installation).
    SetUser(kProKey, "PastPath", "/home/u/numbers");
    SetUser(kScriptsKey, "", "/home/u/scripts");
    SetUser(kPluginsKey, "", "/home/u/plugins");
    SetUser(kSoundsKey, "", "/home/u/sounds");

    // Copied before NewGlobal replaces the object that g() returns.
    UserSettings expected = g();
    expected.PastPath = "/home/u/numbers";
    expected.ScriptsFolder = "/home/u/scripts";
    expected.PluginsFolder = "/home/u/plugins";
    expected.SoundsFolder = "/home/u/sounds";

    // A new object, so that whatever it holds afterwards can only have come from the store.
    NewGlobal();
    LoadSettings(g());
    // The start-up reads these two itself.
    EXPECT_EQ(User(kProKey, "IsWriteHistory"), "1");
    EXPECT_EQ(User(kProKey, "IsShowingMove"), "1");
    // Saved as "1" but not read by LoadSettings, so both are still false in the new object.
    expected.IsWriteHistory = expected.IsShowingMove = false;
    // The cast narrows the comparison to the settings; the rest of the global object is left out.
    // It yields only true or false, so the lines below repeat some fields to show their values on
    // a failure.
    EXPECT_TRUE(static_cast<const UserSettings&>(g()) == expected);
    EXPECT_EQ(g().SplashFont, expected.SplashFont);
    EXPECT_EQ(g().NumInfoFont, expected.NumInfoFont);
    EXPECT_EQ(g().ToolbarFile, "toolbar-blue");
    EXPECT_EQ(g().ArgResults, 2);
}

TEST_F(TallixpTest, SaveWritesInItsOrderAndNotTheReadOnlyValues) {
    FillAll(g());
    // PastPath would appear in the list of names below if it were written, and the scripts key
    // must stay missing.
    g().PastPath = "/must/not/be/written";
    g().ScriptsFolder = "/nor/this";
    auto engine = std::make_shared<RecordingEngine>();
    g().Engine = engine;
    SaveSettings(g());

    // The order is compared as well as the names.
    const std::vector<std::string> pro = {
        "DevCount", "ExpCount", "LogCount", "PiCount", "RadCount", "TypeNum", "MemListFile", "IsWriteHistory",
        "IsShowingMove", "ExpValue", "PiValue", "DelMoreExist", "DelMoreMuch", "DelMoreStep", "DegreezType",
        "HistoryPanel", "ArgResults", "ScreenSaverNoExist", "SaveCalcReport", "XPMenu", "SimpleNumFile",
        "MemListUpdate", "UseEffects", "ToolbarFile", "MinTray", "UseCache", "CacheSize", "ConvertCache",
        "UseStartLog", "UseMoreMemoryForSkins", "UseQuickRadical", "PageOrientationUp", "CalcFormulaRepeat",
        "UsingTrigonometryExact", "TrigonometryExact", "LoadingValuesFromFiles", "SummUpdate", "MultiUpdate",
        "ProcessorUsing"};
    EXPECT_EQ(UserValueNames(kProKey), pro);
    EXPECT_EQ(UserValueNames(kColorsKey), (std::vector<std::string>{"BGButton", "BGText", "Main", "LBText", "Memory"}));
    const std::vector<std::string> font = {"Name", "Bold", "Italic", "Size", "Charset", "Strikethrough", "Underline", "Weight"};
    EXPECT_EQ(UserValueNames(kSplashFontKey), font);
    EXPECT_EQ(UserValueNames(kNumInfoFontKey), font);
    EXPECT_EQ(UserValueNames(kSoundsKey), (std::vector<std::string>{"CloseEffectSoundFile", "CalcFinishSoundFile",
                                                                      "KeysScheme", "KeysSchemeEnabled", "CloseEffect"}));
    // TextSize is stored under the panels key, apart from the other numbers.
    EXPECT_EQ(UserValueNames(kPanelsKey), (std::vector<std::string>{"TextSize"}));
    EXPECT_EQ(User(kScriptsKey, ""), "<missing>");
    EXPECT_EQ(User(kSplashFontKey, "Size"), "9.75") << "the size is written with a point, whatever the locale";
    EXPECT_EQ(User(kSplashFontKey, "Bold"), "1");
    EXPECT_EQ(User(kColorsKey, "Memory"), "-5");

    // Saving hands the engine just these three; loading hands over many more.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"PiValue=3.14159", "UpdateSummIndex=2000", "UpdateMultiIndex=150"}));
    // Saving also carries TextSize, 40 in FillAll, over to the visible length.
    EXPECT_EQ(g().VisibleTextLen, 40);
}

TEST_F(TallixpTest, LoadOnAnEmptyKeyGivesEmptyReadingsAndHandsThemToTheEngine) {
    auto engine = std::make_shared<RecordingEngine>();
    g().Engine = engine;
    LoadSettings(g());
    EXPECT_TRUE(static_cast<const UserSettings&>(g()) == UserSettings{});
    // The engine is called for each of these even when nothing is stored, with 0 or an empty text.
    // Pi and e go over as texts, while the other precisions go as counts.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{
                                 "ConvertCache=0", "ProcessorUsing=0", "DelMoreExist=0", "DelMoreMuch=0",
                                 "DelMoreStep=0", "NumberType=0", "PiValue=", "RadExact=0", "LogrExact=0",
                                 "DevExact=0", "ExpValue=", "UpdateSummIndex=0", "UpdateMultiIndex=0"}));
}

// The number settings by the engines' own reader: a mode the suite does not know is the ordinary
// one (TypeNum 7 was kept as 7), a number beyond 32 bits is 0.
TEST_F(TallixpTest, LoadTakesTheNumberSettingsByTheEnginesRule) {
    // The mode is rounded before it is checked: "1.4" becomes 1, while 7 and -1 are no known modes
    // and become 0.
    for (const auto& [typed, mode] : {std::pair{"7", 0}, std::pair{"-1", 0}, std::pair{"2", 2}, std::pair{"1.4", 1}}) {
        SCOPED_TRACE(typed);
        SetUser(kProKey, "TypeNum", typed);
        SetUser(kProKey, "DevCount", "99999999999");
        SetUser(kProKey, "PiValue", "3.14");
        LoadSettings(g());
        EXPECT_EQ(g().TypeNum, mode);
        EXPECT_EQ(g().DevCount, 0);
        EXPECT_EQ(g().PiValue, "3.14");
    }
}

TEST_F(TallixpTest, LoadReadsTheStoredTextsInTheirForms) {
    auto engine = std::make_shared<RecordingEngine>();
    g().Engine = engine;
    SetUser(kProKey, "DevCount", "2.5");
    SetUser(kProKey, "LogCount", "3.5");
    SetUser(kProKey, "RadCount", "1e3");
    SetUser(kProKey, "DelMoreExist", "-1");
    SetUser(kSoundsKey, "KeysSchemeEnabled", "0.4");
    SetUser(kProKey, "UseEffects", "0.4");
    SetUser(kProKey, "ConvertCache", "1");
    SetUser(kProKey, "ProcessorUsing", "60");
    // SetUser stores texts, so the number value is put into the store directly. The length 4 is
    // given because the text would otherwise end at its first zero byte.
    ASSERT_TRUE(store_->SetValue(commonkit::HKEY_CURRENT_USER, kProKey, "TypeNum", platform::kSettingsNumber,
                                 std::string("\x02\0\0\0", 4)));
    LoadSettings(g());
    EXPECT_EQ(g().DevCount, 2);
    EXPECT_EQ(g().LogCount, 4);
    EXPECT_EQ(g().RadCount, 1000);
    EXPECT_TRUE(g().DelMoreExist);
    // The same stored "0.4" is false here and true in the next check, because the two settings use
    // different readers.
    EXPECT_FALSE(g().KeysSchemeEnabled) << "a rounded flag";
    EXPECT_TRUE(g().UseEffects) << "a plain flag";
    EXPECT_EQ(g().TypeNum, 0) << "a number value is not text and reads as empty";
    // The two engine settings handed over the moment they are read come first.
    ASSERT_GE(engine->calls.size(), 2u);
    EXPECT_EQ(engine->calls[0], "ConvertCache=1");
    EXPECT_EQ(engine->calls[1], "ProcessorUsing=60");

    // Saving after loading writes the values as read, so the stored texts take their plain form:
    // "2.5" becomes "2".
    SaveSettings(g());
    EXPECT_EQ(User(kProKey, "DelMoreExist"), "1") << "-1 is written back as 1";
    EXPECT_EQ(User(kProKey, "DevCount"), "2");
}
