#pragma once
// Times a peer's run of the same job, so a benchmark can print its own time as a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// The median of five timed runs of job, in seconds.
template <class Job>
double MedianSeconds(Job&& job) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        job();
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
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
