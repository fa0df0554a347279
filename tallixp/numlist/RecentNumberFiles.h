#pragma once
// The recent number files, nummanager.lst in the data folder: one path a line, CR LF between
// them, newest first.
#include <filesystem>
#include <string>
#include <vector>

namespace tallixp {

inline constexpr const char* kRecentNumberFilesName = "nummanager.lst";
inline constexpr std::size_t kRecentNumberFilesLimit = 20;

// The entries of the file, empty ones dropped; a missing file is created empty.
std::vector<std::string> LoadRecentNumberFiles(const std::filesystem::path& dataFolder);
// Puts path first (once), keeps at most the limit and replaces the file; false when it could
// not be written.
bool RecordRecentNumberFile(const std::filesystem::path& dataFolder, const std::string& path);

}  // namespace tallixp
