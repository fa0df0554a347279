// Script functions called from formulas through the real script engine: the list file and the
// script of fixtures/eval, the engine each evaluator makes at its first script call.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EvalSupport.h"
#include "ScriptTestSupport.h"
#include "commonkit/cipher/ScriptListKey.h"
#include "commonkit/cipher/clsBlowfish.h"
#include "commonkit/registry/Registries.h"
#include "numcore/eval/BuiltinsScript.h"
#include "numcore/script/ScriptCollectionsEngine.h"
#include "numcore/eval/ScriptList.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/Conversions.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;
namespace text = numcore::evaltext;

// Runs formulas that call script functions, from the list lookup through the script engine and
// back into the formula's result. The constructor lays out a private folder: the scripts, the
// encrypted list, a settings entry naming the script folder, and an empty home folder that
// TALLIX_HOME points to. Calc hands the list to a new evaluator, and Eval loads a formula before
// calculating it. Most expected values follow from the fixture script, where Scale(a,b) gives
// a*b+1. One test drives the script adapter directly, and another swaps in a fake engine through
// the evaluator's factory.
class EvalScript : public evaltest::EvalFixture {
protected:
    // The base constructor has already made dir_ and pointed TALLIX_HOME at it; home_ then points
    // the variable at a subfolder. As a member of the derived class, home_ is destroyed before the
    // base destructor puts the user's own value back.
    EvalScript() : home_("TALLIX_HOME", (dir_ / "home").string()) {
        const fs::path fixtures = fs::path(TALLIX_TEST_FIXTURES) / "eval";
        fs::create_directories(dir_ / "home");
        fs::copy(fixtures / "scripts", dir_ / "scripts");
        fs::copy_file(fixtures / "fnc.lbf", dir_ / "fnc.lbf");
        // The list and the tests name scripts by bare file name, such as scale.tds, so the folder
        // to look in has to come from this setting.
        commonkit::Registries(store_).SaveSettingString(commonkit::HKEY_CURRENT_USER,
                                                        "Software\\Tallix\\Settings\\Scripts", "",
                                                        (dir_ / "scripts").string());
        list_ = std::make_shared<numcore::ScriptList>(dir_ / "fnc.lbf",
                                                      std::string(commonkit::kDefaultScriptListKey));
    }
    // An evaluator with the fixture list and the script engine it makes itself.
    std::unique_ptr<numcore::EquationCalc> Calc(numcore::fnNumberType mode = numcore::Normal) {
        auto calc = MakeCalc(mode);
        calc->Scripts(list_);
        return calc;
    }
    // The calculation wants a variable and its value even though no formula here uses x.
    std::string Eval(numcore::EquationCalc& calc, const std::string& formula) {
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }

    scripttest::ScopedEnv home_;
    std::shared_ptr<numcore::ScriptList> list_;
};

TEST_F(EvalScript, TheFixtureListNamesItsFunctions) {
    const auto& e = list_->Entries();
    // An assertion that stops the test, because the lines below index up to entry 3.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].File, "scale.tds");
    EXPECT_EQ(e[0].Name, "Scale");
    EXPECT_EQ(e[2].File, "missing.tds");
    EXPECT_EQ(e[3].Name, "max");
}

TEST_F(EvalScript, AListedScriptFunctionRunsWithItsArguments) {
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = Calc(mode);
        // 3*4+1 is 13, and doubled 26. The loop repeats each check in a second number mode, where
        // the same text must come out.
        EXPECT_EQ(Eval(*calc, "2*Scale(3,4)"), "26") << calc->ErrorsMessage();
        EXPECT_EQ(Eval(*calc, "Scale(-2,5)"), "-9");
        EXPECT_NEAR(platform::Val(Eval(*calc, "Scale(2,pi)")), 2 * 3.14159265358979 + 1, 1e-12);
        // Two calls in one formula, each with its own arguments.
        EXPECT_EQ(Eval(*calc, "Scale(1,1)+Scale(2,3)"), "9");
        // A parameter without an argument has no value in the freshly loaded script.
        EXPECT_EQ(Eval(*calc, "Scale(5)"), "1");
        // The running mark must be gone once the calls have returned.
        EXPECT_FALSE(numcore::ScriptRunning());
    }
}

TEST_F(EvalScript, AFailedRunNamesItsLogAndFailsTheFormula) {
    auto calc = Calc();
    for (const char* formula : {"Broken(1)", "1+Gone(2)"}) {
        EXPECT_EQ(Eval(*calc, formula), "") << formula;
        EXPECT_EQ(calc->Engine().Active(), "ERROR_FUNC") << formula;
        const std::string& m = calc->ErrorsMessage();
        // The message is the fixed text, a line break of two characters, then the path of the log.
        // The prefix is asserted first because the next line cuts it off, and substr throws when
        // the text is shorter than the cut.
        ASSERT_TRUE(m.starts_with(std::string(text::kScriptFailed) + "\r\n")) << m;
        EXPECT_TRUE(fs::exists(m.substr(std::string(text::kScriptFailed).size() + 2))) << m;
    }
    // The engine is cleared, not replaced, and runs the next call.
    EXPECT_EQ(Eval(*calc, "Scale(2,2)"), "5") << calc->ErrorsMessage();
}

TEST_F(EvalScript, BuiltinNamesWinOverListedOnes) {
    auto calc = Calc();
    // The fixture list has an entry named max too, so the clean result 2 shows that the built-in
    // function was taken.
    EXPECT_EQ(Eval(*calc, "max(1,2)"), "2");
    EXPECT_EQ(calc->ErrorsMessage(), "");
}

TEST_F(EvalScript, TheAdapterKeepsParametersWithoutAnArgument) {
    auto engine = std::make_shared<numcore::ScriptCollections>(store_);
    numcore::ScriptCollectionsEngine adapter(engine);
    adapter.NumberType(numcore::Normal);
    adapter.LoadScript("scale.tds");
    ASSERT_FALSE(adapter.ErrorExist());
    // Gives b a value after loading, as a script variable. The call below passes only a, so b must
    // keep its 10: 3*10+1 is 31. Had the adapter emptied b, the result would be 1, as in the
    // formula Scale(5).
    engine->Functions()->Item("Scale")->Variables()->Value("b", "10");
    EXPECT_EQ(adapter.Call("Scale", {"3"}), "31");
    EXPECT_FALSE(adapter.ErrorExist());
    // Extra arguments are ignored.
    EXPECT_EQ(adapter.Call("Scale", {"2", "2", "99"}), "5");
    // An unknown function gives empty text, so only ErrorExist tells this failure from a function
    // that returns nothing.
    EXPECT_EQ(adapter.Call("Nothing", {}), "");
    EXPECT_TRUE(adapter.ErrorExist());
}

// The list users edit lives in the data folder and wins over the one the program ships.
TEST_F(EvalScript, TheListOfTheDataFolderComesFirst) {
    scripttest::ScopedEnv program("TALLIX_PROGRAM_DIR", (dir_ / "program").string());
    fs::create_directories(dir_ / "program");
    commonkit::clsBlowfish cipher;
    // A list file is the letters NCLB followed by the encrypted entries, one "file;name" per line.
    // No p.tds is written, since the test looks names up and runs none of them.
    const std::string shipped = "NCLB" + cipher.EncryptString("p.tds;Shipped\r\n", commonkit::kDefaultScriptListKey, false);
    ASSERT_TRUE(platform::WriteFileAtomic(dir_ / "program" / "fnc.lbf", shipped));
    auto list = numcore::ScriptList::FromSettings(*store_);
    // The home folder holds no list yet, so the lookup falls back to the program folder.
    EXPECT_NE(list->Find("Shipped"), nullptr);
    fs::copy_file(dir_ / "fnc.lbf", dir_ / "home" / "fnc.lbf");
    // The same list object must notice the file that has just appeared: Shipped is gone and Scale
    // is found without a new call of FromSettings.
    EXPECT_EQ(list->Find("Shipped"), nullptr);
    EXPECT_NE(list->Find("Scale"), nullptr);
    EXPECT_EQ(list->Path(), dir_ / "home" / "fnc.lbf");
}

// While a script function runs, the evaluator's progress is the script engine's.
TEST_F(EvalScript, ProgressDuringARunIsTheScriptEngines) {
    struct Probe : numcore::FormulaScriptEngine {
        // Not owning: the evaluator keeps the factory, which keeps the probe, so an owning pointer
        // back would form a cycle.
        numcore::EquationCalc* calc = nullptr;
        // Starts at a value that no run reports, so a Call that never happens fails the check on
        // 640.
        float seen = -1;
        void ClearScript() override {}
        void NumberType(numcore::fnNumberType) override {}
        void LoadScript(const std::string&) override {}
        std::string Call(const std::string&, const std::vector<std::string>&) override {
            // Read from inside the call, the one moment at which the evaluator has a script
            // function running.
            seen = calc->IndexCalcEquation();
            return "1";
        }
        bool ErrorExist() const override { return false; }
        std::string ErrorLogFile() const override { return {}; }
        float MainIndexCalculate() const override { return 640; }
    };
    auto probe = std::make_shared<Probe>();
    auto calc = Calc();
    probe->calc = calc.get();
    // Set before the first formula, because the evaluator makes its engine at the first script
    // call.
    calc->ScriptEngineFactory([probe] { return probe; });
    EXPECT_EQ(Eval(*calc, "Scale(1,2)"), "1");
    EXPECT_EQ(probe->seen, 640);
    // After the run the evaluator answers with its own progress again, no longer with the 640 of
    // the probe.
    EXPECT_EQ(calc->IndexCalcEquation(), 0);
}

}  // namespace
