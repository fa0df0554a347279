#pragma once
// A private TALLIX_HOME for one test: its own settings store (with the shipped machine
// defaults), the user's language file (unless none is given), and a folder for databases.
// Removed at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/settings/SettingsStore.h"

namespace gridpad_test {

class GridPadHome : public ::testing::Test {
protected:
    explicit GridPadHome(const char* language = "english.lng") {
        std::string pattern = (std::filesystem::temp_directory_path() / "gridpad-XXXXXX").string();
        home = ::mkdtemp(pattern.data());
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        settings = std::make_shared<commonkit::Registries>(
            std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
        // None: a user who has chosen no language (the main program has never run).
        if (language)
            settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages",
                                        "Default", language);
    }
    ~GridPadHome() override {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path home;
    std::shared_ptr<commonkit::Registries> settings;
};

// A reference engine with the digits and cut-off of the shipped machine hive, which a data folder
// the calculator has not started in gives the table's engine.
inline void TakeShippedDigits(numcore::NumCore& engine) {
    engine.DevExact(30);
    engine.RadExact(30);
    engine.LogrExact(30);
    engine.DelMoreExist(true);
    engine.DelMoreMuch(30);
    engine.DelMoreStep(30);
}

}  // namespace gridpad_test
