#include "tallixp/app/UserSettings.h"

#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/ProValues.h"
#include "panelkit/program/EngineLink.h"
#include "tallixp/app/SettingsForms.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

using commonkit::HKEY_CURRENT_USER;

namespace {

class Reader {
public:
    Reader(commonkit::Registries& reg, std::uint32_t root) : reg_(reg), root_(root) {}
    std::string Text(const char* key, const char* name) {
        return reg_.GetSettingString(root_, key, name, "");
    }
    std::int16_t Int16(const char* key, const char* name) { return ReadInt16(Text(key, name)); }
    std::int32_t Int32(const char* key, const char* name) { return ReadInt32(Text(key, name)); }
    bool Flag(const char* key, const char* name) { return ReadFlag(Text(key, name)); }
    bool RoundedFlag(const char* key, const char* name) { return ReadRoundedFlag(Text(key, name)); }

private:
    commonkit::Registries& reg_;
    std::uint32_t root_;
};

class Writer {
public:
    explicit Writer(commonkit::Registries& reg) : reg_(reg) {}
    void Text(const char* key, const char* name, const std::string& value) {
        reg_.SaveSettingString(HKEY_CURRENT_USER, key, name, value);
    }
    void Int(const char* key, const char* name, std::int64_t value) { Text(key, name, WriteInt(value)); }
    void Flag(const char* key, const char* name, bool value) { Text(key, name, WriteFlag(value)); }

private:
    commonkit::Registries& reg_;
};

}  // namespace

FontDescription ReadFont(commonkit::Registries& reg, std::uint32_t root, const std::string& key) {
    auto text = [&](const char* name) { return reg.GetSettingString(root, key, name, ""); };
    FontDescription f;
    f.Name = text("Name");
    f.Bold = ReadRoundedFlag(text("Bold"));
    f.Italic = ReadRoundedFlag(text("Italic"));
    f.Size = ReadFontSize(text("Size"));
    f.Charset = ReadInt16(text("Charset"));
    f.Strikethrough = ReadRoundedFlag(text("Strikethrough"));
    f.Underline = ReadRoundedFlag(text("Underline"));
    f.Weight = ReadInt16(text("Weight"));
    return f;
}

void WriteFont(commonkit::Registries& reg, std::uint32_t root, const std::string& key,
               const FontDescription& f) {
    auto put = [&](const char* name, const std::string& value) {
        reg.SaveSettingString(root, key, name, value);
    };
    put("Name", f.Name);
    put("Bold", WriteFlag(f.Bold));
    put("Italic", WriteFlag(f.Italic));
    put("Size", WriteFontSize(f.Size));
    put("Charset", WriteInt(f.Charset));
    put("Strikethrough", WriteFlag(f.Strikethrough));
    put("Underline", WriteFlag(f.Underline));
    put("Weight", WriteInt(f.Weight));
}

void LoadSettings(Global& g) {
    Reader in(*g.RegistrySettings, HKEY_CURRENT_USER);
    EngineLink* engine = g.Engine.get();

    const numcore::ProValues pro = numcore::ReadProValues(*g.RegistrySettings);
    g.DevCount = pro.places.quotients;
    g.ExpCount = in.Int16(kProKey, "ExpCount");
    g.LogCount = pro.places.logarithms;
    g.PiCount = in.Int16(kProKey, "PiCount");
    g.RadCount = pro.places.roots;
    g.ExpValue = pro.expValue;
    g.PiValue = pro.piValue;
    g.SummUpdate = in.Int32(kProKey, "SummUpdate");
    g.MultiUpdate = in.Int32(kProKey, "MultiUpdate");
    g.SimpleNumFile = in.Text(kProKey, "SimpleNumFile");
    g.TypeNum = pro.typeNum;
    if (g.Panels) g.Panels->TypeNum = g.TypeNum;
    g.PastPath = in.Text(kProKey, "PastPath");
    g.MemListFile = in.Text(kProKey, "MemListFile");
    g.Colors.BGButton = in.Int32(kColorsKey, "BGButton");
    g.Colors.BGText = in.Int32(kColorsKey, "BGText");
    g.Colors.Main = in.Int32(kColorsKey, "Main");
    g.Colors.LBText = in.Int32(kColorsKey, "LBText");
    g.Colors.Memory = in.Int32(kColorsKey, "Memory");
    g.DelMoreExist = in.Flag(kProKey, "DelMoreExist");
    g.ScreenSaverNoExist = in.Flag(kProKey, "ScreenSaverNoExist");
    g.UseEffects = in.Flag(kProKey, "UseEffects");
    g.MinTray = in.Flag(kProKey, "MinTray");
    g.UseCache = in.Flag(kProKey, "UseCache");
    g.CacheSize = in.Int32(kProKey, "CacheSize");
    g.ConvertCache = in.Flag(kProKey, "ConvertCache");
    if (engine) engine->ConvertCache(g.ConvertCache);
    g.UseStartLog = in.Flag(kProKey, "UseStartLog");
    g.DelMoreMuch = in.Int32(kProKey, "DelMoreMuch");
    g.DelMoreStep = in.Int32(kProKey, "DelMoreStep");
    g.DegreezType = in.Int32(kProKey, "DegreezType");
    g.HistoryPanel = in.Flag(kProKey, "HistoryPanel");
    g.SaveCalcReport = in.Flag(kProKey, "SaveCalcReport");
    g.MemListUpdate = in.Flag(kProKey, "MemListUpdate");
    g.TextSize = in.Int16(kPanelsKey, "TextSize");
    g.ProcessorUsing = in.Int16(kProKey, "ProcessorUsing");
    if (engine) engine->ProcessorUsing(g.ProcessorUsing);
    // Older settings keep the area-function unit under ArcResults.
    g.ArgResults = ReadInt32(g.RegistrySettings->GetSettingString(
        HKEY_CURRENT_USER, kProKey, "ArgResults",
        g.RegistrySettings->GetSettingString(HKEY_CURRENT_USER, kProKey, "ArcResults", "")));
    g.ScriptsFolder = in.Text(kScriptsKey, "");
    g.XPMenu = in.Int32(kProKey, "XPMenu");
    g.PluginsFolder = in.Text(kPluginsKey, "");
    g.UseMoreMemoryForSkins = in.Flag(kProKey, "UseMoreMemoryForSkins");
    g.PageOrientationUp = in.Flag(kProKey, "PageOrientationUp");
    g.CalcFormulaRepeat = in.Flag(kProKey, "CalcFormulaRepeat");
    g.UsingTrigonometryExact = in.Flag(kProKey, "UsingTrigonometryExact");
    g.TrigonometryExact = in.Int32(kProKey, "TrigonometryExact");
    g.LoadingValuesFromFiles = in.Flag(kProKey, "LoadingValuesFromFiles");
    g.SplashFont = ReadFont(*g.RegistrySettings, HKEY_CURRENT_USER, kSplashFontKey);
    g.NumInfoFont = ReadFont(*g.RegistrySettings, HKEY_CURRENT_USER, kNumInfoFontKey);
    g.CloseEffectSoundFile = in.Text(kSoundsKey, "CloseEffectSoundFile");
    g.CalcFinishSoundFile = in.Text(kSoundsKey, "CalcFinishSoundFile");
    g.KeysScheme = in.Text(kSoundsKey, "KeysScheme");
    g.KeysSchemeEnabled = in.RoundedFlag(kSoundsKey, "KeysSchemeEnabled");
    g.SoundsFolder = in.Text(kSoundsKey, "");
    g.CloseEffect = in.Int16(kSoundsKey, "CloseEffect");
    g.UseQuickRadical = in.Flag(kProKey, "UseQuickRadical");
    // SaveSettings writes the toolbar theme back; without reading it here a save would empty it.
    g.ToolbarFile = in.Text(kProKey, "ToolbarFile");

    if (engine) {
        engine->DelMoreExist(g.DelMoreExist);
        engine->DelMoreMuch(g.DelMoreMuch);
        engine->DelMoreStep(g.DelMoreStep);
        engine->NumberType(g.TypeNum);
        engine->PiValue(g.PiValue);
        numcore::GiveCutPlaces({g.DevCount, g.RadCount, g.LogCount}, *engine);
        engine->ExpValue(g.ExpValue);
        engine->UpdateSummIndex(g.SummUpdate);
        engine->UpdateMultiIndex(g.MultiUpdate);
    }
}

void SaveSettings(Global& g) {
    Writer out(*g.RegistrySettings);

    out.Int(kProKey, "DevCount", g.DevCount);
    out.Int(kProKey, "ExpCount", g.ExpCount);
    out.Int(kProKey, "LogCount", g.LogCount);
    out.Int(kProKey, "PiCount", g.PiCount);
    out.Int(kProKey, "RadCount", g.RadCount);
    out.Int(kProKey, "TypeNum", g.TypeNum);
    out.Text(kProKey, "MemListFile", g.MemListFile);
    out.Int(kColorsKey, "BGButton", g.Colors.BGButton);
    out.Int(kColorsKey, "BGText", g.Colors.BGText);
    out.Int(kColorsKey, "Main", g.Colors.Main);
    out.Int(kColorsKey, "LBText", g.Colors.LBText);
    out.Int(kColorsKey, "Memory", g.Colors.Memory);
    out.Flag(kProKey, "IsWriteHistory", g.IsWriteHistory);
    out.Flag(kProKey, "IsShowingMove", g.IsShowingMove);
    out.Text(kProKey, "ExpValue", g.ExpValue);
    out.Text(kProKey, "PiValue", g.PiValue);
    out.Flag(kProKey, "DelMoreExist", g.DelMoreExist);
    out.Int(kProKey, "DelMoreMuch", g.DelMoreMuch);
    out.Int(kProKey, "DelMoreStep", g.DelMoreStep);
    out.Int(kProKey, "DegreezType", g.DegreezType);
    out.Flag(kProKey, "HistoryPanel", g.HistoryPanel);
    out.Int(kProKey, "ArgResults", g.ArgResults);
    out.Flag(kProKey, "ScreenSaverNoExist", g.ScreenSaverNoExist);
    out.Flag(kProKey, "SaveCalcReport", g.SaveCalcReport);
    out.Int(kProKey, "XPMenu", g.XPMenu);
    out.Text(kProKey, "SimpleNumFile", g.SimpleNumFile);
    out.Flag(kProKey, "MemListUpdate", g.MemListUpdate);
    out.Flag(kProKey, "UseEffects", g.UseEffects);
    out.Text(kProKey, "ToolbarFile", g.ToolbarFile);
    out.Flag(kProKey, "MinTray", g.MinTray);
    out.Flag(kProKey, "UseCache", g.UseCache);
    out.Int(kProKey, "CacheSize", g.CacheSize);
    out.Flag(kProKey, "ConvertCache", g.ConvertCache);
    out.Flag(kProKey, "UseStartLog", g.UseStartLog);
    out.Flag(kProKey, "UseMoreMemoryForSkins", g.UseMoreMemoryForSkins);
    out.Flag(kProKey, "UseQuickRadical", g.UseQuickRadical);
    out.Flag(kProKey, "PageOrientationUp", g.PageOrientationUp);
    out.Flag(kProKey, "CalcFormulaRepeat", g.CalcFormulaRepeat);
    out.Flag(kProKey, "UsingTrigonometryExact", g.UsingTrigonometryExact);
    out.Int(kProKey, "TrigonometryExact", g.TrigonometryExact);
    out.Flag(kProKey, "LoadingValuesFromFiles", g.LoadingValuesFromFiles);
    out.Int(kProKey, "SummUpdate", g.SummUpdate);
    out.Int(kProKey, "MultiUpdate", g.MultiUpdate);
    out.Int(kProKey, "ProcessorUsing", g.ProcessorUsing);
    out.Int(kPanelsKey, "TextSize", g.TextSize);
    WriteFont(*g.RegistrySettings, HKEY_CURRENT_USER, kSplashFontKey, g.SplashFont);
    WriteFont(*g.RegistrySettings, HKEY_CURRENT_USER, kNumInfoFontKey, g.NumInfoFont);
    out.Text(kSoundsKey, "CloseEffectSoundFile", g.CloseEffectSoundFile);
    out.Text(kSoundsKey, "CalcFinishSoundFile", g.CalcFinishSoundFile);
    out.Text(kSoundsKey, "KeysScheme", g.KeysScheme);
    out.Flag(kSoundsKey, "KeysSchemeEnabled", g.KeysSchemeEnabled);
    out.Int(kSoundsKey, "CloseEffect", g.CloseEffect);

    if (EngineLink* engine = g.Engine.get()) {
        engine->PiValue(g.PiValue);
        engine->UpdateSummIndex(g.SummUpdate);
        engine->UpdateMultiIndex(g.MultiUpdate);
    }
    g.VisibleTextLen = g.TextSize;
}

}  // namespace tallixp
