#pragma once
// A fixture that writes one script "run.tds" (main function F) into the scripts folder, loads
// it and runs it, with readers of its error log. With the default variables, code line k of the
// first function is file line 13 + k.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "platform/MessageSink.h"

namespace scripttest {

// An engine that shows its protected parts to the tests.
class LinesEngine : public numcore::ScriptCollections {
public:
    using ScriptCollections::ScriptCollections;
    using ScriptCollections::Language;
};

inline const std::vector<std::string> kDefaultVars = {"s:numeric", "t:string", "L:stringlist",
                                                      "i:integer", "n:numeric", "k:integer", "u:string"};

// Lines of one function: the header, its variables and its code.
inline std::vector<std::string> Fn(const std::string& name, const std::string& args,
                                   const std::vector<std::string>& code,
                                   const std::vector<std::string>& vars = kDefaultVars) {
    std::vector<std::string> lines{"/function " + name + " (" + args + ") :numeric", "/var"};
    lines.insert(lines.end(), vars.begin(), vars.end());
    lines.push_back("\\var");
    lines.insert(lines.end(), code.begin(), code.end());
    lines.push_back("\\function");
    return lines;
}

class ScriptLines : public ScriptHome {
protected:
    void SetUp() override {
        ScriptHome::SetUp();
        engine_ = std::make_unique<LinesEngine>(Settings());
    }
    void TearDown() override {
        engine_.reset();
        ScriptHome::TearDown();
    }

    void Load(const std::vector<std::vector<std::string>>& functions) {
        std::string text = "/init\r\nMAINFUNCTION F\r\n\\init\r\n";
        for (const auto& f : functions)
            for (const auto& l : f) text += l + "\r\n";
        Write(scripts_ / "run.tds", text);
        engine_->LoadScript("run.tds");
        ASSERT_FALSE(engine_->ErrorExist());
    }
    // Loads F with the code and runs it as a caller does, clearing the script afterwards.
    std::string Run(const std::vector<std::string>& code, const std::string& call = "F") {
        fs::remove(LogPath());
        Load({Fn("F", "", code)});
        return engine_->CalculateWithArguments(call);
    }
    // Loads F and runs it without clearing the script, so its open files stay.
    std::string RunKeepingScript(const std::vector<std::string>& code) {
        fs::remove(LogPath());
        Load({Fn("F", "", code)});
        return RunAgain();
    }
    std::string RunAgain() {
        engine_->FuncSteck()->Add("F", engine_->Functions()->Item("F"));
        std::string result = engine_->Calculate("F");
        engine_->FuncSteck()->RemovePast();
        return result;
    }

    fs::path LogPath() const { return scripts_ / "run.tds.err.log"; }
    std::vector<LogEntry> Log() const {
        return fs::exists(LogPath()) ? ReadLog(LogPath()) : std::vector<LogEntry>{};
    }
    // The message of the run's one error; empty text when the run reported none.
    std::string RunErrorMessage() const {
        const auto log = Log();
        if (log.empty()) return {};
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].title, "Error in function!");
        return log[0].message;
    }
    static std::string Bytes(const fs::path& p) {
        const auto bytes = platform::ReadFileBytes(p);
        return bytes ? *bytes : std::string("<missing>");
    }

    std::unique_ptr<LinesEngine> engine_;
};

}  // namespace scripttest
