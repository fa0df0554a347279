#pragma once
// Exact arithmetic under the engine's powers, roots, logarithms and factorials: signed decimals
// on limb naturals, integer n-th roots by Newton's method, truncated logarithms with proven
// digits, and balanced products of number sequences.
//
// Long routines call a checkpoint between their steps; it may throw to abandon the work (the
// engine's cancel and pause), and everything here is safe to abandon at any checkpoint.
//
// Made in PowerMath.cpp (the decimals), Powers.cpp (powers and roots), Logarithms.cpp (logarithms
// and e), SequenceProduct.cpp and PrimeSwing.cpp (products and factorials); the helpers they share
// are in PowerMathDetail.h, the sizes where they switch methods in numcore/kernel/Crossovers.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "numcore/engine/DigitLimit.h"
#include "numcore/kernel/Natural.h"

namespace numcore::powermath {

namespace nk = numcore::kernel;

using Checkpoint = std::function<void()>;

// Results longer than this many digits are refused (error 6); the rules per operation are in
// DigitLimit.h.
using digitlimit::kMaxDigits;

// digits / 10^fraction with a sign. Zero has no sign once Trim has run.
struct Decimal {
    bool negative = false;
    nk::Natural digits;
    std::size_t fraction = 0;
    bool IsZero() const { return digits.empty(); }
    bool IsInteger() const { return fraction == 0; }
};

// Reads an optional "-", digits and at most one "." (either side may be empty; "" and "." are
// zero). False for anything else.
bool ParseDecimal(std::string_view text, Decimal& out);
// The same for an operand: text that is no number is error 13.
Decimal ReadNumber(std::string_view text);
// A whole number >= 0 as a count, saturating far beyond any count that can be worked through.
std::uint64_t ToCount(const nk::Natural& n);
// Drops trailing fraction zeros and the sign of zero.
void Trim(Decimal& d);
// Normal form (no leading or trailing zeros; zero is empty text).
std::string Format(const Decimal& d);
// Magnitudes compared: -1, 0, 1.
int CompareMagnitude(const Decimal& a, const Decimal& b);
// Signed values compared.
int Compare(const Decimal& a, const Decimal& b);
// The integer part of the magnitude (truncated).
nk::Natural IntegerPart(const Decimal& d);
// digits * 10^(target - fraction), truncated when target < fraction.
nk::Natural Rescale(const Decimal& d, std::size_t target);

// a^n by squaring.
nk::Natural Pow(const nk::Natural& a, std::uint64_t n);
// floor(a^(1/n)) for n >= 1.
nk::Natural IRoot(const nk::Natural& a, std::uint64_t n, const Checkpoint& cp = {});
// floor(T^(1/n) * 10^m) for T >= 0: the root truncated after m fraction digits, as digits.
nk::Natural RootDigits(const Decimal& T, std::uint64_t n, std::size_t m, const Checkpoint& cp = {});
// Whether r^n equals T * 10^shift (T.fraction <= shift), decided on bounds of a few more digits
// than r has wherever they settle it.
bool IsRootExact(const nk::Natural& r, std::uint64_t n, const Decimal& T, std::size_t shift);

// floor(|log_B X| * 10^m) for X > 0 and a base B > 0 other than 1, exactly: the digits are
// proven by interval bounds, and a value that ends exactly on a digit is confirmed by exact powers.
nk::Natural LogDigits(const Decimal& X, const Decimal& B, std::size_t m, const Checkpoint& cp = {});

// log10 of a natural from its two leading limbs (0 for zero): a size estimate, not a digit.
double LeadingLog10(const nk::Natural& a);
// The same for a natural of `limbs` limbs (at least one) whose leading ones are top and next
// (next unread for one limb).
double LeadingLog10(nk::Limb top, nk::Limb next, std::size_t limbs);

// floor(e * 10^n): the digits of e truncated after n fraction digits, proven by bounds.
nk::Natural EDigits(std::size_t n, const Checkpoint& cp = {});

// The product of `count` factors first, first + delta, first + 2 delta, ... (every factor >= 1),
// skipping the first `done` of them and multiplying `prior` in instead. Factors go into balanced
// products. About every `hookEvery` factors hook(i, partial) runs, i the factors done; partial()
// gives the product of the first i factors (prior included) for a pause record.
// workDone, when given, hears the share (0 to 1) of the product's work done so far, weighed by
// the estimated cost of its products rather than by the count of factors (the last products
// take most of the time): before each hook call, after each long product, and 1 at the end.
using ProductHook = std::function<void(std::uint64_t, const std::function<nk::Natural()>&)>;
using WorkHook = std::function<void(double)>;
nk::Natural SequenceProduct(std::uint64_t first, std::int64_t delta, std::uint64_t count, std::uint64_t done,
                            const nk::Natural& prior, const ProductHook& hook, std::uint64_t hookEvery = 1024,
                            const WorkHook& workDone = {});

// n! / 10^zeros by the prime swing: n! = (h!)^2 swing(n) for h = floor(n/2), with swing(n) a
// product of prime powers; the zeros are most of the trailing zeros of n!. Between its steps
// and within the long ones hook(m, partial) runs (on levels m >= hookEvery), partial() giving
// m! for the last level done, m = n >> j; workDone hears the share of the work done, as for
// SequenceProduct.
nk::Natural Factorial(std::uint64_t n, std::size_t& zeros, const ProductHook& hook = {},
                      std::uint64_t hookEvery = 1024, const WorkHook& workDone = {});

// Decimal digits of n! and of n!! (upper estimates), for the size check before computing.
double FactorialDigits(double n);
double DoubleFactorialDigits(double n);

}  // namespace numcore::powermath
