#pragma once
// The real roots of a polynomial P(x) on an interval without a scan: P is derived down to its
// linear derivative, which is solved directly; then, climbing back up, the roots of each
// derivative (sorted, and only those inside the interval) cut the interval into pieces on which
// the polynomial above is monotonic. A piece holds a root only where the polynomial is 0 at an
// end or changes sign over it. At a root of the derivative the polynomial counts as 0 where its
// value lies within what the root's bracket and the evaluation leave (a double or triple root).
//
// The ordinary mode works in doubles (the short decimal form) and halves such a piece
// `halvings` times; the root is shown as the shortest decimal of its last bracket, the digits
// the halvings pin. The exact modes evaluate the polynomial exactly with the engine and halve a
// piece until the change of sign lies in a bracket narrower than the engine's division places
// and some guard places; the root is shown rounded to those division places, so that every
// digit is right (a root met exactly, or a linear root that divides out, stays whole).
// RULED: the exact modes halve to the places shown instead of a typed count: fewer halvings
// would leave wrong digits on show, more would only lengthen the midpoints.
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

// begin and end are number texts (either order); halvings as from HalvingsOf (the ordinary mode).
PolynomRootsResult PolynomRoots(const std::string& formula, const std::string& begin, const std::string& end,
                                int halvings, numcore::fnNumberType mode, numcore::NumCore& engine);

}  // namespace solver
