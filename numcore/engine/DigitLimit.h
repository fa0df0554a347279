#pragma once
// The engine's digit limit, one rule per operation: a result past it is refused (error 6) before
// any of its digits is formed. The engine asks these rules with the sizes of its operands; the
// evaluator asks them with the sizes it reads from the operands' texts, before writing them out,
// so that both refuse the same results.
#include <cstddef>
#include <cstdint>

namespace numcore::digitlimit {

// Results longer than this many digits are refused instead of exhausting memory.
inline constexpr std::size_t kMaxDigits = 100'000'000;

// An exponent of more digits than this (leading zeros aside) asks for at least 10^15 digits
// before or after the point: past any limit, and past the reach of a 64-bit count.
inline constexpr std::size_t kExponentDigits = 15;

// The digits of mantissa * 10^shift written out in positional digits, for a mantissa of `length`
// digits (no leading zeros, at least one): the mantissa and `shift` zeros for shift >= 0; else the
// mantissa's digits when some stand before the point, or the -shift after it and a zero before.
long long WrittenDigits(long long length, long long shift);
// Whether number text of `written` digits (as WrittenDigits counts them) passes the limit.
bool NumberPastLimit(long long written);

// Whether the product of factors of `a` and `b` digits passes the limit (the product has at
// most a + b).
bool ProductPastLimit(double a, double b);

// Whether a quotient of `whole` digits before the point, written with `places` after it, passes
// the limit.
bool QuotientPastLimit(double whole, double places);

// Whether the integer power b^n of a b neither zero nor one passes the limit, b given by the log10
// of its digits read as a whole number (PowerMath's LeadingLog10) and its fraction digits: the
// power has about n times as many digits on each side of the point.
bool PowerPastLimit(double digitsLog10, std::size_t fraction, std::uint64_t n);
// Whether b^e of a fractional exponent e > 0 passes the limit by its whole digits alone, b given
// by its log10: a base past one has about e * log10(b) of them, a base up to one none (a negative
// exponent's power is the reciprocal of its magnitude's).
bool FractionalPowerPastLimit(double log10Base, double exponent);

// Whether a factorial of about `digits` digits (PowerMath's FactorialDigits) passes the limit.
bool FactorialPastLimit(double digits);

}  // namespace numcore::digitlimit
