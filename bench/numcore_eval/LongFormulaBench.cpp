// Long formulas: load and evaluate a sum of 10^5 terms, and how soon a cancel ends an
// evaluation (the longest gap between two yields, and the time from the cancel to the return).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/EventLoop.h"
#include "platform/settings/SettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<numcore::EquationCalc> MakeCalc(numcore::fnNumberType mode, commonkit::TallixErrorsControl& log) {
    static const auto dir = std::filesystem::temp_directory_path() / "tallix-longformula-bench";
    static auto store = std::make_shared<platform::SettingsStore>(dir, dir);
    auto calc = std::make_unique<numcore::EquationCalc>(store, &log);
    calc->TypeNum(mode);
    calc->DevExact(20);
    calc->PiValue("3.14159265358979");
    calc->Engine().ExpValue("2.71828182845905");  // the base of ln
    calc->Engine().ProcessorUsing(100);  // no pacing sleeps: measure the work
    return calc;
}

// term+term+...+term
std::string Sum(const std::string& term, long terms) {
    std::string f = term;
    f.reserve(static_cast<std::size_t>(terms) * (term.size() + 1));
    for (long i = 1; i < terms; ++i) f.append(1, '+').append(term);
    return f;
}

// Load and evaluate 1+1+...+1; the goal is 10^5 terms in the ordinary mode under 0.1 s.
void BM_LongSum(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    const auto mode = static_cast<numcore::fnNumberType>(state.range(0));
    const long terms = state.range(1);
    const std::string formula = Sum("1", terms);
    auto calc = MakeCalc(mode, log);
    for (auto _ : state) {
        calc->LoadEquation(formula);
        std::string var = "x", value = "0";
        const std::string r = calc->CalcEquationEx(var, value);
        if (r != std::to_string(terms)) {
            state.SkipWithError(("wrong sum: " + r.substr(0, 40) + " " + calc->ErrorsMessage()).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * terms);
}
BENCHMARK(BM_LongSum)
    ->Args({numcore::Normal, 100000})
    ->Args({numcore::Extrem10, 100000})
    ->Unit(benchmark::kMillisecond);

// A cancel asked for 30 ms into the evaluation of a long formula: the longest gap between two
// yields and the time from the cancel to the return, in milliseconds. Its terms call a
// function, so that the evaluation lasts well beyond the cancel in both modes.
void BM_CancelLatency(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    const auto mode = static_cast<numcore::fnNumberType>(state.range(0));
    auto calc = MakeCalc(mode, log);
    const std::string formula = Sum("ln(2)", 300000);
    double worstGap = 0, worstLatency = 0;
    for (auto _ : state) {
        state.PauseTiming();
        calc->LoadEquation(formula);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start, cancelled{};
        bool stop = false;
        auto previous = platform::SetYieldHook([&] {
            const Clock::time_point now = Clock::now();
            worstGap = std::max(worstGap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (!stop && now - start >= std::chrono::milliseconds(30)) {
                stop = true;
                cancelled = now;
                calc->Engine().Active("STOP");
            }
        });
        std::string var = "x", value = "0";
        const std::string r = calc->CalcEquationEx(var, value);
        const Clock::time_point end = Clock::now();
        platform::SetYieldHook(previous);
        if (!stop || !r.empty()) {
            const std::string why = stop ? "it gave " + r.substr(0, 30) : "it ended before the cancel";
            state.SkipWithError(("the evaluation was not cancelled: " + why + " " + calc->ErrorsMessage()).c_str());
            return;
        }
        worstLatency = std::max(worstLatency, std::chrono::duration<double, std::milli>(end - cancelled).count());
        calc->Engine().Active("");
    }
    state.counters["worst_yield_gap_ms"] = worstGap;
    state.counters["cancel_to_return_ms"] = worstLatency;
}
BENCHMARK(BM_CancelLatency)->Arg(numcore::Normal)->Arg(numcore::Extrem10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
