#include "numcore/bound/NormalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::normaltext {

namespace {

constexpr std::uint64_t kPow5[] = {1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull,
                                   1953125ull, 9765625ull, 48828125ull, 244140625ull, 1220703125ull,
                                   6103515625ull, 30517578125ull, 152587890625ull, 762939453125ull,
                                   3814697265625ull, 19073486328125ull, 95367431640625ull,
                                   476837158203125ull, 2384185791015625ull};
using detail::kPow10;

// p rounded to a whole number, half to even (|p| < 2^51, the default rounding).
inline double RoundEven(double p) {
    constexpr double kShift = 0x1.8p52;
    return (p + kShift) - kShift;
}

// |v| rounded to 15 significant digits, half to even: n (10^14 <= n <= 10^15, whole) with
// |v| ~ n / 10^j, and rest = |v| 10^j - n (to a unit of p's last place). The exact product
// |v| 10^j (a pair by the fused multiply-add) is brought to 15 digits and rounded. False outside
// the range where 10^j is exact, and at an exact tie, which the texts settle.
bool Digits15(double v, double& n, int& j, double& rest, bool& tie) {
    tie = false;
    const double a = std::fabs(v);
    if (!(a >= 1e-8 && a < 1e15)) return false;
    // The decimal exponent from the binary one (a is a normal number here), one below the true
    // one at most; the loop below settles it.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    j = 14 - ((binary * 78913) >> 18);  // floor(binary log10(2))
    for (int tries = 0; tries < 3; ++tries) {
        if (j < 0 || j > 22) return false;
        const double s = kPow10[j];
        const double p = a * s, err = std::fma(a, s, -p);  // a s = p + err exactly
        if (p < 1e14 || (p == 1e14 && err < 0)) {
            ++j;
            continue;
        }
        if (p > 1e15 || (p == 1e15 && err >= 0)) {
            --j;
            continue;
        }
        n = RoundEven(p);
        const double t = p - n;  // exact: p and n are within one of each other
        // Between ties t is a multiple of p's unit (2^-6 at least) and err below half of it, so
        // the pair rounds as p does; at t = +-1/2 the sign of err decides.
        if (t == 0.5 || t == -0.5) {
            tie = err == 0;
            if (tie) return false;
            n = std::floor(p) + (err > 0 ? 1 : 0);
        }
        rest = (p - n) + err;
        return true;
    }
    return false;
}

bool Digits15(double v, double& n, int& j) {
    double rest = 0;
    bool tie = false;
    return Digits15(v, n, j, rest, tie);
}

// n / 10^j is one correctly rounded division, as the reading of "n E-j" is.
bool RoundedTo15Digits(double v, double& out) {
    double n = 0;
    int j = 0;
    if (!Digits15(v, n, j)) return false;
    out = std::copysign(n / kPow10[j], v);
    return true;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The five digits of v < 10^5 at p.
inline void FiveDigits(std::uint32_t v, char* p) {
    const std::uint32_t high = v / 10000, rest = v % 10000;
    p[0] = static_cast<char>('0' + high);
    std::memcpy(p + 1, kPairs + 2 * (rest / 100), 2);
    std::memcpy(p + 3, kPairs + 2 * (rest % 100), 2);
}

// n / 10^j rounded to 15 digits (as Digits15 gives them) in the general format's plain form (a
// decimal exponent of -4 to 14); false where that form would take the exponent.
bool WritePlain(std::uint64_t n, int j, bool negative, std::string& out) {
    if (n >= 1000000000000000u) {  // rounded up to the next power of ten
        n = 100000000000000u;
        --j;
    }
    const int exponent = 14 - j;
    if (exponent < -4 || exponent > 14) return false;
    // Three groups of five digits, made side by side; the zeros after them let every copy below
    // take 16 bytes.
    char digits[32];
    std::memset(digits + 15, '0', sizeof digits - 15);
    const std::uint64_t rest = n % 10000000000u;
    const auto high = static_cast<std::uint32_t>(n / 10000000000u), middle = static_cast<std::uint32_t>(rest / 100000u),
               low = static_cast<std::uint32_t>(rest % 100000u);
    FiveDigits(high, digits);
    FiveDigits(middle, digits + 5);
    FiveDigits(low, digits + 10);
    int length = low != 0 ? 15 : middle != 0 ? 10 : 5;
    while (length > 1 && digits[length - 1] == '0') --length;
    char buf[48];
    char* p = buf;
    if (negative) *p++ = '-';
    if (exponent >= 0) {
        // The digits before the point (zeros past the last), then the point and the others.
        const int before = exponent + 1;
        std::memcpy(p, digits, 16);
        p += before;
        if (length > before) {
            *p++ = '.';
            std::memcpy(p, digits + before, 16);
            p += length - before;
        }
    } else {
        std::memcpy(p, "0.000", 5);
        p += 1 - exponent;
        std::memcpy(p, digits, 16);
        p += length;
    }
    out.assign(buf, p);
    return true;
}

// The general format's plain form written from the 15 digits; false where it would take the
// exponent form or the digits are not certain.
bool FormatPlain(double v, std::string& out) {
    double n = 0;
    int j = 0;
    return Digits15(v, n, j) && WritePlain(static_cast<std::uint64_t>(n), j, v < 0, out);
}

// The fewest digits that read back as the value, in the general format's exponent form
// ("1.2345678901234568E+20"), written out: the plain shortest form would write a large whole
// double with all its binary digits.
// An exponent-form text ("-1.5E-07", "1.2345678901234568E+20", "5e+00") written in plain
// digits ("-0.00000015", "123456789012345680000", "5"); its digits are few, its exponent a double's.
std::string Plain(std::string_view sci) {
    const std::size_t e = sci.find_first_of("Ee");
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    // The value is 0.digits * 10^point.
    const long point = std::atol(std::string(sci.substr(e + 1)).c_str()) + 1;
    digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
    std::string out = sci.front() == '-' ? "-" : "";
    if (digits.empty()) return "0";
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

template <class T>
std::string Shortest(T value) {
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    return Plain(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

}  // namespace

namespace {

// A long double's sign, 64-bit mantissa m and binary exponent e: |w| = m 2^(e-63).
struct Wide {
    std::uint64_t m;
    int e;
    bool negative;
};

[[gnu::always_inline]] inline Wide Split(const long double& w) {
    static_assert(std::numeric_limits<long double>::digits == 64, "the x87 extended format");
    std::uint64_t m = 0;
    std::uint16_t se = 0;
    std::memcpy(&m, &w, sizeof m);
    std::memcpy(&se, reinterpret_cast<const unsigned char*>(&w) + sizeof m, sizeof se);
    return {m, (se & 0x7fff) - 16383, (se & 0x8000) != 0};
}

// |w| 10^j = m 5^j 2^(e+j-63) exactly in 128 bits: q its whole part and up whether it rounds up
// from q, half to even (q below 2^64); false where the shift leaves 128 bits.
// apart, where asked and q has 15 digits: how far |w| 10^j lies from the half between q and q + 1,
// in units of q.
[[gnu::always_inline]] inline bool Scaled(const Wide& w, int j, std::uint64_t& q, bool& up,
                                          double* apart = nullptr) {
    const int k = 63 - w.e - j;
    if (k <= 0 || k >= 127) return false;
    __extension__ typedef unsigned __int128 U128;
    const U128 x = static_cast<U128>(w.m) * kPow5[j];
    q = static_cast<std::uint64_t>(x >> k);
    const U128 rest = x - (static_cast<U128>(q) << k), half = U128{1} << (k - 1);
    up = rest > half || (rest == half && (q & 1) != 0);
    if (apart && q >= 100000000000000u && q < 1000000000000000u) {
        // 2^-k (k below 127: a normal double), so the product is the scaling ldexp makes.
        const std::uint64_t bits = static_cast<std::uint64_t>(1023 - k) << 52;
        double scale = 0;
        std::memcpy(&scale, &bits, sizeof scale);
        *apart = static_cast<double>(rest > half ? rest - half : half - rest) * scale;
    }
    return true;
}

// |w| 10^j rounded exactly to 15 digits (q + up, with j the power of ten that makes q 15 digits
// long) for the exponents of the plain form; false outside them.
bool Scaled15(const Wide& x, std::uint64_t& q, bool& up, int& j, double* apart = nullptr) {
    if (x.e < -30 || x.e > 50 || (x.m >> 63) == 0) return false;
    j = 14 - ((x.e * 78913) >> 18);  // floor(e log10(2)): one below the true j at most
    for (int tries = 0; tries < 3 && j >= 0 && j <= 22; ++tries) {
        if (!Scaled(x, j, q, up, apart)) return false;
        if (q < 100000000000000u)
            ++j;
        else if (q >= 1000000000000000u)
            --j;
        else
            return true;
    }
    return false;
}

// The double of ShownDouble(w), and the 15 digits it shows as Digits15 gives them (known false
// where Digits15 has none).
double Shown(const long double& w, double& n, int& j, bool& known) {
    const double d = static_cast<double>(w);
    double rest = 0;
    bool tie = false;
    known = std::isfinite(d) && d != 0 && Digits15(d, n, j, rest, tie);
    if (static_cast<long double>(d) == w || !(known || tie)) return d;
    // d lies within half its unit of w, at most 0.112 of a unit of the 15th digit (10^15 / 2^53),
    // so the two round alike unless d is near a half, or on one (then w decides).
    if (known && std::fabs(rest) < 0.38) return d;
    // Near a half: |w| 10^j rounded exactly.
    const Wide x = Split(w);
    std::uint64_t q = 0;
    bool up = false;
    if (!Scaled(x, j, q, up)) return d;
    // q / 10^j is one correctly rounded division, which reads back as q at 15 digits.
    n = static_cast<double>(q + up);
    known = true;
    return std::copysign(n / kPow10[j], d);
}

}  // namespace

double ShownDouble(const long double& w) {
    if (const double d = static_cast<double>(w); static_cast<long double>(d) == w) return d;
    double n = 0;
    int j = 0;
    bool known = false;
    return Shown(w, n, j, known);
}

void ShownInto(const long double& w, double& shown, std::string& out) {
    double n = 0;
    int j = 0;
    bool known = false;
    shown = Shown(w, n, j, known);
    if (!known || !WritePlain(static_cast<std::uint64_t>(n), j, shown < 0, out)) FormatInto(shown, out);
}

bool ShownTextWithin(const long double& w, double error, std::string& out) {
    // As ShownText, with the distance of |w| 10^j from the half between two 15-digit numbers
    // against the bound there.
    std::uint64_t q = 0;
    bool up = false;
    int j = 0;
    double apart = 0;
    if (const Wide x = Split(w); error >= 0 && Scaled15(x, q, up, j, &apart)) {
        if (!(apart > error * kPow10[j] * (1 + 0x1p-40))) return false;
        if (WritePlain(q + up, j, x.negative, out)) return true;
    }
    if (!bound::Proves15({w, error})) return false;
    ShownText(w, out);
    return true;
}

void ShownText(const long double& w, std::string& out) {
    // The exponents outside the plain form's go the general way.
    std::uint64_t q = 0;
    bool up = false;
    int j = 0;
    if (const Wide x = Split(w); Scaled15(x, q, up, j) && WritePlain(q + up, j, x.negative, out)) return;
    double shown = 0;
    ShownInto(w, shown, out);
}

void FormatInto(double value, std::string& out) {
    // A value read back from a result at the edge of the double range ("-1.79769313486232E+308"
    // written out in digits) can overflow; it must not come out as the text "INF".
    if (!std::isfinite(value)) throw platform::RuntimeError(platform::errOverflow);
    if (FormatPlain(value, out)) return;
    // The general format has neither spaces nor commas. A magnitude below its plain form is
    // written out in digits; one of more than 15 whole digits keeps the exponent form: the zeros
    // after its 15th digit are not the value's.
    out = platform::FormatGeneral(value);
    if (out.find("E-") != std::string::npos) out = Plain(out);
}

std::string FormatUnrounded(double value) {
    if (!std::isfinite(value)) throw platform::RuntimeError(platform::errOverflow);
    if (value == 0) return "0";
    return Shortest(value);
}

std::string FormatUnrounded(long double value) {
    if (!std::isfinite(value)) throw platform::RuntimeError(platform::errOverflow);
    if (value == 0) return "0";
    // A value that is its double's decimal (a typed 0.1 summed in long double) keeps that
    // double's shortest text; otherwise the fewest digits that read back as the long double.
    const double d = static_cast<double>(value);
    if (!std::isfinite(d)) throw platform::RuntimeError(platform::errOverflow);
    std::string shortest = FormatUnrounded(d);
    if (static_cast<long double>(d) == value || std::strtold(shortest.c_str(), nullptr) == value) return shortest;
    return Shortest(value);
}

namespace {

// Plain digits with a sign and a point, of at most 19 digits and 27 places, as the correctly
// rounded long double: both the digits and the power of ten are exact, so is the quotient's one
// rounding (the reader's own result); false for any other text.
bool ReadShortWide(const std::string& text, long double& wide) {
    using detail::kPow10Wide;
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0, places = -1;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (places >= 0) ++places;
            if (digits == 0 && c == '0') continue;
            if (++count > 19) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '.' && places < 0) {
            places = 0;
        } else {
            return false;
        }
    }
    if (!any || places > 27) return false;
    long double w = static_cast<long double>(digits);
    if (places > 0) w /= kPow10Wide[places];
    wide = text[0] == '-' ? -w : w;
    return true;
}

}  // namespace

long double ReadWide(const std::string& text, double value) {
    long double wide = 0;
    if (!ReadShortWide(text, wide)) {
        char* end = nullptr;
        wide = std::strtold(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0') return value;
    }
    if (!std::isfinite(wide)) return value;
    // A text the reader takes otherwise than the double was read keeps the double.
    if (std::fabs(static_cast<double>(wide) - value) > 1e-15 * std::fabs(value)) return value;
    return wide;
}

void RoundShown(std::string& text) {
    int digits = 0;
    bool leading = true;
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0, last = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '.') continue;
        if ((c == 'E' || c == 'e') && digits > 0) break;
        if (c < '0' || c > '9') return;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
        if (c != '0') last = static_cast<std::size_t>(digits);
    }
    if (last < 16) return;
    double v = platform::Val(text);
    // A long double's text is rounded from the long double, not from its double: that would
    // round twice (ln(6) is 1.79175946922805500081, its double 1.79175946922805496).
    if (long double w = 0; last > 17 && std::isfinite(v) && v != 0 &&
                           std::from_chars(text.data(), text.data() + text.size(), w).ec == std::errc())
        v = ShownDouble(w);
    if (!std::isfinite(v) || v == 0) return;
    if (text.find_first_of("Ee") != std::string::npos) {
        text = platform::FormatGeneral(v);
        return;
    }
    // A text without its leading zero (".5") keeps that form.
    const bool bare = text[i] == '.';
    FormatInto(v, text);
    if (bare && text.size() > i + 1 && text[i] == '0' && text[i + 1] == '.') text.erase(i, 1);
}

std::string Format(double value) {
    std::string s;
    FormatInto(value, s);
    return s;
}

bool ReadPlain(std::string_view text, double& value) {
    std::uint64_t digits = 0;
    int fraction = -1;
    if (!detail::PlainDigits(text, digits, fraction)) return false;
    // Both exact, so the quotient is the correctly rounded value of the text.
    const double v = static_cast<double>(digits) / kPow10[fraction > 0 ? fraction : 0];
    value = text[0] == '-' ? -v : v;
    return true;
}

double RereadDigits(double v) {
    if (v == 0) return 0;  // "0"
    if (!std::isfinite(v)) return platform::Val(Format(v));
    const double a = std::fabs(v);
    if (a < 1e15 && v == std::trunc(v)) return v;  // a whole number of at most 15 digits
    // At most 5 digits before the point and 10 after it.
    if (a < 1e5 && v * 1024 == std::trunc(v * 1024)) return v;
    if (a < 1e-290 || a > 1e290) return platform::Val(Format(v));
    if (double r = 0; RoundedTo15Digits(v, r)) return r;
    char buf[40];
    // A value that 15 digits write exactly reads back as itself: no other number of 15 digits
    // lies within half a unit of its last place.
    char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    const std::size_t digits = static_cast<std::size_t>(std::find(buf, end, 'e') - buf) - (v < 0 ? 1 : 0);
    if (digits <= 16) return v;  // "d." and at most 14 more
    end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
    double r = 0;
    std::from_chars(buf, end, r);
    return r;
}

}  // namespace numcore::normaltext
