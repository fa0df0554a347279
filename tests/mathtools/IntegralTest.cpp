// Definite integrals as right Riemann sums in both number modes, one and two variables.
#include <gtest/gtest.h>

#include <cmath>

#include "components/mathtools/integral/DefiniteIntegral.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"

using namespace mathtools;

namespace {

// The two engines a DefiniteIntegral works with: one evaluates the formula at each point, the
// other adds up. They must outlive the integral, so they are declared before it, and most tests
// take a fresh pair for each case to keep modes and errors from carrying over.
struct Engines {
    numcore::EquationCalc evaluator;
    numcore::NumCore sum;
};

// |a - b| in units of 10^-places, for plain decimal texts (a sign, digits, a point, digits);
// capped at 100.
int UnitsApart(const std::string& a, const std::string& b, int places) {
    // Digits kept after the point; longer fractions are cut. With the 40 places before the point
    // each number becomes 100 characters. A whole part of more than 40 digits does not fit, as the
    // count of padding zeros would wrap around.
    constexpr int kScale = 60;
    const auto digits = [](std::string t) {
        const bool negative = !t.empty() && t[0] == '-';
        if (negative) t.erase(0, 1);
        const auto point = t.find('.');
        std::string whole = t.substr(0, point), fraction = point == std::string::npos ? "" : t.substr(point + 1);
        fraction.resize(kScale, '0');
        std::string all = std::string(40 - whole.size(), '0') + whole + fraction;
        return std::pair{negative, all};
    };
    auto [na, da] = digits(a);
    auto [nb, db] = digits(b);
    // Texts of different sign are reported as far apart, without looking at how small both may be.
    if (na != nb) return 100;
    // Strings of equal length compare like the numbers they spell. With the larger one first, the
    // subtraction cannot end with a borrow left over.
    if (da < db) std::swap(da, db);
    std::string diff(da.size(), '0');
    int borrow = 0;
    for (int i = static_cast<int>(da.size()) - 1; i >= 0; --i) {
        // Schoolbook subtraction from the last digit: 0 - 1 gives -1, written as 9 with a borrow
        // of 1 for the next place.
        int d = (da[i] - '0') - (db[i] - '0') - borrow;
        borrow = d < 0;
        diff[i] = static_cast<char>('0' + (d + 10) % 10);
    }
    // The difference's digits down to the unit of the place asked.
    const std::size_t end = 40 + static_cast<std::size_t>(places);
    const std::string head = diff.substr(0, end);
    // A digit other than zero above the last two places means 100 units or more, which is the cap.
    // If all are zero the search gives npos, which is larger than the bound.
    if (head.find_first_not_of('0') < end - 2) return 100;
    const int units = std::stoi(head.substr(end - 2));
    // Anything left below the unit counts as one more, so the distance is rounded up. For 0.63
    // against 0.6251 at two places the difference 0.0049 gives 0 + 1 = 1, and only equal numbers
    // give 0.
    return units + (diff.find_first_not_of('0', end) != std::string::npos ? 1 : 0);
}

// In doubles 0.3 / 0.1 falls just short of 3, so plain truncation would lose the last point. A
// remainder is dropped (2.5 by 1 gives 2), and an empty or reversed range, or a step longer than
// the range, gives 0.
TEST(PointCount, IsTheWholeNumberOfStepsInTheRange) {
    struct Case {
        double begin, end, step;
        long long n;
    } cases[] = {
        {0, 1, 0.5, 2}, {0, 0.3, 0.1, 3}, {0, 1, 0.1, 10}, {0, 2.5, 1, 2}, {1, 1, 0.1, 0}, {1, 0, 0.1, 0}, {0, 1, 3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PointCount(c.begin, c.end, c.step), c.n) << c.begin << " " << c.end << " " << c.step;
}

TEST(Integral, OneVariableInBothModes) {
    // The sums can be checked by hand. The first point is begin plus one step, and begin itself is
    // not used: x^2 by 0.5 takes 0.5 and 1, so (0.25 + 1) * 0.5 = 0.625. For 2*x+1 up to 2.5 the
    // points are 1 and 2, giving 3 + 5 = 8, and the last half step adds nothing. An empty range
    // sums to 0 with status Ok.
    struct Case {
        const char* formula;
        double begin, end, step;
        const char* ordinary;
        const char* exact;
    } cases[] = {
        {"x^2", 0, 1, 0.5, "0.625", "0.625"},
        {"x", 0, 0.3, 0.1, "0.06", "0.06"},
        {"x", 1, 1, 0.1, "0", "0"},
        {"x", 1, 0, 0.1, "0", "0"},
        {"2*x+1", 0, 2.5, 1, "8", "8"},
        {"x", 0, 3, 1.5, "6.75", "6.75"},
    };
    for (bool exact : {false, true}) {
        for (const Case& c : cases) {
            Engines e;
            DefiniteIntegral integral(e.evaluator, e.sum, exact);
            const IntegralResult r = integral.One(c.formula, {"x", c.begin, c.end, c.step});
            EXPECT_EQ(r.status, IntegralStatus::Ok);
            EXPECT_EQ(r.text, exact ? c.exact : c.ordinary) << c.formula << " exact " << exact;
        }
    }
}

// RULED: in the exact modes the points are exact decimals and the values the exact evaluator's;
// the sum shows only right digits. References: the same right sums in python3 mpmath at 80 digits, written to 60
// (sums in doubles showed 114.5915587352764319704, …06358363, …850925, 3.001500500000000002045263).
TEST(Integral, ExactModeSumsHaveOnlyRightDigits) {
    const struct {
        const char* formula;
        numcore::fnDegreezType unit;
        const char *begin, *end, *step;
        const char* reference;
        std::size_t least;  // significant digits at least shown
    } cases[] = {
        {"sin(x)", numcore::fvDegreez, "0", "180", "0.01", "114.591558735276432940192020750267636570098596017833741421972", 12},
        {"ln(x+1)", numcore::fvRadians, "0", "1", "0.001", "0.386640893043506355377292899250208864488887623686353679044756", 20},
        {"exp(-x^2/2)", numcore::fvRadians, "-1", "1", "0.001", "1.71124868269585095129268843850691869136452738429202076109076", 20},
        {"x^2-2*x+1", numcore::fvRadians, "0", "3", "0.001", "3.0015005", 8},
    };
    for (const auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        for (const auto& c : cases) {
            Engines e;
            e.evaluator.TypeNum(mode);
            e.evaluator.DegrType(c.unit);
            // Both engines get the same number of places; otherwise the coarser one would limit
            // the digits of the sum.
            numcore::GiveCutPlaces({30, 30, 30}, e.evaluator);
            numcore::GiveCutPlaces({30, 30, 30}, e.sum);
            // The shipped settings' constants, as the program gives them.
            e.evaluator.PiValue("3.14159265358979323846264338327950288419716939937510");
            e.evaluator.ExpValue("2.71828182845904523536028747135266249775724709369995");
            e.evaluator.ExpExact(50);
            DefiniteIntegral integral(e.evaluator, e.sum, true);
            // Begin and step are given as text besides their doubles, because 0.01 has no exact
            // double and the points are meant to be exact decimals. The end has no text form here.
            IntegralRange x{"x", platform::Val(c.begin), platform::Val(c.end), platform::Val(c.step), c.begin, c.step};
            const IntegralResult r = integral.One(c.formula, x);
            ASSERT_EQ(r.status, IntegralStatus::Ok) << c.formula << ": " << r.text;
            const auto point = r.text.find('.');
            // The places are counted from the result itself, so the check is about its last shown
            // digit, however many digits the mode proves.
            const int places = point == std::string::npos ? 0 : static_cast<int>(r.text.size() - point - 1);
            EXPECT_LE(UnitsApart(r.text, c.reference, places), 1) << c.formula << " " << mode << ": " << r.text;
            std::size_t significant = 0;
            // Skips the sign, leading zeros and the point, so 0.3866 counts from its 3. This lower
            // limit is needed because a very short result would pass the closeness check as well.
            for (char ch : r.text.substr(r.text.find_first_not_of("-0.")))
                if (ch >= '0' && ch <= '9') ++significant;
            EXPECT_GE(significant, c.least) << c.formula << " " << mode << ": " << r.text;
        }
    }
}

// RULED: the ordinary mode's sums are right to their 15th digit (python3 mpmath at 40 digits): the
// values' 15-digit texts summed in doubles put cos(x), x = 1 … 90, 17 units off in its 15th digit
// (0.0941881499217759); summed as computed, their doubles' bound leaves fewer than 15 digits
// proven, and the exact road with the series computes them.
TEST(Integral, OrdinarySumsAreRightToTheirFifteenthDigit) {
    // In the cosine sum values of size up to 1 cancel down to about 0.094, which costs leading
    // digits and makes it the hardest case. The whole text is compared, so a wrong last digit or a
    // missing one fails.
    const struct {
        const char* formula;
        numcore::fnDegreezType unit;
        double begin, end, step;
        const char* shown;
    } cases[] = {
        {"cos(x)", numcore::fvRadians, 0, 90, 1, "0.0941881499217742"},   // 0.094188149921774176889...
        {"sin(x)", numcore::fvRadians, 0, 90, 0.5, "1.64127812793322"},   // 1.6412781279332165622...
        {"exp(x)", numcore::fvRadians, 0, 1, 0.001, "1.71914111256342"},  // 1.7191411125634247431...
        {"sin(x)", numcore::fvDegreez, 0, 180, 0.01, "114.591558735276"}, // 114.59155873527643294...
    };
    for (const auto& c : cases) {
        Engines e;
        e.evaluator.DegrType(c.unit);
        // The shipped settings' digits and constants, as the program gives them.
        numcore::GiveCutPlaces({30, 30, 30}, e.evaluator);
        e.evaluator.PiValue("3.14159265358979323846264338327950288419716939937510");
        e.evaluator.ExpValue("2.71828182845904523536028747135266249775724709369995");
        e.evaluator.ExpExact(50);
        DefiniteIntegral integral(e.evaluator, e.sum, false);
        const std::string step = platform::FormatGeneral(c.step);
        // The step is also passed as text, made from the same double, so that the points can be
        // formed as exact decimals if the doubles do not suffice.
        const IntegralResult r = integral.One(c.formula, {"x", c.begin, c.end, c.step, "0", step});
        ASSERT_EQ(r.status, IntegralStatus::Ok) << c.formula;
        EXPECT_EQ(r.text, c.shown) << c.formula;
        // The exact road leaves the evaluator as it found it.
        EXPECT_EQ(e.evaluator.TypeNum(), numcore::Normal);
        EXPECT_FALSE(e.evaluator.Engine().UsingTrigonometryExact());
    }
}

TEST(Integral, TendsToTheAreaAsTheStepShrinks) {
    Engines e;
    DefiniteIntegral integral(e.evaluator, e.sum, false);
    // The start value only has to be worse than the first sum. For this rising function the right
    // sum is too large by about half a step: 0.385 at step 0.1 and 0.3338335 at 0.001. That last
    // error of 0.0005002 explains the tolerance below.
    double last = 1;
    for (double step : {0.1, 0.01, 0.001}) {
        const double r = platform::Val(integral.One("x^2", {"x", 0, 1, step}).text);
        EXPECT_LT(std::fabs(r - 1.0 / 3), std::fabs(last - 1.0 / 3));
        last = r;
    }
    EXPECT_NEAR(last, 1.0 / 3, 6e-4);
}

TEST(Integral, AStepThatIsNotAboveZeroIsRefused) {
    // NaN belongs here because it is neither above nor below zero: a check written as "step <= 0"
    // would let it through.
    for (double step : {0.0, -0.5, std::nan("")}) {
        Engines e;
        int evaluated = 0;
        IntegralHooks hooks;
        // The progress hook serves as a witness: a count of 0 shows that the step is refused
        // before the summing starts.
        hooks.progress = [&](float) { ++evaluated; };
        DefiniteIntegral integral(e.evaluator, e.sum, false);
        EXPECT_EQ(integral.One("x", {"x", 0, 1, step}, hooks).status, IntegralStatus::BadStep);
        // The first range is good and only the second has the bad step, so both ranges have to be
        // checked before any work.
        EXPECT_EQ(integral.Two("x*y", {"x", 0, 1, 0.5}, {"y", 0, 1, step}, hooks).status, IntegralStatus::BadStep);
        EXPECT_EQ(evaluated, 0);
    }
}

TEST(Integral, TwoVariables) {
    for (bool exact : {false, true}) {
        Engines e;
        DefiniteIntegral integral(e.evaluator, e.sum, exact);
        // (0.5 + 1) * (0.5 + 1) * 0.5 * 0.5
        EXPECT_EQ(integral.Two("x*y", {"x", 0, 1, 0.5}, {"y", 0, 1, 0.5}).text, "0.5625") << exact;
        // The names match whatever their letter case. The points are x = 1 with y = 1 and 2, so
        // the sum is 2 + 3 = 5 with both steps 1.
        EXPECT_EQ(integral.Two("X+Y", {"x", 0, 1, 1}, {"y", 0, 2, 1}).text, "5") << exact;
    }
}

TEST(Integral, TwoVariablesEvaluateEveryPairAndMoveTheProgressPerOuterPoint) {
    Engines e;
    DefiniteIntegral integral(e.evaluator, e.sum, false);
    std::vector<float> progress;
    int yields = 0;
    IntegralHooks hooks;
    hooks.progress = [&](float p) { progress.push_back(p); };
    hooks.yield = [&] { ++yields; };
    // Six pairs of value 1: the sum 6 times the two steps.
    EXPECT_EQ(integral.Two("1+0*x*y", {"x", 0, 3, 1}, {"y", 0, 2, 1}, hooks).text, "6");
    // The hooks follow the first variable, with its three points, and not the six pairs. The last
    // progress value has to reach 100, so that a display ends full.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.back(), 100);
    EXPECT_EQ(yields, 3);
}

TEST(Integral, StopsWhenTheWindowCloses) {
    Engines e;
    DefiniteIntegral integral(e.evaluator, e.sum, false);
    int points = 0;
    IntegralHooks hooks;
    hooks.yield = [&] { ++points; };
    // Five points are let through out of a hundred. The stop has to be noticed before a sixth
    // yield, so a closing window waits for one point at most.
    hooks.stopped = [&] { return points == 5; };
    EXPECT_EQ(integral.One("x", {"x", 0, 100, 1}, hooks).status, IntegralStatus::Stopped);
    EXPECT_EQ(points, 5);
}

TEST(Integral, AFormulaTheEvaluatorRefusesStopsAtTheFirstPoint) {
    platform::MessageRecorder messages;
    Engines e;
    int evaluated = 0;
    IntegralHooks hooks;
    hooks.progress = [&](float) { ++evaluated; };
    DefiniteIntegral integral(e.evaluator, e.sum, false);
    const IntegralResult r = integral.One("(x+1", {"x", 0, 10, 0.1}, hooks);
    EXPECT_EQ(r.status, IntegralStatus::Refused);
    // The result carries the evaluator's own error text, so a caller can show it without asking
    // the evaluator. The progress is not moved for a point that failed.
    EXPECT_EQ(r.text, e.evaluator.ErrorsMessage());
    EXPECT_FALSE(r.text.empty());
    EXPECT_EQ(evaluated, 0);
}

TEST(Integral, APointWithoutAValueStopsTheSumInBothModes) {
    for (bool exact : {false, true}) {
        platform::MessageRecorder messages;
        Engines e;
        DefiniteIntegral integral(e.evaluator, e.sum, exact);
        // The first point, 0.5, still has a value; the second, 1, divides by zero. So the sum has
        // to stop midway and give the error text, not the part added so far.
        const IntegralResult r = integral.One("1/(x-1)", {"x", 0, 2, 0.5});
        EXPECT_EQ(r.status, IntegralStatus::Refused) << exact;
        EXPECT_TRUE(numcore::IsErrorText(r.text)) << r.text;
        // With step 1 the only pair is x = 1 and y = 1, where the divisor is zero.
        const IntegralResult two = integral.Two("1/(x-y)", {"x", 0, 1, 1}, {"y", 0, 1, 1});
        EXPECT_EQ(two.status, IntegralStatus::Refused) << exact;
    }
}

TEST(Integral, ASumAfterAFactorialPastTheDoublesIsCalculated) {
    platform::MessageRecorder messages;
    Engines e;
    // One integral and one pair of engines serve the whole test on purpose, as a window keeps them
    // between sums. An error left in the evaluator by the refused sum would spoil the next one.
    DefiniteIntegral integral(e.evaluator, e.sum, false);
    // 171! is past the doubles: that sum is refused, the window's next sums are not.
    EXPECT_EQ(integral.Two("factorial(x)*y", {"x", 170, 171, 1}, {"y", 0, 1, 1}).status, IntegralStatus::Refused);
    // (0.5 + 1) * (0.5 + 1) * 0.5 * 0.5
    const IntegralResult two = integral.Two("x*y", {"x", 0, 1, 0.5}, {"y", 0, 1, 0.5});
    EXPECT_EQ(two.status, IntegralStatus::Ok);
    EXPECT_EQ(two.text, "0.5625");
    // The same again by way of One, since an error has to be cleared whichever of the two methods
    // met it. The only point is 171, as the range's begin of 170 is not evaluated.
    EXPECT_EQ(integral.One("factorial(x)", {"x", 170, 171, 1}).status, IntegralStatus::Refused);
    EXPECT_EQ(integral.Two("x*y", {"x", 0, 1, 0.5}, {"y", 0, 1, 0.5}).text, "0.5625");
}

}  // namespace
