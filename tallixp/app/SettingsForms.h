#pragma once
// How a setting's text turns into its variable and back. Every setting is stored as text;
// a text that does not read as the form wants gives the form's empty reading (0, false).
#include <cstdint>
#include <string>
#include <string_view>

namespace tallixp {

// The leading number, rounded half to even; 0 when it is out of the type's range.
std::int16_t ReadInt16(std::string_view text);
std::int32_t ReadInt32(std::string_view text);
// On when the leading number is not 0 ("0.4" is on).
bool ReadFlag(std::string_view text);
// On when the leading number rounded to a 16-bit integer is not 0 ("0.4" is off).
bool ReadRoundedFlag(std::string_view text);
// A font size in points: the leading number, fraction kept to four decimals.
double ReadFontSize(std::string_view text);

std::string WriteFlag(bool value);
std::string WriteInt(std::int64_t value);
// Always with "." as the decimal separator, without trailing zeros ("9.75", "12").
std::string WriteFontSize(double size);

}  // namespace tallixp
