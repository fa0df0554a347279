// 10^5 evaluations of a 50-item formula with one variable, in doubles and in exact text, and in
// doubles as a number (a grapher's call); and the same formula in turns with its peers in one
// run: a compiled Python expression on floats (the ordinary mode) and Python's decimal with text
// in and out (the exact mode), answers checked, each side the best of three timings a round,
// ratio = ours / the peer's (target: at most 1). Allocations per evaluation are counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/settings/SettingsStore.h"

std::atomic<long> gAllocations{0};

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    long allocations = 0;
    for (auto _ : state) {
        value = std::to_string(++i % 100) + ".25";  // short: no allocation of its own
        const long before = gAllocations;
        benchmark::DoNotOptimize(calc->CalcEquationEx(var, value));
        allocations += gAllocations - before;
    }
    state.SetItemsProcessed(state.iterations());
    // The result text a caller gets is one when it is longer than a string keeps in place.
    state.counters["allocations_per_evaluation"] = double(allocations) / double(state.iterations());
}

// Calls of built-in functions whose arguments are one item each (numbers, a constant, the
// variable), or formulas; range(0) the mode, range(1) whether the arguments are formulas.
void BM_EvaluateCalls(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    auto calc = MakeCalc(static_cast<numcore::fnNumberType>(state.range(0)), log);
    calc->LoadEquation(state.range(1) ? "max(x*2,2)+min(x-1,pi)*3-mod(7*2,3)+summall(x/2,1,2+1)"
                                      : "max(x,2)+min(x,pi)*3-mod(14,3)+summall(x,1,3)");
    std::string var = "x", value = "1.5";
    calc->CalcEquationEx(var, value);
    if (!calc->ErrorsMessage().empty()) return state.SkipWithError(calc->ErrorsMessage().c_str());
    long i = 0;
    for (auto _ : state) {
        value = std::to_string(++i % 100) + ".25";
        benchmark::DoNotOptimize(calc->CalcEquationEx(var, value));
    }
    state.SetItemsProcessed(state.iterations());
}

// A grapher's points: the value as a number (CalcEquation), in the ordinary mode.
void BM_EvaluateFormulaNumber(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    auto calc = MakeCalc(numcore::Normal, log);
    calc->LoadEquation(kFormula);
    std::string var = "x", value = "3.25";
    std::string text = value;
    const double expected = std::atof(calc->CalcEquationEx(var, text).c_str());
    if (calc->CalcEquation(var, value) != expected) return state.SkipWithError("the value differs from the text's");
    long i = 0;
    long allocations = 0;
    for (auto _ : state) {
        value = std::to_string(++i % 100) + ".25";
        const long before = gAllocations;
        benchmark::DoNotOptimize(calc->CalcEquation(var, value));
        allocations += gAllocations - before;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocations_per_evaluation"] = double(allocations) / double(state.iterations());
}

// One timing of the Python peer: microseconds per evaluation over x = 0.25 .. 99.25, and its
// value at x = 3.25; negative when python3 is not there.
double PythonPeer(bool decimal, double& at) {
    static const std::filesystem::path script = [] {
        const auto p = std::filesystem::temp_directory_path() / ("tallix-eval-peer-" + std::to_string(::getpid()) + ".py");
        std::ofstream(p) << "import decimal,sys,timeit\n"
                            "D=decimal.Decimal\n"
                            "c=dict(c1='1',c2='2',c35='3.5',c3='3',c4='4',c7='7',c9='9',pi='3.14159265358979')\n"
                            "f='(x*c2+c35)/(x+c1)-(-x-c4)-pi*x+(x+c2)*(x-c3)//c2+c7/(x+c9)+x**c2'\n"
                            "if sys.argv[1]=='d':\n"
                            " decimal.getcontext().prec=20\n"
                            " g=eval('lambda x: '+f,{k:D(v) for k,v in c.items()})\n"
                            " xs=[str(i)+'.25' for i in range(100)]\n"
                            " run=lambda: [str(g(D(s))) for s in xs]\n"
                            " v=str(g(D('3.25')))\n"
                            "else:\n"
                            " g=eval('lambda x: '+f,{k:float(v) for k,v in c.items()})\n"
                            " xs=[i+0.25 for i in range(100)]\n"
                            " run=lambda: [g(x) for x in xs]\n"
                            " v=repr(g(3.25))\n"
                            "t=min(timeit.repeat(run,number=200,repeat=3))/20000\n"
                            "print(t*1e6,v)\n";
        return p;
    }();
    const std::string command = "python3 " + script.string() + (decimal ? " d" : " f");
    double us = -1;
    if (FILE* p = popen(command.c_str(), "r")) {
        if (std::fscanf(p, "%lf %lf", &us, &at) != 2) us = -1;
        if (pclose(p) != 0) us = -1;
    }
    return us;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Rounds of the peer's timing and ours (10^4 evaluations over the same x); range(0) the mode.
void BM_FormulaAgainstPython(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    const auto mode = static_cast<numcore::fnNumberType>(state.range(0));
    auto calc = MakeCalc(mode, log);
    calc->LoadEquation(kFormula);
    std::string var = "x", value = "3.25";
    const double oursAt = std::atof(calc->CalcEquationEx(var, value).c_str());
    double peerAt = 0;
    if (PythonPeer(mode != numcore::Normal, peerAt) < 0) return state.SkipWithError("python3 is not there");
    if (std::fabs(oursAt - peerAt) > 1e-12 * std::fabs(peerAt))
        return state.SkipWithError("the value differs from the peer's");
    std::vector<double> ours, peer;
    for (auto _ : state) {
        double ignored = 0;
        peer.push_back(PythonPeer(mode != numcore::Normal, ignored));
        // The best of three, as the peer's timing takes it.
        double best = 0;
        for (int repeat = 0; repeat < 3; ++repeat) {
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 10000; ++i) {
                value = std::to_string(i % 100) + ".25";
                benchmark::DoNotOptimize(calc->CalcEquationEx(var, value));
            }
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 1e4;
            best = repeat == 0 ? us : std::min(best, us);
        }
        ours.push_back(best);
        state.SetIterationTime(ours.back() * 1e4 / 1e6);
    }
    state.counters["peer_us"] = Median(peer);
    state.counters["ours_us"] = Median(ours);
    state.counters["ratio"] = Median(ours) / Median(peer);
}

// Arguments: number mode, whether the formula holds a power.
BENCHMARK(BM_EvaluateFormula)->Args({numcore::Normal, 1})->Iterations(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFormula)->Args({numcore::Extrem10, 1})->Iterations(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFormula)->Args({numcore::Extrem10, 0})->Iterations(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFormulaNumber)->Iterations(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateCalls)->Args({numcore::Normal, 0})->Args({numcore::Normal, 1})->Args({numcore::Extrem10, 0})
    ->Args({numcore::Extrem10, 1})->Iterations(20000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_FormulaAgainstPython)->Arg(numcore::Normal)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaAgainstPython)->Arg(numcore::Extrem10)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
