/*
 * Turns the machine-wide defaults into the running settings and the user's own registry entries in
 * one pass. Typed values go from the machine hive into g, and from there both to the engine and to
 * the user hive, so steps 3 to 5 rely on the fields filled before them. Entries that step 4 does
 * not write travel as plain text through Copier. The marker that IsFirstRun tests comes after all
 * the rest, so a pass ended early by an exception is repeated at the next start.
 */
#include "tallixp/app/DefaultSettings.h"

#include <string>

#include "numcore/engine/CutPlaces.h"
#include "platform/Folders.h"
#include "panelkit/program/EngineLink.h"
#include "tallixp/app/SettingsForms.h"
#include "tallixp/app/UserSettings.h"

namespace tallixp {

using commonkit::HKEY_CURRENT_USER;
using commonkit::HKEY_LOCAL_MACHINE;

namespace {

// Reads a value of the machine hive in one of the copy's kinds and remembers the text that the
// user key gets for it.
class Copier {
public:
    explicit Copier(commonkit::Registries& reg) : reg_(reg) {}

    // Reads the machine hive only, as User writes the user hive only, so a copy cannot change the
    // defaults it reads from.
    std::string Machine(const std::string& key, const std::string& name) {
        return reg_.GetSettingString(HKEY_LOCAL_MACHINE, key, name, "");
    }
    void User(const std::string& key, const std::string& name, const std::string& value) {
        reg_.SaveSettingString(HKEY_CURRENT_USER, key, name, value);
    }
    // raw: the machine text as it is.
    void Raw(const std::string& key, const std::string& name) { User(key, name, Machine(key, name)); }

private:
    // Held by reference: the registries must outlive the Copier, which here is a local of
    // CopyDefaultSettings.
    commonkit::Registries& reg_;
};

}  // namespace

// Looks only at whether the marker is empty, not at its text, so a folder path that
// CopyDefaultSettings put there counts as well as a machine-wide value.
bool IsFirstRun(Global& g) {
    return g.RegistrySettings->GetSettingString(HKEY_CURRENT_USER, kTallixKey, "", "").empty();
}

// Needs g.RegistrySettings to be set, since it is dereferenced at once; g.Engine may be null. User
// entries of the same names are overwritten unseen, so the caller has to ask IsFirstRun first.
void CopyDefaultSettings(Global& g) {
    commonkit::Registries& reg = *g.RegistrySettings;
    Copier c(reg);
    // These helpers fetch the machine text and pass it to the reader for one kind of setting. The
    // helper has to suit the field, because step 4 writes the parsed field and not the text that
    // was read.
    auto text = [&](const char* key, const char* name) { return c.Machine(key, name); };
    auto whole = [&](const char* key, const char* name) { return ReadInt32(text(key, name)); };
    auto shortInt = [&](const char* key, const char* name) { return ReadInt16(text(key, name)); };
    auto flag = [&](const char* key, const char* name) { return ReadFlag(text(key, name)); };
    auto flag16 = [&](const char* key, const char* name) { return ReadRoundedFlag(text(key, name)); };

    // 1. Tables A and C and TextSize from the machine hive into the settings.
    g.DevCount = whole(kProKey, "DevCount");
    g.ExpCount = shortInt(kProKey, "ExpCount");
    g.LogCount = whole(kProKey, "LogCount");
    g.PiCount = shortInt(kProKey, "PiCount");
    g.RadCount = whole(kProKey, "RadCount");
    g.TypeNum = whole(kProKey, "TypeNum");
    g.MemListFile = text(kProKey, "MemListFile");
    g.Colors.BGButton = whole(kColorsKey, "BGButton");
    g.Colors.BGText = whole(kColorsKey, "BGText");
    g.Colors.Main = whole(kColorsKey, "Main");
    g.Colors.LBText = whole(kColorsKey, "LBText");
    g.Colors.Memory = whole(kColorsKey, "Memory");
    // Never taken from the machine hive: every user starts with both off.
    g.IsWriteHistory = false;
    g.IsShowingMove = false;
    g.ExpValue = text(kProKey, "ExpValue");
    g.PiValue = text(kProKey, "PiValue");
    g.DelMoreExist = flag(kProKey, "DelMoreExist");
    g.DelMoreMuch = whole(kProKey, "DelMoreMuch");
    g.DelMoreStep = whole(kProKey, "DelMoreStep");
    g.DegreezType = whole(kProKey, "DegreezType");
    g.HistoryPanel = flag(kProKey, "HistoryPanel");
    g.ArgResults = whole(kProKey, "ArgResults");
    g.ScreenSaverNoExist = flag(kProKey, "ScreenSaverNoExist");
    g.SaveCalcReport = flag(kProKey, "SaveCalcReport");
    g.XPMenu = whole(kProKey, "XPMenu");
    g.SimpleNumFile = text(kProKey, "SimpleNumFile");
    g.MemListUpdate = flag(kProKey, "MemListUpdate");
    g.UseEffects = flag(kProKey, "UseEffects");
    g.MinTray = flag(kProKey, "MinTray");
    g.UseCache = flag(kProKey, "UseCache");
    g.CacheSize = whole(kProKey, "CacheSize");
    g.ConvertCache = flag(kProKey, "ConvertCache");
    g.UseStartLog = flag(kProKey, "UseStartLog");
    g.UseMoreMemoryForSkins = flag(kProKey, "UseMoreMemoryForSkins");
    g.UsingTrigonometryExact = flag(kProKey, "UsingTrigonometryExact");
    g.SummUpdate = whole(kProKey, "SummUpdate");
    g.MultiUpdate = whole(kProKey, "MultiUpdate");
    g.ProcessorUsing = shortInt(kProKey, "ProcessorUsing");
    g.PageOrientationUp = flag(kProKey, "PageOrientationUp");
    g.CalcFormulaRepeat = flag(kProKey, "CalcFormulaRepeat");
    g.TrigonometryExact = whole(kProKey, "TrigonometryExact");
    g.SoundsFolder = text(kSoundsKey, "");
    g.CloseEffectSoundFile = text(kSoundsKey, "CloseEffectSoundFile");
    g.CalcFinishSoundFile = text(kSoundsKey, "CalcFinishSoundFile");
    g.KeysScheme = text(kSoundsKey, "KeysScheme");
    // Read with another reader than the flags above, yet step 4 writes it with the same putFlag,
    // so the user's entry has the common flag form.
    g.KeysSchemeEnabled = flag16(kSoundsKey, "KeysSchemeEnabled");
    g.CloseEffect = shortInt(kSoundsKey, "CloseEffect");
    // Parsed for g only: step 4 has no line for it, and the user key gets the machine text
    // unchanged from the kPanelsKey row in step 6.
    g.TextSize = shortInt(kPanelsKey, "TextSize");

    // 2. The two fonts.
    g.SplashFont = ReadFont(reg, HKEY_LOCAL_MACHINE, kSplashFontKey);
    g.NumInfoFont = ReadFont(reg, HKEY_LOCAL_MACHINE, kNumInfoFontKey);

    // 3. The engine's share.
    if (EngineLink* e = g.Engine.get()) {
        // Reached only with an engine present; without one the settings still go to g and the user
        // key.
        e->ConvertCache(g.ConvertCache);
        e->ProcessorUsing(g.ProcessorUsing);
        e->DelMoreExist(g.DelMoreExist);
        e->DelMoreMuch(g.DelMoreMuch);
        e->DelMoreStep(g.DelMoreStep);
        e->NumberType(g.TypeNum);
        e->PiValue(g.PiValue);
        // The three counts go in by position, as DevCount, RadCount, LogCount, which is not the
        // order in which they were read. ExpCount and PiCount are not among them.
        numcore::GiveCutPlaces({g.DevCount, g.RadCount, g.LogCount}, *e);
        e->ExpValue(g.ExpValue);
        e->UpdateSummIndex(g.SummUpdate);
        e->UpdateMultiIndex(g.MultiUpdate);
    }

    // 4. Table A, the fonts, Table C into the user key.
    reg.CreateKey(HKEY_CURRENT_USER, kProKey);
    auto put = [&](const char* key, const char* name, const std::string& value) { c.User(key, name, value); };
    auto putInt = [&](const char* key, const char* name, std::int64_t v) { put(key, name, WriteInt(v)); };
    auto putFlag = [&](const char* key, const char* name, bool v) { put(key, name, WriteFlag(v)); };
    // From here on the source is g, no longer the machine hive. A setting added to step 1 needs a
    // line here too, or the user key will lack it.
    putInt(kProKey, "DevCount", g.DevCount);
    putInt(kProKey, "ExpCount", g.ExpCount);
    putInt(kProKey, "LogCount", g.LogCount);
    putInt(kProKey, "PiCount", g.PiCount);
    putInt(kProKey, "RadCount", g.RadCount);
    putInt(kProKey, "TypeNum", g.TypeNum);
    put(kProKey, "MemListFile", g.MemListFile);
    putInt(kColorsKey, "BGButton", g.Colors.BGButton);
    putInt(kColorsKey, "BGText", g.Colors.BGText);
    putInt(kColorsKey, "Main", g.Colors.Main);
    putInt(kColorsKey, "LBText", g.Colors.LBText);
    putInt(kColorsKey, "Memory", g.Colors.Memory);
    // Fixed texts that match the two fields set to false in step 1. The machine hive is not asked
    // for these names, so a value there has no effect here.
    put(kProKey, "IsWriteHistory", "0");
    put(kProKey, "IsShowingMove", "0");
    put(kProKey, "ExpValue", g.ExpValue);
    put(kProKey, "PiValue", g.PiValue);
    putFlag(kProKey, "DelMoreExist", g.DelMoreExist);
    putInt(kProKey, "DelMoreMuch", g.DelMoreMuch);
    putInt(kProKey, "DelMoreStep", g.DelMoreStep);
    putInt(kProKey, "DegreezType", g.DegreezType);
    putFlag(kProKey, "HistoryPanel", g.HistoryPanel);
    putInt(kProKey, "ArgResults", g.ArgResults);
    putFlag(kProKey, "ScreenSaverNoExist", g.ScreenSaverNoExist);
    putFlag(kProKey, "SaveCalcReport", g.SaveCalcReport);
    putInt(kProKey, "XPMenu", g.XPMenu);
    put(kProKey, "SimpleNumFile", g.SimpleNumFile);
    putFlag(kProKey, "MemListUpdate", g.MemListUpdate);
    putFlag(kProKey, "UseEffects", g.UseEffects);
    putFlag(kProKey, "MinTray", g.MinTray);
    putFlag(kProKey, "UseCache", g.UseCache);
    putInt(kProKey, "CacheSize", g.CacheSize);
    putFlag(kProKey, "ConvertCache", g.ConvertCache);
    putFlag(kProKey, "UseStartLog", g.UseStartLog);
    putFlag(kProKey, "UseMoreMemoryForSkins", g.UseMoreMemoryForSkins);
    putFlag(kProKey, "UsingTrigonometryExact", g.UsingTrigonometryExact);
    putInt(kProKey, "SummUpdate", g.SummUpdate);
    putInt(kProKey, "MultiUpdate", g.MultiUpdate);
    putInt(kProKey, "ProcessorUsing", g.ProcessorUsing);
    putFlag(kProKey, "PageOrientationUp", g.PageOrientationUp);
    putFlag(kProKey, "CalcFormulaRepeat", g.CalcFormulaRepeat);
    putInt(kProKey, "TrigonometryExact", g.TrigonometryExact);
    WriteFont(reg, HKEY_CURRENT_USER, kSplashFontKey, g.SplashFont);
    WriteFont(reg, HKEY_CURRENT_USER, kNumInfoFontKey, g.NumInfoFont);
    put(kSoundsKey, "", g.SoundsFolder);
    put(kSoundsKey, "CloseEffectSoundFile", g.CloseEffectSoundFile);
    put(kSoundsKey, "CalcFinishSoundFile", g.CalcFinishSoundFile);
    put(kSoundsKey, "KeysScheme", g.KeysScheme);
    putFlag(kSoundsKey, "KeysSchemeEnabled", g.KeysSchemeEnabled);
    putInt(kSoundsKey, "CloseEffect", g.CloseEffect);

    // 5.
    g.VisibleTextLen = g.TextSize;

    // 6. Table D, unchanged.
    static const char* const kRaw[][2] = {
        {kSettingsKey, ""},
        {kDinamicKey, ""},
        {kLanguagesKey, ""},
        {kLanguagesKey, "Default"},
        {kPanelsKey, ""},
        {kPanelsKey, "Default"},
        {kPanelsKey, "TextSize"},
        {kPluginsKey, ""},
        {kPluginsKey, "1"},
        {kPluginsKey, "2"},
        {"Software\\Tallix\\Settings\\Plugins\\SamplePlug", ""},
        {"Software\\Tallix\\Settings\\Plugins\\SamplePlug", "Title"},
        {"Software\\Tallix\\Settings\\Plugins\\Benchmark", ""},
        {"Software\\Tallix\\Settings\\Plugins\\Benchmark", "Title"},
        {"Software\\Tallix\\Settings\\Plugins\\GridPad", "Path"},
        {"Software\\Tallix\\Settings\\Plugins\\GridPad", "UseLogin"},
        {"Software\\Tallix\\Settings\\Plugins\\GridPad", "WinX"},
        {"Software\\Tallix\\Settings\\Plugins\\GridPad", "WinY"},
        {kScriptsKey, ""},
        {kSkinsKey, ""},
        {kProSkinsKey, ""},
        {kProKey, "Skins"},
        {kProKey, "ToolbarFile"},
    };
    // The texts go over without being parsed. Plug-ins are named row by row and not searched for,
    // so a further plug-in key is copied only once it has its rows in the table.
    for (const auto& row : kRaw) c.Raw(row[0], row[1]);

    // 7. The skin list, up to its first gap.
    for (int n = 1;; ++n) {
        // Entries are named by plain decimal numbers from 1. With 1, 2 and 4 present the loop
        // copies two skins, finds 3 empty and stops, so 4 is not reached.
        const std::string number = std::to_string(n);
        const std::string skin = c.Machine(kProSkinsKey, number);
        if (skin.empty()) break;
        c.User(kProSkinsKey, number, skin);
        // The entry's text doubles as the name of the skin's own subkey. If entry 1 holds Blue,
        // the three values are taken from the subkey Blue under kProSkinsKey.
        const std::string key = std::string(kProSkinsKey) + "\\" + skin;
        c.Raw(key, "");
        c.Raw(key, "Caption");
        c.Raw(key, "Path");
    }

    // 8. The program's folder.
    c.Raw(kProKey, "");

    // 9. The marker, last. An empty marker would make every later start copy again over
    // the user's own settings.
    std::string marker = c.Machine(kTallixKey, "");
    if (marker.empty()) {
        // The folder set in g goes before the platform's data folder, which is asked only when g
        // has none.
        marker = g.DataFolder.empty() ? platform::DataDir().string() : g.DataFolder.string();
    }
    c.User(kTallixKey, "", marker);
}

}  // namespace tallixp
