#include "numcore/bound/Ordinary.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Conversions.h"

namespace numcore::bound {

namespace {

using normaltext::detail::kPow10Wide;
constexpr int kExactPowers = 27;  // the last power kPow10Wide holds

// 10^n for any n the long doubles hold, exact for |n| <= 27 and within a unit of its last bit
// beyond (the caller's slack covers it).
long double Pow10(int n) {
    if (n >= 0 && n <= kExactPowers) return kPow10Wide[n];
    if (n < 0 && n >= -kExactPowers) return 1 / kPow10Wide[-n];
    return std::pow(10.0L, static_cast<long double>(n));
}

bool IsWhole(long double x) { return x == std::trunc(x); }

// Whether r is a power of two and q a normal long double (then q r is exact).
bool PowerOfTwo(long double r, long double q) {
    int e = 0;
    return std::frexp(r, &e) == (r < 0 ? -0.5L : 0.5L) && std::fabs(q) >= LDBL_MIN && std::isfinite(q);
}

}  // namespace

Ordinary OrdinaryOfText(std::string_view text, long double wide) {
    Ordinary v{wide, 0};
    // Plain digits with an optional exponent: D 10^k with D of at most 19 digits.
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    unsigned long long d = 0;
    int digits = 0, k = 0;
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (d == 0 && c == '0') {
                if (point) --k;
                continue;
            }
            if (digits == 19) {
                // More digits than the test below takes: a nonzero one makes it inexact.
                if (c != '0') {
                    v.error = std::fabs(static_cast<double>(wide)) * kWideRounding;
                    return v;
                }
                if (!point) ++k;
                continue;
            }
            d = d * 10 + static_cast<unsigned long long>(c - '0');
            ++digits;
            if (point) --k;
        } else if (c == '.' && !point) {
            point = true;
        } else if ((c == 'E' || c == 'e') && any) {
            char* end = nullptr;
            const std::string rest(text.substr(i + 1));
            const long e = std::strtol(rest.c_str(), &end, 10);
            if (end == rest.c_str() || *end != '\0' || e > 100000 || e < -100000) break;
            k += static_cast<int>(e);
            i = text.size();
            break;
        } else {
            // Not plain number text: within the rounding of its reading.
            v.error = std::fabs(static_cast<double>(wide)) * kWideRounding;
            return v;
        }
    }
    if (d == 0) return v;
    while (d % 10 == 0) {
        d /= 10;
        ++k;
    }
    // D 10^k = D 5^k 2^k: exact where D 5^k (k >= 0) or D / 5^-k (k < 0, 5^-k dividing D) fits
    // in 64 bits.
    unsigned long long m = d;
    bool exact = true;
    for (int n = 0; n < (k < 0 ? -k : k) && exact; ++n) {
        if (k > 0) {
            if (m > ~0ull / 5) exact = false;
            else m *= 5;
        } else if (m % 5 != 0) {
            exact = false;
        } else {
            m /= 5;
        }
    }
    if (!exact) v.error = std::fabs(static_cast<double>(wide)) * kWideRounding;
    // Beyond the long doubles' range the reading is nothing.
    if (!std::isfinite(wide)) v.error = kNothingKnown;
    return v;
}

double OperatorError(std::uint8_t code, const Ordinary& l, const Ordinary& r, long double result, long double plain,
                     double rounding) {
    const long double a = std::fabs(l.value), b = std::fabs(r.value), q = std::fabs(result);
    const double el = l.error, er = r.error;
    if (std::isnan(el + er) || !std::isfinite(el + er)) return kNothingKnown;
    switch (code) {
        case 1:
        case 2: {
            // The sum's own rounding (none where it is exact) and what the evaluator moved it by.
            const long double y = code == 1 ? r.value : -r.value, s = l.value + y;
            const long double bb = s - l.value, t = (l.value - (s - bb)) + (y - bb);
            const bool exact = t == 0 && s == plain && rounding == kWideRounding;
            return el + er + static_cast<double>(std::fabs(result - plain)) +
                   (exact ? 0.0 : static_cast<double>(std::fabs(plain)) * rounding);
        }
        case 3: {
            const bool exact = IsWhole(l.value) && IsWhole(r.value) && q < 0x1p63L && result == plain;
            return static_cast<double>(a * er + b * el) + el * er + (exact ? 0.0 : static_cast<double>(q) * rounding);
        }
        case 5: {
            if (er >= b) return kNothingKnown;
            // Exact where the quotient times the divisor is the dividend and that product is exact:
            // a whole quotient, or a divisor that is a power of two (a normal quotient).
            const bool exact = result * r.value == l.value && (IsWhole(result) || PowerOfTwo(r.value, result)) &&
                               result == plain;
            return static_cast<double>((a * er + b * el) / (b * (b - er))) + (exact ? 0.0 : static_cast<double>(q) * rounding);
        }
        case 4: {
            // The operands go to whole numbers, halves to even: known where no half lies within reach.
            const auto same = [](long double x, double e) {
                return std::nearbyint(static_cast<double>(x - e)) == std::nearbyint(static_cast<double>(x + e)) &&
                       std::nearbyint(static_cast<double>(x)) == std::nearbyint(static_cast<double>(x + e));
            };
            return same(l.value, el) && same(r.value, er) ? 0.0 : kNothingKnown;
        }
        case 6: {
            if (q == 0) return el == 0 && er == 0 ? 0.0 : kNothingKnown;
            const long double n = std::fabs(r.value);
            if (er == 0 && IsWhole(r.value) && n <= 0x1p31L) {
                if (el == 0 && IsWhole(l.value) && r.value >= 0 && q < 0x1p63L && result == plain) return 0;
                if (a == 0 || el >= a) return kNothingKnown;
                // (1 + rel)^n - 1 for the base, and the products' own roundings.
                const double moved = std::expm1(static_cast<double>(n) * std::log1p(el / static_cast<double>(a)));
                const double own = (2 * std::log2(static_cast<double>(n) + 1) + 3) * rounding;
                return static_cast<double>(q) * (moved + own);
            }
            if (a == 0 || el >= a || l.value < 0) return kNothingKnown;
            const double slope = static_cast<double>(n) * el / static_cast<double>(a) +
                                 std::fabs(static_cast<double>(std::log(a))) * er;
            const double moved = std::expm1(slope);
            if (!std::isfinite(moved) || moved >= 1) return kNothingKnown;
            return static_cast<double>(q) * (moved + 4 * rounding);
        }
        default:
            return kNothingKnown;
    }
}

bool Proves15(const Ordinary& v) {
    const double e = v.error;
    if (!(e >= 0) || !std::isfinite(e)) return false;
    const long double a = std::fabs(v.value);
    if (a == 0) return e == 0;
    if (!(a >= static_cast<long double>(DBL_MIN) && a <= static_cast<long double>(DBL_MAX))) return false;
    if (e == 0) return true;
    // x = a 10^j with 10^14 <= x < 10^15: the 15 digits are x rounded to whole, and every value
    // within the bound rounds alike unless a half lies within e 10^j (and the scaling's slack).
    // The binary exponent from the double's bits (a normal double here), its decimal one below.
    const double ad = static_cast<double>(a);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &ad, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    int j = 14 - ((binary * 78913) >> 18);  // floor(binary log10(2))
    long double x = a * Pow10(j);
    for (int tries = 0; tries < 3; ++tries) {
        if (x < 1e14L) {
            ++j;
            x *= 10;
        } else if (x >= 1e15L) {
            --j;
            x /= 10;
        } else {
            break;
        }
    }
    const long double reach = static_cast<long double>(e) * Pow10(j) + x * 0x1p-60L;
    // x less its nearest whole number (adding 2^63 rounds a long double below it to whole).
    const long double f = x - ((x + 0x1p63L) - 0x1p63L);
    return 0.5L - std::fabs(f) > reach;
}

std::optional<std::string> ShowOrdinary(const Ordinary& v) {
    if (!Proves15(v)) return std::nullopt;
    if (v.value == 0) return std::string("0");
    std::string out;
    normaltext::ShownText(v.value, out);
    return out;
}

namespace {

// The significant digits of plain number text, its sign and the power of ten of its first digit;
// false for other text.
bool SplitDigits(std::string_view t, std::string& digits, bool& negative, long& exponent) {
    std::size_t i = 0;
    negative = !t.empty() && t[0] == '-';
    if (negative) ++i;
    long before = 0;
    bool point = false, seen = false;
    digits.clear();
    long lead = 0;  // zeros after the point before the first digit
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        seen = true;
        if (digits.empty() && c == '0') {
            if (point) ++lead;
            continue;
        }
        digits.push_back(c);
        if (!point) ++before;
    }
    if (!seen) return false;
    exponent = digits.empty() ? 0 : (before > 0 ? before - 1 : -lead - 1);
    return true;
}

// Digits d1 d2 ... with the first at 10^exponent as plain number text (or the exponent form past
// 15 whole digits), trailing zeros of the fraction dropped.
std::string Compose(std::string digits, bool negative, long exponent) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits.empty() || digits == "0") return "0";
    std::string s = negative ? "-" : "";
    if (exponent >= 15) {
        s += digits[0];
        if (digits.size() > 1) s += "." + digits.substr(1);
        return s + "E+" + std::to_string(exponent);
    }
    if (exponent < 0) {
        s += "0.";
        s.append(static_cast<std::size_t>(-exponent - 1), '0');
        return s + digits;
    }
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= whole) return s + digits + std::string(whole - digits.size(), '0');
    return s + digits.substr(0, whole) + "." + digits.substr(whole);
}

// The digits rounded to 15, half to even (the digits after them decide); the exponent moves
// where the rounding carries into a new digit.
void Round15(std::string& digits, long& exponent) {
    if (digits.size() <= 15) return;
    const char next = digits[15];
    bool up = next > '5';
    if (next == '5') {
        const bool rest = digits.find_first_not_of('0', 16) != std::string::npos;
        up = rest || (digits[14] - '0') % 2 == 1;
    }
    digits.resize(15);
    if (!up) return;
    int k = 14;
    for (; k >= 0 && digits[static_cast<std::size_t>(k)] == '9'; --k) digits[static_cast<std::size_t>(k)] = '0';
    if (k < 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    } else {
        ++digits[static_cast<std::size_t>(k)];
    }
}

}  // namespace

std::string DisplayForm(std::string text) {
    std::string digits;
    bool negative = false;
    long exponent = 0;
    if (!SplitDigits(text, digits, negative, exponent) || digits.empty() || exponent < 15) return text;
    Round15(digits, exponent);
    return Compose(std::move(digits), negative, exponent);
}

bool Leaves15(std::string_view r, const Bound& u) {
    std::string digits;
    bool negative = false;
    long exponent = 0;
    if (!SplitDigits(r, digits, negative, exponent)) return false;
    if (u.exact) return true;
    if (digits.empty()) return false;
    // The digits past the 15th as a fraction of its unit, against the bound in that unit.
    double tail = 0, scale = 1;
    for (std::size_t k = 15; k < digits.size() && k < 32; ++k) {
        scale /= 10;
        tail += (digits[k] - '0') * scale;
    }
    const double reach = std::pow(10.0, u.log10 - static_cast<double>(exponent - 14));
    return std::fabs(tail - 0.5) > reach * (1 + 1e-9) + 1e-15;
}

std::string OrdinaryFromExact(std::string r, const Bound& u) {
    std::string digits;
    bool negative = false;
    long exponent = 0;
    if (!SplitDigits(r, digits, negative, exponent)) return r;
    if (digits.empty()) return "0";
    // Where the bound does not leave 15 digits right: the digits it does leave, rounded as the
    // exact modes round. RULED: a value within less than half a unit of the 15th digit but beside
    // its half (e*-0.1+pi with pi and e of 15 digits is 2.869764470743885) shows its 15 digits all
    // the same, right to a unit of the last: the exact rounding would show 16.
    if (!Leaves15(r, u) && !(u.log10 < std::log10(0.5) + static_cast<double>(exponent - 14))) {
        const std::string shown = Shown(std::move(r), u);
        return shown.find('E') != std::string::npos ? shown : DisplayForm(shown);
    }
    Round15(digits, exponent);
    return Compose(std::move(digits), negative, exponent);
}

Bound BoundOfError(double error) {
    if (error == 0) return {};
    // Strictly below: the ordinary bound holds with equality.
    return Bound::Below(std::log10(error) + 1e-12);
}

std::optional<std::string> OrdinaryProven(const Ordinary& v) {
    if (!(v.error >= 0) || !std::isfinite(v.error) || !std::isfinite(v.value)) return std::nullopt;
    // The long double's digits, 21 significant ones in plain digits: more than it holds.
    const long double a = std::fabs(v.value);
    const int lead = a == 0 ? 0 : static_cast<int>(std::floor(std::log10(a)));
    char text[5120];
    const int n = std::snprintf(text, sizeof text, "%.*Lf", std::max(0, 20 - lead), v.value);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text) return std::nullopt;
    return OrdinaryFromExact(text, BoundOfError(v.error));
}

double AsShown(double x) {
    if (!std::isfinite(x) || x == std::nearbyint(x)) return x;
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", x);
    const double y = std::strtod(text, nullptr);
    return y == std::nearbyint(y) ? y : x;
}

std::string DoubleText(double value, DoubleDigits digits) {
    std::string s = platform::FormatGeneral(value);
    if (digits == DoubleDigits::Shown || !std::isfinite(value) || platform::Val(s) == value) return s;
    if (s = platform::FormatGeneralDigits(value, 16); platform::Val(s) == value) return s;
    return platform::FormatGeneralDigits(value, 17);
}

}  // namespace numcore::bound
