#include "tallixp/dialogs/NumberForms.h"

#include <algorithm>
#include <cmath>

#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace tallixp {

namespace {

using numcore::NumCore;

constexpr std::size_t kMantissaDigits = 12;

std::string_view WithoutSign(std::string_view text, bool& negative) {
    negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<std::string> ShiftDecimal(std::string_view value, std::string_view exponentText) {
    std::string s(value);
    std::replace(s.begin(), s.end(), ',', '.');
    const double shift = platform::RoundHalfEven(platform::Val(exponentText));
    if (!(std::fabs(shift) <= static_cast<double>(kMaxDecimalShift))) return std::nullopt;
    const auto n = static_cast<long long>(shift);

    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.erase(0, 1);
    const std::string I = NumCore::PointLeft(s);
    const std::string F = NumCore::PointRight(s);
    std::string out;
    if (n > 0) {
        const auto k = static_cast<std::size_t>(n);
        if (k > F.size()) {
            s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
            out = std::move(s);
            out.append(k - F.size(), '0');
        } else {
            out.reserve(s.size() + 1);
            out.append(I).append(F, 0, k).append(1, '.').append(F, k);
        }
    } else {
        const auto m = static_cast<std::size_t>(-n);
        if (m <= I.size()) {
            out.reserve(s.size() + 1);
            out.append(I, 0, I.size() - m).append(1, '.').append(I, I.size() - m).append(F);
        } else {
            out.reserve(2 + m + F.size());
            out.append("0.").append(m - I.size(), '0').append(I).append(F);
        }
    }
    if (negative) out.insert(0, 1, '-');
    return out;
}

MantissaParts SplitMantissa(std::string_view text) {
    MantissaParts parts;
    const std::size_t first = text.find('E');
    parts.Value = std::string(text.substr(0, first));
    if (first == std::string_view::npos) return parts;
    std::string_view rest = text.substr(first + 1);
    if (rest.find('E') != std::string_view::npos) return parts;
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    parts.Exponent = std::string(rest);
    return parts;
}

std::optional<std::string> JoinMantissa(std::string_view value, std::string_view exponent) {
    if (value.empty() || exponent.empty()) return std::nullopt;
    std::string out(value);
    out += 'E';
    if (exponent.front() != '-') out += '+';
    out += exponent;
    return out;
}

std::string MantissaForm(std::string_view display) {
    bool negative = false;
    const std::string t(WithoutSign(display, negative));
    const std::string L = NumCore::PointLeft(t);
    const std::string R = NumCore::PointRight(t);
    std::string digits;
    std::string exponent;
    if (L.size() > kMantissaDigits) {
        // The first digit, then the next twelve; the exponent counts the integer digits after the first.
        digits = NumCore::DelNull(t.substr(0, 1) + "." + t.substr(1, kMantissaDigits));
        exponent = "E+" + std::to_string(L.size() - 1);
    } else if (R.size() < kMantissaDigits) {
        digits = NumCore::DelNull(L + "." + R);
    } else if (NumCore::DelNull(L).empty()) {
        // Below 1: the fraction's digits as one integer over ten to the fraction's length.
        digits = NumCore::DelNull(R);
        exponent = "E-" + std::to_string(R.size());
    } else {
        digits = NumCore::DelNull(L + "." + R.substr(0, kMantissaDigits));
    }
    // A zero has no digits to show, whatever exponent its zeros would give.
    if (digits.empty()) return {};
    return (negative ? "-" : "") + digits + exponent;
}

NumberFacts NumberInfo(std::string_view display) {
    bool negative = false;
    const std::string_view t = WithoutSign(display, negative);
    NumberFacts facts;
    facts.Count = t.size();
    const std::size_t point = t.find('.');
    facts.IntegerCount = point == std::string_view::npos ? t.size() : point;
    facts.FractionCount = point == std::string_view::npos ? 0 : t.size() - point - 1;
    facts.Mantissa = MantissaForm(display);
    return facts;
}

}  // namespace tallixp
