#pragma once
// Unsigned decimal number text to and from naturals with a scale: "12.50" is 1250 with two
// fraction digits. The engine does signs and its own normalisation around these.

#include <cstddef>
#include <string>
#include <string_view>

#include "numcore/kernel/Natural.h"

namespace numcore::kernel {

struct Scaled {
  Natural digits;          // all digits, the point taken out
  std::size_t fraction = 0;  // how many of them follow the point
};

// Whether every character is 0-9 (empty text is); a pace point between slices of long text.
bool AllDigits(std::string_view s);

// Reads digits with at most one "." anywhere ("5", "0.25", ".5", "5."); false for anything else.
bool ParseScaled(std::string_view text, Scaled& out);

// Normal form of digits / 10^fraction: no leading zeros, no trailing fraction zeros, "0" before
// a leading point, "-" when negative and not zero; zero is empty text.
std::string FormatScaled(const Natural& digits, std::size_t fraction, bool negative);

// The decimal digits of a, zeros in front to width, the lowest drop of them left out, split by a
// point before the last fraction of those left, of which only the first kept are written (no
// point when kept is 0); "-" in front when negative. kept <= fraction; the digits left number
// at least fraction. Long texts are written with pace points between slices.
std::string PointedDigits(const Natural& a, std::size_t width, std::size_t drop, std::size_t fraction,
                          std::size_t kept, bool negative);
// How many of a's lowest decimal digits are zero (0 for zero).
std::size_t TrailingZeroDigits(const Natural& a);

}  // namespace numcore::kernel
