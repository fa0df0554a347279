// The script-function list file and script functions called from formulas through a fake engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EvalSupport.h"
#include "commonkit/cipher/ScriptListKey.h"
#include "commonkit/cipher/clsBlowfish.h"
#include "numcore/eval/BuiltinsScript.h"
#include "numcore/eval/ScriptList.h"
#include "platform/Conversions.h"
#include "platform/Files.h"

namespace {

using numcore::ScriptList;

// Builds encrypted list files that tie script files to function names, and checks how they are
// parsed, written and used by formulas. A list file is the four characters "NCLB" followed by the
// encrypted lines, each "file;name". For the formula tests, Calc writes such a file and gives the
// evaluator the list and a factory for FakeEngine. The evaluator then finds a name in the list,
// loads the script file it names and calls the engine with the argument values. The engine notes
// what it was asked in a log owned by the fixture, which the tests read afterwards.
std::string ListFile(const std::string& plain, std::string_view key = commonkit::kDefaultScriptListKey) {
    commonkit::clsBlowfish cipher;
    return "NCLB" + cipher.EncryptString(plain, key, false);
}

// Records every call; gives the sum of its arguments times ten, or fails when told to.
struct FakeEngine : numcore::FormulaScriptEngine {
    // The fixture owns the log and engines only refer to it, so the counts cover every engine made
    // during a test. The fail flag goes the other way: a test sets it to make calls fail.
    struct Log {
        int made = 0, cleared = 0;
        std::vector<std::string> loaded;
        std::vector<std::vector<std::string>> args;
        std::vector<numcore::fnNumberType> modes;
        bool fail = false;
    };
    explicit FakeEngine(Log& log) : log_(log) { ++log_.made; }
    // Clearing also drops the error flag, so one failed call does not mark the next one as failed.
    void ClearScript() override {
        ++log_.cleared;
        error_ = false;
    }
    void NumberType(numcore::fnNumberType v) override { log_.modes.push_back(v); }
    void LoadScript(const std::string& file) override { log_.loaded.push_back(file); }
    // Arguments arrive as text and are converted here, so f(3) gives 30 and f(-2) gives -20. A
    // failure returns empty text and can be told from a result only through ErrorExist.
    std::string Call(const std::string&, const std::vector<std::string>& args) override {
        log_.args.push_back(args);
        if (log_.fail) {
            error_ = true;
            return {};
        }
        double sum = 0;
        for (const auto& a : args) sum += platform::Val(a);
        // The running state is checked inside the call because it holds only while a script runs;
        // a later test checks that it is off again afterwards.
        EXPECT_TRUE(numcore::ScriptRunning());
        return platform::FormatGeneral(sum * 10);
    }
    bool ErrorExist() const override { return error_; }
    std::string ErrorLogFile() const override { return "/tmp/f.tsc.err.log"; }
    Log& log_;
    bool error_ = false;
};

class ScriptCalls : public evaltest::EvalFixture {
protected:
    // The file is encrypted with the same key the list is given; with different keys the list
    // would read as empty. The factory refers to the fixture's log, so the evaluator must not
    // outlive the fixture.
    std::unique_ptr<numcore::EquationCalc> Calc(const std::string& plain) {
        platform::WriteFileAtomic(dir_ / "fnc.lbf", ListFile(plain));
        list_ = std::make_shared<ScriptList>(dir_ / "fnc.lbf", std::string(commonkit::kDefaultScriptListKey));
        auto calc = MakeCalc();
        calc->Scripts(list_);
        calc->ScriptEngineFactory([this] { return std::make_shared<FakeEngine>(log_); });
        return calc;
    }
    std::string Eval(numcore::EquationCalc& calc, const std::string& formula) {
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }
    std::shared_ptr<ScriptList> list_;
    FakeEngine::Log log_;
};

TEST(ScriptListFile, PlainLinesAreFileAndName) {
    // Three of the five lines are dropped: one has no semicolon, one no file and one no name.
    const auto e = ScriptList::ParsePlain("a.tsc;f\r\nb.tsc;g\r\nbroken\r\n;h\r\nc.tsc;\r\n");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].File, "a.tsc");
    EXPECT_EQ(e[0].Name, "f");
    EXPECT_EQ(e[1].File, "b.tsc");
    EXPECT_EQ(e[1].Name, "g");
}

// The list's editor shows every row: a script without a main function has an empty name.
TEST(ScriptListFile, RowsKeepScriptsWithoutAFunction) {
    // Only a row without a file is dropped here, along with the blank line. A second semicolon
    // ends the name, so "g;x" gives "g".
    const auto e = ScriptList::ParseRows("a.tsc;f\r\nbroken\r\n;h\r\nc.tsc;\r\n\r\nd.tsc;g;x");
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[1].File, "broken");
    EXPECT_EQ(e[1].Name, "");
    EXPECT_EQ(e[2].File, "c.tsc");
    EXPECT_EQ(e[2].Name, "");
    EXPECT_EQ(e[3].Name, "g");
    EXPECT_TRUE(ScriptList::ParseRows("").empty());
    const std::string key(commonkit::kDefaultScriptListKey);
    // Of the three entries written, both readers drop the one that names a parent folder;
    // ParseFile also drops the one without a function, leaving 2 rows but 1 callable entry.
    const std::string file = ScriptList::ComposeFile({{"a.tsc", "f"}, {"c.tsc", ""}, {"../x.tsc", "y"}}, key);
    EXPECT_EQ(ScriptList::ParseFileRows(file, key).size(), 2u);
    EXPECT_EQ(ScriptList::ParseFile(file, key).size(), 1u);
}

TEST(ScriptListFile, HeaderIsCheckedAndShortFilesAreEmpty) {
    const std::string key(commonkit::kDefaultScriptListKey);
    EXPECT_TRUE(ScriptList::ParseFile("", key).empty());
    EXPECT_TRUE(ScriptList::ParseFile("NCL", key).empty());
    EXPECT_TRUE(ScriptList::ParseFile("NCLB", key).empty());
    EXPECT_TRUE(ScriptList::ParseFile("NCLBgarbage", key).empty());
    auto file = ListFile("one.tsc;f\r\n");
    EXPECT_EQ(ScriptList::ParseFile(file, key).size(), 1u);
    // Only the heading is replaced and the encrypted part stays valid, so the empty result can
    // come only from the heading check.
    file.replace(0, 4, "XXXX");
    EXPECT_TRUE(ScriptList::ParseFile(file, key).empty());
    EXPECT_TRUE(ScriptList::ParseFile(ListFile("a;f", "another key"), key).empty());
}

TEST(ScriptListFile, EntriesNamingAFolderAreDropped) {
    const std::string key(commonkit::kDefaultScriptListKey);
    // Backslash, parent and absolute paths are all dropped, while the last line is read although
    // no line end follows it.
    const auto e = ScriptList::ParseFile(ListFile("s\\one.tds;f\r\n../two.tds;g\r\n/etc/x.tds;h\r\nok.tds;k"), key);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].File, "ok.tds");
}

TEST(ScriptListFile, WrittenListReadsBackInOrder) {
    const std::string key(commonkit::kDefaultScriptListKey);
    const std::vector<numcore::ScriptFunction> two = {{"script-one", "f1"}, {"script-two", "f2"}};
    // Line ends stand between entries only, with none after the last.
    EXPECT_EQ(ScriptList::ComposePlain(two), "script-one;f1\r\nscript-two;f2");
    const auto back = ScriptList::ParseFile(ScriptList::ComposeFile(two, key), key);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].File, "script-two");
    EXPECT_EQ(back[1].Name, "f2");
    EXPECT_EQ(ScriptList::ComposePlain({}), "");
    EXPECT_TRUE(ScriptList::ParseFile(ScriptList::ComposeFile({}, key), key).empty());
}

TEST_F(ScriptCalls, AMissingListIsEmptyAndTheEvaluatorWorks) {
    auto list = std::make_shared<ScriptList>(dir_ / "none" / "fnc.lbf", "k");
    EXPECT_TRUE(list->Entries().empty());
    auto calc = MakeCalc();
    calc->Scripts(list);
    EXPECT_EQ(Eval(*calc, "1+2"), "3");
    // With no list to search, a script name is reported like any other unknown function.
    EXPECT_EQ(Eval(*calc, "f(1)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), numcore::evaltext::kUnknownFunction);
}

TEST_F(ScriptCalls, TheListIsReadAgainWhenItChanges) {
    auto calc = Calc("a.tsc;f\r\n");
    ASSERT_EQ(list_->Entries().size(), 1u);
    // The same list object must notice the new contents by itself; no call tells it to reload.
    // Once the file is gone it gives no entries instead of the old ones.
    platform::WriteFileAtomic(dir_ / "fnc.lbf", ListFile("a.tsc;f\r\nb.tsc;longer_name\r\n"));
    ASSERT_EQ(list_->Entries().size(), 2u);
    EXPECT_EQ(list_->Entries()[1].Name, "longer_name");
    std::filesystem::remove(dir_ / "fnc.lbf");
    EXPECT_TRUE(list_->Entries().empty());
}

TEST_F(ScriptCalls, AListedFunctionIsCalledWithItsArguments) {
    auto calc = Calc("one.tsc;f\r\ntwo.tsc;g\r\n");
    EXPECT_EQ(Eval(*calc, "2*f(3)"), "60") << calc->ErrorsMessage();
    EXPECT_EQ(Eval(*calc, "f(-2)"), "-20");
    // The constant is replaced by its value before the call, so the engine receives digits and not
    // "pi".
    EXPECT_EQ(Eval(*calc, "g(2,pi)+f(1)"), platform::FormatGeneral((2 + 3.14159265358979) * 10 + 10));
    ASSERT_EQ(log_.args.size(), 4u);
    EXPECT_EQ(log_.args[0], std::vector<std::string>{"3"});
    EXPECT_EQ(log_.args[1], std::vector<std::string>{"-2"});
    EXPECT_EQ(log_.args[2], (std::vector<std::string>{"2", evaltest::kPi}));
    EXPECT_EQ(log_.args[3], std::vector<std::string>{"1"});
    // One engine serves all three formulas. The script file is loaded for each of the four calls,
    // even when it is the same as before, while the engine is cleared three times, matching the
    // formulas and not the calls.
    EXPECT_EQ(log_.made, 1);
    EXPECT_EQ(log_.cleared, 3);
    EXPECT_EQ(log_.loaded, (std::vector<std::string>{"one.tsc", "one.tsc", "two.tsc", "one.tsc"}));
    EXPECT_FALSE(numcore::ScriptRunning());
}

TEST_F(ScriptCalls, BuiltinNamesWinOverScriptNames) {
    auto calc = Calc("s.tsc;max\r\n");
    // The fake engine would have given (1+2)*10 = 30, so 2 shows that the built-in answered.
    EXPECT_EQ(Eval(*calc, "max(1,2)"), "2");
    EXPECT_TRUE(log_.args.empty());
}

TEST_F(ScriptCalls, AFailedScriptNamesItsLog) {
    auto calc = Calc("one.tsc;f\r\n");
    log_.fail = true;
    Eval(*calc, "f(1)");
    EXPECT_EQ(calc->Engine().Active(), "ERROR_FUNC");
    // The log's path follows the message on a line of its own.
    EXPECT_EQ(calc->ErrorsMessage(), std::string(numcore::evaltext::kScriptFailed) + "\r\n/tmp/f.tsc.err.log");
}

}  // namespace
