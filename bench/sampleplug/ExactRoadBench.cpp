// The example plug-in's exact road (1 + 1/n)^n for n = 1000 at 50, 200 and 1000 division
// digits, and the stop latency: the time from "STOP" during the power to the road's return.
#include <benchmark/benchmark.h>

#include <chrono>

#include "components/sampleplug/calc/ECalculation.h"
#include "platform/EventLoop.h"

namespace {

numcore::NumCore& Engine(std::int32_t digits) {
    static numcore::NumCore func;
    func.NumberType(numcore::Extrem10);
    func.ProcessorUsing(100);
    func.DevExact(digits);
    return func;
}

void BM_ExactRoadN1000(benchmark::State& state) {
    numcore::NumCore& func = Engine(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const auto c = sampleplug::ExactE(func, "1000");
        if (c.outcome != sampleplug::Outcome::Result) state.SkipWithError("no result");
        benchmark::DoNotOptimize(c.text.data());
    }
}
BENCHMARK(BM_ExactRoadN1000)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Stop is asked at the first progress report of the power; the time until the road returns is
// what a user waits after pressing Stop.
void BM_StopLatency(benchmark::State& state) {
    numcore::NumCore& func = Engine(static_cast<std::int32_t>(state.range(0)));
    using clock = std::chrono::steady_clock;
    clock::time_point stoppedAt;
    bool stop = false;
    const int connection = func.ConnectProgressChange([&](float) {
        if (stop && func.Active() != "STOP") {
            stoppedAt = clock::now();
            func.Active("STOP");
        }
    });
    double totalMs = 0;
    for (auto _ : state) {
        stop = true;
        const auto c = sampleplug::ExactE(func, "1000");
        const double ms = std::chrono::duration<double, std::milli>(clock::now() - stoppedAt).count();
        stop = false;
        if (c.outcome != sampleplug::Outcome::Cancelled) state.SkipWithError("not stopped");
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
    }
    func.Disconnect(connection);
    state.counters["stop_ms"] = benchmark::Counter(totalMs / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StopLatency)->Arg(50)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
