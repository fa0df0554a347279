#pragma once
// Fast arithmetic on natural numbers of any length, the limb layer under the decimal engine.
//
// A Natural holds base-10^9 limbs, least significant first, with no high zero limbs; zero is the
// empty vector. Every function here expects normalised input and returns normalised output.
// Decimal text crosses this layer as bare digits (no sign, no point); the engine does signs and
// point placement on top.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numcore::kernel {

using Limb = std::uint32_t;
using Natural = std::vector<Limb>;

inline constexpr Limb kBase = 1000000000u;
inline constexpr std::size_t kLimbDigits = 9;

// Reads decimal digits of any length; leading zeros are allowed and "" is zero.
// Throws std::invalid_argument on any character that is not 0-9.
Natural Parse(std::string_view digits);

// Decimal digits without leading zeros; zero prints as "0".
std::string ToString(const Natural& a);
// Decimal digits left-padded with zeros to at least minDigits (zero with minDigits 0 is "").
std::string ToString(const Natural& a, std::size_t minDigits);
// The digits of a followed by zeros zeros ("0" for zero), written once.
std::string ToStringWithZeros(const Natural& a, std::size_t zeros);
// The digits of a, zeros in front, into out[0..width); width is at least DigitCount(a).
void WriteDigits(const Natural& a, char* out, std::size_t width);

// Number of decimal digits (0 for zero).
std::size_t DigitCount(const Natural& a);

inline bool IsZero(const Natural& a) { return a.empty(); }
// Drops high zero limbs.
void Normalize(Natural& a);

// -1, 0 or 1 as a <, ==, > b.
int Compare(const Natural& a, const Natural& b);

Natural Add(const Natural& a, const Natural& b);
// a - b; requires a >= b (throws std::domain_error otherwise).
Natural Sub(const Natural& a, const Natural& b);
// |a - b| and whether a < b.
Natural AbsDiff(const Natural& a, const Natural& b, bool& negative);

// a * 10^k, for aligning decimal points.
Natural MulPow10(const Natural& a, std::size_t k);
// 10^k.
Natural Pow10(std::size_t k);
// floor(a / 10^k), the digits of a with its last k dropped.
Natural DivPow10(const Natural& a, std::size_t k);

// Exact product (schoolbook, Karatsuba or a number-theoretic transform, by size).
Natural Mul(const Natural& a, const Natural& b);
// The work of Mul on operands of na and nb limbs, in schoolbook limb products: an estimate that
// follows the method Mul takes at those sizes, for reporting the progress of long products.
double MulWork(std::size_t na, std::size_t nb);
// A lower bound h of a * b with a * b - h < B^skip (B = kBase): the product without the partial
// products that only reach its lowest limbs, for a caller that needs the upper digits.
Natural MulHigh(const Natural& a, const Natural& b, std::size_t skip);
// a * m for a single limb m < kBase.
Natural MulSmall(const Natural& a, Limb m);

// x = x * m and x = x + y * m in place, for a short factor m of k limbs (k <= kShortLimbs),
// m[k-1] may be zero.
inline constexpr std::size_t kShortLimbs = 16;
void MulShortInPlace(Natural& x, const Limb* m, std::size_t k);
void AddMulShort(Natural& x, const Natural& y, const Limb* m, std::size_t k);

// Quotient and remainder: a = q * b + r, 0 <= r < b. Throws std::domain_error when b is zero.
void DivMod(const Natural& a, const Natural& b, Natural& q, Natural& r);
// floor(a / b), and whether b divides a: DivMod's quotient, without the remainder where a long
// division settles the quotient from an estimate. Throws std::domain_error when b is zero.
Natural DivQuotient(const Natural& a, const Natural& b, bool& exact);
// Division by one limb 0 < d < kBase; returns the quotient and sets rem.
Natural DivModSmall(const Natural& a, Limb d, Limb& rem);

}  // namespace numcore::kernel
