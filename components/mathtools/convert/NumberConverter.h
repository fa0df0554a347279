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

// The largest whole number a double holds exactly with every smaller one: a number read through
// a double (in the user's own number format) is converted only up to here.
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

// Into the base. text is the box's text with the user's decimal separator made "."; digits with
// an optional fraction of zeros and an optional exponent are read exactly. Any other form is
// taken from number, the box read by the user's number format, while a double holds it
// exactly. A number that is none, has a fraction or is below 0 is refused (ok false).
Conversion ToBase(numcore::NumCore& engine, OtherBase base, const std::string& text, std::optional<double> number);
// Out of the base: the digits as typed, blanks around them dropped; a text that is empty or holds
// a character that is no digit of the base is refused (ok false). The decimal number text.
Conversion FromBase(numcore::NumCore& engine, OtherBase base, const std::string& digits);

}  // namespace mathtools
