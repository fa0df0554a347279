// The number list control showing a long plain list: the file read into the model and the tree
// view filled with one item a number, shown (offscreen). Items per second is lines per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "tallixp/numlist/gui/TP_NumList.h"

namespace {

namespace fs = std::filesystem;

void BM_ControlShowsPlainList(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "numlist-control-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(tmpl.data());
    ::setenv("TALLIX_HOME", folder.c_str(), 1);
    const auto lines = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < lines; ++i) text += "k" + std::to_string(i) + " " + std::to_string(i) + ".25\r\n";
    const std::string file = (folder / "l.num").string();
    platform::WriteFileAtomic(file, text);
    platform::MessageRecorder quiet;
    for (auto _ : state) {
        tallixp::TP_NumList control;
        control.resize(320, 480);
        control.show();
        control.FileName(file);
        QApplication::processEvents();
        benchmark::DoNotOptimize(control.Model().Tree().Count());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_ControlShowsPlainList)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
