/*
 * Samples a formula at evenly spaced arguments, maps the values into picture coordinates and
 * reports the outcome through optional hooks. Draw2DGraph checks the graph's texts, takes the
 * number of samples from SampleCount, loads the formula into the evaluator and loops, passing
 * arguments as text from ArgumentText. Points and lines are handed over sample by sample, while
 * labels, progress, flushing and events share a clock. The evaluator is shared state: a build
 * replaces its equation and clears it at the end.
 */
#include "components/rozovez/plot/Plot2D.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "components/rozovez/model/GraphSettings.h"
#include "components/shared/NumberText.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"

namespace rozovez {

std::optional<std::int32_t> SampleCount(double begin, double end, double step) {
    if (step == 0 || !std::isfinite(step)) return std::nullopt;
    // From 0 to 5 with step 2 the quotient 2.5 rounds to 2. A step pointing away from the end
    // gives a negative count, with which the sampling loop runs no pass and the build ends as
    // Finished.
    const double count = platform::RoundHalfEven((end - begin) / step);
    // The range has to be checked before the cast, since converting a double that does not fit an
    // int32 is undefined.
    if (!std::isfinite(count) || count > std::numeric_limits<std::int32_t>::max() ||
        count < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(count);
}

std::string ArgumentText(double value) {
    std::string text = platform::FormatGeneral(value);
    components::ToPoint(text);
    return components::ToExtNum(text);
}

Plot2DResult Draw2DGraph(GraphSettings& graph, numcore::EquationCalc& evaluator, numcore::fnNumberType numberType,
                         bool pointLines, double cx, double cy, double pictureHeight, const Plot2DHooks& hooks,
                         std::pair<float, float>& lastPoint) {
    Plot2DResult result;
    if (graph.TextFormula().empty() || graph.Trace()->X().empty() || graph.BeginCoord()->X().empty() ||
        graph.EndCoord()->X().empty())
        return result;
    // The default is written into the graph itself, so it stays in the model after the build.
    if (graph.IScale().empty()) graph.IScale("1");
    const double begin = platform::Val(graph.BeginCoord()->X());
    const double end = platform::Val(graph.EndCoord()->X());
    const double step = platform::Val(graph.Trace()->X());
    const auto counted = SampleCount(begin, end, step);
    if (!counted) {
        result.end = Plot2DEnd::BadStep;
        return result;
    }
    const std::int32_t count = *counted;
    const double iScale = platform::Val(graph.IScale());
    const double yScale = platform::Val(graph.YScale());

    evaluator.ClearEquation();
    // Any text in ErrorsMessage ends the sampling loop, so a message from an earlier use is
    // cleared first.
    evaluator.ErrorsMessage("");
    evaluator.TypeNum(numberType);
    evaluator.LoadEquation(graph.TextFormula(), false);

    const std::string& ordinate = graph.Ordinate();
    const bool yOf = ordinate == "y=", xOf = ordinate == "x=";
    std::string variable = yOf ? "X" : "Y";
    // RULED: not the window's messages, labels and progress bar after every sample, which took 75 s
    // for 72 000 samples: the window answers, and its points, labels and bar are drawn, on a clock
    // (hooks.pace, about every 20 ms) and after the last sample. A stop is still looked for after
    // every sample.
    using Clock = std::chrono::steady_clock;
    auto lastPace = Clock::now();
    bool firstPoint = true;
    bool haveLabels = false;
    double lastArgument = 0, lastValue = 0;
    result.end = Plot2DEnd::Finished;
    // Counting from 1 leaves out the begin value: 0 to 10 with step 2 samples 2, 4, 6, 8 and 10.
    // Multiplying by i avoids the rounding drift of repeated addition.
    for (std::int32_t i = 1; i <= count; ++i) {
        const double argument = i * step + begin;
        // With another ordinate nothing is evaluated, yet the loop still reports progress and can
        // be stopped.
        if (yOf || xOf) {
            std::string text = ArgumentText(argument);
            const double value = evaluator.CalcEquation(variable, text);
            ++result.samples;
            if (!evaluator.ErrorsMessage().empty()) {
                if (hooks.evaluationError) hooks.evaluationError(evaluator.ErrorsMessage());
                result.end = Plot2DEnd::EvaluationError;
                break;
            }
            // Picture y grows downward, hence the subtraction for py. With cx 100 and iScale 10,
            // argument 3 of a "y=" graph lands at px 130.
            const double px = yOf ? cx + argument * iScale : cx + value * iScale;
            const double py = yOf ? cy - value * yScale : cy - argument * yScale;
            const float fx = static_cast<float>(px), fy = static_cast<float>(py);
            // Points beyond the picture's height, or anywhere a float cannot reach, are skipped.
            if (std::isfinite(fx) && std::isfinite(fy) && std::fabs(fy) <= pictureHeight) {
                // A skipped sample changes neither lastPoint nor firstPoint, so the next drawable
                // sample is joined to the last drawn one straight across the gap.
                if (!pointLines || firstPoint) {
                    if (hooks.point) hooks.point(fx, fy);
                } else if (hooks.line) {
                    hooks.line(lastPoint.first, lastPoint.second, fx, fy);
                }
                if (pointLines) lastPoint = {fx, fy};
                firstPoint = false;
            }
            lastArgument = argument;
            lastValue = value;
            haveLabels = true;
        }
        const auto now = Clock::now();
        // The last sample passes regardless of the clock, so the bar reaches 1000; sample 50 of
        // 200 would show 250.
        if (i == count || now - lastPace >= hooks.pace) {
            lastPace = now;
            if (hooks.labels && haveLabels) {
                std::string a = ArgumentText(lastArgument), v = ArgumentText(lastValue);
                // The ordinary mode's points take their doubles as they are; the value shown
                // beside them takes the digits the evaluator proves.
                if (numberType == numcore::Normal) {
                    // The evaluator gets a copy, so the label's argument text cannot change. If
                    // this second evaluation reports an error, v keeps the text of the plotted
                    // double.
                    std::string argument = a;
                    if (std::string shown = evaluator.CalcEquationEx(variable, argument); evaluator.ErrorsMessage().empty())
                        v = std::move(shown);
                }
                hooks.labels(yOf ? "X = " + a : "Y = " + a, yOf ? "Y = " + v : "X = " + v);
            }
            if (hooks.progress) hooks.progress(static_cast<int>(static_cast<double>(i) / count * 1000));
            if (hooks.flush) hooks.flush();
            if (hooks.processEvents) hooks.processEvents();
        }
        // Asked after the events have run, so a stop raised by them takes effect in the same pass.
        if (hooks.stopRequested && hooks.stopRequested()) {
            result.end = Plot2DEnd::Stopped;
            break;
        }
    }
    if (hooks.flush) hooks.flush();  // the points of a stopped or failed build are drawn too
    evaluator.ClearEquation();
    return result;
}

}  // namespace rozovez
