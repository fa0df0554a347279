/*
 * Keeps a short most-recently-used list of paths in a text file and rewrites the whole file for
 * each path recorded.
 */
#include "tallixp/numlist/RecentNumberFiles.h"

#include <algorithm>
#include <system_error>

#include "commonkit/numlists/NumberListFormat.h"
#include "platform/Files.h"

namespace tallixp {

std::vector<std::string> LoadRecentNumberFiles(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kRecentNumberFilesName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        platform::WriteFileAtomic(file, "");
        return {};
    }
    std::vector<std::string> out;
    if (const auto bytes = platform::ReadFileBytes(file))
        for (std::string& line : commonkit::numberlist::ListLines(*bytes))
            if (!line.empty()) out.push_back(std::move(line));
    return out;
}

bool RecordRecentNumberFile(const std::filesystem::path& dataFolder, const std::string& path) {
    if (path.empty()) return false;
    std::vector<std::string> entries = LoadRecentNumberFiles(dataFolder);
    // Paths are compared byte for byte, so the same file spelt in another case stays a separate
    // entry.
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
    // The oldest entry is last: a new path on a full list makes 21, and the last one drops off.
    if (entries.size() > kRecentNumberFilesLimit) entries.resize(kRecentNumberFilesLimit);
    std::string text;
    // The text is empty only before the first entry, as no entry is empty, so no separator leads
    // or ends the file.
    for (const std::string& entry : entries) text.append(text.empty() ? "" : "\r\n").append(entry);
    return platform::WriteFileAtomic(dataFolder / kRecentNumberFilesName, text);
}

}  // namespace tallixp
