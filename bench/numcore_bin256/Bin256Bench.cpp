// Decimal <-> base-256 conversion of long integers, and long base-256 products.
// Goal: 10^5 decimal digits to base 256 and back in under 0.5 s (RoundTrip/100000).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "numcore/bin256/NumCoreBin.h"

#ifdef TALLIX_BENCH_GMP
#include <gmp.h>
#endif

namespace {

std::string Digits(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::string s(n, '0');
    for (char& c : s) c = char('0' + rng() % 10);
    s[0] = '7';
    return s;
}

void ToBase256(benchmark::State& state) {
    const std::string text = Digits(std::size_t(state.range(0)), 1);
    numcore::NumCoreBin engine;
    for (auto _ : state) benchmark::DoNotOptimize(engine.ConvertExtNum(text));
}

void ToDecimal(benchmark::State& state) {
    numcore::NumCoreBin engine;
    const commonkit::ExtremNum value = engine.ConvertExtNum(Digits(std::size_t(state.range(0)), 2));
    for (auto _ : state) benchmark::DoNotOptimize(engine.ConvertDecNum(value));
}

void RoundTrip(benchmark::State& state) {
    const std::string text = Digits(std::size_t(state.range(0)), 3);
    numcore::NumCoreBin engine;
    for (auto _ : state) {
        const std::string back = engine.ConvertDecNum(engine.ConvertExtNum(text));
        if (back != text) state.SkipWithError("round trip changed the number");
        benchmark::DoNotOptimize(back);
    }
}

void Product(benchmark::State& state) {
    numcore::NumCoreBin engine;
    engine.FirstNum(Digits(std::size_t(state.range(0)), 4));
    engine.SecondNum(Digits(std::size_t(state.range(0)), 5));
    for (auto _ : state) benchmark::DoNotOptimize(engine.MuchIn());
}

#ifdef TALLIX_BENCH_GMP
void GmpRoundTrip(benchmark::State& state) {
    const std::string text = Digits(std::size_t(state.range(0)), 3);
    for (auto _ : state) {
        mpz_t v;
        mpz_init_set_str(v, text.c_str(), 10);
        char* back = mpz_get_str(nullptr, 10, v);
        benchmark::DoNotOptimize(back);
        void (*release)(void*, size_t);
        mp_get_memory_functions(nullptr, nullptr, &release);
        release(back, text.size() + 2);
        mpz_clear(v);
    }
}
BENCHMARK(GmpRoundTrip)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(ToBase256)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ToDecimal)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Product)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
