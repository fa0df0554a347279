// Applying a skin's three button pictures to the 60 buttons of a panel, as every skin, view or
// panel change does, with the picture cache on (each file read once) and off (read per button).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/imagectl/gui/ImageXButton.h"
#include "skinkit/gui/SkinPictures.h"

namespace {

void ApplyButtonPictures(benchmark::State& state) {
    const std::string skin = std::string(TALLIX_SOURCE_RESOURCES) + "/Skins/VistaSkin/";
    QWidget panel;
    std::vector<imagectl::ImageXButton*> buttons;
    for (int i = 0; i < 60; ++i) buttons.push_back(new imagectl::ImageXButton(&panel));
    skinkit::SkinPictures pictures;
    pictures.UseMoreMemoryForSkins(state.range(0) != 0);
    for (auto _ : state) {
        skinkit::SkinPictures::OneReportPerPath scope(pictures);
        for (auto* b : buttons) {
            b->Core().PictureUp(pictures.LoadSkinPicture(skin + "ButtonUp.png"));
            b->Core().PictureState(pictures.LoadSkinPicture(skin + "ButtonState.png"));
            b->Core().PictureDown(pictures.LoadSkinPicture(skin + "ButtonDown.png"));
        }
    }
    state.counters["file_reads_per_application"] =
        benchmark::Counter(double(pictures.FileReads()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ApplyButtonPictures)->ArgName("cache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
