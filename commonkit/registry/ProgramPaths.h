#pragma once
// Program paths the suite stores outside itself: the Exec line of a desktop entry, and the
// commands and icons of document types under the classes root. Those written before the
// component programs moved from bin/ to lib/tallix/bin/ are pointed at the moved programs.
#include <filesystem>
#include <string>

#include "commonkit/registry/Registries.h"

namespace commonkit {

// One argument of a desktop entry's Exec line: quoted, with the characters the quoting and the
// value's own escapes reserve escaped, and "%" doubled.
std::string DesktopExecArgument(const std::string& argument);

// The program of an Exec value (its first argument, escapes and quoting undone) and the value
// after it, as written; false when the value names none.
bool SplitDesktopExec(const std::string& value, std::string& program, std::string& rest);

// The user's applications folder: $XDG_DATA_HOME/applications, else ~/.local/share/applications.
std::filesystem::path UserApplicationsDir();

// Points the stored paths of moved component programs (platform::MovedProgram) at componentDir:
// each document type's shell\<verb>\command and defaulticon under the classes root, and the Exec
// line of the suite's desktop entries (tallix-*.desktop) in applicationsDir. Only what names a
// moved program is rewritten. The number of values and files changed.
int MoveStoredProgramPaths(Registries& reg, const std::filesystem::path& componentDir,
                           const std::filesystem::path& applicationsDir);

}  // namespace commonkit
