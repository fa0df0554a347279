#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target and replaces
// the target only when complete, so no reader ever sees half a file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Returns false (and the reason in *error) when the file could not be written; the old file
// is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);
// Makes the folder's entries durable (after a rename into it); false when that failed.
bool SyncFolder(const std::filesystem::path& dir);

// Appends in one write() call, so lines of two processes never interleave.
bool AppendFile(const std::filesystem::path& path, std::string_view bytes,
                std::string* error = nullptr);

}  // namespace platform
