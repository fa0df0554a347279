// One RefreshSkin of the skin editor's preview (what every property edit runs): colours, layout,
// pictures of the 40 panel buttons through the picture cache, fonts, the 20-button toolbar strip
// read again, places, the panel list and the window shape.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "platform/settings/SettingsStore.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/mdiMain.h"

namespace {

namespace fs = std::filesystem;
using commonkit::HKEY_CURRENT_USER;

// Home folder, settings, toolbar and window are built once before the timed loop, so the time
// measured is that of preview.RefreshSkin() alone.
void RefreshSkin(benchmark::State& state) {
    const fs::path home = fs::temp_directory_path() / ("skinforge-bench-" + std::to_string(::getpid()));
    // A folder left by an earlier run that had the same process id would mix its files into this
    // one.
    fs::remove_all(home);
    fs::create_directories(home / "Toolbar" / "pics");
    ::setenv("TALLIX_HOME", home.c_str(), 1);
    auto store = std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES);
    // SetShared hands back the store it replaces; that one is kept to be put back at the end.
    const auto previous = platform::SettingsStore::SetShared(store);
    commonkit::Registries settings(store);
    settings.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Panels", "Default", "finance.pnl");
    settings.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Settings", "", home.string());
    settings.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "ToolbarFile", "bench.xml");
    {
        // The inner block closes the stream, so the whole XML is on disk before the window reads
        // it.
        std::ofstream xml(home / "Toolbar" / "bench.xml");
        xml << "<toolbar folder=\"pics\">\n";
        for (int i = 0; i < 20; ++i) {
            QPixmap p(16, 16);
            // The fill is the colour the XML gives as maskcolor, FF00FF; the square drawn next
            // leaves a border of it 2 pixels wide.
            p.fill(QColor(255, 0, 255));
            // The temporary painter ends with this statement, before p is saved. Hues run from 0
            // to 19 * 18 = 342, within the 359 that fromHsv accepts, so each button has its own.
            QPainter(&p).fillRect(2, 2, 12, 12, QColor::fromHsv(i * 18, 200, 200));
            const std::string file = "t" + std::to_string(i) + ".png";
            p.save(QString::fromStdString((home / "Toolbar" / "pics" / file).string()));
            xml << "<b name=\"K" << i << "\" file=\"" << file << "\" maskcolor=\"FF00FF\"/>\n";
        }
        xml << "</toolbar>\n";
    }
    {
        // The block destroys the window while its store is still the shared one and its folder
        // still exists.
        skinforge::mdiMain window(store);
        window.MDIForm_Load();
        window.OpenSkinFile(TALLIX_SOURCE_RESOURCES "/Skins/VistaSkin/VistaSkin.tsk");
        skinforge::frmMainSkins& preview = *window.Preview();
        // Reads made while the window and skin loaded are subtracted below, leaving the average
        // per refresh.
        const auto reads = preview.Pictures().FileReads();
        for (auto _ : state) preview.RefreshSkin();
        state.counters["panel_buttons"] = static_cast<double>(preview.PanelButtons().size());
        state.counters["toolbar_buttons"] = static_cast<double>(preview.ToolbarButtons().size());
        state.counters["picture_file_reads"] =
            benchmark::Counter(static_cast<double>(preview.Pictures().FileReads() - reads), benchmark::Counter::kAvgIterations);
    }
    platform::SettingsStore::SetShared(previous);
    fs::remove_all(home);
}
BENCHMARK(RefreshSkin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed; a value set by
    // the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
