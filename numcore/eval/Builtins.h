#pragma once
// Helpers shared by the built-in function families of the evaluator: argument reading, number
// values and the three result forms of the Normal mode.
#include <cstdint>
#include <string>
#include <vector>

#include "numcore/eval/EquationCalc.h"

namespace numcore::builtins {

// The reasons of the in-band domain errors.
inline constexpr const char* kLogDomain = "Log in Zero & min";
inline constexpr const char* kFactorialDomain = "Factorial in Min";

// One GetValue per argument, in order, over a private copy of OpenPos.
std::vector<std::string> ReadArgs(EquationCalc& calc, std::int32_t OpenPos, std::int32_t ClosePos,
                                  std::int32_t count);

// The number value of an argument text: its leading number ("" and words give 0).
double Value(const std::string& text);

// The double's standard text, trimmed and with "." as the point.
std::string ShortForm(double value);
// The short form with any exponent written out as plain digits.
std::string PositionalForm(double value);
// A form without the "0" before the point of a magnitude below 1 (".25", "-.25").
std::string NoLeadingZero(std::string text);

// A finite result, or the overflow error that ends the evaluation as failed.
double Checked(double value);

// Registers the 23 functions that compute per number mode.
void InstallModeFunctions(EquationCalc& calc);
// Registers the 74 functions handed to one engine member.
void InstallEngineFunctions(EquationCalc& calc);

}  // namespace numcore::builtins
