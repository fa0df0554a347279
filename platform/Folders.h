#pragma once
// Where the suite keeps the user's state (data folder) and finds its shipped files (program folder).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// TALLIX_HOME, else $XDG_DATA_HOME/tallix, else ~/.local/share/tallix (the home folder from the
// passwd entry when HOME is not set). Created with mode 0700. A folder that is not the user's
// own or that others may write to is refused (logged once): DataDir then gives kRefusedDataDir,
// where nothing can be read or created.
std::filesystem::path DataDir();
inline constexpr const char* kRefusedDataDir = "/dev/null/tallix";
// The folder DataDir uses, without creating or checking it; empty when there is no home at all.
std::filesystem::path ChosenDataDir();
// Why a data folder is refused; empty when it may be used (or does not exist yet).
std::string DataDirProblem(const std::filesystem::path& dir);

// TALLIX_PROGRAM_DIR, else the installed share/tallix (../share/tallix beside a program in bin/,
// ../../../share/tallix beside a component program in lib/tallix/bin/ or a plug-in program in
// lib/tallix/Plugins/), else the source tree's resources/.
std::filesystem::path ProgramDir();

// The folder of the plug-in programs: lib/tallix/Plugins of the installed tree the executable
// lies in, else the executable's own folder (the build tree puts every program there).
std::filesystem::path PluginProgramDir();

// The folder of the component programs (fracto, solver, ...), which stay off the PATH: for a
// program folder bin/ of an installed tree its ../lib/tallix/bin, else that folder itself (a
// component's own folder, or the build tree, where every program lies in bin/).
std::filesystem::path ComponentProgramDir(const std::filesystem::path& programFolder);
// The same for the running executable's folder.
std::filesystem::path ComponentProgramDir();

// A program path stored before the component programs moved from bin/ to lib/tallix/bin/ (a
// file-type command, a desktop entry, a setting): when it names a missing <root>/bin/<name>,
// componentDir is <root>/lib/tallix/bin and holds <name>, that program; else the stored path.
std::filesystem::path MovedProgram(const std::filesystem::path& stored, const std::filesystem::path& componentDir);

// Expands ${ProgramDir}, ${DataDir} and ${PluginProgramDir} in a folder setting.
std::string ExpandFolderVars(std::string_view text);

// A file read through a folder setting: the data folder's copy first, then the program folder's.
// `relative` is relative to both roots ("Panels/standard.pnl"). Returns the data-folder path
// when neither exists.
std::filesystem::path FindReadable(const std::filesystem::path& relative);

// p relative to root ("." gives an empty path); nothing when p does not lie below root.
std::optional<std::filesystem::path> PathBelow(const std::filesystem::path& root, const std::filesystem::path& p);

// A file written always goes below the data folder; the parent folders are created.
std::filesystem::path WritablePath(const std::filesystem::path& relative);

// Creates a folder (and its parents) with mode 0700; true when it exists afterwards.
bool EnsureDir(const std::filesystem::path& dir);

}  // namespace platform
