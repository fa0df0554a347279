#pragma once
// The ordinary mode's numbers in one place: a value in long double (a double is one) with a bound
// of how far it may lie from the value meant, the rules that carry the bound through an
// operation, the test whether it proves the 15 digits shown, and the texts the mode writes
// (NormalText.h: 15 digits, unrounded doubles between steps). docs/BOUNDS.md, "The ordinary mode",
// tells how the bound is born, carried and cut.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "numcore/bound/Bound.h"
#include "numcore/bound/NormalText.h"

namespace numcore::bound {

// An ordinary value: |value - value meant| <= error (0: exact, infinity: nothing is known).
struct Ordinary {
    long double value = 0;
    double error = 0;
};

inline constexpr double kNothingKnown = std::numeric_limits<double>::infinity();
// The relative rounding of one operation in long double and in double (half a unit of the last bit).
inline constexpr double kWideRounding = 0x1p-64, kDoubleRounding = 0x1p-53;

// A typed number read as the long double `wide`: exact where its plain digits are that long
// double, else within half a unit of its last bit.
Ordinary OrdinaryOfText(std::string_view text, long double wide);

// The bound of an operator's result (the evaluator's codes: + 1, - 2, * 3, \ 4, / 5, ^ 6) on
// bounded operands, `result` its value; `rounding` the relative rounding of the operation that
// made it (kWideRounding or kDoubleRounding) and `plain` the value before the evaluator set a sum
// that cancels to zero or to its operands' decimal digits (the move is in the bound).
double OperatorError(std::uint8_t code, const Ordinary& l, const Ordinary& r, long double result, long double plain,
                     double rounding);

// Whether the bound proves the 15 significant digits shown: the value and every value within the
// bound round to the same 15 digits, inside the normal doubles (a zero only when exact).
bool Proves15(const Ordinary& v);

// The one call that shows an ordinary number: its 15 digits (half to even) in the mode's display
// form where the bound proves them; none where it does not (the value is then computed by the
// exact engine from the operands' texts and shown by OrdinaryFromExact).
std::optional<std::string> ShowOrdinary(const Ordinary& v);

// The ordinary text of an exact engine's result r within u: rounded to 15 significant digits half
// to even where u leaves them right or lies within half a unit of the 15th, else to the digits it
// leaves (Shown); in the display form.
std::string OrdinaryFromExact(std::string r, const Bound& u);
// Whether u leaves the 15 significant digits of r right (no half of the 15th digit within reach).
bool Leaves15(std::string_view r, const Bound& u);
// The ordinary text of an ordinary value where the exact engine gave none: its 15 digits where
// the bound proves them, else the digits it does prove (OrdinaryFromExact); none where it
// proves no digit (an infinite bound, a value outside the long doubles).
std::optional<std::string> OrdinaryProven(const Ordinary& v);
// The exact modes' bound of an ordinary value's error (exact for 0).
Bound BoundOfError(double error);

// The display form of number text: plain digits, except a value of more than 15 whole digits,
// which takes the exponent form ("1.15292150460685E+18"). A text that is no number is unchanged.
std::string DisplayForm(std::string text);

// The ordinary mode's rule for an operation that needs a whole number: a double that is whole to
// its 15 significant digits is that whole number; any other double goes on as it stands.
double AsShown(double x);

// How a double is written: with the 15 digits shown, or unrounded, with every digit it needs to
// read back as itself (up to 17), as the ordinary mode's steps hand each other their doubles.
enum class DoubleDigits : std::uint8_t { Shown, Unrounded };
std::string DoubleText(double value, DoubleDigits digits);

}  // namespace numcore::bound
