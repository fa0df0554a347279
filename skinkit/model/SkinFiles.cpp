/*
 * Works out skin folders and picture paths from loosely written text, and tests skin names.
 * Backslashes become slashes before a path is parsed. A picture path is then walked part by part,
 * taking the spelling found on disk and noting links on the way.
 */
#include "skinkit/model/SkinFiles.h"

#include <algorithm>
#include <system_error>

#include "platform/Folders.h"

namespace commonkit {

namespace fs = std::filesystem;

namespace {

std::string Slashed(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // Folds only A to Z, whatever the locale; other bytes must be equal.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// `at` / `part` as the folder spells it; nothing when no entry matches.
fs::path EntryIgnoringCase(const fs::path& at, const fs::path& part) {
    std::error_code ec;
    // An exact spelling wins over entries that differ in case; otherwise the first match in the
    // directory's unspecified order is taken.
    if (fs::exists(at / part, ec)) return at / part;
    const std::string wanted = part.string();
    for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec))
        if (SameIgnoringCase(it->path().filename().string(), wanted)) return it->path();
    return {};
}

}  // namespace

std::vector<fs::path> SkinsFolderCandidates(std::string_view setting) {
    const fs::path folder(Slashed(platform::ExpandFolderVars(setting)));
    const fs::path data = platform::DataDir();
    const fs::path program = platform::ProgramDir();
    if (folder.empty()) return {data / "Skins", program / "Skins"};
    for (const fs::path& root : {data, program})
        if (auto rel = platform::PathBelow(root, folder)) return {data / *rel, program / *rel};
    return {folder};
}

std::string SkinPicturePath(const fs::path& skinFolder, std::string_view name) {
    // Normalizing folds inner ".." parts, so "a/../b.bmp" becomes "b.bmp" and any that climb out
    // stand first, where one check finds them.
    const fs::path rel = fs::path(Slashed(name)).lexically_normal();
    if (name.empty() || rel.has_root_path() || rel.empty() || *rel.begin() == ".." || rel == ".")
        return skinFolder.string();
    fs::path at = skinFolder;
    bool linked = false;
    for (auto part = rel.begin(); part != rel.end(); ++part) {
        if (part->empty()) continue;
        fs::path next = EntryIgnoringCase(at, *part);
        if (next.empty()) {
            // Nothing on disk matches from here on, so the remaining parts are added as written.
            for (; part != rel.end(); ++part) at /= *part;
            break;
        }
        std::error_code linkEc;
        // A failed link query counts as a link, which forces the full check below.
        linked = linked || fs::is_symlink(next, linkEc) || linkEc;
        at = std::move(next);
    }
    // Entries of the folder that are no links stay in it; a link that leads out of it is refused
    // as ".." is.
    if (!linked) return at.string();
    std::error_code ec, rootEc;
    // Both paths are resolved, since the skin folder may itself lie behind a link.
    const fs::path real = fs::weakly_canonical(at, ec), root = fs::weakly_canonical(skinFolder, rootEc);
    if (ec || rootEc || !platform::PathBelow(root, real)) return skinFolder.string();
    return at.string();
}

bool UsableSkinName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, so bytes above 0x7F do not turn negative and pass for control characters.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

}  // namespace commonkit
