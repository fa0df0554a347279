#pragma once
// Where the suite keeps the user's state (data folder) and finds its shipped files (program folder).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// TALLIX_HOME, else $XDG_DATA_HOME/tallix, else ~/.local/share/tallix. Created with mode 0700.
std::filesystem::path DataDir();

// TALLIX_PROGRAM_DIR, else ../share/tallix beside the executable, else the source tree's resources/.
std::filesystem::path ProgramDir();

// Expands ${ProgramDir} and ${DataDir} in a folder setting.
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
