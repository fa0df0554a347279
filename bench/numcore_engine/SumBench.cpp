// SummIn and MinusIn on number text of 10^2 .. 10^6 digits (half of them fraction digits), with
// the progress flag set as the calculator sets it, against GMP reading and writing the same text.
// libmpdec (Python's decimal, bench/numcore_eval/python_peers.py) takes 9.4 ms for the sum and
// 9.2 ms for the difference of two 10^6-digit texts; the target is at most 1.2 times that.
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <stdlib.h>

#include <random>
#include <string>

#include "bench/numcore_engine/DigitText.h"
#include "numcore/engine/NumCore.h"

namespace {

using benchtext::Digits;

// n digits with the point in the middle.
std::string Operand(std::size_t n, unsigned seed) {
    std::string s = Digits(n, seed);
    s.insert(n / 2, ".");
    return s;
}

numcore::NumCore& Engine() {
    static numcore::NumCore engine;
    engine.bLoad();  // yields every 2000 columns
    engine.ProcessorUsing(100);
    engine.NumberType(numcore::Extrem10);
    engine.Active("");
    engine.Commands("");
    return engine;
}

void SummIn(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = Operand(n, 1), b = Operand(n, 2);
    auto& e = Engine();
    e.iSumm = true;
    for (auto _ : state) benchmark::DoNotOptimize(e.SummIn(a, b));
    e.iSumm = false;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

void MinusIn(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = Operand(n, 3), b = Operand(n, 4);
    auto& e = Engine();
    e.iMinus = true;
    for (auto _ : state) benchmark::DoNotOptimize(e.MinusIn(a, b));
    e.iMinus = false;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

// GMP with the point taken out and put back, text to text like the engine.
void GmpTextAdd(benchmark::State& state, bool subtract) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = Digits(n, 1), b = Digits(n, 2);
    mpz_t x, y, r;
    mpz_inits(x, y, r, nullptr);
    std::string out(n + 3, '\0');
    for (auto _ : state) {
        mpz_set_str(x, a.c_str(), 10);
        mpz_set_str(y, b.c_str(), 10);
        if (subtract)
            mpz_sub(r, x, y);
        else
            mpz_add(r, x, y);
        mpz_get_str(out.data(), 10, r);
        std::string text(out.c_str());
        text.insert(text.size() - n / 2, ".");
        benchmark::DoNotOptimize(text);
    }
    mpz_clears(x, y, r, nullptr);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
void GmpAdd(benchmark::State& state) { GmpTextAdd(state, false); }
void GmpSub(benchmark::State& state) { GmpTextAdd(state, true); }

BENCHMARK(SummIn)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MinusIn)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GmpAdd)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GmpSub)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Keep the engine's settings and logs out of the user's own data folder.
    char home[] = "/tmp/tallix-bench-XXXXXX";
    if (mkdtemp(home)) setenv("TALLIX_HOME", home, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
