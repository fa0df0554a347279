/*
 * Feeds number text to SummIn, MinusIn and CompareIt and checks the digits, the status and what a
 * client sees through events. Tables cover the edge cases, and a fixture file adds a thousand
 * random pairs. Where timing matters, the tests replace the yield hook and the clock, so a stop or
 * a pause falls on a known column. The pause tests interrupt one engine, read the three lines it
 * wrote, and finish the operation in a second engine that is given only those lines.
 */
#include <filesystem>
// Addition, subtraction and comparison: results, events, progress, cancel, pause and resume.
#include <fstream>
#include <random>
#include <sstream>

#include "EngineTestSupport.h"
#include "numcore/kernel/Pace.h"

namespace numcore::testing {
namespace {

using SumTest = EngineTest;

// A zero result is the empty string, not "0". Operands may have leading zeros, outer spaces, a
// comma for the point or a bare point, and the result drops needless zeros: 1.55 + 2.25 gives 3.8,
// not 3.80.
TEST_F(SumTest, AdditionCases) {
    struct Case {
        const char* g;
        const char* d;
        const char* sum;
    } cases[] = {
        {"0", "0", ""},
        {"", "", ""},
        {"0", "5", "5"},
        {"007", "1", "8"},
        {".5", "5.", "5.5"},
        {"0.5", "0.5", "1"},
        {"1,25", "1", "2.25"},
        {" 2 ", "3", "5"},
        {"999", "1", "1000"},
        {"1999999", "1", "2000000"},                  // carry into a six-digit high part
        {"99999999999", "1", "100000000000"},         // and into a long one
        {"123456789012", "0.5", "123456789012.5"},
        {"-5", "3", "-2"},
        {"5", "-3", "2"},
        {"-2", "-3", "-5"},
        {"-0", "-0", ""},
        {"-", "-", ""},
        {"-0", "5", "5"},
        {"-.5", "1", "0.5"},
        {"1.55", "2.25", "3.8"},
        {"0.001", "0.999", "1"},
        {"-1.5", "-0.5", "-2"},
    };
    // One engine serves all rows, so a row also shows that the calls before it left nothing behind
    // that changes a sum.
    auto e = MakeEngine();
    for (const auto& c : cases) {
        EXPECT_EQ(e->SummIn(c.g, c.d), c.sum) << c.g << " + " << c.d;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    // Raw digit strings, as the carry into a long high part uses them.
    EXPECT_EQ(e->SummIn("0999", "0001", false, true), "1000");
}

// A lone "-" counts as zero on either side, and equal operands give the empty string. Operands of
// unlike sign turn into an addition: 5 less -3 is 8.
TEST_F(SumTest, SubtractionCases) {
    struct Case {
        const char* num;
        const char* min;
        const char* diff;
    } cases[] = {
        {"5", "5", ""},
        {"3", "5", "-2"},
        {"5", "3.25", "1.75"},
        {"0.5", "0.25", "0.25"},
        {"5", "-3", "8"},
        {"-5", "3", "-8"},
        {"-5", "-3", "-2"},
        {"12", "-.5", "12.5"},
        {"-.5", "12", "-12.5"},
        {"-0", "0", ""},
        {"", "", ""},
        {"1000000", "1", "999999"},
        {"0,75", "1", "-0.25"},
        {"100", "99.99", "0.01"},
        {"5.", "3", "2"},
        {"007", "7", ""},
        {"-", "12", "-12"},
        {"5", "-", "5"},
    };
    // iMinus turns on progress and pausing; the digits must be the same with it and without it.
    for (bool flag : {false, true}) {
        auto e = MakeEngine();
        e->iMinus = flag;
        for (const auto& c : cases) {
            EXPECT_EQ(e->MinusIn(c.num, c.min), c.diff) << c.num << " - " << c.min << (flag ? " with iMinus" : "");
            EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        }
    }
}

TEST_F(SumTest, TextThatIsNoNumberGivesDigitsNotAnError) {
    // Nothing is validated: such text gives meaningless digits, never a failure or a message.
    auto e = MakeEngine();
    // The literal with byte 255 is in two parts because a hex escape takes in every hex digit that
    // follows, so the 9 would join it. That byte is negative where char is signed.
    for (auto [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"1a", "2"}, {"1.2.3", "1"}, {"x", "yz"}, {"9\xff" "9", "1"}, {"--5", "3"}, {"1.5.", "0.25"}}) {
        e->SummIn(a, b);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << a << " + " << b;
        e->MinusIn(a, b);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << a << " - " << b;
        // Subtraction is not symmetric, so the odd text has to stand on each side once.
        e->MinusIn(b, a);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << b << " - " << a;
        e->CompareIt(a, b);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << a << " ? " << b;
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

// The operands differ in their 21st digit, while a double holds about 16. As doubles both become
// 1E20, yet the subtraction must still find -1.
TEST_F(SumTest, ExactOperationsStayExactInTheDoubleMode) {
    auto e = MakeEngine();
    e->NumberType(Normal);
    EXPECT_EQ(e->MinusIn("100000000000000000001", "100000000000000000002"), "-1");
    EXPECT_EQ(e->MinusIn("12345678901234567890.5", "12345678901234567890.25"), "0.25");
    EXPECT_EQ(e->SummIn("-100000000000000000002", "100000000000000000001"), "-1");
    // CompareIt itself compares doubles in this mode.
    EXPECT_EQ(e->CompareIt("100000000000000000001", "100000000000000000002"), ResultRight);
}

// ResultRight means equal. The two expected columns differ in one row, the 21-digit integers that
// become the same double. The pair near 1E-21 still differs in Normal, because a double keeps its
// leading digits however small the value is.
TEST_F(SumTest, ComparisonCases) {
    struct Case {
        const char* f;
        const char* s;
        compResults digits;
        compResults doubles;
    } cases[] = {
        {"1.5", "1.50", ResultRight, ResultRight},
        {"10", "9", MaxToFirst, MaxToFirst},
        {"-5", "-3", MinToFirst, MinToFirst},
        {"-3", "-5", MaxToFirst, MaxToFirst},
        {"-1", "0", MinToFirst, MinToFirst},
        {"05", "5", ResultRight, ResultRight},
        {"-0", "0", ResultRight, ResultRight},
        {"-0", "5", MinToFirst, MinToFirst},
        {"", "", ResultRight, ResultRight},
        {"", "0,0", ResultRight, ResultRight},
        {".5", "0.5", ResultRight, ResultRight},
        {"5.", "5", ResultRight, ResultRight},
        {"1,25", "1.3", MinToFirst, MinToFirst},
        {"100000000000000000001", "100000000000000000002", MinToFirst, ResultRight},
        {"-0.000000000000000000001", "-0.000000000000000000002", MaxToFirst, MaxToFirst},
    };
    auto e = MakeEngine();
    for (const auto& c : cases) {
        // The mode is set before each comparison, as the same engine goes through all three for
        // every row.
        e->NumberType(Extrem10);
        EXPECT_EQ(e->CompareIt(c.f, c.s), c.digits) << c.f << " ? " << c.s;
        e->NumberType(Extrem256);
        EXPECT_EQ(e->CompareIt(c.f, c.s), c.digits) << c.f << " ? " << c.s;
        e->NumberType(Normal);
        EXPECT_EQ(e->CompareIt(c.f, c.s), c.doubles) << c.f << " ? " << c.s << " as doubles";
    }
}

TEST_F(SumTest, ALongComparisonLetsTheMessageLoopRunEveryThousandDigits) {
    auto e = MakeEngine();
    int turns = 0;
    platform::SetYieldHook([&] { ++turns; });
    // 2501 digits that differ only in the last one, so the comparison cannot end early; it yields
    // after 1000 and after 2000 digits.
    const std::string a = std::string(2500, '7') + "1", b = std::string(2500, '7') + "2";
    EXPECT_EQ(e->CompareIt(a, b), MinToFirst);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(e->CompareIt("0." + a, "0." + b), MinToFirst);
    // The counter is not reset: two turns from the integers and two from the fraction digits.
    EXPECT_EQ(turns, 4);
}

TEST_F(SumTest, AgreesWithPythonDecimalOnAThousandRandomPairs) {
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/sum_cases.txt");
    ASSERT_TRUE(in) << "sum_cases.txt missing";
    auto e = MakeEngine();
    std::string line;
    int count = 0, failures = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) f.push_back(field);
        if (line.back() == '\t') f.push_back("");
        // Fatal, because the checks below index up to f[4]. The fields are the two operands, their
        // sum, their difference and the order as the number of a compResults value.
        ASSERT_GE(f.size(), 5u) << line.substr(0, 80);
        ++count;
        const std::string sum = e->SummIn(f[0], f[1]);
        const std::string diff = e->MinusIn(f[0], f[1]);
        const int order = e->CompareIt(f[0], f[1]);
        if (sum != f[2] || diff != f[3] || order != std::stoi(f[4])) {
            ADD_FAILURE() << "line " << count << ": " << f[0] << " and " << f[1] << "\n sum  " << sum << "\n want "
                          << f[2] << "\n diff " << diff << "\n want " << f[3] << "\n order " << order;
            // Stops at the sixth mismatch so that a broken engine does not flood the log. The
            // count check after the loop then usually fails as well.
            if (++failures > 5) break;
        }
    }
    // Catches a shortened file, which would otherwise pass with fewer pairs.
    EXPECT_EQ(count, 1000);
}

TEST_F(SumTest, ACompletedAdditionClearsActiveWithOneEvent) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->Active("PLUS");  // a resume marker does not stop anything
    // Setting Active raises an event itself; clearing the log leaves only what the addition sends.
    events.active.clear();
    EXPECT_EQ(e->SummIn("12", "30"), "42");
    EXPECT_EQ(events.active, std::vector<std::string>{""});
    EXPECT_EQ(e->Active(), "");

    // Mixed signs end with the event of the nested subtraction only.
    events.active.clear();
    // -12 + 30 is handed to the subtraction 30 - 12. If both levels reported their end, two
    // entries would show here.
    EXPECT_EQ(e->SummIn("-12", "30"), "18");
    EXPECT_EQ(events.active, std::vector<std::string>{""});

    // A zero operand returns before the loop: no event.
    events.active.clear();
    EXPECT_EQ(e->SummIn("0", "5"), "5");
    EXPECT_TRUE(events.active.empty());

    events.active.clear();
    EXPECT_EQ(e->MinusIn("30", "12"), "18");
    EXPECT_EQ(events.active, std::vector<std::string>{""});
}

// Empty text is also the result of a zero sum, so only LastStatus tells a cancelled call from a
// zero. The engine leaves STOP set, which is why the second and third calls are cancelled too.
TEST_F(SumTest, AnOperationStartedWhileStopIsSetReturnsNothingAndSaysSo) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->Active("STOP");
    events.active.clear();
    EXPECT_EQ(e->SummIn("12", "30"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(e->MinusIn("12", "30"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(e->SummIn("-12", "-30"), "");  // not "-": the nested sum was cancelled
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(e->Active(), "STOP");
    EXPECT_TRUE(events.active.empty());
}

TEST_F(SumTest, ProgressRunsFromZeroToThousandWhileTheFlagIsSet) {
    auto e = MakeEngine();
    e->UpdateSummIndex(2000);
    EventLog events;
    events.Attach(*e);
    e->CurrentForm("frmMain");
    EXPECT_EQ(e->SummIn("11111", "22222"), "33333");
    EXPECT_TRUE(events.progress.empty());
    EXPECT_EQ(e->ProgressType(), "");

    e->iSumm = true;
    EXPECT_EQ(e->SummIn("11111", "22222"), "33333");
    // Five columns counted from 0 give i / 4 * 1000, so the first event is 0 and the last 1000.
    EXPECT_EQ(events.progress, (std::vector<float>{0, 250, 500, 750, 1000}));
    EXPECT_EQ(e->ProgressType(), "LOAD");
    e->iSumm = false;

    events.progress.clear();
    e->iMinus = true;
    EXPECT_EQ(e->MinusIn("5555", "1111"), "4444");
    // The subtraction reports after a column is done: four columns give 250 to 1000, with no event
    // at 0.
    EXPECT_EQ(events.progress, (std::vector<float>{250, 500, 750, 1000}));
    e->iMinus = false;
}

TEST_F(SumTest, ProgressOfALongAdditionStepsThroughTheScaleWithoutAnEventPerDigit) {
    auto e = MakeEngine();
    e->UpdateSummIndex(2000);
    EventLog events;
    events.Attach(*e);
    e->iSumm = true;
    const std::size_t n = 100000;
    // 4 + 5 never carries, so the expected sum is simply a run of nines.
    EXPECT_EQ(e->SummIn(std::string(n, '4'), std::string(n, '5')), std::string(n, '9'));
    ASSERT_FALSE(events.progress.empty());
    EXPECT_EQ(events.progress.front(), 0.0f);
    EXPECT_EQ(events.progress.back(), 1000.0f);
    EXPECT_LE(events.progress.size(), 1100u);
    EXPECT_GE(events.progress.size(), 1000u);  // every step of the scale is shown
    // Strictly rising: no value is sent twice and none goes back. On a scale of 1000 this comes to
    // about one event per unit for 100000 columns.
    for (std::size_t i = 1; i < events.progress.size(); ++i) ASSERT_LT(events.progress[i - 1], events.progress[i]);
}

// RULED: an interval of 0 (what a settings file without SummUpdate gives) yields by time, after
// each 10 ms of work, not at every column: a yield per column made long sums 100 times slower.
TEST_F(SumTest, WithIntervalZeroTheAdditionYieldsByTimeAndCompletes) {
    auto e = MakeEngine();
    e->UpdateSummIndex(0);
    int turns = 0;
    platform::SetYieldHook([&] { ++turns; });
    std::uint32_t now = 1000;
    // SetClock hands back the clock it replaces. That one is put back below, since this lambda
    // refers to the local now.
    const auto oldClock = platform::SetClock([&] { return now; });
    EXPECT_EQ(e->SummIn("123456", "654321"), "777777");
    EXPECT_EQ(turns, 1);  // the first look at the clock
    // The clock is read every 4096 columns: a clock that stands still gives the first turn only,
    // one that moves 10 ms at each reading a turn at each of the 9 readings.
    const std::string a(4096 * 8 + 5, '4'), b(4096 * 8 + 5, '5');
    // 4096 * 8 + 5 is 32773 columns, so the clock is read at columns 0, 4096 and so on up to
    // 32768, nine times in all.
    for (const auto& [step, want] : {std::pair{0u, 1}, std::pair{10u, 9}}) {
        turns = 0;
        // Without the reset, the assignment would build the new engine while the old one still
        // exists.
        e.reset();
        e = MakeEngine();
        e->UpdateSummIndex(0);
        // The copy is needed because C++17 does not let a lambda capture a structured binding
        // directly.
        platform::SetClock([&, step = step] { return now += step; });
        EXPECT_EQ(e->SummIn(a, b), std::string(a.size(), '9'));
        EXPECT_EQ(turns, want) << step;
    }
    platform::SetClock(oldClock);
    e->UpdateSummIndex(2);
    turns = 0;
    EXPECT_EQ(e->SummIn("123456", "654321"), "777777");
    EXPECT_EQ(turns, 3);  // columns 0, 2 and 4
    turns = 0;
    e->iMinus = true;
    EXPECT_EQ(e->MinusIn("654321", "123456"), "530865");
    EXPECT_EQ(turns, 1);  // the subtraction yields once, before its columns
}

TEST_F(SumTest, StopDuringAMillionDigitAdditionEndsItWithinOneYield) {
    auto e = MakeEngine();
    e->UpdateSummIndex(2000);
    e->iSumm = true;
    EventLog events;
    events.Attach(*e);
    // A fixed seed gives the same digits in every run.
    std::mt19937 rng(7);
    std::string a(1000000, '0'), b(1000000, '0');
    for (auto& c : a) c = static_cast<char>('0' + rng() % 10);
    for (auto& c : b) c = static_cast<char>('0' + rng() % 10);
    // A nonzero first digit keeps both operands at their full million digits, so the last column
    // is 999999.
    a[0] = b[0] = '7';
    int turns = 0, turnsAfterStop = 0;
    bool stopped = false;
    platform::SetYieldHook([&] {
        // Tested before stopped can be set, so the fifth turn does not count itself. Any later
        // yield does, and the test expects none.
        if (stopped) ++turnsAfterStop;
        if (++turns == 5) {
            e->Active("STOP");
            stopped = true;
        }
    });
    // The clock stands still: the turns are the columns' alone, not the pause points of the
    // passes over the operands before them.
    auto previousClock = platform::SetClock([] { return std::uint32_t{0}; });
    numcore::kernel::PauseTaken();
    events.active.clear();
    EXPECT_EQ(e->SummIn(a, b), "");
    platform::SetClock(previousClock);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(turnsAfterStop, 0);
    EXPECT_EQ(events.active, std::vector<std::string>{"STOP"});  // the client's own setting only
    EXPECT_EQ(e->Active(), "STOP");
    // The progress stopped where the fifth turn was (column 8000 of 999999).
    EXPECT_NEAR(events.progress.back(), 8000.0 / 999999.0 * 1000.0, 0.01);
}

// Splits "SummIn (a,b)" into its name and operands, as the calculation driver does.
struct Record {
    std::string name, first, second;
};
// Expects exactly one comma, which holds because the engine records its operands with a point:
// "1,55" is written as 1.55. In "SummIn (1.55,2.25)" the bracket search stops at 6 and the comma
// is at 12, so first is the 4 characters from 8 and second the 4 from 13.
Record ParseArgs(const std::string& line) {
    Record r;
    const auto open = line.find(" (");
    const auto comma = line.find(',', open);
    r.name = line.substr(0, open);
    r.first = line.substr(open + 2, comma - open - 2);
    r.second = line.substr(comma + 1, line.size() - comma - 2);
    return r;
}

// Pauses an operation at a chosen moment and finishes it from its record. Tests compare the
// returned text with the uninterrupted result, and may look at the record itself afterwards.
class PauseResumeTest : public EngineTest {
protected:
    // Runs the operation with a pause requested at the given turn of the message loop (0: before
    // the call), checks the pause, then resumes it from the file the way the driver does.
    std::string PauseAndResume(const std::string& op, const std::string& a, const std::string& b, int pauseTurn,
                               bool pauseFromProgress = false) {
        auto e = MakeEngine();
        // An interval of 1 yields at every column of an addition, so pauseTurn 1 falls on column
        // 0, 2 on column 1 and so on.
        e->UpdateSummIndex(1);
        // The flags must be set: without them a pause request is ignored and no record is written.
        e->iSumm = e->iMinus = true;
        EventLog events;
        events.Attach(*e);
        int turns = 0, progressCalls = 0;
        if (pauseTurn == 0) e->Commands("SAVE_MID_RESULT");
        // A subtraction yields only once, before its columns. Progress events are the way to ask
        // for a pause in the middle of them.
        if (pauseFromProgress)
            e->ConnectProgressChange([&](float) {
                if (++progressCalls == pauseTurn) e->Commands("SAVE_MID_RESULT");
            });
        else
            platform::SetYieldHook([&] {
                if (++turns == pauseTurn) e->Commands("SAVE_MID_RESULT");
            });
        const std::string paused = op == "SummIn" ? e->SummIn(a, b) : e->MinusIn(a, b);
        // The hook refers to e and the local counters, so it is taken out before the second engine
        // runs and yields.
        platform::SetYieldHook(nullptr);
        EXPECT_EQ(paused, "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Paused);
        EXPECT_EQ(e->Active(), "STOP");
        EXPECT_TRUE(std::find(events.active.begin(), events.active.end(), "STOP") == events.active.end())
            << "a pause sets STOP without an event";
        const auto lines = PauseFileLines(*e);
        EXPECT_EQ(lines.size(), 3u);
        // EXPECT lets the test go on, so this return keeps the lines below from indexing a record
        // that is too short.
        if (lines.size() != 3) return "<no pause file>";
        EXPECT_EQ(lines[0], e->ArgMidResult());
        EXPECT_EQ(lines[1], e->MidResult());
        EXPECT_EQ(lines[2], e->StepCalculate());
        lastRecord_ = lines;

        // A new engine, as after a restart: only the file is kept.
        auto r = MakeEngine();
        r->UpdateSummIndex(1);
        // The partial digits and the step must be in place before the call. Passing true as the
        // third argument makes the operation go on from them instead of starting at its first
        // column.
        r->MidResult(lines[1]);
        r->StepCalculate(lines[2]);
        const Record rec = ParseArgs(lines[0]);
        r->Active("PLUS");
        r->iSumm = r->iMinus = true;
        const std::string resumed =
            rec.name == "SummIn" ? r->SummIn(rec.first, rec.second, true) : r->MinusIn(rec.first, rec.second, true);
        EXPECT_EQ(r->LastStatus(), OperationStatus::Ok);
        EXPECT_EQ(r->Active(), "");
        return resumed;
    }
    // The three lines of the latest pause: operation with operands, digits so far, step. Each call
    // of PauseAndResume that finds a full record replaces them.
    std::vector<std::string> lastRecord_;
};

TEST_F(PauseResumeTest, ARecordIsWrittenAtTheTopOfAColumn) {
    EXPECT_EQ(PauseAndResume("SummIn", "1,55", "2.25", 1), "3.8");
    // Paused after the turn at column 0: column 0 (5 + 5, carry 1) is done.
    EXPECT_EQ(lastRecord_, (std::vector<std::string>{"SummIn (1.55,2.25)", "0", "1"}));

    EXPECT_EQ(PauseAndResume("SummIn", "12.5", "100", 0), "112.5");
    // Nothing is computed yet, so the digits are empty and the step is 0. The operands are already
    // padded to the same number of decimals: 100 is recorded as 100.0.
    EXPECT_EQ(lastRecord_, (std::vector<std::string>{"SummIn (12.5,100.0)", "", "0"}));

    // The subtraction pauses before the column it is about to compute.
    EXPECT_EQ(PauseAndResume("MinusIn", "1000000", "1", 3, true), "999999");
    // The step of a subtraction counts from 1 and names the next column. Three columns of 1000000
    // - 1 give 999, so 4 is next; a pause before any column records 1, as in the case below.
    EXPECT_EQ(lastRecord_, (std::vector<std::string>{"MinusIn (1000000,0000001)", "999", "4"}));
    EXPECT_EQ(PauseAndResume("MinusIn", "3", "5.5", 0), "-2.5");
    EXPECT_EQ(lastRecord_, (std::vector<std::string>{"MinusIn (3.0,5.5)", "", "1"}));
}

TEST_F(PauseResumeTest, AResumeGivesTheUninterruptedResultWhateverWasPending) {
    std::mt19937 rng(11);
    // With lo '8' the remainder is taken by 2, so only 8 and 9 occur; with '0' all ten digits can.
    auto digits = [&](std::size_t n, char lo = '0') {
        std::string s(n, '0');
        for (auto& c : s) c = static_cast<char>(lo + rng() % ('9' - lo + 1));
        return s;
    };
    // Runs each operation without a pause to give the expected text.
    auto reference = MakeEngine();
    for (int round = 0; round < 40; ++round) {
        // Runs of nines make carries and borrows cross the pause.
        std::string a = digits(20 + rng() % 60, round % 2 ? '8' : '0');
        std::string b = digits(10 + rng() % 60, round % 2 ? '8' : '0');
        if (round % 3 == 0) a = "-" + a;
        if (round % 4 == 0) b = "-" + b;
        if (round % 5 == 1) a.insert(a.size() / 2, ".");
        if (round % 7 == 1) b.insert(b.size() / 3, ",");
        // At most 8, while a has at least 20 digits, so the pause comes before the last column.
        const int turn = 1 + static_cast<int>(rng() % 8);
        for (const std::string op : {"SummIn", "MinusIn"}) {
            const std::string expected = op == "SummIn" ? reference->SummIn(a, b) : reference->MinusIn(a, b);
            // Additions of same-sign operands pause at a yield; the others inside their column
            // loops through progress events.
            const bool sameSign = text::Negative(a) == text::Negative(b);
            // True when the work is an addition: SummIn with like signs or MinusIn with unlike
            // ones. For -5 less 3, both sides of the comparison are false, so it counts as one.
            const bool yields = (op == "SummIn") == sameSign;
            EXPECT_EQ(PauseAndResume(op, a, b, turn, !yields), expected)
                << op << "(" << a << "," << b << ") paused at " << turn;
        }
    }
}

TEST_F(PauseResumeTest, TheSignOfANegatedSumSurvivesAPause) {
    EXPECT_EQ(PauseAndResume("SummIn", "-999.95", "-0.05", 1), "-1000");
    // The sign stays with the operands and the partial digits carry none: 5 + 5 in column 0 leaves
    // 0 and a carry. The resumed call works out the sign again from the operands.
    EXPECT_EQ(lastRecord_, (std::vector<std::string>{"SummIn (-999.95,-0.05)", "0", "1"}));
    // Turn 1 is the subtraction's own, before it hands over to the addition.
    EXPECT_EQ(PauseAndResume("MinusIn", "-999.95", "0.05", 2), "-1000");
    // The record names the operation that was called, although an addition did the columns. The
    // resume has to enter through MinusIn again to get the right sign.
    EXPECT_EQ(lastRecord_, (std::vector<std::string>{"MinusIn (-999.95,0.05)", "0", "1"}));
}

TEST_F(SumTest, WithoutTheFlagAPauseRequestIsIgnored) {
    auto e = MakeEngine();
    // One request stands over both calls below, and neither acts on it, as iSumm and iMinus are
    // not set.
    e->Commands("SAVE_MID_RESULT");
    EXPECT_EQ(e->SummIn("1.55", "2.25"), "3.8");
    EXPECT_EQ(e->MinusIn("5", "3"), "2");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    EXPECT_FALSE(std::filesystem::exists(e->PauseFilePath()));
}

// Each row breaks the record in its own way: two digits for one finished column, a step that is no
// number, one far beyond the three columns of 1.55 + 2.25, a fraction, and a negative step.
TEST_F(SumTest, ADamagedPauseRecordIsAnErrorNotAWrongNumber) {
    struct Case {
        const char* mid;
        const char* step;
    } cases[] = {{"12", "1"}, {"", "x"}, {"", "99"}, {"0", "1.5"}, {"", "-1"}};
    for (const auto& c : cases) {
        auto e = MakeEngine();
        e->MidResult(c.mid);
        e->StepCalculate(c.step);
        // Emptied here so that the check below sees only what the resume itself reports.
        messages_.Clear();
        EXPECT_EQ(e->SummIn("1.55", "2.25", true), "") << c.mid << "/" << c.step;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
        EXPECT_EQ(e->LastErrorNumber(), 5);
        EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user
        // The subtraction must refuse such a record too, not only the addition.
        EXPECT_EQ(e->MinusIn("3.55", "2.25", true), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    }
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

}  // namespace
}  // namespace numcore::testing
