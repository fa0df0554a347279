#pragma once
// Fractional powers and logarithms of exact base-256 values, truncated exactly.
//
// Neither has a finite exact form in general, so both work on intervals: binary floats rounded
// down for the lower bound and up for the upper one, at a working precision that doubles until
// the bounds agree on every digit asked for. Where the answer may sit exactly on a digit boundary,
// an exact integer test decides it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "numcore/bin256/BinNatural.h"

namespace numcore::bin256 {

// m * 2^e; zero when m is empty.
struct Float {
    Limbs m;
    std::int64_t e = 0;
};

// A non-negative base-256 number: its digits (integer digits then fraction digits, most
// significant first) and how many of them are fraction digits.
struct Fixed {
    std::string digits;
    std::size_t fraction = 0;
};

// Largest sizes the searches work at before they give up with std::overflow_error.
inline constexpr std::size_t kMaxWorkBits = std::size_t(1) << 24;

// floor(B^E * 256^T) for B > 0 and E >= 0 with a nonzero fraction part: the power truncated to T
// base-256 fraction digits. Throws std::overflow_error when the result would be larger than
// maxBits bits or cannot be settled.
Limbs FractionalPower(const Fixed& base, const Fixed& exponent, std::size_t T, std::size_t maxBits,
                      const std::function<void()>& breathe);

// floor(256^T * log_b(x)) for x >= 1 and b > 1: the logarithm truncated to T base-256 fraction
// digits. x is the ratio num / den (both positive). Throws std::overflow_error when the integer
// part does not fit 62 bits or the search cannot be settled.
Limbs LogarithmFloor(const Limbs& num, const Limbs& den, const Fixed& b, std::size_t T,
                     const std::function<void()>& breathe);

}  // namespace numcore::bin256
