// 2^100000, 10000!, the square root of 2 and log 2 to 1000 and 10 000 digits: the engine's
// members as a client calls them (result text included), GMP and MPFR beside them with their
// decimal conversion included too; logarithms and square roots also side by side with MPFR,
// answers checked and the time ratio printed. Goals: 10000! under 0.1 s, sqrt(2) to 10 000 digits under 1 s.
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/NaturalSqrt.h"

#include <benchmark/benchmark.h>
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/EventLoop.h"

namespace {

std::unique_ptr<numcore::NumCore> Engine() {
  auto e = std::make_unique<numcore::NumCore>();
  e->ProcessorUsing(100);
  e->NumberType(numcore::Extrem10);
  e->DelMoreExist(false);
  return e;
}

std::string MpzText(const mpz_t z) {
  std::string s(mpz_sizeinbase(z, 10) + 2, '\0');
  mpz_get_str(s.data(), 10, z);
  return s;
}

// Decimal digits of an MPFR value, as many as asked for.
std::string MpfrText(const mpfr_t x, std::size_t digits) {
  mpfr_exp_t exp = 0;
  char* s = mpfr_get_str(nullptr, &exp, 10, digits, x, MPFR_RNDZ);
  std::string r(s);
  mpfr_free_str(s);
  return r;
}

mpfr_prec_t Bits(std::size_t digits) { return mpfr_prec_t(std::ceil(double(digits + 10) * 3.3219280948873623)); }

void StepIn(benchmark::State& state) {
  auto e = Engine();
  const std::string n = std::to_string(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(e->StepIn("2", n));
}

void GmpPow(benchmark::State& state) {
  mpz_t r;
  mpz_init(r);
  for (auto _ : state) {
    mpz_ui_pow_ui(r, 2, static_cast<unsigned long>(state.range(0)));
    benchmark::DoNotOptimize(MpzText(r));
  }
  mpz_clear(r);
}


// range(1): 0 the digit search (Exact + 1 digits), 1 the quick method.
void RadicalIn(benchmark::State& state) {
  auto e = Engine();
  e->IsQuickRadical(state.range(1) != 0);
  const auto exact = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(e->RadicalIn("2", "2", exact));
}

// The 924459th root of 569 to 53 digits, with the longest stretch between two yields (the
// latency of a cancel) as a counter.
void RadicalInHugeDegree(benchmark::State& state) {
  auto e = Engine();
  e->IsQuickRadical(state.range(0) != 0);
  using Clock = std::chrono::steady_clock;
  Clock::time_point last;
  double longest = 0;
  auto previous = platform::SetYieldHook([&] {
    const auto now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  });
  for (auto _ : state) {
    last = Clock::now();
    benchmark::DoNotOptimize(e->RadicalIn("569", "924459", 53));
    longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - last).count());
  }
  platform::SetYieldHook(previous);
  state.counters["longest_gap_ms"] = longest;
}

void MpfrRootHugeDegree(benchmark::State& state) {
  mpfr_t x;
  mpfr_init2(x, Bits(60));
  for (auto _ : state) {
    mpfr_set_ui(x, 569, MPFR_RNDZ);
    mpfr_rootn_ui(x, x, 924459, MPFR_RNDZ);
    benchmark::DoNotOptimize(MpfrText(x, 56));
  }
  mpfr_clear(x);
}

void MpfrSqrt(benchmark::State& state) {
  const auto digits = static_cast<std::size_t>(state.range(0));
  mpfr_t x;
  mpfr_init2(x, Bits(digits));
  for (auto _ : state) {
    mpfr_sqrt_ui(x, 2, MPFR_RNDZ);
    benchmark::DoNotOptimize(MpfrText(x, digits + 1));
  }
  mpfr_clear(x);
}

void LogarifmIn(benchmark::State& state) {
  auto e = Engine();
  const auto exact = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(e->LogarifmIn("2", "10", exact));
}

// A number with many digits takes the general path (square roots and a series) on both sides.
void LogarifmInLongNumber(benchmark::State& state) {
  auto e = Engine();
  const auto exact = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(e->LogarifmIn("3.14159265358979323846", "2.718281828459045", exact));
}

void MpfrLog10(benchmark::State& state) {
  const auto digits = static_cast<std::size_t>(state.range(0));
  mpfr_t x;
  mpfr_init2(x, Bits(digits));
  for (auto _ : state) {
    mpfr_set_ui(x, 2, MPFR_RNDN);
    mpfr_log10(x, x, MPFR_RNDZ);
    benchmark::DoNotOptimize(MpfrText(x, digits));
  }
  mpfr_clear(x);
}

// x truncated after m fraction digits, as the engine writes it ("0.477...", "-1.2...").
std::string MpfrFixed(const mpfr_t x, std::size_t m) {
  mpfr_exp_t exp = 0;
  char* s = mpfr_get_str(nullptr, &exp, 10, m + 40, x, MPFR_RNDZ);
  std::string digits(s);
  mpfr_free_str(s);
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (exp <= 0) {
    digits.insert(0, static_cast<std::size_t>(-exp), '0');
    exp = 0;
  }
  const auto whole = static_cast<std::size_t>(exp);
  std::string r = whole == 0 ? "0" : digits.substr(0, whole);
  if (m > 0) r += "." + digits.substr(whole, m);
  return (negative ? "-" : "") + r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The engine and MPFR on the same work, text in and text out, in turns. The answers must be
// equal; the engine's time is the benchmark's, and the counters give MPFR's (median) and the
// ratio of the medians, engine / MPFR. A peer's core (its work without the text) is timed in the
// same turns where one is given: its median and the ratio to it.
template <class Ours, class Peer, class Core = std::nullptr_t>
void SideBySide(benchmark::State& state, Ours ours, Peer peer, const char* peerName = "mpfr", Core core = nullptr) {
  if (ours() != peer()) {
    std::string why("the answer differs from ");
    why += peerName;
    why += "'s";
    state.SkipWithError(why.c_str());
    return;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> a, b, c;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ours());
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(peer());
    const auto t2 = Clock::now();
    a.push_back(std::chrono::duration<double>(t1 - t0).count());
    b.push_back(std::chrono::duration<double>(t2 - t1).count());
    if constexpr (!std::is_same_v<Core, std::nullptr_t>) {
      core();
      c.push_back(std::chrono::duration<double>(Clock::now() - t2).count());
    }
    state.SetIterationTime(a.back());
  }
  state.counters["ours_ms"] = Median(a) * 1e3;
  state.counters[std::string(peerName) + "_ms"] = Median(b) * 1e3;
  state.counters["ratio"] = Median(a) / Median(b);
  if (!c.empty()) {
    state.counters[std::string(peerName) + "_core_ms"] = Median(c) * 1e3;
    state.counters["ratio_core"] = Median(a) / Median(c);
  }
}

// log_b x to m digits; MPFR divides its logarithms of the decimals (log10 for base 10).
void LogAgainstMpfr(benchmark::State& state, const char* x, const char* b) {
  auto e = Engine();
  const auto m = static_cast<std::size_t>(state.range(0));
  mpfr_t u, v;
  mpfr_inits2(Bits(m + 20), u, v, static_cast<mpfr_ptr>(nullptr));
  const bool ten = std::string(b) == "10";
  SideBySide(
      state, [&] { return e->LogarifmIn(x, b, static_cast<std::int32_t>(m)); },
      [&] {
        mpfr_set_str(u, x, 10, MPFR_RNDN);
        if (ten) {
          mpfr_log10(u, u, MPFR_RNDN);
        } else {
          mpfr_set_str(v, b, 10, MPFR_RNDN);
          mpfr_log(u, u, MPFR_RNDN);
          mpfr_log(v, v, MPFR_RNDN);
          mpfr_div(u, u, v, MPFR_RNDN);
        }
        return MpfrFixed(u, m);
      });
  mpfr_clears(u, v, static_cast<mpfr_ptr>(nullptr));
}

void Log10Of3(benchmark::State& state) { LogAgainstMpfr(state, "3", "10"); }
// The natural logarithm as the calculator takes it, to the base of its e text.
void LnOfPi(benchmark::State& state) { LogAgainstMpfr(state, "3.14159265358979323846", "2.718281828459045"); }

// sqrt(2) with Exact m beside its peers, in turns at every iteration: the engine as shipped (the
// digit search, whose root has m + 1 fraction digits, truncated; text out), GMP's text path (the
// radicand read from text and scaled by 10^(2m+2), the root, the digits written and the point
// put in), MPFR's (sqrt_ui, the digits written) and GMP's core (mpf_sqrt at the same precision,
// no conversion). Every answer is checked against the engine's. The counters give the peers'
// medians, the ratio to the faster text peer and the ratio to GMP's core.
void SqrtOf2(benchmark::State& state) {
  auto e = Engine();
  const auto exact = static_cast<std::int32_t>(state.range(0));
  const auto m = static_cast<std::size_t>(state.range(0)) + 1;
  mpfr_t x;
  mpfr_init2(x, Bits(m + 20));
  mpz_t z, r;
  mpz_inits(z, r, nullptr);
  mpf_t f, two;
  mpf_init2(f, static_cast<mp_bitcnt_t>(Bits(m)));
  mpf_init2(two, static_cast<mp_bitcnt_t>(Bits(m)));
  mpf_set_ui(two, 2);
  using Clock = std::chrono::steady_clock;
  std::vector<double> ours, gmpText, mpfrText, core;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const std::string mine = e->RadicalIn("2", "2", exact);
    const auto t1 = Clock::now();
    mpz_set_str(z, "2", 10);
    mpz_ui_pow_ui(r, 10, 2 * m);
    mpz_mul(z, z, r);
    mpz_sqrt(r, z);
    char* s = mpz_get_str(nullptr, 10, r);
    std::string gmp(s);
    free(s);
    gmp.insert(gmp.size() - m, 1, '.');
    const auto t2 = Clock::now();
    mpfr_sqrt_ui(x, 2, MPFR_RNDZ);
    const std::string mpfr = MpfrFixed(x, m);
    const auto t3 = Clock::now();
    mpf_sqrt(f, two);
    const auto t4 = Clock::now();
    if (mine != gmp || mine != mpfr) {
      state.SkipWithError("the root differs from GMP's or MPFR's");
      break;
    }
    ours.push_back(std::chrono::duration<double>(t1 - t0).count());
    gmpText.push_back(std::chrono::duration<double>(t2 - t1).count());
    mpfrText.push_back(std::chrono::duration<double>(t3 - t2).count());
    core.push_back(std::chrono::duration<double>(t4 - t3).count());
    state.SetIterationTime(ours.back());
  }
  mpf_clears(f, two, nullptr);
  mpz_clears(z, r, nullptr);
  mpfr_clear(x);
  state.counters["ours_ms"] = Median(ours) * 1e3;
  state.counters["gmp_text_ms"] = Median(gmpText) * 1e3;
  state.counters["mpfr_ms"] = Median(mpfrText) * 1e3;
  state.counters["gmp_core_ms"] = Median(core) * 1e3;
  state.counters["ratio"] = Median(ours) / std::min(Median(gmpText), Median(mpfrText));
  state.counters["ratio_core"] = Median(ours) / Median(core);
}

// n! beside GMP's, its digits written out, and beside GMP's mpz_fac_ui alone.
void Factorial(benchmark::State& state) {
  auto e = Engine();
  const std::string n = std::to_string(state.range(0));
  mpz_t r;
  mpz_init(r);
  SideBySide(
      state, [&] { return e->FactorialIn(n); },
      [&] {
        mpz_fac_ui(r, static_cast<unsigned long>(state.range(0)));
        return std::string(MpzText(r).c_str());
      },
      "gmp", [&] { mpz_fac_ui(r, static_cast<unsigned long>(state.range(0))); });
  mpz_clear(r);
}

}  // namespace

BENCHMARK(Factorial)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Factorial)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Log10Of3)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LnOfPi)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SqrtOf2)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SqrtOf2)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StepIn)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(GmpPow)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RadicalIn)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(RadicalInHugeDegree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MpfrRootHugeDegree)->Unit(benchmark::kMillisecond);
BENCHMARK(MpfrSqrt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LogarifmIn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LogarifmInLongNumber)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(MpfrLog10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
