#include "platform/Conversions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/RuntimeError.h"

namespace platform {

namespace {

// The decimal order of the first non-zero digit of a number text ("-0.05e3" is 1).
long long DecimalOrder(std::string_view buf) {
    const std::size_t e = buf.find('e');
    const std::string_view m = buf.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negative = j < buf.size() && buf[j] == '-';
        if (j < buf.size() && (buf[j] == '-' || buf[j] == '+')) ++j;
        for (; j < buf.size() && exponent < 1'000'000'000'000LL; ++j) exponent = exponent * 10 + (buf[j] - '0');
        if (negative) exponent = -exponent;
    }
    const std::size_t point = m.find('.');
    const std::size_t wholeEnd = point == std::string_view::npos ? m.size() : point;
    const std::size_t first = m.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const long long order = first < wholeEnd ? static_cast<long long>(wholeEnd - first - 1)
                                             : -static_cast<long long>(first - wholeEnd);
    return order + exponent;
}

}  // namespace

double Val(std::string_view t) {
    size_t i = 0;
    const size_t n = t.size();
    while (i < n && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    std::string buf;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') buf += '-';
        ++i;
    }
    bool digits = false;
    while (i < n && t[i] >= '0' && t[i] <= '9') { buf += t[i++]; digits = true; }
    if (i < n && t[i] == '.') {
        buf += '.';
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') { buf += t[i++]; digits = true; }
    }
    if (!digits) return 0.0;
    if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < n && (t[j] == '+' || t[j] == '-')) exp += t[j++];
        bool expDigits = false;
        while (j < n && t[j] >= '0' && t[j] <= '9') { exp += t[j++]; expDigits = true; }
        if (expDigits) buf += exp;
    }
    double v = 0.0;
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves v untouched on range errors: give the limit the magnitude points to,
        // by the order of the first digit (0.000…1 written out is tiny, 1000…0e-5 is not).
        const bool neg = !buf.empty() && buf[0] == '-';
        const bool tiny = DecimalOrder(buf) < 0;
        v = tiny ? (neg ? -0.0 : 0.0) : (neg ? -HUGE_VAL : HUGE_VAL);
    }
    return v;
}

static std::string FormatDigits(double value, int precision) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string FormatGeneral(double value) { return FormatDigits(value, 15); }
std::string FormatGeneralDigits(double value, int precision) { return FormatDigits(value, precision); }

std::string FormatSingle(double value) {
    return FormatDigits(static_cast<double>(static_cast<float>(value)), 7);
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::int32_t ToInt32(double value) {
    if (std::isnan(value)) throw RuntimeError(errOverflow);
    const double r = RoundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0) throw RuntimeError(errOverflow);
    return static_cast<std::int32_t>(r);
}

}  // namespace platform
