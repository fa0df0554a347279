#pragma once
// The process state every fuzz target shares: a private data folder (TALLIX_HOME) with its own
// settings store and log, message boxes and log lines recorded (and dropped after each input),
// no pacing sleeps, and a yield hook that stops a long calculation after a budget of yields.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace tallix_fuzz {

class Home {
public:
    static Home& Get() {
        static Home home;
        return home;
    }

    // Writes the input to a file of the data folder and gives its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
        const auto file = dir / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // Called at the start of each input: empties the recorders, arms the yield budget for engine.
    void Begin(numcore::NumCore* engine = nullptr, long yieldBudget = 200) {
        messages.Clear();
        log.Clear();
        engine_ = engine;
        yields_ = 0;
        budget_ = yieldBudget;
    }

    std::filesystem::path dir;
    std::shared_ptr<platform::SettingsStore> store;
    std::shared_ptr<commonkit::Registries> settings;
    std::unique_ptr<commonkit::TallixErrorsControl> errors;
    platform::MessageRecorder messages;
    platform::LogRecorder log;

private:
    Home() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallix-fuzz-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("TALLIX_HOME", dir.c_str(), 1);
        store = std::make_shared<platform::SettingsStore>(dir, dir / "program");
        platform::SettingsStore::SetShared(store);
        settings = std::make_shared<commonkit::Registries>(store);
        errors = std::make_unique<commonkit::TallixErrorsControl>(dir);
        commonkit::SetSharedErrorsControl(errors.get());
        platform::SetSleeper([](std::uint32_t) {});
        platform::SetYieldHook([this] {
            if (engine_ != nullptr && ++yields_ > budget_) engine_->Active("STOP");
        });
    }

    numcore::NumCore* engine_ = nullptr;
    long yields_ = 0;
    long budget_ = 0;
};

}  // namespace tallix_fuzz
