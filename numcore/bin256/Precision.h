#pragma once
// How far a base-256 result may lie from the value its decimal operands mean, and the decimal
// text that keeps only the digits that distance leaves certain.
//
// Most decimal fractions have no finite base-256 form, so their conversion is cut, and so are
// quotients, roots and logarithms. A result then carries digits that only reflect the cut
// (0.1 + 0.2 = 0.2999...98...); rounding it where its bound begins gives the decimal value
// again (0.3). Exact results are written as they are.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "numcore/bound/Bound.h"

namespace numcore::bin256 {

using bound::Log10Of;
using bound::Log10Sum;

// The fraction digits an inexact result keeps: those a bound of 10^log10 leaves certain,
// one fewer than its exponent gives, so that two or three cuts together still round to the
// value meant. Never below 0.
std::size_t CertainPlaces(const bound::Bound& u);

// The text an inexact result is written as, rounded at its certain places by bound::RoundedAt;
// an exact one comes back unchanged.
std::string Shown(std::string text, const bound::Bound& u);

}  // namespace numcore::bin256
