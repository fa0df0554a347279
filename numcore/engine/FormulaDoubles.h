#pragma once
// Double arithmetic of the formula members (statistics, finance, probability, determinants).
//
// These members trap nothing: a division by zero, an overflow or an undefined operation ends
// the call with the platform's numbered error, instead of an infinity or NaN turning into
// result text.
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "commonkit/strings/StringList.h"
#include "numcore/bound/Ordinary.h"
#include "platform/RuntimeError.h"

namespace numcore::formula {

// Lenient reading: the leading number of the text, 0 when there is none.
double Val(std::string_view text);

// A number text read as a long double where it is one as a whole, else Val's double.
long double WholeWide(std::string_view text);
// The same, and Val's double too where the long double reads otherwise past its 15th digit.
long double Wide(std::string_view text);

// The long double w of a value whose doubles gave v, as a double; v where w leaves their range.
inline double Narrow(long double w, double v) {
    const double d = static_cast<double>(w);
    return std::isfinite(d) && (d != 0 || v == 0) ? d : v;
}

// Reading of a text that must be a number as a whole (blanks around it allowed); anything
// else, the empty text included, is a type mismatch.
double Strict(std::string_view text);

// The engine's double-to-text conversion: in those digits (NumCore::ResultDigits), then "." and
// plain digits. A value that is no finite number is an overflow (infinite) or invalid (NaN).
std::string Text(double value, bound::DoubleDigits digits);

// The value written as text and read back: at most 15 significant digits where they are shown.
inline double Rounded(double value, bound::DoubleDigits digits) { return Val(Text(value, digits)); }

// a / b; a zero divisor is error 11, or error 6 when a is zero too.
double Quot(double a, double b);

// base ^ exponent; 0 to a negative power is error 11, a power without a real value is error 5,
// a result beyond the doubles is error 6.
double Power(double base, double exponent);

// Square root; error 5 below zero.
double Sqrt(double value);

// Natural logarithm; error 5 for zero and below.
double Ln(double value);

// A finite result, or the error that says why it is not.
double Finite(double value);

// Item i (from 1) of a formula's list.
inline std::string At(const commonkit::StringList& Num, std::size_t i) { return Num.Item(static_cast<long long>(i)); }

// Count of items as a double and as decimal text.
inline double Count(std::size_t n) { return static_cast<double>(n); }
inline std::string CountText(std::size_t n) { return std::to_string(n); }

}  // namespace numcore::formula
