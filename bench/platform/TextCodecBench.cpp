// The text checks every language table, panel and settings file goes through: the UTF-8 check of
// a Russian table and the Windows-1251 reading of a file that is not UTF-8, on 128 KiB like the
// shipped Russian table. Bytes per second is the text read per second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/TextCodec.h"

namespace {

// Numbered Russian lines, as a language table holds them, to about `size` bytes.
std::string RussianTable(std::size_t size) {
    std::string text;
    for (int n = 0; text.size() < size; ++n)
        text += std::to_string(n) + "=Файл настроек не удаётся прочитать: проверьте, что он есть (" +
                std::to_string(n * 7) + ").\r\n";
    return text;
}

void BM_ValidUtf8(benchmark::State& state) {
    const std::string text = RussianTable(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::IsValidUtf8(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ValidUtf8)->Arg(131072);

// The same table's bytes read as Windows-1251, as a table one damaged byte makes no UTF-8 is.
void BM_Cp1251ToUtf8(benchmark::State& state) {
    const std::string text = RussianTable(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Cp1251ToUtf8(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Cp1251ToUtf8)->Arg(131072);

}  // namespace
