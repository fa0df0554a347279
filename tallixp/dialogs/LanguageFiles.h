#pragma once
// The language files a user may choose from: every file of the languages folder whose name ends
// in "lng" (any case) and whose first four lines are those of a language table. A file that fails
// the check is reported in a message and left out; one that cannot be read or ends early is left
// out (and logged).
#include <filesystem>
#include <string>
#include <vector>

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

struct LanguageFile {
    std::string FileName;    // the name alone, as the setting Default keeps it
    std::string EngCaption;  // what the list shows
    std::string OutCaption;  // the language's own name, shown for the selected entry
    bool operator==(const LanguageFile&) const = default;
};

// The folders a languages-folder setting stands for: for a folder of the suite (in the data or the
// program folder) the data folder's copy first, then the program folder's; any other folder alone.
std::vector<std::filesystem::path> LanguageFolders(const std::string& folderSetting);

// The usable files of those folders, by name within each folder; a name found in an earlier
// folder hides the same name in a later one. The messages come from `language` (none: the
// current table).
std::vector<LanguageFile> FindLanguageFiles(const std::vector<std::filesystem::path>& folders,
                                            const commonkit::LanguageTable* language = nullptr);

}  // namespace tallixp
