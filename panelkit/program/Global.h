#pragma once
// Program-wide state of the main program: the user settings, the objects and tables the
// start-up builds, and the flags the windows share. One instance per process, created by the
// program's main (or by a test) and handed to whatever needs it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"
#include "edition/EditionDLL.h"

namespace tallixp {

class EngineLink;
class LanguageLink;
class PanelGlobals;
}  // namespace tallixp

namespace commonkit {
class LanguageTable;
}
namespace numcore {
class NumCore;
}

namespace tallixp {

inline constexpr const char* kTallixKey = "Software\\Tallix";
inline constexpr const char* kProKey = "Software\\Tallix\\Pro";
inline constexpr const char* kColorsKey = "Software\\Tallix\\Pro\\Colors";
inline constexpr const char* kSplashFontKey = "Software\\Tallix\\Pro\\Fonts\\Splash";
inline constexpr const char* kNumInfoFontKey = "Software\\Tallix\\Pro\\Fonts\\NumInfo";
inline constexpr const char* kProSkinsKey = "Software\\Tallix\\Pro\\Skins";
inline constexpr const char* kSettingsKey = "Software\\Tallix\\Settings";
inline constexpr const char* kPanelsKey = "Software\\Tallix\\Settings\\Panels";
inline constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";
inline constexpr const char* kScriptsKey = "Software\\Tallix\\Settings\\Scripts";
inline constexpr const char* kPluginsKey = "Software\\Tallix\\Settings\\Plugins";
inline constexpr const char* kSoundsKey = "Software\\Tallix\\Settings\\Sounds";
inline constexpr const char* kSkinsKey = "Software\\Tallix\\Settings\\Skins";
inline constexpr const char* kDinamicKey = "Software\\Tallix\\Settings\\Dinamic";

// A font as the settings keep it; the windows that show the text build their fonts from it.
struct FontDescription {
    std::string Name;
    bool Bold = false;
    bool Italic = false;
    double Size = 0;  // points; may carry a fraction (9.75)
    std::int16_t Charset = 0;
    bool Strikethrough = false;
    bool Underline = false;
    std::int16_t Weight = 0;

    bool operator==(const FontDescription&) const = default;
};

// Colours of the classic window (key Pro\Colors), as the settings store them.
struct ColorSettings {
    std::int32_t BGButton = 0;
    std::int32_t BGText = 0;
    std::int32_t Main = 0;
    std::int32_t LBText = 0;
    std::int32_t Memory = 0;

    bool operator==(const ColorSettings&) const = default;
};

// The user settings, each named after its value in the settings store.
struct UserSettings {
    std::int32_t DevCount = 0;
    std::int16_t ExpCount = 0;
    std::int32_t LogCount = 0;
    std::int16_t PiCount = 0;
    std::int32_t RadCount = 0;
    std::string ExpValue;
    std::string PiValue;
    std::int32_t SummUpdate = 0;
    std::int32_t MultiUpdate = 0;
    std::string SimpleNumFile;
    std::int32_t TypeNum = 0;
    std::string PastPath;
    std::string MemListFile;
    ColorSettings Colors;
    bool DelMoreExist = false;
    bool ScreenSaverNoExist = false;
    bool UseEffects = false;
    bool MinTray = false;
    bool UseCache = false;
    std::int32_t CacheSize = 0;
    bool ConvertCache = false;
    bool UseStartLog = false;
    std::int32_t DelMoreMuch = 0;
    std::int32_t DelMoreStep = 0;
    std::int32_t DegreezType = 0;
    bool HistoryPanel = false;
    bool SaveCalcReport = false;
    bool MemListUpdate = false;
    std::int16_t TextSize = 0;
    std::int16_t ProcessorUsing = 0;
    std::int32_t ArgResults = 0;
    std::string ScriptsFolder;
    std::int32_t XPMenu = 0;
    std::string PluginsFolder;
    bool UseMoreMemoryForSkins = false;
    bool PageOrientationUp = false;
    bool CalcFormulaRepeat = false;
    bool UsingTrigonometryExact = false;
    std::int32_t TrigonometryExact = 0;
    bool LoadingValuesFromFiles = false;
    FontDescription SplashFont;
    FontDescription NumInfoFont;
    std::string CloseEffectSoundFile;
    std::string CalcFinishSoundFile;
    std::string KeysScheme;
    bool KeysSchemeEnabled = false;
    std::string SoundsFolder;
    std::int16_t CloseEffect = 0;
    bool UseQuickRadical = false;
    std::string ToolbarFile;
    // Read by the start-up itself, written by SaveSettings.
    bool IsWriteHistory = false;
    bool IsShowingMove = false;

    bool operator==(const UserSettings&) const = default;
};

class Global : public UserSettings {
public:
    Global() = default;
    Global(const Global&) = default;
    Global& operator=(const Global&) = default;
    // Withdraws its language table from library code when it installed it.
    ~Global();

    // The settings object every part of the program reads and writes through.
    std::shared_ptr<commonkit::Registries> RegistrySettings;
    // The program's number engine and language table, for the windows and the calculation.
    std::shared_ptr<numcore::NumCore> Func;
    std::shared_ptr<commonkit::LanguageTable> LanguageTable;
    // What the start-up and the settings hand them, through seams a test can fill with
    // recorders; either may be missing (then skipped). AttachEngine/AttachLanguage set both.
    std::shared_ptr<EngineLink> Engine;
    std::shared_ptr<LanguageLink> Language;

    void AttachEngine(std::shared_ptr<numcore::NumCore> engine);
    // The button road's state; the settings keep its number mode equal to TypeNum.
    PanelGlobals* Panels = nullptr;
    void AttachLanguage(std::shared_ptr<commonkit::LanguageTable> table);

    std::filesystem::path DataFolder;
    // Folder of the program file: the document types' commands name programs in it.
    std::filesystem::path ProgramFolder;
    std::string ProFolder;
    std::uint32_t StartTime = 0;
    edition::EditionDLL EditionInfo;
    // The built-in formula function names, Item(1) to Item(100).
    commonkit::StringList FunctionNames;
    std::string PiDigits;
    std::string EDigits;
    std::int16_t VisibleTextLen = 0;
    bool IsSkinned = false;
    // The value Skins of Software\Tallix\Pro is "Yes" and the skinned window is in use.
    bool SkinsMode = false;
    // The skin chooser's last OK changed the window style (the picture toolbar reads it).
    bool SkinsToggled = false;
    // Set by a main window at the end of its first activation; the splash then closes.
    bool MainLoaded = false;
    bool SplashClosed = false;
    // The start log could not be written once already (reported then, not again).
    bool StartLogFailed = false;
    // This start made the user's first-run copy, so the speed is still to be measured.
    bool SpeedCalibrationDue = false;

    // Plug-in list: the program to start (folder and file) and the menu caption, keyed by the
    // plug-in's key name.
    commonkit::StringList PluginCommands;
    commonkit::StringList PluginTitles;
    // Script-function list: the script file and the function name, in step.
    commonkit::StringList ScriptFileList;
    commonkit::StringList ScriptNameList;
    // Key character -> sound file.
    commonkit::StringList KeySounds;
    // The variables of the formula line: the value as the item, the name as the key.
    commonkit::StringList VariableValues;

    // True while a typed key is being mapped (and the panel action it triggers runs).
    bool KeyBusy = false;
    // Plays a sound file without waiting; the GUI sets it. Unset: silence.
    std::function<void(const std::string& file)> PlaySound;
};

}  // namespace tallixp
