#pragma once
// Natural numbers in 32-bit limbs, least significant first, under the base-256 engine: its long
// products and its decimal conversions work here and map back to digit texts four digits a limb.
// Zero is the empty vector; results carry no high zero limbs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numcore::bin256 {

using Limb = std::uint32_t;
using Limbs = std::vector<Limb>;

void Trim(Limbs& a);

// Base-256 digits, most significant first; leading zero digits are allowed.
Limbs FromDigits(std::string_view digits);
// Base-256 digits without leading zero digits; "" for zero.
std::string ToDigits(const Limbs& a);

int Compare(const Limbs& a, const Limbs& b);
Limbs Multiply(const Limbs& a, const Limbs& b);
// a = a * m + add.
void MulAddSmall(Limbs& a, Limb m, Limb add);
// a = a / d; returns the remainder. d must not be 0.
Limb DivSmall(Limbs& a, Limb d);
// acc += b * 2^(32 * shift).
void AddShifted(Limbs& acc, const Limbs& b, std::size_t shift);
// a -= b; requires a >= b.
void SubInPlace(Limbs& a, const Limbs& b);

// Bits needed to write a (0 for zero).
std::size_t BitLength(const Limbs& a);
Limbs ShiftLeft(const Limbs& a, std::size_t bits);
// floor(a / 2^bits).
Limbs ShiftRight(const Limbs& a, std::size_t bits);
// Whether any of the low `bits` bits of a is set.
bool LowBitsSet(const Limbs& a, std::size_t bits);
inline bool IsOdd(const Limbs& a) { return !a.empty() && (a[0] & 1u) != 0; }

// a = q * b + r, 0 <= r < b (long division, Knuth's algorithm D). Throws std::domain_error for b = 0.
// breathe, when given, is called now and then during a long division.
void DivMod(const Limbs& a, const Limbs& b, Limbs& q, Limbs& r, const std::function<void()>& breathe = {});

// base^exponent by squaring and multiplying. Throws std::overflow_error when the result would
// take more than maxBits bits.
Limbs Pow(const Limbs& base, const Limbs& exponent, std::size_t maxBits, const std::function<void()>& breathe = {});
// floor(z^(1/n)) for n >= 1.
Limbs RootFloor(const Limbs& z, std::uint64_t n);
// Greatest common divisor (Euclid); Gcd(0, b) = b.
Limbs Gcd(Limbs a, Limbs b, const std::function<void()>& breathe = {});
// lo * (lo + step) * ... up to hi (inclusive), 1 for an empty range; split in halves, so the
// factors meet in products of like size.
Limbs ProductRange(std::uint64_t lo, std::uint64_t hi, std::uint64_t step, const std::function<void()>& breathe = {});

}  // namespace numcore::bin256
