#pragma once
// The unit tables of UnitsTrans: one per kind of measure, keyed by the kind's exact upper-case
// name. Each unit is its defined size in the kind's first unit, an exact fraction written as
// products of decimal texts (UnitTables.cpp names the definitions).
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace numcore {

// Size = product of `times` over product of `per`; each a "*"-separated list of decimal texts
// ("" is 1).
struct UnitSize {
    std::string_view times;
    std::string_view per;
};

struct UnitMatrix {
    std::string_view Key;
    std::size_t Count = 0;
    std::vector<UnitSize> Sizes;

    // The factor from unit `from` to unit `to` as the nearest double of the exact quotient.
    double Factor(std::size_t from, std::size_t to) const;
};

inline constexpr std::size_t kUnitKinds = 8;
using UnitMatrices = std::array<UnitMatrix, kUnitKinds>;

// MASS, LONG, VOLUME, ENERGY, PRESSURE, STRONG, CAPACITY, MAGNET, filled afresh.
UnitMatrices BuildUnitMatrices();

// The matrix whose key is exactly `key`, or nullptr.
const UnitMatrix* FindUnitMatrix(const UnitMatrices& matrices, std::string_view key);

}  // namespace numcore
