#pragma once
// Shared pieces of the engine tests: a private data folder, settings from a table, a fresh
// shared log, recorded messages and events, and hooks that are put back after each test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace numcore::testing {

class TableSettings : public SettingsSource {
public:
    std::map<std::string, std::string> values;  // "key|name" -> text
    void Set(const std::string& key, const std::string& name, const std::string& value) {
        values[key + "|" + name] = value;
    }
    void SetPro(const std::string& name, const std::string& value) { Set("Software\\Tallix\\Pro", name, value); }
    std::string GetSettingString(std::int32_t root, const std::string& keyPath, const std::string& valueName,
                                 const std::string& def) override {
        if (root != HKEY_CURRENT_USER_ROOT) return def;
        auto it = values.find(keyPath + "|" + valueName);
        return it == values.end() ? def : it->second;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("numcore-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        const char* old = std::getenv("TALLIX_HOME");
        oldHome_ = old ? old : "";
        hadHome_ = old != nullptr;
        ::setenv("TALLIX_HOME", home_.c_str(), 1);
        log_ = std::make_shared<EngineLog>();
        oldLog_ = SetSharedErrorsControl(log_);
        oldYield_ = platform::SetYieldHook(nullptr);
        oldClock_ = platform::SetClock(nullptr);
        oldSleeper_ = platform::SetSleeper([](std::uint32_t) {});
        settings_ = std::make_shared<TableSettings>();
    }
    void TearDown() override {
        platform::SetYieldHook(std::move(oldYield_));
        platform::SetClock(std::move(oldClock_));
        platform::SetSleeper(std::move(oldSleeper_));
        SetSharedErrorsControl(std::move(oldLog_));
        if (hadHome_)
            ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        else
            ::unsetenv("TALLIX_HOME");
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    // An engine as a client sets it up before calculating.
    std::unique_ptr<NumCore> MakeEngine() {
        auto e = std::make_unique<NumCore>(settings_);
        e->Active("");
        e->Commands("");
        e->NumberType(Extrem10);
        e->ProcessorUsing(100);
        return e;
    }

    std::vector<std::string> PauseFileLines(const NumCore& e) {
        auto bytes = platform::ReadFileBytes(e.PauseFilePath());
        std::vector<std::string> lines;
        if (!bytes) return lines;
        std::string s = *bytes;
        std::size_t at = 0;
        while (at < s.size()) {
            auto end = s.find("\r\n", at);
            if (end == std::string::npos) {
                lines.push_back(s.substr(at));
                break;
            }
            lines.push_back(s.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    std::filesystem::path home_;
    std::shared_ptr<TableSettings> settings_;
    std::shared_ptr<EngineLog> log_;
    platform::MessageRecorder messages_;

private:
    static inline int counter_ = 0;
    std::string oldHome_;
    bool hadHome_ = false;
    std::shared_ptr<EngineLog> oldLog_;
    std::function<void()> oldYield_;
    std::function<std::uint32_t()> oldClock_;
    std::function<void(std::uint32_t)> oldSleeper_;
};

// Counts the events of an engine.
struct EventLog {
    std::vector<std::string> active;
    std::vector<float> progress;
    void Attach(NumCore& e) {
        e.ConnectActiveChange([this](const std::string& v) { active.push_back(v); });
        e.ConnectProgressChange([this](float v) { progress.push_back(v); });
    }
};

}  // namespace numcore::testing
