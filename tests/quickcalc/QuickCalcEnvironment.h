/*
 * Gives a test a fresh folder and points TALLIX_HOME at it, so that the program under test finds
 * its data there. The settings object works on the store made for the same folder, and tests fill
 * it through the helpers before they start the program.
 */
#pragma once
// A private data folder with its own settings store and message recorder for one test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace quickcalc_test {

class QuickCalcEnvironment : public ::testing::Test {
protected:
    QuickCalcEnvironment() {
        static int counter = 0;
        // The process id separates test programs running side by side, the counter the tests
        // within one process.
        home = std::filesystem::temp_directory_path() /
               ("quickcalc-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left its folder behind.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        store = std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES);
        settings = std::make_shared<commonkit::Registries>(store);
    }
    ~QuickCalcEnvironment() override {
        // The overload with an error code does not throw, which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    void Pro(const char* name, const std::string& value) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", name, value);
    }
    void Language(const std::string& file) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    file);
    }

    std::filesystem::path home;
    std::shared_ptr<platform::SettingsStore> store;
    std::shared_ptr<commonkit::Registries> settings;
    platform::MessageRecorder messages;
};

}  // namespace quickcalc_test
