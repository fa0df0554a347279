// Long formulas, cancel in every mode, and a resume from a record with a damaged step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "EvalSupport.h"
#include "commonkit/lang/UserMessages.h"
#include "numcore/eval/EvalMessages.h"
#include "numcore/eval/ScriptList.h"
#include "numcore/bin256/BinNatural.h"
#include "numcore/engine/NumberText.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalNttField.h"
#include "numcore/kernel/Pace.h"
#include "numcore/split/Splitting.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

namespace {

using numcore::EquationCalc;
using numcore::fnNumberType;

std::string Repeat(const std::string& first, const std::string& each, long n) {
    std::string f = first;
    for (long i = 1; i < n; ++i) f += each;
    return f;
}

class Reliability : public evaltest::EvalFixture {
protected:
    Reliability() { previousSleeper_ = platform::SetSleeper([](std::uint32_t) {}); }
    ~Reliability() override {
        platform::SetYieldHook(nullptr);
        platform::SetSleeper(previousSleeper_);
    }
    std::unique_ptr<EquationCalc> Make(fnNumberType mode) {
        auto calc = MakeCalc(mode);
        calc->Scripts(std::make_shared<numcore::ScriptList>(dir_ / "none.lbf", ""));
        calc->ScriptEngineFactory(nullptr);
        calc->Engine().ProcessorUsing(100);
        return calc;
    }
    std::string Eval(EquationCalc& calc, const std::string& formula) {
        calc.LoadEquation(formula);
        std::string var = "x", value = "3";
        return calc.CalcEquationEx(var, value);
    }
    std::function<void(std::uint32_t)> previousSleeper_;
};

// Long formulas give the same results and keep the priorities: the leftmost operator of the
// highest priority goes first (in doubles "-" before "+", "/" before "*").
TEST_F(Reliability, LongFormulasKeepResultsAndPriorities) {
    const struct {
        fnNumberType mode;
        std::string formula;
        std::string expected;
    } cases[] = {
        {numcore::Normal, Repeat("1", "+1", 40000), "40000"},
        {numcore::Extrem10, Repeat("1", "+1", 40000), "40000"},
        {numcore::Extrem256, Repeat("1", "+1", 3000), "3000"},
        {numcore::Normal, Repeat("2", "*3-5", 2000), "-29969"},
        {numcore::Extrem10, Repeat("(1", "+(1", 3000) + std::string(3000, ')'), "3000"},
        {numcore::Normal, Repeat("x", "-x+x", 5001), "3"},
        {numcore::Extrem10, Repeat("10", "-1*2^2", 1000), "-3986"},  // 999 terms of 4
        {numcore::Normal, "2-3+4", "3"},
        {numcore::Normal, "8/4*2", "4"},
        {numcore::Extrem10, "2-3+4", "3"},
        {numcore::Normal, "-2^2+x", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.substr(0, 40));
        auto calc = Make(c.mode);
        EXPECT_EQ(Eval(*calc, c.formula), c.expected);
        EXPECT_EQ(calc->ErrorsMessage(), "");
    }
}

// A cancel asked for at a yield ends the evaluation at once in every mode: no result, the
// cancel message, and no more than a yield or two after it.
TEST_F(Reliability, CancelIsHonouredWithinOneYieldInEveryMode) {
    for (const fnNumberType mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        SCOPED_TRACE(mode);
        auto calc = Make(mode);
        std::uint32_t now = 0;
        auto previousClock = platform::SetClock([&] { return now += 5; });
        int yields = 0, after = 0;
        platform::SetYieldHook([&] {
            if (++yields >= 3) {
                if (calc->Engine().Active() == "STOP") ++after;
                calc->Engine().Active("STOP");
            }
        });
        EXPECT_EQ(Eval(*calc, Repeat("1", "+1", mode == numcore::Extrem256 ? 4000 : 40000)), "");
        platform::SetYieldHook(nullptr);
        platform::SetClock(previousClock);
        EXPECT_EQ(calc->ErrorsMessage(), numcore::evaltext::kCancelled);
        EXPECT_GE(yields, 3);
        EXPECT_LE(after, 1);
    }
}

// The ordinary mode yields during a long formula (it used to run to its end without one).
TEST_F(Reliability, TheOrdinaryModeYieldsDuringALongFormula) {
    auto calc = Make(numcore::Normal);
    // Each look at the clock finds 4 ms passed.
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 4; });
    int yields = 0;
    platform::SetYieldHook([&] { ++yields; });
    EXPECT_EQ(Eval(*calc, Repeat("1", "+1", 20000)), "20000");
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
    EXPECT_GT(yields, 100);
}

// One long product yields while it runs, and a cancel asked for at one of those yields abandons
// it there: no result, the cancelled status, no further yield.
TEST_F(Reliability, ALongProductYieldsAndStopsInsideIt) {
    auto calc = MakeCalc();
    numcore::NumCore& e = calc->Engine();
    const std::string a(300000, '7'), b(300000, '3');
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 5; });
    int yields = 0;
    platform::SetYieldHook([&] { ++yields; });
    const std::string product = e.MuchIn(a, b);
    EXPECT_EQ(product.size(), 600000u);
    EXPECT_EQ(product.substr(0, 6), "259259");
    EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Ok);
    EXPECT_GT(yields, 10);

    yields = 0;
    platform::SetYieldHook([&] {
        if (++yields == 3) e.Active("STOP");
    });
    EXPECT_EQ(e.MuchIn(a, b), "");
    EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Cancelled);
    EXPECT_EQ(yields, 3);
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
    e.Active("");
    EXPECT_EQ(e.MuchIn("12", "12"), "144");
}

// Every phase of long work reaches a pause point and ends at a cancel asked for there: the load
// of a long formula (nothing stays loaded), the plan of an evaluation by value, and a division
// by a one-word divisor to 99 999 999 digits. None shows a result or the status Ok.
TEST_F(Reliability, LoadPlanAndLongDivisionStopAtACancel) {
    const std::string formula = Repeat("1", "+1", 200000);
    for (const fnNumberType mode : {numcore::Normal, numcore::Extrem10}) {
        SCOPED_TRACE(mode);
        auto calc = Make(mode);
        std::uint32_t now = 0;
        auto previousClock = platform::SetClock([&] { return now += 5; });
        int yields = 0;
        const auto cancelAtFirstYield = [&] {
            yields = 0;
            platform::SetYieldHook([&] {
                ++yields;
                calc->Engine().Active("STOP");
            });
        };
        cancelAtFirstYield();
        calc->LoadEquation(formula);
        EXPECT_EQ(yields, 1);
        EXPECT_EQ(calc->Count(), 0);
        EXPECT_EQ(calc->ErrorsMessage(), numcore::evaltext::kCancelled);

        platform::SetYieldHook(nullptr);
        calc->Engine().Active("");
        calc->ErrorsMessage("");
        calc->LoadEquation(formula);
        ASSERT_EQ(calc->Count(), 400000 - 1);
        cancelAtFirstYield();
        std::string var = "x", value = "3";
        EXPECT_EQ(calc->CalcEquationEx(var, value), "");
        EXPECT_EQ(yields, 1);
        EXPECT_EQ(calc->ErrorsMessage(), numcore::evaltext::kCancelled);

        numcore::NumCore& e = calc->Engine();
        e.Active("");
        cancelAtFirstYield();
        EXPECT_EQ(e.DevideIn("1", "7", 99999999), "");
        EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Cancelled);
        EXPECT_EQ(yields, 1);
        platform::SetYieldHook(nullptr);
        platform::SetClock(previousClock);
        e.Active("");
        EXPECT_EQ(e.DevideIn("1", "7", 12), "0.142857142857");
    }
}

// A long formula's load passes over its items twice after splitting them (signs joined, brackets
// counted), each pass reaching a pause point every 4096 items: with a clock that moves a whole
// interval at each look, every one of them pauses.
TEST_F(Reliability, EachPassOfALongLoadReachesPausePoints) {
    const long terms = 200000;
    const std::string formula = Repeat("(1)", "+(1)", terms);
    const long items = 4 * terms - 1;
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 25; });
    int pauses = 0;
    platform::SetYieldHook([&] { ++pauses; });
    auto calc = Make(numcore::Normal);
    numcore::kernel::PauseTaken();
    calc->LoadEquation(formula);
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
    ASSERT_EQ(calc->Count(), items);
    EXPECT_GE(pauses, 2 * (items >> 12));
    EXPECT_EQ(Eval(*calc, formula), std::to_string(terms));
}

// Work reaches pause points to its very end, in every phase: a cancel asked for at the last
// pause point of an uninterrupted run (counted first, with a clock that moves 5 ms a look) still
// ends it cancelled, as does one half-way. For the formula the load, the first evaluation (plan
// and run) and a second one (the run of the kept plan alone) are each counted and cut.
TEST_F(Reliability, ACancelAtTheLastPausePointStillCancels) {
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 5; });
    int pauses = 0, cancelAt = -1;
    bool counting = true;
    numcore::NumCore* engine = nullptr;
    platform::SetYieldHook([&] {
        if (counting && ++pauses == cancelAt) engine->Active("STOP");
    });
    // Counts the pause points of run, then runs it again cancelled at the middle one and at the
    // last; cancelled tells whether a run ended cancelled. Each run starts just after a pause,
    // so that all count alike.
    const auto cutAt = [&](const std::function<void()>& run, const std::function<bool()>& cancelled) {
        pauses = 0;
        cancelAt = -1;
        numcore::kernel::PauseTaken();
        run();
        const int total = pauses;
        EXPECT_GE(total, 4);
        for (const int at : {total / 2, total}) {
            SCOPED_TRACE(at);
            pauses = 0;
            cancelAt = at;
            engine->Active("");
            numcore::kernel::PauseTaken();
            run();
            EXPECT_TRUE(cancelled());
            EXPECT_EQ(pauses, at);
        }
        cancelAt = -1;
        engine->Active("");
    };
    const std::string formula = Repeat("1", "+1", 60000);
    std::string var = "x", value = "3";
    for (const fnNumberType mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<EquationCalc> calc;
        std::string r;
        const auto fresh = [&] {
            const std::string word = engine ? engine->Active() : "";
            calc = Make(mode);
            engine = &calc->Engine();
            engine->Active(word);
        };
        const auto cancelledRun = [&] { return r.empty() && calc->ErrorsMessage() == numcore::evaltext::kCancelled; };
        fresh();
        // The load: nothing stays loaded after a cancel.
        cutAt([&] {
            fresh();
            calc->LoadEquation(formula);
            r = calc->Count() > 0 ? "loaded" : "";
        }, cancelledRun);
        // The first evaluation: plan and run.
        cutAt([&] {
            fresh();
            counting = false;
            calc->LoadEquation(formula);
            counting = true;
            r = calc->CalcEquationEx(var, value);
        }, cancelledRun);
        // The kept plan's run.
        cutAt([&] {
            calc->ErrorsMessage("");
            r = calc->CalcEquationEx(var, value);
        }, cancelledRun);
        EXPECT_EQ(calc->CalcEquationEx(var, value), "60000");
        engine = nullptr;
    }
    numcore::NumCore e;
    e.ProcessorUsing(100);
    engine = &e;
    cutAt([&] { (void)e.DevideIn("1", "7", 10000000); },
          [&] { return e.LastStatus() == numcore::OperationStatus::Cancelled; });
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
}

// A long formula's blanks go in slices with a pause point after each (before, none was reached
// until the split), and a cancel at the last of them leaves nothing loaded; a long number is
// written out with its trailing zeros in slices too, its digits as they were.
TEST_F(Reliability, LongBlanksAndLongWriteOutsReachPausePoints) {
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 25; });
    auto calc = Make(numcore::Normal);
    int pauses = 0, cancelAt = -1;
    platform::SetYieldHook([&] {
        if (++pauses == cancelAt) calc->Engine().Active("STOP");
    });
    const std::string formula = "1" + std::string(4 << 20, ' ') + "+2";
    numcore::kernel::PauseTaken();
    calc->LoadEquation(formula);
    ASSERT_EQ(calc->Count(), 3);
    const int total = pauses;
    EXPECT_GE(total, 3);
    pauses = 0;
    cancelAt = total;
    numcore::kernel::PauseTaken();
    calc->LoadEquation(formula + " ");
    EXPECT_EQ(calc->Count(), 0);
    EXPECT_EQ(calc->ErrorsMessage(), numcore::evaltext::kCancelled);
    calc->Engine().Active("");

    pauses = 0;
    cancelAt = -1;
    const numcore::kernel::Natural n = numcore::kernel::Parse("7" + std::string(3 << 20, '3'));
    std::string text;
    {
        numcore::kernel::PaceScope pace([] { platform::YieldToEvents(); }, 25);
        text = numcore::kernel::ToStringWithZeros(n, 2 << 20);
    }
    EXPECT_GE(pauses, 4);
    EXPECT_TRUE(text == "7" + std::string(3 << 20, '3') + std::string(2 << 20, '0'));
    EXPECT_EQ(numcore::kernel::ToStringWithZeros({}, 5), "0");
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
}

// The passes of an addition and of a product over long operands before and after their digit
// work (normal forms, digit checks, copies, the result written out) reach pause points as they
// go: with a clock that moves a whole interval at each look, every pause point pauses, and there
// are at least four passes of a pause point every 2^20 characters over the 10^7-digit operand
// (before, the addition reached none). A cancel at the last of them still cancels.
TEST_F(Reliability, LongAdditionAndProductPassesReachPausePoints) {
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 25; });
    numcore::NumCore e;
    e.ProcessorUsing(100);
    int pauses = 0, cancelAt = -1;
    platform::SetYieldHook([&] {
        if (++pauses == cancelAt) e.Active("STOP");
    });
    const std::string big = "1" + std::string(9999999, '0');
    const std::string sum = "1" + std::string(9999998, '0') + "1";
    const std::string fractionSum = big + ".25";
    const std::string product = "3" + big.substr(1);
    const struct {
        const char* name;
        std::function<std::string()> run;
        const std::string& expected;
    } cases[] = {
        {"sum", [&] { return e.SummIn(big, "1"); }, sum},
        {"sum with a fraction", [&] { return e.SummIn("0.25", big); }, fractionSum},
        {"product", [&] { return e.MuchIn(big, "3"); }, product},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pauses = 0;
        cancelAt = -1;
        e.Active("");
        EXPECT_TRUE(c.run() == c.expected);
        EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Ok);
        const int total = pauses;
        EXPECT_GE(total, 4 * static_cast<int>(big.size() >> 20));
        pauses = 0;
        cancelAt = total;
        e.Active("");
        EXPECT_EQ(c.run(), "");
        EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Cancelled);
        EXPECT_EQ(pauses, total);
    }
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
}

// The transform's long passes and the base-256 digits written out and read back reach a pause
// point every 2^20 values (2^16 limbs), each value computed as before: over 2^22 values the
// loading of limbs, the pointwise product, the scaling and the radix-3 layer pause at least three
// times, the top pass of butterflies (2^21 pairs) at least once, and the 2^18 limbs of a base-256
// number at least three times each way (before, none of them paused but the radix-3 layer, once).
// The clock moves a whole interval at each look, so that every pause point pauses.
TEST_F(Reliability, LongTransformPassesReachPausePoints) {
    namespace nk = numcore::kernel;
    using F = nk::detail::F1;
    using T = nk::detail::Ntt<F>;
    using nk::detail::U32;
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 25; });
    int pauses = 0;
    nk::PaceScope scope([&] { ++pauses; });
    const auto paused = [&](const char* phase, int least, const std::function<void()>& run) {
        SCOPED_TRACE(phase);
        pauses = 0;
        nk::PauseTaken();
        run();
        EXPECT_GE(pauses, least);
    };
    constexpr std::size_t n = std::size_t{1} << 22;
    std::vector<nk::Limb> limbs(n / 2);
    for (std::size_t i = 0; i < limbs.size(); ++i) limbs[i] = static_cast<nk::Limb>((i * 2654435761u) % nk::kBase);
    std::vector<U32> a(n), b(n), before;
    constexpr U32 s = 123456789;
    paused("load", 3, [&] { T::Load(limbs.data(), limbs.size(), n, a.data(), false); });
    bool same = true;
    for (std::size_t i = 0; i < n; ++i)
        same = same && a[i] < 2 * nk::detail::kP1 && a[i] % nk::detail::kP1 == (i < limbs.size() ? limbs[i] % nk::detail::kP1 : 0);
    EXPECT_TRUE(same);
    b = a;
    paused("times", 3, [&] { T::Times(b.data(), n, s); });
    for (std::size_t i = 0; i < n; ++i) same = same && b[i] == F::MulLazy(a[i], s);
    EXPECT_TRUE(same);
    before = b;
    paused("pointwise", 3, [&] { T::Pointwise(b.data(), a.data(), n, s); });
    for (std::size_t i = 0; i < n; ++i) same = same && b[i] == F::MulLazy(F::MulLazy(before[i], a[i]), s);
    EXPECT_TRUE(same);
    // The radix-3 layer of a transform of 3 2^22 values, checked at a few places.
    std::vector<U32> c(3 * n);
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = a[(3 * i + 1) % n];
    const std::vector<U32> layer = c;
    const T::Roots roots(3 * n);
    paused("radix 3", 3, [&] { T::ForwardRadix3(c.data(), n, roots.r3->data()); });
    const U32* w1 = roots.r3->data() + 2 * n;
    const U32* w2 = roots.r3->data() + 3 * n;
    for (const std::size_t j : {std::size_t{0}, std::size_t{1}, n / 2 + 7, n - 1}) {
        SCOPED_TRACE(j);
        const U32 x0 = layer[j], x1 = layer[j + n], x2 = layer[j + 2 * n];
        const U32 t = F::MulLazy(x1 - x2 + F::k2P, F::kOmega);
        EXPECT_EQ(c[j], F::Fold2P(F::Fold2P(x0 + x1) + x2));
        EXPECT_EQ(c[j + n], F::MulLazy(F::Fold2P(x0 - x2 + F::k2P) + t, w1[j]));
        EXPECT_EQ(c[j + 2 * n], F::MulLazy(F::Fold2P(x0 - x1 + F::k2P) + F::k2P - t, w2[j]));
    }
    before = a;
    const T::Roots halves(n);
    paused("top pass", 1, [&] { T::ForwardPass(a.data(), n, n / 2, halves.tw->data() + n / 2); });
    for (const std::size_t j : {std::size_t{0}, n / 4 + 3, n / 2 - 1}) {
        SCOPED_TRACE(j);
        EXPECT_EQ(a[j], F::Fold2P(before[j] + before[j + n / 2]));
        EXPECT_EQ(a[j + n / 2], F::MulLazy(before[j] - before[j + n / 2] + F::k2P, halves.tw->data()[n / 2 + j]));
    }
    numcore::bin256::Limbs value(std::size_t{1} << 18, 0x01020304u);
    value.back() = 0x0506u;
    std::string digits;
    paused("base-256 digits", 3, [&] { digits = numcore::bin256::ToDigits(value); });
    EXPECT_EQ(digits.size(), 4 * value.size() - 2);
    EXPECT_EQ(digits.substr(0, 6), std::string("\x05\x06\x01\x02\x03\x04"));
    EXPECT_EQ(digits.substr(digits.size() - 4), std::string("\x01\x02\x03\x04"));
    numcore::bin256::Limbs back;
    paused("base-256 digits read", 3, [&] { back = numcore::bin256::FromDigits(digits); });
    EXPECT_TRUE(back == value);
    platform::SetClock(previousClock);
}

// A transform of 3 2^21 values pauses at every slice of its long passes: the load of its limbs
// into fresh scratch every 2^16 values (the first touch of a page costs more than the work on
// it; before, every 2^20), the butterflies of each direction at least once per block of 2^12
// values. The inverse of the forward transform gives each value back times the length, value
// k at n - k.
TEST_F(Reliability, AHugeTransformPausesAtEverySlice) {
    namespace nk = numcore::kernel;
    using T = nk::detail::Ntt<nk::detail::F1>;
    using nk::detail::kP1;
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 25; });
    int pauses = 0;
    nk::PaceScope scope([&] { ++pauses; });
    const auto count = [&](const std::function<void()>& run) {
        pauses = 0;
        nk::PauseTaken();
        run();
        return pauses;
    };
    constexpr std::size_t m = std::size_t{1} << 21, n = 3 * m;
    std::vector<nk::Limb> limbs(n / 2);
    for (std::size_t i = 0; i < limbs.size(); ++i) limbs[i] = static_cast<nk::Limb>((i * 2654435761u) % nk::kBase);
    const T::Roots roots(n);
    const std::unique_ptr<nk::detail::U32[]> values(new nk::detail::U32[n]);  // fresh, as a product's scratch
    EXPECT_GE(count([&] { T::Load(limbs.data(), limbs.size(), n, values.get(), false); }), int(n >> 16) - 1);
    EXPECT_GE(count([&] { T::Forward(values.get(), roots); }), int(n >> 12));
    EXPECT_GE(count([&] { T::Inverse(values.get(), roots); }), int(n >> 12));
    platform::SetClock(previousClock);
    for (const std::size_t k : {std::size_t{0}, std::size_t{1}, m + 5, n / 2 - 1, n / 2, n - 1}) {
        SCOPED_TRACE(k);
        const std::uint64_t x = k < limbs.size() ? limbs[k] % kP1 : 0;
        EXPECT_EQ(values[k == 0 ? 0 : n - k] % kP1, x * n % kP1);
    }
}

// Passes that write memory not written before go 256 KiB between two pause points, as the first
// touch of a page costs more than the work on it (before, 1 MiB of text or 2^20 values): text
// appended to room reserved for it, a formula's copy as it is split and its text without blanks,
// and a long fill of limbs. The clock moves a whole interval at each look, so that every pause
// point pauses; each pass's result is checked against the text or the values given.
TEST_F(Reliability, PassesOverNewMemoryPauseEveryQuarterMebibyte) {
    namespace nk = numcore::kernel;
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 25; });
    int pauses = 0;
    platform::SetYieldHook([&] { ++pauses; });
    nk::PaceScope scope([] { platform::YieldToEvents(); });
    constexpr std::size_t kQuarter = std::size_t{1} << 18;
    std::string digits(std::size_t{4} << 20, '7');
    for (std::size_t i = 0; i < digits.size(); i += 4097) digits[i] = '3';
    std::string formula(std::size_t{4} << 20, '1');
    for (std::size_t i = 1; i < formula.size(); i += 2) formula[i] = '+';
    std::vector<nk::Limb> limbs(std::size_t{1} << 20, nk::Limb{5});
    const struct {
        const char* name;
        std::size_t bytes;
        std::function<void()> run;
    } cases[] = {
        {"text appended", digits.size(), [&] {
             std::string to = "12";
             numcore::text::Append(to, digits);
             EXPECT_TRUE(to.size() == digits.size() + 2 && to.compare(2, std::string::npos, digits) == 0);
         }},
        {"formula copied to be split", formula.size(), [&] { EXPECT_TRUE(numcore::DashToMinus(formula) == formula); }},
        {"number written out from exponent notation", std::size_t{4} << 20, [&] {
             const auto written = numcore::ExactExponent("25E4194302", std::size_t{5} << 20);
             EXPECT_TRUE(written && *written == "25" + std::string((std::size_t{4} << 20) - 2, '0'));
         }},
        {"limbs filled", limbs.size() * sizeof(nk::Limb), [&] {
             nk::PacedFill(limbs.data(), limbs.size(), nk::Limb{0});
             EXPECT_EQ(std::count(limbs.begin(), limbs.end(), nk::Limb{0}), static_cast<long>(limbs.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pauses = 0;
        nk::PauseTaken();
        c.run();
        EXPECT_GE(pauses, static_cast<int>(c.bytes / kQuarter) - 1);
    }
    // A formula's blanks, removed as it loads.
    auto calc = Make(numcore::Normal);
    pauses = 0;
    nk::PauseTaken();
    calc->LoadEquation("1" + std::string(std::size_t{4} << 20, ' ') + "+2");
    EXPECT_GE(pauses, static_cast<int>((std::size_t{4} << 20) / kQuarter) - 1);
    EXPECT_EQ(calc->Count(), 3);
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
}

// A quotient by one word to many digits, made in 64 steps with a yield after each: each step's
// digits (2^19) go into the room reserved for the quotient 256 KiB at a time, with a pause point
// between two slices. The digits are 1/7's period.
TEST_F(Reliability, AQuotientsStepsWriteTheirDigitsInSlices) {
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 25; });
    int pauses = 0;
    platform::SetYieldHook([&] { ++pauses; });
    numcore::NumCore e;
    e.ProcessorUsing(100);
    e.iDev = true;
    constexpr std::int32_t kDigits = 1 << 25;
    numcore::kernel::PauseTaken();
    const std::string q = e.DevideIn("1", "7", kDigits);
    e.iDev = false;
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
    ASSERT_EQ(q.size(), static_cast<std::size_t>(kDigits) + 2);
    EXPECT_EQ(q.substr(0, 8), "0.142857");
    std::string tail;
    for (std::int32_t i = kDigits - 5; i <= kDigits; ++i) tail += "142857"[(i - 1) % 6];
    EXPECT_EQ(q.substr(q.size() - 6), tail);
    // The 64 steps' yields, and three pause points at least for each 256 KiB of the quotient's
    // text: as its steps append it, as its write-out fills the room with zeros and as the digits
    // go into them (before, 1 MiB a slice and none inside a step's digits).
    EXPECT_GE(pauses, 64 + 3 * (kDigits >> 18));
}

// A product, a quotient or an integer power whose size its operands' texts tell past the digit
// limit is refused at once in the exact modes, with the limit's message, before any digit is
// written out (no pause point is reached), by a plan and by the item reduction (a function in
// the formula); the same operations within the limit still run. A power is refused exactly as
// the engine refuses the written-out operands, with the same message.
TEST_F(Reliability, AResultPastTheDigitLimitIsRefusedBeforeAnyWork) {
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 5; });
    int pauses = 0;
    platform::SetYieldHook([&] { ++pauses; });
    for (const fnNumberType mode : {numcore::Extrem10, numcore::Extrem256}) {
        for (const char* formula : {"1E99999999*3", "3*1E99999999", "x*1E99999999", "2.5E99999999*-4", "1E99999999/7",
                                    "1E99999999*3+1", "sin(0)+1E99999999*3", "1E99999999^2", "2.5E50000000^2",
                                    "1E-60000000^2", "1E99999999^-2", "sin(0)+1E99999999^2", "x^1E9",
                                    "1E99999999^2.5", "1E99999999^-2.5", "sin(0)+1E99999999^2.5", "1E-60000000^2.5",
                                    "1E60000000^1.9", "2.5E50000000^2.01"}) {
            SCOPED_TRACE(std::string(formula) + " mode " + std::to_string(mode));
            auto calc = Make(mode);
            calc->DevExact(20);
            pauses = 0;
            EXPECT_EQ(Eval(*calc, formula), "");
            EXPECT_EQ(pauses, 0);
            EXPECT_EQ(numcore::FormulaUserError(calc->ErrorsMessage()), platform::errOverflow) << calc->ErrorsMessage();
            EXPECT_EQ(numcore::FormulaErrorText(calc->ErrorsMessage()), commonkit::UserErrorText(platform::errOverflow));
        }
        auto calc = Make(mode);
        calc->DevExact(20);
        EXPECT_EQ(Eval(*calc, "1E30*3"), "3" + std::string(30, '0'));
        EXPECT_EQ(Eval(*calc, "0*1E99999999"), "0");
        EXPECT_EQ(Eval(*calc, "1E30^2"), "1" + std::string(60, '0'));
        EXPECT_EQ(Eval(*calc, "5E-1^3"), "0.125");
        EXPECT_EQ(Eval(*calc, "1^1E99"), "1");
        EXPECT_EQ(Eval(*calc, "0^1E99"), "0");
        // Fractional powers within the limit: a whole part of the exponent below one, and a
        // power whose whole digits stay within it.
        calc->Engine().RadExact(10);
        EXPECT_EQ(Eval(*calc, "4^0.5"), "2");
        EXPECT_EQ(Eval(*calc, "1E30^1.5"), "1" + std::string(45, '0'));
        EXPECT_EQ(Eval(*calc, "1^2.5"), "1");
        EXPECT_EQ(Eval(*calc, "0^2.5"), "0");
        // The engine's own refusal of the written-out operands (a plain base past the length the
        // texts are read at) shows the same words.
        pauses = 0;
        EXPECT_EQ(Eval(*calc, "1E5000^100000"), "");
        EXPECT_EQ(pauses, 0);
        const std::string early = numcore::FormulaErrorText(calc->ErrorsMessage());
        EXPECT_EQ(Eval(*calc, "1" + std::string(5000, '0') + "^100000"), "");
        EXPECT_EQ(numcore::FormulaErrorText(calc->ErrorsMessage()), early);
        // At the limit: 10^(10^8) has one digit too many, and so has 0.5^(10^8 + 1): refused at
        // once, as the engine refuses them.
        for (const auto& [formula, base, exponent] : {std::tuple{"1E1^100000000", "10", "100000000"},
                                                      std::tuple{"5E-1^100000001", "0.5", "100000001"}}) {
            SCOPED_TRACE(formula);
            pauses = 0;
            EXPECT_EQ(Eval(*calc, formula), "");
            EXPECT_EQ(pauses, 0);
            EXPECT_EQ(numcore::FormulaErrorText(calc->ErrorsMessage()), early);
            numcore::NumCore& e = calc->Engine();
            e.Active("");
            EXPECT_EQ(e.StepIn(base, exponent), "");
            EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Error);
            EXPECT_EQ(e.LastErrorNumber(), platform::errOverflow);
            EXPECT_EQ(pauses, 0);
        }
    }
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
}

// In the ordinary mode a literal past the double range is refused from its text, alone, in a
// formula and in the first value of a plan, with the overflow's words and before any pause
// point: none is written out. Literals within the range read as before.
TEST_F(Reliability, AnOrdinaryLiteralPastTheDoubleRangeIsRefusedFromItsText) {
    std::uint32_t now = 0;
    auto previousClock = platform::SetClock([&] { return now += 5; });
    int pauses = 0;
    platform::SetYieldHook([&] { ++pauses; });
    auto calc = Make(numcore::Normal);
    for (const char* formula : {"1E99999999", "1E99999999+1", "500E50000000", "1E400", "-1E400*0", "1/1E400",
                                "x+1E309", "2*(1E99999999)", "1E250000000"}) {
        SCOPED_TRACE(formula);
        pauses = 0;
        EXPECT_EQ(Eval(*calc, formula), "");
        EXPECT_EQ(pauses, 0);
        EXPECT_EQ(numcore::FormulaUserError(calc->ErrorsMessage()), platform::errOverflow) << calc->ErrorsMessage();
    }
    EXPECT_EQ(Eval(*calc, "1E308/1E300"), "100000000");
    EXPECT_EQ(Eval(*calc, "1.5E2+x"), "153");
    EXPECT_EQ(Eval(*calc, "1E3"), "1000");
    EXPECT_EQ(Eval(*calc, "1E-400+1"), "1");
    platform::SetYieldHook(nullptr);
    platform::SetClock(previousClock);
}

// A resume whose step is no number of the operation's range fails cleanly (the range is checked
// before any conversion: "1E999" is beyond every integer type).
TEST_F(Reliability, AResumeWithADamagedStepFails) {
    for (const char* step : {"1E999", "-1E999", "1E19", "0.5", "-2"}) {
        SCOPED_TRACE(step);
        auto calc = MakeCalc();
        numcore::NumCore& e = calc->Engine();
        e.MidResult("3108");
        e.StepCalculate(step);
        EXPECT_EQ(e.MuchIn("777777", "4444", true), "");
        EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Error);
    }
}

// A quotient asked for more digits than memory allows is refused as too large before any work.
TEST_F(Reliability, AQuotientOfTooManyDigitsIsRefusedAtOnce) {
    auto calc = MakeCalc();
    numcore::NumCore& e = calc->Engine();
    EXPECT_EQ(e.DevideIn("3", "3", INT32_MAX), "");
    EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Error);
    EXPECT_EQ(e.LastErrorNumber(), 6);
    EXPECT_EQ(e.DevideIn("1", "3", 40), "0." + std::string(40, '3'));
    EXPECT_EQ(e.LastStatus(), numcore::OperationStatus::Ok);
}

}  // namespace
