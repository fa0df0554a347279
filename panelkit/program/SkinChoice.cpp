#include "panelkit/program/SkinChoice.h"

#include "commonkit/lang/UserMessages.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "commonkit/registry/Registries.h"
#include "skinkit/model/SkinFiles.h"
#include "platform/Folders.h"
#include "platform/settings/SettingsStore.h"
#include "panelkit/program/Global.h"
#include "panelkit/program/SkinStart.h"

namespace tallixp {

namespace fs = std::filesystem;
using commonkit::HKEY_CURRENT_USER;

namespace {

std::vector<std::string> ListedNames(commonkit::Registries& settings) {
    std::vector<std::string> names;
    for (int n = 1;; ++n) {
        std::string name = settings.GetSettingString(HKEY_CURRENT_USER, kProSkinsKey, std::to_string(n), "");
        if (name.empty()) return names;
        names.push_back(std::move(name));
    }
}

std::string KeyOf(const std::string& name) {
    std::string key(kProSkinsKey);
    key += '\\';
    key += name;
    return key;
}

// The folder's regular files (links and sub-folders left out) copied into `to`, made new.
bool CopySkinFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!platform::EnsureDir(to)) return false;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        if (!fs::copy_file(it->path(), to / it->path().filename(), fs::copy_options::skip_existing, ec)) return false;
    }
    return !ec;
}

// `base`, or base-2, base-3 ... : the first name no folder of `folders` holds yet.
std::string FreeFolderName(const std::vector<fs::path>& folders, const std::string& base) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        for (const fs::path& f : folders) taken = taken || fs::exists(f / name, ec);
        if (!taken) return name;
    }
}

}  // namespace

std::vector<SkinEntry> ReadSkinList(commonkit::Registries& settings) {
    std::vector<SkinEntry> list;
    for (std::string& name : ListedNames(settings)) {
        const std::string key = KeyOf(name);
        std::string caption = name;
        if (!settings.GetSettingString(HKEY_CURRENT_USER, key, "", "").empty())
            caption = settings.GetSettingString(HKEY_CURRENT_USER, key, "Caption", "");
        list.push_back({std::move(name), std::move(caption)});
    }
    return list;
}

bool RemoveSkinEntry(commonkit::Registries& settings, std::size_t index) {
    std::vector<std::string> names = ListedNames(settings);
    if (index >= names.size()) return false;
    // One change under the store's lock: another window may add or remove a skin meanwhile.
    return settings.Store().RemoveListed(HKEY_CURRENT_USER, kProSkinsKey, "", index + 1, names[index]);
}

std::vector<fs::path> SkinsFolders(commonkit::Registries& settings) {
    return commonkit::SkinsFolderCandidates(settings.GetSettingString(HKEY_CURRENT_USER, kSkinsKey, "", ""));
}

bool ShippedSkin(commonkit::Registries& settings, const std::string& name) {
    std::string relative = SkinPathOf(settings, name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // Found as the skin model finds it: the same place below the first skins folder holding it.
    const fs::path below = relative.empty() ? fs::path(name) / (name + ".tsk") : fs::path(relative);
    std::error_code ec;
    const fs::path program = fs::weakly_canonical(platform::ProgramDir(), ec);
    if (below.is_absolute()) return platform::PathBelow(program, fs::weakly_canonical(below, ec)).has_value();
    for (const fs::path& folder : SkinsFolders(settings))
        if (fs::is_regular_file(folder / below, ec))
            return platform::PathBelow(program, fs::weakly_canonical(folder / below, ec)).has_value();
    return false;
}

AddedSkin AddSkinFile(commonkit::Registries& settings, const std::string& name, int version,
                      const std::string& caption, const fs::path& file) {
    AddedSkin added;
    if (!commonkit::UsableSkinName(name)) {
        added.error = commonkit::TableText("skin_badname", "Имя скина нельзя использовать как имя папки скинов: %1", {name});
        return added;
    }
    const std::vector<fs::path> folders = SkinsFolders(settings);
    std::error_code ec;
    const fs::path chosen = fs::weakly_canonical(file, ec);
    // Where the file lies in a skins folder as <folder>/<file>, it is listed where it is.
    std::string folderName, fileName = chosen.filename().string();
    for (const fs::path& f : folders) {
        const auto below = platform::PathBelow(fs::weakly_canonical(f, ec), chosen);
        if (below && std::distance(below->begin(), below->end()) == 2) {
            folderName = below->begin()->string();
            added.file = chosen;
            break;
        }
    }
    if (folderName.empty()) {
        if (folders.empty()) {
            added.error = commonkit::TableText("skin_nofolder", "Нет папки для скинов.");
            return added;
        }
        folderName = FreeFolderName(folders, name);
        const fs::path target = folders.front() / folderName;
        if (!CopySkinFolder(chosen.parent_path(), target)) {
            added.error = commonkit::TableText("skin_notcopied", "Не удалось скопировать скин в папку %1", {target.string()});
            fs::remove_all(target, ec);
            return added;
        }
        added.file = target / fileName;
    }
    const std::string key = KeyOf(name);
    if (version == 2 && folderName == name && fileName == name + ".tsk") {
        settings.SaveSettingString(HKEY_CURRENT_USER, key, "", "");
        added.entry = {name, name};
    } else {
        // The caption of a version 2 skin is its name.
        const std::string shown = version == 2 || caption.empty() ? name : caption;
        settings.SaveSettingString(HKEY_CURRENT_USER, key, "", name);
        settings.SaveSettingString(HKEY_CURRENT_USER, key, "Caption", shown);
        settings.SaveSettingString(HKEY_CURRENT_USER, key, "Path", folderName + "\\" + fileName);
        added.entry = {name, shown};
    }
    if (!settings.Store().AppendListed(HKEY_CURRENT_USER, kProSkinsKey, "", name))
        added.error = commonkit::TableText("skin_unlisted", "скин не удалось внести в список скинов");
    return added;
}

}  // namespace tallixp
