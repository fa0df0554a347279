// The evaluation entry points, variables and settings.
#include <gtest/gtest.h>

#include <string>

#include "EvalSupport.h"
#include "numcore/eval/EvalMessages.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/ProSettings.h"

namespace {

namespace text = numcore::evaltext;

// Loads formulas into an evaluator, runs them through its calculating entry points and checks the
// result together with the error text, the error flag and the engine's state. Tests build their
// evaluator with MakeCalc and take the settings store and the recorded messages from the fixture.
// Error text, error flag and the engine's active word can outlive a call, so in tests that make
// several calls the order of the steps is part of what is checked. The settings tests first write
// values through Registries on the fixture's store and then let the readers pick them up.
class EvalEntry : public evaltest::EvalFixture {};

TEST_F(EvalEntry, CalcEquationSubstitutesTheVariableWithoutCase) {
    auto calc = MakeCalc();
    calc->LoadEquation("x^2+X");
    std::string var = "x", value = "3";
    // Both spellings take the value: 3^2+3 = 12, and 4^2+4 = 20 for the second value without
    // loading the formula again.
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 12);
    // One loaded formula, many values.
    value = "4";
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 20);
}

TEST_F(EvalEntry, AnEmptyValueIsZeroAlsoForTheCaller) {
    auto calc = MakeCalc();
    calc->LoadEquation("x+5");
    // The value starts empty and must be a variable, because the entry point writes the "0" it
    // calculated with back into it.
    std::string var = "x", value;
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 5);
    EXPECT_EQ(value, "0");
    // The first call left "0" here; without clearing it, the second entry point would not be given
    // an empty value.
    value.clear();
    EXPECT_EQ(calc->CalcEquationEx(var, value), "5");
    EXPECT_EQ(value, "0");
}

TEST_F(EvalEntry, CalcEquationReportsErrorsInItsOwnWords) {
    auto calc = MakeCalc();
    std::string var = "x", value = "1";
    // The second argument is the separator, so the formula arrives as separate items with an
    // opening bracket that nothing closes.
    calc->LoadStringEquation(";(;1", ";");
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 0);
    EXPECT_EQ(calc->ErrorsMessage(), text::kCalcBrackets);

    calc->LoadEquation("2*foo(x)");
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 0);
    // CalcEquation appends the whole loaded formula to the message, after a colon and two spaces.
    EXPECT_EQ(calc->ErrorsMessage(), std::string(text::kUnknownFunction) + ":  2*foo(x)");

    // An in-band error reads as 0; the flag tells it apart from a zero.
    calc->LoadEquation("1/x");
    value = "0";
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 0);
    EXPECT_TRUE(calc->CalcError());
    value = "4";
    // 1/4 succeeds, and this call also clears the flag that the division by zero raised.
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 0.25);
    EXPECT_FALSE(calc->CalcError());
}

TEST_F(EvalEntry, CalcEquationExShowsUnclosedBracketsThroughTheMessageSink) {
    auto calc = MakeCalc();
    calc->LoadStringEquation(";(;1", ";");
    std::string var = "x", value = "1";
    EXPECT_EQ(calc->CalcEquationEx(var, value), "");
    // Stops the test unless exactly one message was recorded, since the checks below index the
    // first one.
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, text::kBracketsMessage);
    EXPECT_EQ(messages_.Messages()[0].title, text::kBracketsCaption);
    EXPECT_EQ(messages_.Messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(messages_.Messages()[0].buttons, platform::MessageButtons::OK);
}

TEST_F(EvalEntry, CalcEquationExAddsTheValueOnlyAfterAnInBandError) {
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = MakeCalc(mode);
        calc->LoadEquation("1/x");
        std::string var = "x", value = "0";
        // The division by zero comes back as result text: the error, then the formula as loaded,
        // then the variable with its value. Both modes must give the same text.
        EXPECT_EQ(calc->CalcEquationEx(var, value),
                  "<Error Calculated>DellNull!!</Error Calculated><Function>1/x</Function><Value>x=0</Value>");
        // A failed evaluation gives the empty text, never a leftover item.
        calc->LoadEquation("2(x)");
        EXPECT_EQ(calc->CalcEquationEx(var, value), "");
        // The refusal carries the number before the bracket and the text with the multiplication
        // sign put in.
        EXPECT_EQ(calc->ErrorsMessage(), numcore::Refusal("eval_bracket_after_number", {"2", "2*(x)"}));
    }
}

TEST_F(EvalEntry, ListEntryPointsTakeNamesFromKeysOrFromAList) {
    auto calc = MakeCalc();
    calc->LoadEquation("3*r-Y");
    commonkit::StringList vars;
    // The value comes first and the name second, as the key. Names match without case here too: R
    // fills r and y fills Y, so 3*2-1 = 5.
    vars.Add("2", "R");
    vars.Add("1", "y");
    EXPECT_EQ(calc->CalcMultiExpression(vars), "5");

    commonkit::StringList names, values;
    // Names and values are paired by position: R is 10 and y is -4, so 3*10-(-4) = 34.
    names.Add("R");
    names.Add("y");
    values.Add("10");
    values.Add("-4");
    EXPECT_EQ(calc->CalcMultiEquation(names, values), "34");
    // The joined negative operand takes the value too.
    calc->LoadEquation("2*-r");
    // The list still holds y, which this formula does not use; it changes nothing, and 2*-10 =
    // -20.
    EXPECT_EQ(calc->CalcMultiEquation(names, values), "-20");
}

TEST_F(EvalEntry, ListEntryPointsKeepTheClientsState) {
    auto calc = MakeCalc();
    calc->LoadEquation("1/0");
    commonkit::StringList none;
    // Finding the text at position 0 makes this a test of how the result begins; what follows the
    // error word is left open.
    EXPECT_EQ(calc->CalcMultiExpression(none).rfind("<Error Calculated>DellNull!!", 0), 0u);
    calc->LoadEquation("1+1");
    EXPECT_EQ(calc->CalcMultiExpression(none), "2");
    // The flag still reports the earlier error until a single-variable entry point clears it.
    EXPECT_TRUE(calc->CalcError());
    // A list entry point that succeeds leaves the old message standing, so a caller who wants to
    // read errors after it has to empty the text first.
    calc->ErrorsMessage("kept");
    EXPECT_EQ(calc->CalcMultiExpression(none), "2");
    EXPECT_EQ(calc->ErrorsMessage(), "kept");
}

TEST_F(EvalEntry, AnErrorWordOfAnEarlierEvaluationDoesNotStopTheNext) {
    auto calc = MakeCalc();
    calc->SetFunction("inprocent", [](numcore::EquationCalc& c, const std::string&, std::int32_t open, std::int32_t close) {
        // GetValue moves the position it is given on to the next argument, so it gets a variable
        // of its own that starts at the opening bracket.
        std::int32_t pos = open;
        return c.GetValue(pos, close);
    });
    calc->LoadEquation("foo(1)");
    commonkit::StringList none;
    EXPECT_EQ(calc->CalcMultiExpression(none), "");
    // The unknown function leaves its error word in the engine, which the evaluator goes on using.
    // The next evaluation must start in spite of it.
    EXPECT_EQ(calc->Engine().Active(), "ERROR_FUNC");
    calc->LoadEquation("inprocent(7)");
    EXPECT_EQ(calc->CalcMultiExpression(none), "7");
}

TEST_F(EvalEntry, EvaluateExpressionLeavesAOneItemFormulaAsLoaded) {
    auto calc = MakeCalc();
    calc->LoadEquation("pi");
    // A formula of a single item comes back as its text, so the name pi is not turned into digits;
    // with an operator, as in 2*pi below, it is calculated.
    EXPECT_EQ(calc->EvaluateExpression(), "pi");
    std::string var = "x", value = "0";
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 3.14159265358979);
    calc->LoadEquation("2*pi");
    EXPECT_EQ(calc->EvaluateExpression(), "6.28318530717958");
}

TEST_F(EvalEntry, PiIsHandedToTheEngineAtEveryCall) {
    auto calc = MakeCalc();
    calc->PiValue("3");
    calc->LoadEquation("2*pi");
    std::string var = "x", value = "0";
    EXPECT_EQ(calc->CalcEquationEx(var, value), "6");
    // The call copied the evaluator's pi into the engine, where it stays. That is why the last
    // call still gives 2*3 = 6 after the evaluator's own pi is emptied.
    EXPECT_EQ(calc->Engine().PiValue(), "3");
    // An evaluator without a pi of its own keeps the engine's.
    calc->PiValue("");
    EXPECT_EQ(calc->CalcEquationEx(var, value), "6");
}

TEST_F(EvalEntry, InitSettingsWithoutValues) {
    // Starting in another mode shows that InitSettings itself sets the ordinary mode when the
    // store holds no value.
    auto calc = MakeCalc(numcore::Extrem10);
    calc->InitSettings();
    EXPECT_EQ(calc->TypeNum(), numcore::Normal);
    EXPECT_EQ(calc->PiValue(), "");
    EXPECT_EQ(calc->ExpValue(), "");
    EXPECT_EQ(calc->DevExact(), 0);
    EXPECT_FALSE(calc->DelMoreExist());
}

// The engine, the evaluator and the programs' TakeProSettings read the number settings alike: a
// mode the suite does not know is the ordinary one (the evaluator took TypeNum 7 as its mode).
TEST_F(EvalEntry, EveryReaderOfTheNumberSettingsReadsThemAlike) {
    commonkit::Registries reg(store_);
    const char* key = "Software\\Tallix\\Pro";
    // Writes one value under the key into the shared store, where the readers below find it
    // although the engines have Registries objects of their own.
    const auto set = [&](const char* name, const char* value) {
        reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, name, value);
    };
    set("DevCount", "24.5");
    set("RadCount", "99999999999");
    set("LogCount", "12abc");
    set("PiValue", "3.1415");
    set("ExpValue", "2.718");
    for (const auto& [typed, mode] : {std::pair{"7", numcore::Normal}, std::pair{"2", numcore::Extrem256},
                                      std::pair{"-3", numcore::Normal}}) {
        SCOPED_TRACE(typed);
        set("TypeNum", typed);
        // No row expects Extrem10, so a reader that left the mode untouched would fail in every
        // row.
        auto calc = MakeCalc(numcore::Extrem10);
        calc->InitSettings();
        numcore::NumCore engine(std::make_shared<commonkit::Registries>(store_));
        engine.InitSettings();
        auto taken = MakeCalc(numcore::Extrem10);
        numcore::TakeProSettings(reg, *taken);
        numcore::NumCore takenEngine(std::make_shared<commonkit::Registries>(store_));
        numcore::TakeProSettings(reg, takenEngine);
        for (numcore::EquationCalc* c : {calc.get(), taken.get()}) {
            EXPECT_EQ(c->TypeNum(), mode);
            EXPECT_EQ(c->DevExact(), 24);
            // 99999999999 does not fit into 32 bits and reads as 0, while "12abc" below gives its
            // leading number, 12.
            EXPECT_EQ(c->RadExact(), 0);
            EXPECT_EQ(c->LogExact(), 12);
            EXPECT_EQ(c->PiValue(), "3.1415");
            EXPECT_EQ(c->ExpValue(), "2.718");
        }
        for (numcore::NumCore* e : {&engine, &takenEngine}) {
            EXPECT_EQ(e->NumberType(), mode);
            EXPECT_EQ(e->DevExact(), 24);
            EXPECT_EQ(e->RadExact(), 0);
            EXPECT_EQ(e->LogrExact(), 12);
            EXPECT_EQ(e->PiValue(), "3.1415");
            EXPECT_EQ(e->ExpValue(), "2.718");
        }
    }
}

TEST_F(EvalEntry, InitSettingsReadsTheProKey) {
    auto calc = MakeCalc();
    commonkit::Registries reg(store_);
    const char* key = "Software\\Tallix\\Pro";
    // It takes two halves to show the rule: rounding down would give 24 and 25, rounding up 25 and
    // 26, and only rounding to even gives 24 and 26.
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "DevCount", "24.5");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "LogCount", "25.5");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "RadCount", "12abc");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "PiValue", "3.1415");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "ExpValue", "2.718");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "TypeNum", "1");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "DelMoreExist", "1");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "DelMoreMuch", "99999999999");
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "DelMoreStep", "7");
    // Set before the settings are read, so that a reset by InitSettings would show in the last two
    // checks.
    calc->DegrType(numcore::fvRadians);
    calc->ExpExact(9);
    calc->InitSettings();
    EXPECT_EQ(calc->DevExact(), 24);  // halves round to even
    EXPECT_EQ(calc->LogExact(), 26);
    EXPECT_EQ(calc->RadExact(), 12);
    EXPECT_EQ(calc->PiValue(), "3.1415");
    EXPECT_EQ(calc->ExpValue(), "2.718");
    EXPECT_EQ(calc->TypeNum(), numcore::Extrem10);
    EXPECT_TRUE(calc->DelMoreExist());
    EXPECT_EQ(calc->DelMoreMuch(), 0);  // beyond 32 bits: as if absent
    EXPECT_EQ(calc->DelMoreStep(), 7);
    // Not read from the settings.
    EXPECT_EQ(calc->DegrType(), numcore::fvRadians);
    EXPECT_EQ(calc->ExpExact(), 9);
}

}  // namespace

namespace {

// Text that is no number, name, operator, bracket or comma: every entry point refuses the
// formula with one message that names it, and calculates nothing.
TEST_F(EvalEntry, TextOutsideTheFormulaLanguageIsRefused) {
    const struct {
        const char* formula;
        // The piece of the formula that the message must name. A number with two points is named
        // whole, a double point alone, and a character of two bytes with both of them.
        const char* named;
    } cases[] = {
        {"5!", "!"},          {"100!/98!", "!"},  {"2+3!", "!"},         {"2#3", "#"},
        {"1..2", ".."},       {"2.3.4", "2.3.4"}, {"(1..2)", ".."},      {"sin(1..2)", ".."},
        {"max(2,3!)", "!"},   {"3x+1", "3x"},     {"2E*3", "2E"},        {"2*-1..2", ".."},
        {"\xC3\xA9+1", "\xC3\xA9"},               {"x=2", "="},          {"2*(1.2.3)", "1.2.3"},
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        int runs = 0;
        // Replaces the built-in sin by a counter, which shows that sin(1..2) is refused before the
        // function is called.
        calc->SetFunction("sin", [&](numcore::EquationCalc&, const std::string&, std::int32_t, std::int32_t) {
            ++runs;
            return std::string("0");
        });
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.formula) + " in mode " + std::to_string(mode));
            const std::string message = std::string(text::kUnreadable) + c.named;
            calc->LoadEquation(c.formula);
            // No formula in the table contains y, so putting in the value leaves their text as it
            // is.
            std::string var = "y", value = "1";
            EXPECT_EQ(calc->CalcEquationEx(var, value), "");
            EXPECT_EQ(calc->ErrorsMessage(), message);
            EXPECT_EQ(calc->ErrorPlace(), c.named);
            EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 0);
            EXPECT_EQ(calc->ErrorsMessage(), message);
            // Emptied before each of the following calls; otherwise the message of the call before
            // would satisfy the next check.
            calc->ErrorsMessage("");
            EXPECT_EQ(calc->CalcMultiExpression(commonkit::StringList()), "");
            EXPECT_EQ(calc->ErrorsMessage(), message);
            calc->ErrorsMessage("");
            EXPECT_EQ(calc->EvaluateExpression(), "");
            EXPECT_EQ(calc->ErrorsMessage(), message);
            calc->ErrorsMessage("");
            // Compacting reports the refusal by a null pointer where the others give an empty text
            // or 0.
            EXPECT_EQ(calc->Compacting(), nullptr);
            EXPECT_EQ(calc->ErrorsMessage(), message);
        }
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(EvalEntry, AVariableMayBearAnyName) {
    auto calc = MakeCalc();
    calc->LoadEquation("2*a!+1");
    commonkit::StringList vars;
    vars.Add("3", "A!");
    // The variable's name is recognised before the text is judged unreadable, so a! takes the
    // value and 2*3+1 = 7.
    EXPECT_EQ(calc->CalcMultiExpression(vars), "7");
    EXPECT_EQ(calc->ErrorsMessage(), "");
    std::string var = "a!", value = "4";
    EXPECT_EQ(calc->CalcEquationEx(var, value), "9");
    // Without it the same text is refused.
    var = "b";
    EXPECT_EQ(calc->CalcEquationEx(var, value), "");
    EXPECT_EQ(calc->ErrorsMessage(), std::string(text::kUnreadable) + "!");
}

TEST_F(EvalEntry, ReadableTextKeepsItsReading) {
    auto calc = MakeCalc();
    for (const char* f : {"1E3+1", "2*-1.6E-19*0", "5.+.5", "x_1+2", "-pi+pi", "1e999999999*0"}) {
        calc->LoadEquation(f);
        std::string var = "x_1", value = "1";
        calc->CalcEquationEx(var, value);
        // Only the unreadable-text refusal is ruled out here; the calculated values are not
        // compared.
        EXPECT_EQ(calc->ErrorsMessage().find(text::kUnreadable), std::string::npos) << f;
    }
}

}  // namespace
