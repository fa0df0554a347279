/*
 * Checks division and remainder on numbers held as decimal text. DevideIn returns the quotient as
 * text, while ModIn returns the remainder and leaves the whole quotient in ModDevInt; both report
 * how they ended through LastStatus. Fixed tables pin down the edge cases, and fixture lines and
 * random long numbers check the digits against independent answers. The later tests stop work part
 * way: STOP in Active cancels it, SAVE_MID_RESULT in Commands pauses it, and the saved MidResult
 * and StepCalculate let a call with the resume argument finish it.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "EngineTestSupport.h"
#include "numcore/kernel/Natural.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

using DevideTest = EngineTest;

// One division and its expected text. The quotient is cut, not rounded: 2 / 3 with exact 2 gives
// 0.66.
struct DivCase {
    const char* num;
    const char* dev;
    // Not simply the number of fraction digits: 5 / 12 with 3 gives 0.4166, and 1 / 1000 with 2
    // still gives 0.001. Zero or a negative value asks for the whole part only, so 7 / 2 with -3
    // gives 3.
    int exact;
    const char* quotient;
};

// Inputs may have a comma as decimal sign, a bare leading or trailing point, and leading zeros;
// the quotient comes back with a point and a leading 0. A minus sign is dropped when the whole
// part is zero, so -1 / 2 with exact 0 gives 0.
const DivCase kDivisions[] = {
    {"7", "2", 3, "3.5"},         {"1", "3", 5, "0.33333"},      {"2", "3", 2, "0.66"},
    {"1", "8", 2, "0.12"},        {"5", "12", 3, "0.4166"},      {"1", "1000", 2, "0.001"},
    {"1.25", "0.5", 3, "2.5"},    {"0.125", "5", 3, "0.025"},    {"12.345", "500", 3, "0.02469"},
    {"0.5", "25", 3, "0.02"},     {"1", "0.05", 3, "20"},        {"100", "7", 0, "14"},
    {"5", "12", 0, "0"},          {"1.25", "0.5", 0, "2"},       {"007", "1", 0, "7"},  // RULED: the whole part, as for any divisor
    {"1.23456", "1", 2, "1.23456"}, {"-7", "2", 2, "-3.5"},      {"-6", "-3", 2, "2"},
    {"6", "-3", 2, "-2"},         {".5", "2", 2, "0.25"},         {"-.5", "2", 2, "-0.25"},
    {"1,5", "3", 1, "0.5"},       {"5.", "2", 1, "2.5"},          {"1.000", "3", 1, "0.3333"},
    // Leading zeros change nothing.
    {"5", "012", 3, "0.4166"},    {"005", "12", 3, "0.4166"},    {"00.5", "0025", 3, "0.02"},
    // Zero quotients: empty text, and "0" for the integer part.
    {"0.5", "9848", 1, ""},       {"0", "5", 3, ""},             {"", "5", 3, ""},
    {"0", "5", 0, "0"},           {"-1", "2", 0, "0"},           {"-0", "5", 2, ""},
    {"-7", "2", 0, "-3"},         {"7", "2", -3, "3"},
    // RULED: the divisor 1 cuts a whole quotient too: 6.1 \ 1 is 6, not 6.1.
    {"6.1", "1", 0, "6"},         {"-6.1", "1", 0, "-6"},        {"0.5", "1", 0, "0"},
};

TEST_F(DevideTest, LongDivisionCases) {
    auto e = MakeEngine();
    for (const auto& c : kDivisions) {
        EXPECT_EQ(e->DevideIn(c.num, c.dev, c.exact), c.quotient) << c.num << " / " << c.dev << " E" << c.exact;
        // The status matters here because a zero quotient is empty text, the same text a failed
        // division returns.
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << c.num << " / " << c.dev;
    }
}

TEST_F(DevideTest, EventsAndProgressIndex) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    EXPECT_EQ(e->DevideIn("100", "7", 0), "14");
    EXPECT_EQ(e->DevideIn("1.5", "1", 3), "1.5");
    // Neither the whole quotient of 100 by 7 nor a divisor of 1 raises an Active event; the
    // fraction digits of 1 / 3 raise exactly one, with empty text.
    EXPECT_TRUE(events.active.empty());
    EXPECT_EQ(e->DevideIn("1", "3", 5), "0.33333");
    EXPECT_EQ(events.active, std::vector<std::string>{""});
    // With iDev on, the division reports its progress, which the next checks rely on.
    e->iDev = true;
    EXPECT_EQ(e->DevideIn("1", "7", 20), "0.14285714285714285714");
    EXPECT_FALSE(events.progress.empty());
    EXPECT_EQ(e->IndexCalculate(), 0.0f);  // back to 0 without an event
}

TEST_F(DevideTest, ZeroDivisorIsDivisionByZero) {
    auto e = MakeEngine();
    // Empty text and a lone point count as zero divisors too, as does a zero with a sign or
    // fraction digits.
    for (const char* zero : {"0", "0.00", "-0", "", "."}) {
        EXPECT_EQ(e->DevideIn("5", zero, 3), "") << zero;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << zero;
        EXPECT_EQ(e->LastErrorNumber(), platform::errDivisionByZero) << zero;
    }
    // The two calls fail differently: DevideIn returns empty text with an Error status, while
    // ModIn sets the status and also throws, so its callers need a handler.
    try {
        e->ModIn("5", "0");
        ADD_FAILURE() << "ModIn by zero returned";
    } catch (const platform::RuntimeError& err) {
        EXPECT_EQ(err.Number(), platform::errDivisionByZero);
    }
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    // A zero dividend does not get past the divisor check.
    EXPECT_THROW(e->ModIn("0", "0"), platform::RuntimeError);
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

// A long quotient by one word, worked in steps of many digits with its progress reported: the
// digits of each step follow those before exactly (22/7 = 3.142857 142857 ...).
TEST_F(DevideTest, ALongQuotientInStepsKeepsEveryDigit) {
    auto e = MakeEngine();
    e->iDev = true;
    // Neither length is a multiple of the six-digit period, so the quotient ends inside it: 99999
    // = 6 * 16666 + 3 ends in 142, and 1000003 = 6 * 166667 + 1 ends in 1.
    for (const std::int32_t exact : {99999, 1000003}) {
        SCOPED_TRACE(exact);
        std::string want = "3.";
        while (want.size() < static_cast<std::size_t>(exact) + 2) want += "142857";
        // The loop adds whole periods and may overshoot; the cut leaves the two characters of "3."
        // plus exactly the digits asked for.
        want.resize(static_cast<std::size_t>(exact) + 2);
        // Comparing inside EXPECT_TRUE keeps a failure from printing up to a million digits.
        EXPECT_TRUE(e->DevideIn("22", "7", exact) == want);
        EXPECT_EQ(e->LastStatus(), numcore::OperationStatus::Ok);
    }
}

TEST_F(DevideTest, RandomCasesAgainstTheLongHandModel) {
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/much_devide_cases.txt");
    ASSERT_TRUE(in);
    auto e = MakeEngine();
    // The second engine works with the step flags on, so each case also shows that reporting
    // progress does not change the answer.
    auto flagged = MakeEngine();
    flagged->iDev = true;
    flagged->iMod = true;
    std::string line;
    int divisions = 0, remainders = 0;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string kind, a, b;
        ss >> kind >> a >> b;
        // A D line holds dividend, divisor, exact and quotient; an R line holds dividend, divisor,
        // remainder and whole quotient.
        if (kind == "D") {
            int exact = 0;
            std::string want;
            ss >> exact >> want;
            // Fields are split at white space, so an empty result cannot be written as such and
            // the file uses ~ for it.
            if (want == "~") want.clear();
            ASSERT_EQ(e->DevideIn(a, b, exact), want) << a << " / " << b << " E" << exact;
            ASSERT_EQ(flagged->DevideIn(a, b, exact), want) << a << " / " << b << " E" << exact << " (steps)";
            ++divisions;
        } else if (kind == "R") {
            std::string want, quotient;
            ss >> want >> quotient;
            if (want == "~") want.clear();
            ASSERT_EQ(e->ModIn(a, b), want) << a << " mod " << b;
            ASSERT_EQ(e->ModDevInt(), quotient) << a << " mod " << b;
            ASSERT_EQ(flagged->ModIn(a, b), want) << a << " mod " << b << " (steps)";
            ++remainders;
        }
    }
    // Without these minimums a short or misread fixture would pass with hardly any case checked.
    EXPECT_GT(divisions, 400);
    EXPECT_GT(remainders, 200);
}

TEST_F(DevideTest, LongQuotientsSatisfyTheDivisionIdentity) {
    std::mt19937 rng(8);
    std::string a(10000, '0'), b(10000, '0');
    for (auto& c : a) c = char('0' + rng() % 10);
    for (auto& c : b) c = char('0' + rng() % 10);
    // Leading digits 9 and 4 keep the quotient between 1.8 and 2.5, so its whole part is a single
    // digit; the fixed seed makes that digit 2.
    a[0] = '9';
    b[0] = '4';
    auto e = MakeEngine();
    const std::string q = e->DevideIn(a, b, 10000);
    ASSERT_EQ(q.substr(0, 2), "2.");
    // floor(a * 10^k / b) with k the fraction digits of q (up to trailing zeros cut off).
    const std::size_t k = q.size() - 2;
    // Dropping the point at index 1 turns the quotient into an integer: 2.25 has k = 2 and becomes
    // 225, which must equal floor(a * 100 / b). This works only with a one-digit whole part, hence
    // the assertion above.
    std::string qd = q;
    qd.erase(1, 1);
    kernel::Natural num = kernel::MulPow10(kernel::Parse(a), k), den = kernel::Parse(b), qq, rr;
    kernel::DivMod(num, den, qq, rr);
    EXPECT_EQ(kernel::ToString(qq), qd);
    EXPECT_LE(k, 10000u);
}

// One remainder with the whole quotient ModDevInt must hold after it. The quotient is cut toward
// zero, so -7 mod 2 gives -3 and -1, since 2 * -3 - 1 = -7. A zero dividend gives an empty
// remainder, but a division that comes out even gives 0.
struct RemCase {
    const char* num;
    const char* dev;
    const char* remainder;
    const char* quotient;
};

TEST_F(DevideTest, RemainderCases) {
    const RemCase cases[] = {
        {"100", "7", "2", "14"}, {"1000", "5", "0", "200"}, {"3", "5", "3", "0"},  {"5", "5", "0", "1"},
        {"0", "5", "", "0"},     {"5", "12", "5", "0"},     {"20", "16", "4", "1"}, {"1", "16", "1", "0"},
        {"005", "12", "5", "0"}, {"5", "05", "0", "1"},
        // The sign of the dividend; fractions give their true remainder.
        {"-7", "2", "-1", "-3"}, {"7", "-2", "1", "-3"},    {"-7", "-2", "-1", "3"}, {"-10", "5", "0", "-2"},
        {"7", "2.5", "2", "2"},  {"7.5", "2", "1.5", "3"},  {"0.75", "0.5", "0.25", "1"},
    };
    auto e = MakeEngine();
    for (const auto& c : cases) {
        EXPECT_EQ(e->ModIn(c.num, c.dev), c.remainder) << c.num << " mod " << c.dev;
        EXPECT_EQ(e->ModDevInt(), c.quotient) << c.num << " mod " << c.dev;
    }
}

TEST_F(DevideTest, StopBeforeTheLoopLeavesEverything) {
    auto e = MakeEngine();
    // Leaves 14 in ModDevInt, so that the cancelled ModIn below can be seen not to touch it.
    e->ModIn("100", "7");
    EventLog events;
    events.Attach(*e);
    e->Active("STOP");
    // Drops whatever setting STOP itself logged; from here on the log must stay empty.
    events.active.clear();
    EXPECT_EQ(e->DevideIn("1", "3", 5), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(e->ModIn("9", "4"), "");
    EXPECT_EQ(e->ModDevInt(), "14");
    EXPECT_TRUE(events.active.empty());
    EXPECT_EQ(e->Active(), "STOP");
}

// A quotient by a long divisor (Newton's reciprocal and the products it takes) reaches pause
// points inside its long steps: a cancel asked for at the first of them, at the middle one or at
// the last (counted over an uninterrupted run, with a clock that makes every one of them due)
// ends it cancelled with no result, and the engine's next call gives the whole answer.
TEST_F(DevideTest, ACancelDuringALongDivisorQuotientEndsItCancelled) {
    std::mt19937 rng(11);
    std::string a(40000, '0'), b(20000, '0');
    for (auto& c : a) c = char('0' + rng() % 10);
    for (auto& c : b) c = char('0' + rng() % 10);
    a[0] = '8';
    b[0] = '3';
    auto e = MakeEngine();
    std::uint32_t now = 0;
    // Each reading of the clock moves it on by 25, so the test does not depend on the real speed
    // of the machine.
    platform::SetClock([&] { return now += 25; });
    int pauses = 0, cancelAt = -1;
    platform::SetYieldHook([&] {
        // Pauses are counted from 1, so a cancelAt of -1 never matches and the run goes through.
        if (++pauses == cancelAt) e->Active("STOP");
    });
    struct Road {
        const char* name;
        bool steps;
        std::function<std::string()> run;
    };
    const Road roads[] = {
        {"quotient", false, [&] { return e->DevideIn(a, b, 0); }},
        {"quotient in steps", true, [&] { return e->DevideIn(a, b, 0); }},
        {"quotient with fraction digits", false, [&] { return e->DevideIn(a, b, 20000); }},
        {"remainder", false, [&] { return e->ModIn(a, b); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        e->iDev = road.steps;
        pauses = 0;
        cancelAt = -1;
        const std::string whole = road.run();
        ASSERT_EQ(e->LastStatus(), OperationStatus::Ok);
        ASSERT_GT(whole.size(), 1000u);
        const int total = pauses;
        // At least 8 pause points keep the three cancel positions apart: a total of 8 gives 1, 4
        // and 8.
        ASSERT_GE(total, 8);
        for (const int at : {1, total / 2, total}) {
            SCOPED_TRACE(at);
            pauses = 0;
            cancelAt = at;
            EXPECT_EQ(road.run(), "");
            EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
            // No further pause point is reached after the cancel, so the work really ends there
            // instead of running on and dropping its result.
            EXPECT_EQ(pauses, at);
            cancelAt = -1;
            // STOP stays in Active until it is cleared, and would cancel the next call as well.
            e->Active("");
            EXPECT_EQ(road.run(), whole);
            EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        }
    }
    e->iDev = false;
}

TEST_F(DevideTest, PauseAfterTheFirstQuotientDigitAndResume) {
    auto e = MakeEngine();
    e->Commands("SAVE_MID_RESULT");
    EXPECT_EQ(e->DevideIn("1", "3", 5), "0.33333");  // flag off: the request is not seen
    e->iDev = true;
    EXPECT_EQ(e->DevideIn("1", "3", 5), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Paused);
    // The step text and the empty mid result are what the same engine resumes from below.
    EXPECT_EQ(e->StepCalculate(), "1=1");
    EXPECT_EQ(e->MidResult(), "");
    auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "DevideIn (1,3,5)");
    // The pause request also stays until it is cleared; left in place, it would still be pending
    // for the resumed call.
    e->Commands("");
    e->Active("DEV");
    EXPECT_EQ(e->DevideIn("1", "3", 5, true), "0.33333");
}

// Pauses once the progress handler has seen `after` events.
void PauseAfter(NumCore& e, int after, int& seen) {
    // The handler keeps references to the engine and to the caller's counter, so both must outlive
    // its last event.
    e.ConnectProgressChange([&e, after, &seen](float) {
        if (++seen == after) e.Commands("SAVE_MID_RESULT");
    });
}

TEST_F(DevideTest, PausedDivisionsResumeToTheUninterruptedResult) {
    std::mt19937 rng(21);
    auto digits = [&](std::size_t n) {
        std::string s(n, '0');
        for (auto& c : s) c = char('0' + rng() % 10);
        // A fixed nonzero first digit keeps the number at its full length of n digits.
        s[0] = '6';
        return s;
    };
    struct Job {
        std::string num, dev;
        int exact;
    };
    const Job jobs[] = {
        {"-" + digits(30) + ".25", digits(7), 12},       // digit by digit, negative, both phases
        {digits(9000), "0." + digits(6000), 3000},      // long, in steps
        {"-1", "3", 5},
    };
    for (const auto& j : jobs) {
        auto reference = MakeEngine();
        const std::string want = reference->DevideIn(j.num, j.dev, j.exact);
        int paused = 0;
        // Short jobs may finish before the later positions; they must then give the plain result,
        // and the count below demands at least two real pauses for each job.
        for (int after : {1, 3, 30, 50}) {
            auto e = MakeEngine();
            e->iDev = true;
            int seen = 0;
            PauseAfter(*e, after, seen);
            const std::string got = e->DevideIn(j.num, j.dev, j.exact);
            if (e->LastStatus() != OperationStatus::Paused) {
                EXPECT_EQ(got, want);  // finished before the request
                continue;
            }
            ++paused;
            auto lines = PauseFileLines(*e);
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0], "DevideIn (" + j.num + "," + j.dev + "," + std::to_string(j.exact) + ")");
            // A fresh engine shows that the pause file is enough to go on: its first line is the
            // call, the second the mid result and the third the step.
            auto resumed = MakeEngine();
            resumed->iDev = true;
            resumed->MidResult(lines[1]);
            resumed->StepCalculate(lines[2]);
            resumed->Active("DEV");
            EXPECT_EQ(resumed->DevideIn(j.num, j.dev, j.exact, true), want) << j.num << " after " << after;
        }
        EXPECT_GE(paused, 2) << j.num;
    }
    // The remainder resumes the same way.
    auto e = MakeEngine();
    e->iMod = true;
    int seen = 0;
    PauseAfter(*e, 2, seen);
    EXPECT_EQ(e->ModIn("123456789", "97"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Paused);
    EXPECT_EQ(PauseFileLines(*e)[0], "ModIn (123456789,97)");
    // A paused remainder leaves no quotient; it appears only when the resumed call ends.
    EXPECT_EQ(e->ModDevInt(), "");
    auto resumed = MakeEngine();
    // For the remainder the step text alone is carried over, and iMod stays off in the new engine.
    // The answer checks out as 97 * 1272750 + 39 = 123456789.
    resumed->StepCalculate(e->StepCalculate());
    EXPECT_EQ(resumed->ModIn("123456789", "97", true), "39");
    EXPECT_EQ(resumed->ModDevInt(), "1272750");
}

}  // namespace
}  // namespace numcore::testing
