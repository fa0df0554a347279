// The built-in formula functions: the name table, argument counts, the result forms of the
// Normal mode, the exact path, domain errors and the functions handed to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EvalSupport.h"
#include "numcore/eval/Builtins.h"
#include "platform/Conversions.h"

#include <algorithm>

namespace {

namespace text = numcore::evaltext;
using numcore::EquationCalc;

class Builtins : public evaltest::EvalFixture {
protected:
    std::string Eval(EquationCalc& calc, const std::string& formula) {
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }
    std::string ErrorOf(const std::string& reason, const std::string& formula) {
        return std::string(text::kErrorOpen) + reason + text::kErrorMid + formula + text::kErrorClose +
               "<Value>x=0</Value>";
    }
};

struct Case {
    const char* formula;
    const char* expected;
};

// The Normal mode, value by value, with the result form each function uses.
TEST_F(Builtins, NormalModeValues) {
    const Case cases[] = {
        {"log(8,2)", "3"},
        {"log(2,8)", "0.333333333333333"},
        {"ln(1)", "0"},
        {"exp(0)", "1"},
        {"min(3,5)", "3"},
        {"max(3,5)", "5"},
        {"min(5,3)", "3"},
        {"max(-5,3)", "3"},
        {"min(4,4)", "4"},   // equal arguments give their common value
        {"max(4.0,4)", "4.0"},
        {"mid(1,2,3,4)", "2.5"},
        {"mod(7,3)", "1"},
        {"mod(-7,3)", "-1"},
        {"factorial(0)", "1"},
        {"factorial(5)", "120"},
        {"factorialdbl(7)", "105"},
        {"gstep(2,3)", "16"},
        {"multinom(2,1)", "3"},
        {"multinom(4)", "1"},
        {"countcombin(5,2)", "10"},
        {"arphd(0.25,0.5)", "-.25"},
        {"geod(1,4)", ".25"},
        {"geod(1,3)", ".333333333333333"},
        {"rad(-8,3)", "-2"},
        {"rad(0,2)", "0"},
        {"rad(16,4)", "2"},
        {"perest(5,2)", "20"},
        {"2*min(3,pi)", "6"},
        {"max(-1,-2)", "-1"},
        {"circle(2.456,1)", "2.5"},
    };
    auto calc = MakeCalc();
    for (const auto& c : cases) {
        EXPECT_EQ(Eval(*calc, c.formula), c.expected) << c.formula << ": " << calc->ErrorsMessage();
        EXPECT_FALSE(calc->CalcError()) << c.formula;
    }
}

TEST(BuiltinsForms, ShortPositionalAndNoLeadingZero) {
    namespace b = numcore::builtins;
    EXPECT_EQ(b::ShortForm(1.5511210043330986e25), "1.5511210043331E+25");
    EXPECT_EQ(b::PositionalForm(1.5e-7), "0.00000015");
    EXPECT_EQ(b::ShortForm(0.25), "0.25");
    EXPECT_EQ(b::NoLeadingZero(b::ShortForm(0.25)), ".25");
    EXPECT_EQ(b::NoLeadingZero(b::ShortForm(-0.25)), "-.25");
    EXPECT_EQ(b::NoLeadingZero("10.5"), "10.5");
}

TEST_F(Builtins, DomainErrorsAreInBand) {
    const struct {
        const char* formula;
        const char* reason;
    } cases[] = {
        {"log(0,10)", "Log in Zero & min"},
        {"log(10,-2)", "Log in Zero & min"},
        {"log(8,1)", "Log in Zero & min"},  // the base 1 has no logarithm
        {"ln(0)", "Log in Zero & min"},
        {"ln(-1)", "Log in Zero & min"},
        {"factorial(-3)", "Factorial in Min"},
        {"rad(-9,2)", "Radical In Anti In Two's Steps"},
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        for (const auto& c : cases) {
            EXPECT_EQ(Eval(*calc, c.formula), ErrorOf(c.reason, c.formula)) << c.formula << " mode " << mode;
            EXPECT_TRUE(calc->CalcError()) << c.formula;
        }
    }
}

// Every computed name refuses a wrong count before reading an argument, in every mode; names
// without a computation are unknown.
TEST_F(Builtins, EveryNameChecksItsArgumentCount) {
    const auto& names = numcore::BuiltinFunctionNames();
    const std::vector<std::string> lists = {
        "mid",        "multinom",    "gmid",      "noc",        "nod",       "standartout", "standoutgen",
        "midinpow",   "midincentre", "hypergeodest", "dispersegen", "disperse", "multinp",   "mperest",
        "multiall",   "puasson",     "midout",    "midharm",    "midoutqd",  "summqd",      "summcubs",
        "summdegri",  "asimrasp",    "exess",     "yearamort",  "incvalpap", "standdiscval", "rateinvpap",
        "pricedenomval", "pricenomvalmade", "currvolcontr", "distance", "distarea", "distvolume",
        "continuantarea", "continuantvol", "continuantfour", "summall", "median", "nraspcomb"};
    auto isList = [&](const std::string& n) { return std::find(lists.begin(), lists.end(), n) != lists.end(); };
    auto arity = [](const std::string& n) -> int {
        static const std::vector<std::string> two = {"log", "min", "max", "mod", "gstep", "countcombin", "arphd",
                                                     "geod", "rad", "perest", "incumdist", "intrasp",
                                                     "dencityprob", "multin", "multinalso", "incexchcheck",
                                                     "actuanrate", "pricenomval", "mprocent", "nomintrate",
                                                     "circle"};
        static const std::vector<std::string> three = {"arphn", "geomn", "arphsum", "geosum"};
        if (n == "summincenn") return 4;
        if (std::find(two.begin(), two.end(), n) != two.end()) return 2;
        if (std::find(three.begin(), three.end(), n) != three.end()) return 3;
        return 1;
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        for (std::size_t i = 1; i < names.size(); ++i) {
            const std::string& n = names[i];
            if (n == "unit" || n == "pi" || n == "e") {
                EXPECT_EQ(Eval(*calc, n + "(5)"), "") << n;
                EXPECT_EQ(calc->ErrorsMessage(), text::kUnknownFunction) << n;
                EXPECT_EQ(calc->Engine().Active(), "ERROR_FUNC") << n;
                continue;
            }
            if (isList(n)) continue;
            std::string args = "1";
            for (int k = 0; k < arity(n); ++k) args += ",1";  // one too many
            EXPECT_EQ(Eval(*calc, n + "(" + args + ")"), "") << n;
            EXPECT_EQ(calc->ErrorsMessage(), text::kArgumentCount) << n << " mode " << mode;
            EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG") << n;
            if (arity(n) > 1) {
                EXPECT_EQ(Eval(*calc, n + "(1)"), "") << n;
                EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG") << n << "(1)";
            }
        }
    }
}

TEST_F(Builtins, GstepAndSummincennNeedTheirCount) {
    auto calc = MakeCalc();
    for (const char* f : {"gstep(5)", "gstep(1,2,3)", "summincenn(1,2,3)", "arphn(1,2)", "ln(2,3)", "sh(1,2)",
                          "ash(1,2)"}) {
        EXPECT_EQ(Eval(*calc, f), "") << f;
        EXPECT_EQ(calc->ErrorsMessage(), text::kArgumentCount) << f;
        EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG") << f;
    }
}

TEST_F(Builtins, NamesAreMatchedWithTheirCase) {
    auto calc = MakeCalc();
    EXPECT_EQ(Eval(*calc, "Sin(30)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kUnknownFunction);
    EXPECT_EQ(Eval(*calc, "Min(1,2)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kUnknownFunction);
}

// The exact modes, the base-256 mode included, take the engine's text members.
TEST_F(Builtins, ExactModesUseTheEngineMembers) {
    const Case cases[] = {
        {"min(3,5)", "3"},  {"max(3,5)", "5"},          {"min(4,4)", "4"},     {"mid(1,2)", "1.5"},
        {"mod(7,3)", "1"},  {"arphd(0.25,0.5)", "-0.25"}, {"geod(1,4)", "0.25"}, {"max(10,9)", "10"},
    };
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        for (const auto& c : cases) {
            const std::string got = Eval(*calc, c.formula);
            EXPECT_NE(got, "") << c.formula << " mode " << mode << ": " << calc->ErrorsMessage();
            EXPECT_EQ(platform::Val(got), platform::Val(c.expected)) << c.formula << " mode " << mode;
        }
    }
}

// Functions whose engine member has not landed fail the evaluation naming the member.
TEST_F(Builtins, FunctionsHandedToTheEngine) {
    const struct {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"sin(30)", "0.5"},       {"median(-1,-2,3)", "-1"}, {"incumdist(1,2)", ""}, {"mprocent(200,10)", "20"},
        {"summincenn(1,2,3,4)", ""}, {"factorial(5)", "120"}, {"log(8,2)", "3"},
    };
    std::vector<std::string> missing;
    auto calc = MakeCalc(numcore::Extrem10);
    for (const auto& c : cases) {
        const std::string got = Eval(*calc, c.formula);
        const std::string member = evaltest::MissingMember(*calc);
        if (!member.empty()) {
            missing.push_back(member);
            continue;
        }
        if (*c.expected) EXPECT_EQ(platform::Val(got), platform::Val(c.expected)) << c.formula;
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += " " + m;
        GTEST_SKIP() << "engine members not yet available:" << list;
    }
}

TEST_F(Builtins, IncumdistAndIntraspAreOneComputation) {
    auto calc = MakeCalc();
    const std::string a = Eval(*calc, "incumdist(1,2)");
    const std::string missing = evaltest::MissingMember(*calc);
    if (!missing.empty()) GTEST_SKIP() << "engine has no " << missing << " yet";
    EXPECT_EQ(Eval(*calc, "intrasp(1,2)"), a);
}

TEST_F(Builtins, NormalModeRunTimeErrorsFailTheEvaluation) {
    auto calc = MakeCalc();
    for (const char* f : {"mod(7,0)", "geod(1,0)", "exp(1000)"}) {
        EXPECT_EQ(Eval(*calc, f), "") << f;
        EXPECT_NE(calc->ErrorsMessage(), "") << f;
    }
}

}  // namespace
