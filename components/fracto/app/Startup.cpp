/*
 * Brings a Program to its ready state and interprets the command line. Start fills the language
 * texts, then the settings, then the engine's tables; HelpText and HelpTitle read those texts, so
 * they belong after it. ReadCommandLine only splits the arguments, and SwitchTool maps the switch
 * to a tool.
 */
#include "components/fracto/app/Startup.h"

#include <map>

#include "commonkit/strings/StringList.h"
#include "components/fracto/lang/LoadLanguageTable.h"
#include "components/shared/lang/MessageTable.h"

namespace fracto {

namespace {

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

// Texts of the number-set section's common list that start-up shows.
constexpr long long kHelpTitleItem = 4;
// The lines are items 5 to 9, right after the title.
constexpr long long kHelpFirstItem = 5;
constexpr long long kHelpLines = 5;

}  // namespace

Tool SwitchTool(const std::string& word) {
    static const std::map<std::string, Tool> table = {
        {"/c", Tool::CalcMoreNum},     {"/d", Tool::Fraction},   {"/t", Tool::TransUnit},
        {"/tt", Tool::TelefoneTarif}, {"/gs", Tool::SimpleNum}, {"/?", Tool::Help},
    };
    // An exact match is needed: "/C" gives None.
    const auto it = table.find(word);
    return it == table.end() ? Tool::None : it->second;
}

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    if (args.empty()) return c;
    c.Switch = args[0];
    if (args.size() > 1) {
        // Without a "*", find returns npos and substr keeps the whole argument. "a.txt*b" gives
        // "a.txt", and "*" alone gives an empty Document that still counts as given.
        c.Document = args[1].substr(0, args[1].find('*'));
        c.DocumentGiven = true;
    }
    return c;
}

std::string HelpText(LangApp& lang) {
    std::string text;
    for (long long i = 0; i < kHelpLines; ++i) {
        if (i) text += "\r\n";
        text += lang.CalcMore()->Common()->Item(kHelpFirstItem + i);
    }
    return text;
}

std::string HelpTitle(LangApp& lang) { return lang.CalcMore()->Common()->Item(kHelpTitleItem); }

void ClearHandBacks(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a file that cannot be deleted
    // does not stop start-up.
    std::filesystem::remove(dataFolder / "calcs.ini", ec);
    std::filesystem::remove(dataFolder / "tunits.ini", ec);
}

void Start(Program& program) {
    using commonkit::HKEY_CURRENT_USER;
    using commonkit::HKEY_LOCAL_MACHINE;
    std::string name = program.Settings->GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "Default", "");
    // The machine's default counts only when the user's value is empty.
    if (name.empty()) name = program.Settings->GetSettingString(HKEY_LOCAL_MACHINE, kLanguagesKey, "Default", "");
    LoadLanguageTable(*program.Settings, name, program.Language);
    // The messages of the engine and the library speak the window's language too.
    components::RemoveMessageTable(program.Messages);
    program.Messages = name.empty() ? nullptr
                                    : components::InstallMessageTable(program.Settings,
                                                                      LanguageFile(*program.Settings, name).string());
    // Must precede ApplySettings, which copies Values into the engine.
    program.Values = ReadStartSettings(*program.Settings);
    program.ApplySettings();
    ClearHandBacks(program.DataFolder);
    program.Engine->bLoad();
    components::TellSettingsMovedAside(program.Settings);
}

}  // namespace fracto
