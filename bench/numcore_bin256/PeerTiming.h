#pragma once
// Times a peer's run of the same job, so a benchmark can print its own time as a ratio; and the
// operands the benchmarks share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace bench {

// n random decimal digits from seed, led by a 7.
inline std::string Digits(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::string s(n, '0');
    for (char& c : s) c = char('0' + rng() % 10);
    s[0] = '7';
    return s;
}

// The median of five timed runs of job, in seconds. A short job is timed in batches of about a
// millisecond, so that neither the clock reads nor one interruption weigh on it.
template <class Job>
double MedianSeconds(Job&& job) {
    const auto timed = [&](std::size_t times) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < times; ++i) job();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double first = timed(1);
    std::size_t batch = 1;
    while (first * double(batch) < 1e-3 && batch < (std::size_t(1) << 20)) batch *= 2;
    std::vector<double> runs;
    if (batch == 1) runs.push_back(first);
    while (runs.size() < 5) runs.push_back(timed(batch) / double(batch));
    std::nth_element(runs.begin(), runs.begin() + 2, runs.end());
    return runs[2];
}

// Runs job in the benchmark loop, each run timed by hand, and sets counter `name` to the median
// of those runs divided by peerSeconds.
template <class Job>
void RunAgainst(benchmark::State& state, const char* name, double peerSeconds, Job&& job) {
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        job();
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (runs.empty() || peerSeconds <= 0) return;
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    state.counters[name] = runs[runs.size() / 2] / peerSeconds;
}

}  // namespace bench
