// Decimal <-> hexadecimal and binary text of whole numbers up to 10^6 digits (NumCore's exact
// conversions) beside GMP doing the same text to text; vs_gmp is this project's time / GMP's.
// Goal: vs_gmp <= 2 at 10^6 digits. Each answer is checked against GMP's.
#include <benchmark/benchmark.h>

#ifdef TALLIX_BENCH_GMP
#include <gmp.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "PeerTiming.h"
#include "numcore/engine/NumCore.h"

namespace {

using bench::Digits;

std::unique_ptr<numcore::NumCore> Engine() {
    auto e = std::make_unique<numcore::NumCore>();
    e->ProcessorUsing(100);
    e->NumberType(numcore::Extrem10);
    return e;
}

// GMP's text of text in base `from`, written in base `to` (upper case).
std::string GmpConvert(const std::string& text, int from, int to) {
    mpz_t v;
    mpz_init_set_str(v, text.c_str(), from);
    char* s = mpz_get_str(nullptr, to, v);
    std::string r(s);
    free(s);
    mpz_clear(v);
    for (char& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Decimal digits to base 16 (bits 4) or 2 (bits 1), and back.
void ToDigitsIn(benchmark::State& state, int base) {
    const std::string text = Digits(std::size_t(state.range(0)), 1);
    const std::string expected = GmpConvert(text, 10, base);
    auto e = Engine();
    auto run = [&] { return base == 16 ? e->ToHexIn(text) : e->ToBinIn(text); };
    if (run() != expected) return state.SkipWithError("the answer differs from GMP's");
    bench::RunAgainst(
        state, "vs_gmp", [&] { benchmark::DoNotOptimize(GmpConvert(text, 10, base)); },
        [&] { benchmark::DoNotOptimize(run()); });
}

void FromDigitsIn(benchmark::State& state, int base) {
    const std::string decimal = Digits(std::size_t(state.range(0)), 2);
    const std::string text = GmpConvert(decimal, 10, base);
    auto e = Engine();
    auto run = [&] { return base == 16 ? e->FromHexIn(text) : e->FromBinIn(text); };
    if (run() != decimal) return state.SkipWithError("the answer differs from GMP's");
    bench::RunAgainst(
        state, "vs_gmp", [&] { benchmark::DoNotOptimize(GmpConvert(text, base, 10)); },
        [&] { benchmark::DoNotOptimize(run()); });
}

void ToHexIn(benchmark::State& state) { ToDigitsIn(state, 16); }
void FromHexIn(benchmark::State& state) { FromDigitsIn(state, 16); }
void ToBinIn(benchmark::State& state) { ToDigitsIn(state, 2); }
void FromBinIn(benchmark::State& state) { FromDigitsIn(state, 2); }

}  // namespace

BENCHMARK(ToHexIn)->RangeMultiplier(10)->Range(10000, 1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FromHexIn)->RangeMultiplier(10)->Range(10000, 1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ToBinIn)->RangeMultiplier(10)->Range(10000, 1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FromBinIn)->RangeMultiplier(10)->Range(10000, 1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif
