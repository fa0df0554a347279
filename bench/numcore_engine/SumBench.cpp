// SummIn and MinusIn on number text of 10^2 .. 10^6 digits (half of them fraction digits), with
// the progress flag set as the calculator sets it, against GMP reading and writing the same text;
// and at 10^6 digits in turns with libmpdec (Python's decimal, text in and text out), answers
// checked, ratio = ours / libmpdec's (target: at most 1).
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bench/numcore_engine/DecimalPeer.h"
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

// A decimal text without the fraction zeros at its end, as the engine writes it.
std::string Trimmed(std::string s) {
    if (s.find('.') == std::string::npos) return s;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Rounds of one libmpdec run and one of ours; the counters give libmpdec's median and the ratio.
void AgainstDecimal(benchmark::State& state, bool subtract) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = Operand(n, subtract ? 3 : 1), b = Operand(n, subtract ? 4 : 2);
    auto& e = Engine();
    auto ours = [&] { return subtract ? e.MinusIn(a, b) : e.SummIn(a, b); };
    const benchtext::PeerRun first = benchtext::DecimalPeer(a, b, subtract ? "-" : "+");
    if (first.seconds < 0) return state.SkipWithError("python3 with its decimal module is not there");
    if (Trimmed(first.answer) != ours()) return state.SkipWithError("the answer differs from libmpdec's");
    std::vector<double> mine, peer;
    for (auto _ : state) {
        peer.push_back(benchtext::DecimalPeer(a, b, subtract ? "-" : "+").seconds);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ours());
        mine.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        state.SetIterationTime(mine.back());
    }
    state.counters["libmpdec_ms"] = Median(peer) * 1e3;
    state.counters["ratio"] = Median(mine) / Median(peer);
}
void SumAgainstDecimal(benchmark::State& state) { AgainstDecimal(state, false); }
void DifferenceAgainstDecimal(benchmark::State& state) { AgainstDecimal(state, true); }

BENCHMARK(SumAgainstDecimal)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DifferenceAgainstDecimal)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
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
