// The statement interpreter on loaded scripts: assignments, return, call, getindex, writelog,
// goto and labels, get, calls of script functions, the error format, and cancelling a run.
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/registry/ObjectRegistry.h"

using numcore::ScriptCollections;
using numcore::ScriptRunStatus;
using platform::MemberArguments;
using scripttest::ReadLog;

namespace fs = std::filesystem;

namespace {

struct Echo {};

// Lines of one function: the header, its variables and its code.
std::vector<std::string> Fn(const std::string& name, const std::string& args, const std::vector<std::string>& code,
                            const std::vector<std::string>& vars = {"s:numeric", "t:string", "L:stringlist", "i:integer"}) {
    std::vector<std::string> lines{"/function " + name + " (" + args + ") :numeric", "/var"};
    lines.insert(lines.end(), vars.begin(), vars.end());
    lines.push_back("\\var");
    lines.insert(lines.end(), code.begin(), code.end());
    lines.push_back("\\function");
    return lines;
}

class ScriptRun : public scripttest::ScriptHome {
protected:
    void SetUp() override {
        ScriptHome::SetUp();
        registry_.RegisterClass<Echo>("Test.Echo");
        registry_.RegisterMember<Echo>("Test.Echo", "Join", [](Echo&, const MemberArguments& a) {
            std::string s;
            for (std::size_t i = 0; i < a.texts.size(); ++i) s += (i ? "|" : "") + a.texts[i];
            return s;
        });
        engine_ = std::make_unique<ScriptCollections>(Settings(), &registry_);
        oldClock_ = platform::SetClock(nullptr);
        oldYield_ = platform::SetYieldHook(nullptr);
    }
    void TearDown() override {
        platform::SetClock(std::move(oldClock_));
        platform::SetYieldHook(std::move(oldYield_));
        engine_.reset();
        ScriptHome::TearDown();
    }

    // Writes and loads "run.tds": main function F, the object variable obj, then the functions.
    // With the default variables, code line k of the first function is file line 11 + k.
    void Load(const std::vector<std::vector<std::string>>& functions) {
        std::string text = "/init\r\nMAINFUNCTION F\r\nSET obj,Test.Echo\r\n\\init\r\n";
        for (const auto& f : functions)
            for (const auto& l : f) text += l + "\r\n";
        Write(scripts_ / "run.tds", text);
        engine_->LoadScript("run.tds");
        ASSERT_FALSE(engine_->ErrorExist());
    }
    std::string Run(const std::vector<std::string>& code, const std::string& call = "F", const std::string& args = "") {
        Load({Fn("F", args, code)});
        return engine_->CalculateWithArguments(call);
    }
    // Code of F run beside G(x) = 10x and H(a,b) = a-b, each result with whether the run failed.
    void ExpectWithGAndH(const std::vector<std::pair<std::vector<std::string>, const char*>>& cases) {
        for (const auto& [code, result] : cases) {
            SCOPED_TRACE(code.back());
            Load({Fn("F", "", code), Fn("G", "x:numeric", {"return $x*10"}),
                  Fn("H", "a:numeric,b:numeric", {"return $a-$b"})});
            EXPECT_EQ(engine_->CalculateWithArguments("F"), result);
            EXPECT_FALSE(engine_->LastRunFailed());
        }
    }
    std::vector<scripttest::LogEntry> Log() const {
        const fs::path p = scripts_ / "run.tds.err.log";
        return fs::exists(p) ? ReadLog(p) : std::vector<scripttest::LogEntry>{};
    }

    platform::ObjectRegistry registry_;
    std::unique_ptr<ScriptCollections> engine_;
    std::function<std::uint32_t()> oldClock_;
    std::function<void()> oldYield_;
};

TEST_F(ScriptRun, AssignmentsAndReturns) {
    struct Case {
        std::vector<std::string> code;
        const char* call;
        const char* args;
        const char* result;
    } cases[] = {
        {{"$s=5", "return $s"}, "F", "", "5"},
        {{"$s =5", "return $s"}, "F", "", "0"},     // the name ends with the blank: no such variable
        {{"$s=1+2=7", "return $s"}, "F", "", "3"},  // only the text before a second "="
        // RULED: a quoted text keeps its blanks.
        {{"$t=concat(\"a b\",c)", "return $t"}, "F", "", "a bc"},
        // A quoted text is stored without its quotes and with its blanks, for every reader.
        {{"$t=\"hello world\"", "return len($t)"}, "F", "", "11"},
        {{"$t=\"a b\"", "return concat($t,\"c\")"}, "F", "", "a bc"},
        {{"$t=\"2.5\"", "return $t*$a"}, "F(4)", "a:numeric", "10"},
        {{"$t=\"2.5\"", "$s=0", "/if ($t==2.5) then", "$s=1", "\\if", "return $s"}, "F", "", "1"},
        {{"$i=2.5", "return $i"}, "F", "", "2"},    // converted by the variable's type
        {{"$zz=1", "return 2"}, "F", "", "2"},
        {{"return 1", "return 2"}, "F", "", "2"},   // the last "return" carried out decides
        {{"$s=1", "return $s", "$s=5", "return $s+1"}, "F", "", "6"},
        {{"$s=2", "", "return $s*$a"}, "F(4)", "a:numeric", "8"},
        {{"return $a+$b"}, "F(3)", "a:numeric,b:numeric", "3"},
        {{"call addlist($L,5)", "call addlist($L,6)", "return countlist($L)"}, "F", "", "2"},
        {{"return"}, "F", "", ""},
        {{"return 1", ""}, "F", "", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.front());
        EXPECT_EQ(Run(c.code, c.call, c.args), c.result);
        EXPECT_FALSE(engine_->LastRunFailed());
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(ScriptRun, EveryExpressionOfARunComputesInTheEnginesMode) {
    Load({Fn("F", "", {"return 123456789012345678*1000"})});
    // RULED: more than 15 whole digits in the exponent form; the zeros after the 15th are not the value's.
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "1.23456789012346E+20");
    engine_->NumberType(numcore::Extrem10);
    Load({Fn("F", "", {"return 123456789012345678*1000"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "123456789012345678000");
}

TEST_F(ScriptRun, AListVariableTakesTheEnginesNumberList) {
    Load({Fn("F", "", {"$L=1"})});
    const auto item = engine_->Functions()->Item("F");
    engine_->FuncSteck()->Add("F", item);
    engine_->Calculate("F");
    EXPECT_EQ(item->Variables()->List("L"), engine_->NumbersList());  // the same object, not a copy
}

TEST_F(ScriptRun, CallEndsTheRunWhenAnErrorWasReportedBefore) {
    Load({Fn("F", "", {"$s=4", "return $s", "call 1", "return 9"})});
    engine_->FuncSteck()->Add("F", engine_->Functions()->Item("F"));
    engine_->ErrorExist(true);
    EXPECT_EQ(engine_->Calculate("F"), "4");
    EXPECT_TRUE(Log().empty());  // ending there is no error of its own
}

TEST_F(ScriptRun, GetIndexSetsProgressOnlyInTheMainFunction) {
    int yields = 0;
    platform::SetClock([] { return 1000u; });  // no time passes: only getindex yields
    platform::SetYieldHook([&] { ++yields; });
    const auto functions = std::vector<std::vector<std::string>>{
        Fn("F", "", {"getindex 200+50"}), Fn("G", "", {"getindex addlist($L,1)", "return countlist($L)"})};
    Load(functions);
    engine_->CalculateWithArguments("F");
    EXPECT_EQ(engine_->MainIndexCalculate(), 250.0f);
    EXPECT_EQ(yields, 1);

    Load(functions);
    EXPECT_EQ(engine_->CalculateWithArguments("G"), "0");  // its expression is not even evaluated
    EXPECT_EQ(engine_->MainIndexCalculate(), 250.0f);
    EXPECT_EQ(yields, 1);
}

TEST_F(ScriptRun, WriteLogAppendsTheTimingEntry) {
    std::uint32_t now = 5000;
    platform::SetClock([&] { return now += 250; });
    Load({Fn("F", "a:numeric,b:numeric", {"$a=9", "writelog"}), Fn("G", "", {"writelog"})});
    engine_->CalculateWithArguments("F(3,5)");
    Load({Fn("F", "", {}), Fn("G", "", {"writelog"})});
    engine_->CalculateWithArguments("G");
    EXPECT_FALSE(engine_->LastRunFailed());

    const auto bytes = platform::ReadFileBytes(platform::DataDir() / "funcs_tds.log");
    ASSERT_TRUE(bytes);
    std::vector<std::string> lines;
    for (std::size_t from = 0, end; (end = bytes->find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(bytes->substr(from, end - from));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[1], "Time execution function F");
    EXPECT_GT(platform::Val(lines[2]), 0.0);
    EXPECT_EQ(lines[2].find('E'), std::string::npos);
    EXPECT_EQ(lines[3], "F(3,5)");  // the arguments as the run began
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[7], "Time execution function G");
    EXPECT_EQ(lines[9], "G()");
}

TEST_F(ScriptRun, GotoJumpsToItsLabel) {
    struct Case {
        std::vector<std::string> code;
        const char* result;
        const char* error;  // nullptr: no error
    } cases[] = {
        {{"$s=1", "goto skip", "$s=2", "skip:", "return $s"}, "1", nullptr},
        {{"goto second", "first:", "return $s", "goto end", "second:", "$s=5", "goto first", "end:"}, "5", nullptr},
        {{"goto end", "return 1", "end:"}, "", nullptr},  // a label on the last line ends the run
        {{"return 1", "skip: more", "goto skip"}, "1", "Error in function: F : label not found: goto skip : Line 14"},
        {{"goto Skip", "skip:"}, "", "Error in function: F : label not found: goto Skip : Line 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.front());
        fs::remove(scripts_ / "run.tds.err.log");
        EXPECT_EQ(Run(c.code), c.result);
        EXPECT_EQ(engine_->LastRunFailed(), c.error != nullptr);
        const auto log = Log();
        if (c.error) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].title, "Error in function!");
            EXPECT_EQ(log[0].message, c.error);
        } else {
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST_F(ScriptRun, LinesThatAreNoStatementFailTheRun) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"bogus statement", " : unknown expression: bogus statement : Line "},
        {"bogus", " : unknown expression: bogus : Line "},
        {" return 1", " : unknown expression:  return 1 : Line "},  // an empty command word
        {"\\rem", " : unknown expression: \\rem : Line "},
        {"$s", " : unknown expression: $s : Line "},
        {"get obj;Test.Echo", " : operator 'get' needs four parts: get obj;Test.Echo : Line "},
        {"$s=substr($t,1,2)", " : run-time error 9 (Subscript out of range): $s=substr($t,1,2) : Line "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        fs::remove(scripts_ / "run.tds.err.log");
        EXPECT_EQ(Run({"return 7", c.line, "return 8"}), "7");  // the result so far
        EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Failed);
        const auto log = Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].message, std::string("Error in function: F") + c.error + "13");
    }
    // A word ending in ":" is a label and does nothing.
    EXPECT_EQ(Run({"bogus:", "return 1"}), "1");
    EXPECT_FALSE(engine_->LastRunFailed());
}

TEST_F(ScriptRun, GetCallsAMethodOfAnObjectVariable) {
    EXPECT_EQ(Run({"$s=4", "get obj;Test.Echo;Join($s,lit, x);$t", "return $t"}), "4|lit| x");
    EXPECT_EQ(Run({"get obj;Test.Echo;Join(a,b);$t", "get obj;Test.Echo;Join(c);$t", "return $t"}), "c");
    EXPECT_EQ(Run({"$t=x", "get obj;Test.Echo;Join;$t", "return $t"}), "");
    EXPECT_FALSE(engine_->LastRunFailed());
}

TEST_F(ScriptRun, ScriptFunctionsRunWhereAnExpressionCallsThem) {
    // A function of the script comes before a built-in of the same name.
    Load({Fn("F", "", {"return len(2)"}), Fn("len", "x:numeric", {"return $x*10"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "20");

    // Missing arguments are "0"; "$" arguments are the caller's values.
    Load({Fn("F", "", {"$s=3", "return G($s,1)+G(5)"}), Fn("G", "a:numeric,b:numeric", {"return $a-$b"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "7");
    EXPECT_FALSE(engine_->LastRunFailed());

    // A failing nested run ends its callers too, reported once.
    Load({Fn("F", "", {"return 5", "$s=G()", "return 6"}), Fn("G", "", {"bogus"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "5");
    EXPECT_TRUE(engine_->LastRunFailed());
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, "Error in function: G : unknown expression: bogus : Line 23");

    // Endless recursion is stopped before the stack runs out.
    fs::remove(scripts_ / "run.tds.err.log");
    Load({Fn("F", "", {"return F(1)"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "");
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Failed);
    log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].message.find(" : run-time error 28 (Out of stack space"), std::string::npos) << log[0].message;
}

TEST_F(ScriptRun, ArgumentsOfScriptFunctionsAreCalculated) {
    // Each argument between the commas is an expression of its own.
    ExpectWithGAndH({
        {{"return G(2*3)"}, "60"},
        {{"return G(max(1,2))"}, "20"},
        {{"return H(G(1+1),3)"}, "17"},
        {{"return H(G(1+1)+1,min(3,4)*2)"}, "15"},
        {{"return H(G(0-(1+2)),(1))"}, "-31"},
        {{"$s=3", "return H($s*$s,0-$s)+G(H(1,$s))"}, "-8"},
        {{"return 1+H(7,2)*2"}, "11"},
        {{"$t=G(\"2\")", "return $t"}, "20"},
    });

    // A failed argument is the call's result; the function is not run.
    Load({Fn("F", "", {"return G(1/0)"}), Fn("G", "x:extnumber", {"return 5"})});
    EXPECT_TRUE(numcore::IsErrorText(engine_->CalculateWithArguments("F")));

    // In the exact mode the argument keeps every digit.
    engine_->NumberType(numcore::Extrem10);
    Load({Fn("F", "", {"return K(10^20+1)"}), Fn("K", "x:extnumber", {"return $x*3"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "300000000000000000003");

    // Calls nested in arguments count towards the depth limit.
    std::string deep = "1";
    for (int k = 0; k < 150; ++k) deep = "G(" + deep + "+0)";
    Load({Fn("F", "", {"return " + deep}), Fn("G", "x:numeric", {"return $x"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "");
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Failed);
}

TEST_F(ScriptRun, ASignBeforeABracketACallOrAConstantNegatesItsValue) {
    // Each result as the formula line gives it.
    ExpectWithGAndH({
        {{"return G(-(1+2))"}, "-30"},
        {{"return -G(2)"}, "-20"},
        {{"return G(-2)"}, "-20"},
        {{"return 2*-G(1)"}, "-20"},
        {{"return -G(-3)"}, "30"},
        {{"return 5--G(1)"}, "15"},
        {{"return 2^-G(1)"}, "0.0009765625"},
        {{"return -(1+2)*3"}, "-9"},
        {{"return 2*-(3+1)"}, "-8"},
        {{"return H(-G(1),-(2))"}, "-8"},
        {{"$s=3", "return -$s*2"}, "-6"},
        {{"$s=-3", "return 2*-$s"}, "6"},
        {{"$s=-(1+2)", "return $s"}, "-3"},
        {{"return 1+-pi+pi"}, "1"},
        {{"return -pi+pi"}, "0"},
        {{"return -sin(0)+1"}, "1"},
    });
}

TEST_F(ScriptRun, ANumberVariableGivenAConstantTakesItsValue) {
    // The options' pi and e, as the calculator keeps them by default.
    settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "PiValue", "3.14159265358979");
    settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "ExpValue", "2.71828182845905");
    engine_ = std::make_unique<ScriptCollections>(Settings(), &registry_);
    const std::vector<std::string> vars{"s:numeric", "t:string", "i:integer", "x:extnumber"};
    // pi and e by mpmath, to 15 digits.
    const struct {
        std::vector<std::string> code;
        const char* result;
    } cases[] = {
        {{"$s=pi", "return $s"}, "3.14159265358979"},
        {{"$s=e", "return $s"}, "2.71828182845905"},
        {{"$i=pi", "return $i"}, "3"},
        {{"$x=e", "return $x"}, "2.71828182845905"},
        {{"$s=1", "if (1<2) then $s=pi", "return $s*2"}, "6.28318530717958"},
        {{"$t=e", "return $t"}, "e"},  // a text keeps the word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.front());
        Load({Fn("F", "", c.code, vars)});
        EXPECT_EQ(engine_->CalculateWithArguments("F"), c.result);
        EXPECT_FALSE(engine_->LastRunFailed());
    }
    // The exact mode keeps the options' pi to its last digit: 1000 times 3.14159265358979.
    engine_->NumberType(numcore::Extrem10);
    Load({Fn("F", "", {"$x=pi", "return $x*1000"}, vars)});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "3141.59265358979");
    Load({Fn("F", "", {"return pi*1000"}, vars)});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "3141.59265358979");
}

TEST_F(ScriptRun, ARunawayLoopYieldsByTimeAndCanBeCancelled) {
    std::uint32_t now = 0;
    int yields = 0;
    platform::SetClock([&] { return now += 10; });
    platform::SetYieldHook([&] {
        if (++yields == 3) engine_->Cancel();
        if (yields > 1000) throw std::runtime_error("the cancel was not honoured");
    });
    Load({Fn("F", "", {"return 1", "top:", "$i=$i+1", "goto top"})});
    EXPECT_EQ(engine_->CalculateWithArguments("F"), "");  // never a partial result
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Cancelled);
    EXPECT_TRUE(engine_->LastRunFailed());
    EXPECT_EQ(yields, 3);
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message.rfind("Error in function: F : run cancelled : Line ", 0), 0u) << log[0].message;

    // The cancel does not outlive its run, and a cancel outside a run does nothing.
    platform::SetYieldHook(nullptr);
    engine_->Cancel();
    EXPECT_EQ(Run({"return 2"}), "2");
    EXPECT_EQ(engine_->LastRunStatus(), ScriptRunStatus::Ok);
}

}  // namespace
