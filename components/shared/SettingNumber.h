#pragma once
// The settings the component programs read: the calculator's values under Software\Tallix\Pro, and
// whole numbers from their texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "commonkit/registry/Registries.h"

namespace numcore {
class EquationCalc;
class NumCore;
}

namespace components {

// The text's leading number, rounded half to even; 0 when there is none or it does not fit 32 bits.
std::int32_t WholeSetting(std::string_view text);

// The user's value of Software\Tallix\Pro, else the machine's default: before the calculator's
// first start has copied the defaults, the user has none.
std::string ProSetting(commonkit::Registries& settings, const char* name);

// Gives an engine or an evaluator that has read the user's values the calculator's number mode,
// digits, pi and e and cut-off as ProSetting reads them.
void TakeProSettings(commonkit::Registries& settings, numcore::NumCore& engine);
void TakeProSettings(commonkit::Registries& settings, numcore::EquationCalc& evaluator);

}  // namespace components
