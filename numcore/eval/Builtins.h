#pragma once
// Helpers shared by the built-in function families of the evaluator: argument reading, number
// values and the three result forms of the Normal mode.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "numcore/engine/FlagScope.h"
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

// e^x in doubles, e being `base` (Normal mode): the library's exp where base is e to its digits.
double NormalExp(const std::string& base, double x);
// The same on the exponent's text, read as a long double.
double NormalExp(const std::string& base, const std::string& x);
double NormalExp(const std::string& base, double x, long double wide);

// The double's standard text in those digits (the ordinary mode's steps hand each other
// unrounded ones), trimmed and with "." as the point.
std::string ShortForm(double value, bound::DoubleDigits digits);
// The short form with any exponent written out as plain digits.
std::string PositionalForm(double value, bound::DoubleDigits digits);
// A form without the "0" before the point of a magnitude below 1 (".25", "-.25").
std::string NoLeadingZero(std::string text);

// A finite result, or the overflow error that ends the evaluation as failed.
double Checked(double value);

// The result of the engine member just called, once the engine's status says it is one: a
// failed member ends the evaluation with its error number, since its empty text or 0 would read
// as the number zero. A cancel or pause is left to the engine's word, which the caller checks.
std::string FromEngine(const NumCore& engine, std::string result);
double FromEngine(const NumCore& engine, double result);

// The engine writes zero as the empty text (and rounding zero keeps only its point, "."); a
// function's result says "0", as the Normal mode does, so that an empty result is never
// mistaken for a failed evaluation. Only the answer to a call the member takes is read so: a
// list of a count it gives no value for (NumCore::TakesCount) is refused before the call.
inline std::string ZeroAsText(std::string r) {
    if (r.empty() || r == ".") return "0";
    return r;  // moved, never copied: a result may be long
}

// One engine call under its operation flag, checked with FromEngine.
template <class F>
auto Flagged(NumCore& engine, bool& flag, F&& call) {
    FlagScope scope(flag);
    return FromEngine(engine, call());
}

// StepIn as a client calls it: iStep raised and iStepFS empty around the call, so that the
// power is the owner of its progress. The result is not checked.
std::string Power(NumCore& engine, std::string base, std::string exponent);

// The arguments at `places` (every one where none is named) as an operation that needs a whole
// number takes them, one rule for all (bound::AsShown): a value shown whole is that whole number,
// in the ordinary mode a double whole to its 15 digits. The in-band error of a whole part that
// its bound leaves unknown, else the empty text.
std::string TakeAsWholeNumbers(EquationCalc& calc, std::vector<std::string>& args, std::initializer_list<std::size_t> places = {});

// Combinations (or permutations) of whole n and k >= 0 where the members give no value: a
// negative n, k > n, or k = n for the permutations; the value in r and true, else false. In the exact
// modes (exact) through the engine's text members, else in doubles.
bool WholeCombination(NumCore& engine, bool exact, const std::string& n, const std::string& k, bool permutations,
                      std::string& r);
// The greatest common divisor (or least common multiple) of whole numbers among which is a 0 or a
// negative one; nothing where an argument is not whole or none is 0 or negative.
std::optional<std::string> WholeDivider(NumCore& engine, bool exact, const std::vector<std::string>& args, bool multiple);

// The arguments as a new list, one entry per argument, in order, without keys.
commonkit::StringList AsList(const std::vector<std::string>& args);

// Registers the 23 functions that compute per number mode.
void InstallModeFunctions(EquationCalc& calc);
// Registers the 74 functions handed to one engine member.
void InstallEngineFunctions(EquationCalc& calc);

}  // namespace numcore::builtins
