// Tracing sits at the entry of every public engine routine, so switched off it must cost
// nothing beyond the test of the switch: no time stamp, no text built. The "stamps" and "texts"
// counters show the work done per call; the switched-on runs give the scale for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "commonkit/log/TallixErrorsControl.h"

namespace {

std::filesystem::path BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "tallix-trace-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

void Report(benchmark::State& state, long stamps, long texts) {
    const double calls = static_cast<double>(state.iterations());
    state.counters["stamps"] = calls ? stamps / calls : 0;
    state.counters["texts"] = calls ? texts / calls : 0;
}

void BM_AddHistory_Off_Literal(benchmark::State& state) {
    commonkit::TallixErrorsControl control(BenchFolder());
    long stamps = 0;
    control.SetTimeSource([&] { ++stamps; return 0.0; });
    for (auto _ : state) control.AddHistory("SummIn");
    benchmark::DoNotOptimize(control.Count());
    Report(state, stamps, 0);
}
BENCHMARK(BM_AddHistory_Off_Literal);

void BM_AddHistory_Off_Composed(benchmark::State& state) {
    commonkit::TallixErrorsControl control(BenchFolder());
    long stamps = 0, texts = 0;
    control.SetTimeSource([&] { ++stamps; return 0.0; });
    const std::string a = "123456789.123456789", b = "987654321.987654321";
    for (auto _ : state) {
        control.AddHistory([&] { ++texts; return "MuchIn(" + a + ", " + b + ")"; });
    }
    benchmark::DoNotOptimize(control.Count());
    Report(state, stamps, texts);
}
BENCHMARK(BM_AddHistory_Off_Composed);

void BM_AddHistory_On_Literal(benchmark::State& state) {
    commonkit::TallixErrorsControl control(BenchFolder());
    long stamps = 0;
    control.SetTimeSource([&] { ++stamps; return 50587.0; });
    control.WriteHistory(true);
    for (auto _ : state) control.AddHistory("SummIn");
    benchmark::DoNotOptimize(control.Count());
    Report(state, stamps, 0);
    std::filesystem::remove(control.RunHistoryPath());
}
BENCHMARK(BM_AddHistory_On_Literal);

void BM_AddHistory_On_Composed(benchmark::State& state) {
    commonkit::TallixErrorsControl control(BenchFolder());
    long stamps = 0, texts = 0;
    control.SetTimeSource([&] { ++stamps; return 50587.0; });
    control.WriteHistory(true);
    const std::string a = "123456789.123456789", b = "987654321.987654321";
    for (auto _ : state) {
        control.AddHistory([&] { ++texts; return "MuchIn(" + a + ", " + b + ")"; });
    }
    benchmark::DoNotOptimize(control.Count());
    Report(state, stamps, texts);
    std::filesystem::remove(control.RunHistoryPath());
}
BENCHMARK(BM_AddHistory_On_Composed);

}  // namespace
