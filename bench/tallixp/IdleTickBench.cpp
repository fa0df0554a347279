// The display timer of the classic window fires every 10 ms: when nothing has been handed back
// its tick must stay a text copy, a zero trim and two file-size checks, and open no file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "IdleTicks.h"
#include "OpenCounter.h"
#include "platform/MessageSink.h"
#include "tallixp/PanelFixture.h"
#include "tallixp/gui/frmMain.h"

namespace {

struct Window {
    Window() {
        g.DataFolder = data;
        panels.Settings = env.settings;
        window = std::make_unique<tallixp::frmMain>(g, panels);
        auto panel = std::make_shared<tallixp::GroupPanel>(panels);
        panel->TextLen(42);
        panel->MemCount(1);
        auto digit = std::make_shared<tallixp::ButtonItem>();
        digit->ActionName("Text.Add 1");
        panel->AddButton(digit, 0, 0);
        window->LoadPanel(panel);
    }
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    const std::filesystem::path data = env.DataFolder();
    tallixp::Global g;
    tallixp::PanelGlobals panels;
    std::unique_ptr<tallixp::frmMain> window;
};

void BM_IdleTick(benchmark::State& state) {
    Window w;
    bench_tallixp::IdleTicks(state, w.panels.DisplayText, w.data, [&] { w.window->tmrMain_Timer(); });
}
BENCHMARK(BM_IdleTick)->Arg(1)->Arg(30000);

// For contrast: a tick that takes a hand-back value opens its file.
void BM_HandBackTick(benchmark::State& state) {
    Window w;
    std::uint64_t opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(w.data / "calcs.ini") << "Type=Bench\r\nResult=12.5\r\n";
        const std::uint64_t before = bench_tallixp::FileOpens();
        state.ResumeTiming();
        w.window->tmrMain_Timer();
        opened += bench_tallixp::FileOpens() - before;
    }
    state.counters["files_opened_per_tick"] =
        benchmark::Counter(static_cast<double>(opened), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HandBackTick);

}  // namespace
