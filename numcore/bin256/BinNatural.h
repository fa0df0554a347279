#pragma once
// Natural numbers in 32-bit limbs, least significant first, under the base-256 engine: its long
// products and its decimal conversions work here and map back to digit texts four digits a limb.
// Zero is the empty vector; results carry no high zero limbs.
#include <cstddef>
#include <cstdint>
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

}  // namespace numcore::bin256
