#include "components/rozovez/draw/FieldGeometry.h"

#include <cmath>

#include "components/rozovez/model/SquareSettings.h"
#include "components/shared/NumberText.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"

namespace rozovez {

namespace {

constexpr int kTickStep = 500;
constexpr int kTickHalf = 100;

}  // namespace

std::pair<double, double> FieldSpans(SquareSettings& field) {
    return {platform::Val(field.Ends()->X()) - platform::Val(field.Begin()->X()),
            platform::Val(field.Ends()->Y()) - platform::Val(field.Begin()->Y())};
}

std::optional<std::string> ScaleText(double pictureSize, double span) {
    if (span == 0 || !std::isfinite(span)) return std::nullopt;
    return platform::FormatGeneral(pictureSize / span);
}

FieldMapping FieldMapping::Of(double width, double height, const std::string& iScale, const std::string& yScale) {
    return {static_cast<float>(width) / 2, static_cast<float>(height) / 2, platform::Val(iScale),
            platform::Val(yScale)};
}

std::string NumberText(float value) {
    std::string text = platform::FormatSingle(value);
    return components::ToExtNum(components::ToPoint(text));
}

double TickStep(double span, double picture, bool degrees) {
    if (!(span > 0) || !std::isfinite(span) || !(picture > 0)) return 0;
    const double least = span * kTickStep / picture;  // the smallest step 500 twips apart
    if (degrees && least > 30 && least <= 360) {
        for (double d : {90.0, 180.0, 360.0})
            if (d >= least) return d;
    }
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= least * (1 - 1e-12)) return m * power;
    return 10 * power;
}

std::string RoundTickLabel(long long k, double step) {
    if (k == 0) return "0";
    // The step is its round value (1, 2 or 5 times a power of ten) within its double's rounding;
    // k times it in long double adds one rounding more.
    namespace b = numcore::bound;
    const long double value = static_cast<long double>(k) * step;
    const double error = std::fabs(static_cast<double>(value)) * (b::kDoubleRounding + b::kWideRounding);
    if (std::optional<std::string> shown = b::ShowOrdinary({value, error})) return *std::move(shown);
    // Past the normal doubles: the general form, written out.
    std::string text = platform::FormatGeneral(static_cast<double>(k) * step);
    components::ToPoint(text);
    return components::ToExtNum(text);
}

std::vector<Tick> FieldTicks(double width, double height, double spanX, double spanY,
                             bool degreesX) {
    // RULED: ticks stand at round values, not every 500 twips at the value they fall on (which read
    // -347, -304, ... and 0.2, 0.4, 0.7, 0.9): 1, 2 or 5 times a power of ten (90, 180 or 360 across
    // a wide axis of degrees), at least 500 twips apart, so a label reads as written and the peak of
    // sin is on a label.
    const double w = width, h = height, cx = w / 2, cy = h / 2;
    std::vector<Tick> ticks;
    const auto pass = [&](double span, double size, bool degrees, auto&& place) {
        const double step = TickStep(std::fabs(span), size, degrees);
        if (step == 0) {
            // A span of 0 (Begin or Ends no number): the marks every 500 twips, labelled 0.
            for (int d = kTickStep; d < 1000000; d += kTickStep)
                if (!place(static_cast<double>(d), std::string("0"))) break;
            return;
        }
        const double twipsPerStep = step / std::fabs(span) * size;
        for (long long k = 1; k < 100000; ++k)
            if (!place(static_cast<double>(k) * twipsPerStep, RoundTickLabel(k, step))) break;
    };
    // Right half of the horizontal axis, each pass ending with the first mark at or past the edge.
    pass(spanX, w, degreesX, [&](double d, const std::string& label) {
        ticks.push_back({cx + d, cy - kTickHalf, cx + d, cy + kTickHalf, cx + d - 50, cy + kTickHalf, label});
        return cx + d < w;
    });
    pass(spanX, w, degreesX, [&](double d, const std::string& label) {  // left half
        ticks.push_back({cx - d, cy - kTickHalf, cx - d, cy + kTickHalf, cx - d + 50, cy + kTickHalf,
                         label == "0" ? "-0" : "-" + label});
        return cx - d > 0;
    });
    pass(spanY, h, false, [&](double d, const std::string& label) {  // lower half of the vertical axis
        ticks.push_back({cx - kTickHalf, cy + d, cx + kTickHalf, cy + d, cx - 300, cy + d,
                         label == "0" ? "-0" : "-" + label});
        return cy + d < h;
    });
    pass(spanY, h, false, [&](double d, const std::string& label) {  // upper half
        ticks.push_back({cx - kTickHalf, cy - d, cx + kTickHalf, cy - d, cx - 300, cy - d, label});
        return cy + d < h;
    });
    return ticks;
}

}  // namespace rozovez
