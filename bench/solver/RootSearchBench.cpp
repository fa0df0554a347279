// The root search over 10 000 scan points: sin(x) on [0, 100] with the step 0.01 (31 roots).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "commonkit/log/TallixErrorsControl.h"
#include "components/solver/search/RootSearch.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"

namespace {

// Radians matter here: the roots are then the multiples of pi, from 3.14 to 31 * pi = 97.39, while
// 32 * pi = 100.53 lies past the end. Starting at 0.005 leaves out the root at 0.
void Scan(benchmark::State& state, numcore::fnNumberType mode) {
    const auto home = std::filesystem::temp_directory_path() / "solver-bench";
    std::filesystem::create_directories(home);
    ::setenv("TALLIX_HOME", home.c_str(), 1);
    numcore::NumCore engine;
    numcore::EquationCalc evaluator;
    evaluator.DegrType(numcore::fvRadians);
    solver::GraphicHistory brackets;
    solver::RootSearch search(engine, evaluator, brackets);
    for (auto _ : state) {
        // Made anew in each pass, so no pass starts with the roots of the one before; engine,
        // evaluator and brackets are shared by them all.
        solver::XResultSettings equation;
        equation.TextFormula("sin(x)");
        equation.Begin("0.005");
        equation.Ends("100");
        equation.StepSearch("0.01");
        equation.IStep("0.000001");
        search.Run(equation, mode);
        benchmark::DoNotOptimize(equation.Count());
    }
    // (100 - 0.005) / 0.01 is about 10 000 scan points; change this number together with the range
    // or the step.
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_Scan10000Ordinary(benchmark::State& state) { Scan(state, numcore::Normal); }
void BM_Scan10000Exact(benchmark::State& state) { Scan(state, numcore::Extrem10); }

}  // namespace

BENCHMARK(BM_Scan10000Ordinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan10000Exact)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
