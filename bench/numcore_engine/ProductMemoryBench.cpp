// Peak memory of a 10^6-digit product, text in and text out: the most bytes held at once above
// what was held before the call (the operand texts), for MuchIn and for GMP reading the same
// texts, multiplying and writing the product. Every allocation of the process is counted.
// Target: ratio <= 1.5.
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "bench/numcore_engine/DigitText.h"
#include "numcore/engine/NumCore.h"

namespace {

std::atomic<std::size_t> gLive{0}, gPeak{0};

void Took(std::size_t n) {
    const std::size_t live = gLive += n;
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
}

// Each block carries its size in front, so that frees can be counted.
constexpr std::size_t kHead = 16;

void* Allocate(std::size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHead));
    if (!p) return nullptr;
    *reinterpret_cast<std::size_t*>(p) = n;
    Took(n);
    return p + kHead;
}

void Release(void* q) {
    if (!q) return;
    auto* p = static_cast<unsigned char*>(q) - kHead;
    gLive -= *reinterpret_cast<std::size_t*>(p);
    std::free(p);
}

void* GmpAllocate(std::size_t n) { return Allocate(n); }
void* GmpReallocate(void* q, std::size_t, std::size_t n) {
    void* r = Allocate(n);
    if (q) {
        const std::size_t old = *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(q) - kHead);
        std::memcpy(r, q, std::min(old, n));
        Release(q);
    }
    return r;
}
void GmpFree(void* q, std::size_t) { Release(q); }

using benchtext::Digits;

// The peak above the bytes held when `work` starts.
template <class Work>
std::size_t PeakOf(Work&& work) {
    const std::size_t before = gLive.load();
    gPeak = before;
    work();
    return gPeak.load() - before;
}

void ProductPeakMemory(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = Digits(n, 5), b = Digits(n, 6);
    numcore::NumCore engine;
    engine.ProcessorUsing(100);
    engine.NumberType(numcore::Extrem10);
    std::string ours, theirs;
    std::size_t enginePeak = 0, gmpPeak = 0;
    // The first product also sets up the transform's tables, which later ones reuse.
    const std::size_t firstPeak = PeakOf([&] { ours = engine.MuchIn(a, b); });
    for (auto _ : state) {
        ours.clear();
        theirs.clear();
        ours.shrink_to_fit();
        theirs.shrink_to_fit();
        enginePeak = PeakOf([&] { ours = engine.MuchIn(a, b); });
        gmpPeak = PeakOf([&] {
            mpz_t x, y, r;
            mpz_inits(x, y, r, nullptr);
            mpz_set_str(x, a.c_str(), 10);
            mpz_set_str(y, b.c_str(), 10);
            mpz_mul(r, x, y);
            theirs.resize(mpz_sizeinbase(r, 10) + 2);
            mpz_get_str(theirs.data(), 10, r);
            theirs.resize(std::strlen(theirs.c_str()));
            mpz_clears(x, y, r, nullptr);
        });
    }
    if (ours != theirs) state.SkipWithError("the products differ");
    state.counters["engine_peak_MB"] = static_cast<double>(enginePeak) / 1e6;
    state.counters["gmp_peak_MB"] = static_cast<double>(gmpPeak) / 1e6;
    state.counters["ratio"] = static_cast<double>(enginePeak) / static_cast<double>(gmpPeak);
    state.counters["first_product_peak_MB"] = static_cast<double>(firstPeak) / 1e6;
    // The goal: the first product (tables included) within 1.5 of GMP's peak.
    state.counters["first_ratio"] = static_cast<double>(firstPeak) / static_cast<double>(gmpPeak);
}

BENCHMARK(ProductPeakMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

int main(int argc, char** argv) {
    char home[] = "/tmp/tallix-bench-XXXXXX";
    if (mkdtemp(home)) setenv("TALLIX_HOME", home, 1);
    mp_set_memory_functions(GmpAllocate, GmpReallocate, GmpFree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
