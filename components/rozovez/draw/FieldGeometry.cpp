#include "components/rozovez/draw/FieldGeometry.h"

#include <cmath>

#include "components/rozovez/model/SquareSettings.h"
#include "components/shared/NumberText.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace rozovez {

namespace {

constexpr int kTickStep = 500;
constexpr int kTickHalf = 100;

// "0.0241..." -> "2.4E-2": the point moved right digit by digit until the value reaches 1.
std::string Scientific(std::string text, numcore::NumCore& engine) {
    int count = 0;
    do {
        ++count;
        std::string whole = numcore::NumCore::PointLeft(text);
        std::string fraction = numcore::NumCore::PointRight(text);
        if (fraction.empty()) break;  // nothing left to move: no digit would ever reach 1
        const char digit = fraction[0];
        fraction.erase(0, 1);
        if (digit != '0') whole += digit;
        text = whole + "." + fraction;
    } while (engine.CompareIt(text, "1") == numcore::MinToFirst && count < 64);
    return numcore::NumCore::DelNull(text).substr(0, 3) + "E-" + std::to_string(count);
}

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

std::string TickLabel(float value, bool negativeHalf, numcore::NumCore& engine) {
    const std::string number = NumberText(value);
    const std::string m = numcore::NumCore::AbsIn(number);
    std::string text;
    if (engine.CompareIt(m, "10") != numcore::MinToFirst) {
        // RULED: a label of 10 or more is its value to the nearest whole number (halves to the
        // even one), as the smaller labels keep their first digits: rounded to tens, the ticks
        // of a field from -15 to 15 past 10 would all read 10 and the outer ones 20.
        text = platform::FormatGeneral(platform::RoundHalfEven(platform::Val(m)));
    } else if (engine.CompareIt(m, "0.1") == numcore::MaxToFirst) {
        text = m.substr(0, 3);
    } else if (number == "0") {
        text = "0";
    } else {
        text = Scientific(m, engine);
    }
    if (negativeHalf && text.rfind('-', 0) != 0) text = "-" + text;
    return text;
}

std::vector<Tick> FieldTicks(double width, double height, double spanX, double spanY, numcore::NumCore& engine) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w / 2, cy = h / 2;
    const auto valueX = [&](int d) { return static_cast<float>(std::abs(d)) / w * static_cast<float>(spanX); };
    const auto valueY = [&](int d) { return static_cast<float>(d) / h * static_cast<float>(spanY); };
    std::vector<Tick> ticks;
    for (int d = kTickStep;; d += kTickStep) {  // right half of the horizontal axis
        ticks.push_back({cx + d, cy - kTickHalf, cx + d, cy + kTickHalf, cx + d - 50, cy + kTickHalf,
                         TickLabel(valueX(d), false, engine)});
        if (cx + d >= w) break;
    }
    for (int d = -kTickStep;; d -= kTickStep) {  // left half
        ticks.push_back({cx + d, cy - kTickHalf, cx + d, cy + kTickHalf, cx + d + 50, cy + kTickHalf,
                         TickLabel(valueX(d), true, engine)});
        if (cx + d <= 0) break;
    }
    for (int d = kTickStep;; d += kTickStep) {  // lower half of the vertical axis
        ticks.push_back({cx - kTickHalf, cy + d, cx + kTickHalf, cy + d, cx - 300, cy + d,
                         TickLabel(valueY(d), true, engine)});
        if (cy + d >= h) break;
    }
    for (int d = kTickStep;; d += kTickStep) {  // upper half
        ticks.push_back({cx - kTickHalf, cy - d, cx + kTickHalf, cy - d, cx - 300, cy - d,
                         TickLabel(valueY(d), false, engine)});
        if (cy + d >= h) break;
    }
    return ticks;
}

}  // namespace rozovez
