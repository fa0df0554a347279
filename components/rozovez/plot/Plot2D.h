#pragma once
// The 2D build: a graph's formula sampled at evenly spaced arguments through the evaluator, each
// sample mapped into the picture and handed to the window to draw. The window's points are flushed,
// its labels and bar set and its event loop run on a clock (pace) and after the last sample; a stop
// request ends the build after the sample in hand.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "numcore/engine/NumCore.h"

namespace numcore {
class EquationCalc;
}

namespace rozovez {

class GraphSettings;

// What the build asks of its window.
struct Plot2DHooks {
    std::function<void(double px, double py)> point;
    std::function<void(double x1, double y1, double x2, double y2)> line;
    std::function<void(const std::string& x, const std::string& y)> labels;
    std::function<void(int permille)> progress;
    std::function<void()> processEvents;
    std::function<bool()> stopRequested;
    std::function<void(const std::string& message)> evaluationError;
    // Draws the points and lines handed since the last flush (the window batches them).
    std::function<void()> flush;
    // How often labels, bar, flush and events run; 0 runs them after every sample.
    std::chrono::nanoseconds pace = std::chrono::milliseconds(20);
};

enum class Plot2DEnd {
    NothingToDo,  // a formula, a bound or the step is empty
    BadStep,      // step 0, or more samples than a 32-bit count holds
    Finished,
    Stopped,
    EvaluationError,
};

struct Plot2DResult {
    Plot2DEnd end = Plot2DEnd::NothingToDo;
    std::int64_t samples = 0;  // samples evaluated
};

// (end - begin) / step rounded half to even; none for a step of 0 or a count beyond 32 bits.
std::optional<std::int32_t> SampleCount(double begin, double end, double step);

// The argument as the evaluator reads it: the double's general text in plain digits with a point.
std::string ArgumentText(double value);

// Samples and draws one 2D graph over a picture of height pictureHeight (twips, for the vertical
// limit) centred at (cx, cy). lastPoint is where the previous line ended; every build starts its
// own line.
Plot2DResult Draw2DGraph(GraphSettings& graph, numcore::EquationCalc& evaluator, numcore::fnNumberType numberType,
                         bool pointLines, double cx, double cy, double pictureHeight, const Plot2DHooks& hooks,
                         std::pair<float, float>& lastPoint);

}  // namespace rozovez
