#pragma once
// The menu commands both main windows run: the launch table of the component programs and
// their start from the program folder, the table editor, plug-ins, the help documents, the
// memory cells' comment and clear-all, and the name of a new formula variable.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tallixp/app/FileTypes.h"

namespace commonkit {
class LanguageTable;
class Registries;
}  // namespace commonkit

namespace tallixp {

class Global;
class GroupPanel;
class PanelGlobals;

// A program the window starts: the file name in the program folder and its arguments.
struct LaunchEntry {
    std::string Program;
    std::vector<std::string> Arguments;
    bool operator==(const LaunchEntry&) const = default;
};

// The launch-table row of a menu item name or a toolbar key (keys match with their case);
// nothing for a command that starts no program.
std::optional<LaunchEntry> LaunchCommand(const std::string& command);
// A command whose program ends without a window for its switch (the trigonometric calculator
// "mathtools /t" and the 3D graph "mathtools /tg"): its items and buttons are shown disabled.
bool OpensNoWindow(const std::string& command);

// The file of the program's history for an interface language: the English one for every
// language but Russian.
std::string ProgramHistoryFile(const std::string& engCaption);

// Replaces the number tokens of `formula` that equal `value` by `name`; digits that belong to a
// longer number or to a name stay ("2+12", "2", "x" gives "x+12").
std::string ReplaceNumberToken(const std::string& formula, const std::string& value, const std::string& name);

// Asks for a text (prompt, title, default answer); nothing when cancelled.
using InputBoxFunction =
    std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)>;

// What the commands need of the window that runs them.
struct MenuCommandContext {
    Global& g;
    PanelGlobals& panels;
    Launcher& launcher;
    std::filesystem::path programFolder;
    // The source of the window's log entries ("frmMain").
    std::string source;

    commonkit::Registries* Settings() const;
    commonkit::LanguageTable* Language() const;
};

// Message `key` of the language table (its title and text, an error icon), `detail` on a line
// of its own; the fallbacks where the table lacks it.
void ShowTableMessage(commonkit::LanguageTable* table, const std::string& key, const std::string& fallbackTitle,
                      const std::string& fallbackText, const std::string& detail = {});

// Starts a launch-table program from the program folder only; a missing one is reported.
bool StartComponent(const MenuCommandContext& c, const LaunchEntry& entry);
// The table editor named by the machine settings (a bare program name, in its "Path" folder or
// the program folder); a missing one is reported.
void StartGridPad(const MenuCommandContext& c);
// Plug-in `index` (from 0) of the plug-in list; one that cannot be started is reported.
void StartPluginItem(const MenuCommandContext& c, int index);
// The language's help file, the program history and the read-me, with the viewer registered
// for their type.
void OpenHelpFile(const MenuCommandContext& c);
void OpenProgramHistory(const MenuCommandContext& c);
void OpenReadMe(const MenuCommandContext& c);

// The comment of the current memory cell: the box starts with the present comment, and a
// cancelled box keeps it.
void CommentCurrentCell(GroupPanel& panel, commonkit::LanguageTable* table, const InputBoxFunction& inputBox);
// Empties every cell after the user agreed; nothing is asked when every cell is empty. True when
// the cells were emptied.
bool ClearAllCells(GroupPanel& panel, commonkit::LanguageTable* table);
// The name of a new variable of value `value`: nothing when the value is no number, the box was
// cancelled or the name left empty.
std::optional<std::string> AskVariableName(const std::string& value, commonkit::LanguageTable* table,
                                           const InputBoxFunction& inputBox);

}  // namespace tallixp
