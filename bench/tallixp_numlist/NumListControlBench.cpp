// The number list control showing a long plain list: the file read into the model and the tree
// view filled with one item a number, shown (offscreen). Items per second is lines per second.
// And a number file of a million lines (about 25 MB) opened, its first rows shown, a number
// added and the file saved: the time to the first rows and the memory it all takes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The process's resident memory now and at its peak, in MB, from /proc/self/status.
double StatusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size())) / 1024.0;
    return 0;
}

// The peak starts again from the memory in use now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void BM_MillionLineFile(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "numlist-million-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(tmpl.data());
    ::setenv("TALLIX_HOME", folder.c_str(), 1);
    constexpr int kLines = 1000000;
    std::string text;
    text.reserve(std::size_t{27} << 20);
    for (int i = 0; i < kLines; ++i)
        text += "number" + std::to_string(i) + " " + std::to_string(i * 37 + 1000000) + ".25\r\n";
    const std::string file = (folder / "big.num").string();
    platform::WriteFileAtomic(file, text);
    const double fileMb = static_cast<double>(text.size()) / (1 << 20);
    text = std::string();
    platform::MessageRecorder quiet;
    double firstRows = 0, open = 0, save = 0, shownMb = 0, peakMb = 0;
    for (auto _ : state) {
        const double before = StatusMb("VmRSS");
        ResetPeak();
        const Clock::time_point start = Clock::now();
        {
            tallixp::TP_NumList control;
            control.resize(320, 480);
            control.show();
            control.FileName(file);
            QApplication::processEvents();
            open = MsSince(start);
            // The root opened, as a click on it opens it: its first numbers shown.
            auto* view = control.findChild<QTreeView*>("tvwNumbers");
            view->expand(view->model()->index(0, 0));
            QApplication::processEvents();
            firstRows = MsSince(start);
            if (view->model()->rowCount(view->model()->index(0, 0)) == 0) {
                state.SkipWithError("no rows shown");
                break;
            }
            shownMb = StatusMb("VmRSS") - before;
            // An edit and the save of the whole list.
            const Clock::time_point edited = Clock::now();
            control.Model().Select(tallixp::NumListModel::kRootKey);
            control.Model().AddNumber("added");
            if (!control.ExecSave()) state.SkipWithError("the list was not saved");
            QApplication::processEvents();
            save = MsSince(edited);
            peakMb = StatusMb("VmHWM") - before;
        }
    }
    state.counters["file_mb"] = fileMb;
    state.counters["open_ms"] = open;
    state.counters["first_rows_ms"] = firstRows;
    state.counters["edit_and_save_ms"] = save;
    state.counters["shown_rss_mb"] = shownMb;
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["peak_per_file_size"] = peakMb / fileMb;
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_MillionLineFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
