#pragma once
// A private data folder for a component program's test: TALLIX_HOME points at it, and the
// settings read the shipped machine hive and language files from the source tree.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "commonkit/registry/Registries.h"
#include "platform/settings/SettingsStore.h"

namespace tallix_test {

class ComponentHome {
public:
    explicit ComponentHome(const std::string& name, const char* language = "english.lng") {
        home = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        settings = std::make_shared<commonkit::Registries>(
            std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
        if (language)
            settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages",
                                        "Default", language);
    }
    ~ComponentHome() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    ComponentHome(const ComponentHome&) = delete;
    ComponentHome& operator=(const ComponentHome&) = delete;

    std::filesystem::path home;
    std::shared_ptr<commonkit::Registries> settings;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace tallix_test
