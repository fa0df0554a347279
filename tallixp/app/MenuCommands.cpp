#include "tallixp/app/MenuCommands.h"

#include <cctype>
#include <map>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "numcore/engine/NumCore.h"
#include "panelkit/program/Global.h"
#include "panelkit/program/ShellHelpers.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

namespace {

bool OperandChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || (static_cast<unsigned char>(c) & 0x80);
}

// A document of the help menu: the copy under root when there is one, else the data folder's,
// else the program folder's.
std::string HelpDocument(const std::string& root, const std::string& relative) {
    std::error_code ec;
    if (!root.empty()) {
        const std::filesystem::path p = std::filesystem::path(root) / relative;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return platform::FindReadable(relative).string();
}

std::string MainText(commonkit::LanguageTable* table, int index) {
    return table ? table->MainTexts()->Item(index) : std::string();
}

}  // namespace

std::optional<LaunchEntry> LaunchCommand(const std::string& command) {
    static const std::map<std::string, LaunchEntry> table = {
        {"mnuMoreCalc", {"fracto", {"/c"}}},      {"MoreNum", {"fracto", {"/c"}}},
        {"mnuGraphicBuild", {"rozovez", {}}},     {"Graph", {"rozovez", {}}},
        {"mnuXResult", {"solver", {"/x"}}},       {"XRes", {"solver", {"/x"}}},
        // RULED: the "SCalc" key and Ctrl+R (mnuMoreAct1) start the solver's window: "/m" opens none.
        {"SCalc", {"solver", {"/x"}}},            {"mnuDrobs", {"fracto", {"/d"}}},
        {"Drobs", {"fracto", {"/d"}}},            {"mnuCalcS", {"quickcalc", {}}},
        {"QuickCalc", {"quickcalc", {}}},         {"mnuCalcTarifs", {"fracto", {"/tt"}}},
        {"CalcTarifs", {"fracto", {"/tt"}}},      {"mnuFractals", {"mathtools", {"/f"}}},
        {"Fractals", {"mathtools", {"/f"}}},      {"mnuIntegrals", {"mathtools", {"/i"}}},
        {"Integrals", {"mathtools", {"/i"}}},     {"mnuDecNumConverter", {"mathtools", {"/c"}}},
        {"DecConv", {"mathtools", {"/c"}}},       {"mnuXMLEditor", {"mathtools", {"/x"}}},
        {"xml", {"mathtools", {"/x"}}},           {"3DGraph", {"mathtools", {"/tg"}}},
        {"mnuInspector", {"inspector", {}}},      {"mnuRandomizer", {"randomizer", {}}},
        {"mnuGenSimpleNum", {"fracto", {"/gs"}}}, {"mnuCurrUserSetClear", {"setwiper", {}}},
        {"UNITSHOW", {"fracto", {"/t"}}},
        // The skinned window's items and the commands of its keys and toolbar.
        {"mnuMoreCalc1", {"fracto", {"/c"}}},     {"mnuGraphicBuild1", {"rozovez", {}}},
        {"mnuXResult1", {"solver", {"/x"}}},      {"mnuDrobs1", {"fracto", {"/d"}}},
        {"mnuCalcS1", {"quickcalc", {}}},         {"mnuRandomizer1", {"randomizer", {}}},
        {"mnuCurrUseSetClear", {"setwiper", {}}}, {"mnuMoreAct1", {"solver", {"/x"}}},
        {"mnuTrigCalc", {"mathtools", {"/t"}}},   {"mnu3DGraph", {"mathtools", {"/tg"}}},
    };
    const auto it = table.find(command);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

bool OpensNoWindow(const std::string& command) {
    const auto entry = LaunchCommand(command);
    return entry && entry->Program == "mathtools" &&
           (entry->Arguments == std::vector<std::string>{"/t"} || entry->Arguments == std::vector<std::string>{"/tg"});
}

std::string ProgramHistoryFile(const std::string& engCaption) {
    return engCaption == "Russian" ? "whatsnew_ru.txt" : "whatsnew_en.txt";
}

std::string ReplaceNumberToken(const std::string& formula, const std::string& value, const std::string& name) {
    if (value.empty()) return formula;
    const bool signedValue = value[0] == '-' || value[0] == '+';
    std::string out;
    std::size_t i = 0;
    while (i < formula.size()) {
        const bool here = formula.compare(i, value.size(), value) == 0;
        bool whole = here;
        if (here && i > 0) {
            const char before = formula[i - 1];
            // A signed value stands alone only where a sign may start an operand.
            whole = signedValue ? !(OperandChar(before) || before == ')') : !OperandChar(before);
        }
        if (whole && i + value.size() < formula.size()) whole = !OperandChar(formula[i + value.size()]);
        if (whole) {
            out += name;
            i += value.size();
        } else {
            out += formula[i++];
        }
    }
    return out;
}

commonkit::Registries* MenuCommandContext::Settings() const {
    return panels.Settings ? panels.Settings.get() : g.RegistrySettings.get();
}

commonkit::LanguageTable* MenuCommandContext::Language() const { return g.LanguageTable.get(); }

void ShowTableMessage(commonkit::LanguageTable* table, const std::string& key, const std::string& fallbackTitle,
                      const std::string& fallbackText, const std::string& detail) {
    platform::Message m;
    m.icon = platform::MessageIcon::Critical;
    std::shared_ptr<commonkit::MessageItem> item;
    if (table) item = table->Messages()->Item(key);
    m.title = item ? item->Title() : fallbackTitle;
    m.text = item ? item->TextMessage() : fallbackText;
    if (!detail.empty()) m.text += "\r\n" + detail;
    platform::ShowMessage(m);
}

bool StartComponent(const MenuCommandContext& c, const LaunchEntry& entry) {
    // Only the program folder: a program of the same name elsewhere on the search path must
    // never stand in for a component of this suite.
    const std::filesystem::path program = c.programFolder / entry.Program;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec) || !c.launcher.StartProgram(program.string(), entry.Arguments)) {
        ShowTableMessage(c.Language(), "program_noexist", "Error!", "This program is not installed:", program.string());
        return false;
    }
    return true;
}

void StartGridPad(const MenuCommandContext& c) {
    commonkit::Registries* settings = c.Settings();
    const std::string key = "SOFTWARE\\Tallix\\Settings\\Plugins\\GridPad";
    const std::string file = settings ? settings->GetSettingString(commonkit::HKEY_LOCAL_MACHINE, key, "") : "";
    // Named by the settings, so only a bare program name counts.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "..") {
        ShowTableMessage(c.Language(), "gridpad_noexist", "Error!", "The table editor is not installed.");
        return;
    }
    const std::string path = settings->GetSettingString(commonkit::HKEY_LOCAL_MACHINE, key, "Path");
    // A folder set before the component programs left bin/ still finds the table editor.
    const std::filesystem::path program =
        platform::MovedProgram((path.empty() ? c.programFolder : std::filesystem::path(path)) / file, c.programFolder);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec) || !c.launcher.StartProgram(program.string(), {}))
        ShowTableMessage(c.Language(), "program_noexist", "Error!", "This program is not installed:", program.string());
}

void StartPluginItem(const MenuCommandContext& c, int index) {
    const std::string program = PluginProgram(c.g.PluginCommands.Item(index + 1), c.programFolder);
    if (program.empty()) return;
    if (!c.launcher.StartProgram(program, {})) {
        platform::LogProblem(c.source, "The plug-in " + program + " could not be started");
        ShowTableMessage(c.Language(), "plugin_noexist", "Error!", "This plug-in could not be started:", program);
    }
}

namespace {

// Opens a document of the help menu, or says why it cannot: the file is not there, or no program
// of the desktop shows it.
void OpenHelpDocument(const MenuCommandContext& c, commonkit::Registries& settings, const std::string& file,
                      const std::string& extension) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        platform::LogProblem(c.source, "The document " + file + " is not installed");
        ShowTableMessage(c.Language(), "doc_noexist", "Help", "This document is not installed:", file);
        return;
    }
    if (!OpenWithAssociation(settings, c.launcher, file, extension, c.programFolder)) {
        platform::LogProblem(c.source, "The document " + file + " could not be opened");
        ShowTableMessage(c.Language(), "doc_noviewer", "Help", "No program of this desktop can show this document:",
                         file);
    }
}

}  // namespace

void OpenHelpFile(const MenuCommandContext& c) {
    const std::string help = c.Language() ? c.Language()->HelpFile() : std::string();
    commonkit::Registries* settings = c.Settings();
    if (!settings) return;
    OpenHelpDocument(c, *settings, help.empty() ? std::string() : HelpDocument("", help), "");
}

void OpenProgramHistory(const MenuCommandContext& c) {
    commonkit::Registries* settings = c.Settings();
    if (!settings) return;
    const std::string root = settings->GetSettingString(commonkit::HKEY_CURRENT_USER, kTallixKey, "");
    const std::string engCaption = c.Language() ? c.Language()->EngCaption() : std::string();
    OpenHelpDocument(c, *settings, HelpDocument(root, "Pro/" + ProgramHistoryFile(engCaption)), ".txt");
}

void OpenReadMe(const MenuCommandContext& c) {
    commonkit::Registries* settings = c.Settings();
    if (!settings) return;
    const std::string root = settings->GetSettingString(commonkit::HKEY_CURRENT_USER, kTallixKey, "");
    OpenHelpDocument(c, *settings, HelpDocument(root, "Pro/readme/readme.htm"), ".htm");
}

void CommentCurrentCell(GroupPanel& panel, commonkit::LanguageTable* table, const InputBoxFunction& inputBox) {
    if (!inputBox) return;
    const int c = panel.CurrentMemIndex();
    // The title names the cell while it has no comment; the answer starts as the present comment,
    // and cancelling keeps it.
    const std::string present = panel.MemoryComment(c);
    std::string title = present;
    if (title.empty()) {
        title = MainText(table, 32);
        const std::size_t at = title.find('%');
        if (at != std::string::npos) title.replace(at, 1, std::to_string(c + 1));
    }
    const auto answer = inputBox(MainText(table, 15), title, present);
    if (answer) panel.MemoryComment(c, *answer);
}

bool ClearAllCells(GroupPanel& panel, commonkit::LanguageTable* table) {
    int used = 0;
    for (int i = 0; i < panel.MemCount(); ++i)
        if (!panel.MemoryItem(i).empty()) ++used;
    if (used == 0) return false;
    const platform::Message m = commonkit::TableMessageIn(
        table, "memory_clear", "Вопрос!", "Вы действительно хотите очисить все ячейки памяти?", {},
        platform::MessageButtons::YesNo, platform::MessageIcon::Warning);
    if (platform::ShowMessage(m) != platform::MessageAnswer::Yes) return false;
    panel.ClearAllMemory();
    return true;
}

std::optional<std::string> AskVariableName(const std::string& value, commonkit::LanguageTable* table,
                                           const InputBoxFunction& inputBox) {
    if (!numcore::NumCore::IsNumber(value) || !inputBox) return std::nullopt;
    auto name = inputBox(MainText(table, 30), MainText(table, 31), "x");
    // Cancelled, or no name given: nothing is added and the formula stays as it was.
    if (!name || name->empty()) return std::nullopt;
    return name;
}

}  // namespace tallixp
