#pragma once
// The answer of the engines' comparisons, shared by the decimal and the base-256 engine.
#include <cstdint>

namespace numcore {

enum compResults : std::uint8_t { MinToFirst = 0, ResultRight = 1, MaxToFirst = 2 };

}  // namespace numcore
