/*
 * Checks factorials, double factorials and multinomial coefficients, in their text forms and their
 * double forms, along with pausing, resuming, cancelling and progress reports. The FactorialTest
 * cases go through an engine: a paused run leaves a record whose partial result and step are
 * handed back through MidResult and StepCalculate, with Active at FACTOR, before the call is
 * repeated as a resume. The two plain suites call the powermath functions directly and look at the
 * products and the share of work reported. Pauses and cancels are triggered from the yield hook,
 * which is shared by the process and not tied to one engine.
 */
#include <filesystem>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/RuntimeError.h"
#include "PowersCases.h"
#include "commonkit/strings/StringList.h"
#include "platform/EventLoop.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/Natural.h"

namespace numcore::testing {
namespace {

using FactorialTest = EngineTest;

commonkit::StringList Items(std::initializer_list<const char*> items) {
    commonkit::StringList l;
    for (const char* i : items) l.Add(i);
    return l;
}

TEST_F(FactorialTest, FactorialsAgainstExactReferences) {
    auto e = MakeEngine();
    for (const auto& c : PowerCases('F', 17)) {
        EXPECT_EQ(e->FactorialIn(c.fields[0]), c.fields[1]) << "line " << c.line;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    // Empty text counts as 0, and 0! is 1. A fraction of zero is accepted too, so 5.0 is 5.
    EXPECT_EQ(e->FactorialIn(""), "1");
    EXPECT_EQ(e->FactorialIn("5.0"), "120");
    for (const auto& c : PowerCases('W', 15)) EXPECT_EQ(e->FactorialDBLIn(c.fields[0]), c.fields[1]) << "line " << c.line;
    // Every second factor down from n: 7*5*3*1 is 105 and 8*6*4*2 is 384.
    EXPECT_EQ(e->FactorialDBLIn("7"), "105");
    EXPECT_EQ(e->FactorialDBLIn("8"), "384");
    EXPECT_EQ(e->FactorialDBLIn("0"), "1");
    EXPECT_EQ(e->FactorialDBLIn("1"), "1");
}

TEST_F(FactorialTest, NegativeAndFractionalArgumentsAreErrors) {
    auto e = MakeEngine();
    // 1e3 is a whole number by value, yet its exponent form is refused like a fraction or a
    // negative number.
    for (const char* bad : {"3.5", "-3", "-0.5", "1e3"}) {
        EXPECT_EQ(e->FactorialIn(bad), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << bad;
        EXPECT_EQ(e->FactorialDBLIn(bad), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << bad;
    }
    EXPECT_EQ(e->FactorialIn("99999999999"), "");  // far too many digits
    EXPECT_EQ(e->LastErrorNumber(), 6);
    for (double bad : {4.7, -3.0, std::nan("")}) {
        // The double forms have no empty text to return, so a bad argument gives NaN. It is tested
        // with isnan because NaN never compares equal.
        EXPECT_TRUE(std::isnan(e->Factor(bad))) << bad;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
        EXPECT_TRUE(std::isnan(e->factorDBL(bad))) << bad;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    }
}

TEST_F(FactorialTest, DoubleForms) {
    auto e = MakeEngine();
    EXPECT_EQ(e->Factor(5), 120);
    EXPECT_EQ(e->Factor(0), 1);
    // 170! is the largest factorial that fits a double. The quotient is compared with 1 because an
    // absolute tolerance means nothing at a size of 1e306.
    EXPECT_NEAR(e->Factor(170) / 7.257415615307994e306, 1.0, 1e-14);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    EXPECT_TRUE(messages_.Messages().empty());
    EventLog events;
    // Attached only now, so the log holds nothing but the events of the overflow below.
    events.Attach(*e);
    // 171! is about 1.2e309, above the largest double of about 1.8e308. Factor then returns 0, not
    // infinity, so a caller has to look at the status.
    EXPECT_EQ(e->Factor(171), 0);
    // The status says overflow; the caller tells the user, once.
    EXPECT_EQ(e->LastErrorNumber(), platform::errOverflow);
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(e->Active(), "STOP");
    EXPECT_EQ(events.active, std::vector<std::string>{"STOP"});
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    // Takes back the STOP that the overflow left, so the calls below start from an idle engine.
    e->Active("");

    const std::pair<double, double> dbl[] = {{7, 105}, {8, 384}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {20, 3715891200}};
    for (const auto& [n, v] : dbl) EXPECT_EQ(e->factorDBL(n), v) << n;
    // Unlike Factor, the double factorial answers an overflow with infinity.
    EXPECT_TRUE(std::isinf(e->factorDBL(1e300)));
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

TEST_F(FactorialTest, MultinomialCoefficients) {
    auto e = MakeEngine();
    // The factorial of the sum over the product of the factorials: 5!/(2!*3!) is 120/12, or 10.
    // The next case is 10!/(1*2*6*24), 3628800/288, or 12600.
    EXPECT_EQ(e->MultinomIn(Items({"2", "3"})), "10");
    EXPECT_EQ(e->MultinomIn(Items({"1", "2", "3", "4"})), "12600");
    EXPECT_EQ(e->MultinomIn(Items({"7"})), "1");
    // An empty list sums to 0, and 0! over an empty product is 1.
    EXPECT_EQ(e->MultinomIn(Items({})), "1");
    // A zero adds nothing to the sum and divides by 0!, which is 1, so the result is that of 2 and
    // 3.
    EXPECT_EQ(e->MultinomIn(Items({"2", "0", "3"})), "10");
    EXPECT_EQ(e->MultinomIn(Items({"2", "-1"})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->Multinom(Items({"2", "3"})), "10");
    EXPECT_EQ(e->Multinom(Items({"4"})), "1");
    // Switched on before the failing call, so that its arguments and function name reach the trace
    // read below.
    e->WriteRunHistory(true);
    EXPECT_EQ(e->Multinom(Items({"100", "100"})), "");  // 200! leaves the doubles
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    const auto trace = TraceEntries();
    // Each item is written with a comma in front, hence the one before the first 100.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Num= ,100,100"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Function: Multinom( Num )"), trace.end());
}

TEST_F(FactorialTest, PauseAndResumeOfBothFactorials) {
    auto e = MakeEngine();
    for (bool dbl : {false, true}) {
        const std::string n = dbl ? "9001" : "5000";
        // The reference is calculated without interruption, before a hook is set.
        const std::string full = dbl ? e->FactorialDBLIn(n) : e->FactorialIn(n);
        // The factorial pauses between the steps of its levels (5000 >> 3 and 5000 >> 2 are the
        // levels done at the second and third hook), the double factorial every 1024 factors.
        const std::string steps[2] = {dbl ? "2048" : "625", dbl ? "3072" : "1250"};
        for (int at = 1; at <= 2; ++at) {
            e->Active("");
            e->Commands("");
            int yields = 0;
            platform::SetYieldHook([&] {
                // The command given in one yield shows in the record of the following hook. With
                // at = 1 the recorded step is 625, or 2048 factors for the double factorial; with
                // at = 2 it is 1250, or 3072.
                if (++yields == at) e->Commands("SAVE_MID_RESULT");
            });
            e->iFactorial = !dbl;
            e->iFactorDBL = dbl;
            EXPECT_EQ(dbl ? e->FactorialDBLIn(n) : e->FactorialIn(n), "");
            ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
            const auto lines = PauseFileLines(*e);
            // The record holds the call, the partial result and the step reached, in that order.
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0], (dbl ? "FactorialDBLIn (" : "FactorialIn (") + n + ")");
            EXPECT_EQ(lines[2], steps[at - 1]);
            // The hook refers to the local counter and must go before the counter does. The saved
            // command and Active are cleared as well, so that the calculations below run to their
            // end.
            platform::SetYieldHook(nullptr);
            e->Commands("");
            e->Active("");
            // For the plain factorial the step is itself an argument, so the partial result must
            // be 625! or 1250!. For the double factorial it counts factors taken, and this
            // comparison would not hold.
            if (!dbl) EXPECT_EQ(lines[1], e->FactorialIn(lines[2]));
            // A resume reads all three values, so they are set before the call whose second
            // argument is true.
            e->Active("FACTOR");
            e->MidResult(lines[1]);
            e->StepCalculate(lines[2]);
            EXPECT_EQ(dbl ? e->FactorialDBLIn(n, true) : e->FactorialIn(n, true), full) << n << " at " << at;
            e->iFactorial = e->iFactorDBL = false;
        }
    }
}

TEST_F(FactorialTest, AResumeTakesAnyRecordOfFactorsDone) {
    // Records of the product of the factors in order stop at any factor.
    auto e = MakeEngine();
    const std::string n = "5000", full = e->FactorialIn(n);
    for (const char* step : {"1", "2", "2999", "4096", "4999"}) {
        // Calculated before Active is set, because a finished FactorialIn clears Active and would
        // wipe out the FACTOR that the resume needs.
        const std::string mid = e->FactorialIn(step);
        e->Active("FACTOR");
        e->MidResult(mid);
        e->StepCalculate(step);
        EXPECT_EQ(e->FactorialIn(n, true), full) << step;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    // RULED: a record's step lies strictly between 0 and n (a pause always has work done and work
    // left); 0 and n are refused, as is a record whose product is not the factorial of its step.
    for (const auto& [step, mid] : {std::pair{"0", "1"}, std::pair{"5000", full.c_str()}, std::pair{"2999", "2"}}) {
        e->Active("FACTOR");
        e->MidResult(mid);
        e->StepCalculate(step);
        EXPECT_EQ(e->FactorialIn(n, true), "") << step;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << step;
    }
}

TEST(PrimeSwingFactorial, AgreesWithTheProductOfTheFactors) {
    namespace pm = powermath;
    const kernel::Natural one{1};
    // Covers 0 and 1 and the neighbours of powers of two, such as 127, 128 and 129, where halving
    // n gains a level.
    for (std::uint64_t n : {0ull, 1ull, 2ull, 25ull, 127ull, 128ull, 129ull, 256ull, 2047ull, 2048ull, 4097ull, 10007ull,
                            65535ull, 100003ull}) {
        std::size_t zeros = 0;
        const kernel::Natural f = pm::Factorial(n, zeros);
        // Factorial hands back a number and a count of zeros split off from it, so the power of
        // ten is multiplied in again before comparing. For n = 0 the sequence has no factors and
        // stays at its start value 1, which is 0!.
        EXPECT_EQ(kernel::MulPow10(f, zeros), pm::SequenceProduct(1, 1, n, 0, one, {})) << n;
    }
}

TEST(PrimeSwingFactorial, TheShareReportedFollowsTheCostOfTheProducts) {
    namespace pm = powermath;
    std::vector<double> shares;
    std::vector<std::pair<std::uint64_t, double>> hooks;  // the record's m and the share then
    // Takes the share reported last, so a share has to arrive before the first hook runs; back()
    // on an empty vector is undefined.
    const auto hook = [&](std::uint64_t m, const std::function<kernel::Natural()>&) { hooks.emplace_back(m, shares.back()); };
    std::size_t zeros = 0;
    pm::Factorial(200000, zeros, hook, 1024, [&](double s) { shares.push_back(s); });
    ASSERT_GE(hooks.size(), 10u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.back(), 1.0);
    // The records are the levels done, 200000 >> j, from the first of 1024 or more on.
    EXPECT_EQ(hooks.front().first, 200000u >> 8);
    // 200000 >> 1, the last level below the full factorial.
    EXPECT_EQ(hooks.back().first, 100000u);
    // With 100000! done the top level, the largest products, is still to come; and the hook
    // still runs well on the way through it.
    const auto half = std::find_if(hooks.begin(), hooks.end(), [](const auto& h) { return h.first == 100000u; });
    ASSERT_NE(half, hooks.end());
    EXPECT_GT(half->second, 0.2);
    EXPECT_LT(half->second, 0.6);
    // The record stays at 100000 while the top level is being worked on: its first hook lies
    // between 0.2 and 0.6, its last above 0.9.
    EXPECT_GT(hooks.back().second, 0.9);
}

TEST_F(FactorialTest, TheDoubleFactorialLeavesActiveAlone) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->Active("FACTOR");
    // Drops the event of the assignment above, so that only changes made by the calculation are
    // counted.
    events.active.clear();
    EXPECT_EQ(e->FactorialDBLIn("9"), "945");
    EXPECT_EQ(e->Active(), "FACTOR");
    EXPECT_TRUE(events.active.empty());
    EXPECT_EQ(e->FactorialIn("4"), "24");
    // The plain factorial does touch Active: it leaves it empty when it finishes.
    EXPECT_EQ(e->Active(), "");
}

TEST_F(FactorialTest, CancelWithinOneYieldOfALongFactorial) {
    auto e = MakeEngine();
    int yields = 0;
    platform::SetYieldHook([&] {
        ++yields;
        // Asks for the stop at the first yield. A count of exactly one then shows that the
        // calculation ended without coming round to a second.
        e->Active("STOP");
    });
    e->iFactorial = true;
    EXPECT_EQ(e->FactorialIn("200000"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(yields, 1);
    yields = 0;
    // The STOP is still set from the first run and is cleared so that the second calculation is
    // cancelled by its own yield.
    e->Active("");
    EXPECT_EQ(e->FactorialDBLIn("200000"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(yields, 1);
}

TEST(SequenceProductWork, TheShareReportedFollowsTheCostOfTheProducts) {
    namespace pm = powermath;
    const kernel::Natural one{1};
    // Both sequences have 200000 factors: 1 up to 200000, and the odd numbers from 399999 down to
    // 399999-2*199999, which is 1.
    for (const auto& [first, delta, count] : {std::tuple{1ull, 1ll, 200000ull}, std::tuple{399999ull, -2ll, 200000ull}}) {
        std::vector<double> shares;
        double atLastFactor = -1;
        const auto work = [&](double s) { shares.push_back(s); };
        // The hook runs when the factors up to i are in; the share just reported belongs to it.
        const auto hook = [&](std::uint64_t, const std::function<kernel::Natural()>&) { atLastFactor = shares.back(); };
        const kernel::Natural product = pm::SequenceProduct(first, delta, count, 0, one, hook, 1024, work);
        // Reporting and hooks must not change the product, so it is compared with a run that has
        // neither.
        EXPECT_EQ(product, pm::SequenceProduct(first, delta, count, 0, one, {}));
        ASSERT_GE(shares.size(), 10u);
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
        EXPECT_EQ(shares.back(), 1.0);
        // With every factor in, the largest products are still to come: a count of factors
        // would say 99.5 % here.
        EXPECT_GT(atLastFactor, 0.3) << first;
        EXPECT_LT(atLastFactor, 0.97) << first;
    }
}

TEST_F(FactorialTest, ALongFactorialReportsItsProgressUpToTheEnd) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    for (bool dbl : {false, true}) {
        events.progress.clear();
        e->iFactorial = !dbl;
        e->iFactorDBL = dbl;
        // 60000!! has 30000 factors, as many as 30000!, so both runs are long enough to report
        // several times.
        EXPECT_FALSE((dbl ? e->FactorialDBLIn("60000") : e->FactorialIn("30000")).empty());
        e->iFactorial = e->iFactorDBL = false;
        ASSERT_GE(events.progress.size(), 5u) << dbl;
        EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end())) << dbl;
        // Progress runs in thousandths, and the last report must be the full 1000.
        EXPECT_EQ(events.progress.back(), 1000.0f) << dbl;
        EXPECT_LT(events.progress.front(), 500.0f) << dbl;
    }
    // Without its flag a factorial reports nothing.
    events.progress.clear();
    EXPECT_EQ(e->FactorialIn("10"), "3628800");
    EXPECT_TRUE(events.progress.empty());
}

}  // namespace
}  // namespace numcore::testing
