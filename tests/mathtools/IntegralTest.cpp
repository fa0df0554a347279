// Definite integrals as right Riemann sums in both number modes, one and two variables.
#include <gtest/gtest.h>

#include <cmath>

#include "components/mathtools/integral/DefiniteIntegral.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"

using namespace mathtools;

namespace {

struct Engines {
    numcore::EquationCalc evaluator;
    numcore::NumCore sum;
};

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

TEST(Integral, TendsToTheAreaAsTheStepShrinks) {
    Engines e;
    DefiniteIntegral integral(e.evaluator, e.sum, false);
    double last = 1;
    for (double step : {0.1, 0.01, 0.001}) {
        const double r = platform::Val(integral.One("x^2", {"x", 0, 1, step}).text);
        EXPECT_LT(std::fabs(r - 1.0 / 3), std::fabs(last - 1.0 / 3));
        last = r;
    }
    EXPECT_NEAR(last, 1.0 / 3, 6e-4);
}

TEST(Integral, AStepThatIsNotAboveZeroIsRefused) {
    for (double step : {0.0, -0.5, std::nan("")}) {
        Engines e;
        int evaluated = 0;
        IntegralHooks hooks;
        hooks.progress = [&](float) { ++evaluated; };
        DefiniteIntegral integral(e.evaluator, e.sum, false);
        EXPECT_EQ(integral.One("x", {"x", 0, 1, step}, hooks).status, IntegralStatus::BadStep);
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
    EXPECT_EQ(r.text, e.evaluator.ErrorsMessage());
    EXPECT_FALSE(r.text.empty());
    EXPECT_EQ(evaluated, 0);
}

TEST(Integral, APointWithoutAValueStopsTheSumInBothModes) {
    for (bool exact : {false, true}) {
        platform::MessageRecorder messages;
        Engines e;
        DefiniteIntegral integral(e.evaluator, e.sum, exact);
        const IntegralResult r = integral.One("1/(x-1)", {"x", 0, 2, 0.5});
        EXPECT_EQ(r.status, IntegralStatus::Refused) << exact;
        EXPECT_TRUE(numcore::IsErrorText(r.text)) << r.text;
        const IntegralResult two = integral.Two("1/(x-y)", {"x", 0, 1, 1}, {"y", 0, 1, 1});
        EXPECT_EQ(two.status, IntegralStatus::Refused) << exact;
    }
}

TEST(Integral, ASumAfterAFactorialPastTheDoublesIsCalculated) {
    platform::MessageRecorder messages;
    Engines e;
    DefiniteIntegral integral(e.evaluator, e.sum, false);
    // 171! is past the doubles: that sum is refused, the window's next sums are not.
    EXPECT_EQ(integral.Two("factorial(x)*y", {"x", 170, 171, 1}, {"y", 0, 1, 1}).status, IntegralStatus::Refused);
    // (0.5 + 1) * (0.5 + 1) * 0.5 * 0.5
    const IntegralResult two = integral.Two("x*y", {"x", 0, 1, 0.5}, {"y", 0, 1, 0.5});
    EXPECT_EQ(two.status, IntegralStatus::Ok);
    EXPECT_EQ(two.text, "0.5625");
    EXPECT_EQ(integral.One("factorial(x)", {"x", 170, 171, 1}).status, IntegralStatus::Refused);
    EXPECT_EQ(integral.Two("x*y", {"x", 0, 1, 0.5}, {"y", 0, 1, 0.5}).text, "0.5625");
}

}  // namespace
