// CalcNODIn and CalcNOCIn of two 40-digit numbers and of 1000 items, and SinusIn by its series
// to 60 digits: the engine's members as a client calls them, GMP and MPFR beside them.
// Goals: the divisor and the multiple of a 40-digit pair well under a millisecond.
#include "numcore/engine/NumCore.h"

#include <benchmark/benchmark.h>
#include <gmp.h>
#include <mpfr.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr const char* kA = "1219326311370217952348574912122374638001";
constexpr const char* kB = "9754610579850632526467611644658009449787";
constexpr const char* kPi =
    "3.141592653589793238462643383279502884197169399375105820974944592307816406286208998628034825342117068";

std::unique_ptr<numcore::NumCore> Engine() {
  auto e = std::make_unique<numcore::NumCore>();
  e->ProcessorUsing(100);
  e->NumberType(numcore::Extrem10);
  e->DelMoreExist(false);
  e->WriteRunHistory(false);
  return e;
}

commonkit::StringList Pair() {
  commonkit::StringList l;
  l.Add(kA);
  l.Add(kB);
  return l;
}

// 1000 items of 40 digits sharing the factor 12345678901234567891.
commonkit::StringList ManyItems() {
  std::mt19937_64 rng(7);
  commonkit::StringList l;
  mpz_t f, x;
  mpz_init_set_str(f, "12345678901234567891", 10);
  mpz_init(x);
  for (int i = 0; i < 1000; ++i) {
    mpz_set_ui(x, rng() % 9000000000ull + 1000000000ull);
    mpz_mul_ui(x, x, rng() % 9000000000ull + 1000000000ull);
    mpz_mul(x, x, f);
    std::string s(mpz_sizeinbase(x, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, x);
    l.Add(s.c_str());
  }
  mpz_clear(x);
  mpz_clear(f);
  return l;
}

void CalcNODInPair(benchmark::State& state) {
  auto e = Engine();
  const auto l = Pair();
  for (auto _ : state) benchmark::DoNotOptimize(e->CalcNODIn(l));
}

void CalcNOCInPair(benchmark::State& state) {
  auto e = Engine();
  const auto l = Pair();
  for (auto _ : state) benchmark::DoNotOptimize(e->CalcNOCIn(l));
}

void GmpGcdLcmPair(benchmark::State& state) {
  mpz_t a, b, g;
  mpz_init_set_str(a, kA, 10);
  mpz_init_set_str(b, kB, 10);
  mpz_init(g);
  for (auto _ : state) {
    mpz_gcd(g, a, b);
    mpz_lcm(g, a, b);
    benchmark::DoNotOptimize(mpz_get_ui(g));
  }
  mpz_clear(a);
  mpz_clear(b);
  mpz_clear(g);
}

void CalcNODInMany(benchmark::State& state) {
  auto e = Engine();
  const auto l = ManyItems();
  for (auto _ : state) benchmark::DoNotOptimize(e->CalcNODIn(l));
}

void SinusInSeries(benchmark::State& state) {
  auto e = Engine();
  e->PiValue(kPi);
  e->DevExact(60);
  e->UsingTrigonometryExact(true);
  e->TrigonometryExact(45);
  for (auto _ : state) benchmark::DoNotOptimize(e->SinusIn("1000", numcore::fvRadians));
}

void MpfrSin(benchmark::State& state) {
  mpfr_t x;
  mpfr_init2(x, 240);
  for (auto _ : state) {
    mpfr_set_ui(x, 1000, MPFR_RNDN);
    mpfr_sin(x, x, MPFR_RNDN);
    benchmark::DoNotOptimize(mpfr_get_d(x, MPFR_RNDN));
  }
  mpfr_clear(x);
}

}  // namespace

BENCHMARK(CalcNODInPair)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalcNOCInPair)->Unit(benchmark::kMicrosecond);
BENCHMARK(GmpGcdLcmPair)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalcNODInMany)->Unit(benchmark::kMicrosecond);
BENCHMARK(SinusInSeries)->Unit(benchmark::kMicrosecond);
BENCHMARK(MpfrSin)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
