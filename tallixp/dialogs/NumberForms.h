#pragma once
// A number written in other forms, on its digit text: the value and power of ten of the mantissa
// input written out in plain digits, and the character counts and mantissa form the number
// information shows. Nothing here goes through doubles, so every digit typed is kept.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallixp {

// Longest shift of the point ShiftDecimal makes (the zeros it may add).
inline constexpr std::size_t kMaxDecimalShift = 1'000'000;

// The value (digits, optional "-" and point; "," reads as ".") with its point moved by the power
// of ten exponentText (its leading number, rounded half to even; 0 without one). Zeros are added
// where the digits run out; no zero is removed and nothing checks that the value is a number
// ("1.5","3" -> "1500", "12","-3" -> "0.012", "12","0" -> "12."). Nothing when the shift is
// longer than kMaxDecimalShift.
std::optional<std::string> ShiftDecimal(std::string_view value, std::string_view exponentText);

// The two parts of an exponent text "<value>E<exponent>": split at every capital "E"; with two
// parts the exponent is the second without one leading "+", with any other count it is empty.
struct MantissaParts {
    std::string Value;
    std::string Exponent;
    bool operator==(const MantissaParts&) const = default;
};
MantissaParts SplitMantissa(std::string_view text);
// "<value>E<exponent>" with "+" before an exponent that has no "-"; nothing while either part is
// empty.
std::optional<std::string> JoinMantissa(std::string_view value, std::string_view exponent);

// The number in mantissa form, at most 13 significant digits: "E+" and the count of further
// integer digits for an integer part of 13 digits or more, "E-" and the fraction's length after
// the fraction's digits for a number below 1 with 12 fraction digits or more; otherwise the
// number without superfluous zeros, its fraction cut to 12 digits. Zero gives empty text.
std::string MantissaForm(std::string_view display);

// What the number information tells about a number text: its length without one leading "-",
// the lengths before and after the first point, and the mantissa form.
struct NumberFacts {
    std::size_t Count = 0;
    std::size_t IntegerCount = 0;
    std::size_t FractionCount = 0;
    std::string Mantissa;
    bool operator==(const NumberFacts&) const = default;
};
NumberFacts NumberInfo(std::string_view display);

}  // namespace tallixp
