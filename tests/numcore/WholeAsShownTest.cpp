// An operation that needs a whole number takes an inexact operand as it would be shown: the rule
// on its own, and every whole-number operation of the formula line on values reached through a
// cut quotient or a root, in the three modes (the values worked out with python fractions).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EvalSupport.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/eval/EvalMessages.h"

namespace {

namespace b = numcore::bound;
namespace text = numcore::evaltext;

TEST(WholeAsShown, TheRule) {
    // 1/3*3 in 30 places: cut digits behind a shown 1.
    const b::Taken one = b::AsShown("0.999999999999999999999999999999", b::Cut(30).Times(0.5));
    EXPECT_EQ(one.text, "1");
    EXPECT_TRUE(one.bound.exact);
    EXPECT_FALSE(one.wholeUnknown);
    const b::Taken minus = b::AsShown("-1.999999999999999999999999999998", b::Cut(30).Times(0.5));
    EXPECT_EQ(minus.text, "-2");
    EXPECT_EQ(b::AsShown("-0.000000000000000000000000000001", b::Cut(30).Times(0.5)).text, "0");
    // Far from a whole number the value goes on as it stands, bound and all.
    const b::Taken third = b::AsShown("0.333333333333333333333333333333", b::Cut(30));
    EXPECT_EQ(third.text, "0.333333333333333333333333333333");
    EXPECT_FALSE(third.bound.exact);
    EXPECT_FALSE(third.wholeUnknown);
    // Exact values are taken as they are, whole or not.
    EXPECT_EQ(b::AsShown("2.5", {}).text, "2.5");
    EXPECT_FALSE(b::AsShown("2.5", {}).wholeUnknown);
    // A bound that leaves the whole part unknown: shown as 1.23E+3, or in plain digits as 2.9
    // (35/12 cut at one place: the true value lies below 3.0, which its bound reaches).
    EXPECT_TRUE(b::AsShown("1234.5", b::Bound::Below(1.3)).wholeUnknown);
    EXPECT_EQ(b::Shown("2.9", b::Cut(1)), "2.9");
    EXPECT_TRUE(b::AsShown("2.9", b::Cut(1)).wholeUnknown);
    // The ordinary mode: a double whole to its 15 significant digits.
    EXPECT_EQ(b::AsShown(0.1 * 3 * 10), 3.0);
    EXPECT_EQ(b::AsShown(2.0000000000000004), 2.0);
    EXPECT_EQ(b::AsShown(1.0 / 3 * 3 * 1e15), 1e15);
    EXPECT_EQ(b::AsShown(2.5), 2.5);
    EXPECT_EQ(b::AsShown(2.00000000000001), 2.00000000000001);
    EXPECT_EQ(b::AsShown(-4.999999999999999), -5.0);
}

class WholeOperations : public evaltest::EvalFixture {
protected:
    std::string Eval(numcore::EquationCalc& calc, const std::string& formula) {
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }
};

struct WholeRow {
    const char* formula;
    const char* value;
};

TEST_F(WholeOperations, ValuesShownWholeAreWhole) {
    const WholeRow rows[] = {
        {"1/3*3\\1", "1"},
        {"10/3*3\\1", "10"},
        {"(2^0.5)^2\\1", "2"},
        {"4/6*-3\\-5^-1", "10"},
        {"7\\(1/3*3)", "7"},
        {"mod(10/3*3,5)", "0"},
        {"mod(1/3*3,1)", "0"},
        {"mod(2^0.5*2^0.5,2)", "0"},
        {"mod(7,1/3*3)", "0"},
        {"factorial(1/3*3)", "1"},
        {"factorial(10/3*3)", "3628800"},
        {"factorialdbl(9/7*7)", "945"},
        {"countcombin(10/3*3,2)", "45"},
        {"countcombin((2^0.5)^2,2)", "1"},
        {"perest(10/3*3,2)", "90"},
        {"nod(10/3*3,6)", "2"},
        {"noc(10/3*3,4)", "20"},
        {"multinom(10/3*3,1)", "11"},
        {"rad(1/3*3-1,2)", "0"},
        {"rad(8,9/7*7/3)", "2"},
        {"gstep(2,9/7*7/3)", "16"},
        {"floor(1/3*3)", "1"},
        {"floor(-1/3*3)", "-1"},
        {"ceil(-1/3*3)", "-1"},
        {"sgn(1/3*3-1)", "0"},
        {"sgn((2^0.5)^2-2)", "0"},
        {"abs(1/3*3-1)", "0"},
        {"ceil(0.1*3*10)", "3"},
        {"trunc(-20/3*3)", "-20"},
        {"frac(1/3*3)", "0"},
        {"round((2^0.5)^2)", "2"},
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        calc->DevExact(30);
        calc->RadExact(30);
        calc->Engine().DevExact(30);
        calc->Engine().RadExact(30);
        for (const WholeRow& r : rows) {
            // The ordinary mode keeps the README's rounding of the operands of \ (-0.2 is 0).
            // Its roots read each step's 15 digits back: (2^0.5)^2 is 2.00000000000001 there.
            if (mode == numcore::Normal &&
                (std::string(r.formula) == "4/6*-3\\-5^-1" || std::string(r.formula).find("2^0.5") != std::string::npos))
                continue;
            EXPECT_EQ(Eval(*calc, r.formula), r.value) << r.formula << " mode " << mode << " " << calc->ErrorsMessage();
        }
    }
}

// A formula run for many values of its variable (a graph, a table) takes the same rule.
TEST_F(WholeOperations, AVariableRunTakesTheSameRule) {
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        calc->LoadEquation("x/3*3\\1*10+x/7*7\\2");
        for (const char* x : {"10", "7", "1"}) {
            std::string var = "x", value = x;
            const int k = std::stoi(x);
            EXPECT_EQ(calc->CalcEquationEx(var, value), std::to_string(k * 10 + k / 2)) << x << " mode " << mode;
        }
    }
}

// The whole-number operations have their values on every whole number, and the rounding
// functions their own, exactly.
TEST_F(WholeOperations, DomainsAndRounding) {
    const WholeRow rows[] = {
        {"nod(9,-27)", "9"},        {"nod(0,5)", "5"},          {"nod(0,0)", "0"},       {"noc(0,5)", "0"},
        {"noc(-4,6)", "12"},        {"nod(-12,18,-8)", "2"},    {"countcombin(-3,2)", "6"}, {"countcombin(-3,3)", "-10"},
        {"countcombin(2,3)", "0"},  {"perest(-21,2)", "462"},   {"perest(5,5)", "120"},  {"perest(2,3)", "0"},
        {"perest(-1,3)", "-6"},     {"floor(-2.5)", "-3"},      {"ceil(-2.5)", "-2"},    {"ceil(2.1)", "3"},
        {"trunc(-2.7)", "-2"},      {"frac(-2.75)", "-0.75"},   {"round(2.5)", "3"},     {"round(-2.5)", "-3"},
        {"round(2.675,2)", "2.68"}, {"round(1234.5,-2)", "1200"}, {"round(-0.4)", "0"},  {"floor(7)", "7"},
        {"floor(-3)", "-3"},        {"ceil(-3)", "-3"},
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        for (const WholeRow& r : rows)
            EXPECT_EQ(Eval(*calc, r.formula), r.value) << r.formula << " mode " << mode << " " << calc->ErrorsMessage();
    }
    auto calc = MakeCalc(numcore::Extrem10);
    // Exact beyond a double's digits.
    EXPECT_EQ(Eval(*calc, "floor(123456789012345678901.5)"), "123456789012345678901");
    EXPECT_EQ(Eval(*calc, "round(0.12345678901234567890125,22)"), "0.1234567890123456789013");
    EXPECT_EQ(Eval(*calc, "frac(-123456789012345678901.25)"), "-0.25");
}

// e^1000 of an e of 15 digits is known to its first digits only, far short of its whole part.
TEST_F(WholeOperations, AnUnknownWholePartHasItsOwnMessage) {
    auto calc = MakeCalc(numcore::Extrem10);
    for (const char* f : {"e^1000\\1", "factorial(e^1000)", "mod(e^1000,7)", "round(e^1000)"}) {
        const std::string r = Eval(*calc, f);
        EXPECT_NE(r.find(text::kWholeUnknown), std::string::npos) << f << ": " << r;
    }
    // In plain digits too: 35/12 cut at one place is 2.9, and 3.0 lies within its cut.
    calc->DevExact(1);
    for (const char* f : {"floor(35/12)", "35/12\\1", "mod(35/12,2)"}) {
        const std::string r = Eval(*calc, f);
        EXPECT_NE(r.find(text::kWholeUnknown), std::string::npos) << f << ": " << r;
    }
    calc->DevExact(15);
    auto settings = std::make_shared<commonkit::Registries>(store_);
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                TALLIX_SOURCE_RESOURCES "/Languages");
    const struct {
        const char* file;
        const char* words;
    } languages[] = {{"english.lng", "not known to the digits asked for"}, {"russian.lng", "неизвестно при заданном числе знаков"}};
    for (const auto& l : languages) {
        auto table = std::make_shared<commonkit::LanguageTable>(settings);
        ASSERT_TRUE(table->LanguageLoad(l.file)) << l.file;
        auto old = commonkit::SetCurrentLanguageTable(table);
        const platform::Message m = numcore::ErrorResultMessage(Eval(*calc, "factorial(e^1000)"));
        commonkit::SetCurrentLanguageTable(old);
        EXPECT_NE(m.text.find("factorial(e^1000)"), std::string::npos) << m.text;
        EXPECT_NE(m.text.find(l.words), std::string::npos) << m.text;
    }
}

}  // namespace
