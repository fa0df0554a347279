/*
 * Runs each engine test in surroundings of its own: SetUp swaps in a temporary home, settings
 * store, error log and timing hooks while keeping the old ones, and TearDown puts those back.
 * Engines made from settings_ read what SetPro stored, so a test stores its values before it
 * creates the engine. Afterwards the trace, the pause file and an attached EventLog show what the
 * engine did.
 */
#pragma once
// Shared pieces of the engine tests: a private data folder with its own settings store, a fresh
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

#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace numcore::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, the counter the tests
        // within one: the third test of process 4711 gets numcore-test-4711-2.
        home_ = std::filesystem::temp_directory_path() /
                ("numcore-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        const char* old = std::getenv("TALLIX_HOME");
        // Copied at once, since the setenv below may invalidate the pointer getenv returned.
        oldHome_ = old ? old : "";
        hadHome_ = old != nullptr;
        ::setenv("TALLIX_HOME", home_.c_str(), 1);
        store_ = std::make_shared<platform::SettingsStore>(home_, platform::ProgramDir());
        oldStore_ = platform::SettingsStore::SetShared(store_);
        settings_ = std::make_shared<commonkit::Registries>(store_);
        log_ = std::make_unique<commonkit::TallixErrorsControl>(home_);
        oldLog_ = commonkit::SetSharedErrorsControl(log_.get());
        oldYield_ = platform::SetYieldHook(nullptr);
        oldClock_ = platform::SetClock(nullptr);
        // Pacing sleeps return at once, so they cost a test no time; a test that counts them sets
        // its own sleeper.
        oldSleeper_ = platform::SetSleeper([](std::uint32_t) {});
    }
    void TearDown() override {
        platform::SetYieldHook(std::move(oldYield_));
        platform::SetClock(std::move(oldClock_));
        platform::SetSleeper(std::move(oldSleeper_));
        // The shared pointer must leave log_ before the fixture's members are destroyed.
        commonkit::SetSharedErrorsControl(oldLog_);
        platform::SettingsStore::SetShared(oldStore_);
        // A variable that was unset is removed again, not left behind as an empty string.
        if (hadHome_)
            ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        else
            ::unsetenv("TALLIX_HOME");
        std::error_code ec;
        // With the error code, a failed removal does not throw out of the teardown.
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

    void SetPro(const std::string& name, const std::string& value) {
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", name, value);
    }

    // The trace entries gathered so far, without their time stamps.
    std::vector<std::string> TraceEntries() const {
        std::vector<std::string> r;
        for (int i = 0; i < log_->Count(); ++i) {
            std::string h = log_->History(i);
            // An entry without the separator is kept whole, because find then gives npos.
            r.push_back(h.substr(0, h.find("  ->  ")));
        }
        return r;
    }

    // Gives the record's lines without the seal, or an empty list if the file can't be read. A
    // final line break adds no empty line: "a\r\nb\r\n" gives a and b.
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
        // The record's three lines; the fourth seals them.
        EXPECT_EQ(lines.size(), 4u);
        // Guards lines[3], as the EXPECT above does not stop the function.
        if (lines.size() == 4) {
            EXPECT_EQ(lines[3], NumCore::PauseSeal(lines[0], lines[1], lines[2]));
            lines.pop_back();
        }
        return lines;
    }

    std::filesystem::path home_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> settings_;
    std::unique_ptr<commonkit::TallixErrorsControl> log_;
    platform::MessageRecorder messages_;

private:
    static inline int counter_ = 0;
    std::string oldHome_;
    bool hadHome_ = false;
    commonkit::TallixErrorsControl* oldLog_ = nullptr;
    std::shared_ptr<platform::SettingsStore> oldStore_;
    std::function<void()> oldYield_;
    std::function<std::uint32_t()> oldClock_;
    std::function<void(std::uint32_t)> oldSleeper_;
};

// Counts the events of an engine.
struct EventLog {
    std::vector<std::string> active;
    std::vector<float> progress;
    // The handlers hold this, so the log must stay in place for as long as the engine can raise
    // events.
    void Attach(NumCore& e) {
        e.ConnectActiveChange([this](const std::string& v) { active.push_back(v); });
        e.ConnectProgressChange([this](float v) { progress.push_back(v); });
    }
};

}  // namespace numcore::testing
