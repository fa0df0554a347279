#pragma once
// The text conversions of the formula calculator's double path: a typed text read as a double
// (TextToDouble) and a double written as plain number text without exponent (DoubleToText).
#include <string>
#include <string_view>

namespace commonkit {
class TallixErrorsControl;
}

namespace quickcalc {

// The longest number at the start of the text once blanks, tabs and line feeds are taken out
// anywhere: sign, digits, one "." and an E or D exponent, or an &H / &O integer; 0 when none.
// "2,5" reads as 2, "12abc" as 12.
double TextToDouble(std::string_view text);

// Trims the text and turns its first "," into "." (a "." left at the end goes); traced when an
// error control is given.
std::string ToPoint(std::string_view text, commonkit::TallixErrorsControl* errors = nullptr);

// 15 significant digits as positional number text with "." and no exponent: 1E+20 gives "1"
// and twenty zeros, -1.5E-05 gives "-0.000015". A value that is not finite raises
// RuntimeError 6 (infinite) or 5 (not a number).
std::string DoubleToText(double value, commonkit::TallixErrorsControl* errors = nullptr);

}  // namespace quickcalc
