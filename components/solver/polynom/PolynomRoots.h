#pragma once
// The real roots of a polynomial P(x) on an interval without a scan: P is derived down to its
// linear derivative, which is solved directly; then, climbing back up, the roots of each
// derivative (sorted, and only those inside the interval) cut the interval into pieces on which
// the polynomial above is monotonic. A piece holds a root only where the polynomial is 0 at an
// end or changes sign over it; such a piece is halved `halvings` times.
//
// The ordinary mode works in doubles (the short decimal form); the exact modes make exact
// decimal midpoints with the engine.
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

// begin and end are number texts (either order); halvings as from HalvingsOf.
PolynomRootsResult PolynomRoots(const std::string& formula, const std::string& begin, const std::string& end,
                                int halvings, numcore::fnNumberType mode, numcore::NumCore& engine);

}  // namespace solver
