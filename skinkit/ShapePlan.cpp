/*
 * Turns the text lines of a skin's layout into a plan of pixel shapes and the steps that combine
 * them. PlanShape splits each region line, checks its value count and lets RegionOfLine convert
 * it, with Built dropping shapes without area. It then reads the combine lines, whose indexes are
 * checked against the slots just made, so the regions must come first. WindowPixels supplies the
 * window size that RoundForm lines stretch to.
 */
#include "skinkit/ShapePlan.h"

#include <algorithm>
#include <string_view>

#include "skinkit/layout/SkinCoordinates.h"
#include "platform/Conversions.h"

namespace skinkit {

namespace {

struct SplitLine {
    std::string kind;
    std::vector<std::string> values;
};

// Kind before the first "=", values after it split at ","; a line without "=" or with nothing
// after it has no values.
std::optional<SplitLine> Split(const std::string& line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || equals + 1 == line.size()) return std::nullopt;
    SplitLine s{line.substr(0, equals), {}};
    // Empty pieces are kept as values: "Rect=1,,3" yields three, the middle one empty, and a
    // trailing comma adds an empty last one. They count towards the number a kind takes.
    for (std::size_t from = equals + 1;;) {
        const auto comma = line.find(',', from);
        s.values.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return s;
}

std::int32_t Whole(double value) { return platform::ToInt32(value); }

// A value read by the skin-number rule and rounded.
std::int32_t Value(const std::string& text) { return Whole(commonkit::SkinNumber(text)); }

// Rounds twice, first the twips and then the quotient. With 15 twips per pixel, 22.5 becomes 22
// and then 1, where a single rounding of 1.5 would give 2.
std::int32_t Pixels(const std::string& twips, double tpp) { return Whole(Value(twips) / tpp); }

// The number of values a region kind takes; 0 for a kind that builds nothing.
std::size_t ValuesTaken(std::string_view kind) {
    // RegionOfLine indexes its values without a bounds check, so these counts must cover the
    // highest index it uses for each kind. Values beyond the count are ignored.
    if (kind == "Rect" || kind == "Elliptic" || kind == "RoundForm" || kind == "Polygon") return 4;
    if (kind == "PolyPolygon") return 5;
    if (kind == "Round") return 6;
    return 0;
}

// Optional sign, digits with at most one ".", optional E or D exponent; blanks around.
bool IsNumberText(std::string_view t) {
    const auto first = t.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    t = t.substr(first, t.find_last_not_of(" \t") - first + 1);
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - start;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits may stand on either side of the point, so "5." and ".5" pass while "." alone fails.
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Anything left over, such as the x in "2x" or the second number in "1 2", makes the text no
    // number.
    return i == t.size();
}

// Expects at least ValuesTaken values in the line; PlanShape checks this before calling.
std::optional<PixelShape> RegionOfLine(const SplitLine& s, PixelSize window, double across, double down) {
    const auto& v = s.values;
    using Kind = PixelShape::Kind;
    if (s.kind == "Rect" || s.kind == "Elliptic" || s.kind == "Round") {
        PixelShape shape{s.kind == "Rect" ? Kind::Rectangle : s.kind == "Elliptic" ? Kind::Ellipse
                                                                                     : Kind::RoundedRectangle,
                         Pixels(v[0], across), Pixels(v[1], down), Pixels(v[2], across), Pixels(v[3], down)};
        if (s.kind == "Round") {
            // Corner sizes are already pixels, so they are rounded but not divided by the twips
            // per pixel.
            shape.cornerWidth = Value(v[4]);
            shape.cornerHeight = Value(v[5]);
        }
        return Built(shape);
    }
    if (s.kind == "RoundForm")
        return Built({Kind::RoundedRectangle, Pixels(v[0], across), Pixels(v[1], down), window.width, window.height,
                      Value(v[2]), Value(v[3])});
    // Polygon and PolyPolygon lines carry a single vertex, which encloses nothing. Their values
    // are still read, so a number out of range is reported as for any other kind.
    for (std::size_t i = 0; i < ValuesTaken(s.kind); ++i) Value(v[i]);
    return std::nullopt;
}

}  // namespace

std::optional<PixelShape> Built(PixelShape shape) {
    // Corners may come in either order, as the window system takes them.
    if (shape.left > shape.right) std::swap(shape.left, shape.right);
    if (shape.top > shape.bottom) std::swap(shape.top, shape.bottom);
    // After the swaps an equality test is enough to find an empty shape. Left 50 and right 10
    // become 10 and 50 and are kept.
    if (shape.left == shape.right || shape.top == shape.bottom) return std::nullopt;
    return shape;
}

PixelSize WindowPixels(const commonkit::Position& windowSize, double across, double down, bool extraWidthPixel) {
    // The extra pixel is added before rounding, which matters at halves: 100.5 plus 1 rounds to
    // 102, while rounding first would give 101.
    const double width = commonkit::SkinNumber(windowSize.x()) / across + (extraWidthPixel ? 1 : 0);
    return {Whole(width), Whole(commonkit::SkinNumber(windowSize.Y()) / down)};
}

namespace {

std::string Describe(ShapeError::Fault fault, bool combineLine, std::size_t line) {
    std::string what = (combineLine ? "Combine line " : "Region line ") + std::to_string(line);
    switch (fault) {
        case ShapeError::Fault::NoValues: return what + " has no \"=\" with values after it";
        case ShapeError::Fault::TooFewValues: return what + " has fewer values than its kind takes";
        case ShapeError::Fault::IndexOutOfRange: return what + " names a region that is not there";
        case ShapeError::Fault::IndexNotNumber: return what + " has an index that is not a number";
    }
    return what;
}

}  // namespace

ShapeError::ShapeError(Fault fault, bool combineLine, std::size_t line, const std::string& text)
    : platform::RuntimeError(fault == Fault::IndexNotNumber ? platform::errTypeMismatch : platform::errSubscript,
                             Describe(fault, combineLine, line) + ": " + text),
      fault_(fault),
      combineLine_(combineLine),
      line_(line) {}

ShapePlan PlanShape(const commonkit::StringList& regions, const commonkit::StringList& arifmetics, PixelSize window,
                    double across, double down) {
    using Fault = ShapeError::Fault;
    const std::size_t count = regions.Count();
    ShapePlan plan;
    plan.shapes.reserve(count + 1);
    // The lists count from 1 and the slots from 0, so region line i fills slot i - 1.
    for (std::size_t i = 1; i <= count; ++i) {
        const std::string line = regions.Item(static_cast<long long>(i));
        const auto split = Split(line);
        if (!split) throw ShapeError(Fault::NoValues, false, i, line);
        if (split->values.size() < ValuesTaken(split->kind)) throw ShapeError(Fault::TooFewValues, false, i, line);
        // An empty result is stored too. Skipping it would shift the later slots and make the
        // combine lines point at the wrong regions.
        plan.shapes.push_back(RegionOfLine(*split, window, across, down));
    }
    // With three regions this is slot 3, which "Summ=4" and "Minus=3" may name without an error.
    plan.shapes.emplace_back();

    for (std::size_t i = 1; i <= arifmetics.Count(); ++i) {
        const std::string line = arifmetics.Item(static_cast<long long>(i));
        const auto split = Split(line);
        if (!split) throw ShapeError(Fault::NoValues, true, i, line);
        const bool unite = split->kind == "Summ";
        // Other verbs are skipped only after the split, so an unknown verb without values still
        // raises NoValues.
        if (!unite && split->kind != "Minus") continue;
        for (const auto& index : split->values) {
            double slot = 0;
            if (unite) {
                // One is subtracted before rounding: "Summ=2" gives slot 1, the same slot as
                // "Minus=1", and "Summ=2.5" gives 1.5 and so slot 2.
                slot = platform::RoundHalfEven(commonkit::SkinNumber(index) - 1);
            } else {
                // The whole text is checked before Val reads it, so "2x" or an empty value is a
                // type mismatch. Summ indexes have no such check.
                if (!IsNumberText(index)) throw ShapeError(Fault::IndexNotNumber, true, i, line);
                slot = platform::RoundHalfEven(platform::Val(index));
            }
            // The range is tested on the double, before the cast to an unsigned slot, where a
            // negative or huge value could not be represented. Written as a negation, it refuses
            // NaN as well.
            if (!(slot >= 0 && slot <= static_cast<double>(count))) throw ShapeError(Fault::IndexOutOfRange, true, i, line);
            plan.steps.push_back({unite ? CombineStep::Op::Unite : CombineStep::Op::Subtract, static_cast<std::size_t>(slot)});
        }
    }
    return plan;
}

}  // namespace skinkit
