// The graph builder's window drawing 10^5 samples of sin (from -500 to 500 at step 0.01) as a
// user's Go does: the build, its paced flushes into the field's picture and the window's events
// between them (offscreen).
#include <benchmark/benchmark.h>

#include <QTreeWidget>
#include <filesystem>
#include <unistd.h>

#include "commonkit/registry/Registries.h"
#include "components/rozovez/app/Program.h"
#include "components/rozovez/gui/frmGraphics.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path Home() { return fs::temp_directory_path() / ("bench-rozovez-window-" + std::to_string(::getpid())); }

void BM_WindowSin100k(benchmark::State& state) {
    // The program's data in a fresh folder of its own, gone after the window is.
    struct Folder {
        Folder() {
            fs::create_directories(Home());
            ::setenv("TALLIX_HOME", Home().c_str(), 1);
        }
        ~Folder() { fs::remove_all(Home()); }
    } folder;
    auto settings = std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(Home(), ""));
    rozovez::Program program(settings);
    program.ProgramFolder = Home() / "bin";
    rozovez::frmGraphics window(program);
    window.EndProcess = [] {};
    window.Form_Load();
    window.show();
    auto field = std::make_shared<rozovez::SquareSettings>();
    field->NameOf("F");
    field->Begin()->X("-500");
    field->Begin()->Y("-2");
    field->Ends()->X("500");
    field->Ends()->Y("2");
    auto graph = std::make_shared<rozovez::GraphSettings>();
    graph->Ordinate("y=");
    graph->TextFormula("sin(x)");
    graph->BeginCoord()->X("-500");
    graph->EndCoord()->X("500");
    graph->Trace()->X("0.01");
    field->Add(graph);
    program.Squares->Add(field);
    window.UpdateTree();
    window.NodeClick(window.findChild<QTreeWidget*>("tvwGraph")->topLevelItem(0)->child(0));
    long long samples = 0;
    for (auto _ : state) {
        window.BuildGraphs();
        samples += window.LastBuildSamples();
    }
    if (samples == 0) state.SkipWithError("nothing was drawn");
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WindowSin100k)->Unit(benchmark::kMillisecond);

}  // namespace
