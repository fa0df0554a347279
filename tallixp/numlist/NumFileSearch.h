#pragma once
// The number manager's search: the number files below a folder, each searched for the first
// entry whose name holds the search text (or holds it as a whole word).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallixp {

struct NumFileSearchOptions {
    std::string text;
    bool wholeWord = false;
    bool num = true;
    bool tsc = true;
    bool xml = true;
};

// Case-sensitive. Not whole word: the key contains the text (an empty text matches any key that
// is not empty). Whole word: the first occurrence only, with a blank, "(", "[", "{" or a double
// quote before it and ",", a blank, ".", ")", "]", "}", ";", ":" or a double quote after it; the
// start and the end of the key count as boundaries. An empty text never matches a whole word.
bool MatchText(std::string_view key, std::string_view text, bool wholeWord);

struct NumFileSearchResult {
    std::string file;
    std::string entry;
    // "<file>:entry", the result tree's key and text.
    std::string Text() const { return "<" + file + ">:" + entry; }
};

class NumFileSearch {
public:
    explicit NumFileSearch(NumFileSearchOptions options) : options_(std::move(options)) {}

    // Called with each folder before it is listed; false stops the walk (the search is cancelled).
    std::function<bool(const std::filesystem::path& folder)> FolderStep;
    // Called after each searched file; false cancels.
    std::function<bool()> FileStep;

    // The files of the chosen types below folder, depth first: every subfolder's files before
    // the folder's own, names in order. Folder links are not followed; folders and files that
    // cannot be read are skipped.
    std::vector<std::filesystem::path> CollectFiles(const std::filesystem::path& folder);
    // The found entry of one file; none when it holds no match or cannot be read.
    std::optional<std::string> SearchXmlFile(const std::filesystem::path& file);
    std::optional<std::string> SearchTextFile(const std::filesystem::path& file);
    // Either of the two, by the name's last three characters.
    std::optional<std::string> SearchFile(const std::filesystem::path& file);
    // Every file below folder with its first match, in the order of CollectFiles.
    std::vector<NumFileSearchResult> Run(const std::filesystem::path& folder);

    bool Cancelled() const { return cancelled_; }
    std::size_t FilesSearched() const { return searched_; }

    // Whether a name is one of the chosen types, by its last three characters.
    bool Wanted(const std::string& name) const;

private:
    void Collect(const std::filesystem::path& folder, std::vector<std::filesystem::path>& out);

    NumFileSearchOptions options_;
    bool cancelled_ = false;
    std::size_t searched_ = 0;
};

}  // namespace tallixp
