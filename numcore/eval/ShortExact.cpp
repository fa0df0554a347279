#include "numcore/eval/ShortExact.h"

#include "numcore/engine/NumberText.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace numcore::shortexact {

namespace {

using u128 = unsigned __int128;

// Every coefficient and every result stays below 10^38, so that two halves of 19 digits write it.
constexpr int kDigits = 38;

constexpr std::array<u128, kDigits + 1> kPow10 = [] {
    std::array<u128, kDigits + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kDigits; ++i) p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i) - 1] * 10;
    return p;
}();

constexpr std::array<std::uint64_t, 20> kPow10Word = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// Of a coefficient below 10^38: from its bit length, t = floor(bits log10(2)) digits or one more.
// A coefficient in one word compares in one word.
[[gnu::always_inline]] inline int DigitCount(u128 v) {
    const std::uint64_t hi = static_cast<std::uint64_t>(v >> 64), lo = static_cast<std::uint64_t>(v);
    if (hi == 0) {
        const int bits = 64 - __builtin_clzll(lo | 1);
        const int t = (bits * 1233) >> 12;
        return std::max(1, t + (lo >= kPow10Word[static_cast<std::size_t>(t)] ? 1 : 0));
    }
    const int bits = 128 - __builtin_clzll(hi);
    const int t = (bits * 1233) >> 12;
    return std::min(kDigits, t + (v >= kPow10[static_cast<std::size_t>(t)] ? 1 : 0));
}

// v % 10 == 0 without a 128-bit division: v even, and a multiple of 5 where hi + lo is (2^64
// leaves 1 over fives), its carry counted; multiples of 5 are those that the inverse of 5 modulo
// 2^64 takes to at most (2^64 - 1) / 5.
bool EndsInZero(u128 v) {
    const auto hi = static_cast<std::uint64_t>(v >> 64), lo = static_cast<std::uint64_t>(v);
    std::uint64_t s = lo + hi;
    s += s < lo ? 1 : 0;
    constexpr std::uint64_t kInverse5 = 0xcccccccccccccccdull;
    return ((lo & 1) == 0) & (s * kInverse5 <= ~std::uint64_t{0} / 5);
}

// v / 10 for a multiple of ten: a half, then the inverse of 5 modulo 2^128.
u128 TenthOfMultiple(u128 v) {
    constexpr u128 kInverse5 = (static_cast<u128>(0xccccccccccccccccull) << 64) | 0xcccccccccccccccdull;
    return (v >> 1) * kInverse5;
}

using Short = Value;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ReadShort(std::string_view s, Short& v) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    v.negative = n > 0 && s[0] == '-';
    if (v.negative) i = 1;
    const std::size_t intStart = i;
    while (i < n && IsDigit(s[i])) ++i;
    const std::size_t intLen = i - intStart;
    if (intLen == 0 || (intLen > 1 && s[intStart] == '0')) return false;
    std::size_t fracStart = i, fracLen = 0;
    if (i < n) {
        if (s[i] != '.') return false;
        fracStart = ++i;
        while (i < n && IsDigit(s[i])) ++i;
        fracLen = i - fracStart;
        if (i != n || fracLen == 0 || s[n - 1] == '0') return false;
    }
    if (intLen + fracLen > static_cast<std::size_t>(kDigits)) return false;
    // Up to 19 digits in a 64-bit word at a time.
    u128 coef = 0;
    std::uint64_t word = 0;
    int inWord = 0;
    auto take = [&](char c) {
        word = word * 10 + static_cast<std::uint64_t>(c - '0');
        if (++inWord == 19) {
            coef = coef * kPow10[19] + word;
            word = 0;
            inWord = 0;
        }
    };
    for (std::size_t k = intStart; k < intStart + intLen; ++k) take(s[k]);
    for (std::size_t k = fracStart; k < fracStart + fracLen; ++k) take(s[k]);
    coef = coef * kPow10[static_cast<std::size_t>(inWord)] + word;
    if (coef == 0 && v.negative) return false;  // "-0"
    v.coef = coef;
    v.scale = static_cast<int>(fracLen);
    v.integerDigits = static_cast<int>(intLen);
    v.digits = DigitCount(coef);
    return true;
}

// "00" to "99".
constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> p{};
    for (std::size_t i = 0; i < 100; ++i) {
        p[2 * i] = static_cast<char>('0' + i / 10);
        p[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return p;
}();

// Writes the digits of w (below 10^19) into the buffer ending at `end`, at least `width` of them,
// two at a time.
char* WriteWord(char* end, std::uint64_t w, int width) {
    int written = 0;
    while (w >= 100) {
        const std::size_t pair = static_cast<std::size_t>(w % 100) * 2;
        w /= 100;
        *--end = kPairs[pair + 1];
        *--end = kPairs[pair];
        written += 2;
    }
    if (w >= 10) {
        const std::size_t pair = static_cast<std::size_t>(w) * 2;
        *--end = kPairs[pair + 1];
        *--end = kPairs[pair];
        written += 2;
    } else {
        *--end = static_cast<char>('0' + w);
        ++written;
    }
    for (; written < width; ++written) *--end = '0';
    return end;
}

// sign * coef / 10^scale in normal form: no trailing fraction zeros, zero without a sign.
[[gnu::always_inline]] inline Short Make(u128 coef, int scale, bool negative) {
    Short v;
    if (coef == 0) return v;
    // The zeros come off 64 bits at a time where the coefficient fits: 128-bit remainders are slow.
    while (scale > 0 && (coef >> 64) != 0 && EndsInZero(coef)) {
        coef = TenthOfMultiple(coef);
        --scale;
    }
    if ((coef >> 64) == 0) {
        std::uint64_t c = static_cast<std::uint64_t>(coef);
        while (scale > 0 && c % 10 == 0) {
            c /= 10;
            --scale;
        }
        coef = c;
    }
    v.coef = coef;
    v.scale = scale;
    v.negative = negative;
    v.digits = DigitCount(coef);
    v.integerDigits = std::max(1, v.digits - scale);
    return v;
}

void WriteShort(const Short& v, std::string& out) {
    if (v.coef == 0) {
        out.assign(1, '0');
        return;
    }
    const u128 coef = v.coef;
    const int scale = v.scale;
    // A scale of up to twice the digits, zeros before them, a sign and a point: the digits go
    // before the last place, the fraction then one place on to make room for the point.
    char buf[3 * kDigits + 2];
    char* const end = buf + sizeof buf - 1;
    char* p = end;
    if ((coef >> 64) == 0) {
        p = WriteWord(end, static_cast<std::uint64_t>(coef), 1);
    } else {
        const std::uint64_t lo = static_cast<std::uint64_t>(coef % kPow10[19]);
        const std::uint64_t hi = static_cast<std::uint64_t>(coef / kPow10[19]);
        p = hi != 0 ? WriteWord(WriteWord(end, lo, 19), hi, 1) : WriteWord(end, lo, 1);
    }
    const int written = static_cast<int>(end - p);
    // At least one digit before the point.
    for (int k = written; k <= scale; ++k) *--p = '0';
    if (v.negative) *--p = '-';
    char* last = end;
    if (scale > 0) {
        std::memmove(end - scale + 1, end - scale, static_cast<std::size_t>(scale));
        *(end - scale) = '.';
        ++last;
    }
    out.assign(p, static_cast<std::size_t>(last - p));
}

// coef * 10^k, where the result keeps below 10^limit.
[[gnu::always_inline]] inline bool Scaled(const Short& v, int k, u128& r, int limit = kDigits) {
    if (k < 0 || (v.coef != 0 && v.digits + k > limit)) return false;
    r = k == 0 ? v.coef : v.coef * kPow10[static_cast<std::size_t>(k)];
    return true;
}

bool Sum(const Short& a, const Short& b, bool subtract, Short& out) {
    const bool bNegative = b.negative != subtract;
    const int scale = std::max(a.scale, b.scale);
    u128 x = 0, y = 0;
    // One digit of room for the carry: both below 10^37.
    if (!Scaled(a, scale - a.scale, x, kDigits - 1) || !Scaled(b, scale - b.scale, y, kDigits - 1)) return false;
    if (a.negative == bNegative) {
        out = Make(x + y, scale, a.negative);
    } else if (x >= y) {
        out = Make(x - y, scale, a.negative);
    } else {
        out = Make(y - x, scale, bNegative);
    }
    return true;
}

bool IsOne(const Short& v) { return v.coef == 1 && v.scale == 0 && !v.negative; }

bool Product(const Short& a, const Short& b, const Rules& rules, Short& out) {
    if (a.coef == 0 || b.coef == 0) {
        out = Short{};
        return true;
    }
    // The factor with the shorter integer part (its sign counted) is the second; a second
    // factor of 1 gives the first as it stands, uncut.
    const bool swap = a.integerDigits + a.negative < b.integerDigits + b.negative;
    if (IsOne(swap ? a : b)) {
        out = swap ? b : a;
        return true;
    }
    if (a.digits + b.digits > kDigits) return false;
    u128 coef = a.coef * b.coef;
    int scale = a.scale + b.scale;
    // Cutting before the trailing zeros go (Write drops them) leaves the same value.
    if (rules.cutProducts && rules.productDigits >= 0 && scale > rules.productDigits) {
        // The engine's cut, which keeps the first 15 significant digits (text::KeptPlaces).
        std::string uncut;
        WriteShort(Make(coef, scale, false), uncut);
        const int kept = text::KeptPlaces(uncut, rules.productDigits);
        if (scale > kept) {
            const int cut = scale - kept;
            coef = cut > kDigits ? 0 : coef / kPow10[static_cast<std::size_t>(cut)];
            scale = kept;
        }
    }
    out = Make(coef, scale, a.negative != b.negative);
    return true;
}

// The quotient truncated after the requested fraction digits plus those that the alignment of
// the points or a shorter dividend adds; with no fraction digits asked, the whole quotient.
bool Quotient(const Short& n, const Short& d, std::int32_t exactDigits, Short& out) {
    if (d.coef == 0) return false;  // the evaluator's own error
    // The divisor 1 gives the dividend back, but a whole quotient (exactDigits 0) is cut.
    if (IsOne(d) && exactDigits > 0) {
        out = n;
        return true;
    }
    if (exactDigits > kDigits) return false;
    if (n.coef == 0) {
        out = Short{};
        return true;
    }
    const int exact = std::max(exactDigits, 0);
    const int shift = std::max(d.integerDigits - n.integerDigits, 0);
    const int extra = n.scale > d.scale ? std::max(n.scale - d.scale, shift) : shift;
    const int E = exact + extra;
    if (E > 2 * kDigits) return false;
    u128 dividend = 0;
    if (!Scaled(n, d.scale + E - n.scale, dividend)) return false;
    u128 q = dividend / d.coef;
    const bool negative = n.negative != d.negative;
    if (exact == 0) {
        q /= kPow10[static_cast<std::size_t>(E)];
        out = Make(q, 0, negative);
    } else {
        out = Make(q, E, negative);
    }
    return true;
}

// A whole, non-negative exponent: the exact power. Products that are cut leave it to the engine,
// which cuts each of the repeated products.
bool Power(const Short& b, const Short& e, const Rules& rules, Short& out) {
    if (rules.cutProducts || e.negative || e.scale != 0 || e.digits > 2) return false;
    const int n = static_cast<int>(e.coef);
    if (n == 0) {
        out = Make(1, 0, false);
        return true;
    }
    if (b.coef == 0) {
        out = Short{};
        return true;
    }
    if (b.digits * n > kDigits || b.scale * n > 2 * kDigits) return false;
    u128 coef = 1;
    for (int k = 0; k < n; ++k) coef *= b.coef;
    out = Make(coef, b.scale * n, b.negative && n % 2 == 1);
    return true;
}

}  // namespace

bool Read(std::string_view s, Value& v) { return ReadShort(s, v); }

void Write(const Value& v, std::string& out) { WriteShort(v, out); }

bool Apply(std::uint8_t code, const Value& a, const Value& b, const Rules& rules, Value& out) {
    switch (code) {
        case 1:
        case 2:
            return Sum(a, b, code == 2, out);
        case 3:
            return Product(a, b, rules, out);
        case 4:
            return Quotient(a, b, 0, out);
        case 5:
            return Quotient(a, b, rules.quotientDigits, out);
        case 6:
            return Power(a, b, rules, out);
        default:
            return false;
    }
}

bool Apply(std::uint8_t code, std::string_view left, std::string_view right, const Rules& rules, std::string& out) {
    if (code < 1 || code > 6) return false;
    Short a, b, r;
    if (!ReadShort(left, a) || !ReadShort(right, b) || !Apply(code, a, b, rules, r)) return false;
    WriteShort(r, out);
    return true;
}

}  // namespace numcore::shortexact
