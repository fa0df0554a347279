// Decimal <-> base-256 conversion of long integers, and long base-256 products and quotients.
// Goals: 10^5 decimal digits to base 256 and back in under 0.5 s (RoundTrip/100000); products
// and quotients, with fractions too, within 1.5 of the decimal engine (vs_decimal).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "PeerTiming.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumCore.h"

#ifdef TALLIX_BENCH_GMP
#include <gmp.h>
#endif

namespace {

using bench::Digits;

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

std::unique_ptr<numcore::NumCore> DecimalEngine() {
    auto e = std::make_unique<numcore::NumCore>();
    e->ProcessorUsing(100);
    e->NumberType(numcore::Extrem10);
    return e;
}

// MuchIn of two n-digit whole numbers; vs_decimal is its time / the decimal engine's MuchIn of
// the same text (goal: <= 1.5). The answers must agree.
void Product(benchmark::State& state) {
    const std::string a = Digits(std::size_t(state.range(0)), 4), b = Digits(std::size_t(state.range(0)), 5);
    numcore::NumCoreBin engine;
    engine.FirstNum(a);
    engine.SecondNum(b);
    auto decimal = DecimalEngine();
    if (engine.MuchIn() != decimal->MuchIn(a, b)) return state.SkipWithError("the products differ");
    bench::RunAgainst(
        state, "vs_decimal", [&] { benchmark::DoNotOptimize(decimal->MuchIn(a, b)); },
        [&] { benchmark::DoNotOptimize(engine.MuchIn()); });
}

// The conversion to base-256 values, the digit-string workers and the conversion back, which
// the operations on the decimal limbs replace: their answers must agree.
class Base256Route : public numcore::NumCoreBin {
public:
    std::string Product(const std::string& a, const std::string& b) {
        ExtremNum x = ConvertFromText(a), y = ConvertFromText(b);
        return FinishOperation(MultiplyExtrem(x, y));
    }
    std::string Quotient(const std::string& a, const std::string& b, std::int32_t exact) {
        ExtremNum x = ConvertFromText(a), y = ConvertFromText(b);
        return FinishOperation(DivideExtrem(x, y, exact));
    }
};

// The operations round an inexact answer to its certain digits, which the route does not: the
// check compares every digit of the value, the timing runs the rounded answer as the calculator
// asks for it.
std::unique_ptr<numcore::NumCoreBin> AllDigits(const std::string& a, const std::string& b) {
    auto e = std::make_unique<numcore::NumCoreBin>();
    e->CertainDigits(false);
    e->FirstNum(a);
    e->SecondNum(b);
    return e;
}

// The same with a point in each factor, as the calculator passes them, against the decimal
// engine's MuchIn of the same text (goal: <= 1.5). That answer differs: the base-256 factors are
// the decimal fractions cut after MaxDevConv + 1 digits.
void ProductWithFractions(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    std::string a = Digits(n, 4), b = Digits(n, 5);
    a.insert(n / 2, ".");
    b.insert(n / 3, ".");
    if (AllDigits(a, b)->MuchIn() != Base256Route().Product(a, b)) {
        return state.SkipWithError("the base-256 route differs");
    }
    numcore::NumCoreBin engine;
    engine.FirstNum(a);
    engine.SecondNum(b);
    auto decimal = DecimalEngine();
    bench::RunAgainst(
        state, "vs_decimal", [&] { benchmark::DoNotOptimize(decimal->MuchIn(a, b)); },
        [&] { benchmark::DoNotOptimize(engine.MuchIn()); });
}

// DevideIn of a 2n-digit dividend with n fraction digits by an n-digit divisor with n/2, against
// the decimal engine's DevideIn of the same text (goal: <= 1.5). The decimal quotient has n/2
// fraction digits of its own; Exact gives the base-256 one as many base-256 digits as that takes.
void QuotientWithFractions(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    std::string a = Digits(2 * n, 6), b = Digits(n, 7);
    a.insert(n, ".");
    b.insert(n / 2, ".");
    const auto exact = std::int32_t(double(n / 2) * 0.41524 + 1);
    if (AllDigits(a, b)->DevideIn(exact) != Base256Route().Quotient(a, b, exact)) {
        return state.SkipWithError("the base-256 route differs");
    }
    numcore::NumCoreBin engine;
    engine.FirstNum(a);
    engine.SecondNum(b);
    auto decimal = DecimalEngine();
    bench::RunAgainst(
        state, "vs_decimal", [&] { benchmark::DoNotOptimize(decimal->DevideIn(a, b, 0)); },
        [&] { benchmark::DoNotOptimize(engine.DevideIn(exact)); });
}

#ifdef TALLIX_BENCH_GMP
// GMP's whole quotient of decimal texts, text in and text out.
std::string GmpQuotient(const std::string& a, const std::string& b) {
    mpz_t x, y;
    mpz_init_set_str(x, a.c_str(), 10);
    mpz_init_set_str(y, b.c_str(), 10);
    mpz_tdiv_q(x, x, y);
    std::string r(mpz_sizeinbase(x, 10) + 2, '\0');
    mpz_get_str(r.data(), 10, x);
    r.resize(r.find('\0'));
    mpz_clears(x, y, nullptr);
    return r;
}
#endif

// DevideIn of a 2n-digit by an n-digit whole number to a whole quotient, against the decimal
// engine's DevideIn of the same text (goal: <= 1.5), GMP with its text conversions (vs_gmp,
// goal: <= 1) and GMP's quotient alone (vs_gmp_core). The answers must agree.
void Quotient(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    const std::string a = Digits(2 * n, 6), b = Digits(n, 7);
    numcore::NumCoreBin engine;
    engine.FirstNum(a);
    engine.SecondNum(b);
    auto decimal = DecimalEngine();
    if (engine.DevideIn(0) != decimal->DevideIn(a, b, 0)) return state.SkipWithError("the quotients differ");
    const auto ours = [&] { benchmark::DoNotOptimize(engine.DevideIn(0)); };
    const auto peer = [&] { benchmark::DoNotOptimize(decimal->DevideIn(a, b, 0)); };
#ifdef TALLIX_BENCH_GMP
    if (engine.DevideIn(0) != GmpQuotient(a, b)) return state.SkipWithError("the quotient differs from GMP's");
    // GMP's core: the quotient alone, of operands read once.
    mpz_t x, y, q;
    mpz_init_set_str(x, a.c_str(), 10);
    mpz_init_set_str(y, b.c_str(), 10);
    mpz_init(q);
    const auto core = [&] {
        mpz_tdiv_q(q, x, y);
        benchmark::DoNotOptimize(q->_mp_d);
    };
    const auto ratios =
        bench::RunInterleaved(state, ours, peer, [&] { benchmark::DoNotOptimize(GmpQuotient(a, b)); }, core);
    mpz_clears(x, y, q, nullptr);
    state.counters["vs_gmp"] = ratios[1];
    state.counters["vs_gmp_core"] = ratios[2];
#else
    const auto ratios = bench::RunInterleaved(state, ours, peer);
#endif
    state.counters["vs_decimal"] = ratios[0];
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
BENCHMARK(Product)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProductWithFractions)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Quotient)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QuotientWithFractions)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
