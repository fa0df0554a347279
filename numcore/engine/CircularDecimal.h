#pragma once
// The circular functions and their inverses of the exact modes, in decimal fixed point: the angle
// reduced exactly (whole, half and quarter turns of degrees in its own digits; radians against as
// many digits of pi as the reduction needs), the rest summed by its series with guard digits
// chosen from the value's size, so that a value beside a zero or a pole keeps its significant
// digits. Each result comes with the bound of what it computed (docs/BOUNDS.md).
#include <cstdint>
#include <functional>
#include <string>

#include "numcore/bound/Bound.h"
#include "numcore/kernel/Natural.h"

namespace numcore::circulardecimal {

enum class Function { Sin, Cos, Tan, Cot, Sec, Cosec };
enum class Inverse { ArcSin, ArcCos, ArcTan, ArcCot, ArcSec, ArcCosec };

struct Request {
    std::string argument;   // plain number text ("." as the point, no exponent)
    bool degrees = false;   // the angle (or the result of an inverse) in degrees, through pi as set
    std::string pi;         // pi as set, known to a unit of its last digit
    std::int32_t terms = 0; // series terms of the sine and the cosine; 0: as many as the digits need
    std::int32_t places = 0; // fraction digits the result shows at least (with 15 significant ones)
    std::function<void()> step;  // runs between the series' terms (it may throw to give up)
};

struct Result {
    bool value = false;  // false: none here (a pole, outside the domain, an angle too large)
    bool pole = false;   // none since the angle is a pole itself
    std::string text;    // zero is "0"
    bound::Bound bound;
};

// The significant digits every result shows at least: those of a double.
inline constexpr int kSignificant = 15;

Result Circular(const Request& request, Function f);
Result InverseOf(const Request& request, Inverse f);

// pi cut after `places` fraction digits, as digits: it lies less than one unit of the last below pi.
kernel::Natural PiDigits(std::size_t places);

}  // namespace numcore::circulardecimal
