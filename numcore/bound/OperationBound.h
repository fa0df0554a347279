#pragma once
// The bound of an exact mode's result of one engine operation over bounded operands (the
// calculator's keys): the operands' moves carried through the operation on the engine's own
// bound of the text it wrote. docs/BOUNDS.md, "How a bound is carried".
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "numcore/bound/Bound.h"
#include "numcore/bound/Places.h"

namespace numcore::bound {

// What the engine handed back beside the operation's text r, and the operands' own bounds.
struct OperationBounds {
    Bound first, second;
    // Of the list's items, in order; none (or not one for each item) where not known.
    std::vector<Bound> list;
    // The engine's own bound of r: the base-256 engine's covers its cuts, the conversion of its
    // operands, its rounding to certain places and its write-out; the decimal one's the cut of a
    // quotient, root, logarithm or power (none for the sums and products, cut here).
    Bound own;
    // The base-256 engine wrote r, rounding it to its certain places where certainDigits.
    bool base256 = false;
    bool certainDigits = true;
    // The e of Exp and Ln.
    std::string_view e;
    // The decimal engine cut a product after these places (DelMoreExist: text::KeptPlaces of r).
    std::optional<std::int64_t> productKept;
};

// The bound of r, the result of op.
Bound OfOperation(const Operation& op, const OperationBounds& b, std::string_view r);

}  // namespace numcore::bound
