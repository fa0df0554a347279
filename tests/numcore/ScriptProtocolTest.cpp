// The engine's call protocol: binding a call text, the run of a function, the errors of a run,
// the status that outlives the closing ClearScript, and calls refused during a run.
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"

using numcore::ScriptRunStatus;
using scripttest::DrivenEngine;
using scripttest::ReadLog;

namespace fs = std::filesystem;

namespace {

class ScriptProtocol : public scripttest::ScriptHome {
protected:
    void SetUp() override {
        ScriptHome::SetUp();
        engine_ = std::make_unique<DrivenEngine>(Settings());
        engine_->SetMainScript("/elsewhere/calc.tds");
        engine_->MainFunction("Mean");
    }
    fs::path Log() const { return scripts_ / "calc.tds.err.log"; }

    std::unique_ptr<DrivenEngine> engine_;
};

TEST_F(ScriptProtocol, CallTextBindsArgumentsInOrder) {
    struct Case {
        const char* call;
        std::vector<std::string> args;  // name:type
        const char* expected;           // the values as the function sees them, joined by "|"
    } cases[] = {
        {"F(1,2)", {"a:string", "b:string", "c:string"}, "1|2|0"},
        {"F(1,2,3,4)", {"a:string", "b:string"}, "1|2"},
        {"F(1, 2)", {"a:string", "b:string"}, "1| 2"},
        {"F(1, 2)", {"a:numeric", "b:numeric"}, "1|2"},
        {"F", {"a:string", "b:integer"}, "0|0"},
        {"F()", {"a:string", "b:integer"}, "0|0"},
        {"F(7,8", {"a:string", "b:string"}, "7|8"},
        {"F(7)trailing(9)", {"a:string", "b:string"}, "7|0"},
        {"F(,)", {"a:string", "b:string"}, "|"},
        {"F(x)", {}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& a : c.args) names.push_back(a.substr(0, a.find(':')));
        auto item = engine_->AddFunction("F", c.args, {"return done"});
        EXPECT_EQ(engine_->CalculateWithArguments(c.call), "done") << c.call;
        std::string seen;
        for (std::size_t k = 0; k < names.size(); ++k) seen += (k ? "|" : "") + item->Variables()->Value(names[k]);
        EXPECT_EQ(seen, c.expected) << c.call;
        EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Ok) << c.call;
    }
}

TEST_F(ScriptProtocol, CalculateWithArgumentsEndsWithAClearedScript) {
    engine_->AddFunction("Mean", {"a:numeric"}, {"return $a"});
    engine_->NumberType(numcore::Extrem10);
    engine_->MainIndexCalculate(500);
    engine_->ErrorLogFile("/some/log");
    EXPECT_EQ(engine_->CalculateWithArguments("Mean(4.5)"), "4.5");
    EXPECT_EQ(engine_->Functions()->Count(), 0u);
    EXPECT_EQ(engine_->FuncSteck()->Count(), 0u);
    EXPECT_EQ(engine_->MainFunction(), "");
    EXPECT_FALSE(engine_->ErrorExist());
    // What ClearScript leaves alone.
    EXPECT_EQ(engine_->NumberType(), numcore::Extrem10);
    EXPECT_EQ(engine_->MainIndexCalculate(), 500);
    EXPECT_EQ(engine_->ErrorLogFile(), "/some/log");
    EXPECT_EQ(engine_->MainScriptFile(), "/elsewhere/calc.tds");
}

TEST_F(ScriptProtocol, FunctionNotLoadedIsLoggedAndTheFailureStaysVisible) {
    engine_->AddFunction("Mean", {}, {"return 1"});
    EXPECT_EQ(engine_->CalculateWithArguments("Median(1,2)"), "");
    EXPECT_FALSE(engine_->ErrorExist());  // reset by the closing ClearScript
    EXPECT_TRUE(engine_->LastRunFailed());
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Failed);
    EXPECT_EQ(engine_->ErrorLogFile(), Log().string());
    const auto log = ReadLog(Log());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].title, "Function not found!");
    EXPECT_EQ(log[0].message, "Function in script not found: Median");

    // A later good run clears the status again.
    engine_->AddFunction("Mean", {}, {"return 1"});
    EXPECT_EQ(engine_->CalculateWithArguments("Mean"), "1");
    EXPECT_FALSE(engine_->LastRunFailed());
}

TEST_F(ScriptProtocol, RunErrorNamesFunctionMessageAndFileLine) {
    // "\var" on file line 9: code line 3 is file line 12.
    engine_->AddFunction("Mean", {"a:numeric"}, {"return 5", "", "bogus statement", "return 6"}, 9);
    EXPECT_EQ(engine_->CalculateWithArguments("Mean(1)"), "5");  // the result so far
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Failed);
    const auto log = ReadLog(Log());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].title, "Error in function!");
    EXPECT_EQ(log[0].message, "Error in function: Mean : unknown expression: bogus statement : Line 12");
}

TEST_F(ScriptProtocol, RunTimeFailuresInsideALineAreRunErrors) {
    engine_->AddFunction("Mean", {}, {"return 1", "fail 11", "return 2"}, 20);
    engine_->AddFunction("Other", {}, {"throw"}, 40);
    EXPECT_EQ(engine_->CalculateWithArguments("Mean"), "1");
    EXPECT_TRUE(engine_->LastRunFailed());
    // The closing ClearScript still ran: nothing of the failed script stays loaded.
    EXPECT_EQ(engine_->Functions()->Count(), 0u);

    engine_->AddFunction("Other", {}, {"throw"}, 40);
    engine_->MainFunction("Other");
    EXPECT_EQ(engine_->CalculateWithArguments("Other"), "");
    const auto log = ReadLog(Log());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].message, "Error in function: Mean : run-time error 11 (Division by zero): fail 11 : Line 22");
    EXPECT_EQ(log[1].message, "Error in function: Other : run-time error (not a number): throw : Line 41");
}

TEST_F(ScriptProtocol, CallByNameKeepsErrorExistForTheCaller) {
    auto item = engine_->AddFunction("Mean", {"a:integer", "b:integer"}, {"return $b", "fail 6"});
    engine_->FuncSteck()->Add("Mean", item);
    item->Variables()->Value("b", "12");
    EXPECT_EQ(engine_->Calculate("Mean"), "12");
    EXPECT_TRUE(engine_->ErrorExist());
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Failed);
    EXPECT_EQ(engine_->Functions()->Count(), 1u);  // no ClearScript on this road
    // The variables keep their values between runs: one set per function.
    EXPECT_EQ(item->Variables()->Value("b"), "12");
    EXPECT_EQ(item->Variables()->Value("a"), "0");
}

TEST_F(ScriptProtocol, LinesRunInOrderAndJumpsGoOnAfterTheirTarget) {
    struct Case {
        std::vector<std::string> code;
        const char* result;
    } cases[] = {
        {{"return a", "", "label:", "LABEL: more", "return b"}, "b"},
        {{"jump 3", "return skipped", "return skipped too", "return last"}, "last"},
        {{"return first", "jump 4", "return skipped", "return never"}, "first"},  // a target that stands last ends the run
        {{}, ""},
        {{""}, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        engine_->AddFunction("Mean", {}, cases[i].code);
        EXPECT_EQ(engine_->CalculateWithArguments("Mean"), cases[i].result) << "case " << i;
        EXPECT_FALSE(engine_->LastRunFailed()) << "case " << i;
    }
}

TEST_F(ScriptProtocol, CallsDuringARunAreRefused) {
    engine_->AddFunction("Mean", {"a:string"}, {"return before", "reenter", "return after"});
    EXPECT_EQ(engine_->CalculateWithArguments("Mean(x)"), "after");
    ASSERT_EQ(engine_->reentryStatuses.size(), 2u);
    EXPECT_EQ(engine_->reentryStatuses[0], ScriptRunStatus::Refused);
    EXPECT_EQ(engine_->reentryStatuses[1], ScriptRunStatus::Refused);
    EXPECT_EQ(engine_->reentryResults[0], "");
    EXPECT_EQ(engine_->reentryResults[1], "");
    EXPECT_EQ(engine_->functionsDuringReentry, 1u);  // the refused ClearScript kept the functions
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Ok);
    EXPECT_FALSE(engine_->Running());
}

TEST_F(ScriptProtocol, ErrorsGoUnderTheScriptOfThisLoad) {
    // No main function in this load: the main script of an earlier load is not this script.
    engine_->MainFunction("");
    engine_->SetLoadedScript("/scripts/other.tds");
    engine_->AddFunction("F", {}, {"bogus"});
    engine_->CalculateWithArguments("F");
    EXPECT_EQ(engine_->ErrorLogFile(), (scripts_ / "other.tds.err.log").string());
    EXPECT_FALSE(fs::exists(Log()));
}

}  // namespace
