#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TallixpTestSupport.h"
#include "platform/EventLoop.h"
#include "platform/LogSink.h"
#include "tallixp/app/StartLog.h"

using namespace tallixp;
using namespace tallixp::testing;

namespace {
// Installs a clock for the test and restores the real one afterwards.
class FakeClock {
public:
    explicit FakeClock(std::function<std::uint32_t()> clock) : previous_(platform::SetClock(std::move(clock))) {}
    ~FakeClock() { platform::SetClock(previous_); }

private:
    std::function<std::uint32_t()> previous_;
};

std::string LogText(const fs::path& data) {
    return platform::ReadFileBytes(data / "start.log").value_or("<none>");
}
}  // namespace

TEST_F(TallixpTest, StartLogIsUntouchedWhileOff) {
    g().UseStartLog = false;
    StartNewLog(g());
    WriteStartLog(g(), "FirstRun");
    WriteLoadTime(g());
    EXPECT_FALSE(fs::exists(data_ / "start.log"));
}

TEST_F(TallixpTest, StartLogLinesCarryTheTimerReading) {
    g().UseStartLog = true;
    std::uint32_t now = 512;
    FakeClock clock([&] { return now; });
    StartNewLog(g());
    WriteStartLog(g(), "FirstRun");
    g().StartTime = 1000;
    now = 4250;
    WriteLoadTime(g());

    const std::string log = LogText(data_);
    const std::string head = "\r\n\r\n\r\n\r\nNew start log, now: ";
    ASSERT_EQ(log.compare(0, head.size(), head), 0) << log;
    // dd.mm.yyyy hh:mm:ss
    const std::size_t dateEnd = log.find("\r\n", head.size());
    EXPECT_EQ(dateEnd - head.size(), 19u);
    EXPECT_EQ(log.substr(dateEnd), "\r\nFirstRun, time: 512 ms\r\nFULL LOAD TIME: 3250 ms\r\n");
}

TEST_F(TallixpTest, AStartLogThatCannotBeWrittenIsReportedOnceAndStopsNothing) {
    g().UseStartLog = true;
    g().DataFolder = data_ / "missing" / "deeper";
    platform::LogRecorder problems;
    WriteStartLog(g(), "one");
    WriteStartLog(g(), "two");
    EXPECT_EQ(problems.Entries().size(), 1u);
    EXPECT_TRUE(problems.Contains("start.log"));
}

TEST(Calibration, ValuePerTrialIsReadsOver1540RoundedHalfToEven) {
    EXPECT_EQ(CalibrationValue(1540000), 1000);
    EXPECT_EQ(CalibrationValue(769), 0);
    EXPECT_EQ(CalibrationValue(771), 1);
    EXPECT_EQ(CalibrationValue(770), 0) << "exactly one half goes to the even neighbour";
    EXPECT_EQ(CalibrationValue(2310), 2);
}

TEST_F(TallixpTest, CalibrationKeepsTheBestTrialAndStoresIt) {
    // Trials that manage 900, 1000, 950, 980 and 990 steps: the timer advances 80 ms after
    // that many times 1540 reads.
    const std::int64_t steps[] = {900, 1000, 950, 980, 990};
    int trial = -1;
    std::int64_t reads = 0;
    std::uint32_t base = 0;
    bool starting = true;
    FakeClock clock([&]() -> std::uint32_t {
        if (starting) {  // the reading t0 of a trial
            starting = false;
            ++trial;
            reads = 0;
            base += 1000;
            return base;
        }
        if (++reads == steps[trial] * 1540) {
            starting = true;
            return base + 80;
        }
        return base + 1;
    });
    g().MultiUpdate = 5;
    EXPECT_EQ(CalibrateSpeed(g()), 1000);
    EXPECT_EQ(trial, 4);
    EXPECT_EQ(g().MultiUpdate, 1000);
    EXPECT_EQ(User(kProKey, "MultiUpdate"), "1000");
}

TEST_F(TallixpTest, CalibrationRunsOnlyAtTheFirstStartWhileNoSkinIsRecorded) {
    // Every read advances 1 ms: each trial counts 80 reads.
    std::uint32_t now = 0;
    FakeClock clock([&] { return ++now; });
    SetUser(kProKey, "MultiUpdate", "100");

    g().SpeedCalibrationDue = false;
    EXPECT_FALSE(CalibrateOnFirstStart(g())) << "a later start keeps the stored result";
    EXPECT_EQ(User(kProKey, "MultiUpdate"), "100");

    g().SpeedCalibrationDue = true;
    SetUser(kProSkinsKey, "Default", "Blue");
    EXPECT_FALSE(CalibrateOnFirstStart(g())) << "a recorded skin means no calibration";
    EXPECT_FALSE(g().SpeedCalibrationDue);

    g().SpeedCalibrationDue = true;
    SetUser(kProSkinsKey, "Default", "");
    EXPECT_TRUE(CalibrateOnFirstStart(g()));
    EXPECT_EQ(User(kProKey, "MultiUpdate"), std::to_string(CalibrationValue(80)));
    EXPECT_FALSE(CalibrateOnFirstStart(g())) << "once per start at most";
}

TEST_F(TallixpTest, ADamagedStoredSpeedIsMeasuredAgainWhateverSkinIsRecorded) {
    std::uint32_t now = 0;
    FakeClock clock([&] { return ++now; });
    SetUser(kProSkinsKey, "Default", "Blue");
    for (const char* damaged : {"", "abc", "-5", "12x", "99999999999"}) {
        SetUser(kProKey, "MultiUpdate", damaged);
        EXPECT_FALSE(StoredSpeedIsSound(g())) << damaged;
        g().SpeedCalibrationDue = true;
        EXPECT_TRUE(CalibrateOnFirstStart(g())) << damaged;
        EXPECT_EQ(User(kProKey, "MultiUpdate"), std::to_string(CalibrationValue(80)));
        EXPECT_TRUE(StoredSpeedIsSound(g()));
    }
}
