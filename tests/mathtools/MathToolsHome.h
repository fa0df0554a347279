#pragma once
// The settings of a mathtools started in a private data folder: TALLIX_HOME points there, the
// shipped machine defaults stay, and the user's language is the given file.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "platform/settings/SettingsStore.h"

namespace mathtools_test {

// An empty folder of this process below the temporary folder.
inline std::filesystem::path FreshFolder(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::shared_ptr<commonkit::Registries> HomeSettings(const std::filesystem::path& home, const char* language) {
    ::setenv("TALLIX_HOME", home.c_str(), 1);
    auto settings = std::make_shared<commonkit::Registries>(
        std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                language);
    return settings;
}

}  // namespace mathtools_test
