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

// Whether a circular function or its inverse computes in machine doubles: in the ordinary mode
// the inverses always, the others unless the series is on; in the exact modes never (they take
// them in decimal).
bool CircularInDoubles(const NumCore& engine, bool inverse);

// The bound of r, the member's result on args whose own bounds are argBounds (one per argument,
// or none for exact arguments); run may leave its arguments unused (a list the member reads
// itself), so that an inexact argument is taken to move the result by ten times its size.
// inDoubles: the member computed in doubles and wrote 15 digits.
bound::Bound Of(NumCore& engine, bool inDoubles, const Run& run, const Args& args,
                const std::vector<bound::Bound>& argBounds, const std::string& r);

// The bound of r, the result of the engine member named `member` on args, where run computes the
// member on the arguments it is given: an inexact argument's move is measured by the member at the
// edges of its bound. A circular function or its inverse of the exact modes (member named with or
// without "In") carries the engine's own bound of its decimal computation (NumCore::LastBound);
// else as Of.
bound::Bound OfMember(NumCore& engine, bool inDoubles, std::string_view member, const Run& run, const Args& args,
                      const std::vector<bound::Bound>& argBounds, const std::string& r);

// r, the result of an exact-mode member on exact arguments (a number set, a table's cells), with
// the bound the formula line gives it and its text as the formula line shows it: rounded to the
// digits that bound leaves right. run computes the member again in the engine's settings of the
// moment (its arguments are not used).
bound::Bounded ShownExact(NumCore& engine, const Run& run, const std::string& r);

}  // namespace numcore::memberbound
