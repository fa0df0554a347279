#pragma once
// Conversions between decimal digit texts and base-256 digit texts, integer and fraction parts.
// Long integers are split by powers of the source base and the halves joined with one long
// product, so a conversion costs a few products of its own length rather than its square.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "numcore/bin256/BinNatural.h"
#include "numcore/kernel/Natural.h"

namespace numcore::bin256 {

// Called now and then during a long conversion so the caller can let events run.
using Breather = std::function<void()>;

// Decimal digits ("" is zero, leading zeros allowed) to the integer's limbs.
Limbs DecimalToLimbs(std::string_view digits, const Breather& breathe = {});
// The integer's decimal digits without leading zeros; "0" for zero.
std::string LimbsToDecimal(const Limbs& value, const Breather& breathe = {});

// base^exponent in decimal limbs, for 0 < base < 10^9.
kernel::Natural DecimalPower(kernel::Limb base, std::size_t exponent);

// The number of base-256 digits of a whole number held in decimal limbs (0 for zero).
std::size_t Base256DigitCount(const kernel::Natural& value);
// The same of floor(value / 10^places).
std::size_t Base256DigitCount(const kernel::Natural& value, std::size_t places);
// Whether the lowest k decimal digits of a are zero.
bool LowDigitsZero(const kernel::Natural& a, std::size_t k);

// Decimal fraction digits (those after the point) to base-256 fraction digits, truncated after
// maxDigits; stops early, after at least one digit, once the rest is exactly zero.
std::string DecimalFractionToBase256(std::string_view digits, std::size_t maxDigits);
// The same fraction digits as the whole number they make, without their trailing zero digits,
// in decimal limbs; count is set to how many digits are left (0 for a zero).
kernel::Natural DecimalFractionScaled(std::string_view digits, std::size_t maxDigits, std::size_t& count);
// Whether the decimal fraction digits have a base-256 form of at most maxDigits digits, so that
// DecimalFractionToBase256 cuts nothing off.
bool DecimalFractionFits(std::string_view digits, std::size_t maxDigits);
// Base-256 fraction digits to decimal fraction digits, truncated after maxDigits; stops early
// once the rest is exactly zero, and gives at least one digit ("0" for a zero fraction).
std::string Base256FractionToDecimal(std::string_view digits, std::size_t maxDigits);

}  // namespace numcore::bin256
