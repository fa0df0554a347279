#include "components/mathtools/convert/NumberConverter.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "components/shared/NumberText.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace mathtools {

namespace {

std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool Digits(const std::string& s, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// "+"?, digits, an optional "." with digits, an optional exponent: the number text written out
// in plain digits, or nothing when the text has another form.
std::optional<std::string> PlainNumber(const std::string& t) {
    std::size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    const std::size_t e = t.find_first_of("eE");
    const std::size_t mantissaEnd = e == std::string::npos ? t.size() : e;
    const std::size_t point = t.find('.', i);
    const std::size_t wholeEnd = point == std::string::npos || point > mantissaEnd ? mantissaEnd : point;
    if (!Digits(t, i, wholeEnd)) return std::nullopt;
    if (wholeEnd < mantissaEnd && !Digits(t, wholeEnd + 1, mantissaEnd)) return std::nullopt;
    if (e != std::string::npos) {
        std::size_t x = e + 1;
        if (x < t.size() && (t[x] == '+' || t[x] == '-')) ++x;
        if (!Digits(t, x, t.size()) || t.size() - x > 9) return std::nullopt;
        // An exponent that writes out more digits than are taken is no number to write out.
        if (std::fabs(platform::Val(std::string_view(t).substr(e + 1))) > double(kMostDigits)) return std::string("E");
    }
    std::string plain = components::ToExtNum(t.substr(t[0] == '+' ? 1 : 0));
    if (plain.empty()) return std::nullopt;
    return plain;
}

Conversion Converted(numcore::NumCore& engine, OtherBase base, const std::string& digits) {
    Conversion c;
    c.text = base == OtherBase::Hexadecimal ? engine.ToHexIn(digits) : engine.ToBinIn(digits);
    c.decimal = digits;
    c.ok = !c.text.empty();
    return c;
}

Conversion Refused(Conversion::Refusal why) {
    Conversion c;
    c.refusal = why;
    return c;
}

std::string Replaced(std::string s, std::string_view what, std::string_view with) {
    if (what.empty() || what == with) return s;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

}  // namespace

Conversion ToBase(numcore::NumCore& engine, OtherBase base, const std::string& text, std::optional<double> number,
                  const NumberFormat& format) {
    using R = Conversion::Refusal;
    std::string t = Replaced(Trimmed(text), format.point, ".");
    // A number the user's format reads with its digit groups is the same digits without them.
    if (number && !format.group.empty()) {
        std::string ungrouped = Replaced(Trimmed(text), format.group, "");
        // A format that sets its groups off by a no-break space reads a plain one as the same.
        if (format.group == "\u00A0" || format.group == "\u202F") ungrouped = Replaced(ungrouped, " ", "");
        ungrouped = Replaced(ungrouped, format.point, ".");
        if (PlainNumber(ungrouped)) t = std::move(ungrouped);
    }
    if (const auto plain = PlainNumber(t)) {
        if (*plain == "E") return Refused(R::TooLong);
        // RULED: a number with a fraction is refused; rounded it was converted as another number
        // (0.5 became 0) without a word.
        std::string digits = *plain;
        if (digits[0] == '-') {
            if (digits.find_first_not_of("-0.") != std::string::npos) return Refused(R::NoWholeNumber);
            digits = "0";
        }
        if (const std::size_t point = digits.find('.'); point != std::string::npos) {
            if (digits.find_first_not_of('0', point + 1) != std::string::npos) return Refused(R::NoWholeNumber);
            digits.erase(point);
        }
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        if (digits.size() > kMostDigits) return Refused(R::TooLong);
        return Converted(engine, base, digits);
    }
    // Any other form the user's number format reads goes through a double: a whole number below
    // 2^53 is the double itself, every digit of it; from 2^53 on the double may be a neighbour of
    // the typed number.
    if (!number || !std::isfinite(*number)) return Refused(R::NoWholeNumber);
    const double whole = *number;
    if (std::floor(whole) != whole || whole < 0) return Refused(R::NoWholeNumber);
    if (whole >= kLargestExactDouble) return Refused(R::PastExactDouble);
    return Converted(engine, base, std::to_string(static_cast<std::uint64_t>(whole)));
}

Conversion FromBase(numcore::NumCore& engine, OtherBase base, const std::string& digits) {
    // Only digits of the base: the engine reads any other character as 0 ("xyz" gave 0).
    const std::string trimmed = Trimmed(digits);
    if (trimmed.empty()) return {};
    const char* allowed = base == OtherBase::Hexadecimal ? "0123456789abcdefABCDEF" : "01";
    if (trimmed.find_first_not_of(allowed) != std::string::npos) return {};
    // RULED: the digits convert exactly, whatever their count: through a double, sixteen F digits
    // came out as 18446744073709600000, zeros in place of the digits a double does not hold.
    if (trimmed.size() > kMostDigits) return Refused(Conversion::Refusal::TooLong);
    const std::string text = base == OtherBase::Hexadecimal ? engine.FromHexIn(trimmed) : engine.FromBinIn(trimmed);
    if (text.empty()) return {};
    return {true, text, text};
}

}  // namespace mathtools
