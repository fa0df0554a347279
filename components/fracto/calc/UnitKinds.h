#pragma once
// The kinds of unit the unit chooser offers, in list order: the keys the number engine's unit
// tables go by.
#include <array>
#include <string_view>

namespace fracto {

inline constexpr std::array<std::string_view, 8> kUnitKinds = {"MASS",     "LONG",   "VOLUME",   "ENERGY",
                                                                "PRESSURE", "STRONG", "CAPACITY", "MAGNET"};

}  // namespace fracto
