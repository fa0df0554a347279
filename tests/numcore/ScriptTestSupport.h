#pragma once
// Shared pieces of the script engine's tests: a temporary TALLIX_HOME with a scripts folder, an
// engine whose lines tests can drive, and readers of the error log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/Files.h"
#include "platform/settings/SettingsStore.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace scripttest {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// A fresh data folder (TALLIX_HOME) with a "Scripts" folder that the settings name.
class ScriptHome : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tallix-script-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data());
        home_ = root_ / "home";
        scripts_ = root_ / "scripts";
        fs::create_directories(home_);
        fs::create_directories(scripts_);
        env_ = std::make_unique<ScopedEnv>("TALLIX_HOME", home_.string());
        store_ = std::make_shared<platform::SettingsStore>(home_, root_ / "program");
        settings_ = std::make_shared<commonkit::Registries>(store_);
        SetScriptsFolder(scripts_.string());
    }
    void TearDown() override {
        env_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The settings the engine reads: this test's own store in the temporary data folder.
    std::shared_ptr<platform::SettingsStore> Settings() const { return store_; }
    void SetScriptsFolder(const std::string& folder) {
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Scripts", "", folder);
    }

    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        ASSERT_TRUE(platform::WriteFileAtomic(p, text));
    }

    fs::path root_, home_, scripts_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> settings_;
    std::unique_ptr<ScopedEnv> env_;
};

// One entry of an error log: date and time, title, message.
struct LogEntry {
    std::string stamp, title, message;
};

// The entries of a log in order; a malformed log fails the calling test.
inline std::vector<LogEntry> ReadLog(const fs::path& p) {
    std::vector<LogEntry> entries;
    const auto bytes = platform::ReadFileBytes(p);
    if (!bytes) {
        ADD_FAILURE() << "no log at " << p;
        return entries;
    }
    // Every line ends with CR LF; an entry is four lines, the last one empty.
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes->size()) {
        const std::size_t end = bytes->find("\r\n", from);
        if (end == std::string::npos) {
            ADD_FAILURE() << "line without CR LF in " << p;
            break;
        }
        lines.push_back(bytes->substr(from, end - from));
        from = end + 2;
    }
    if (lines.size() % 4 != 0) ADD_FAILURE() << lines.size() << " lines in " << p;
    for (std::size_t i = 0; i + 3 < lines.size(); i += 4) {
        EXPECT_EQ(lines[i + 3], "") << "entry " << i / 4 + 1 << " of " << p;
        entries.push_back({lines[i], lines[i + 1], lines[i + 2]});
    }
    return entries;
}

// An engine whose lines the tests drive: a few test statements on top of the engine's own lines.
//   "return <text>"  the result becomes <text>, "$name" giving a variable's value
//   "fail <n>"       raises run-time error n
//   "throw"          throws an exception that is no run-time error
//   "jump <n>"       the run goes on after line n
//   "reenter"        calls the engine again, as an event arriving during the run would
class DrivenEngine : public numcore::ScriptCollections {
public:
    using ScriptCollections::ScriptCollections;
    using ScriptCollections::MainScriptFile;
    using ScriptCollections::Evaluator;
    using ScriptCollections::NumberEngine;
    using ScriptCollections::SetObjectVariable;

    void SetMainScript(const std::string& path) { MainScriptFile(path); }
    void SetLoadedScript(const std::string& path) { loadedScriptFile_ = path; }

    // Adds a function as a load would: arguments "name:type", variables "name:type", code lines.
    std::shared_ptr<numcore::FunctionItem> AddFunction(const std::string& name,
                                                       const std::vector<std::string>& arguments,
                                                       const std::vector<std::string>& code,
                                                       std::int32_t beginLine = 9,
                                                       const std::vector<std::string>& variables = {}) {
        auto item = std::make_shared<numcore::FunctionItem>();
        auto declare = [&](const std::string& spec, bool argument) {
            const auto colon = spec.find(':');
            const std::string var = spec.substr(0, colon);
            item->Variables()->Add(var, "", colon == std::string::npos ? "" : spec.substr(colon + 1));
            if (argument) item->ArgumentsNames()->Add(var);
        };
        for (const auto& a : arguments) declare(a, true);
        for (const auto& v : variables) declare(v, false);
        for (const auto& line : code) item->CodeBase()->Add(line);
        item->BeginLine(beginLine);
        Functions()->Add(name, item);
        return item;
    }

    // What "reenter" saw: the results and statuses of the calls made during the run.
    std::vector<std::string> reentryResults;
    std::vector<numcore::ScriptRunStatus> reentryStatuses;
    std::size_t functionsDuringReentry = 0;

protected:
    LineOutcome CarryOutLine(ScriptRun& run) override {
        const std::string line = run.function->CodeBase()->Item(static_cast<long long>(run.line));
        if (line.rfind("return ", 0) == 0) {
            std::string value = line.substr(7);
            run.result = value.front() == '$' ? run.function->Variables()->Value(value) : value;
            return GoOn();
        }
        if (line.rfind("fail ", 0) == 0) throw platform::RuntimeError(std::stoi(line.substr(5)));
        if (line == "throw") throw std::logic_error("not a number");
        if (line.rfind("jump ", 0) == 0) return JumpAfter(std::stoul(line.substr(5)));
        if (line == "reenter") {
            reentryResults.push_back(CalculateWithArguments(run.funcName + "(1)"));
            reentryStatuses.push_back(LastRunStatus());
            reentryResults.push_back(Calculate(run.funcName));
            reentryStatuses.push_back(LastRunStatus());
            ClearScript();
            functionsDuringReentry = Functions()->Count();
            return GoOn();
        }
        return ScriptCollections::CarryOutLine(run);
    }
};

}  // namespace scripttest
