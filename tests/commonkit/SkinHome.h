#pragma once
// A private data folder for skin tests: TALLIX_HOME inside it, its own settings store (the
// machine hive from the program folder), a skins folder "skins" named in the user's settings,
// and a recorder for message boxes; all put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "commonkit/skins/TallixSkins.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace commonkit_test {

class SkinHome : public ::testing::Test {
protected:
    static constexpr const char* kSkinsKey = "Software\\Tallix\\Settings\\Skins";

    void SetUp() override {
        char tmpl[] = "/tmp/tallix-skins-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        if (const char* home = std::getenv("TALLIX_HOME")) oldHome_ = home;
        ::setenv("TALLIX_HOME", (dir_ / "home").c_str(), 1);
        store_ = std::make_shared<platform::SettingsStore>(dir_ / "home", platform::ProgramDir());
        settings_ = std::make_shared<commonkit::Registries>(store_);
        skins_ = dir_ / "skins";
        std::filesystem::create_directories(skins_);
        SetSkinsFolder(skins_.string());
    }
    void TearDown() override {
        if (oldHome_.empty()) ::unsetenv("TALLIX_HOME");
        else ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }

    void SetSkinsFolder(const std::string& folder) {
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, kSkinsKey, "", folder);
    }
    std::unique_ptr<commonkit::TallixSkins> NewModel() {
        return std::make_unique<commonkit::TallixSkins>(settings_);
    }
    // Writes <skins>/<folder>/<file> (folders created) and gives its path.
    std::filesystem::path WriteSkin(const std::string& folder, const std::string& file, const std::string& bytes) {
        const auto path = skins_ / folder / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    std::filesystem::path Touch(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "x";
        return path;
    }

    std::filesystem::path dir_;
    std::filesystem::path skins_;
    std::string oldHome_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> settings_;
    platform::MessageRecorder messages_;
};

}  // namespace commonkit_test
