/*
 * Gives a test an empty data folder of its own and puts a settings store over it in place of the
 * process-wide one. Tests save settings through the registry object, put files into the folder,
 * and then start the program under test on top of both. The destructor puts the former store back
 * before it deletes the folder.
 */
#pragma once
// A fresh TALLIX_HOME per test, with settings over it and the shipped resources as the program
// folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "components/solver/model/Equations.h"
#include "platform/settings/SettingsStore.h"

// An equation with its five texts and roots.
inline std::shared_ptr<solver::XResultSettings> MakeEquation(const std::string& formula, const std::string& begin,
                                                             const std::string& ends, const std::string& step,
                                                             const std::string& point,
                                                             const std::vector<std::string>& roots = {}) {
    auto e = std::make_shared<solver::XResultSettings>();
    e->TextFormula(formula);
    e->Begin(begin);
    e->Ends(ends);
    e->StepSearch(step);
    e->IStep(point);
    for (const auto& r : roots) e->Add(std::make_shared<solver::ResultList>(r));
    return e;
}

class SolverHome : public ::testing::Test {
protected:
    SolverHome() {
        // The process id separates runs going on side by side, and the counter separates fixtures
        // within one process: the second fixture of process 4242 gets solver-test-4242-1.
        static std::atomic<int> serial{0};
        home = std::filesystem::temp_directory_path() /
               ("solver-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        store = std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES);
        previous = platform::SettingsStore::SetShared(store);
        settings = std::make_shared<commonkit::Registries>(store);
    }
    ~SolverHome() override {
        platform::SettingsStore::SetShared(previous);
        std::filesystem::remove_all(home);
    }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = home / name;
        // Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of the
        // statement, so the file is complete when its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    static std::string Read(const std::filesystem::path& file) {
        // A missing file reads as an empty string, so existence has to be asked separately.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path home;
    std::shared_ptr<platform::SettingsStore> store, previous;
    std::shared_ptr<commonkit::Registries> settings;
};
