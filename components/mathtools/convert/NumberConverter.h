#pragma once
// The number-base converter: a decimal number into hexadecimal or binary digits, or such
// digits back into a decimal number text, through the number engine's base members.
#include <optional>
#include <string>

namespace numcore {
class NumCore;
}

namespace mathtools {

enum class OtherBase { Hexadecimal = 0, Binary = 1 };

// The largest number the engine's base members take.
inline constexpr double kLargestConvertible = 2147483647;

struct Conversion {
    bool ok = false;
    std::string text;
    // The decimal number text of the converted number: what the calculator is handed, since
    // it reads digits of another base as a decimal number ("1E5" as 100000) or not at all.
    std::string decimal;
};

// Into the base: number is the box's text read as a number (nothing when it is none). A number
// that is none, has a fraction, is below 0 or beyond the engine's range is refused (ok false).
Conversion ToBase(numcore::NumCore& engine, OtherBase base, std::optional<double> number);
// Out of the base: the digits as typed, blanks around them dropped; a text that is empty or holds
// a character that is no digit of the base is refused (ok false). The decimal number text.
Conversion FromBase(numcore::NumCore& engine, OtherBase base, const std::string& digits);

}  // namespace mathtools
