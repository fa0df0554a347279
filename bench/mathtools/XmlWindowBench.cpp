// The XML editor window opening a document of 10 000 elements: read, tree filled (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <unistd.h>

#include "bench/mathtools/TenThousandElements.h"
#include "commonkit/registry/Registries.h"
#include "components/mathtools/app/Program.h"
#include "components/mathtools/gui/frmXML.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path Home() { return fs::temp_directory_path() / ("bench-xmlwin-" + std::to_string(::getpid())); }

fs::path TenThousandElements() {
    const auto file = Home() / "big.xml";
    mathtools_bench::WriteTenThousandElements(file);
    return file;
}

void BM_WindowOpensTenThousandElements(benchmark::State& state) {
    const auto file = TenThousandElements();
    auto settings = std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(Home(), ""));
    mathtools::Program program(settings);
    for (auto _ : state) {
        program.StartFile = file.string();
        program.StartFilePending = true;
        mathtools::frmXML window(program);
        window.Form_Load();
        if (!window.Node("x1\\x100\\x98")) state.SkipWithError("tree not filled");
    }
}
BENCHMARK(BM_WindowOpensTenThousandElements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fs::create_directories(Home());
    ::setenv("TALLIX_HOME", Home().c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Home());
    return 0;
}
