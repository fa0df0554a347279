#pragma once
// The calculator's settings under Software\Tallix\Pro as every engine and evaluator outside the
// calculator's own windows reads them: the user's value, else the machine's default.
#include <cstdint>
#include <string>
#include <string_view>

#include "commonkit/registry/Registries.h"
#include "numcore/engine/ProValues.h"

namespace numcore {

class EquationCalc;
class NumCore;

// The user's value of Software\Tallix\Pro, else the machine's default: before the calculator's
// first start has copied the defaults, the user has none.
std::string ProSetting(commonkit::Registries& settings, const char* name);

// Gives an engine or an evaluator the calculator's number mode, digits, pi and e and cut-off as
// ProSetting reads them.
void TakeProSettings(commonkit::Registries& settings, NumCore& engine);
void TakeProSettings(commonkit::Registries& settings, EquationCalc& evaluator);

}  // namespace numcore
