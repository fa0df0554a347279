#include "numcore/engine/FormulaDoubles.h"

#include <cstdlib>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/NumberText.h"
#include "platform/Conversions.h"

namespace numcore::formula {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

double Val(std::string_view text) { return platform::Val(text); }

long double WholeWide(std::string_view text) {
    const std::string t(text);
    char* end = nullptr;
    const long double w = std::strtold(t.c_str(), &end);
    return end != t.c_str() && *end == '\0' && std::isfinite(w) ? w : static_cast<long double>(Val(text));
}

long double Wide(std::string_view text) {
    const double v = Val(text);
    const long double w = WholeWide(text);
    // A text the reader takes otherwise than Val keeps Val's double.
    return std::fabs(static_cast<double>(w) - v) <= 1e-15 * std::fabs(v) ? w : v;
}

double Strict(std::string_view s) {
    std::size_t i = 0;
    const std::size_t L = s.size();
    while (i < L && IsBlank(s[i])) ++i;
    if (i < L && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < L && IsDigit(s[i])) ++i, ++digits;
    if (i < L && s[i] == '.') {
        ++i;
        while (i < L && IsDigit(s[i])) ++i, ++digits;
    }
    bool ok = digits > 0;
    if (ok && i < L && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < L && (s[i] == '-' || s[i] == '+')) ++i;
        std::size_t exponent = 0;
        while (i < L && IsDigit(s[i])) ++i, ++exponent;
        ok = exponent > 0;
    }
    while (i < L && IsBlank(s[i])) ++i;
    if (!ok || i != L)
        throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + std::string(s));
    return Finite(platform::Val(s));
}

double Finite(double value) {
    if (std::isnan(value)) throw platform::RuntimeError(platform::errInvalidArgument);
    if (std::isinf(value)) throw platform::RuntimeError(platform::errOverflow);
    return value;
}

std::string Text(double value, bound::DoubleDigits digits) {
    std::string s = bound::DoubleText(Finite(value), digits);
    ToPoint(s);
    return ToExtNum(s);
}

double Quot(double a, double b) {
    if (b == 0)
        throw platform::RuntimeError(a == 0 ? platform::errOverflow : platform::errDivisionByZero);
    return Finite(a / b);
}

double Power(double base, double exponent) {
    if (base == 0 && exponent < 0) throw platform::RuntimeError(platform::errDivisionByZero);
    const double r = std::pow(base, exponent);
    if (std::isnan(r) && !std::isnan(base) && !std::isnan(exponent))
        throw platform::RuntimeError(platform::errInvalidArgument, "Power without a real value");
    return Finite(r);
}

double Sqrt(double value) {
    if (value < 0) throw platform::RuntimeError(platform::errInvalidArgument, "Square root below zero");
    return Finite(std::sqrt(value));
}

double Ln(double value) {
    if (!(value > 0)) throw platform::RuntimeError(platform::errInvalidArgument, "Logarithm of zero or below");
    return Finite(std::log(value));
}

}  // namespace numcore::formula

namespace numcore {

std::string NumCore::FormulaText(double value) const { return formula::Text(value, resultDigits_); }

}  // namespace numcore
