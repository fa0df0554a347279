// The options confirm: which control value goes to which setting, engine property or panel
// value, in which order, and what reaches the settings store.
#include <gtest/gtest.h>

#include "TallixpTestSupport.h"
#include "numcore/engine/NumCore.h"
#include "tallixp/app/UserSettings.h"
#include "tallixp/options/OptionsValues.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

using namespace tallixp;
using namespace tallixp::testing;

namespace {

// Notes each call with its value in the order it came, so one comparison of the list checks
// values, order and missing or extra calls together.
class RecordingPanel : public OptionsPanelLink {
public:
    std::vector<std::string> calls;
    void UseCache(bool v) override { Note("UseCache", v); }
    void UseQuickRadical(bool v) override { Note("UseQuickRadical", v); }
    void UsingTrigonometryExact(bool v) override { Note("UsingTrigonometryExact", v); }
    void TrigonometryExact(std::int32_t v) override { Note("TrigonometryExact", v); }
    void CacheSize(std::int32_t v) override { Note("CacheSize", v); }
    void LoadCache() override { calls.push_back("LoadCache"); }

private:
    // A bool widens to long long and so reads as 1 or 0 in the list.
    void Note(const char* name, long long v) { calls.push_back(std::string(name) + "=" + std::to_string(v)); }
};

// Every control away from its design value.
OptionsValues Edited() {
    OptionsValues v;
    v.txtMemList = "/home/u/mem list.xml";
    v.chkMemListUpdate = true;
    v.cboNumType = 2;
    // A box with three states: Grayed has to reach the store as 2, not be flattened to on or off.
    v.chkMenuXP = Grayed;
    v.chkMinTray = true;
    v.chkQuickSkin = true;
    v.chkPageOrient = true;
    v.chkCalcFormula = true;
    v.udDev = 30;
    v.udRadical = 31;
    v.udLog = 32;
    v.chkDelMore = true;
    v.udDelMoreMuch = 40;
    v.udDelMoreStep = 41;
    v.udExpn = 7;
    v.txtNumExpn = "2.7182818";
    v.udPi = 10;
    v.txtPiNum = "3.1415926535";
    v.chkValuesInFiles = true;
    v.txtSimpleNum = "/home/u/primes.txt";
    v.chkIsHistoryWrite = true;
    v.chkIsShowMove = true;
    v.chkScreenSaverNoExist = true;
    v.chkCalcSave = true;
    v.chkStartLog = true;
    v.txtTablo = "50";
    v.cboTrigonometryUnits = 1;
    v.cboAreaFunc = 2;
    v.chkTrigonomExact = true;
    // Box text with a half in it, to show the rounding on the way: the setting and the panel both
    // get 12.
    v.txtTrigonomExact = "12.5";
    v.udOptimizationSum = 2500;
    v.udOptimizationMulti = 350;
    v.fsbProcessor = 70;
    // The cache size below reaches the panel and the store only while this is on.
    v.chkUseCache = true;
    v.udCacheSize = 3;
    v.chkConvertCache = true;
    v.chkQuickRadical = true;
    v.chkEffects = true;
    v.cboCloseEffect = 11;
    v.txtCloseEffectSound = "/s/close.wav";
    v.txtCalcFinishSound = "/s/done.wav";
    v.chkKeysScheme = true;
    v.txtKeyScheme = "/s/keys.xml";
    v.cboToolbar = "blue.xml";
    return v;
}

class OptionsApplyTest : public TallixpTest {
protected:
    void SetUp() override {
        TallixpTest::SetUp();
        g().Engine = engine;
    }
    // The test shares the engine with the globals, so it can still read the recorded calls after
    // ApplyOptions.
    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
    RecordingPanel panel;
};

}  // namespace

// ApplyOptions also saves, so no separate call is needed before the store is read back. The store
// holds texts: switches appear as "1" and numbers as decimal digits.
TEST_F(OptionsApplyTest, EveryControlReachesItsSettingInTheStore) {
    ApplyOptions(Edited(), g(), &panel);
    struct Row {
        const char* key;
        const char* name;
        const char* text;
    };
    const char* P = kProKey;
    const char* S = kSoundsKey;
    const Row rows[] = {
        {P, "MemListFile", "/home/u/mem list.xml"}, {P, "MemListUpdate", "1"}, {P, "TypeNum", "2"},
        {P, "XPMenu", "2"}, {P, "MinTray", "1"}, {P, "UseMoreMemoryForSkins", "1"},
        {P, "PageOrientationUp", "1"}, {P, "CalcFormulaRepeat", "1"}, {P, "DevCount", "30"},
        {P, "RadCount", "31"}, {P, "LogCount", "32"}, {P, "DelMoreExist", "1"}, {P, "DelMoreMuch", "40"},
        {P, "DelMoreStep", "41"}, {P, "ExpCount", "7"}, {P, "ExpValue", "2.7182818"}, {P, "PiCount", "10"},
        {P, "PiValue", "3.1415926535"}, {P, "LoadingValuesFromFiles", "1"}, {P, "SimpleNumFile", "/home/u/primes.txt"},
        {P, "IsWriteHistory", "1"}, {P, "IsShowingMove", "1"}, {P, "ScreenSaverNoExist", "1"},
        {P, "SaveCalcReport", "1"}, {P, "UseStartLog", "1"}, {kPanelsKey, "TextSize", "50"},
        {P, "DegreezType", "1"}, {P, "ArgResults", "2"}, {P, "UsingTrigonometryExact", "1"},
        {P, "TrigonometryExact", "12"}, {P, "SummUpdate", "2500"}, {P, "MultiUpdate", "350"},
        {P, "ProcessorUsing", "70"}, {P, "UseCache", "1"}, {P, "CacheSize", "3"}, {P, "ConvertCache", "1"},
        {P, "UseQuickRadical", "1"}, {P, "UseEffects", "1"}, {S, "CloseEffect", "11"},
        {S, "CloseEffectSoundFile", "/s/close.wav"}, {S, "CalcFinishSoundFile", "/s/done.wav"},
        {S, "KeysScheme", "/s/keys.xml"}, {S, "KeysSchemeEnabled", "1"}, {P, "ToolbarFile", "blue.xml"},
    };
    // Each row names its setting on failure, since the compared texts repeat, above all the many
    // "1"s.
    for (const Row& r : rows) EXPECT_EQ(User(r.key, r.name), r.text) << r.name;
}

// Both lists are compared whole, so a swapped, dropped or added call fails the test. A new option
// that goes to the engine or the panel needs its entry here at the right place.
TEST_F(OptionsApplyTest, EngineAndPanelTakeTheirValuesInOrder) {
    ApplyOptions(Edited(), g(), &panel);
    EXPECT_EQ(engine->calls, (std::vector<std::string>{
                                 "NumberType=2", "DevExact=30", "LogrExact=32", "RadExact=31", "DelMoreExist=1",
                                 "DelMoreMuch=40", "DelMoreStep=41", "UpdateSummIndex=2500",
                                 "UpdateMultiIndex=350", "ConvertCache=1",
                                 // SaveSettings hands these over once more.
                                 "PiValue=3.1415926535", "UpdateSummIndex=2500", "UpdateMultiIndex=350"}));
    // The size comes before LoadCache, so the cache is loaded with the new size already set.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"UseCache=1", "UseQuickRadical=1", "UsingTrigonometryExact=1",
                                                     "TrigonometryExact=12", "CacheSize=3", "LoadCache"}));
    // The text of txtTablo has two targets: this running value and the stored TextSize.
    EXPECT_EQ(g().VisibleTextLen, 50);
}

// With the cache off the panel is still told UseCache=0, but gets neither a size nor a LoadCache.
// The 2 in the control is dropped and the store keeps 5. An empty toolbar name means no choice and
// leaves the saved one.
TEST_F(OptionsApplyTest, CacheOffLeavesTheCacheSizeAndTheSavedToolbarAlone) {
    g().CacheSize = 5;
    g().ToolbarFile = "kept.xml";
    OptionsValues v = Edited();
    v.chkUseCache = false;
    v.udCacheSize = 2;
    v.cboToolbar.clear();
    ApplyOptions(v, g(), &panel);
    EXPECT_EQ(User(kProKey, "CacheSize"), "5");
    EXPECT_EQ(User(kProKey, "ToolbarFile"), "kept.xml");
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"UseCache=0", "UseQuickRadical=1", "UsingTrigonometryExact=1",
                                                     "TrigonometryExact=12"}));
}

// The display size is held within 16 bits and the precision within 32, each at both ends. Within
// these limits a negative precision passes unchanged, as -5 shows, and an empty box counts as 0.
TEST_F(OptionsApplyTest, BoxTextsOutsideTheirRangeAreHeldWithinIt) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"70000", "32767", "99999999999", "2147483647"},
        {"-70000", "-32768", "-5", "-5"},
        {"", "0", "", "0"},
    };
    for (const auto& [tablo, size, precision, stored] : cases) {
        OptionsValues v = Edited();
        v.txtTablo = tablo;
        v.txtTrigonomExact = precision;
        // Without a panel link the values still go to the globals and the store.
        ApplyOptions(v, g(), nullptr);
        EXPECT_EQ(User(kPanelsKey, "TextSize"), size) << tablo;
        EXPECT_EQ(User(kProKey, "TrigonometryExact"), stored) << precision;
    }
}

// The old name ArcResults stays in the store with 2 through the whole test, so each later step
// also shows that it no longer counts once ArgResults is there.
TEST_F(OptionsApplyTest, TheAreaFunctionUnitIsReadUnderItsSavedNameWithTheOldOneAsFallback) {
    SetUser(kProKey, "ArcResults", "2");
    LoadSettings(g());
    EXPECT_EQ(g().ArgResults, 2) << "older settings";
    SetUser(kProKey, "ArgResults", "1");
    LoadSettings(g());
    EXPECT_EQ(g().ArgResults, 1) << "the name SaveSettings writes wins";
    OptionsValues v = Edited();
    // Zero is the telling value: a load that took a saved 0 for a missing entry would fall back to
    // the old 2.
    v.cboAreaFunc = 0;
    ApplyOptions(v, g(), nullptr);
    LoadSettings(g());
    EXPECT_EQ(g().ArgResults, 0) << "a saved unit survives the next start";
}

TEST_F(OptionsApplyTest, TheRealEngineAndPanelTakeTheValues) {
    auto core = std::make_shared<numcore::NumCore>(reg_);
    g().AttachEngine(core);
    // These locals are destroyed in reverse order, so the link goes before the panel it was built
    // on, and the panel before its globals.
    PanelGlobals panels;
    panels.Settings = reg_;
    g().Panels = &panels;
    GroupPanel groupPanel(panels);
    GroupPanelOptionsLink link(groupPanel);
    OptionsValues v = Edited();
    // Keeps this run to the plain values: with the cache on, ApplyOptions would also have the real
    // panel load its cache.
    v.chkUseCache = false;
    ApplyOptions(v, g(), &link);
    EXPECT_EQ(core->DevExact(), 30);
    EXPECT_EQ(core->LogrExact(), 32);
    EXPECT_EQ(core->RadExact(), 31);
    EXPECT_EQ(core->DelMoreMuch(), 40);
    EXPECT_EQ(core->UpdateSummIndex(), 2500);
    EXPECT_TRUE(core->ConvertCache());
    // The choice 2 of the number type arrives twice, as the engine's base-256 mode here and as the
    // plain number in the panel globals.
    EXPECT_EQ(core->NumberType(), numcore::Extrem256);
    EXPECT_EQ(panels.TypeNum, 2);
    EXPECT_TRUE(groupPanel.UseQuickRadical());
    EXPECT_TRUE(groupPanel.UsingTrigonometryExact());
    EXPECT_EQ(groupPanel.TrigonometryExact(), 12);
    EXPECT_FALSE(groupPanel.UseCache());
    // The panel globals live on this test's stack while g() outlives it, so the pointer must be
    // cleared before they go. EXPECT checks carry on after a failure and still reach this line; an
    // ASSERT above would return without it.
    g().Panels = nullptr;
}
