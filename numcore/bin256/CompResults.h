#pragma once
// Result of comparing two numbers, as the decimal engine gives it too.
#include <cstdint>

namespace numcore {

enum compResults : std::uint8_t {
    MinToFirst = 0,   // the first is the smaller
    ResultRight = 1,  // both are equal
    MaxToFirst = 2,   // the first is the larger
};

}  // namespace numcore
