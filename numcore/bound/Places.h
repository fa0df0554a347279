#pragma once
// The places the exact modes cut a result after: the settings that give them, the fraction
// digits exact decimal gives a quotient, a root and each operation it cuts, and the cut of an
// answer worked to more places than those, with its bound. docs/BOUNDS.md, "The base-256 keys'
// places", tells where they are used.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numcore/bound/Bound.h"

namespace numcore::bound {

// The places the exact modes cut quotients, roots and logarithms after: the settings DevCount,
// RadCount and LogCount. numcore::GiveCutPlaces (numcore/engine/CutPlaces.h) hands them on.
struct CutPlaces {
    std::int32_t quotients = 0;   // DevCount: fraction digits of a quotient
    std::int32_t roots = 0;       // RadCount: of a root
    std::int32_t logarithms = 0;  // LogCount: of a logarithm
};

// The fraction digits of num / dev cut with `exact` places (none below 0): exact, and those the
// alignment of the points or the shift of a dividend of fewer whole digits adds.
std::size_t QuotientPlaces(std::string_view num, std::string_view dev, std::int32_t exact);
// The same on the lengths that decide it: each operand's whole digits after leading zeros (1 for
// a number below 1) and its fraction digits written.
std::size_t QuotientPlaces(std::size_t numWhole, std::size_t numFraction, std::size_t devWhole, std::size_t devFraction,
                           std::int32_t exact);
// The fraction digits of a root cut with `exact` places: the digit search finds one digit past
// them, the column method (`columns`) stops there; none for exact <= 0.
std::size_t RootPlaces(std::int32_t exact, bool columns);

// An operation of the exact modes by the engine's name of it ("Devide", "Radical", "Step", "Mid",
// …), its operand texts and its list's items.
struct Operation {
    std::string_view name;
    std::string_view first, second;
    std::vector<std::string_view> list;
};

// The fraction digits exact decimal gives the result r of an operation that it cuts (a quotient,
// a root, a logarithm, a negative or fractional power, a mean, a geometric mean, a geometric
// sum), with the places p and the root method `columns`; none for an operation it does not cut.
std::optional<std::int64_t> DecimalPlaces(const Operation& op, std::string_view r, const CutPlaces& p, bool columns);

// The number text r, worked to more places within u, cut to `places` fraction digits, and its
// bound: toward zero, as the decimal engine cuts, or rounded up where u reaches the next unit
// there, so that the last digit is right whichever side the value lies. A text of no more places
// comes back as it is.
Bounded CutToPlaces(std::string r, const Bound& u, std::int64_t places);

}  // namespace numcore::bound
