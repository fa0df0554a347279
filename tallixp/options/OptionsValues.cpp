/*
 * Collects the toolbar themes on disk and carries a confirmed set of option values into the
 * running program. ApplyOptions copies the values into the shared settings, converting or limiting
 * some on the way, and passes the relevant ones on to the engine and the panel. The engine, the
 * panel link and the settings store may each be absent, and their steps are then skipped. Saving
 * comes last, so that it sees every value set before it.
 */
#include "tallixp/options/OptionsValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "panelkit/program/EngineLink.h"
#include "tallixp/app/SettingsForms.h"
#include "tallixp/app/UserSettings.h"
#include "tallixp/options/OptionRules.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace fs = std::filesystem;

namespace tallixp {

// These setters forward straight to the panel, which is held by reference and so must outlive the
// link.
void GroupPanelOptionsLink::UseCache(bool value) { panel_.UseCache(value); }
void GroupPanelOptionsLink::UseQuickRadical(bool value) { panel_.UseQuickRadical(value); }
void GroupPanelOptionsLink::UsingTrigonometryExact(bool value) { panel_.UsingTrigonometryExact(value); }
void GroupPanelOptionsLink::TrigonometryExact(std::int32_t value) { panel_.TrigonometryExact(value); }
void GroupPanelOptionsLink::CacheSize(std::int32_t value) { panel_.CacheSize(value); }
void GroupPanelOptionsLink::LoadCache() { panel_.LoadCache(); }

namespace {

// The rounded leading number of a box's text, held within the setting's range.
template <class Int>
Int RoundedWithin(const std::string& text) {
    const double v = platform::RoundHalfEven(NumericValue(text));
    const double lo = std::numeric_limits<Int>::min(), hi = std::numeric_limits<Int>::max();
    if (!std::isfinite(v)) return 0;
    // Clamped before the cast, since an out-of-range cast is undefined: for 16 bits "40000" gives
    // 32767. Halves round to the even neighbour, so "64.5" gives 64.
    return static_cast<Int>(std::clamp(v, lo, hi));
}

bool EndsWithXml(const std::string& name) {
    if (name.size() < 3) return false;
    std::string tail = name.substr(name.size() - 3);
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the unsigned char step.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "xml";
}

}  // namespace

std::vector<std::string> ToolbarThemes(const std::string& settingsFolder) {
    // The set both sorts the names and merges a theme found in both folders into one entry. Only
    // the file name is kept, not the folder it came from.
    std::set<std::string> names;
    std::vector<fs::path> folders;
    const std::string folder = platform::ExpandFolderVars(settingsFolder);
    if (!folder.empty()) folders.push_back(fs::path(folder) / "Toolbar");
    folders.push_back(platform::ProgramDir() / "Toolbar");
    for (const fs::path& dir : folders) {
        std::error_code ec;
        // The error_code overloads keep a missing or unreadable folder from throwing; the loop
        // just ends and the next folder is tried.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Kept apart from ec, so a failed status query skips this one file instead of ending
            // the listing.
            std::error_code fileEc;
            if (EndsWithXml(name) && it->is_regular_file(fileEc)) names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

int ToolbarSelection(const std::vector<std::string>& themes, const std::string& saved) {
    if (themes.empty()) return -1;
    // The match is exact, including case, although the theme search accepts the ending in any
    // case.
    const auto it = std::find(themes.begin(), themes.end(), saved);
    return it == themes.end() ? 0 : static_cast<int>(it - themes.begin());
}

void ApplyOptions(const OptionsValues& v, Global& g, OptionsPanelLink* panel) {
    EngineLink* engine = g.Engine.get();

    g.MemListUpdate = v.chkMemListUpdate;
    g.TypeNum = v.cboNumType;
    g.DegreezType = v.cboTrigonometryUnits;
    g.ArgResults = v.cboAreaFunc;
    g.MemListFile = v.txtMemList;
    // The number mode is written on its own here, ahead of the full save at the end.
    if (g.RegistrySettings)
        g.RegistrySettings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "TypeNum", WriteInt(g.TypeNum));
    // The button road calculates in the settings' number mode.
    if (g.Panels) g.Panels->TypeNum = g.TypeNum;
    if (engine) engine->NumberType(g.TypeNum);

    if (engine) {
        engine->DevExact(v.udDev);
        engine->LogrExact(v.udLog);
        engine->RadExact(v.udRadical);
    }
    g.DevCount = v.udDev;
    g.LogCount = v.udLog;
    g.RadCount = v.udRadical;
    // The setting has 16 bits while the up-down has 32, so the value is limited first: 40000 is
    // stored as 32767 instead of wrapping to a negative count.
    g.PiCount = static_cast<std::int16_t>(std::clamp<std::int32_t>(v.udPi, 0, 32767));
    g.ExpCount = static_cast<std::int16_t>(std::clamp<std::int32_t>(v.udExpn, 0, 32767));

    g.IsWriteHistory = v.chkIsHistoryWrite;
    g.IsShowingMove = v.chkIsShowMove;
    g.ScreenSaverNoExist = v.chkScreenSaverNoExist;
    g.SaveCalcReport = v.chkCalcSave;
    g.UseQuickRadical = v.chkQuickRadical;
    g.XPMenu = v.chkMenuXP;
    g.ExpValue = v.txtNumExpn;
    g.PiValue = v.txtPiNum;
    g.DelMoreExist = v.chkDelMore;
    g.DelMoreMuch = v.udDelMoreMuch;
    g.DelMoreStep = v.udDelMoreStep;
    g.SimpleNumFile = v.txtSimpleNum;
    g.CloseEffectSoundFile = v.txtCloseEffectSound;
    g.CalcFinishSoundFile = v.txtCalcFinishSound;
    g.MinTray = v.chkMinTray;
    g.UseEffects = v.chkEffects;
    g.CloseEffect = static_cast<std::int16_t>(v.cboCloseEffect);
    g.KeysScheme = v.txtKeyScheme;
    g.KeysSchemeEnabled = v.chkKeysScheme;
    // An empty theme list leaves the saved theme alone.
    if (!v.cboToolbar.empty()) g.ToolbarFile = v.cboToolbar;
    g.PageOrientationUp = v.chkPageOrient;
    g.CalcFormulaRepeat = v.chkCalcFormula;
    g.LoadingValuesFromFiles = v.chkValuesInFiles;
    g.UseMoreMemoryForSkins = v.chkQuickSkin;

    // The engine is fed from the settings just stored, so both hold the same values.
    if (engine) {
        engine->DelMoreExist(g.DelMoreExist);
        engine->DelMoreMuch(g.DelMoreMuch);
        engine->DelMoreStep(g.DelMoreStep);
    }

    g.ConvertCache = v.chkConvertCache;
    g.SummUpdate = v.udOptimizationSum;
    g.MultiUpdate = v.udOptimizationMulti;
    if (engine) {
        engine->UpdateSummIndex(g.SummUpdate);
        engine->UpdateMultiIndex(g.MultiUpdate);
        engine->ConvertCache(g.ConvertCache);
    }

    // Text without a leading number parses as 0, so "abc" stores 0 here; replacing such text with
    // a usable size is the job of FixDisplaySizeText, before the values get this far.
    g.TextSize = RoundedWithin<std::int16_t>(v.txtTablo);
    g.UseStartLog = v.chkStartLog;
    // Held to 0 through 100, so 150 is stored as 100.
    g.ProcessorUsing = static_cast<std::int16_t>(std::clamp<std::int32_t>(v.fsbProcessor, 0, 100));
    g.UseCache = v.chkUseCache;
    g.UsingTrigonometryExact = v.chkTrigonomExact;
    g.TrigonometryExact = RoundedWithin<std::int32_t>(v.txtTrigonomExact);

    // Runs after the settings are filled because the trigonometry precision arrives as text and
    // exists as a number only in g.
    if (panel) {
        panel->UseCache(g.UseCache);
        panel->UseQuickRadical(g.UseQuickRadical);
        panel->UsingTrigonometryExact(g.UsingTrigonometryExact);
        panel->TrigonometryExact(g.TrigonometryExact);
    }

    // With the cache switched off, the stored size keeps its earlier value and the panel is not
    // asked to load anything.
    if (g.UseCache) {
        // The up-down's value: always within the cache sizes there are files for.
        g.CacheSize = v.udCacheSize;
        if (panel) {
            // The size goes in before LoadCache, which takes no argument and so cannot be told the
            // size itself.
            panel->CacheSize(g.CacheSize);
            panel->LoadCache();
        }
    }

    // Has to stay after the last assignment to g, the cache size included, or the saved settings
    // would lag behind the ones in use.
    if (g.RegistrySettings) SaveSettings(g);
}

}  // namespace tallixp
