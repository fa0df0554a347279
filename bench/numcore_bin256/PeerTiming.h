#pragma once
// Times a peer's run of the same job beside ours, so a benchmark can print its own time as a
// ratio; and the operands the benchmarks share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

// Seconds per run of job, over `times` runs in a row.
template <class Job>
double SecondsPerRun(Job& job, std::size_t times) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < times; ++i) job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(times);
}

// Runs job and each peer in turns within the benchmark loop (the machine's load then weighs on
// them alike) and gives, per peer, the median of job's times over the median of the peer's. A
// short job runs in batches of about a millisecond, so that neither the clock reads nor one
// interruption weigh on it. The benchmark's own time is job's.
template <class Job, class... Peers>
std::array<double, sizeof...(Peers)> RunInterleaved(benchmark::State& state, Job&& job, Peers&&... peers) {
    const double first = SecondsPerRun(job, 1);
    std::size_t batch = 1;
    while (first * double(batch) < 1e-3 && batch < (std::size_t(1) << 20)) batch *= 2;
    std::vector<double> ours;
    std::array<std::vector<double>, sizeof...(Peers)> theirs;
    for (auto _ : state) {
        ours.push_back(SecondsPerRun(job, batch));
        std::size_t k = 0;
        ((theirs[k++].push_back(SecondsPerRun(peers, batch))), ...);
        state.SetIterationTime(ours.back());
    }
    const auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    std::array<double, sizeof...(Peers)> ratios{};
    const double mine = median(ours);
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        const double peer = median(theirs[k]);
        ratios[k] = peer > 0 ? mine / peer : 0;
    }
    return ratios;
}

// RunInterleaved with one peer, its ratio as counter `name`.
template <class Job, class Peer>
void RunAgainst(benchmark::State& state, const char* name, Peer&& peer, Job&& job) {
    state.counters[name] = RunInterleaved(state, job, peer)[0];
}

}  // namespace bench
