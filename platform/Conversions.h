#pragma once
// Locale-free number conversions shared by every program.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Lenient leading-number reader: leading blanks, sign, digits, one ".", optional E/D exponent.
// Never fails; 0 when the text holds no number.
double Val(std::string_view text);

// General double format: 15 significant digits, exponent form below 1e-4 and from 1e15
// ("1E+16", "3.33333333333333E-07"). Infinities and NaN give "INF", "-INF", "NAN".
std::string FormatGeneral(double value);
// The same with `precision` significant digits (1 to 17).
std::string FormatGeneralDigits(double value, int precision);

// The same with 7 significant digits, for values the programs hold in single precision.
std::string FormatSingle(double value);

// Round half to even ("read as a number and rounded").
double RoundHalfEven(double value);

// Rounded conversion to a 32-bit integer; throws RuntimeError(6) when out of range or not a number.
std::int32_t ToInt32(double value);

}  // namespace platform
