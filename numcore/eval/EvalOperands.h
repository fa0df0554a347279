#pragma once
// How the reductions read operand texts.
#include <string>
#include <string_view>

namespace numcore::evalops {

// What the engine is handed for an operand that is no number text: its leading number.
std::string AsNumberText(const std::string& t);
// Whether an operand text stands for a value: a number, a name or an in-band error.
bool HasValue(const std::string& t);
// The operand with its sign turned; an in-band error stays as it is.
std::string Negate(const std::string& t);
// Names compare without regard to case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace numcore::evalops
