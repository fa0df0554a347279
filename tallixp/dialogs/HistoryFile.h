#pragma once
// History files: an XML document whose root ("histories") holds "history", the action history
// with its entries joined by CR LF, and "result", the display text saved with it (or empty).
// A line break inside an entry is written as a lone LF, so the entry reads back whole.
#include <optional>
#include <string>
#include <vector>

namespace tallixp {

struct HistoryFileData {
    std::vector<std::string> Entries;
    std::string Result;
};

// False when the file cannot be written (the XML writer has shown its own box).
bool SaveHistoryFile(const std::string& path, const std::vector<std::string>& entries, const std::string& result);
// Nothing when the file cannot be read as XML. The root's name is not checked; a missing
// "history" or "result" element reads as empty.
std::optional<HistoryFileData> LoadHistoryFile(const std::string& path);

}  // namespace tallixp
