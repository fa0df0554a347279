#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target and replaces
// the target only when complete, so no reader ever sees half a file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Why a file named by a document was not read.
enum class FileRefusal { None, Missing, NotRegular, TooLarge, Unreadable };

// RULED: the bound of a file read with no bound of its own; a reader that knows what its file
// holds asks ReadRegularFile with a bound that fits it.
inline constexpr std::size_t kAnyFileLimit = std::size_t{1} << 30;
// The bytes of a regular file of at most kAnyFileLimit, read as ReadRegularFile reads it.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// The bytes of a regular file of at most maxBytes. A FIFO, device or folder is refused without
// blocking or reading it, and a larger file without reading past the bound, so a document that
// names /dev/zero or a pipe cannot hang or exhaust its reader. A file that grows or changes while
// it is read is refused too (TooLarge past the bound, else Unreadable), never taken cut.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           FileRefusal* refusal = nullptr);

// Why ReadRegularFile would refuse the file, told from its status alone (nothing is opened):
// None for a regular file of at most maxBytes.
FileRefusal RegularFileRefusal(const std::filesystem::path& path, std::size_t maxBytes);

// Returns false (and the reason in *error) when the file could not be written; the old file
// is then untouched. The copy is ".<name>.tallix-XXXXXX" beside the file, locked (flock) while
// it is written; a copy a killed writer left is removed by the next write of that file.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);
// ".<name>.tallix-": the start of the name of every temporary copy of path.
std::string TemporaryCopyPrefix(const std::filesystem::path& path);
// Removes the temporary copies in dir (of the file named name, or of any file when name is empty)
// whose writer is gone: only our own regular files of that form whose lock is free. Gives the
// files removed.
std::vector<std::filesystem::path> SweepTemporaryCopies(const std::filesystem::path& dir, const std::string& name = {});
// Makes the folder's entries durable (after a rename into it); false when that failed.
bool SyncFolder(const std::filesystem::path& dir);

// Appends in one write() call, so lines of two processes never interleave.
bool AppendFile(const std::filesystem::path& path, std::string_view bytes,
                std::string* error = nullptr);

}  // namespace platform
