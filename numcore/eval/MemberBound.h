#pragma once
// Exact modes: how far the result of one engine member (a trigonometric, hyperbolic, statistics,
// probability or finance function) may lie from the value meant. The formula line and the
// panel's function keys both bound their member results here.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numcore/engine/NumCore.h"
#include "numcore/bound/Bound.h"

namespace numcore::memberbound {

using Args = std::vector<std::string>;

// The member once more on these arguments in the engine's present settings: its result text,
// zero written "0". A failure may throw or give a text that is no number.
using Run = std::function<std::string(const Args&)>;

// Whether a circular function or its inverse computes in machine doubles in the exact modes.
bool CircularInDoubles(const NumCore& engine, bool inverse);

// The absolute error of an inverse circular function in doubles beyond its written value, its
// result text given: where it is a right angle less an arctangent (arc cosine, secant; member
// named with or without "In") that difference cancels, leaving a few units of the last bit of a
// right angle; the arc cotangent of a negative value adds pi.
double InverseCircularError(fnDegreezType unit, std::string_view member, std::string_view result);

// The relative error the degree factor adds to the argument of a circular function in doubles
// (none in radians, none for an inverse one, whose result is converted).
double DegreeFactorError(fnDegreezType unit, std::string_view member);

// The bound of r, the member's result on args whose own bounds are argBounds (one per argument,
// or none for exact arguments); run may leave its arguments unused (a list the member reads
// itself), so that an inexact argument is taken to move the result by ten times its size. inDoubles: the member computed in doubles and wrote 15 digits,
// with ownError the double function's absolute error beyond that and factorError the relative
// error of its argument's conversion.
shown::Bound Of(NumCore& engine, bool inDoubles, const Run& run, const Args& args,
                const std::vector<shown::Bound>& argBounds, const std::string& r, double ownError = 0,
                double factorError = 0);

// The bound of r, the result of the engine member named `member` on args in the angle unit,
// where run computes the member on the arguments it is given: an inexact argument's move is
// measured by the member at the edges of its bound, and a circular function or its inverse
// computed in doubles (member named with or without "In") is measured against the same function
// in long doubles, so that its 15th digit stays wherever it lies within one unit; else as Of.
shown::Bound OfMember(NumCore& engine, bool inDoubles, fnDegreezType unit, std::string_view member, const Run& run,
                      const Args& args, const std::vector<shown::Bound>& argBounds, const std::string& r);

// r, the result of an exact-mode member on exact arguments (a number set, a table's cells), with
// the bound the formula line gives it and its text as the formula line shows it: rounded to the
// digits that bound leaves right. run computes the member again in the engine's settings of the
// moment (its arguments are not used).
shown::Bounded ShownExact(NumCore& engine, const Run& run, const std::string& r);

}  // namespace numcore::memberbound
