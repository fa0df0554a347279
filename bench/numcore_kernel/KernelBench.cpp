// Products and quotients of 10^2 .. 10^6 digits: the limb kernel against GMP; the engine's
// product and quotient beside GMP's in turns (ours_ms and gmp_core_ms give the growth from 10^4
// to 10^6 digits that bench/engine_speed.sh prints).
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace nk = numcore::kernel;

namespace {

std::string Digits(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '0');
  for (auto& c : s) c = char('0' + rng() % 10);
  s[0] = char('1' + rng() % 9);
  return s;
}

void KernelMul(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  nk::Natural a = nk::Parse(Digits(n, 1)), b = nk::Parse(Digits(n, 2));
  for (auto _ : state) benchmark::DoNotOptimize(nk::Mul(a, b));
}

void GmpMul(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  mpz_t a, b, r;
  mpz_init_set_str(a, Digits(n, 1).c_str(), 10);
  mpz_init_set_str(b, Digits(n, 2).c_str(), 10);
  mpz_init(r);
  for (auto _ : state) {
    mpz_mul(r, a, b);
    benchmark::ClobberMemory();
  }
  mpz_clears(a, b, r, nullptr);
}

// GMP on two decimal texts, read, combined by op and written back, at every iteration.
template <class Op>
void GmpText(benchmark::State& state, const std::string& a, const std::string& b, Op op) {
  mpz_t x, y, r;
  mpz_inits(x, y, r, nullptr);
  for (auto _ : state) {
    mpz_set_str(x, a.c_str(), 10);
    mpz_set_str(y, b.c_str(), 10);
    op(r, x, y);
    char* s = mpz_get_str(nullptr, 10, r);
    benchmark::DoNotOptimize(s);
    free(s);
  }
  mpz_clears(x, y, r, nullptr);
}

// The same product as MuchIn with GMP, decimal text in and out.
void GmpMulText(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  GmpText(state, Digits(n, 1), Digits(n, 2), mpz_mul);
}

// A long factor by a short one, sizes in limbs: the short side below the Karatsuba threshold.
void KernelMulLongByShort(benchmark::State& state) {
  const std::size_t na = std::size_t(state.range(0)), nb = std::size_t(state.range(1));
  nk::Natural a = nk::Parse(Digits(9 * na, 1)), b = nk::Parse(Digits(9 * nb, 2));
  for (auto _ : state) benchmark::DoNotOptimize(nk::Mul(a, b));
}

// A quotient of n digits: a 2n-digit dividend by an n-digit divisor.
void KernelDiv(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  nk::Natural a = nk::Parse(Digits(2 * n, 3)), b = nk::Parse(Digits(n, 4)), q, r;
  for (auto _ : state) {
    nk::DivMod(a, b, q, r);
    benchmark::DoNotOptimize(q);
  }
}

void GmpDiv(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  mpz_t a, b, q, r;
  mpz_init_set_str(a, Digits(2 * n, 3).c_str(), 10);
  mpz_init_set_str(b, Digits(n, 4).c_str(), 10);
  mpz_inits(q, r, nullptr);
  for (auto _ : state) {
    mpz_tdiv_qr(q, r, a, b);
    benchmark::ClobberMemory();
  }
  mpz_clears(a, b, q, r, nullptr);
}

std::unique_ptr<numcore::NumCore> Engine() {
  auto e = std::make_unique<numcore::NumCore>();
  e->ProcessorUsing(100);
  e->NumberType(numcore::Extrem10);
  return e;
}

// MuchIn of two n-digit numbers with a point in each, as the calculator passes them.
void MuchIn(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  std::string a = Digits(n, 1), b = Digits(n, 2);
  a.insert(n / 2, ".");
  b.insert(n / 3, ".");
  auto e = Engine();
  for (auto _ : state) benchmark::DoNotOptimize(e->MuchIn(a, b));
}

// DevideIn of an n-digit number by an n-digit number to n fraction digits.
void DevideIn(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  const std::string a = Digits(n, 3), b = Digits(n, 4);
  auto e = Engine();
  for (auto _ : state) benchmark::DoNotOptimize(e->DevideIn(a, b, std::int32_t(n)));
}

// The same quotient with GMP: floor(a * 10^n / b), decimal conversions included.
void GmpDevide(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  GmpText(state, Digits(n, 3) + std::string(n, '0'), Digits(n, 4), mpz_tdiv_q);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;

// The turns of the engine beside GMP: the seconds of ours, of GMP's text path and of its core;
// the counters give their medians and the ratios of the medians, engine / GMP.
struct GmpTurns {
  std::vector<double> ours, text, core;

  void Add(benchmark::State& state, Clock::duration mine, Clock::duration gmpText, Clock::duration gmpCore) {
    ours.push_back(std::chrono::duration<double>(mine).count());
    text.push_back(std::chrono::duration<double>(gmpText).count());
    core.push_back(std::chrono::duration<double>(gmpCore).count());
    state.SetIterationTime(ours.back());
  }

  void Report(benchmark::State& state) const {
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["gmp_text_ms"] = Median(text) * 1e3;
    state.counters["gmp_core_ms"] = Median(core) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(text);
    state.counters["ratio_core"] = Median(ours) / Median(core);
  }
};

// DevideIn beside GMP on the same quotient in turns: GMP's text path (read, divide, write, the
// point put in) and its core (mpz_tdiv_q alone). Every round takes new operands. The counters
// give GMP's medians and the ratios of the medians, engine / GMP.
void QuotientAgainstGmp(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  auto e = Engine();
  mpz_t x, y, q;
  mpz_inits(x, y, q, nullptr);
  GmpTurns turns;
  unsigned seed = 10;
  for (auto _ : state) {
    const std::string a = Digits(n, seed++), b = Digits(n, seed++);
    const auto t0 = Clock::now();
    const std::string mine = e->DevideIn(a, b, std::int32_t(n));
    const auto t1 = Clock::now();
    mpz_set_str(x, (a + std::string(n, '0')).c_str(), 10);
    mpz_set_str(y, b.c_str(), 10);
    mpz_tdiv_q(q, x, y);
    char* s = mpz_get_str(nullptr, 10, q);
    std::string peer(s);
    free(s);
    peer.insert(peer.size() > n ? peer.size() - n : 0, peer.size() > n ? "." : "0.");
    while (peer.back() == '0') peer.pop_back();
    if (peer.back() == '.') peer.pop_back();
    const auto t2 = Clock::now();
    mpz_set_str(x, (a + std::string(n, '0')).c_str(), 10);
    const auto t3 = Clock::now();
    mpz_tdiv_q(q, x, y);
    const auto t4 = Clock::now();
    if (mine != peer) {
      state.SkipWithError("the quotient differs from GMP's");
      break;
    }
    turns.Add(state, t1 - t0, t2 - t1, t4 - t3);
  }
  mpz_clears(x, y, q, nullptr);
  turns.Report(state);
}

// MuchIn of two n-digit whole numbers beside GMP on the same product in turns, as
// QuotientAgainstGmp: GMP's text path (read, multiply, write) and its core (mpz_mul alone).
void ProductAgainstGmp(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  auto e = Engine();
  mpz_t x, y, p;
  mpz_inits(x, y, p, nullptr);
  GmpTurns turns;
  unsigned seed = 10;
  for (auto _ : state) {
    const std::string a = Digits(n, seed++), b = Digits(n, seed++);
    const auto t0 = Clock::now();
    const std::string mine = e->MuchIn(a, b);
    const auto t1 = Clock::now();
    mpz_set_str(x, a.c_str(), 10);
    mpz_set_str(y, b.c_str(), 10);
    mpz_mul(p, x, y);
    char* s = mpz_get_str(nullptr, 10, p);
    const std::string peer(s);
    free(s);
    const auto t2 = Clock::now();
    mpz_mul(p, x, y);
    const auto t3 = Clock::now();
    if (mine != peer) {
      state.SkipWithError("the product differs from GMP's");
      break;
    }
    turns.Add(state, t1 - t0, t2 - t1, t3 - t2);
  }
  mpz_clears(x, y, p, nullptr);
  turns.Report(state);
}

}  // namespace

BENCHMARK(QuotientAgainstGmp)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QuotientAgainstGmp)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProductAgainstGmp)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProductAgainstGmp)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MuchIn)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GmpMulText)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DevideIn)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GmpDevide)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(KernelMul)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GmpMul)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(KernelMulLongByShort)->Args({1814, 335})->Args({3350, 300})->Unit(benchmark::kMillisecond);
BENCHMARK(KernelDiv)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GmpDiv)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
