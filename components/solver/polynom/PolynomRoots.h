#pragma once
// The real roots of a polynomial P(x) on an interval without a scan: P is derived down to its
// linear derivative, which is solved directly; then, climbing back up, the roots of each
// derivative (sorted, and only those inside the interval) cut the interval into pieces on which
// the polynomial above is monotonic. A piece holds a root only where the polynomial is 0 at an
// end or changes sign over it. At a root of the derivative the polynomial counts as 0 where its
// value lies within what the root's bracket and the evaluation leave (a double or triple root).
//
// Every mode evaluates the polynomial exactly with the engine and halves a piece until the
// change of sign lies in a bracket narrower than the engine's division places and some guard
// places; the root is shown rounded to those division places, so that every digit is right (a
// root met exactly, or a linear root that divides out, stays whole). The ordinary mode takes at
// least 32 places and shows its roots with 15 significant digits.
// RULED: the roots are halved to the places shown instead of a typed count: fewer halvings
// would leave wrong digits on show, more would only lengthen the midpoints; in doubles the
// polynomial's roundings turned signs near close roots.
#include <cstdint>
#include <string>
#include <vector>

#include "numcore/engine/NumCore.h"

namespace solver {

enum class PolynomStatus {
    Solved,         // roots holds the roots found, in increasing order
    NotPolynomial,  // the formula is no polynomial in x (or holds brackets)
    Constant,       // the polynomial has no x: no root to look for
    Stopped,        // the engine stopped or failed
};

struct PolynomRootsResult {
    PolynomStatus status = PolynomStatus::Solved;
    std::vector<std::string> roots;
};

// The halvings as typed: the leading number rounded, kept within 1 to 32767.
int HalvingsOf(const std::string& text);

// begin and end are number texts (either order); halvings as from HalvingsOf, which the roots
// no longer take (their bound decides how far a piece is halved).
PolynomRootsResult PolynomRoots(const std::string& formula, const std::string& begin, const std::string& end,
                                int halvings, numcore::fnNumberType mode, numcore::NumCore& engine);

}  // namespace solver
