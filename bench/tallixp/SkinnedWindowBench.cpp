// The skinned window: its idle display tick must open no file, like the classic window's; and
// the time from the close command to the end of the program for each close effect.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "IdleTicks.h"
#include "numcore/engine/NumCore.h"
#include "platform/MessageSink.h"
#include "tallixp/PanelFixture.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace {

struct SkinnedWindow {
    SkinnedWindow() {
        g.RegistrySettings = env.settings;
        g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
        tallixp::CopyDefaultSettings(g);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProSkinsKey, "Default", "VistaSkin");
        g.DataFolder = platform::DataDir();
        panels.Settings = g.RegistrySettings;
        panels.ProgramEngine = g.Func;
        panels.Program = &g;
        window = std::make_unique<tallixp::frmMainSkins>(g, panels, skins, menu);
        window->EndProcess = [] {};
        ok = window->Form_Load();
        window->show();
    }
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    tallixp::Global g;
    tallixp::PanelGlobals panels;
    tallixp::SkinObjects skins;
    tallixp::frmMenu menu;
    std::unique_ptr<tallixp::frmMainSkins> window;
    bool ok = false;
};

void BM_SkinnedIdleTick(benchmark::State& state) {
    SkinnedWindow w;
    if (!w.ok) return state.SkipWithError("the skinned window did not load");
    bench_tallixp::IdleTicks(state, w.panels.DisplayText, w.g.DataFolder, [&] { w.window->tmrMain_Timer(); });
}
BENCHMARK(BM_SkinnedIdleTick)->Arg(1)->Arg(30000);

// Arg: the CloseEffect setting. Real clock and sleeps, as the user waits for them.
void BM_TimeToExit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SkinnedWindow w;
        w.g.UseEffects = true;
        w.g.CloseEffect = static_cast<std::int16_t>(state.range(0));
        w.window->Sleep = [](std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
        state.ResumeTiming();
        w.window->imgClose_Click();
        state.PauseTiming();
        w.window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimeToExit)->DenseRange(0, 11)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
