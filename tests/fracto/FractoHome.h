/*
 * Gives each test a private temporary folder, points TALLIX_HOME at it and installs a settings
 * store over it as the shared one. The destructor puts the former store back before it deletes the
 * folder. In between, tests reach settings through the registry object and files through raw byte
 * writes and reads.
 */
#pragma once
// A private data folder and settings store for one fracto test, with its messages recorded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "components/fracto/app/Program.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace fracto_test {

class FractoHome : public ::testing::Test {
protected:
    FractoHome() {
        static int serial = 0;
        // The process id separates test processes running side by side and the counter separates
        // tests within one, as in fracto-812-1 and fracto-812-2.
        home = std::filesystem::temp_directory_path() /
               ("fracto-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        store = std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES);
        previousStore = platform::SettingsStore::SetShared(store);
        settings = std::make_shared<commonkit::Registries>(store);
    }
    ~FractoHome() override {
        platform::SettingsStore::SetShared(previousStore);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    void SetPro(const char* name, const std::string& value) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", name, value);
    }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto p = home / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    platform::MessageRecorder messages;
    std::filesystem::path home;
    std::shared_ptr<platform::SettingsStore> store, previousStore;
    std::shared_ptr<commonkit::Registries> settings;
};

}  // namespace fracto_test
