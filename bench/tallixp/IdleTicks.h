#pragma once
// The idle display tick of a main window, timed with the files it opens counted: with empty
// hand-back files it must open none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "OpenCounter.h"
#include "panelkit/DisplayString.h"

namespace bench_tallixp {

// Arg: the length of the display text (30 000 scrolls it).
template <class Tick>
void IdleTicks(benchmark::State& state, tallixp::DisplayString& display, const std::filesystem::path& data, Tick tick) {
    const std::string text(static_cast<std::size_t>(state.range(0)), '7');
    // Empty hand-back files, as a component program leaves them once taken.
    std::ofstream(data / "calcs.ini").close();
    // The first tick also looks once for what an ended process left half taken (a listing of
    // the data folder for each hand-back file): that belongs to the start, not to the idle tick.
    display = text;
    tick();
    const std::uint64_t before = FileOpens();
    for (auto _ : state) {
        display = text;
        tick();
    }
    const std::uint64_t opened = FileOpens() - before;
    state.counters["files_opened"] = static_cast<double>(opened);
    if (opened != 0) state.SkipWithError("the idle tick opened a file");
}

}  // namespace bench_tallixp
