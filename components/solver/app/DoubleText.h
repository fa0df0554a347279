#pragma once
// The solver's number text of a double: its short decimal form (".5", "-.25") with "." as the
// point and plain digits instead of an exponent.
#include <string>

namespace solver {

std::string DoubleText(double x);

}  // namespace solver
