/*
 * Holds the table editor's settings and services while it runs. Main reads the stored settings
 * into State, loads the language and installs its message table, which the destructor removes.
 * SeparatorOf and SeparatorCode translate the cell separator between its stored number and its
 * text. StoreTableOptions changes State first and the store second, so a new choice applies even
 * when it can't be saved.
 */
#include "components/gridpad/app/Program.h"

#include <cmath>

#include "commonkit/lang/UserMessages.h"
#include "components/shared/SettingNumber.h"
#include "components/shared/lang/LanguageChoice.h"
#include "components/shared/lang/MessageTable.h"
#include "numcore/engine/ProValues.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "platform/Cp1251.h"
#include "platform/TextCodec.h"

namespace gridpad {

namespace {

using commonkit::HKEY_CURRENT_USER;

// A setting that is missing reads as empty text and so gives 0.
double Number(commonkit::Registries& s, const char* key, const char* name) {
    return platform::Val(s.GetSettingString(HKEY_CURRENT_USER, key, name, ""));
}

// Stores the value and reads it back: the store keeps the old value when it cannot write.
bool Store(commonkit::Registries& s, const char* key, const char* name, const std::string& value) {
    s.SaveSettingString(HKEY_CURRENT_USER, key, name, value);
    return s.GetSettingString(HKEY_CURRENT_USER, key, name, "") == value;
}

}  // namespace

// Turns a stored character code into UTF-8 text: "59" gives ";", and codes from 128 up are read as
// Windows-1251. Anything outside 1 to 255 gives no separator, including the "0" that SeparatorCode
// writes for an empty one.
std::string SeparatorOf(const std::string& stored) {
    const double code = platform::RoundHalfEven(platform::Val(stored));
    if (!(code >= 1 && code <= 255)) return {};
    const char byte = static_cast<char>(static_cast<unsigned char>(code));
    return code < 128 ? std::string(1, byte) : platform::Cp1251ToUtf8(std::string_view(&byte, 1));
}

// The reverse of SeparatorOf, looking at the first character only: ";" gives "59" and "Ж" gives
// "198".
std::string SeparatorCode(const std::string& separator) {
    if (separator.empty()) return "0";
    const auto first = static_cast<unsigned char>(separator[0]);
    if (first < 128) return std::to_string(first);
    char32_t cp = 0;
    if (platform::DecodeUtf8At(separator, 0, cp) > 0)
        if (const auto byte = platform::Cp1251ByteOf(cp)) return std::to_string(*byte);
    return "63";  // "?": the character has no single-byte code
}

Program::Program(std::shared_ptr<commonkit::Registries> settings)
    : Settings(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()) {}

Program::~Program() { components::RemoveMessageTable(Messages); }

void Program::Main() {
    auto& s = *Settings;
    // Before the main program has run for this user the machine's default language is the choice.
    const components::LanguageChoice language = components::ChosenLanguage(s);
    State.CellSeparator = SeparatorOf(s.GetSettingString(HKEY_CURRENT_USER, kProKey, "TableSepparator", ""));
    // The calculator's mode, else the machine's default before the calculator's first start.
    State.CurrentTypeNum = numcore::ReadProValues(s, numcore::ProSource::UserThenMachine).typeNum;
    State.UseLoginFlag = platform::RoundHalfEven(Number(s, kGridPadKey, "UseLogin")) != 0;
    State.SavedWidth = static_cast<float>(Number(s, kGridPadKey, "WinX"));
    State.SavedHeight = static_cast<float>(Number(s, kGridPadKey, "WinY"));
    LoadLanguage(s, language.File, Language);
    // Without a language file no message table is installed.
    if (!language.File.empty())
        Messages = components::InstallMessageTable(Settings, (LanguageFolder(s) / language.File).string());
    components::TellSettingsMovedAside(Settings);
}

XDataBase& Program::DataBase() {
    // Made on the first call and then kept, so the reference returned is good for as long as this
    // Program lives.
    if (!database_) database_ = std::make_unique<XDataBase>(Settings, State);
    return *database_;
}

// False means only that the separator was empty and nothing changed. A failed save still returns
// true, since the choice already holds in State.
bool Program::StoreTableOptions(const std::string& separator, bool useLogin) {
    if (separator.empty()) return false;
    char32_t cp = 0;
    // Keeps the first whole character, however many bytes it takes: ";;" becomes ";".
    State.CellSeparator = separator.substr(0, platform::DecodeUtf8At(separator, 0, cp));
    State.UseLoginFlag = useLogin;
    const bool stored = Store(*Settings, kProKey, "TableSepparator", SeparatorCode(separator)) &&
                        Store(*Settings, kGridPadKey, "UseLogin", useLogin ? "1" : "0");
    if (!stored)
        platform::ShowMessage(commonkit::TableMessage("gridpad_setting_not_saved", "Table editor",
                                                      "The setting could not be saved; it holds until the program ends.",
                                                      {}, platform::MessageButtons::OK,
                                                      platform::MessageIcon::Critical));
    return true;
}

}  // namespace gridpad
