// Formula text typed by users must end in a result or a reported error, never in a crash, a
// hang or an escaped exception: random formulas built from the evaluator's own tokens, and a
// table of hand-picked nasty ones, in all three number modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EvalSupport.h"
#include "numcore/eval/EvalMessages.h"
#include "ScriptTestSupport.h"
#include "commonkit/strings/StringList.h"
#include "numcore/eval/ScriptList.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

namespace {

using numcore::EquationCalc;
using numcore::fnNumberType;

constexpr fnNumberType kModes[] = {numcore::Normal, numcore::Extrem10, numcore::Extrem256};

const char* ModeName(fnNumberType mode) {
    switch (mode) {
        case numcore::Normal: return "Normal";
        case numcore::Extrem10: return "Extrem10";
        default: return "Extrem256";
    }
}

// Whether text is a number as a result shows it: digits with at most one point, an optional
// leading minus, and in the Normal mode an exponent ("1.5E+20").
bool LooksLikeNumber(const std::string& t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else if ((c == 'E' || c == 'e') && digits) {
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
            if (i == t.size()) return false;
            for (; i < t.size(); ++i)
                if (t[i] < '0' || t[i] > '9') return false;
            return true;
        } else {
            return false;
        }
    }
    return digits;
}

class EvalRobustness : public evaltest::EvalFixture {
protected:
    EvalRobustness() {
        // Long exact operations end after a fixed number of yields, the way the progress
        // window's cancel button ends them; counting yields keeps the run deterministic.
        previousYield_ = platform::SetYieldHook([this] {
            if (calc_ != nullptr && ++yields_ > yieldBudget_) calc_->Engine().Active("STOP");
        });
        previousSleeper_ = platform::SetSleeper([](std::uint32_t) {});
    }
    ~EvalRobustness() override {
        platform::SetYieldHook(previousYield_);
        platform::SetSleeper(previousSleeper_);
    }

    std::unique_ptr<EquationCalc> Make(fnNumberType mode) {
        auto calc = MakeCalc(mode);
        calc->Scripts(std::make_shared<numcore::ScriptList>(dir_ / "none.lbf", ""));
        calc->ScriptEngineFactory(nullptr);
        calc->Engine().ProcessorUsing(100);
        return calc;
    }

    // Loads and evaluates through one of the entry points; checks that the outcome is a
    // result or a reported failure, never a failure dressed as a result.
    void Check(EquationCalc& calc, const std::string& formula, int entry) {
        SCOPED_TRACE(::testing::Message() << ModeName(calc.TypeNum()) << " entry " << entry << " formula \""
                                          << formula << "\"");
        calc_ = &calc;
        yields_ = 0;
        calc.ErrorsMessage("");
        calc.Engine().Active("");
        std::string result;
        bool numberEntry = false;
        auto run = [&] {
            calc.LoadEquation(formula);
            std::string var = "x", value = "2";
            switch (entry % 4) {
                case 0: result = calc.CalcEquationEx(var, value); break;
                case 1: {
                    const double v = calc.CalcEquation(var, value);
                    numberEntry = true;
                    EXPECT_FALSE(std::isnan(v));
                    break;
                }
                case 2: {
                    commonkit::StringList vars;
                    vars.Add("3", "x");
                    vars.Add("-1", "y");
                    result = calc.CalcMultiExpression(vars);
                    break;
                }
                default: result = calc.EvaluateExpression(); break;
            }
        };
        EXPECT_NO_THROW(run());
        calc_ = nullptr;
        messages_.Clear();
        if (numberEntry) return;
        const bool oneItem = calc.Count() <= 1;
        if (result.empty()) {
            // An empty formula has nothing to report; anything else that gives no result says why.
            if (!(oneItem && calc.Item(1).empty()) && calc.Count() != 0)
                EXPECT_FALSE(calc.ErrorsMessage().empty()) << "no result and no error";
            return;
        }
        if (numcore::IsErrorText(result)) return;
        if (oneItem && entry % 4 == 3) return;  // a one-item formula comes back as loaded
        // A name that is no variable stays a name (as "pi" alone through some entry points).
        if (numcore::NumCore::IsWord(result)) return;
        EXPECT_TRUE(LooksLikeNumber(result)) << "result \"" << result << "\"";
        EXPECT_TRUE(calc.ErrorsMessage().empty())
            << "result \"" << result << "\" with error \"" << calc.ErrorsMessage() << "\"";
    }

    long yieldBudget_ = 20000;
    EquationCalc* calc_ = nullptr;
    long yields_ = 0;
    std::function<void()> previousYield_;
    std::function<void(std::uint32_t)> previousSleeper_;
};

// Builds formulas from the evaluator's tokens: mostly shaped like expressions with mistakes
// mixed in, some as plain token soup.
class FormulaMaker {
public:
    FormulaMaker(std::uint32_t seed, bool exact) : rng_(seed), exact_(exact) {}

    std::string Next() {
        if (Chance(4) == 0) return Soup();
        std::string f = Expr(0);
        if (Chance(3) == 0) Mutate(f);
        return f;
    }

private:
    int Chance(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

    template <std::size_t N>
    const char* Pick(const char* const (&list)[N]) {
        return list[Chance(static_cast<int>(N))];
    }

    std::string Number() {
        // The exact modes compute every digit: their operands stay small.
        static const char* const kSmall[] = {"0", "1", "2", "3", "7", "9", "10", "12", "0.5", ".5", "5.",
                                             "2.25", "0.001", "1E", "1e3", "1..2", "007", "-0"};
        static const char* const kLarge[] = {"99999999999999999999", "1e308", "1e999999999", "1E+400",
                                             "123456789.987654321", "4294967296", "2147483648",
                                             "0.0000000000000000001", "1.7976931348623157e308"};
        if (exact_ || Chance(4) != 0) return Pick(kSmall);
        return Pick(kLarge);
    }

    std::string Name() {
        const auto& names = numcore::BuiltinFunctionNames();
        return names[1 + static_cast<std::size_t>(Chance(static_cast<int>(names.size()) - 1))];
    }

    std::string Operand() {
        static const char* const kVars[] = {"x", "X", "y", "pi", "e", "abc", "-x", "Pi", "unit"};
        return Chance(3) == 0 ? std::string(Pick(kVars)) : Number();
    }

    std::string Expr(int depth) {
        const int limit = exact_ ? 3 : 5;
        const int kind = depth >= limit ? 0 : Chance(7);
        switch (kind) {
            case 0:
            case 1: return Operand();
            case 2: {
                // A built-in with zero to four arguments: right and wrong counts alike.
                std::string f = Name() + "(";
                const int args = Chance(5);
                for (int i = 0; i < args; ++i) {
                    if (i > 0) f += ",";
                    f += Expr(depth + 1);
                }
                return f + ")";
            }
            case 3: return "(" + Expr(depth + 1) + ")";
            case 4: return "-" + Expr(depth + 1);
            default: {
                static const char* const kOps[] = {"+", "-", "*", "/", "\\", "^", "*-", "^-", "/-"};
                const char* op = Pick(kOps);
                // Powers of powers grow past any exact budget: one level of them only.
                if (exact_ && op[0] == '^' && depth > 0) op = "*";
                return Expr(depth + 1) + op + Expr(depth + 1);
            }
        }
    }

    std::string Soup() {
        static const char* const kTokens[] = {"(", ")", ",", "+", "-", "*", "/", "\\", "^", " ", "x",
                                              "pi", "e", "\xC3\xA9", "\x96", "\xFF", "\t", ";", "=",
                                              "[", "%", "$", "sin", "max", "factorial", "2", "0", "-1"};
        std::string f;
        const int n = Chance(13);
        for (int i = 0; i < n; ++i) {
            if (Chance(4) == 0) {
                f += Number();
            } else if (Chance(6) == 0) {
                f += Name();
            } else {
                f += Pick(kTokens);
            }
        }
        return f;
    }

    // One typing slip: a character dropped, doubled or replaced by a bracket, comma or stray byte.
    void Mutate(std::string& f) {
        if (f.empty()) return;
        const std::size_t at = static_cast<std::size_t>(Chance(static_cast<int>(f.size())));
        static const char* const kSlips[] = {"(", ")", ",", " ", "\x96", "\xC3", "+", "^", ""};
        switch (Chance(3)) {
            case 0: f.erase(at, 1); break;
            case 1: f.insert(at, 1, f[at]); break;
            default: f.replace(at, 1, Pick(kSlips)); break;
        }
    }

    std::mt19937 rng_;
    bool exact_;
};

TEST_F(EvalRobustness, RandomFormulasEndInAResultOrAReportedError) {
    for (fnNumberType mode : kModes) {
        auto calc = Make(mode);
        FormulaMaker maker(20261215u + static_cast<std::uint32_t>(mode), mode != numcore::Normal);
        const int count = mode == numcore::Normal ? 4000 : 2000;
        for (int i = 0; i < count; ++i) Check(*calc, maker.Next(), i);
    }
}

TEST_F(EvalRobustness, NastyFormulasEndInAResultOrAReportedError) {
    const std::string kCases[] = {
        "",
        " ",
        "((((((",
        "))))))",
        ")(",
        "()",
        "(((((((((((((((((((((((((((((((((((((((((1)))))))))))))))))))))))))))))))))))))))))",
        "1/0",
        "1\\0",
        "0^-1",
        "0^0",
        "(-8)^(1/3)",
        "10^10^10^10",
        "10^(10^(10^10))",
        "2^-99999999",
        "factorial(100000000)",
        "factorial(-1)",
        "factorial(1e999999999)",
        "-(-(-1))",
        "--1",
        "1e999999999",
        "-1e999999999",
        "1e308*10",
        "((-1.7976931348623157e308))",
        "sin(",
        "sin()",
        "sin(1,2,3)",
        "max()",
        "max(,)",
        ",,",
        ",",
        "2**3",
        "2^^3",
        "1..2",
        "1.2.3",
        "5*-",
        "-",
        "+",
        "x(2)",
        "2(3)",
        "pi(1)",
        "e(1)",
        "unit(1)",
        "abc",
        "\xC3\xA9+1",
        "1\x96\x96\x96" "2",
        std::string("1+\0" "2", 4),
        "\xFF\xFE",
        "2147483647\\-1",
        "-2147483648\\-1",
        "99999999999\\1",
    };
    // Results that are long by nature (2^-99999999 exactly) are cancelled early.
    yieldBudget_ = 5;
    for (fnNumberType mode : kModes) {
        auto calc = Make(mode);
        for (const std::string& formula : kCases)
            for (int entry = 0; entry < 4; ++entry) Check(*calc, formula, entry);
    }
}

}  // namespace

// Formulas that once handed back text that is no value, or failed without saying why.
TEST_F(EvalRobustness, TextWithoutAValueIsAMalformedFormula) {
    namespace text = numcore::evaltext;
    struct Case {
        const char* formula;
        const char* result;   // expected result of CalcEquationEx
        std::string message;  // expected ErrorsMessage
    };
    const std::string unreadable = text::kUnreadable;
    const Case kCases[] = {
        // Typed alone, such text has no value to show.
        {"1..2", "", unreadable + ".."},
        {"+", "", numcore::Refusal("eval_no_right_operand", {"+"})},
        {",", "", numcore::Refusal("eval_comma_outside", {","})},
        {"\xC3\xA9", "", unreadable + "\xC3\xA9"},
        // RULED: inside a formula it is refused as well; read for its leading number (1, 2.4, 0)
        // it would drop part of what was written.
        {"(1..2)", "", unreadable + ".."},
        {"2*(1.2.3)", "", unreadable + "1.2.3"},
        {"(\xC3\xA9" "2)", "", unreadable + "\xC3\xA9"},
        {"(,)", "", numcore::Refusal("eval_comma_outside", {"(,)"})},
        // As an argument it has no value to give: no function computes on it as on 0.
        {"sin(1..2)", "", unreadable + ".."},
        {"max(2,\xC3\xA9)", "", unreadable + "\xC3\xA9"},
        // RULED: a name without a value refuses the formula; it is not read as 0.
        {"max(abc,-7)", "", numcore::Refusal("eval_no_value", {"abc"})},
        // An exponent past the digit limit is the overflow the literal alone gives, not a malformed formula.
        {"factorial(1e999999999)", "", "Ошибка вычисления (6: The number has too many digits)"},
        // RULED: an empty argument refuses the formula in every mode; it is not read as 0.
        {"max(,)", "", numcore::Refusal("eval_empty_argument", {"1", "max"})},
        {"max(,)+1", "", numcore::Refusal("eval_empty_argument", {"1", "max"})},
        // A sign before a name without a value does not give it one; a sign before zero is zero.
        {"min(1,-ac)", "", numcore::Refusal("eval_no_value", {"ac"})},
        {"max(-1,-0)", "0", ""},
        {"circle(-abc*-abc,2.25)", "", numcore::Refusal("eval_no_value", {"abc"})},
        {"circle(abc,3)", "", numcore::Refusal("eval_no_value", {"abc"})},
        // A name alone has no value either; numbers alone keep theirs.
        {"abc", "", numcore::Refusal("eval_no_value", {"abc"})},
        {"(-3)", "-3", ""},
        {"7", "7", ""},
    };
    for (fnNumberType mode : kModes) {
        auto calc = Make(mode);
        for (const Case& c : kCases) {
            SCOPED_TRACE(::testing::Message() << ModeName(mode) << " formula \"" << c.formula << "\"");
            calc->LoadEquation(c.formula);
            std::string var = "x", value = "2";
            EXPECT_EQ(calc->CalcEquationEx(var, value), c.result);
            EXPECT_EQ(calc->ErrorsMessage(), c.message);
        }
    }
}

// Script lines reach the same evaluator through the script engine's expression path: a bad
// line may raise a run-time error (the interpreter reports it with its line), nothing else.
class ExpressionEngine : public scripttest::DrivenEngine {
public:
    using DrivenEngine::DrivenEngine;
    using ScriptCollections::CalcScriptExpression;
};

class ScriptExpressionRobustness : public scripttest::ScriptHome {};

TEST_F(ScriptExpressionRobustness, RandomExpressionsEndInAValueOrARunTimeError) {
    for (fnNumberType mode : kModes) {
        ExpressionEngine engine(Settings());
        engine.AddFunction("F", {"x:numeric"}, {}, 9, {"y:numeric", "s:string"});
        engine.Evaluator().TypeNum(mode);
        engine.Evaluator().Engine().ProcessorUsing(100);
        FormulaMaker maker(77u + static_cast<std::uint32_t>(mode), mode != numcore::Normal);
        for (int i = 0; i < 1000; ++i) {
            const std::string formula = maker.Next();
            SCOPED_TRACE(::testing::Message() << ModeName(mode) << " expression \"" << formula << "\"");
            try {
                engine.CalcScriptExpression(formula, "F", 10);
            } catch (const platform::RuntimeError&) {
                // reported by the interpreter as the line's error
            } catch (const std::exception& e) {
                ADD_FAILURE() << "escaped: " << e.what();
            }
        }
    }
}

// A script line hands the evaluator's functions their arguments as the formula line does.
TEST_F(ScriptExpressionRobustness, ArgumentsOfTheEvaluatorsFunctionsAreFormulas) {
    ExpressionEngine engine(Settings());
    engine.AddFunction("F", {"x:numeric"}, {}, 9, {"y:numeric", "s:string"});
    engine.Evaluator().TypeNum(numcore::Normal);
    EXPECT_EQ(engine.CalcScriptExpression("max(3-5,2)", "F", 10), "2");
    EXPECT_EQ(engine.CalcScriptExpression("rad(3*3+4*4,2)", "F", 10), "5");
    EXPECT_EQ(engine.CalcScriptExpression("2*max(1,2*-3^2)", "F", 10), "36");
}
