#include "tallixp/app/Startup.h"

#include <exception>
#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/log/StartLog.h"
#include "commonkit/registry/ProgramPaths.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/RuntimeError.h"
#include "platform/settings/SettingsStore.h"
#include "tallixp/app/DefaultSettings.h"
#include "panelkit/program/EngineLink.h"
#include "tallixp/app/FileTypes.h"
#include "panelkit/program/LanguageLink.h"
#include "tallixp/app/SettingsForms.h"
#include "panelkit/program/ShellHelpers.h"
#include "tallixp/app/StartLog.h"
#include "tallixp/app/UserSettings.h"
#include "panelkit/PanelGlobals.h"

namespace fs = std::filesystem;

namespace tallixp {

const char* const kPiDigits =
    "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679";
const char* const kEDigits =
    "2.7182818284590452353602874713526624977572470936999595749669676277240766303535475945713821785251664274";

using commonkit::HKEY_CURRENT_USER;

namespace {

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

// Number text: digits with at most one point, nothing else.
bool IsDigitsText(const std::string& s) {
    bool point = false, digit = false;
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Runs one step of the start; a failure is logged and the start goes on without it.
template <class Step>
void Guarded(const char* what, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        platform::LogProblem("Main", std::string(what) + ": " + e.what());
    }
}

}  // namespace

bool LoadConstant(const std::string& settingsFolder, const char* name, std::string& digits) {
    const fs::path relative = fs::path("Data") / name;
    fs::path path = settingsFolder.empty() ? fs::path() : fs::path(settingsFolder) / relative;
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) path = platform::FindReadable(relative);
    auto bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        platform::LogProblem("Main", path.string() + " cannot be read; the built-in value is used");
        return false;
    }
    auto blank = [](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; };
    while (!bytes->empty() && blank(bytes->back())) bytes->pop_back();
    std::size_t first = 0;
    while (first < bytes->size() && blank((*bytes)[first])) ++first;
    bytes->erase(0, first);
    if (!IsDigitsText(*bytes)) {
        platform::LogProblem("Main", path.string() + " holds no number; the built-in value is used");
        return false;
    }
    digits = std::move(*bytes);
    return true;
}

fs::path RotateRunHistory(const fs::path& folder) {
    std::error_code ec;
    const fs::path log = folder / "runhistory.log";
    if (!fs::exists(log, ec)) return {};
    const fs::path dir = folder / "RunHistory";
    if (!platform::EnsureDir(dir)) {
        platform::LogProblem("Main", "The folder " + dir.string() + " cannot be created");
        return {};
    }
    for (unsigned long n = 1;; ++n) {
        const fs::path target = dir / ("history" + std::to_string(n) + ".old");
        if (fs::exists(target, ec)) continue;
        fs::rename(log, target, ec);
        if (ec) {
            platform::LogProblem("Main", "runhistory.log cannot be moved to " + target.string() + ": " + ec.message());
            return {};
        }
        return target;
    }
}

MainWindowKind Main(Global& g, StartupUi& ui, const StartupHooks& hooks) {
    // 1-2. Settings object and data folder.
    if (!g.RegistrySettings) g.RegistrySettings = std::make_shared<commonkit::Registries>();
    commonkit::Registries& reg = *g.RegistrySettings;
    if (g.DataFolder.empty()) g.DataFolder = platform::DataDir();
    platform::EnsureDir(g.DataFolder);
    // The start's settings (on a first start every default of the new data folder) are written
    // once for each hive when the first window is up, not once for each value.
    platform::SettingsStore::GatheredWrites gathered(reg.Store());

    // 3-4. First-run copy, then the user's settings.
    if (IsFirstRun(g)) {
        CopyDefaultSettings(g);
        g.SpeedCalibrationDue = true;
    }
    LoadSettings(g);
    if (!StoredSpeedIsSound(g)) g.SpeedCalibrationDue = true;

    // 5-6. Start time and the start log.
    g.StartTime = platform::TickCountMs();
    commonkit::SetStartLog(g.UseStartLog, g.DataFolder);
    StartNewLog(g);
    WriteStartLog(g, "FirstRun");

    // 7-9. Folders, objects, the function-name table.
    if (g.ProgramFolder.empty()) g.ProgramFolder = ExecutableFolder();
    WriteStartLog(g, "Main::Create objects");
    // The evaluator's table, at the same indexes.
    g.FunctionNames.Clear();
    const auto& names = numcore::BuiltinFunctionNames();
    for (std::size_t i = 1; i < names.size(); ++i) g.FunctionNames.Add(names[i]);

    // 10. Language.
    const std::string language = reg.GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "Default", "");
    WriteStartLog(g, "Main::Load language");
    if (g.Language) {
        if (language.empty()) {
            platform::LogProblem("Main", "No language file is chosen; the designed texts are shown");
        } else {
            try {
                if (!g.Language->LanguageLoad(language))
                    platform::LogProblem("Main", "The language file " + language + " is not a language file");
            } catch (const std::exception& e) {
                platform::LogProblem("Main", "The language file " + language + " cannot be read: " + e.what());
            }
        }
    }

    // A settings file found damaged was moved aside, and the settings start empty: said once,
    // naming the file and where it is now.
    commonkit::TellSettingsMovedAside(g.LanguageTable.get());

    // A refused data folder is told once the texts are known; the start goes on without it.
    if (g.DataFolder == fs::path(platform::kRefusedDataDir)) {
        const fs::path chosen = platform::ChosenDataDir();
        if (chosen.empty())
            platform::ShowMessage(commonkit::TableMessageIn(
                g.LanguageTable.get(), "DataFolderUnknown", "Data folder not found",
                "There is no data folder: HOME is not set and the user has no home folder. Settings, numbers and "
                "histories are not saved in this session.",
                {}, platform::MessageButtons::OK, platform::MessageIcon::Warning));
        else
            platform::ShowMessage(commonkit::TableMessageIn(
                g.LanguageTable.get(), "DataFolderRefused", "Data folder not used",
                "The data folder %1 is not used: it is not a folder of your own that only you can change. Settings, "
                "numbers and histories are neither read from it nor saved to it in this session.",
                {chosen.string()}, platform::MessageButtons::OK, platform::MessageIcon::Warning));
    }

    // 11-13. Plug-ins, scripts, key sounds.
    WriteStartLog(g, "Main::Load Plugins List");
    Guarded("plug-in list", [&] { LoadPluginsList(g); });
    WriteStartLog(g, "Main::Load scripts");
    if (hooks.ReadScriptList) {
        const fs::path list = platform::FindReadable("fnc.lbf");
        std::error_code ec;
        if (fs::exists(list, ec))
            Guarded("script list", [&] { hooks.ReadScriptList(list, g.ScriptFileList, g.ScriptNameList); });
    }
    WriteStartLog(g, "Main::Load from register");
    WriteStartLog(g, "Main::Load sounds");
    Guarded("sound scheme", [&] { LoadSoundScheme(g); });

    // 14-16. Splash.
    WriteStartLog(g, "Main::splash show");
    ui.ShowSplash();
    auto state = [&](int item) {
        if (g.Language) ui.SplashState(g.Language->SplashLoad(item));
    };
    state(1);
    for (int value : {10, 20, 30, 35, 45}) ui.SplashProgress(value);

    // 17. Document types: nothing the first window shows needs them.
    auto documentTypes = [settings = g.RegistrySettings, program = g.ProgramFolder] {
        Guarded("document types", [&] {
            platform::SettingsStore::GatheredWrites gathered(settings->Store());
            RegisterProgramFileTypes(*settings, program);
            // Commands and desktop entries written while the component programs lay in bin/.
            commonkit::MoveStoredProgramPaths(*settings, platform::ComponentProgramDir(program),
                                              commonkit::UserApplicationsDir());
        });
    };
    if (hooks.AfterFirstIdle) hooks.AfterFirstIdle(documentTypes);
    else documentTypes();

    // 18-22. Engine tables, constants, the number mode again, the display length.
    if (g.Engine) g.Engine->bLoad();
    g.ProFolder = reg.GetSettingString(HKEY_CURRENT_USER, kProKey, "", "");
    g.PiDigits = kPiDigits;
    g.EDigits = kEDigits;
    if (g.LoadingValuesFromFiles) {
        const std::string folder = reg.GetSettingString(HKEY_CURRENT_USER, kSettingsKey, "", "");
        LoadConstant(folder, "pi.txt", g.PiDigits);
        LoadConstant(folder, "eln.txt", g.EDigits);
    }
    g.TypeNum = ReadInt32(reg.GetSettingString(HKEY_CURRENT_USER, kProKey, "TypeNum", ""));
    if (g.Panels) g.Panels->TypeNum = g.TypeNum;
    g.VisibleTextLen = 42;

    // 23-27. Run history.
    ui.SplashProgress(50);
    state(2);
    ui.SplashProgress(55);
    g.IsWriteHistory = ReadFlag(reg.GetSettingString(HKEY_CURRENT_USER, kProKey, "IsWriteHistory", ""));
    g.IsShowingMove = ReadFlag(reg.GetSettingString(HKEY_CURRENT_USER, kProKey, "IsShowingMove", ""));
    WriteStartLog(g, "Main::rewriting runhistory");
    // The trace log lives in the data folder.
    if (g.IsWriteHistory) RotateRunHistory(g.DataFolder);
    state(3);
    if (g.Engine) g.Engine->WriteRunHistory(g.IsWriteHistory);

    // 28-30. Window choice, engine settings.
    const std::string skins = reg.GetSettingString(HKEY_CURRENT_USER, kProKey, "Skins", "");
    WriteStartLog(g, "Main::func.InitSettings");
    if (g.Engine) g.Engine->InitSettings();
    WriteStartLog(g, "Main::finish");

    // 31. "Yes" asks for the skinned window; anything else (and a build without the skinned
    // window) gets the classic one, so the user is never left with no window.
    g.IsSkinned = false;
    g.SkinsMode = false;
    if (skins == "Yes" && ui.ShowSkinnedWindow()) {
        g.IsSkinned = true;
        g.SkinsMode = true;
        return MainWindowKind::Skinned;
    }
    if (skins != "Yes" && skins != "No")
        platform::LogProblem("Main", "The window setting Skins is \"" + skins + "\"; the classic window opens");
    if (ui.ShowClassicWindow()) return MainWindowKind::Classic;
    return MainWindowKind::None;
}

}  // namespace tallixp
