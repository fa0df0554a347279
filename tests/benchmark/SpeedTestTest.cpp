// The speed test: test.xml read, run counts, the score of each run and the mean, stop between
// entries, and a run too short for the clock.
#include <gtest/gtest.h>

#include "components/benchmark/speed/SpeedTest.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Folders.h"
#include "support/ComponentHome.h"

namespace {

const std::filesystem::path kFixtures = TALLIX_TEST_FIXTURES;

class SpeedTestRun : public ::testing::Test {
protected:
    SpeedTestRun() : home("benchmark-core"), engine(home.settings) {}

    // A clock that moves by the given milliseconds at every reading after a run's first.
    speedtest::RunHooks TimedRuns(std::vector<double> runMs) {
        speedtest::RunHooks hooks;
        hooks.clockMs = [this, runMs = std::move(runMs)]() mutable {
            const double t = now;
            if (reading++ % 2 == 0) return t;
            now += runMs.at(run++);
            return now;
        };
        return hooks;
    }

    tallix_test::ComponentHome home;
    numcore::EquationCalc calc;
    numcore::NumCore engine;
    double now = 1000;
    std::size_t reading = 0;
    std::size_t run = 0;
};

TEST(TestDefinition, TheFirstElementsTimeAndItsChildrenInOrder) {
    std::string error;
    const auto test = speedtest::LoadTestDefinition(kFixtures / "three.xml", &error);
    ASSERT_TRUE(test) << error;
    EXPECT_EQ(test->Time, "1000");
    ASSERT_EQ(test->Entries.size(), 3u);
    EXPECT_EQ(test->Entries[0].Function, "2+3");
    EXPECT_EQ(test->Entries[1].Multiply, "2.5");
    EXPECT_EQ(test->Entries[2].Multiply, "0");
}

TEST(TestDefinition, AMissingOrBrokenFileIsNoTestWithAReason) {
    for (const char* name : {"missing.xml", "broken.xml"}) {
        std::string error;
        EXPECT_FALSE(speedtest::LoadTestDefinition(kFixtures / name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(TestDefinition, TheShippedFileHasTests) {
    ::setenv("TALLIX_PROGRAM_DIR", TALLIX_SOURCE_RESOURCES, 1);
    const auto test = speedtest::LoadTestDefinition(speedtest::TestFilePath());
    ASSERT_TRUE(test);
    EXPECT_GT(test->Entries.size(), 2u);
    EXPECT_GT(std::stod(test->Time), 0);
}

TEST(RunCount, ReadAndRoundedHalfToEven) {
    const std::pair<const char*, long long> cases[] = {{"1", 1}, {"2.5", 2}, {"3.5", 4}, {"", 0},
                                                       {"0", 0}, {"-3", 0},  {"abc", 0}, {"1e30", 9200000000000000000}};
    for (const auto& [text, runs] : cases) EXPECT_EQ(speedtest::RunCount(text), runs) << text;
}

TEST_F(SpeedTestRun, ScoresThreeAndFourMeanFourPointsAnd56MHz) {
    const speedtest::TestDefinition test{"1200", {{"2+3", "1"}}};
    const auto result = speedtest::RunSpeedTest(test, 2, calc, engine, TimedRuns({400, 300}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Scores, (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(result->Mean, "3.5");
    EXPECT_EQ(result->Units, 4);
    EXPECT_EQ(speedtest::ProcessorMHz(result->Units), "56");
}

TEST_F(SpeedTestRun, AMeanOfTwoAndAHalfIsTwo) {
    const speedtest::TestDefinition test{"600", {{"2+3", "1"}}};
    const auto result = speedtest::RunSpeedTest(test, 2, calc, engine, TimedRuns({300, 200}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Units, 2);
}

TEST_F(SpeedTestRun, ARunTooShortForTheClockStillScores) {
    const speedtest::TestDefinition test{"1", {{"2+3", "1"}}};
    const auto result = speedtest::RunSpeedTest(test, 1, calc, engine, TimedRuns({0}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Scores[0], "1000000") << "one nanosecond";
}

TEST_F(SpeedTestRun, EveryEntryMovesTheBarAndMultiplyZeroEvaluatesNothing) {
    const auto test = speedtest::LoadTestDefinition(kFixtures / "three.xml");
    ASSERT_TRUE(test);
    std::vector<std::pair<std::size_t, std::size_t>> bar;
    std::vector<long long> runs;
    speedtest::RunHooks hooks;
    hooks.runStarted = [&](long long i, long long r) { runs.push_back(i * 10 + r); };
    hooks.entryDone = [&](std::size_t j, std::size_t n) { bar.emplace_back(j, n); };
    ASSERT_TRUE(speedtest::RunSpeedTest(*test, 2, calc, engine, hooks));
    EXPECT_EQ(runs, (std::vector<long long>{12, 22}));
    EXPECT_EQ(bar.size(), 6u);
    EXPECT_EQ(bar.back(), (std::pair<std::size_t, std::size_t>{3, 3}));
    EXPECT_EQ(calc.GetStrFormula(""), "7") << "the last entry is loaded though not evaluated";
}

TEST_F(SpeedTestRun, StopBeforeAnEntryEndsWithoutAScore) {
    const auto test = speedtest::LoadTestDefinition(kFixtures / "three.xml");
    bool stop = false;
    speedtest::RunHooks hooks;
    hooks.entryDone = [&](std::size_t j, std::size_t) { stop = j == 3; };
    hooks.stopRequested = [&] { return stop; };
    // Stop during the last entry of the first run: taken at the first entry of the second.
    EXPECT_FALSE(speedtest::RunSpeedTest(*test, 2, calc, engine, hooks));
    // During the last entry of the last run it has no effect.
    stop = false;
    EXPECT_TRUE(speedtest::RunSpeedTest(*test, 1, calc, engine, hooks));
}

TEST_F(SpeedTestRun, NoRunsOrNoEntriesRunNothing) {
    EXPECT_FALSE(speedtest::RunSpeedTest({"1000", {{"2", "1"}}}, 0, calc, engine, {}));
    EXPECT_FALSE(speedtest::RunSpeedTest({"1000", {}}, 3, calc, engine, {}));
}

}  // namespace
