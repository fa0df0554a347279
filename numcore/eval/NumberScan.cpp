// The evaluator's scan of number text, plain or in exponent notation, read as it stands: what
// the engine would make of it once written out, told without writing it. The sizes it reads go
// to the digit limit's rules (numcore/engine/DigitLimit.h), the ones the engine asks of the
// written-out operands, so that a result past the limit is refused before any operand is formed.
#include "numcore/eval/NumberScan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "numcore/engine/DigitLimit.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::numberscan {

namespace {

// The exponent part of number text from i on: "E", "e", "D" or "d", a sign and digits; no
// digits when the text ends at i. None when anything else stands there.
struct ExponentPart {
    bool down = false;
    std::string_view digits;
};

std::optional<ExponentPart> ExponentOf(std::string_view t, std::size_t i) {
    ExponentPart p;
    if (i >= t.size()) return p;
    if (std::string_view("EeDd").find(t[i]) == std::string_view::npos) return std::nullopt;
    ++i;
    p.down = i < t.size() && t[i] == '-';
    if (p.down || (i < t.size() && t[i] == '+')) ++i;
    if (i >= t.size()) return std::nullopt;
    p.digits = t.substr(i);
    if (!std::all_of(p.digits.begin(), p.digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return p;
}

// The digits of number text before its exponent part, the point aside: how many, where the
// first and the last that is not zero stand (among the digits and in the text), how many stand
// before the point, and where the exponent part begins. None for a long text (written out
// already: the engine checks it before its work) or one without digits.
struct Mantissa {
    static constexpr std::size_t kNone = std::string_view::npos;
    bool negative = false;
    std::size_t count = 0, integer = 0, first = kNone, last = 0, textFirst = 0, textLast = 0, end = 0;
};

std::optional<Mantissa> MantissaOf(std::string_view t) {
    if (t.size() > 4096) return std::nullopt;
    Mantissa m;
    std::size_t i = 0;
    m.negative = !t.empty() && t[0] == '-';
    if (m.negative) ++i;
    bool point = false;
    for (; i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == '.' && !point)); ++i) {
        if (t[i] == '.') {
            point = true;
            m.integer = m.count;
            continue;
        }
        if (t[i] != '0') {
            if (m.first == Mantissa::kNone) {
                m.first = m.count;
                m.textFirst = i;
            }
            m.last = m.count;
            m.textLast = i;
        }
        ++m.count;
    }
    if (m.count == 0) return std::nullopt;
    if (!point) m.integer = m.count;
    m.end = i;
    return m;
}

// What number text, plain or in exponent notation, is once written out, read from the text
// without writing it: its digits before the point (0 below 1), and whether it is zero or one.
struct Magnitude {
    double integerDigits = 0;
    bool zero = false, one = false;
};

std::optional<Magnitude> MagnitudeOf(std::string_view t) {
    const std::optional<Mantissa> d = MantissaOf(t);
    if (!d) return std::nullopt;
    const std::optional<ExponentPart> e = ExponentOf(t, d->end);
    if (!e) return std::nullopt;
    double exponent = 0;
    for (const char c : e->digits) exponent = exponent * 10 + (c - '0');
    if (e->down) exponent = -exponent;
    Magnitude m;
    if (d->first == Mantissa::kNone) {
        m.zero = true;
        return m;
    }
    const double integer = static_cast<double>(d->integer);
    // The first significant digit stands for 10^(integer - first - 1 + exponent).
    m.integerDigits = std::max(0.0, integer - static_cast<double>(d->first) + exponent);
    m.one = !d->negative && d->first == d->last && t[d->textFirst] == '1' &&
            integer - static_cast<double>(d->first) - 1 + exponent == 0;
    return m;
}

// A number text, plain or in exponent notation, as the engine reads it once written out: its
// significant digits (no leading or trailing zeros; none for zero) and the power of ten of the
// last one, the value being digits * 10^scale, its sign aside. None for text that is no such
// number, is long (written out already), or writes out past the digit limit (refused as it is).
struct Significand {
    std::string digits;
    long long scale = 0;
};

std::optional<Significand> SignificandOf(std::string_view t) {
    const std::optional<Mantissa> d = MantissaOf(t);
    if (!d) return std::nullopt;
    const std::optional<ExponentPart> e = ExponentOf(t, d->end);
    if (!e) return std::nullopt;
    std::string_view expDigits = e->digits;
    expDigits.remove_prefix(std::min(expDigits.find_first_not_of('0'), expDigits.size()));
    if (expDigits.size() > digitlimit::kExponentDigits) return std::nullopt;
    long long exponent = 0;
    for (const char c : expDigits) exponent = exponent * 10 + (c - '0');
    if (e->down) exponent = -exponent;
    Significand s;
    const auto fraction = static_cast<long long>(d->count - d->integer);
    s.scale = exponent - fraction;
    if (d->first == Mantissa::kNone) return s;
    // The length written out, counted as ExactExponent counts it, trailing zeros included.
    const auto length = static_cast<long long>(d->count - d->first);
    if (digitlimit::NumberPastLimit(digitlimit::WrittenDigits(length, s.scale))) return std::nullopt;
    for (std::size_t i = d->textFirst; i <= d->textLast; ++i)
        if (t[i] != '.') s.digits += t[i];
    s.scale += static_cast<long long>(d->count - 1 - d->last);
    return s;
}

// A power whose operands' texts put it past the digit limit, refused as the engine refuses it
// once they are written out: the base's leading limbs and fraction digits as the engine's
// decimal holds them, the exponent's whole part as its count. A fractional exponent's power is
// the power of its whole part times roots of the base, so that power is refused as an integer
// one is, and so is a result whose whole digits alone pass the limit.
void RefuseLongPower(const std::string& base, const std::string& exponent) {
    const std::optional<Significand> e = SignificandOf(exponent);
    // A power by one is its base, within the limit as the base is: the base's digits are not
    // gathered for it.
    if (!e || e->digits.empty() || (e->digits == "1" && e->scale == 0 && (exponent.empty() || exponent[0] != '-')))
        return;
    const std::optional<Significand> b = SignificandOf(base);
    // Zero to any power, any number to the power zero and one pass.
    if (!b || b->digits.empty()) return;
    if (b->digits == "1" && b->scale == 0) return;
    // A negative base under a fractional exponent is the in-band error of the operator.
    if (e->scale < 0 && !base.empty() && base[0] == '-') return;
    constexpr std::size_t kLimb = kernel::kLimbDigits;
    const std::size_t length = b->digits.size() + static_cast<std::size_t>(std::max(b->scale, 0LL));
    const std::size_t fraction = static_cast<std::size_t>(std::max(-b->scale, 0LL));
    const std::size_t limbs = (length + kLimb - 1) / kLimb;
    const std::size_t topDigits = length - (limbs - 1) * kLimb;
    const auto limbAt = [&](std::size_t from, std::size_t count) {
        kernel::Limb v = 0;
        for (std::size_t p = from; p < from + count; ++p)
            v = v * 10 + static_cast<kernel::Limb>(p < b->digits.size() ? b->digits[p] - '0' : 0);
        return v;
    };
    const kernel::Limb top = limbAt(0, topDigits), next = limbs >= 2 ? limbAt(topDigits, kLimb) : 0;
    const double digitsLog10 = powermath::LeadingLog10(top, next, limbs);
    // The exponent's whole part as a count, saturated where the engine's count saturates.
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 62;
    const long long whole = static_cast<long long>(e->digits.size()) + e->scale;  // its digits
    std::uint64_t n = kSaturated;
    if (whole <= 2 * static_cast<long long>(kLimb)) {
        n = 0;
        for (long long k = 0; k < whole; ++k)
            n = n * 10 + static_cast<std::uint64_t>(k < static_cast<long long>(e->digits.size()) ? e->digits[static_cast<std::size_t>(k)] - '0' : 0);
        n = std::min(n, kSaturated);
    }
    const auto refuse = [] { throw platform::RuntimeError(platform::errOverflow, "The power has too many digits"); };
    if (n > 0 && digitlimit::PowerPastLimit(digitsLog10, fraction, n)) refuse();
    if (e->scale >= 0) return;
    // b^e of a base past one has about e * log10(b) whole digits.
    const double log10b = digitsLog10 - static_cast<double>(fraction);
    const std::size_t lead = std::min<std::size_t>(e->digits.size(), 17);
    const double exponentValue =
        std::stod(e->digits.substr(0, lead)) *
        std::pow(10.0, static_cast<double>(e->scale + static_cast<long long>(e->digits.size() - lead)));
    if (digitlimit::FractionalPowerPastLimit(log10b, exponentValue)) refuse();
}

}  // namespace

void RefuseOversized(std::uint8_t code, const std::string& left, const std::string& right, std::int32_t devExact) {
    if (code == 6) return RefuseLongPower(left, right);
    const std::optional<Magnitude> l = MagnitudeOf(left), r = MagnitudeOf(right);
    if (!l || !r) return;
    if (code == 3 && !l->zero && !r->zero && !l->one && !r->one &&
        digitlimit::ProductPastLimit(l->integerDigits, r->integerDigits))
        throw platform::RuntimeError(platform::errOverflow, "The product has too many digits");
    if (code == 5 && devExact > 0 && !r->zero && !r->one &&
        digitlimit::QuotientPastLimit(l->integerDigits, static_cast<double>(devExact)))
        throw platform::RuntimeError(platform::errOverflow, "The quotient has too many digits");
}

bool LongExponent(const std::string& t) {
    if (t.find_first_of("EeDd") == std::string::npos) return false;
    const std::optional<Magnitude> m = MagnitudeOf(t);
    return m && m->integerDigits > 4096;
}

std::optional<double> NormalLiteral(std::string_view t) {
    const std::optional<Mantissa> d = MantissaOf(t);
    if (!d || !ExponentOf(t, d->end)) return std::nullopt;
    const double v = platform::Val(t);
    if (std::isfinite(v)) return v;
    // Past the digit limit it is refused as the exact modes refuse it.
    if (!SignificandOf(t)) throw platform::RuntimeError(platform::errOverflow, "The number has too many digits");
    throw platform::RuntimeError(platform::errOverflow, "The number is past the range of the ordinary mode");
}

}  // namespace numcore::numberscan
