#pragma once
// A private data folder for language-table tests: its own settings store, TALLIX_HOME pointing
// into it and a language folder "lang" named in the settings; all put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/log/StartLog.h"
#include "commonkit/registry/Registries.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace commonkit_test {

class LanguageHome : public ::testing::Test {
protected:
    static constexpr const char* kLanguages = "Software\\Tallix\\Settings\\Languages";

    void SetUp() override {
        char tmpl[] = "/tmp/tallix-lang-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        if (const char* home = std::getenv("TALLIX_HOME")) oldHome_ = home;
        ::setenv("TALLIX_HOME", (dir_ / "home").c_str(), 1);
        store_ = std::make_shared<platform::SettingsStore>(dir_ / "home", dir_ / "program");
        settings_ = std::make_shared<commonkit::Registries>(store_);
        SetLanguageFolder((dir_ / "lang").string());
        std::filesystem::create_directories(dir_ / "lang");
    }
    void TearDown() override {
        commonkit::SetStartLog(false);
        if (oldHome_.empty()) ::unsetenv("TALLIX_HOME");
        else ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }

    void SetLanguageFolder(const std::string& folder) {
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguages, "", folder);
    }

    std::filesystem::path dir_;
    std::string oldHome_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> settings_;
    platform::MessageRecorder messages_;
};

}  // namespace commonkit_test
