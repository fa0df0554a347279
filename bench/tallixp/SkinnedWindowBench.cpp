// The skinned window: its idle display tick must open no file, like the classic window's; and
// the time from the close command to the end of the program for each close effect.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "IdleTicks.h"
#include "SkinnedWindow.h"

namespace {

using bench_tallixp::SkinnedWindow;

void BM_SkinnedIdleTick(benchmark::State& state) {
    SkinnedWindow w;
    if (!w.ok) return state.SkipWithError("the skinned window did not load");
    bench_tallixp::IdleTicks(state, w.panels.DisplayText, w.g.DataFolder, [&] { w.window->tmrMain_Timer(); });
}
BENCHMARK(BM_SkinnedIdleTick)->Arg(1)->Arg(30000);

// Arg: the CloseEffect setting. Real clock and sleeps, as the user waits for them.
void BM_TimeToExit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SkinnedWindow w;
        w.g.UseEffects = true;
        w.g.CloseEffect = static_cast<std::int16_t>(state.range(0));
        w.window->Sleep = [](std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
        state.ResumeTiming();
        w.window->imgClose_Click();
        state.PauseTiming();
        w.window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimeToExit)->DenseRange(0, 11)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
