#pragma once
// The leading-number rule by which the script engine (and the menu form) turn text into a number.
#include <string_view>

namespace numcore {

// Blanks, tabs and line feeds are skipped wherever they stand, also inside the number; then an
// optional sign, digits with at most one "." as the decimal point (whatever the locale) and an
// optional exponent after "E" or "D". "&H" and "&O" introduce hexadecimal and octal whole
// numbers, read without a sign. Reading stops at the first character that does not fit; a text
// without a number gives 0. A number beyond the double range gives an infinity of its sign.
double NumericValueOf(std::string_view text);

}  // namespace numcore
