// The bracket loop around built-in functions: dispatch, argument reading, and how errors,
// failures and cancel inside a function end the evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EvalSupport.h"
#include "numcore/eval/EvalMessages.h"
#include "support/RightDigits.h"
#include "commonkit/strings/StringList.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace {

namespace text = numcore::evaltext;
using numcore::EquationCalc;

// Reads every argument by value and records what it read; gives the largest in doubles.
struct Recorder {
    std::vector<std::vector<std::string>> calls;
    EquationCalc::FunctionHandler Handler() {
        return [this](EquationCalc& c, const std::string&, std::int32_t open, std::int32_t close) {
            std::vector<std::string> args;
            std::int32_t pos = open;
            for (std::int32_t i = c.ArgCount(open, close); i > 0; --i) args.push_back(c.GetValue(pos, close));
            calls.push_back(args);
            double best = args.empty() ? 0 : platform::Val(args[0]);
            for (const auto& a : args) best = std::max(best, platform::Val(a));
            return platform::FormatGeneral(best);
        };
    }
};

class EvalFunctions : public evaltest::EvalFixture {
protected:
    std::string Eval(EquationCalc& calc, const std::string& formula) {
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }
};

TEST_F(EvalFunctions, ArgumentsAreOneNumberEach) {
    Recorder max;
    auto calc = MakeCalc();
    calc->SetFunction("max", max.Handler());
    // RULED: an argument of several items is calculated as it is in brackets of its own; its
    // leftmost number alone (3) would drop the rest of what was written.
    EXPECT_EQ(Eval(*calc, "max(3-5,2)"), "2");
    EXPECT_EQ(max.calls.back(), (std::vector<std::string>{"-2", "2"}));
    EXPECT_EQ(Eval(*calc, "max((3-5),2)"), "2");
    EXPECT_EQ(max.calls.back(), (std::vector<std::string>{"-2", "2"}));
    EXPECT_EQ(Eval(*calc, "max(-1,-pi)"), "-1");
    EXPECT_EQ(max.calls.back(), (std::vector<std::string>{"-1", "-3.14159265358979"}));
    // RULED: a name without a value refuses the formula; the function is not called on it.
    const std::size_t calls = max.calls.size();
    EXPECT_EQ(Eval(*calc, "max(e,y)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), numcore::Refusal("eval_no_value", {"y"}));
    EXPECT_EQ(max.calls.size(), calls);
    EXPECT_EQ(Eval(*calc, "max()"), "0");
    EXPECT_TRUE(max.calls.back().empty());
    EXPECT_EQ(Eval(*calc, "2*max(1,max(4,3))+1"), "9");
    // A minus before a function call after an operator negates its result.
    EXPECT_EQ(Eval(*calc, "2*-max(1,3)"), "-6");
}

// What the function is handed for each argument: the value of the argument's formula, signs,
// powers and nested calls included, as that formula in brackets of its own gives it.
TEST_F(EvalFunctions, AnArgumentIsAFormulaOfItsOwn) {
    Recorder max;
    auto calc = MakeCalc();
    calc->SetFunction("max", max.Handler());
    const struct {
        const char* formula;
        std::vector<std::string> args;
    } cases[] = {
        {"max(2*3,1+1)", {"6", "2"}},
        {"max(-3^2,1)", {"-9", "1"}},       // a sign first in an argument signs what follows
        {"max(2*-3^2,1)", {"18", "1"}},     // after an operator a minus joins its number
        {"max(1,-2*-pi)", {"1", "6.28318530717958"}},
        {"max(2^3^2,1)", {"64", "1"}},
        {"max(max(1,4)-2,-1,5)", {"2", "-1", "5"}},
        {"max(8/4/2,x*3+1)", {"1", "1"}},   // x is 0 here
        {"max(1E-2*100,2)", {"1", "2"}},
    };
    for (const auto& c : cases) {
        Eval(*calc, c.formula);
        EXPECT_EQ(calc->ErrorsMessage(), "") << c.formula;
        ASSERT_FALSE(max.calls.empty());
        EXPECT_EQ(max.calls.back(), c.args) << c.formula;
    }
    // What cannot be read as a formula is refused naming the place; an empty argument is no "".
    EXPECT_EQ(Eval(*calc, "max(2+,1)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), numcore::Refusal("eval_no_right_operand", {"+"}));
    EXPECT_EQ(Eval(*calc, "max(,7-2)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), numcore::Refusal("eval_empty_argument", {"1", "max"}));
}

// The built-in functions in every mode (angles in radians): an argument written as a formula
// gives what the same argument in brackets of its own gives, its error bound in the exact modes
// included. Values from mpmath with the evaluator's 15-digit pi and e.
TEST_F(EvalFunctions, BuiltinsTakeFormulasAsArguments) {
    const struct {
        const char* formula;
        const char* bracketed;
        double value;
    } rows[] = {
        {"sin(pi/6)", "sin((pi/6))", 0.49999999999999953257},
        {"ln(2*3)", "ln((2*3))", 1.7917594692280518602},
        {"exp(1/2)", "exp((1/2))", 1.6487212707001295918},
        {"cos(2*pi)", "cos((2*pi))", 1.0},
        {"max(3-5,2)", "max((3-5),2)", 2},
        {"rad(3*3+4*4,2)", "rad((3*3+4*4),2)", 5},
        {"ln(exp(2)+1)", "ln((exp(2)+1))", 2.1269280110429718561},
        {"max(sin(30),cos(30)/2)", "max(sin(30),(cos(30)/2))", 0.077125724943792025359},
        {"summall(1+1,2*3,-4^2)", "summall((1+1),(2*3),(-4^2))", -8},
        {"log(2^10,4/2)", "log((2^10),(4/2))", 10},
        {"mod(7*3,4)", "mod((7*3),4)", 1},
        {"factorial(10-5)", "factorial((10-5))", 120},
        {"median(2*pi,1/3,e-1)", "median((2*pi),(1/3),(e-1))", 1.71828182845905},
        {"2*-max(1,3-7)+1", "2*-max(1,(3-7))+1", -1},
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        calc->DegrType(numcore::fvRadians);
        calc->ExpExact(30);
        calc->RadExact(30);
        calc->LogExact(30);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.formula) + " in mode " + std::to_string(mode));
            const std::string r = Eval(*calc, row.formula);
            EXPECT_EQ(calc->ErrorsMessage(), "");
            EXPECT_NEAR(platform::Val(r), row.value, 1e-12 * std::max(1.0, std::fabs(row.value))) << r;
            EXPECT_EQ(r, Eval(*calc, row.bracketed));
        }
    }
}

TEST_F(EvalFunctions, NamesAreMatchedWithTheirCase) {
    Recorder max;
    auto calc = MakeCalc();
    calc->SetFunction("max", max.Handler());
    EXPECT_EQ(Eval(*calc, "Max(1,2)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kUnknownFunction);
    EXPECT_EQ(calc->Engine().Active(), "ERROR_FUNC");
    EXPECT_TRUE(max.calls.empty());
}

TEST_F(EvalFunctions, AnArgumentCountErrorStopsEvenALongGroup) {
    Recorder later;
    auto calc = MakeCalc();
    calc->SetFunction("ln", [](EquationCalc& c, const std::string&, std::int32_t open, std::int32_t close) {
        return c.ArgCount(open, close) == 1 ? std::string("1") : c.FailArgCount();
    });
    calc->SetFunction("max", later.Handler());
    EXPECT_EQ(Eval(*calc, "max(ln(1,2,3,4),5)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kArgumentCount);
    EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG");
    EXPECT_TRUE(later.calls.empty());
    EXPECT_EQ(Eval(*calc, "2+ln(2,3)"), "");
}

TEST_F(EvalFunctions, ARunTimeFailureInsideAFunctionFailsTheEvaluation) {
    auto calc = MakeCalc();
    calc->SetFunction("mod", [](EquationCalc&, const std::string&, std::int32_t, std::int32_t) -> std::string {
        throw platform::RuntimeError(platform::errDivisionByZero);
    });
    for (const char* formula : {"mod(7,0)", "2+mod(7,0)", "mod(7,0)*3"}) {
        EXPECT_EQ(Eval(*calc, formula), "") << formula;
        EXPECT_EQ(calc->ErrorsMessage(), "Ошибка вычисления (11: Division by zero)") << formula;
    }
    std::string var = "x", value = "0";
    calc->LoadEquation("2+mod(7,0)");
    EXPECT_DOUBLE_EQ(calc->CalcEquation(var, value), 0);
    EXPECT_EQ(calc->EvaluateExpression(), "");
}

TEST_F(EvalFunctions, CancelIsCheckedAfterEveryCall) {
    Recorder later;
    auto calc = MakeCalc();
    int calls = 0;
    // Stands for a long calculation during which the user presses cancel.
    calc->SetFunction("summall", [&](EquationCalc& c, const std::string&, std::int32_t, std::int32_t) {
        ++calls;
        c.Engine().Active("STOP");
        return std::string("10");
    });
    calc->SetFunction("max", later.Handler());
    EXPECT_EQ(Eval(*calc, "max(summall(1,2,3,4,5,6),summall(1,2,3,4,5,6))"), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kCancelled);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(later.calls.empty());
}

TEST_F(EvalFunctions, CancelDuringAnExactOperationEndsTheEvaluation) {
    auto calc = MakeCalc(numcore::Extrem10);
    calc->Engine().ProcessorUsing(100);
    int events = 0;
    bool flagUp = false;
    // The progress window's cancel button, pressed while the product runs.
    calc->Engine().ConnectProgressChange([&](float) {
        ++events;
        flagUp = calc->Engine().iMuch;
        calc->Engine().Active("STOP");
    });
    calc->LoadEquation("a*b+1");
    commonkit::StringList vars;
    vars.Add(std::string(20000, '7'), "a");
    vars.Add(std::string(20000, '3'), "b");
    EXPECT_EQ(calc->CalcMultiExpression(vars), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kCancelled);
    EXPECT_GT(events, 0);
    EXPECT_TRUE(flagUp);
    EXPECT_FALSE(calc->Engine().iMuch);
}

TEST_F(EvalFunctions, InBandErrorsPassThroughFunctionsUntouched) {
    Recorder max;
    auto calc = MakeCalc();
    calc->SetFunction("max", max.Handler());
    calc->SetFunction("log", [](EquationCalc& c, const std::string&, std::int32_t, std::int32_t) {
        return c.ErrorText("Log in Zero & min");
    });
    const std::string div = "<Error Calculated>DellNull!!</Error Calculated><Function>max(1,2)/0</Function>";
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        calc->TypeNum(mode);
        // Not read as "max(1.2)/0", nor as an exponent.
        EXPECT_EQ(Eval(*calc, "max(1,2)/0"), div + "<Value>x=0</Value>");
        EXPECT_EQ(Eval(*calc, "max((1/0),2)"),
                  "<Error Calculated>DellNull!!</Error Calculated><Function>max((1/0),2)</Function><Value>x=0</Value>");
    }
    calc->TypeNum(numcore::Normal);
    EXPECT_EQ(Eval(*calc, "log(0,10)+1"),
              "<Error Calculated>Log in Zero & min</Error Calculated><Function>log(0,10)+1</Function><Value>x=0</Value>");
    EXPECT_TRUE(calc->CalcError());
    EXPECT_EQ(max.calls.size(), 2u);  // only the two "max(1,2)" calls ran
}

TEST_F(EvalFunctions, TheTableHoldsTheHundredNames) {
    const auto& names = numcore::BuiltinFunctionNames();
    // The hundred names, the rounding functions and the fifteen names the calculator's keys carry.
    ASSERT_EQ(names.size(), 121u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "log");
    EXPECT_EQ(names[11], "unit");
    EXPECT_EQ(names[20], "pi");
    EXPECT_EQ(names[21], "e");
    EXPECT_EQ(names[51], "standartout");
    EXPECT_EQ(names[92], "circle");
    EXPECT_EQ(names[100], "summincenn");
    EXPECT_EQ(names[101], "floor");
    EXPECT_EQ(names[105], "frac");
    EXPECT_EQ(names[106], "tan");
    std::vector<std::string> sorted(names.begin() + 1, names.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}


// Each key name of the formula line gives what its formula-line twin gives, in every mode.
TEST_F(EvalFunctions, KeyNamesGiveTheirTwinsValues) {
    const struct {
        const char* key;
        const char* twin;
    } rows[] = {
        {"tan(40)", "tg(40)"},        {"cot(40)", "ctg(40)"},       {"sinh(1.5)", "sh(1.5)"},
        {"cosh(1.5)", "ch(1.5)"},     {"tanh(0.5)", "th(0.5)"},     {"coth(0.5)", "cth(0.5)"},
        {"atan(2)", "atg(2)"},        {"asinh(2)", "ash(2)"},       {"acosh(2)", "ach(2)"},
        {"atanh(0.5)", "ath(0.5)"},   {"sqrt(2)", "rad(2,2)"},      {"cbrt(-27.5)", "rad(-27.5,3)"},
        {"log10(2000)", "log(2000,10)"}, {"abs(-2.5)", "2.5"},      {"abs(3)", "3"},
        {"sgn(-0.25)", "-1"},         {"sgn(0)", "0"},              {"sgn(7)", "1"},
        {"2*sqrt(16)+abs(1-4)", "11"},
    };
    for (const auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        for (const auto& r : rows) {
            auto calc = MakeCalc(mode);
            const std::string key = Eval(*calc, r.key);
            const std::string twin = Eval(*calc, r.twin);
            EXPECT_FALSE(calc->CalcError()) << r.key << " in mode " << mode;
            EXPECT_EQ(key, twin) << r.key << " in mode " << mode;
        }
    }
    // Checked with mpmath: sqrt(2) = 1.41421356237309504880..., tan(45 degrees) = 1.
    auto calc = MakeCalc();
    EXPECT_EQ(Eval(*calc, "sqrt(2)"), "1.4142135623731");
    EXPECT_EQ(Eval(*calc, "tan(45)"), "1");
}

// An unknown name's message offers the nearest known one.
TEST_F(EvalFunctions, AnUnknownNameIsOfferedTheNearestKnownOne) {
    EXPECT_EQ(numcore::NearestFunctionName("sqr"), "sqrt");
    EXPECT_EQ(numcore::NearestFunctionName("Sin"), "sin");
    EXPECT_EQ(numcore::NearestFunctionName("facorial"), "factorial");
    EXPECT_EQ(numcore::NearestFunctionName("zzzzzzzz"), "");
    const platform::Message m = numcore::FormulaErrorMessage(numcore::evaltext::kUnknownFunction, "sqr");
    EXPECT_NE(m.text.find("sqrt"), std::string::npos) << m.text;
}

}  // namespace

// The ordinary mode takes a function or member from its arguments' texts in long double, so
// that a logarithm near 1, an angle near a multiple of pi or a sum that cancels keeps its 15th
// digit. True values from mpmath, rounded at their 15th digit.
TEST_F(EvalFunctions, OrdinaryFunctionsKeepTheirFifteenthDigit) {
    struct Row {
        const char* formula;
        const char* truth;
    };
    const Row rows[] = {
        {"ln(23/21.96)", "0.0462715992878198"},                   // 0.0462715992878198084...
        {"log(23/21.96,10)", "0.0200955002395386"},               // 0.0200955002395385799...
        {"sin(atg(34.6)*2)", "0.0577552246778394"},               // 0.0577552246778393536...
        {"geosum((-41.8),(-14.3),3)", "-0.55"},
        {"geosum(30.24,5,6)", "-0.048"},
        {"puasson(0,2,8.2)", "0.00923385302246343"},              // 0.00923385302246342505...
        {"cosh(9.636)", "7652.99859872548"},                      // 7652.99859872548093...
        {"acsh(0.996)", "0.0895921760365685"},                    // 0.0895921760365685431...
        {"arphd((-888.07),(-884.9))", "-3.17"},
        {"midinpow(1,18.1,(-8.11),(-17.77),(-2.7),10.57)", "0.018"},
        {"midoutqd(23.9,23.92)", "0.0002"},
        {"midharm((-92.6),85.66)", "0.000437462084518179"},       // 0.000437462084518179007...
        {"summdegri(0,5,1,(-0.6),4.9,(-3.9))", "118.1087731"},
        {"pricedenomval(1,0.73,50,246,281,365)", "-0.780785192258254"},  // -0.780785192258254067...
        {"incexchcheck(98.77,6)", "0.747190442442037"},           // 0.747190442442037055...
        {"distance(-13,-12.98)", "0.02"},
        {"distvolume(-13,-12.98,1.1,1.2,0.3,0.1)", "0.224499443206436"},  // 0.224499443206436483...
    };
    auto calc = MakeCalc();
    calc->DegrType(numcore::fvRadians);
    calc->Engine().ExpValue("2.71828182845904523536028747135266249775724709369995");
    for (const Row& row : rows) EXPECT_EQ(Eval(*calc, row.formula), row.truth) << row.formula;
}

// The engine members compute in the formula's exact mode: their results hold the digits the
// mode's settings give, not the 15 of a double. True values from mpmath (50 digits of e and pi).
TEST_F(EvalFunctions, EngineMembersComputeInTheExactModes) {
    struct Row {
        const char* formula;
        const char* truth;  // exact results are compared whole, others on 24 significant digits
        bool exact;
    };
    const Row rows[] = {
        {"summcubs(-15.221,90,46.2,96.1,11)", "1712919.425361139", true},
        {"summall(-20.6,-761.8,13.9,-304.75,186.342,28,807.3)", "-51.608", true},
        {"continuantarea(6.91,18.9,3,8.97)", "5.2827", true},
        {"sh(1.5)", "2.12927945509481749683438749467763164883178912", false},
        {"afiser(0.5)", "0.46211715726000975850231848364367254873028928", false},
        {"midharm(3,7,11)", "0.18903318903318903318903318903318903", false},
        {"disperse(72.1,-31.4,98.1)", "4693.08333333333333333333333333333333333333333", false},
        {"puasson(1,4,2.5)", "0.891178018914151242348346468368721976239076512", false},
    };
    auto significant = [](const std::string& t) {
        std::string d;
        for (char ch : t)
            if (ch >= '0' && ch <= '9' && (!d.empty() || ch != '0')) d += ch;
        return d;
    };
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        calc->DevExact(30);
        calc->RadExact(30);
        calc->LogExact(30);
        calc->Engine().ExpValue("2.71828182845904523536028747135266249775724709369995");
        calc->Engine().PiValue("3.14159265358979323846264338327950288419716939937510");
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.formula) + (mode == numcore::Extrem10 ? " decimal" : " base256"));
            const std::string r = Eval(*calc, row.formula);
            if (row.exact) {
                EXPECT_EQ(r, row.truth);
            } else {
                ASSERT_GE(significant(r).size(), 25u) << r;
                EXPECT_EQ(significant(r).substr(0, 24), significant(row.truth).substr(0, 24)) << r;
            }
        }
    }
}

// A builtin's cut quotient or root goes on with the engine's bound of it: carried through a
// product it shows only right digits (exact values by fractions), in both exact modes.
TEST_F(EvalFunctions, CutBuiltinsCarryTheirBound) {
    struct Row {
        const char* formula;
        const char* truth;
    };
    const Row rows[] = {
        {"geod(1,3)*3", "1"},
        {"mid(1,1,2)*3", "4"},
        {"geod(2,7)*7*7", "14"},
    };
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        calc->DevExact(30);
        calc->RadExact(30);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.formula) + (mode == numcore::Extrem10 ? " decimal" : " base256"));
            const std::string r = Eval(*calc, row.formula);
            EXPECT_TRUE(righttest::RightDigits(calc->Engine(), r, row.truth, 0)) << r;
        }
    }
}
