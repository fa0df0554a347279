#include <gtest/gtest.h>

#include <cmath>

#include "SolverHome.h"
#include "components/solver/app/Program.h"
#include "components/solver/search/RootSearch.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"

using namespace solver;

namespace {

class RootSearchTest : public SolverHome {
protected:
    RootSearchTest() : program(settings) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DegreezType", "1");
        StartUp(program);
    }

    std::shared_ptr<XResultSettings> Add(const std::string& formula, const std::string& begin, const std::string& ends,
                                         const std::string& step, const std::string& point) {
        auto e = MakeEquation(formula, begin, ends, step, point);
        program.Document->Add(e);
        program.EquationIndex = program.Document->Count();
        return e;
    }
    SearchStatus Solve(numcore::fnNumberType mode) {
        program.NumberMode = mode;
        progress.clear();
        shown.clear();
        return SolveSelected(
            program, [&](int p) { progress.push_back(p); }, [&](const std::string& r) { shown.push_back(r); });
    }
    static std::vector<std::string> Roots(const XResultSettings& e) {
        std::vector<std::string> roots;
        for (std::size_t i = 1; i <= e.Count(); ++i) roots.push_back(e.ResultList(i)->Item());
        return roots;
    }

    Program program;
    platform::MessageRecorder recorder;
    std::vector<int> progress;
    std::vector<std::string> shown;
};

double F(numcore::EquationCalc& calc, const std::string& formula, const std::string& x) {
    calc.ClearEquation();
    calc.LoadEquation(formula, false);
    std::string var = "X", value = x;
    return calc.CalcEquation(var, value);
}

}  // namespace

TEST(ScanPoints, UpToTheEndOfTheInterval) {
    const struct {
        const char *begin, *ends, *step;
        std::vector<std::string> points;
        SearchStatus status;
    } cases[] = {
        {"-5", "5", "1", {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}, SearchStatus::Done},
        {"0", "1", "0.4", {"0", "0.4", "0.8", "1"}, SearchStatus::Done},  // Ends closes the last short step
        {"0", "0.3", "0.1", {"0", "0.1", "0.2", "0.3"}, SearchStatus::Done},
        {"2", "1", "0.5", {}, SearchStatus::Done},  // Ends below Begin: nothing to scan
        {"1", "1", "0.5", {"1"}, SearchStatus::Done},
        {"1", "0", "-0.5", {"1", "0.5", "0"}, SearchStatus::Done},
        {"0", "1", "0", {}, SearchStatus::StepZero},
        {"0", "1", "abc", {}, SearchStatus::StepZero},
        {"-1,5", "0", "0,5", {"-1.5", "-1", "-0.5", "0"}, SearchStatus::Done},  // a decimal comma
        {"0", "10000000", "1", {}, SearchStatus::TooManyPoints},
        {"0", "1e300", "1e-300", {}, SearchStatus::TooManyPoints},
    };
    for (const auto& c : cases) {
        std::vector<std::string> points;
        EXPECT_EQ(RootSearch::ScanPoints(c.begin, c.ends, c.step, points), c.status) << c.begin << " " << c.ends;
        EXPECT_EQ(points, c.points) << c.begin << " " << c.ends << " " << c.step;
    }
    std::vector<std::string> points;
    EXPECT_EQ(RootSearch::ScanPoints("1", "10000000", "1", points), SearchStatus::Done);
    EXPECT_EQ(points.size(), 10000000u);
}

// Every root lies in a bracket of neighbouring scan points and meets the tolerance.
TEST_F(RootSearchTest, RootsInEachMode) {
    const struct {
        const char *formula, *begin, *ends, *step, *point;
        std::vector<double> near;  // the roots, in order
        double within;             // how close to the true root
    } cases[] = {
        {"x^2-2", "0", "2", "0.5", "0.001", {std::sqrt(2.0)}, 1e-3},
        {"sin(x)", "1", "7", "1", "0.0001", {M_PI, 2 * M_PI}, 1e-3},
        {"x-1", "0", "2", "0.5", "0.001", {1}, 0},                  // a root at a scan point
        {"x-1.9", "0", "2", "0.5", "0.000001", {1.9}, 1e-5},        // a root in the last step
        {"x^2-4", "-5", "5", "1", "0.001", {-2, 2}, 0},             // exact zeros, one root each
        {"(x-0.5)/x", "-1", "1", "0.3", "0.001", {0.5}, 1e-3},      // the pole's bracket is skipped
        {"x^2+1", "-3", "3", "0.5", "0.001", {}, 0},
        {"x^3-x", "-2", "2", "0.3", "0.00001", {-1, 0, 1}, 1e-4},
    };
    for (numcore::fnNumberType mode : {numcore::Normal, numcore::Extrem10}) {
        program.Evaluator->TypeNum(mode);
        for (const auto& c : cases) {
            const std::string label = std::string(c.formula) + " mode " + std::to_string(mode);
            auto e = Add(c.formula, c.begin, c.ends, c.step, c.point);
            EXPECT_EQ(Solve(mode), SearchStatus::Done) << label;
            const auto roots = Roots(*e);
            EXPECT_EQ(shown, roots) << label;
            ASSERT_EQ(roots.size(), c.near.size()) << label;
            std::vector<std::string> points;
            RootSearch::ScanPoints(c.begin, c.ends, c.step, points);
            for (std::size_t i = 0; i < roots.size(); ++i) {
                const double x = platform::Val(roots[i]);
                EXPECT_NEAR(x, c.near[i], c.within + 1e-12) << label << " root " << roots[i];
                EXPECT_LE(std::fabs(F(*program.Evaluator, c.formula, roots[i])), platform::Val(c.point)) << label;
                bool inBracket = false;
                for (std::size_t k = 0; k < points.size(); ++k) {
                    const double lo = platform::Val(points[k]);
                    const double hi = k + 1 < points.size() ? platform::Val(points[k + 1]) : lo;
                    inBracket = inBracket || (x >= std::min(lo, hi) && x <= std::max(lo, hi));
                }
                EXPECT_TRUE(inBracket) << label << " root " << roots[i];
            }
            EXPECT_FALSE(progress.empty()) << label;
            for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]) << label;
            // RULED: a search run to its end shows a full bar, also when no bracket was found.
            EXPECT_EQ(progress.back(), 100) << label;
        }
    }
    EXPECT_TRUE(recorder.Messages().empty());
}

// RULED: with a "0" before the point ("-0.5…", not "-.5…").
TEST_F(RootSearchTest, OrdinaryRootsAreShortDecimals) {
    auto e = Add("x+0.5", "-1", "0", "0.3", "0.001");
    Solve(numcore::Normal);
    ASSERT_EQ(e->Count(), 1u);
    EXPECT_EQ(e->ResultList(1)->Item().rfind("-0.", 0), 0u) << e->ResultList(1)->Item();
}

TEST_F(RootSearchTest, ExactMidpointsAreExactDecimals) {
    auto e = Add("x^2-2", "1", "2", "1", "0.001");
    Solve(numcore::Extrem10);
    ASSERT_EQ(e->Count(), 1u);
    // 1.4140625 = 1 + 53/128: seven exact halvings.
    EXPECT_EQ(e->ResultList(1)->Item(), "1.4140625");
}

TEST_F(RootSearchTest, Base256ModeSearchesLikeTheExactOne) {
    auto e = Add("x^2-2", "1", "2", "1", "0.001");
    Solve(numcore::Extrem256);
    EXPECT_EQ(program.Evaluator->TypeNum(), numcore::Extrem256);
    ASSERT_EQ(e->Count(), 1u);
    EXPECT_EQ(e->ResultList(1)->Item(), "1.4140625");
}

// RULED: a second search replaces the roots (appended again they read as double roots), and a
// refused one leaves none of the first.
TEST_F(RootSearchTest, ASecondSearchReplacesTheRoots) {
    auto e = Add("x^2-4", "-5", "5", "1", "0.001");
    Solve(numcore::Normal);
    Solve(numcore::Normal);
    EXPECT_EQ(Roots(*e), (std::vector<std::string>{"-2", "2"}));
    e->StepSearch("0");
    EXPECT_EQ(Solve(numcore::Normal), SearchStatus::StepZero);
    EXPECT_EQ(e->Count(), 0u);
}

TEST_F(RootSearchTest, NothingSelectedOrAnEmptyTextSearchesNothing) {
    Add("x-1", "0", "2", "0.5", "0.001");
    program.EquationIndex = 0;
    EXPECT_EQ(Solve(numcore::Normal), SearchStatus::NothingToDo);
    program.EquationIndex = 7;
    EXPECT_EQ(Solve(numcore::Normal), SearchStatus::NothingToDo);
    EXPECT_TRUE(recorder.Messages().empty());
    // RULED: an equation with an empty tolerance is told by the field's name, not ended without
    // a word.
    auto e = Add("x-1", "0", "2", "0.5", "");
    EXPECT_EQ(Solve(numcore::Normal), SearchStatus::NothingToDo);
    EXPECT_EQ(e->Count(), 0u);
    EXPECT_TRUE(progress.empty());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "The field \"Tolerance |f(x)|\" is empty. Type a number, such as -1.5 or 1E-3.");
}

TEST_F(RootSearchTest, RefusedIntervalsAreTold) {
    const struct {
        const char* step;
        SearchStatus status;
        const char* text;
    } cases[] = {
        {"0", SearchStatus::StepZero, "The scan step must not be 0."},
        {"0.0000000001", SearchStatus::TooManyPoints,
         "The interval holds more than 10000000 scan points; choose a larger step."},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        auto e = Add("x-1", "0", "2", c.step, "0.001");
        EXPECT_EQ(Solve(numcore::Normal), c.status);
        EXPECT_EQ(e->Count(), 0u);
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, c.text);
        EXPECT_EQ(recorder.Messages()[0].title, "Root search");
    }
}

TEST_F(RootSearchTest, AFormulaThatCannotBeReadIsToldNotSearched) {
    // A name without a value, an empty argument: refused, no "no root" of a formula read as 0.
    // Brackets that do not close are refused the same way.
    const struct {
        const char* formula;
        const char* named;
    } cases[] = {{"x-PI", "PI"}, {"max(,x)-1", "max"}, {"(x-1", ""},
                 // RULED: an unknown function is refused as the formula line refuses it, with the
                 // nearest known name; it was searched to "no root".
                 {"nofunc(x)", "nofunc"}, {"sinn(x)", "sin?"}};
    for (const auto& [formula, named] : cases) {
        SCOPED_TRACE(formula);
        recorder.Clear();
        auto e = Add(formula, "0", "4", "1", "0.001");
        EXPECT_EQ(Solve(numcore::Normal), SearchStatus::Refused);
        EXPECT_EQ(e->Count(), 0u);
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_NE(recorder.Messages()[0].text.find(named), std::string::npos) << recorder.Messages()[0].text;
        EXPECT_FALSE(recorder.Messages()[0].title.empty());
    }
}

TEST_F(RootSearchTest, PointsWithoutAValueOpenNoBracket) {
    // 1/x at 0 has no value: neither (-1, 0) nor (0, 1) is a bracket, and 0 is no root.
    auto e = Add("1/x", "-1", "1", "1", "0.001");
    EXPECT_EQ(Solve(numcore::Normal), SearchStatus::Done);
    EXPECT_EQ(e->Count(), 0u);
    EXPECT_EQ(program.Brackets.Count(), 0u);
}

TEST_F(RootSearchTest, AStopRequestEndsTheSearch) {
    auto e = Add("x^3-x", "-2", "2", "0.001", "0.00001");
    program.NumberMode = numcore::Normal;
    int calls = 0;
    const auto previous = platform::SetYieldHook([&] {
        if (++calls == 2) program.Engine->Active("STOP");
    });
    EXPECT_EQ(SolveSelected(program, {}, {}), SearchStatus::Stopped);
    platform::SetYieldHook(previous);
    EXPECT_EQ(e->Count(), 0u);
}

TEST_F(RootSearchTest, AValueJustAtTheToleranceIsARoot) {
    // The first midpoint of (0, 2) is 1, where x - 1.25 is -0.25: within a tolerance of 0.25.
    for (numcore::fnNumberType mode : {numcore::Normal, numcore::Extrem10}) {
        auto e = Add("x-1.25", "0", "2", "2", "0.25");
        EXPECT_EQ(Solve(mode), SearchStatus::Done);
        EXPECT_EQ(Roots(*e), std::vector<std::string>{"1"}) << mode;
    }
}
