#pragma once
// The files one script engine has open through "fileopen": the table of their numbers and what
// each was opened for.
//
// Binary files are held in memory and every write replaces the file on disk as a whole, so a
// failed write leaves the old file; append files get each text in one append; line files are
// read when opened. Numbers are the lowest not in use by this table; nothing is shared with
// other engines. Every failure raises platform::RuntimeError (52 a number that is no open file,
// 53 a missing file, 62 a read past the end, 75 a file that cannot be opened or written for the
// access asked, 5 a bad length or position).
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/strings/StringList.h"

namespace numcore {

class ScriptFiles {
public:
    // Opens a file for an access ("r", "w", "rw") and a mode ("binary", "line", "append") that
    // fit together: r/w/rw binary, r line, w append. A file opened for writing is created when
    // missing; nothing is truncated. Registers the file under the lowest free number and gives
    // it. A pair that opens nothing, or a file that cannot be opened, registers nothing.
    int Open(const std::string& Access, const std::string& Mode, const std::filesystem::path& Path);

    // Position in Table() of the entry whose number text equals NumberText exactly; 0 when none.
    std::size_t Find(std::string_view NumberText) const;
    // The access and mode words of an entry; empty text when NumberText is no entry.
    std::string Access(std::string_view NumberText) const;
    std::string Mode(std::string_view NumberText) const;

    // Up to Length bytes from the 1-based byte Position (else the current position) of a binary
    // file; fewer when the file ends sooner.
    std::string GetData(std::string_view NumberText, long long Length, std::optional<long long> Position);
    // Writes the bytes at the 1-based Position (else the current position), filling a gap past
    // the end with zero bytes; gives the file's length afterwards.
    std::size_t PutData(std::string_view NumberText, std::string_view Data, std::optional<long long> Position);
    // The next line of a line file, without its line end.
    std::string ReadLine(std::string_view NumberText);
    // Appends the text to an append file; gives the file's length afterwards.
    std::size_t AppendText(std::string_view NumberText, std::string_view Text);
    // The length in bytes of an open file.
    std::size_t Length(std::string_view NumberText) const;
    // Closes the file and takes its entry out; gives the number of entries left.
    std::size_t Close(std::string_view NumberText);
    void CloseAll();

    // One entry per open file: value = its number, key = access;mode;path.
    const commonkit::StringList& Table() const { return table_; }
    std::size_t Count() const { return files_.size(); }

private:
    struct File {
        std::string access, mode;
        std::filesystem::path path;
        std::string bytes;               // binary files
        std::size_t position = 0;        // binary files: 0-based
        std::vector<std::string> lines;  // line files
        std::size_t nextLine = 0;
    };
    File& Get(std::string_view NumberText);
    const File& Get(std::string_view NumberText) const;

    std::map<int, File> files_;
    commonkit::StringList table_;
};

}  // namespace numcore
