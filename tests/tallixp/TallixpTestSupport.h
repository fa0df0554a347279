#pragma once
// A temporary data folder (TALLIX_HOME) and program folder per test, a settings store over
// them, and recorders standing in for the engine and the language table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "platform/Files.h"
#include "platform/settings/SettingsStore.h"
#include "panelkit/program/EngineLink.h"
#include "panelkit/program/Global.h"
#include "panelkit/program/LanguageLink.h"

namespace tallixp::testing {

namespace fs = std::filesystem;

class RecordingEngine : public EngineLink {
public:
    std::vector<std::string> calls;

    void ConvertCache(bool v) override { Note("ConvertCache", v); }
    void ProcessorUsing(std::int32_t v) override { Note("ProcessorUsing", v); }
    void DelMoreExist(bool v) override { Note("DelMoreExist", v); }
    void DelMoreMuch(std::int32_t v) override { Note("DelMoreMuch", v); }
    void DelMoreStep(std::int32_t v) override { Note("DelMoreStep", v); }
    void NumberType(std::int32_t v) override { Note("NumberType", v); }
    void PiValue(const std::string& v) override { calls.push_back("PiValue=" + v); }
    void RadExact(std::int32_t v) override { Note("RadExact", v); }
    void LogrExact(std::int32_t v) override { Note("LogrExact", v); }
    void DevExact(std::int32_t v) override { Note("DevExact", v); }
    void ExpValue(const std::string& v) override { calls.push_back("ExpValue=" + v); }
    void UpdateSummIndex(std::int32_t v) override { Note("UpdateSummIndex", v); }
    void UpdateMultiIndex(std::int32_t v) override { Note("UpdateMultiIndex", v); }
    void bLoad() override { calls.push_back("bLoad"); }
    void WriteRunHistory(bool v) override { Note("WriteRunHistory", v); }
    void InitSettings() override { calls.push_back("InitSettings"); }

    // The names of the calls, without their values.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.substr(0, c.find('=')));
        return out;
    }

private:
    void Note(const char* name, long long v) { calls.push_back(std::string(name) + "=" + std::to_string(v)); }
};

class RecordingLanguage : public LanguageLink {
public:
    std::vector<std::string> loaded;
    bool throwNotFound = false;
    bool LanguageLoad(const std::string& FileName) override;
    std::string SplashLoad(int index) override { return "state " + std::to_string(index); }
};

class TallixpTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tallixp-test-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data());
        data_ = root_ / "home";
        program_ = root_ / "program";
        fs::create_directories(data_);
        fs::create_directories(program_);
        Remember("TALLIX_HOME", data_);
        Remember("TALLIX_PROGRAM_DIR", program_);
        NewGlobal();
    }
    void TearDown() override {
        g_.reset();
        store_.reset();
        for (auto& [name, value, had] : env_) {
            if (had)
                ::setenv(name.c_str(), value.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // A fresh program state over a fresh store of the same folders (the next start).
    void NewGlobal() {
        store_ = std::make_shared<platform::SettingsStore>(data_, program_);
        reg_ = std::make_shared<commonkit::Registries>(store_);
        g_ = std::make_unique<Global>();
        g_->RegistrySettings = reg_;
        g_->DataFolder = data_;
        g_->ProgramFolder = program_;
    }

    // Ships this text as the machine hive of the program folder.
    void MachineHive(const std::string& sections) {
        ASSERT_TRUE(platform::WriteFileAtomic(program_ / "HKEY_LOCAL_MACHINE.reg",
                                              "Windows Registry Editor Version 5.00\r\n\r\n" + sections));
    }
    // Ships the program's own machine hive.
    void ShippedMachineHive() {
        fs::copy_file(fs::path(TALLIX_SOURCE_RESOURCES) / "HKEY_LOCAL_MACHINE.reg", program_ / "HKEY_LOCAL_MACHINE.reg",
                      fs::copy_options::overwrite_existing);
    }

    std::string User(const std::string& key, const std::string& name, const std::string& def = "<missing>") {
        return reg_->GetSettingString(commonkit::HKEY_CURRENT_USER, key, name, def);
    }
    void SetUser(const std::string& key, const std::string& name, const std::string& value) {
        reg_->SaveSettingString(commonkit::HKEY_CURRENT_USER, key, name, value);
    }
    std::string Classes(const std::string& key) {
        return reg_->GetSettingString(commonkit::HKEY_CLASSES_ROOT, key, "", "<missing>");
    }
    // Value names of a user key in the order they were first stored.
    std::vector<std::string> UserValueNames(const std::string& key) {
        std::vector<std::string> out;
        for (const auto& v : store_->ValueNames(commonkit::HKEY_CURRENT_USER, key)) out.push_back(v.name);
        return out;
    }

    Global& g() { return *g_; }

    fs::path root_, data_, program_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> reg_;
    std::unique_ptr<Global> g_;

private:
    void Remember(const std::string& name, const fs::path& value) {
        const char* old = std::getenv(name.c_str());
        env_.push_back({name, old ? old : "", old != nullptr});
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    struct Env {
        std::string name, value;
        bool had;
    };
    std::vector<Env> env_;
};

}  // namespace tallixp::testing
