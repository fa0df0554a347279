// The engine frame: creation and settings, events, pacing, the shared trace, refusal of nested
// calls, the pause-file location and the error tail.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "EngineTestSupport.h"
#include "numcore/NumCoreAliases.h"
#include "numcore/kernel/ProductCache.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

static_assert(std::is_same_v<NumCore___v0, NumCore> && std::is_same_v<NumCore___v3, _NumCore>);

using FrameTest = EngineTest;

TEST_F(FrameTest, BareMachineGivesZeroSettingsAndThePauseFileInTheDataFolder) {
    NumCore e(settings_);
    EXPECT_EQ(e.DevExact(), 0);
    EXPECT_EQ(e.LogrExact(), 0);
    EXPECT_EQ(e.RadExact(), 0);
    EXPECT_EQ(e.DelMoreMuch(), 0);
    EXPECT_EQ(e.DelMoreStep(), 0);
    EXPECT_EQ(e.CacheSize(), 0);
    EXPECT_EQ(e.ProcessorUsing(), 0);
    EXPECT_EQ(e.NumberType(), Normal);
    EXPECT_FALSE(e.UseCache());
    EXPECT_FALSE(e.DelMoreExist());
    EXPECT_FALSE(e.IsQuickRadical());
    EXPECT_EQ(e.ExpValue(), "");
    EXPECT_EQ(e.PiValue(), "");
    // The registry's absent values replace the intervals that bLoad set.
    EXPECT_EQ(e.UpdateSummIndex(), 0);
    EXPECT_EQ(e.UpdateMultiIndex(), 0);
    // No install folder: the pause file goes to the data folder, not to the file system's root.
    EXPECT_EQ(e.PauseFilePath(), platform::DataDir() / "Savecalc.wri");
    // An engine with its own settings object reads the process's store.
    NumCore own;
    EXPECT_EQ(own.UpdateSummIndex(), 0);
    SetPro("SummUpdate", "5");
    NumCore ownAgain;
    EXPECT_EQ(ownAgain.UpdateSummIndex(), 5);
}

TEST_F(FrameTest, InitSettingsReadsNumbersRoundedHalfToEvenAndSwitchesAsNotZero) {
    struct Case {
        const char* value;
        std::int32_t devExact;
    } cases[] = {{"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"", 0}, {" 7", 7}, {"-3.5", -4}, {"20x", 20}};
    for (const auto& c : cases) {
        SetPro("DevCount", c.value);
        NumCore e(settings_);
        EXPECT_EQ(e.DevExact(), c.devExact) << c.value;
    }
    SetPro("LogCount", "30");
    SetPro("RadCount", "40");
    SetPro("ExpValue", "2.718");
    SetPro("PiValue", "3,14");
    SetPro("TypeNum", "1");
    SetPro("DelMoreExist", "2");
    SetPro("DelMoreMuch", "8");
    SetPro("DelMoreStep", "9");
    SetPro("SummUpdate", "50");
    SetPro("MultiUpdate", "60");
    SetPro("CacheSize", "3");
    SetPro("UseCache", "-1");
    SetPro("ProcessorUsing", "75");
    SetPro("UseQuickRadical", "0");
    // UseCache loads the product cache at creation; without a file it would switch itself off.
    ASSERT_TRUE(platform::WriteFileAtomic(platform::WritablePath("Cache/cache3.bin"), kernel::ProductCache::Build(3)));
    NumCore e(settings_);
    EXPECT_EQ(e.LogrExact(), 30);
    EXPECT_EQ(e.RadExact(), 40);
    EXPECT_EQ(e.ExpValue(), "2.718");
    EXPECT_EQ(e.PiValue(), "3,14");  // kept as stored
    EXPECT_EQ(e.NumberType(), Extrem10);
    EXPECT_TRUE(e.DelMoreExist());
    EXPECT_EQ(e.DelMoreMuch(), 8);
    EXPECT_EQ(e.DelMoreStep(), 9);
    EXPECT_EQ(e.UpdateSummIndex(), 50);
    EXPECT_EQ(e.UpdateMultiIndex(), 60);
    EXPECT_EQ(e.CacheSize(), 3);
    EXPECT_TRUE(e.UseCache());
    EXPECT_EQ(e.ProcessorUsing(), 75);
    EXPECT_FALSE(e.IsQuickRadical());

    // bLoad puts the intervals back; a later InitSettings reads the registry again.
    e.bLoad();
    EXPECT_EQ(e.UpdateSummIndex(), 2000);
    EXPECT_EQ(e.UpdateMultiIndex(), 100);
    SetPro("SummUpdate", "7");
    e.InitSettings();
    EXPECT_EQ(e.UpdateSummIndex(), 7);
}

TEST_F(FrameTest, ProcessorUsingStaysWithinZeroToHundred) {
    for (auto [stored, expected] : std::vector<std::pair<const char*, int>>{
             {"250", 100}, {"-5", 0}, {"100", 100}, {"40000", 100}, {"1e30", 100}}) {
        SetPro("ProcessorUsing", stored);
        NumCore e(settings_);
        EXPECT_EQ(e.ProcessorUsing(), expected) << stored;
    }
    NumCore e(settings_);
    e.ProcessorUsing(101);
    EXPECT_EQ(e.ProcessorUsing(), 100);
    e.ProcessorUsing(-1);
    EXPECT_EQ(e.ProcessorUsing(), 0);
    e.ProcessorUsing(42);
    EXPECT_EQ(e.ProcessorUsing(), 42);
}

TEST_F(FrameTest, ADamagedNumberSettingReadsAsMissingAndIsLogged) {
    platform::LogRecorder log;
    SetPro("DevCount", "1e12");
    SetPro("TypeNum", "7");
    NumCore e(settings_);
    EXPECT_EQ(e.DevExact(), 0);
    EXPECT_EQ(e.NumberType(), Normal);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Entries()[0].text.find("DevCount"), std::string::npos);
}

TEST_F(FrameTest, PauseFileLivesInTheInstallFolderReadOnceAtCreation) {
    const auto folder = home_ / "install";
    std::filesystem::create_directories(folder);
    SetPro("", folder.string());
    NumCore e(settings_);
    EXPECT_EQ(e.PauseFilePath(), folder / "Savecalc.wri");
    SetPro("", "${DataDir}/elsewhere");
    EXPECT_EQ(e.PauseFilePath(), folder / "Savecalc.wri");
    NumCore later(settings_);
    EXPECT_EQ(later.PauseFilePath(), platform::DataDir() / "elsewhere" / "Savecalc.wri");
}

TEST_F(FrameTest, SettingActiveOrIndexCalculateRaisesItsEvent) {
    NumCore e(settings_);
    EventLog events;
    events.Attach(e);
    e.Active("PLUS");
    e.Active("STOP");
    e.IndexCalculate(12.5f);
    EXPECT_EQ(events.active, (std::vector<std::string>{"PLUS", "STOP"}));
    EXPECT_EQ(events.progress, (std::vector<float>{12.5f}));
    EXPECT_EQ(e.IndexCalculate(), 12.5f);
    // The list operations' outer progress is stored without an event.
    e.IndexCalculateUp(300.0f);
    EXPECT_EQ(events.progress.size(), 1u);
}

TEST_F(FrameTest, ADisconnectedHandlerHearsNothingMore) {
    NumCore e(settings_);
    int calls = 0;
    int id = 0;
    id = e.ConnectActiveChange([&](const std::string&) {
        ++calls;
        e.Disconnect(id);  // from inside its own event
    });
    e.Active("A");
    e.Active("B");
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameTest, WriteRunHistoryOfOneEngineSwitchesTheTraceOfAll) {
    NumCore first(settings_), second(settings_);
    first.WriteRunHistory(true);
    EXPECT_TRUE(second.WriteRunHistory());
    second.NumberType(Extrem10);
    second.SummIn("1", "2");
    second.CompareIt("1", "2");
    second.MinusIn("5", "3");
    EXPECT_EQ(TraceEntries(),
              (std::vector<std::string>{"Function: SummIn( 1,2)", "Function: CompareIt( 1,2)", "Function: MinusIn( 5,3)"}));
    first.WriteRunHistory(false);
    const auto before = TraceEntries().size();
    second.SummIn("1", "2");
    EXPECT_EQ(TraceEntries().size(), before);
}

TEST_F(FrameTest, PacingSleepsAfterEachSliceOfMoreThanTenMilliseconds) {
    std::uint32_t now = 1000;
    platform::SetClock([&] { return now += 4; });  // every look at the clock is 4 ms later
    std::vector<std::uint32_t> sleeps;
    platform::SetSleeper([&](std::uint32_t ms) { sleeps.push_back(ms); });
    for (auto [percent, ms] : std::vector<std::pair<int, std::uint32_t>>{{100, 0}, {50, 10}, {0, 20}, {75, 5}}) {
        auto e = MakeEngine();
        e->ProcessorUsing(percent);
        e->UpdateSummIndex(1);  // a turn at every column, so the loop paces at each
        sleeps.clear();
        EXPECT_EQ(e->SummIn(std::string(60, '1'), std::string(60, '2')), std::string(60, '3'));
        // Slices open at one look and close at the fourth (12 ms > 10 ms): 60 columns, 15 slices.
        EXPECT_EQ(sleeps, std::vector<std::uint32_t>(15, ms)) << percent;
    }
}

TEST_F(FrameTest, AnOperationCalledFromAHandlerOfARunningOneIsRefused) {
    auto e = MakeEngine();
    std::string nested = "untouched";
    OperationStatus nestedStatus = OperationStatus::Ok;
    int handlerCalls = 0;
    e->ConnectProgressChange([&](float) {
        if (handlerCalls++ == 1) {
            nested = e->SummIn("2", "2");
            nestedStatus = e->LastStatus();
        }
    });
    e->iSumm = true;
    const std::string sum = e->SummIn("123", "456");
    e->iSumm = false;
    EXPECT_EQ(nested, "");
    EXPECT_EQ(nestedStatus, OperationStatus::Busy);
    EXPECT_EQ(sum, "579");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    // Once the operation has ended, the same call works.
    EXPECT_EQ(e->SummIn("2", "2"), "4");

    // The same from the message loop.
    int turns = 0;
    platform::SetYieldHook([&] {
        if (turns++ == 0) nested = e->MinusIn("9", "1");
    });
    EXPECT_EQ(e->SummIn("1", "1"), "2");
    EXPECT_EQ(nested, "");
}

TEST_F(FrameTest, APauseThatCannotWriteItsFileGoesToTheErrorTail) {
    SetPro("", (home_ / "missing" / "folder").string());
    for (bool subtract : {false, true}) {
        auto e = MakeEngine();
        e->HandleForm(77);
        e->Commands("SAVE_MID_RESULT");
        e->iSumm = e->iMinus = true;
        messages_.Clear();
        const std::string r = subtract ? e->MinusIn("50", "1") : e->SummIn("50", "1");
        EXPECT_EQ(r, "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
        EXPECT_EQ(e->LastErrorNumber(), 76);
        EXPECT_EQ(e->Active(), "");  // not "STOP": nothing was paused
        EXPECT_EQ(log_->GetFunction(), subtract ? "MinusIn" : "SummIn");
        EXPECT_EQ(log_->GetModules(), subtract ? "NumCore" : "Functions");
        EXPECT_EQ(log_->TypeErrors(), "Public");
        EXPECT_EQ(log_->GetErrorsNumber(), 76);
        EXPECT_EQ(log_->HandleForm(), 77);
        EXPECT_EQ(messages_.Messages().size(), 1u);
    }
}

// A settings file that lacks SummUpdate, MultiUpdate or ProcessorUsing reads it as 0; that costs
// at most what the pacing slice allows: no more turns of the event loop than the shipped values
// give (not one at every column), and at most 20 ms of sleep after each 10 ms of work. The clock
// is the test's own, so the counts are the same on a loaded machine: each look at it stands for a
// millisecond of work, and a sleep moves it on by its length.
TEST_F(FrameTest, AMissingIntervalOrShareDoesNotThrottleTheSum) {
    struct Cost {
        std::int64_t yields = 0, worked = 0, slept = 0;
    } cost;
    std::uint32_t now = 0;
    platform::SetClock([&] {
        ++cost.worked;
        return ++now;
    });
    platform::SetSleeper([&](std::uint32_t ms) {
        cost.slept += ms;
        now += ms;
    });
    platform::SetYieldHook([&] { ++cost.yields; });
    const std::string a(3000000, '4'), b(3000000, '5');
    const std::pair<const char*, const char*> shipped[] = {
        {"SummUpdate", "2000"}, {"MultiUpdate", "100"}, {"ProcessorUsing", "100"}};
    // The cost of the sum with every shipped value but `lacking`.
    const auto run = [&](const std::string& lacking) {
        for (const auto& [name, value] : shipped) SetPro(name, name == lacking ? "" : value);
        cost = {};
        NumCore e(settings_);
        e.NumberType(Extrem10);
        e.iSumm = true;
        EXPECT_EQ(e.SummIn(a, b), std::string(a.size(), '9'));
        return cost;
    };
    const Cost whole = run("");
    EXPECT_GT(whole.yields, 0);
    EXPECT_EQ(whole.slept, 0);
    for (const auto& [name, value] : shipped) {
        const Cost lacking = run(name);
        EXPECT_LE(lacking.yields, whole.yields) << name << " missing";
        EXPECT_LE(lacking.slept, 2 * lacking.worked + 20) << name << " missing: " << lacking.slept << " ms slept after "
                                                          << lacking.worked << " ms of work";
    }
}

}  // namespace
}  // namespace numcore::testing
