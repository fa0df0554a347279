// 10^5 evaluations of a 50-item formula with one variable, in doubles and in exact text, and in
// doubles as a number (a grapher's call); and the same formula in five interleaved rounds with
// its peers in one run: a compiled Python expression on floats (the ordinary mode; target: at
// most half its time in every round) and Python's decimal with text in and out (the exact mode),
// new operands each round, every answer checked, each side the best of seven timings a round,
// ratio = ours / the peer's, shown per round with the Python's version. Allocations per
// evaluation are counted.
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
    calc->Engine().UseCache(false);      // as shipped: no figure comes from a cached result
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
// variable), or formulas; range(0) the mode, range(1) whether the arguments are formulas. Pi and
// e as the shipped settings give them, as a user's formula takes them.
void BM_EvaluateCalls(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    auto calc = MakeCalc(static_cast<numcore::fnNumberType>(state.range(0)), log);
    calc->PiValue("3.14159265358979323846264338327950288419716939937510");
    calc->ExpValue("2.71828182845904523536028747135266249775724709369995");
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

// The Python that runs the peer, as "Python 3.11.7"; empty when python3 is not there.
std::string PythonVersion() {
    std::string version;
    if (FILE* p = popen("python3 -c \"import platform; print(platform.python_version())\" 2>/dev/null", "r")) {
        char buf[64] = {};
        if (std::fgets(buf, sizeof buf, p)) version = buf;
        if (pclose(p) != 0) version.clear();
    }
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
    return version.empty() ? version : "Python " + version;
}

// The operand of evaluation i of a round: x = 100 round + i % 100 + 0.25, new in every round.
std::string Operand(int round, int i) { return std::to_string(100 * round + i % 100) + ".25"; }

// One timing of the Python peer in a round: microseconds per evaluation over the round's 100
// operands, and its values at them; negative when python3 is not there.
double PythonPeer(bool decimal, int round, std::vector<double>& at) {
    static const std::filesystem::path script = [] {
        const auto p = std::filesystem::temp_directory_path() / ("tallix-eval-peer-" + std::to_string(::getpid()) + ".py");
        std::ofstream(p) << "import decimal,sys,timeit\n"
                            "D=decimal.Decimal\n"
                            "c=dict(c1='1',c2='2',c35='3.5',c3='3',c4='4',c7='7',c9='9',pi='3.14159265358979')\n"
                            "f='(x*c2+c35)/(x+c1)-(-x-c4)-pi*x+(x+c2)*(x-c3)//c2+c7/(x+c9)+x**c2'\n"
                            "r=int(sys.argv[2])\n"
                            "if sys.argv[1]=='d':\n"
                            " decimal.getcontext().prec=20\n"
                            " g=eval('lambda x: '+f,{k:D(v) for k,v in c.items()})\n"
                            " xs=[str(100*r+i)+'.25' for i in range(100)]\n"
                            " run=lambda: [str(g(D(s))) for s in xs]\n"
                            " v=[str(g(D(s))) for s in xs]\n"
                            "else:\n"
                            // a\b as the ordinary mode takes it: its operands rounded half to
                            // even, the quotient cut toward zero.
                            " f=f.replace('(x+c2)*(x-c3)//c2','int(round((x+c2)*(x-c3))/c2)')\n"
                            " g=eval('lambda x: '+f,{k:float(v) for k,v in c.items()})\n"
                            " xs=[100*r+i+0.25 for i in range(100)]\n"
                            " run=lambda: [g(x) for x in xs]\n"
                            " v=[repr(g(x)) for x in xs]\n"
                            "t=min(timeit.repeat(run,number=200,repeat=7))/20000\n"
                            "print(t*1e6,' '.join(v))\n";
        return p;
    }();
    const std::string command =
        "python3 " + script.string() + (decimal ? " d " : " f ") + std::to_string(round);
    double us = -1;
    at.assign(100, 0);
    if (FILE* p = popen(command.c_str(), "r")) {
        bool read = std::fscanf(p, "%lf", &us) == 1;
        for (double& v : at) read = read && std::fscanf(p, "%lf", &v) == 1;
        if (!read) us = -1;
        if (pclose(p) != 0) us = -1;
    }
    return us;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Rounds of the peer's timing and ours in turns (10^4 evaluations over the round's operands,
// each answer checked against the peer's); range(0) the mode. Each round's ratio is shown.
void BM_FormulaAgainstPython(benchmark::State& state) {
    commonkit::TallixErrorsControl log(std::filesystem::temp_directory_path());
    const auto mode = static_cast<numcore::fnNumberType>(state.range(0));
    auto calc = MakeCalc(mode, log);
    calc->LoadEquation(kFormula);
    const std::string python = PythonVersion();
    if (python.empty()) return state.SkipWithError("python3 is not there");
    std::string var = "x", value;
    std::vector<double> ours, peer, ratios, peerAt;
    int round = 0;
    for (auto _ : state) {
        ++round;
        peer.push_back(PythonPeer(mode != numcore::Normal, round, peerAt));
        if (peer.back() < 0) return state.SkipWithError("python3 gave no timing");
        for (int i = 0; i < 100; ++i) {
            value = Operand(round, i);
            const double at = std::atof(calc->CalcEquationEx(var, value).c_str());
            if (!(std::fabs(at - peerAt[static_cast<std::size_t>(i)]) <= 1e-12 * std::fabs(peerAt[static_cast<std::size_t>(i)])))
                return state.SkipWithError(("the value at x = " + value + " differs from the peer's").c_str());
        }
        // The round's operands made beforehand, as the peer's are; the best of seven, as the
        // peer's timing takes it.
        std::vector<std::string> operands;
        for (int i = 0; i < 100; ++i) operands.push_back(Operand(round, i));
        double best = 0;
        for (int repeat = 0; repeat < 7; ++repeat) {
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 10000; ++i)
                benchmark::DoNotOptimize(calc->CalcEquationEx(var, operands[static_cast<std::size_t>(i % 100)]));
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 1e4;
            best = repeat == 0 ? us : std::min(best, us);
        }
        ours.push_back(best);
        ratios.push_back(best / peer.back());
        state.SetIterationTime(ours.back() * 1e4 / 1e6);
    }
    state.counters["peer_us"] = Median(peer);
    state.counters["ours_us"] = Median(ours);
    state.counters["ratio"] = Median(ours) / Median(peer);
    state.counters["ratio_worst"] = *std::max_element(ratios.begin(), ratios.end());
    for (std::size_t k = 0; k < ratios.size(); ++k) state.counters["ratio_" + std::to_string(k + 1)] = ratios[k];
    state.SetLabel(python);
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
