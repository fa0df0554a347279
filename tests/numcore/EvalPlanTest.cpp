// Evaluations that run a formula's kept plan against the same evaluations reduced item by item
// (the evaluator reduces item by item while it traces).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>

#include "EvalSupport.h"
#include "numcore/engine/NumberText.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"

using namespace evaltest;

namespace {

class EvalPlan : public EvalFixture {
protected:
    std::string Eval(numcore::EquationCalc& calc, const std::string& value) {
        std::string var = "x", v = value;
        return calc.CalcEquationEx(var, v) + "|" + calc.ErrorsMessage();
    }
    // The ordinary mode's text for the formula at x, by the plan and by the item reduction.
    void ExpectShownOnBothRoads(const char* formula, const char* x, const char* shown) {
        for (const bool traced : {false, true}) {
            auto calc = MakeCalc(numcore::Normal);
            calc->LoadEquation(formula);
            errors_->WriteHistory(traced);
            EXPECT_EQ(Eval(*calc, x), std::string(shown) + "|") << formula << (traced ? " traced" : "");
            errors_->WriteHistory(false);
        }
    }
};

TEST_F(EvalPlan, GivesWhatTheItemReductionGives) {
    const char* formulas[] = {
        "(x*2+3.5)/(x+1)-(-x-4)-pi*x+(x+2)*(x-3)\\2+7/(x+9)+x^2",
        "x-1+2*x/3/4-x",
        "2*-(x+1)-(-(x))",
        "((x))",
        "-x",
        "x/(x-x)+1",
        "(0-x)^0.5",
        "e*-x+pi",
        "x\\0",
        "1e300*x*1e300",
        "y*x+2",
        "x",
        "(x/3)+(x/7)*(x*1e300)",
        "-(x*1e300)*(1/x)",
        // Short results carried on as values: chains that pass 38 digits, factors of 1, a
        // fraction longer than the short operators read, a result that cancels to zero.
        "x*x*x*x*x*x*x+1",
        "1*x*1/1-x/1+x",
        "(x*0.0001)*(x*0.0001)*(x*0.0001)*(x*0.0001)+x",
        "x/7/7/7/7+(x-x)*3",
        "-(x/3)+(2-x)^3",
        // A group's reading back and its sign where the value is made, nested and on leaves.
        "2*-((x/7))-(x/3)*-(x/9)",
        "((x/3)*-(x/7))+2*-(x)+(3)",
        "-(-(x/3))*2+x\\-2+(x\\3)^2",
        "(x^0.5)+(x-2)^-1+x\\(x-x)",
        // Operators at the edges of the quick long doubles: cancelling sums, results near the
        // ends of the doubles' range, leaves past it, whole powers about 64, whole quotients of
        // halves.
        "x+0.2-0.3-x+0.1",
        "(x*3)-x-x-x+1",
        "x*1e290*1e17/1e17",
        "x/1e-300/1e-10*1e-10",
        "x*1e-300*1e-20+1",
        "1e400*x*1e-400",
        "x^64+x^65+x^-2+x^2",
        "(x+1)\\2+(x*2+0.5)\\1+x\\0.5",
        // Operations whose operands' magnitudes and signs are known need no look at the range
        // or a cancelling sum: values at the edges of that knowledge, and sums of one sign.
        "x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x+1",
        "(x*1e290)*(x*1e10)/(x*1e-300)",
        "(x+4)-(-x-4)+(x-x)+(-x-x)*-x",
        "-(x/3)-(x/3)+(x*0.5)/(x^2)",
        "2-(x\\7)/(x+1)+0*x+(x*0)",
        "1/(x*1e-280)+1/(x*1e280)",
        "x+-10000.1",
        "x*0",
        "1/(x-1)",
        "2-(x-1)^-1",
        "(x*0)*(x*-1)",
        "-10000.1-(x*-1)",
        // Results waiting for their takers two deep, a step the doubles decide between them
        // (the sum that cancels), and three deep.
        "(x*2)-((x+3)*(x+0.2-x))+x/(x+9)",
        "(x/3)+((x-1)*((x+2)/(x-x)))",
        "(x+1)*((x+2)*((x+3)*(x+4)))-x",
    };
    const char* values[] = {"1.5", "-2", "0", "123456789.125", "0.1", "-98765.4321", "0.000001234",
                            "18446744073709551616", "-18446744073709551615", "0.0000000000000000000542101086242752",
                            "36893488147419103232", "-0.0000000000000000000271050543121376", "6e-61", "-6e61", "10000.15", "1"};
    for (const auto mode : {numcore::Normal, numcore::Extrem10}) {
        for (const char* f : formulas) {
            SCOPED_TRACE(f);
            auto planned = MakeCalc(mode), reduced = MakeCalc(mode);
            planned->LoadEquation(f);
            reduced->LoadEquation(f);
            for (const char* v : values) {
                const std::string viaPlan = Eval(*planned, v);
                errors_->WriteHistory(true);
                const std::string viaItems = Eval(*reduced, v);
                errors_->WriteHistory(false);
                EXPECT_EQ(viaPlan, viaItems) << f << " at x = " << v << ", mode " << mode;
            }
        }
    }
}

TEST_F(EvalPlan, GroupResultsReadBackAsTheirTextsAtEveryMagnitude) {
    // Each group's value is written with 15 digits and read again; the plan does it without
    // the texts, and must land on the same doubles, ties and range edges included.
    std::mt19937_64 rng(7);
    auto planned = MakeCalc(numcore::Normal), reduced = MakeCalc(numcore::Normal);
    const char* f = "(x/7)*(x/3)+(x*1.1)-(x/9)/(x/13)+(x*0.5)*(x*0.05)";
    planned->LoadEquation(f);
    reduced->LoadEquation(f);
    for (int i = 0; i < 600; ++i) {
        std::string v = std::to_string(rng() % 100000000000000000ull);
        const std::size_t point = rng() % (v.size() + 12);
        if (point >= v.size()) v = "0." + std::string(point - v.size(), '0') + v;
        else if (point > 0) v.insert(point, ".");
        if (i % 2) v.insert(0, "-");
        const std::string viaPlan = Eval(*planned, v);
        errors_->WriteHistory(true);
        const std::string viaItems = Eval(*reduced, v);
        errors_->WriteHistory(false);
        ASSERT_EQ(viaPlan, viaItems) << "x = " << v;
    }
}

TEST_F(EvalPlan, TheNumberOfAnEvaluationIsWhatItsTextReadsAs) {
    // CalcEquation hands a grapher the value without writing the result's text.
    const char* formulas[] = {
        "(x*2+3.5)/(x+1)-(-x-4)-pi*x+(x+2)*(x-3)\\2+7/(x+9)+x^2",
        "2*-((x/7))-(x/3)*-(x/9)",
        "x/(x-x)+1",
        "(0-x)^0.5",
        "x",
        "-x",
        "(x/3)+(x/7)*(x*1e300)",
        "1/(x*1e-200)/3",
    };
    const char* values[] = {"1.5", "-2", "0", "123456789.125", "0.1", "-98765.4321", "0.000001234", "-."};
    for (const char* f : formulas) {
        auto asNumber = MakeCalc(), asText = MakeCalc();
        asNumber->LoadEquation(f);
        asText->LoadEquation(f);
        for (const char* v : values) {
            std::string var = "x", value = v, textVar = "x", textValue = v;
            const double number = asNumber->CalcEquation(var, value);
            const std::string text = asText->CalcEquationEx(textVar, textValue);
            EXPECT_EQ(platform::Val(text), number) << f << " at x = " << v;
            EXPECT_EQ(asNumber->ErrorsMessage(), asText->ErrorsMessage()) << f << " at x = " << v;
            EXPECT_EQ(asNumber->CalcError(), asText->CalcError()) << f << " at x = " << v;
        }
    }
}

TEST(NormalText, WritesAndReadsBackAsTheGeneralFormat) {
    // The digits worked out directly against the general format's text with its exponent
    // written out, and the value read back against reading that text.
    std::mt19937_64 rng(11);
    auto check = [](double v) {
        std::string expected = platform::FormatGeneral(v);
        // RULED: only a negative exponent is written out; more than 15 whole digits keep the
        // exponent form, whose zeros past the 15th digit the value does not hold.
        if (expected.find("E-") != std::string::npos) expected = numcore::ToExtNum(expected);
        ASSERT_EQ(numcore::normaltext::Format(v), expected) << v;
        const double back = platform::Val(expected), reread = numcore::normaltext::Reread(v);
        ASSERT_EQ(std::memcmp(&back, &reread, sizeof back), 0) << v;
    };
    for (const double v : {1e-4, 9.99999999999999e-5, 0.000099999999999999995, 1e14, 999999999999999.4,
                           999999999999999.5, 1e15, 123456789012345.5, 0.5, -0.0, 0.1 + 0.2, 1e-8, 2e-8, 1e22,
                           -2.5e-5, 7.0 / 3, 1e300, 4.9e-324})
        check(v);
    for (int i = 0; i < 40000; ++i) {
        double v = 0;
        if (i % 2) {
            const std::uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v)) continue;
        } else {
            // 15 and 16 digits around the plain form's ends, ties among them.
            v = static_cast<double>(rng() % 10000000000000000ull) * std::pow(10.0, static_cast<int>(rng() % 36) - 24);
        }
        check(v);
    }
}

TEST(NormalText, ReadsPlainDigitsAsTheReaderDoes) {
    std::mt19937_64 rng(5);
    for (const char* t : {"0", "-0", "5.", ".5", "-.5", "0.1", "999999999999999", "-12.75", "0.00000000000001"}) {
        double expected = 0, read = 0;
        std::from_chars(t, t + std::strlen(t), expected);
        ASSERT_TRUE(numcore::normaltext::ReadPlain(t, read)) << t;
        ASSERT_EQ(std::memcmp(&expected, &read, sizeof read), 0) << t;
    }
    for (const char* t : {"", "-", ".", "-.", "1.2.3", "1e5", "+1", " 1", "1234567890123456"}) {
        double read = 7;
        EXPECT_FALSE(numcore::normaltext::ReadPlain(t, read)) << t;
        EXPECT_EQ(read, 7) << t;
    }
    for (int i = 0; i < 20000; ++i) {
        std::string t = std::to_string(rng() % 1000000000000000ull);
        t.insert(rng() % (t.size() + 1), ".");
        if (i % 2) t.insert(0, "-");
        double expected = 0, read = 0;
        std::from_chars(t.data(), t.data() + t.size(), expected);
        ASSERT_TRUE(numcore::normaltext::ReadPlain(t, read)) << t;
        ASSERT_EQ(std::memcmp(&expected, &read, sizeof read), 0) << t;
        long double wide = 0;
        ASSERT_TRUE(numcore::normaltext::ReadPlainWide(t, wide)) << t;
        ASSERT_EQ(wide, std::strtold(t.c_str(), nullptr)) << t;
    }
}


TEST(NormalText, ReadsWideAsTheLongDoubleReaderDoes) {
    // Up to 19 digits and 27 places the digits are read without the library's reader; any other
    // text goes to it. Either way the long double is the reader's, or the double where it is none.
    const auto check = [](const std::string& t) {
        const double value = platform::Val(t);
        char* end = nullptr;
        long double expected = std::strtold(t.c_str(), &end);
        if (end == t.c_str() || *end != '\0' || !std::isfinite(expected) ||
            std::fabs(static_cast<double>(expected) - value) > 1e-15 * std::fabs(value))
            expected = value;
        const long double read = numcore::normaltext::ReadWide(t, value);
        ASSERT_EQ(std::memcmp(&expected, &read, 10), 0) << t;
    };
    for (const char* t : {"0", "-0", "5.", ".5", "-.5", "+2.5", "0.1", "-499.99", "9999999999999999999",
                          "99999999999999999999", "0.000000000000000000000000001", "0.0000000000000000000000000001",
                          "1.2345678901234567891", "1.23456789012345678912", "1e5", "1E-300", "-", ".", "", "1.2.3"})
        check(t);
    std::mt19937_64 rng(9);
    for (int i = 0; i < 20000; ++i) {
        std::string t = std::to_string(rng() % 10000000000000000000ull);
        t.insert(rng() % (t.size() + 1), ".");
        if (i % 3 == 0) t.insert(t.find('.') + 1, std::string(rng() % 12, '0'));
        if (i % 2) t.insert(0, "-");
        check(t);
    }
}
TEST(NormalText, TheShownTextIsTheShownDoublesText) {
    // The digits of a long double rounded once, worked out together with its shown double, against
    // the double's own text: long doubles next to the halves of the 15th digit, and any others.
    const struct {
        const char* wide;
        const char* shown;
    } cases[] = {
        // The double lies 0.076 of a unit above the long double, past the half.
        {"8781.91192613430499669391338102", "8781.9119261343"},
        // The double on the half, the long double above it.
        {"499613472160890.50003", "499613472160891"},
        {"-499613472160890.49997", "-499613472160890"},
    };
    for (const auto& c : cases) {
        const long double w = std::strtold(c.wide, nullptr);
        std::string text;
        numcore::normaltext::ShownText(w, text);
        EXPECT_EQ(text, c.shown) << c.wide;
        EXPECT_EQ(numcore::normaltext::Format(numcore::normaltext::ShownDouble(w)), c.shown) << c.wide;
    }
    std::mt19937_64 rng(13);
    for (int i = 0; i < 40000; ++i) {
        long double w = 0;
        if (i % 2) {
            std::string t = std::to_string(rng() % 1000000000000000ull) + "5";
            t.insert(rng() % (t.size() + 1), ".");
            if (i % 4 == 1) t = "-" + t;
            w = std::strtold(t.c_str(), nullptr);
            for (int k = static_cast<int>(rng() % 5); k > 0; --k) w = std::nextafter(w, (i % 8) < 4 ? 0.0L : 1e30L);
        } else {
            w = static_cast<long double>(rng()) * std::pow(10.0L, static_cast<int>(rng() % 40) - 30);
        }
        double shown = 0;
        std::string text;
        numcore::normaltext::ShownInto(w, shown, text);
        const double expected = numcore::normaltext::ShownDouble(w);
        ASSERT_EQ(std::memcmp(&shown, &expected, sizeof shown), 0) << static_cast<double>(w);
        ASSERT_EQ(text, numcore::normaltext::Format(expected)) << static_cast<double>(w);
        std::string alone;
        numcore::normaltext::ShownText(w, alone);
        ASSERT_EQ(alone, text) << std::setprecision(30) << w;
    }
}

// A difference far below its operands: its decimal digits are those of the operands' texts.
TEST(NormalText, ADifferenceThatCancelsKeepsTheOperandsDigits) {
    using numcore::DecimalSum;
    const auto ld = [](const char* t) { return std::strtold(t, nullptr); };
    EXPECT_EQ(DecimalSum(ld("10000.15"), ld("-10000.1")), ld("0.05"));
    EXPECT_EQ(DecimalSum(ld("2.5e7"), ld("-24999999.99993")), ld("7e-5"));
    EXPECT_EQ(DecimalSum(ld("-123456789.15"), ld("123456789.15")), 0.0L);
    // Digits that do not line up within 38: the long doubles' own sum.
    EXPECT_EQ(DecimalSum(ld("1e30"), ld("-1e-30")), ld("1e30") + ld("-1e-30"));
}

// The plan and the item reduction (while tracing) both take such a difference so.
TEST_F(EvalPlan, ADifferenceThatCancelsIsTakenFromTheDigitsOnBothRoads) {
    const struct {
        const char* formula;
        const char* x;
        const char* shown;
    } cases[] = {{"x-10000.1", "10000.15", "0.05"}, {"(x-2.5e+7)+2.5e+7", "0.00007", "0.00007"}};
    for (const auto& c : cases) ExpectShownOnBothRoads(c.formula, c.x, c.shown);
}

TEST_F(EvalPlan, AChangedItemIsSeenAndTheSameTextLoadsAgain) {
    for (const auto mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = MakeCalc(mode);
        calc->LoadEquation("x*2+1");
        EXPECT_EQ(Eval(*calc, "3"), "7|");
        calc->Item(5, "5");
        EXPECT_EQ(Eval(*calc, "3"), "11|");
        calc->LoadEquation("x * 2 + 1");
        EXPECT_EQ(Eval(*calc, "3"), "7|");
        calc->LoadEquation("x*2+1");
        EXPECT_EQ(Eval(*calc, "4"), "9|");
    }
}

// The whole long double is rounded once to the 15 digits shown, on both roads: not through its
// double, which lies across a half from it (values by mpmath).
TEST_F(EvalPlan, TheResultIsRoundedOnceFromTheLongDouble) {
    const struct {
        const char* formula;
        const char* x;
        const char* shown;
    } cases[] = {{"ln(x*3)", "2", "1.79175946922806"},       // 1.7917594692280550008
                 {"-ln(x*3)", "2", "-1.79175946922806"},
                 {"e*-x+pi", "0.1", "2.86976447074389"}};   // 2.8697644707438887149
    for (const auto& c : cases) ExpectShownOnBothRoads(c.formula, c.x, c.shown);
}

}  // namespace
