/*
 * Exercises Draw2DGraph, which walks a formula from the start of a range to its end and reports
 * through hooks. Graph builds the settings from text and Hooks fills a Recorded with whatever the
 * drawing hands over, so a test can compare that record with the returned end reason and sample
 * count. Tests on stopping or pacing replace single hooks before the call, which makes the moment
 * at which a hook runs part of what is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "components/rozovez/model/GraphSettings.h"
#include "components/rozovez/plot/Plot2D.h"
#include "numcore/eval/EquationCalc.h"

using namespace rozovez;

namespace {

// Entries are kept in the order of the calls, so front() belongs to the first report and back() to
// the last.
struct Recorded {
    std::vector<std::pair<double, double>> points;
    std::vector<std::pair<std::string, std::string>> labels;
    std::vector<int> progress;
    int events = 0;
    std::string error;
};

// The lambdas hold r by reference, so the Recorded must outlive the returned hooks.
Plot2DHooks Hooks(Recorded& r) {
    Plot2DHooks h;
    h.point = [&r](double x, double y) { r.points.emplace_back(x, y); };
    // Only the far end of a line is kept, so a line adds one entry to points just as a single
    // point does.
    h.line = [&r](double, double, double x, double y) { r.points.emplace_back(x, y); };
    h.labels = [&r](const std::string& x, const std::string& y) { r.labels.emplace_back(x, y); };
    h.progress = [&r](int v) { r.progress.push_back(v); };
    h.processEvents = [&r] { ++r.events; };
    h.evaluationError = [&r](const std::string& m) { r.error = m; };
    h.pace = std::chrono::nanoseconds(0);  // every sample: the counts below are exact
    return h;
}

// Only the X bounds and the X step are filled in, also for an "x=" graph, where they bound y. With
// both scales at 1 a recorded point is in graph units and can be compared with the formula
// directly.
GraphSettings Graph(const char* ordinate, const char* formula, const char* begin, const char* end, const char* step) {
    GraphSettings g;
    g.Ordinate(ordinate);
    g.TextFormula(formula);
    g.BeginCoord()->X(begin);
    g.EndCoord()->X(end);
    g.Trace()->X(step);
    g.IScale("1");
    g.YScale("1");
    return g;
}

}  // namespace

// The range of 200 at a step of 0.01 gives 20000 samples, not 20001, because the begin itself is
// not sampled: the first label is -100 + 0.01 = -99.99.
TEST(Plot2D, SamplesFromOneStepAfterBeginToEnd) {
    numcore::EquationCalc calc;
    auto g = Graph("y=", "x", "-100", "100", "0.01");
    Recorded r;
    std::pair<float, float> last{0, 0};
    const auto result = Draw2DGraph(g, calc, numcore::Normal, false, 0, 0, 1e9, Hooks(r), last);
    EXPECT_EQ(result.end, Plot2DEnd::Finished);
    EXPECT_EQ(result.samples, 20000);
    ASSERT_EQ(r.labels.size(), 20000u);
    EXPECT_EQ(r.labels.front().first, "X = -99.99");
    EXPECT_EQ(r.labels.front().second, "Y = -99.99");
    EXPECT_EQ(r.labels.back().first, "X = 100");
    EXPECT_EQ(r.progress.back(), 1000);
    // With a pace of 0, once after every sample.
    EXPECT_EQ(r.events, 20000);
}

// RULED: labels, bar, flush and events run on the
// window's clock and after the last sample, not after every sample.
TEST(Plot2D, LabelsBarAndEventsRunOnTheClockAndAfterTheLastSample) {
    numcore::EquationCalc calc;
    auto g = Graph("y=", "x", "-100", "100", "0.01");
    Recorded r;
    auto hooks = Hooks(r);
    // An hour cannot pass during the test, so whatever is still reported comes from the run after
    // the last sample.
    hooks.pace = std::chrono::hours(1);
    int flushes = 0;
    hooks.flush = [&] { ++flushes; };
    std::pair<float, float> last{0, 0};
    const auto result = Draw2DGraph(g, calc, numcore::Normal, false, 0, 0, 1e9, hooks, last);
    EXPECT_EQ(result.end, Plot2DEnd::Finished);
    EXPECT_EQ(result.samples, 20000);
    EXPECT_EQ(r.points.size(), 20000u);  // every point is still handed over
    ASSERT_EQ(r.labels.size(), 1u);
    EXPECT_EQ(r.labels.front().first, "X = 100");
    ASSERT_EQ(r.progress.size(), 1u);
    EXPECT_EQ(r.progress.front(), 1000);
    EXPECT_EQ(r.events, 1);
    EXPECT_GE(flushes, 1);
}

TEST(Plot2D, AStoppedBuildFlushesItsPoints) {
    numcore::EquationCalc calc;
    auto g = Graph("y=", "x", "-100", "100", "0.01");
    Recorded r;
    auto hooks = Hooks(r);
    hooks.pace = std::chrono::hours(1);
    int flushes = 0;
    hooks.flush = [&] { ++flushes; };
    int asked = 0;
    // True on the 300th call only. A result of 300 samples therefore also shows that the hook is
    // asked exactly once per sample.
    hooks.stopRequested = [&] { return ++asked == 300; };  // still looked for after every sample
    std::pair<float, float> last{0, 0};
    const auto result = Draw2DGraph(g, calc, numcore::Normal, false, 0, 0, 1e9, hooks, last);
    EXPECT_EQ(result.end, Plot2DEnd::Stopped);
    EXPECT_EQ(result.samples, 300);
    EXPECT_EQ(flushes, 1);
}

// Each case runs over the arguments 1, 2, 3 and 4. Zero is the begin and is left out, so 1/x is
// never evaluated there.
TEST(Plot2D, FormulasAtSamplePoints) {
    struct Case {
        const char* ordinate;
        const char* formula;
        double argument, value;
    } cases[] = {{"y=", "x^2", 3, 9}, {"y=", "x*x-x", 3, 6}, {"y=", "1/x", 4, 0.25}, {"x=", "y*2", 2, 4}};
    for (const auto& c : cases) {
        numcore::EquationCalc calc;
        auto g = Graph(c.ordinate, c.formula, "0", "4", "1");
        Recorded r;
        std::pair<float, float> last{0, 0};
        Draw2DGraph(g, calc, numcore::Normal, false, 0, 0, 1e9, Hooks(r), last);
        ASSERT_FALSE(r.points.empty()) << c.formula;
        bool found = false;
        for (auto [px, py] : r.points) {
            // Points arrive with y negated, and an "x=" graph has its argument on the y axis. So
            // x^2 at 3 arrives as (3, -9), and y*2 at 2 arrives as (4, -2).
            const double arg = std::string(c.ordinate) == "y=" ? px : -py;
            const double val = std::string(c.ordinate) == "y=" ? -py : px;
            if (std::abs(arg - c.argument) < 1e-6) {
                EXPECT_NEAR(val, c.value, 1e-5) << c.formula;
                found = true;
            }
        }
        EXPECT_TRUE(found) << c.formula;
    }
}

TEST(Plot2D, StopEndsWithinOneSample) {
    numcore::EquationCalc calc;
    auto g = Graph("y=", "x", "-100", "100", "0.01");
    Recorded r;
    auto hooks = Hooks(r);
    bool stop = false;
    // A stop that arrives while sample 17 is processed ends the build after that sample.
    hooks.processEvents = [&] {
        // With a pace of 0 the 17th call belongs to the 17th sample. Ending at 17 and not 18
        // requires the stop to be looked for after the events of the same sample.
        if (++r.events == 17) stop = true;
    };
    hooks.stopRequested = [&] { return stop; };
    std::pair<float, float> last{0, 0};
    const auto result = Draw2DGraph(g, calc, numcore::Normal, false, 0, 0, 1e9, hooks, last);
    EXPECT_EQ(result.end, Plot2DEnd::Stopped);
    EXPECT_EQ(result.samples, 17);
}

// A zero step is refused, and so is 1E300 / 1E-300, whose count of 1E600 is beyond a double. An
// empty step means there is nothing to do, while a begin past the end is a normal finish with no
// samples.
TEST(Plot2D, BadStepsAreRefusedAndEmptyInputsDoNothing) {
    struct Case {
        const char *begin, *end, *step;
        Plot2DEnd expected;
    } cases[] = {{"-1", "1", "0", Plot2DEnd::BadStep},
                 {"0", "1E300", "1E-300", Plot2DEnd::BadStep},
                 {"0", "1", "", Plot2DEnd::NothingToDo},
                 {"1", "0", "1", Plot2DEnd::Finished}};
    for (const auto& c : cases) {
        numcore::EquationCalc calc;
        auto g = Graph("y=", "x", c.begin, c.end, c.step);
        Recorded r;
        std::pair<float, float> last{0, 0};
        const auto result = Draw2DGraph(g, calc, numcore::Normal, false, 0, 0, 1e9, Hooks(r), last);
        EXPECT_EQ(result.end, c.expected) << c.step;
        EXPECT_EQ(result.samples, 0) << c.step;
    }
}

// The failing sample is counted, but it yields a message in place of a point.
TEST(Plot2D, UnbalancedBracketsStopAtTheFirstSample) {
    numcore::EquationCalc calc;
    auto g = Graph("y=", "(x+1", "0", "10", "1");
    Recorded r;
    std::pair<float, float> last{0, 0};
    const auto result = Draw2DGraph(g, calc, numcore::Normal, false, 0, 0, 1e9, Hooks(r), last);
    EXPECT_EQ(result.end, Plot2DEnd::EvaluationError);
    EXPECT_EQ(result.samples, 1);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.points.empty());
}

// The true argument asks for joined points. Samples run from -4: -64 is skipped, -27 at x = -3
// becomes the single point, the values up to x = 3 add six lines, and 64 and 125 are skipped
// again.
TEST(Plot2D, PointLinesSkipPointsBeyondTheHeightAndResume) {
    numcore::EquationCalc calc;
    auto g = Graph("y=", "x^3", "-5", "5", "1");
    std::vector<std::tuple<double, double, double, double>> lines;
    int points = 0;
    Plot2DHooks h;
    h.point = [&](double, double) { ++points; };
    h.line = [&](double a, double b, double c, double d) { lines.emplace_back(a, b, c, d); };
    std::pair<float, float> last{0, 0};
    // Height 30: |x^3| <= 30 keeps x from -3 to 3.
    Draw2DGraph(g, calc, numcore::Normal, true, 0, 0, 30, h, last);
    EXPECT_EQ(points, 1);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::get<0>(lines.front()), -3);
    EXPECT_EQ(std::get<2>(lines.back()), 3);
}
