// A full picture at the window's initial settings (501 x 501 points, at most 95 steps each) for
// each of the nine maps, column by column as the window draws it.
#include <benchmark/benchmark.h>

#include <vector>

#include "components/mathtools/fractal/FractalMaps.h"

namespace {

void BM_Fractal501(benchmark::State& state) {
    mathtools::FractalSettings settings;
    settings.map = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> column;
    std::int64_t points = 0;
    for (auto _ : state) {
        mathtools::FractalRenderer renderer(settings);
        column.resize(static_cast<std::size_t>(renderer.Rows()));
        for (long long px = 0; px < renderer.Columns(); ++px) renderer.RenderColumn(px, column.data());
        benchmark::DoNotOptimize(column.data());
        points += renderer.Columns() * renderer.Rows();
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Fractal501)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
