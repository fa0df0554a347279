#pragma once
#include <string>

namespace mathtools {

// The number text of a double: 15 significant digits, "," taken as the point, exponent form
// written out in plain digits ("1E+16" gives "10000000000000000").
std::string NumberTextOf(double value);

}  // namespace mathtools
