#pragma once
// The unit factor matrices of UnitsTrans: one per kind of measure, keyed by the kind's exact
// upper-case name. The factors come from the units' defined values (UnitTables.cpp names them),
// 15 significant digits each.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace numcore {

struct UnitMatrix {
    std::string_view Key;
    std::size_t Count = 0;
    // Entry (from, to) turns a value in unit `from` into unit `to`; stored at from + to * Count.
    std::vector<double> Factors;

    double Factor(std::size_t from, std::size_t to) const { return Factors[from + to * Count]; }
};

inline constexpr std::size_t kUnitKinds = 8;
using UnitMatrices = std::array<UnitMatrix, kUnitKinds>;

// MASS, LONG, VOLUME, ENERGY, PRESSURE, STRONG, CAPACITY, MAGNET, filled afresh.
UnitMatrices BuildUnitMatrices();

// The matrix whose key is exactly `key`, or nullptr.
const UnitMatrix* FindUnitMatrix(const UnitMatrices& matrices, std::string_view key);

}  // namespace numcore
