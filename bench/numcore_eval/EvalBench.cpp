// 10^5 evaluations of a 50-item formula with one variable, in doubles and in exact text.
// Peers (python_peers.py, the same formula, one evaluation per new x; they vary with the load of
// the machine): a compiled Python expression on floats 0.3 .. 1.2 us, Python's decimal with text
// in and out 1.6 .. 8.8 us. Targets: at most 3 times those.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/settings/SettingsStore.h"

namespace {

// 50 items: brackets, all six operators, a sign, a constant and the variable.
constexpr const char* kFormula = "(x*2+3.5)/(x+1)-(-x-4)-pi*x+(x+2)*(x-3)\\2+7/(x+9)+x^2";
// The same length without a power, for the exact mode until the engine raises to powers.
constexpr const char* kFormulaNoPower = "(x*2+3.5)/(x+1)-(-x-4)-pi*x+(x+2)*(x-3)\\2+7/(x+9)+x*x";

std::unique_ptr<numcore::EquationCalc> MakeCalc(numcore::fnNumberType mode, commonkit::TallixErrorsControl& log) {
    static const auto dir = std::filesystem::temp_directory_path() / "tallix-eval-bench";
    static auto store = std::make_shared<platform::SettingsStore>(dir, dir);
    auto calc = std::make_unique<numcore::EquationCalc>(store, &log);
    calc->TypeNum(mode);
    calc->PiValue("3.14159265358979");
    calc->DevExact(20);
    calc->Engine().ProcessorUsing(100);  // no pacing sleeps: measure the work
    return calc;
}

void BM_EvaluateFormula(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    const auto mode = static_cast<numcore::fnNumberType>(state.range(0));
    auto calc = MakeCalc(mode, log);
    calc->LoadEquation(state.range(1) ? kFormula : kFormulaNoPower);
    if (calc->Count() != 50) {
        state.SkipWithError("the formula does not have 50 items");
        return;
    }
    std::string var = "x", value = "1.5";
    calc->CalcEquationEx(var, value);
    if (!calc->ErrorsMessage().empty()) {
        state.SkipWithError(calc->ErrorsMessage().c_str());
        return;
    }
    long i = 0;
    for (auto _ : state) {
        value = std::to_string(++i % 100) + ".25";
        benchmark::DoNotOptimize(calc->CalcEquationEx(var, value));
    }
    state.SetItemsProcessed(state.iterations());
}

// Arguments: number mode, whether the formula holds a power.
BENCHMARK(BM_EvaluateFormula)->Args({numcore::Normal, 1})->Iterations(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFormula)->Args({numcore::Extrem10, 1})->Iterations(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFormula)->Args({numcore::Extrem10, 0})->Iterations(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
