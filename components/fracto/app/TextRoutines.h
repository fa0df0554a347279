#pragma once
// fracto's own small routines beside the shared number-text helpers: the rank of a fraction
// operator and the value of an environment variable.
#include <string>

namespace fracto {

// "+" and "-" 1; "*", "\" and "/" 2; "^" 3; any other text 0.
int OperatorPriority(const std::string& sign);

// The value of the environment variable called name (case counts); empty when there is none.
std::string GetEnvironmentValue(const std::string& name);

}  // namespace fracto
