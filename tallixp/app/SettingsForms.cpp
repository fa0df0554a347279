#include "tallixp/app/SettingsForms.h"

#include <cmath>
#include <charconv>
#include <limits>

#include "platform/Conversions.h"

namespace tallixp {

namespace {
template <class Int>
Int ReadInt(std::string_view text) {
    const double v = platform::RoundHalfEven(platform::Val(text));
    if (!std::isfinite(v) || v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        return 0;
    return static_cast<Int>(v);
}
}  // namespace

std::int16_t ReadInt16(std::string_view text) { return ReadInt<std::int16_t>(text); }
std::int32_t ReadInt32(std::string_view text) { return ReadInt<std::int32_t>(text); }

bool ReadFlag(std::string_view text) { return platform::Val(text) != 0; }
bool ReadRoundedFlag(std::string_view text) { return ReadInt16(text) != 0; }

double ReadFontSize(std::string_view text) {
    const double v = platform::Val(text);
    if (!std::isfinite(v) || std::fabs(v) > 32767) return 0;
    return std::round(v * 10000) / 10000;
}

std::string WriteFlag(bool value) { return value ? "1" : "0"; }
std::string WriteInt(std::int64_t value) { return std::to_string(value); }

std::string WriteFontSize(double size) {
    // to_chars ignores the locale, so the separator is "." whatever the desktop uses.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, size, std::chars_format::fixed, 4).ptr;
    std::string s(buf, end);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace tallixp
