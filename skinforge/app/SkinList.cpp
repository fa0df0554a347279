/*
 * Keeps the numbered skin list in a SettingsStore, under the current user and under the local
 * machine. Add and MakeCurrent check the name, look it up in the user's list and then write to
 * both roots; MakeCurrent touches the machine's list only if the skin stands there too. The
 * private Find serves both the lookup and the choice of a free number. PathOf writes nothing and
 * only forms the text for a skin file's location.
 */
#include "skinforge/app/SkinList.h"

#include <algorithm>
#include <iterator>

#include "skinkit/model/SkinFiles.h"
#include "platform/Folders.h"
#include "platform/settings/SettingsStore.h"
#include "skinkit/editing/EditableSkin.h"

namespace skinforge {

namespace {
constexpr const char* kSkinListKey = "Software\\Tallix\\Pro\\Skins";
constexpr const char* kSkinsFolderKey = "Software\\Tallix\\Settings\\Skins";
}  // namespace

SkinList::SkinList(std::shared_ptr<platform::SettingsStore> store) : store_(std::move(store)) {}

// With "A" at 1, "B" at 2 and nothing at 3, a search for "C" returns 0 and sets firstFree to 3. A
// value that is not a string ends the list like a missing one. firstFree is set only when 0 is
// returned.
int SkinList::Find(std::uint32_t root, const std::string& name, int& firstFree) {
    for (int i = 1;; ++i) {
        const auto value = store_->GetValue(root, kSkinListKey, std::to_string(i));
        const std::string listed = value && value->type == platform::kSettingsString ? value->data : std::string();
        if (listed == name && !name.empty()) return i;
        if (listed.empty()) {
            firstFree = i;
            return 0;
        }
    }
}

int SkinList::Find(const std::string& name) {
    int free = 0;
    return Find(platform::kCurrentUser, name, free);
}

bool SkinList::AddTo(std::uint32_t root, const EditableSkin& skin) {
    int free = 0;
    // A skin already in this root's list counts as success, and its key is not rewritten.
    if (Find(root, skin.NameOf(), free) != 0) return true;
    const std::string key = std::string(kSkinListKey) + "\\" + skin.NameOf();
    const bool later = skin.Version() != 2;
    auto put = [&](const std::string& path, const char* name, const std::string& value) {
        return store_->SetValue(root, path, name, platform::kSettingsString, value);
    };
    bool ok = put(key, "", later ? skin.NameOf() : std::string());
    // put stands before `ok`, so this write is tried even after an earlier one failed.
    if (later) ok = put(key, "Caption", skin.Caption()) && ok;
    if (later || !skin.SkinPath().empty()) ok = put(key, "Path", skin.SkinPath()) && ok;
    // The number last, so a list never names a skin whose key is missing.
    return ok && put(kSkinListKey, std::to_string(free).c_str(), skin.NameOf());
}

SkinListOutcome SkinList::Add(const EditableSkin& skin) {
    if (!UsableSkinName(skin.NameOf())) return SkinListOutcome::BadName;
    if (Find(skin.NameOf()) != 0) return SkinListOutcome::AlreadyListed;
    // Both results are taken before they are combined, so a failure in the user's list doesn't
    // skip the machine's.
    const bool user = AddTo(platform::kCurrentUser, skin);
    const bool machine = AddTo(platform::kLocalMachine, skin);
    return user && machine ? SkinListOutcome::Added : SkinListOutcome::WriteFailed;
}

SkinListOutcome SkinList::MakeCurrent(const std::string& name) {
    if (!UsableSkinName(name)) return SkinListOutcome::BadName;
    if (Find(name) == 0) return SkinListOutcome::NotListed;
    bool ok = store_->SetValue(platform::kCurrentUser, kSkinListKey, "Default", platform::kSettingsString, name);
    int free = 0;
    if (Find(platform::kLocalMachine, name, free) != 0)
        ok = store_->SetValue(platform::kLocalMachine, kSkinListKey, "Default", platform::kSettingsString, name) && ok;
    return ok ? SkinListOutcome::MadeCurrent : SkinListOutcome::WriteFailed;
}

std::string SkinList::PathOf(const std::filesystem::path& file) {
    auto setting = store_->GetValue(platform::kCurrentUser, kSkinsFolderKey, "");
    // Used only when the user has no such value; an empty one still counts as set.
    if (!setting) setting = store_->GetValue(platform::kLocalMachine, kSkinsFolderKey, "");
    for (const auto& folder : commonkit::SkinsFolderCandidates(setting ? setting->data : std::string()))
        // The list's form is "<skin folder>\<file>"; anything deeper or shallower goes by full path.
        if (auto below = platform::PathBelow(folder, file);
            below && std::distance(below->begin(), below->end()) == 2) {
            // generic_string gives "/" on each platform, so the replacement yields the same text
            // everywhere.
            std::string path = below->generic_string();
            std::replace(path.begin(), path.end(), '/', '\\');
            return path;
        }
    return file.string();
}

}  // namespace skinforge
