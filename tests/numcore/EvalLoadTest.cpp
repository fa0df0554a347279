// Loading a formula into the item list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EvalSupport.h"
#include "numcore/split/Splitting.h"

namespace {

using Items = std::vector<std::string>;
using numcore::evaltext::kLoadBrackets;

class EvalLoad : public evaltest::EvalFixture {
protected:
    // Items 1..Count of the loaded formula, after checking that index 0 is empty.
    static Items Loaded(const numcore::EquationCalc& calc) {
        Items out;
        if (calc.Count() > 0) EXPECT_EQ(calc.Item(0), "");
        for (std::int32_t i = 1; i <= calc.Count(); ++i) out.push_back(calc.Item(i));
        return out;
    }
};

TEST_F(EvalLoad, SplitsAndJoinsAMinusAfterAnOperator) {
    const struct {
        const char* text;
        Items items;
    } cases[] = {
        {"2 + 3", {"2", "+", "3"}},
        {"2+3", {"2", "+", "3"}},
        {"sin(x)*2", {"sin", "(", "x", ")", "*", "2"}},
        {"2*-3", {"2", "*", "-3"}},
        {"2--3", {"2", "-", "-3"}},
        {"x^-2", {"x", "^", "-2"}},
        {"-5+3", {"-", "5", "+", "3"}},
        {"(-x)", {"(", "-", "x", ")"}},
        {"max(-1,2)", {"max", "(", "-", "1", ",", "2", ")"}},
        // RULED: a signed exponent stays in its number; split off, 1E-5 would give -4.
        {"1E-5", {"1E-5"}},
        {"2*-1.6E-19", {"2", "*", "-1.6E-19"}},
        {"", {""}},
        // A minus stays a sign of its own before a bracket or a function call.
        {"2*-(3)", {"2", "*", "-", "(", "3", ")"}},
        {"2*-sin(x)", {"2", "*", "-", "sin", "(", "x", ")"}},
        {"5*-", {"5", "*", "-"}},
        // A run of signs folds into one: the first after an operand is the operator.
        {"+5", {"5"}},
        {"(+2)", {"(", "2", ")"}},
        {"2*+3", {"2", "*", "3"}},
        {"---1", {"-", "1"}},
        {"5---2", {"5", "-", "2"}},
        {"5-+-2", {"5", "-", "-2"}},
        {"2*--3", {"2", "*", "3"}},
        {"2*---(3)", {"2", "*", "-", "(", "3", ")"}},
        {"max(+1,--2)", {"max", "(", "1", ",", "2", ")"}},
        {"1E+5+-1", {"1E+5", "+", "-1"}},
        {"5*+", {"5", "*", "+"}},
        {"+", {"+"}},
        {"Sin(X)", {"Sin", "(", "X", ")"}},
    };
    auto calc = MakeCalc();
    for (const auto& c : cases) {
        calc->LoadEquation(c.text);
        EXPECT_EQ(Loaded(*calc), c.items) << c.text;
    }
}

TEST_F(EvalLoad, CountsBracketsOnly) {
    auto calc = MakeCalc();
    calc->LoadEquation("2 + 3");
    EXPECT_EQ(calc->CountOfBracket(), 0);
    calc->LoadEquation("sin(x)*2");
    EXPECT_EQ(calc->CountOfBracket(), 2);
    // Equal numbers in the wrong order still load.
    calc->LoadEquation(")1+2(");
    EXPECT_EQ(calc->Count(), 5);
    EXPECT_EQ(calc->CountOfBracket(), 2);
    EXPECT_EQ(calc->ErrorsMessage(), "");
}

TEST_F(EvalLoad, UnbalancedBracketsEmptyTheListAndKeepTheCount) {
    auto calc = MakeCalc();
    calc->LoadEquation("((1))");
    ASSERT_EQ(calc->CountOfBracket(), 4);
    calc->LoadEquation("sin(x");
    EXPECT_EQ(calc->ErrorsMessage(), kLoadBrackets);
    EXPECT_EQ(calc->Count(), 0);
    EXPECT_EQ(calc->CountOfBracket(), 4);
    // The message is still there for the client after an evaluation of the empty list.
    std::string var = "x", value = "1";
    EXPECT_EQ(calc->CalcEquationEx(var, value), "");
    EXPECT_EQ(calc->ErrorsMessage(), kLoadBrackets);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(EvalLoad, EnDashReadsAsMinus) {
    auto a = MakeCalc();
    auto b = MakeCalc();
    a->LoadEquation("7\x96" "2*\x96" "3");  // single-byte code page
    b->LoadEquation("7-2*-3");
    EXPECT_EQ(Loaded(*a), Loaded(*b));
    a->LoadEquation("7\xE2\x80\x93" "2");  // UTF-8
    EXPECT_EQ(Loaded(*a), (Items{"7", "-", "2"}));
}

TEST_F(EvalLoad, StringFormRoundTrips) {
    auto calc = MakeCalc();
    calc->LoadEquation("2+3");
    EXPECT_EQ(calc->GetStrFormula(";"), ";2;+;3");
    EXPECT_EQ(calc->GetStrFormula(""), "2+3");
    const std::string text = calc->GetStrFormula(";");
    calc->LoadStringEquation(text, ";");
    EXPECT_EQ(Loaded(*calc), (Items{"2", "+", "3"}));
    calc->LoadEquation("sin ( x ) * 2");
    EXPECT_EQ(calc->GetStrFormula(""), "sin(x)*2");
    // No minus joining and no bracket check here.
    calc->LoadStringEquation("a|-|(|b", "|");
    EXPECT_EQ(calc->Item(0), "a");
    EXPECT_EQ(calc->Count(), 3);
}

TEST_F(EvalLoad, ItemsOutsideTheListReadEmptyAndAreNotWritten) {
    auto calc = MakeCalc();
    EXPECT_EQ(calc->Count(), 0);
    EXPECT_EQ(calc->Item(1), "");
    calc->LoadEquation("1+2");
    calc->Item(3, "5");
    calc->Item(7, "9");
    calc->Item(-1, "9");
    EXPECT_EQ(Loaded(*calc), (Items{"1", "+", "5"}));
    calc->ClearEquation();
    EXPECT_EQ(calc->Count(), 0);
    EXPECT_EQ(calc->GetStrFormula(";"), "");
}

TEST_F(EvalLoad, TracesTheFormula) {
    errors_->WriteHistory(true);
    auto calc = MakeCalc();
    calc->LoadEquation("2 + 3");
    bool found = false;
    for (int i = 0; i < errors_->Count(); ++i)
        found = found || errors_->History(i).find("EquationCalc: LoadEquation( 2+3 )") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(EvalLoad, TermsOfTheLoadedFormula) {
    auto calc = MakeCalc();
    calc->LoadEquation("3*x^2-2*x+1");
    EXPECT_EQ(numcore::GroupTerms(*calc), (Items{"", "3*x^2", "-", "2*x", "+", "1"}));
}

}  // namespace
