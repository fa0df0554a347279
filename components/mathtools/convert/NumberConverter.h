#pragma once
// The number-base converter: a decimal number into hexadecimal or binary digits, or such
// digits back into a decimal number text, through the number engine's exact base members, so
// whole numbers of any length convert digit for digit.
#include <cstddef>
#include <optional>
#include <string>

namespace numcore {
class NumCore;
}

namespace mathtools {

enum class OtherBase { Hexadecimal = 0, Binary = 1 };

// 2^53: every whole number below it is a double of its own; a number read through a double (in
// the user's own number format) is converted only below it.
inline constexpr double kLargestExactDouble = 9007199254740992.0;
// The most decimal digits taken: the conversion of longer numbers would hold the window up.
inline constexpr std::size_t kMostDigits = 100000;

struct Conversion {
    // Why a number into the base is refused.
    enum class Refusal { None, NoWholeNumber, PastExactDouble, TooLong };
    bool ok = false;
    std::string text;
    // The decimal number text of the converted number: what the calculator is handed, since
    // it reads digits of another base as a decimal number ("1E5" as 100000) or not at all.
    std::string decimal;
    Refusal refusal = Refusal::None;
};

// The user's number format: its decimal point and its digit-group separator.
struct NumberFormat {
    std::string point = ".";
    std::string group;
};

// Into the base. text is the box's text in the user's format; digits with an optional fraction
// of zeros and an optional exponent are read exactly, and so are they written in digit groups
// when number, the box read by the user's number format, says the format takes them. Any other
// form is taken from number, below 2^53 only. A number that is none, has a fraction or is below 0
// is refused (ok false).
Conversion ToBase(numcore::NumCore& engine, OtherBase base, const std::string& text, std::optional<double> number,
                  const NumberFormat& format = {});
// Out of the base: the digits as typed, blanks around them dropped; a text that is empty or holds
// a character that is no digit of the base is refused (ok false). The decimal number text.
Conversion FromBase(numcore::NumCore& engine, OtherBase base, const std::string& digits);

}  // namespace mathtools
