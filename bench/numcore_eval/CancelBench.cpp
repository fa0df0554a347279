// How soon a cancel ends long work, asked for at three points: 30 ms in, half-way and at 90 % of
// an uninterrupted run (measured first; no later than 60 ms before its end, no earlier than
// half-way). Reported: the time from the cancel to the return
// (cancel_to_return_ms, the goal is under 100 ms) and the longest gap between two pause points
// over the whole run (worst_yield_gap_ms, the goal is at most 50 ms), with the same gap in the
// thread's CPU time beside it (worst_yield_gap_cpu_ms: what the gap would be on an idle
// machine, where others' work takes no share of it). The work: loading and
// evaluating a formula of 10^6 terms (load, plan and reduction), the division of 1 by 7 to
// 99 999 999 digits by a one-word divisor, single operations on long operands (an addition and
// a product by one digit on 10^8 digits, the addition in both exact modes, 10^7! and 1/7 to
// 99 999 999 digits in a formula, their results written out and freed), the base-256 engine's
// conversions of a 4*10^7-digit number to base 256 and back (gaps only); single long operations
// of 10^6 and 10^7 digits (gaps only: quotients by long divisors in both exact engines, square
// roots, the product, the hex conversions) and a cancel during a 10^7-digit quotient by a
// 5*10^6-digit divisor; and, refused at once
// (time and gaps), exact products and fractional powers past the digit limit and ordinary-mode
// literals past the digit limit or the double range. A cancelled formula must end with the
// cancel message, not a result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/support/Clocks.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/EventLoop.h"
#include "platform/settings/SettingsStore.h"

namespace {

using bench_support::Clock;
using bench_support::Ms;
using bench_support::ThreadCpuMs;

std::shared_ptr<platform::SettingsStore> Store() {
    static const auto dir = std::filesystem::temp_directory_path() / "tallix-cancel-bench";
    static auto store = std::make_shared<platform::SettingsStore>(dir, dir);
    return store;
}

// Where the cancel is asked for: 30 ms in, or a share of the uninterrupted run.
enum CancelPoint { kAt30ms = 0, kHalfWay = 1, kAt90Percent = 2 };

// Runs work with a yield hook that records the gaps between pause points and asks for the
// cancel (through stop) at the first pause point past the chosen moment; gives false when the
// work ended before it.
struct CancelRun {
    double gap = 0, cpuGap = 0, latency = 0, whole = 0;
    bool cancelled = false;
    bool Run(const std::function<void()>& stop, const std::function<void()>& work, double cancelAtMs) {
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start, asked{};
        double lastCpu = ThreadCpuMs();
        cancelled = false;
        auto previous = platform::SetYieldHook([&] {
            const Clock::time_point now = Clock::now();
            const double cpu = ThreadCpuMs();
            gap = std::max(gap, Ms(now - last));
            cpuGap = std::max(cpuGap, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
            if (!cancelled && cancelAtMs >= 0 && Ms(now - start) >= cancelAtMs) {
                cancelled = true;
                asked = now;
                stop();
            }
        });
        work();
        const Clock::time_point end = Clock::now();
        cpuGap = std::max(cpuGap, ThreadCpuMs() - lastCpu);
        platform::SetYieldHook(previous);
        gap = std::max(gap, Ms(end - last));
        if (cancelled) latency = std::max(latency, Ms(end - asked));
        return cancelled;
    }
    // The uninterrupted run: its length (the shortest of three, so that a slow first run does
    // not put the late cancel points past the end), and its gaps.
    void Measure(const std::function<void()>& work, const std::function<void()>& prepare = [] {}) {
        whole = 0;
        for (int i = 0; i < 3; ++i) {
            prepare();
            const Clock::time_point start = Clock::now();
            Run([] {}, work, -1);
            const double ms = Ms(Clock::now() - start);
            whole = i == 0 ? ms : std::min(whole, ms);
        }
    }
    // The late point stays 60 ms before the end (two pause intervals and the runs' spread), so
    // that a short run still has a pause point after it.
    double CancelAt(CancelPoint point) const {
        if (point == kAt30ms) return 30.0;
        if (point == kHalfWay) return whole * 0.5;
        return std::max(whole * 0.5, std::min(whole * 0.9, whole - 60.0));
    }
    void Report(benchmark::State& state) const {
        state.counters["worst_yield_gap_ms"] = gap;
        state.counters["worst_yield_gap_cpu_ms"] = cpuGap;
        state.counters["cancel_to_return_ms"] = latency;
        state.counters["uninterrupted_ms"] = whole;
    }
};

void BM_CancelLongFormula(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    const auto mode = static_cast<numcore::fnNumberType>(state.range(0));
    std::string formula = "1";
    for (long i = 1; i < 1000000; ++i) formula += "+1";
    CancelRun run;
    {
        // Each run on a new evaluator: nothing loaded or planned is kept from the one before.
        std::unique_ptr<numcore::EquationCalc> calc;
        run.Measure(
            [&] {
                calc->LoadEquation(formula);
                std::string var = "x", value = "0";
                benchmark::DoNotOptimize(calc->CalcEquationEx(var, value));
            },
            [&] {
                calc.reset();
                calc = std::make_unique<numcore::EquationCalc>(Store(), &log);
                calc->TypeNum(mode);
                calc->Engine().ProcessorUsing(100);
            });
    }
    for (auto _ : state) {
        numcore::EquationCalc calc(Store(), &log);
        calc.TypeNum(mode);
        calc.Engine().ProcessorUsing(100);
        std::string r;
        const bool asked = run.Run([&] { calc.Engine().Active("STOP"); }, [&] {
            calc.LoadEquation(formula);
            std::string var = "x", value = "0";
            r = calc.CalcEquationEx(var, value);
        }, run.CancelAt(static_cast<CancelPoint>(state.range(1))));
        if (!asked || !r.empty() || calc.ErrorsMessage() != numcore::evaltext::kCancelled) {
            state.SkipWithError(asked ? "the cancel was not honoured" : "it ended before the cancel");
            return;
        }
    }
    run.Report(state);
}
BENCHMARK(BM_CancelLongFormula)
    ->ArgsProduct({{numcore::Normal, numcore::Extrem10, numcore::Extrem256}, {kAt30ms, kHalfWay, kAt90Percent}})
    ->ArgNames({"mode", "cancel_at"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_CancelOneWordDivision(benchmark::State& state) {
    numcore::NumCore engine;
    engine.ProcessorUsing(100);
    CancelRun run;
    engine.Active("");
    // The quotient is kept past the end of the run: freeing its 10^8 digits is no work to pause in.
    std::string quotient;
    run.Measure([&] { quotient = engine.DevideIn("1", "7", 99999999); }, [&] { quotient = std::string(); });
    for (auto _ : state) {
        engine.Active("");
        quotient = std::string();
        const bool asked = run.Run([&] { engine.Active("STOP"); },
                                   [&] { quotient = engine.DevideIn("1", "7", 99999999); },
                                   run.CancelAt(static_cast<CancelPoint>(state.range(0))));
        if (!asked || engine.LastStatus() != numcore::OperationStatus::Cancelled) {
            state.SkipWithError(asked ? "the cancel was not honoured" : "it ended before the cancel");
            return;
        }
    }
    run.Report(state);
}
BENCHMARK(BM_CancelOneWordDivision)
    ->Arg(kAt30ms)->Arg(kHalfWay)->Arg(kAt90Percent)
    ->ArgName("cancel_at")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One operation on long operands in an exact mode: the addition and the product by one digit of
// 10^8-digit operands, and the same addition in the base-256 mode.
struct LongOperands {
    const char* formula;
    numcore::fnNumberType mode;
    std::int32_t devExact = 20;
};
constexpr LongOperands kLongOperands[] = {
    {"1E99999999+1", numcore::Extrem10},
    {"1E99999998*3", numcore::Extrem10},
    {"1E99999999+1", numcore::Extrem256},
    {"factorial(10000000)", numcore::Extrem10},
    {"1/7", numcore::Extrem10, 99999999},
};

void BM_CancelLongOperands(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    const LongOperands& c = kLongOperands[state.range(0)];
    const auto work = [&](numcore::EquationCalc& calc) {
        calc.DevExact(c.devExact);
        calc.LoadEquation(c.formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    };
    CancelRun run;
    {
        numcore::EquationCalc calc(Store(), &log);
        calc.TypeNum(c.mode);
        calc.Engine().ProcessorUsing(100);
        run.Measure([&] { benchmark::DoNotOptimize(work(calc)); });
    }
    for (auto _ : state) {
        numcore::EquationCalc calc(Store(), &log);
        calc.TypeNum(c.mode);
        calc.Engine().ProcessorUsing(100);
        std::string r;
        const bool asked = run.Run([&] { calc.Engine().Active("STOP"); }, [&] { r = work(calc); },
                                   run.CancelAt(static_cast<CancelPoint>(state.range(1))));
        if (!asked || !r.empty()) {
            state.SkipWithError(asked ? "the cancel was not honoured" : "it ended before the cancel");
            return;
        }
    }
    run.Report(state);
}
BENCHMARK(BM_CancelLongOperands)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {kAt30ms, kHalfWay, kAt90Percent}})
    ->ArgNames({"formula", "cancel_at"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The base-256 engine has no cancel: only the gaps between its pause points count. Its
// conversions of a 4*10^7-digit whole number to base 256 and back.
void BM_Base256Conversions(benchmark::State& state) {
    std::string text(40000000, '0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('0' + (i * 7919 + 3) % 10);
    text[0] = '7';
    numcore::NumCoreBin engine;
    const bool back = state.range(0) != 0;
    const commonkit::ExtremNum value = back ? engine.ConvertExtNum(text) : commonkit::ExtremNum();
    CancelRun run;
    for (auto _ : state) {
        run.Measure([&] {
            if (!back) {
                benchmark::DoNotOptimize(engine.ConvertExtNum(text));
            } else if (engine.ConvertDecNum(value) != text) {
                state.SkipWithError("the round trip changed the number");
            }
        });
    }
    state.counters["worst_yield_gap_ms"] = run.gap;
    state.counters["worst_yield_gap_cpu_ms"] = run.cpuGap;
    state.counters["uninterrupted_ms"] = run.whole;
}
BENCHMARK(BM_Base256Conversions)->Arg(0)->Arg(1)->ArgName("back")->Unit(benchmark::kMillisecond)->Iterations(1);

// Single long operations of the engines, each run once uninterrupted: their longest gap between
// two pause points (the goal is at most 50 ms of CPU). The quotients of an n-digit number by one
// of n/2 digits (a whole quotient of n/2 digits) and by one of n digits to n fraction digits, as
// the engine is called (the steps off) and as a formula calls it (the steps on); the base-256
// engine's quotient of the same whole numbers; the square roots of 2 and of an n-digit number to
// n digits; the product of two n-digit numbers; the conversions of n digits to hex and back.
enum class LongWork { kQuotient, kQuotientSteps, kQuotientFraction, kBin256Quotient, kSqrt2, kSqrtLong, kProduct, kToHex, kFromHex };

std::string LongDigits(std::size_t n, std::size_t seed) {
    std::string s(n, '0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('0' + (i * 7919 + seed * 104729 + 3) % 10);
    s[0] = static_cast<char>('1' + seed % 9);
    return s;
}

void BM_LongOperationGaps(benchmark::State& state, LongWork kind) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = LongDigits(n, 1);
    const std::string half = LongDigits(n / 2, 2), whole = LongDigits(n, 3);
    numcore::NumCore engine;
    engine.ProcessorUsing(100);
    engine.NumberType(numcore::Extrem10);
    engine.DelMoreExist(false);
    numcore::NumCoreBin bin;
    const std::string hex = kind == LongWork::kFromHex ? engine.ToHexIn(a) : std::string();
    const auto exact = static_cast<std::int32_t>(n);
    // The operands are copied before the run and moved in, as the evaluator passes them: the
    // copies are the caller's work, not the engine's.
    std::string x, y, r;
    const auto prepare = [&] {
        x = kind == LongWork::kFromHex ? hex : a;
        y = kind == LongWork::kQuotientFraction || kind == LongWork::kProduct ? whole : half;
        bin.FirstNum(a);
        bin.SecondNum(half);
    };
    const std::function<void()> work = [&] {
        switch (kind) {
        case LongWork::kQuotient: r = engine.DevideIn(std::move(x), std::move(y), 0); break;
        case LongWork::kQuotientSteps: {
            engine.iDev = true;
            r = engine.DevideIn(std::move(x), std::move(y), 0);
            engine.iDev = false;
            break;
        }
        case LongWork::kQuotientFraction: r = engine.DevideIn(std::move(x), std::move(y), exact); break;
        case LongWork::kBin256Quotient: r = bin.DevideIn(0); break;
        case LongWork::kSqrt2: r = engine.RadicalIn("2", "2", exact); break;
        case LongWork::kSqrtLong: r = engine.RadicalIn(std::move(x), "2", exact); break;
        case LongWork::kProduct: r = engine.MuchIn(std::move(x), std::move(y)); break;
        case LongWork::kToHex: r = engine.ToHexIn(x); break;
        case LongWork::kFromHex: r = engine.FromHexIn(x); break;
        }
    };
    CancelRun run;
    for (auto _ : state) {
        prepare();
        r = std::string();
        const Clock::time_point start = Clock::now();
        run.Run([] {}, work, -1);
        run.whole = Ms(Clock::now() - start);
        if (r.empty() || (kind != LongWork::kBin256Quotient && engine.LastStatus() != numcore::OperationStatus::Ok)) {
            state.SkipWithError("no result");
            return;
        }
    }
    state.counters["worst_yield_gap_ms"] = run.gap;
    state.counters["worst_yield_gap_cpu_ms"] = run.cpuGap;
    state.counters["uninterrupted_ms"] = run.whole;
}
#define TALLIX_LONG_WORK(name, kind) \
    BENCHMARK_CAPTURE(BM_LongOperationGaps, name, LongWork::kind) \
        ->Arg(1000000)->Arg(10000000)->ArgName("digits")->Unit(benchmark::kMillisecond)->Iterations(1)
TALLIX_LONG_WORK(quotient_exact10, kQuotient);
TALLIX_LONG_WORK(quotient_steps_exact10, kQuotientSteps);
TALLIX_LONG_WORK(quotient_fraction_exact10, kQuotientFraction);
TALLIX_LONG_WORK(quotient_exact256, kBin256Quotient);
TALLIX_LONG_WORK(sqrt2_exact10, kSqrt2);
TALLIX_LONG_WORK(sqrt_long_exact10, kSqrtLong);
TALLIX_LONG_WORK(product_exact10, kProduct);
TALLIX_LONG_WORK(to_hex, kToHex);
TALLIX_LONG_WORK(from_hex, kFromHex);
#undef TALLIX_LONG_WORK

// A cancel during the quotient of a 10^7-digit number by one of 5*10^6 digits, the steps off:
// the cancelled status and no result.
void BM_CancelLongQuotient(benchmark::State& state) {
    const std::string a = LongDigits(10000000, 1), b = LongDigits(5000000, 2);
    numcore::NumCore engine;
    engine.ProcessorUsing(100);
    engine.NumberType(numcore::Extrem10);
    CancelRun run;
    std::string quotient, x, y;
    const auto prepare = [&] {
        engine.Active("");
        quotient = std::string();
        x = a;
        y = b;
    };
    const auto work = [&] { quotient = engine.DevideIn(std::move(x), std::move(y), 0); };
    run.Measure(work, prepare);
    for (auto _ : state) {
        prepare();
        const bool asked = run.Run([&] { engine.Active("STOP"); }, work,
                                   run.CancelAt(static_cast<CancelPoint>(state.range(0))));
        if (!asked || !quotient.empty() || engine.LastStatus() != numcore::OperationStatus::Cancelled) {
            state.SkipWithError(asked ? "the cancel was not honoured" : "it ended before the cancel");
            return;
        }
    }
    run.Report(state);
}
BENCHMARK(BM_CancelLongQuotient)
    ->Arg(kAt30ms)->Arg(kHalfWay)->Arg(kAt90Percent)
    ->ArgName("cancel_at")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A power of a long number by one: the exponent written "1", "01" or "1.0" takes one road,
// with its longest gap between two pause points over the whole evaluation (the goal is at most
// 50 ms), with the product cut off and on.
void BM_PowerByOneGaps(benchmark::State& state, const char* formula, numcore::fnNumberType mode, bool cut) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    numcore::EquationCalc calc(Store(), &log);
    calc.TypeNum(mode);
    // The shipped settings cut products and powers after 30 digits.
    calc.DelMoreExist(cut);
    calc.DelMoreMuch(30);
    calc.Engine().ProcessorUsing(100);
    CancelRun run;
    for (auto _ : state) {
        calc.Engine().Active("");
        std::string r;
        run.Run([] {}, [&] {
            calc.LoadEquation(formula);
            std::string var = "x", value = "0";
            r = calc.CalcEquationEx(var, value);
        }, -1);
        if (r.size() != 50000001) {
            state.SkipWithError("not 10^50000000");
            return;
        }
    }
    state.counters["worst_yield_gap_ms"] = run.gap;
    state.counters["worst_yield_gap_cpu_ms"] = run.cpuGap;
}
BENCHMARK_CAPTURE(BM_PowerByOneGaps, one_exact10, "1E50000000^1", numcore::Extrem10, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, leading_zero_exact10, "1E50000000^01", numcore::Extrem10, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, point_zero_exact10, "1E50000000^1.0", numcore::Extrem10, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, one_exact256, "1E50000000^1", numcore::Extrem256, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, leading_zero_exact256, "1E50000000^01", numcore::Extrem256, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, one_cut_exact10, "1E50000000^1", numcore::Extrem10, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, leading_zero_cut_exact10, "1E50000000^01", numcore::Extrem10, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, point_zero_cut_exact10, "1E50000000^1.0", numcore::Extrem10, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, one_cut_exact256, "1E50000000^1", numcore::Extrem256, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_PowerByOneGaps, leading_zero_cut_exact256, "1E50000000^01", numcore::Extrem256, true)->Unit(benchmark::kMillisecond)->Iterations(2);

// Nothing to cancel: work past the digit limit refused before any digit is formed, its size
// told by the texts. The time is that of the whole evaluation, with its longest gap between two
// pause points.
void BM_RefusePastTheLimit(benchmark::State& state, const char* formula, numcore::fnNumberType mode) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    numcore::EquationCalc calc(Store(), &log);
    calc.TypeNum(mode);
    calc.Engine().ProcessorUsing(100);
    CancelRun run;
    for (auto _ : state) {
        calc.Engine().Active("");
        std::string r;
        run.Run([] {}, [&] {
            calc.LoadEquation(formula);
            std::string var = "x", value = "0";
            r = calc.CalcEquationEx(var, value);
        }, -1);
        if (!r.empty() || calc.ErrorsMessage().empty()) {
            state.SkipWithError("it was not refused");
            return;
        }
    }
    state.counters["worst_yield_gap_ms"] = run.gap;
    state.counters["worst_yield_gap_cpu_ms"] = run.cpuGap;
}
// A product of more digits than the limit, in the exact modes: neither operand is written out.
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, product_exact10, "1E99999999*3", numcore::Extrem10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, product_exact256, "1E99999999*3", numcore::Extrem256)->Unit(benchmark::kMillisecond);
// A fractional power of more digits than the limit, in the exact modes.
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, fractional_power_exact10, "1E99999999^2.5", numcore::Extrem10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, fractional_power_exact256, "1E99999999^2.5", numcore::Extrem256)->Unit(benchmark::kMillisecond);
// Ordinary-mode literals: one of 250 000 001 digits, and ones within the digit limit but past
// the double range, alone and in a sum.
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, literal_normal, "1E250000000", numcore::Normal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, literal_past_double_normal, "1E99999999", numcore::Normal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, literal_past_double_sum_normal, "1E99999999+1", numcore::Normal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePastTheLimit, literal_mantissa_past_double_normal, "500E50000000", numcore::Normal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
