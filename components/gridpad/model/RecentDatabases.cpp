/*
 * Keeps the opened database paths in step between a captioned list in memory and numbered values
 * in the user's settings: Load fills the list, Add extends both.
 */
#include "components/gridpad/model/RecentDatabases.h"

#include "commonkit/registry/Registries.h"

namespace gridpad {

using commonkit::HKEY_CURRENT_USER;

std::string RecentCaption(const std::string& path) {
    std::size_t fourth = std::string::npos, count = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] == '/' && ++count == 4) fourth = i;
    // "/a/b/c/d/e.db" has five "/" and becomes "/a/b/c/../e.db"; with four or fewer the path is
    // shown whole.
    if (count < 5) return path;
    return path.substr(0, fourth + 1) + "../" + path.substr(path.rfind('/') + 1);
}

void RecentDatabases::Load() {
    list_.Clear();
    for (long long n = 1;; ++n) {
        std::string path = settings_->GetSettingString(HKEY_CURRENT_USER, kUsesFilesKey, std::to_string(n), "");
        // Add fills the lowest empty number, so its own writes leave no gap and the first empty
        // value is the end.
        if (path.empty()) break;
        std::string caption = RecentCaption(path);
        list_.Add(std::move(caption), std::move(path));
    }
}

RecentDatabases::Added RecentDatabases::Add(const std::string& path) {
    for (long long i = 1; i <= static_cast<long long>(list_.Count()); ++i)
        if (list_.Key(i) == path) return Added::AlreadyListed;
    list_.Add(RecentCaption(path), path);
    long long n = 1;
    while (!settings_->GetSettingString(HKEY_CURRENT_USER, kUsesFilesKey, std::to_string(n), "").empty()) ++n;
    const std::string name = std::to_string(n);
    settings_->SaveSettingString(HKEY_CURRENT_USER, kUsesFilesKey, name, path);
    // The store keeps its old value when it cannot write.
    return settings_->GetSettingString(HKEY_CURRENT_USER, kUsesFilesKey, name, "") == path ? Added::Added
                                                                                           : Added::NotStored;
}

}  // namespace gridpad
