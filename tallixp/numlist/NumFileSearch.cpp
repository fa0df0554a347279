/*
 * Walks a folder tree, picks the number files by extension and gives the first matching entry name
 * of each. Run resets the state and lets Collect gather the complete file list before the first
 * file is opened, then passes each file to SearchFile, which picks the XML or the line reader;
 * both test names with MatchText. FolderStep and FileStep can set the shared cancelled_ flag,
 * which stops the work but keeps the matches already found.
 */
#include "tallixp/numlist/NumFileSearch.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "commonkit/numlists/NumberListFormat.h"
#include "commonkit/xml/XMLContainer.h"
#include "commonkit/xml/XMLData.h"
#include "commonkit/xml/XMLTagData.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "tallixp/numlist/NumListModel.h"

namespace tallixp {

namespace numberlist = commonkit::numberlist;
namespace fs = std::filesystem;

bool MatchText(std::string_view key, std::string_view text, bool wholeWord) {
    // find() reports an empty text at position 0 even in an empty key, so the empty text is tested
    // apart.
    if (!wholeWord) return text.empty() ? !key.empty() : key.find(text) != std::string_view::npos;
    if (text.empty()) return false;
    // Only this occurrence is judged: for text "ab" and key "xab ab" at is 1, the "x" before it is
    // no boundary, and the result is false although a separate "ab" follows.
    const std::size_t at = key.find(text);
    if (at == std::string_view::npos) return false;
    constexpr std::string_view kBefore = " ([{\"";
    constexpr std::string_view kAfter = ", .)]};:\"";
    // For key "(tax)" and text "tax", at is 1 and end is 4, so key[0] and key[4] are the
    // neighbours tested. The comparisons with 0 and key.size() come first and keep both reads
    // inside the key.
    const std::size_t end = at + text.size();
    const bool startOk = at == 0 || kBefore.find(key[at - 1]) != std::string_view::npos;
    const bool endOk = end == key.size() || kAfter.find(key[end]) != std::string_view::npos;
    return startOk && endOk;
}

bool NumFileSearch::Wanted(const std::string& name) const {
    const std::string ext = numberlist::Extension(name);
    return (options_.tsc && ext == "tsc") || (options_.num && ext == "num") || (options_.xml && ext == "xml");
}

std::vector<fs::path> NumFileSearch::CollectFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    Collect(folder, out);
    return out;
}

void NumFileSearch::Collect(const fs::path& folder, std::vector<fs::path>& out) {
    // The flag is cleared in Run, not here, so it also ends the outer levels of the recursion.
    if (cancelled_) return;
    std::vector<fs::path> folders, files;
    // With error codes instead of exceptions, a folder that cannot be opened skips the loop, and a
    // failure midway ends the listing with the entries read so far.
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        // The link test has to come first, because is_directory follows links and would take a
        // linked folder for a real one.
        if (it->is_symlink(kind)) {
            // A linked file is read; a linked folder is not entered (loops, other disks).
            if (it->is_regular_file(kind)) files.push_back(it->path());
        } else if (it->is_directory(kind)) {
            folders.push_back(it->path());
        } else if (it->is_regular_file(kind)) {
            files.push_back(it->path());
        }
    }
    // The directory iterator gives no fixed order; sorting makes the results repeatable.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    for (const fs::path& sub : folders) {
        // Called for subfolders only, not for the folder the walk starts from. A cancel returns
        // before this folder's own files are added.
        if (FolderStep && !FolderStep(sub)) cancelled_ = true;
        if (cancelled_) return;
        Collect(sub, out);
    }
    for (const fs::path& file : files)
        if (Wanted(file.filename().string())) out.push_back(file);
}

namespace {

// One XML level; seen holds the paths met in this file, repeats made unique with "!n".
std::optional<std::string> SearchXmlLevel(const commonkit::XMLTagData& tag, const std::string& path,
                                          const NumFileSearchOptions& options, std::unordered_set<std::string>& seen,
                                          int& counter) {
    const auto& children = tag.Container();
    if (!children) return std::nullopt;
    // Items are counted from 1.
    for (std::size_t i = 1; i <= children->Count(); ++i) {
        const auto child = children->Item(static_cast<long long>(i));
        if (!child) continue;
        const std::string id = numberlist::Attribute(*child, "id");
        std::string childPath = path + "\\" + id;
        // Tested before a suffix is added: a repeat of a matching id in the same folder is not
        // reached, as the first one has already returned.
        if (MatchText(id, options.text, options.wholeWord)) return childPath;
        // The counter runs on through the whole file: three "a" in one folder become "a", "a!0"
        // and "a!1", and a repeated "b" after them becomes "b!1". NumListModel::LoadXmlFolder
        // numbers its tree keys in the same way.
        if (seen.count(childPath)) {
            while (seen.count(childPath + "!" + std::to_string(counter))) ++counter;
            childPath += "!" + std::to_string(counter);
        }
        seen.insert(childPath);
        // A folder's own id is tested before its contents, so the match is the first in document
        // order.
        if (child->TagName() == numberlist::kFolderTag)
            if (auto found = SearchXmlLevel(*child, childPath, options, seen, counter)) return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> NumFileSearch::SearchXmlFile(const fs::path& file) {
    commonkit::XMLData document;
    if (!document.LoadXML(file.string())) return std::nullopt;
    const auto root = numberlist::RootElement(document);
    if (!root || root->TagName() != numberlist::kRootTag) return std::nullopt;
    std::unordered_set<std::string> seen;
    int counter = 0;
    return SearchXmlLevel(*root, "numbers::_main", options_, seen, counter);
}

std::optional<std::string> NumFileSearch::SearchTextFile(const fs::path& file) {
    // The file may have been replaced by a pipe since the folder was listed.
    const auto bytes = platform::ReadRegularFile(file, kNumberFileLimit);
    if (!bytes || bytes->empty()) return std::nullopt;
    std::string converted;
    // The lines are views into bytes or converted, so both must outlive them.
    const std::vector<std::string_view> lines = numberlist::LineViews(platform::DecodeTextView(*bytes, converted));
    std::size_t first = 0;
    if (numberlist::Extension(file.filename().string()) == "tsc") {
        if (!numberlist::CheckContainerHeader(lines, platform::Val).Ok()) return std::nullopt;
        first = numberlist::kContainerHeader.size();
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string_view key = numberlist::EntryKey(lines[i]);
        // An empty key matches in neither mode.
        if (MatchText(key, options_.text, options_.wholeWord)) return std::string(key);
    }
    return std::nullopt;
}

std::optional<std::string> NumFileSearch::SearchFile(const fs::path& file) {
    // Counted before the size test, so files passed over as too large are included.
    ++searched_;
    // A file past the bound of number files is not read: the number manager refuses to open it.
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // The XML reader is given no limit, so this test is what bounds it. When the size cannot be
    // read, the reader decides.
    if (!ec && size > kNumberFileLimit) return std::nullopt;
    return numberlist::Extension(file.filename().string()) == "xml" ? SearchXmlFile(file) : SearchTextFile(file);
}

std::vector<NumFileSearchResult> NumFileSearch::Run(const fs::path& folder) {
    cancelled_ = false;
    searched_ = 0;
    std::vector<NumFileSearchResult> results;
    for (const fs::path& file : CollectFiles(folder)) {
        if (cancelled_) break;
        if (const std::optional<std::string> found = SearchFile(file)) results.push_back({file.string(), *found});
        // Asked after the match is stored, so the file at which the user cancels still keeps its
        // result.
        if (FileStep && !FileStep()) cancelled_ = true;
    }
    return results;
}

}  // namespace tallixp
