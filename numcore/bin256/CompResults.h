#pragma once
// Result of comparing two numbers, shared by the decimal and the base-256 engines.

namespace numcore {

enum compResults : int {
    MinToFirst = 0,   // the first is the smaller
    ResultRight = 1,  // both are equal
    MaxToFirst = 2,   // the first is the larger
};

}  // namespace numcore
