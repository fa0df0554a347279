#include "numcore/engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "commonkit/strings/StringTools.h"
#include "numcore/engine/DigitLimit.h"
#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/Pace.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace text {
bool AllDigits(std::string_view s) { return kernel::AllDigits(s); }

std::size_t Find(std::string_view s, char c, std::size_t from) {
    return kernel::PacedFind(s, from, [c](std::string_view part) { return part.find(c); });
}

std::size_t FindNot(std::string_view s, char c, std::size_t from) {
    return kernel::PacedFind(s, from, [c](std::string_view part) { return part.find_first_not_of(c); });
}

std::size_t FindLastNot(std::string_view s, char c) {
    std::size_t found = std::string_view::npos;
    kernel::PacedSlices(s.size(), [&](std::size_t at, std::size_t n) {
        const std::size_t begin = s.size() - at - n;
        const std::size_t p = s.substr(begin, n).find_last_not_of(c);
        if (p == std::string_view::npos) return true;
        found = begin + p;
        return false;
    });
    return found;
}

void Append(std::string& to, std::string_view s) {
    to.reserve(to.size() + s.size());
    // The room reserved is fresh memory: its slices are those of a first write.
    kernel::PacedSlices(s.size(), [&](std::size_t at, std::size_t n) {
        to.append(s.substr(at, n));
        return true;
    }, kernel::FreshSlice<char>());
}

void CopyOver(std::string& to, std::size_t pos, std::string_view s) {
    kernel::PacedSlices(s.size(), [&](std::size_t at, std::size_t n) {
        s.copy(to.data() + pos + at, n, at);
        return true;
    });
}

void Erase(std::string& t, std::size_t pos, std::size_t count) {
    if (count == 0) return;
    // The tail moves forward a slice at a time: each slice lands before where it was read.
    const std::size_t tail = t.size() - pos - count;
    kernel::PacedSlices(tail, [&](std::size_t at, std::size_t n) {
        std::char_traits<char>::move(t.data() + pos + at, t.data() + pos + count + at, n);
        return true;
    });
    t.resize(pos + tail);
}
}  // namespace text

namespace {
// The suite's string tools; their data folder plays no part in the number text routines.
const commonkit::StringTools& Tools() {
    static const commonkit::StringTools tools;
    return tools;
}
}  // namespace

std::string ToPoint(std::string& Num) { return Tools().ToPoint(Num); }

std::optional<std::string> ExactExponent(std::string_view t, std::size_t maxDigits) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    const bool negative = i < t.size() && t[i] == '-';
    if (negative || (i < t.size() && t[i] == '+')) ++i;
    std::string mantissa;
    std::size_t fraction = 0;
    bool point = false;
    for (; i < t.size() && (digit(t[i]) || (t[i] == '.' && !point)); ++i) {
        if (t[i] == '.') {
            point = true;
            continue;
        }
        mantissa += t[i];
        fraction += point;
    }
    if (mantissa.empty() || i >= t.size() || std::string_view("EeDd").find(t[i]) == std::string_view::npos) return std::nullopt;
    ++i;
    const bool down = i < t.size() && t[i] == '-';
    if (down || (i < t.size() && t[i] == '+')) ++i;
    if (i >= t.size()) return std::nullopt;
    const std::size_t expFrom = i;
    while (i < t.size() && digit(t[i])) ++i;
    if (i != t.size()) return std::nullopt;

    mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
    if (mantissa.empty()) return std::string("0");
    const std::string_view expText = t.substr(expFrom);
    const std::size_t expStart = std::min(expText.find_first_not_of('0'), expText.size());
    const auto tooLong = [] { return platform::RuntimeError(platform::errOverflow, "The number has too many digits"); };
    if (expText.size() - expStart > digitlimit::kExponentDigits) throw tooLong();
    long long exponent = 0;
    for (char c : expText.substr(expStart)) exponent = exponent * 10 + (c - '0');
    // The value is mantissa * 10^shift.
    const long long shift = (down ? -exponent : exponent) - static_cast<long long>(fraction);
    const long long length = static_cast<long long>(mantissa.size());
    const long long digits = digitlimit::WrittenDigits(length, shift);
    if (digits > static_cast<long long>(maxDigits)) throw tooLong();
    std::string out = negative ? "-" : "";
    if (shift >= 0) {
        out.reserve(out.size() + static_cast<std::size_t>(digits));
        out += mantissa;
        // A long run of zeros is written a slice at a time, with a pace point after each.
        kernel::PacedResize(out, out.size() + static_cast<std::size_t>(shift), '0');
        return out;
    }
    const long long whole = length + shift;  // digits before the point
    if (whole > 0) {
        out.append(mantissa, 0, static_cast<std::size_t>(whole));
        out += '.';
        out.append(mantissa, static_cast<std::size_t>(whole), std::string::npos);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-whole), '0');
        out += mantissa;
    }
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

void text::PointInPlace(std::string& Num) {
    // Long operands rarely need the change; copying them three times for nothing would dominate.
    if (Num.empty() || (Num.front() != ' ' && Num.back() != ' ' && text::Find(Num, ',') == std::string::npos)) return;
    Tools().ToPoint(Num);
}

std::string ToExtNum(const std::string& Num) {
    // A plain mantissa and exponent are written exactly, in the engine's own form: "1.5E-1" is
    // 0.15 with its leading zero, "0.5E1" is 5, not "05.". Other texts with an "E" are read
    // leniently by the string tools.
    if (Num.find('E') == std::string::npos) return Num.empty() ? "0" : Num;
    constexpr std::size_t kLongest = (std::size_t{1} << 28) + 64;  // the string tools' limit
    if (auto written = ExactExponent(Num, kLongest)) return std::move(*written);
    return Tools().ToExtNum(Num);
}

std::string IntPart(const std::string& text) { return text.substr(0, text.find('.')); }

std::string FracPart(const std::string& text) {
    const auto p = text.find('.');
    if (p == std::string::npos || text.find('.', p + 1) != std::string::npos) return {};
    return text.substr(p + 1);
}

std::string ReadTo(const std::string& Text, std::int32_t& Begins, const std::string& Sepparator,
                   bool ReadItNoPast, std::int32_t Count, bool ReadNoPastItEnd) {
    const std::int64_t L = static_cast<std::int64_t>(Text.size());
    if (Begins < 1 || Begins > L) return {};
    const std::int32_t wanted = Count < 1 ? 1 : Count;
    std::int64_t p = Begins - 1;
    std::int32_t hits = 0;
    std::string result;
    do {
        const char c = Text[static_cast<std::size_t>(p)];
        result += c;
        if (Sepparator.find(c) != std::string::npos) ++hits;
        ++p;
    } while (p < L && hits != wanted);
    if (ReadItNoPast && !result.empty()) {
        if (hits == wanted && p < L)
            result.pop_back();
        else if (p >= L && ReadNoPastItEnd)
            result.pop_back();
    }
    Begins = static_cast<std::int32_t>(p + 1);
    return result;
}

std::string OnlyFile(const std::string& path) { return Tools().OnlyFile(path); }

namespace {

__extension__ typedef unsigned __int128 Wide128;

// The fewest decimal digits that read back as x: a sign, up to 21 digits as a whole number and
// the power of ten they are scaled by.
bool ShortestDecimal(long double x, bool& negative, Wide128& digits, int& exponent) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (r.ec != std::errc()) return false;
    const char* p = buf;
    negative = *p == '-';
    if (negative) ++p;
    digits = 0;
    int fraction = 0;
    bool point = false;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        digits = digits * 10 + static_cast<unsigned>(*p - '0');
        if (point) ++fraction;
    }
    if (p == r.ptr) return false;
    int e = 0;
    if (std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, r.ptr, e).ec != std::errc()) return false;
    exponent = e - fraction;
    return true;
}

}  // namespace

long double DecimalSum(long double a, long double b) {
    bool na = false, nb = false;
    Wide128 da = 0, db = 0;
    int ea = 0, eb = 0;
    if (!std::isfinite(a) || !std::isfinite(b) || !ShortestDecimal(a, na, da, ea) || !ShortestDecimal(b, nb, db, eb))
        return a + b;
    // Both on the smaller power of ten; 21 digits and 17 more stay below 2^127.
    if (ea < eb) {
        std::swap(ea, eb);
        std::swap(da, db);
        std::swap(na, nb);
    }
    if (ea - eb > 17) return a + b;
    for (int k = eb; k < ea; ++k) da *= 10;
    bool negative = na;
    Wide128 sum = 0;
    if (na == nb) {
        sum = da + db;
    } else if (da >= db) {
        sum = da - db;
    } else {
        sum = db - da;
        negative = nb;
    }
    if (sum == 0) return 0;
    char text[64];
    char* end = text + sizeof text;
    char* p = end;
    *--p = '\0';
    for (; sum != 0; sum /= 10) *--p = static_cast<char>('0' + static_cast<int>(sum % 10));
    const std::string written = std::string(negative ? "-" : "") + p + "e" + std::to_string(eb);
    return std::strtold(written.c_str(), nullptr);
}

long double WideLn(long double x) { return x > 0.5L && x < 2 ? std::log1p(DecimalSum(x, -1.0L)) : std::log(x); }

}  // namespace numcore
