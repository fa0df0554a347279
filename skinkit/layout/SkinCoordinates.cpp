/*
 * Converts the coordinate texts of skins to twips and writes numbers back as text. The three
 * coordinate forms all read their pixels through SkinNumber and multiply by the twips per pixel of
 * their axis. ConvertRegionLine applies the relative form to the leading values of a region line
 * and puts the line together again with SkinNumberText.
 */
#include "skinkit/layout/SkinCoordinates.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/Conversions.h"

namespace commonkit {

double SkinNumber(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    // Blanks inside the number go too, so "- 4" reads as -4 and "1 2" as 12.
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    return platform::Val(compact);
}

std::string SkinNumberText(double value) {
    // The comparison also catches minus zero, which would otherwise be written as "-0"; infinities
    // and NaN would come out as words.
    if (!std::isfinite(value) || value == 0.0) return "0";
    // Fixed notation of the shortest text that reads back as the same double; the widest
    // doubles (about 1e308, or 5e-324) need some 330 characters.
    std::array<char, 512> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

void SetTwips(Position& target, double x, double y) {
    target.x(SkinNumberText(x));
    target.Y(SkinNumberText(y));
}

double PlainCoordinate(std::string_view text, double tpp) { return SkinNumber(text) * tpp; }

// With 15 twips per pixel and a base of 3000, "*+10" gives 3150, "*-3" gives 2955 and a lone "*"
// gives 3000.
double RelativeCoordinate(std::string_view text, double tpp, double base) {
    if (text.empty() || text[0] != '*') return PlainCoordinate(text, tpp);
    const char sign = text.size() > 1 ? text[1] : '\0';
    const double amount = text.size() > 2 ? SkinNumber(text.substr(2)) * tpp : 0.0;
    if (sign == '+') return base + amount;
    if (sign == '-') return base - amount;
    return base;
}

std::optional<double> AnchoredCoordinate(std::string_view text, char nearLetter, char farLetter, double tpp,
                                         double extent) {
    if (text.empty()) return std::nullopt;
    // A lone letter leaves an empty text, hence 0 pixels: the near edge itself, or the full extent
    // for the far letter. With 15 twips per pixel and an extent of 6000, far letter and 36 give
    // 6000 - 540 = 5460.
    const double n = SkinNumber(text.substr(1)) * tpp;
    if (text[0] == nearLetter) return n;
    if (text[0] == farLetter) return extent - n;
    return std::nullopt;
}

namespace {

// The axes of the leading point values of each region kind: 'x' across, 'y' down.
std::string_view PointAxes(std::string_view kind) {
    if (kind == "Polygon" || kind == "PolyPolygon" || kind == "RoundForm") return "xy";
    if (kind == "Rect" || kind == "Elliptic" || kind == "Round") return "xyxy";
    return {};
}

}  // namespace

std::string ConvertRegionLine(const std::string& line, double tppAcross, double tppDown, double panelWidth,
                              double panelHeight) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || equals + 1 == line.size()) return line;
    const std::string_view axes = PointAxes(std::string_view(line).substr(0, equals));
    if (axes.empty()) return line;

    std::vector<std::string> values;
    // Empty values are kept, a last one after a trailing comma too, so the values stay in their
    // places when the line is joined again.
    for (std::size_t from = equals + 1;;) {
        const auto comma = line.find(',', from);
        values.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (values.size() < axes.size()) return line;

    // Only the leading values are converted; the rest keep their text. At 15 twips per pixel and a
    // panel height of 2000, "RoundForm=2,*-4,24,24" becomes "RoundForm=30,1940,24,24".
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const bool across = axes[i] == 'x';
        values[i] = SkinNumberText(RelativeCoordinate(values[i], across ? tppAcross : tppDown,
                                                      across ? panelWidth : panelHeight));
    }
    std::string converted = line.substr(0, equals + 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) converted += ',';
        converted += values[i];
    }
    return converted;
}

}  // namespace commonkit
