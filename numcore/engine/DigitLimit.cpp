#include "numcore/engine/DigitLimit.h"

#include <algorithm>

namespace numcore::digitlimit {

namespace {

constexpr double kLimitDigits = static_cast<double>(kMaxDigits);

}  // namespace

long long WrittenDigits(long long length, long long shift) {
    if (shift >= 0) return length + shift;
    return std::max(length, -shift) + (length + shift <= 0 ? 1 : 0);
}

bool NumberPastLimit(long long written) { return written > static_cast<long long>(kMaxDigits); }

bool ProductPastLimit(double a, double b) { return a + b > kLimitDigits; }

bool QuotientPastLimit(double whole, double places) { return whole + places > kLimitDigits; }

bool PowerPastLimit(double digitsLog10, std::size_t fraction, std::uint64_t n) {
    // The digits of the result, before and after the point, must stay within reach: b^n has
    // floor(n log10 b) + 1 whole digits, past the limit from n log10 b = kMaxDigits on.
    // RULED: each factor counts a billionth of a digit more than its logarithm, so that the strict
    // comparison takes that edge (10^100000000, of 10^8 + 1 digits, is refused) and the rounding of
    // the logarithm with it; over hundreds of millions of factors it may refuse a power whose digits
    // only reach the limit (2^332192809, of exactly 10^8 digits) rather than form one past it.
    const double perFactor = std::max(digitsLog10, static_cast<double>(fraction)) + 1e-9;
    return static_cast<double>(n) * perFactor > kLimitDigits;
}

bool FractionalPowerPastLimit(double log10Base, double exponent) {
    return log10Base > 0 && exponent * log10Base > kLimitDigits;
}

bool FactorialPastLimit(double digits) { return digits > kLimitDigits; }

}  // namespace numcore::digitlimit
