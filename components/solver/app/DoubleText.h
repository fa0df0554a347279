#pragma once
// The solver's number text of a double: its short decimal form with "." as the point, a "0"
// before a leading point ("0.5", "-0.25") and plain digits instead of an exponent.
#include <string>

namespace solver {

std::string DoubleText(double x);

// Number text with a "0" before a leading point: ".5" gives "0.5", "-.25" gives "-0.25".
std::string ZeroBeforePoint(std::string text);

}  // namespace solver
