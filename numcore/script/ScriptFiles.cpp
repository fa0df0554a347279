/*
 * Keeps the files a script has open, each under a small number that the script passes back as
 * text. Open checks the pair of access and mode, takes the content of a binary or line file into
 * memory and enters the file in both files_ and table_; the other calls look the number up in
 * table_ and go from there to files_. The two must therefore hold the same numbers, and opening
 * and closing change them together. Reads are served from the content in memory, while writes
 * reach the disk within the call, so closing has nothing left to write.
 */
#include "numcore/script/ScriptFiles.h"

#include <system_error>

#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace numcore {

namespace {

constexpr int errBadFileNumber = 52;
constexpr int errPathFileAccess = 75;

// Gives false, without throwing, for a missing path and for one whose state cannot be read.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Being noreturn, it lets callers use an optional straight after the check that calls it.
[[noreturn]] void AccessError(const std::string& what, const fs::path& p) {
    throw platform::RuntimeError(errPathFileAccess, what + ": " + p.string());
}

// The bytes of a file that must exist.
std::string ReadExisting(const fs::path& p) {
    if (!IsFile(p)) throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + p.string());
    auto bytes = platform::ReadFileBytes(p);
    if (!bytes) AccessError("the file cannot be read", p);
    return std::move(*bytes);
}

// The bytes of a file opened for writing: its content when it exists, else a new empty file.
std::string ReadOrCreate(const fs::path& p) {
    std::error_code ec;
    if (fs::exists(p, ec)) {
        if (!IsFile(p)) AccessError("not a file", p);
        auto bytes = platform::ReadFileBytes(p);
        if (!bytes) AccessError("the file cannot be read", p);
        return std::move(*bytes);
    }
    std::string error;
    // The file is made at opening, so a script that then writes nothing still leaves an empty file
    // behind.
    if (!platform::WriteFileAtomic(p, "", &error)) AccessError("the file cannot be created (" + error + ")", p);
    return {};
}

std::size_t FileSize(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    // With an error_code, file_size reports a failure as the largest possible value, which must
    // not reach the script as a size.
    if (ec) AccessError("the size cannot be read", p);
    return static_cast<std::size_t>(size);
}

// Scripts count bytes from 1, so position 1 becomes offset 0. Zero and negatives are refused
// before the cast, which would turn them into huge offsets.
std::size_t ZeroBasedPosition(long long position) {
    if (position < 1) throw platform::RuntimeError(platform::errInvalidArgument, "Bad byte position " + std::to_string(position));
    return static_cast<std::size_t>(position - 1);
}

}  // namespace

// Binary opens with "r", "w" or "rw", line only with "r" and append only with "w", all compared
// exactly. Every failure throws before a number is given out, so a failed Open leaves files_ and
// table_ unchanged.
int ScriptFiles::Open(const std::string& Access, const std::string& Mode, const fs::path& Path) {
    File file{Access, Mode, Path, {}, 0, {}, 0};
    if (Mode == "binary" && Access == "r") {
        file.bytes = ReadExisting(Path);
    } else if (Mode == "binary" && (Access == "w" || Access == "rw")) {
        file.bytes = ReadOrCreate(Path);
    } else if (Mode == "line" && Access == "r") {
        // The bytes are dropped; the call is there to raise the errors for a missing or unreadable
        // file before the lines are read.
        ReadExisting(Path);
        auto lines = platform::ReadTextLines(Path);
        if (!lines) AccessError("the file cannot be read", Path);
        file.lines = std::move(*lines);
    } else if (Mode == "append" && Access == "w") {
        std::error_code ec;
        if (fs::exists(Path, ec) && !IsFile(Path)) AccessError("not a file", Path);
        std::string error;
        // Appending nothing brings out a failure at opening and not at the first AppendText.
        if (!platform::AppendFile(Path, "", &error)) AccessError("the file cannot be opened (" + error + ")", Path);
    } else {
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     "No file opens for access '" + Access + "' and mode '" + Mode + "'");
    }

    // Takes the lowest free number: with 1 and 3 open the next file gets 2, so the number of a
    // closed file comes back into use.
    int number = 1;
    while (files_.count(number) != 0) ++number;
    files_.emplace(number, std::move(file));
    table_.Add(std::to_string(number), Access + ";" + Mode + ";" + Path.string());
    return number;
}

std::size_t ScriptFiles::Find(std::string_view NumberText) const { return table_.SearchItem(NumberText, 1); }

// An unknown number gives empty text here and in Mode, where Get throws.
std::string ScriptFiles::Access(std::string_view NumberText) const {
    const std::size_t at = Find(NumberText);
    return at == 0 ? std::string() : files_.at(std::stoi(table_.Item(static_cast<long long>(at)))).access;
}

std::string ScriptFiles::Mode(std::string_view NumberText) const {
    const std::size_t at = Find(NumberText);
    return at == 0 ? std::string() : files_.at(std::stoi(table_.Item(static_cast<long long>(at)))).mode;
}

ScriptFiles::File& ScriptFiles::Get(std::string_view NumberText) {
    // Casting const away is allowed because this overload runs on a non-const object, so the entry
    // found is not const either.
    return const_cast<File&>(static_cast<const ScriptFiles&>(*this).Get(NumberText));
}

const ScriptFiles::File& ScriptFiles::Get(std::string_view NumberText) const {
    const std::size_t at = Find(NumberText);
    if (at == 0)
        throw platform::RuntimeError(errBadFileNumber, "Bad file name or number: " + std::string(NumberText));
    return files_.at(std::stoi(table_.Item(static_cast<long long>(at))));
}

// Without a Position the read goes on where the last GetData or PutData on this file stopped.
std::string ScriptFiles::GetData(std::string_view NumberText, long long Length, std::optional<long long> Position) {
    File& file = Get(NumberText);
    if (file.mode != "binary" || file.access == "w") AccessError("the file is not open for reading bytes", file.path);
    if (Length < 0) throw platform::RuntimeError(platform::errInvalidArgument, "Bad length " + std::to_string(Length));
    if (Position) file.position = ZeroBasedPosition(*Position);
    std::string data;
    if (file.position < file.bytes.size()) data = file.bytes.substr(file.position, static_cast<std::size_t>(Length));
    // The position moves by the length asked for, not by the bytes returned. With 10 bytes,
    // Position 9 and Length 4, the read starts at offset 8, returns 2 bytes and leaves the
    // position at 12; the next read without a Position returns nothing.
    file.position += static_cast<std::size_t>(Length);
    return data;
}

// The change is made on a copy and the whole file is written from it; only then are the bytes and
// the position taken over, so a failed write leaves both as they were. Returns the new size of the
// file.
std::size_t ScriptFiles::PutData(std::string_view NumberText, std::string_view Data, std::optional<long long> Position) {
    File& file = Get(NumberText);
    if (file.mode != "binary" || file.access == "r") AccessError("the file is not open for writing bytes", file.path);
    const std::size_t at = Position ? ZeroBasedPosition(*Position) : file.position;
    std::string bytes = file.bytes;
    // Writing beyond the end fills the gap with zero bytes: 2 bytes at Position 6 of a 3-byte file
    // go to offset 5, offsets 3 and 4 become zero and the size becomes 7.
    if (bytes.size() < at + Data.size()) bytes.resize(at + Data.size(), '\0');
    bytes.replace(at, Data.size(), Data);
    std::string error;
    if (!platform::WriteFileAtomic(file.path, bytes, &error)) AccessError("the file cannot be written (" + error + ")", file.path);
    file.bytes = std::move(bytes);
    file.position = at + Data.size();
    return file.bytes.size();
}

// The lines are those found at opening, so later changes on disk do not show. Reading after the
// last line throws, as does the first read of a file without lines.
std::string ScriptFiles::ReadLine(std::string_view NumberText) {
    File& file = Get(NumberText);
    if (file.mode != "line") AccessError("the file is not open for reading lines", file.path);
    if (file.nextLine >= file.lines.size())
        throw platform::RuntimeError(platform::errInputPastEnd, "Input past end of file: " + file.path.string());
    return file.lines[file.nextLine++];
}

std::size_t ScriptFiles::AppendText(std::string_view NumberText, std::string_view Text) {
    File& file = Get(NumberText);
    if (file.mode != "append") AccessError("the file is not open for appending", file.path);
    std::string error;
    if (!platform::AppendFile(file.path, Text, &error)) AccessError("the file cannot be written (" + error + ")", file.path);
    return FileSize(file.path);
}

// A binary file answers from its bytes in memory, which PutData keeps equal to what it wrote. The
// other modes ask the disk, so the size there can differ from the lines held.
std::size_t ScriptFiles::Length(std::string_view NumberText) const {
    const File& file = Get(NumberText);
    if (file.mode == "binary") return file.bytes.size();
    return FileSize(file.path);
}

std::size_t ScriptFiles::Close(std::string_view NumberText) {
    const std::size_t at = Find(NumberText);
    if (at == 0)
        throw platform::RuntimeError(errBadFileNumber, "Bad file name or number: " + std::string(NumberText));
    // The number is read from the table's row, so this must come before the row is removed. The
    // result is how many files remain open.
    files_.erase(std::stoi(table_.Item(static_cast<long long>(at))));
    table_.Remove(static_cast<long long>(at));
    return table_.Count();
}

// Both are emptied together, and numbering starts again at 1.
void ScriptFiles::CloseAll() {
    files_.clear();
    table_.Clear();
}

}  // namespace numcore
