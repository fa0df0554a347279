// The mantissa input and the number information work on the digit text of numbers of any length:
// both must stay linear in the number's length.
#include <benchmark/benchmark.h>

#include <string>

#include "tallixp/dialogs/NumberForms.h"

namespace {

std::string Digits(std::size_t n) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('1' + i % 9);
    return s;
}

void BM_ShiftDecimal(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string value = Digits(n / 2) + "." + Digits(n / 2);
    const std::string exponent = "-" + std::to_string(n / 4);
    for (auto _ : state) benchmark::DoNotOptimize(tallixp::ShiftDecimal(value, exponent));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_ShiftDecimal)->Arg(100)->Arg(10'000)->Arg(1'000'000);

void BM_ShiftDecimalAddingZeros(benchmark::State& state) {
    const std::string exponent = std::to_string(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tallixp::ShiftDecimal("1.5", exponent));
}
BENCHMARK(BM_ShiftDecimalAddingZeros)->Arg(10'000)->Arg(1'000'000);

void BM_NumberInfo(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string number = "-" + Digits(n / 2) + "." + Digits(n / 2);
    for (auto _ : state) benchmark::DoNotOptimize(tallixp::NumberInfo(number));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_NumberInfo)->Arg(100)->Arg(10'000)->Arg(1'000'000);

void BM_NumberInfoSmallFraction(benchmark::State& state) {
    const std::string number = "0." + std::string(static_cast<std::size_t>(state.range(0)), '0') + "123456789";
    for (auto _ : state) benchmark::DoNotOptimize(tallixp::NumberInfo(number));
}
BENCHMARK(BM_NumberInfoSmallFraction)->Arg(10'000)->Arg(1'000'000);

}  // namespace
