// The prime generator's sieve and file text up to 10^7, beside a plain sieve of Eratosthenes
// (one bit per number, primes up to the square root only) as the reference. Each run reports
// its peak heap use, counted by the allocation functions below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "components/fracto/primes/SimpleNum.h"

namespace {

std::atomic<std::size_t> g_live{0}, g_peak{0};

void Count(std::size_t n) {
    const std::size_t now = g_live += n;
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n + sizeof(std::max_align_t));
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    Count(n);
    return static_cast<char*>(p) + sizeof(std::max_align_t);
}

void operator delete(void* p) noexcept {
    if (!p) return;
    char* base = static_cast<char*>(p) - sizeof(std::max_align_t);
    g_live -= *reinterpret_cast<std::size_t*>(base);
    std::free(base);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr std::int32_t kLimit = 10'000'000;

std::vector<std::int32_t> PlainSieve(std::int32_t n) {
    std::vector<bool> composite(static_cast<std::size_t>(n) + 1);
    std::vector<std::int32_t> primes{1};
    for (std::int64_t b = 2; b * b <= n; ++b)
        if (!composite[b])
            for (std::int64_t m = b * b; m <= n; m += b) composite[m] = true;
    for (std::int32_t d = 2; d <= n; ++d)
        if (!composite[d]) primes.push_back(d);
    return primes;
}

template <class F>
void Measured(benchmark::State& state, F f) {
    std::size_t peak = 0, found = 0;
    for (auto _ : state) {
        const std::size_t before = g_live.load();
        g_peak = before;
        found = f();
        peak = g_peak.load() - before;
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["numbers"] = static_cast<double>(found);
}

void BM_Generator(benchmark::State& state) {
    const fracto::PrimeLimit limit = fracto::ReadPrimeLimit("10000000");
    Measured(state, [&] {
        auto primes = fracto::FindPrimes(limit);
        benchmark::DoNotOptimize(primes.data());
        return primes.size();
    });
}

void BM_GeneratorWithFileText(benchmark::State& state) {
    const fracto::PrimeLimit limit = fracto::ReadPrimeLimit("10000000");
    Measured(state, [&] {
        const std::string text = fracto::PrimesFileText(fracto::FindPrimes(limit));
        benchmark::DoNotOptimize(text.data());
        return text.size();
    });
}

void BM_PlainSieveReference(benchmark::State& state) {
    Measured(state, [] {
        auto primes = PlainSieve(kLimit);
        benchmark::DoNotOptimize(primes.data());
        return primes.size();
    });
}

}  // namespace

BENCHMARK(BM_Generator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorWithFileText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSieveReference)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
