// Parsing a settings hive of many sibling keys (each with one value) and of one key with many
// values; the goal is 250 000 keys in under a second. Items per second is keys parsed per second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/settings/SettingsHive.h"

namespace {

std::string Hive(long keys, bool siblings) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    if (!siblings) text += "[HKEY_CURRENT_USER\\Software\\Tallix\\Pro]\r\n";
    for (long i = 0; i < keys; ++i) {
        // Not in sorted order: every key lands among the ones already read.
        const std::string name = std::to_string((i * 7919) % keys);
        if (siblings)
            text += "[HKEY_CURRENT_USER\\Software\\Tallix\\Many\\Key" + name + "]\r\n\"Value\"=\"" + name + "\"\r\n\r\n";
        else
            text += "\"Value" + name + "\"=\"" + name + "\"\r\n";
    }
    return text;
}

void BM_ParseSiblingKeys(benchmark::State& state) {
    const std::string text = Hive(state.range(0), true);
    for (auto _ : state) benchmark::DoNotOptimize(platform::ParseHive(text, "HKEY_CURRENT_USER"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseSiblingKeys)->Arg(80000)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseValuesOfOneKey(benchmark::State& state) {
    const std::string text = Hive(state.range(0), false);
    for (auto _ : state) benchmark::DoNotOptimize(platform::ParseHive(text, "HKEY_CURRENT_USER"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseValuesOfOneKey)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The refusal of a key nested far past the depth bound, one line of 200 000 bytes (the fuzz seed's
// shape): bytes per second is the reader's speed over such a line.
void BM_RefuseDeepKey(benchmark::State& state) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER";
    for (long i = 0; i < state.range(0); ++i) text += "\\k";
    text += "]\r\n";
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(platform::ParseHive(text, "HKEY_CURRENT_USER", &error));
    if (error.find("deeper") == std::string::npos) state.SkipWithError(("not refused for its depth: " + error).c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RefuseDeepKey)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
