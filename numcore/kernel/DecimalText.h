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

// Reads digits with at most one "." anywhere ("5", "0.25", ".5", "5."); false for anything else.
bool ParseScaled(std::string_view text, Scaled& out);

// Normal form of digits / 10^fraction: no leading zeros, no trailing fraction zeros, "0" before
// a leading point, "-" when negative and not zero; zero is empty text.
std::string FormatScaled(const Natural& digits, std::size_t fraction, bool negative);

}  // namespace numcore::kernel
