// Samples per second of the 2D build for a simple and a heavy formula (with an event hook per
// sample, as the window runs it), and surfaces computed, projected and meshed: 101 x 101 nodes,
// and the one the constructor makes for a new graph of a 3D field.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "components/rozovez/app/GraphConstructor.h"
#include "components/rozovez/model/GraphSettings.h"
#include "components/rozovez/plot/Plot2D.h"
#include "components/rozovez/plot/Surface3D.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"

namespace {

void Plot(benchmark::State& state, const char* formula) {
    rozovez::GraphSettings graph;
    graph.Ordinate("y=");
    graph.TextFormula(formula);
    graph.BeginCoord()->X("-100");
    graph.EndCoord()->X("100");
    graph.Trace()->X("0.1");
    graph.IScale("40");
    graph.YScale("40");
    numcore::EquationCalc calc;
    rozovez::Plot2DHooks hooks;
    long long drawn = 0;
    hooks.point = [&](double, double) { ++drawn; };
    hooks.processEvents = [] {};
    std::pair<float, float> last{0, 0};
    std::int64_t samples = 0;
    for (auto _ : state) samples += rozovez::Draw2DGraph(graph, calc, numcore::Normal, false, 4000, 4000, 8000, hooks, last).samples;
    benchmark::DoNotOptimize(drawn);
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}

void BM_Plot2DSimple(benchmark::State& state) { Plot(state, "x"); }
void BM_Plot2DHeavy(benchmark::State& state) { Plot(state, "((x^3-2*x^2+x)/(x^2+1))*(x-1)/(x+3)+x^4/1000"); }

// sin over -500..500 at step 0.01, 10^5 samples, drawn as the window draws them
// (points gathered and painted into the picture at each paced flush, lines joining them) within a
// second; the window's events run on the build's clock, about every 20 ms.
void BM_Plot2DSin100k(benchmark::State& state) {
    rozovez::GraphSettings graph;
    graph.Ordinate("y=");
    graph.TextFormula("sin(x)");
    graph.BeginCoord()->X("-500");
    graph.EndCoord()->X("500");
    graph.Trace()->X("0.01");
    graph.IScale("8");
    graph.YScale("400");
    numcore::EquationCalc calc;
    QImage image(1000, 600, QImage::Format_RGB32);
    std::vector<QPointF> points;
    std::vector<QLineF> lines;
    int flushes = 0, events = 0;
    rozovez::Plot2DHooks hooks;
    hooks.point = [&](double x, double y) { points.emplace_back(x, y); };
    hooks.line = [&](double x1, double y1, double x2, double y2) { lines.emplace_back(x1, y1, x2, y2); };
    hooks.flush = [&] {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 0));
        if (!points.empty()) painter.drawPoints(points.data(), static_cast<int>(points.size()));
        if (!lines.empty()) painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        points.clear();
        lines.clear();
        ++flushes;
    };
    hooks.labels = [](const std::string&, const std::string&) {};
    hooks.progress = [](int) {};
    hooks.processEvents = [&] { ++events; };
    std::pair<float, float> last{0, 0};
    std::int64_t samples = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        samples += rozovez::Draw2DGraph(graph, calc, numcore::Normal, true, 500, 300, 600, hooks, last).samples;
    }
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples) / state.iterations());
    state.counters["events/build"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}

void Surface(benchmark::State& state, rozovez::GraphSettings& graph) {
    for (auto _ : state) {
        numcore::EquationCalc calc;
        calc.LoadEquation(graph.TextFormula(), false);
        commonkit::StringList variables;
        variables.Add("0", "x");
        variables.Add("0", "y");
        rozovez::SurfaceGrid grid;
        rozovez::PrepareSurface(graph, grid);
        rozovez::ComputeSurface(
            grid,
            [&](double x, double y) {
                variables.Item(1, rozovez::ArgumentText(x));
                variables.Item(2, rozovez::ArgumentText(y));
                return platform::Val(calc.CalcMultiExpression(variables));
            },
            {});
        rozovez::ProjectSurface(grid, 0.5f, 0.3f, 0.2f);
        auto y = rozovez::MeshSegments(grid, true);
        auto x = rozovez::MeshSegments(grid, false);
        benchmark::DoNotOptimize(y.data());
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_Surface101(benchmark::State& state) {
    rozovez::GraphSettings graph;
    graph.TextFormula("x*x-y*y");
    graph.BeginCoord()->X("-5");
    graph.BeginCoord()->Y("-5");
    graph.EndCoord()->X("5");
    graph.EndCoord()->Y("5");
    graph.Trace()->X("0.1");
    graph.Trace()->Y("0.1");
    Surface(state, graph);
}

// The surface a user gets by adding a graph to a new 3D field and pressing Go: well under a second.
void BM_NewSurface(benchmark::State& state) {
    rozovez::SquareCollections none;
    rozovez::ConstructorState constructor;
    rozovez::GraphConstructor c(none, constructor);
    const auto graph = c.GraphOf(c.AddGraph(c.AddField(true)));
    graph->TextFormula("x*x-y*y");
    Surface(state, *graph);
}

}  // namespace

BENCHMARK(BM_Plot2DSimple)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plot2DHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plot2DSin100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Surface101)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewSurface)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
