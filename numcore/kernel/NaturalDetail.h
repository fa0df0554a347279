#pragma once
// Internal entry points of the limb kernel, exposed so tests can cross-check the algorithms
// against each other and benchmarks can measure the thresholds. Callers use Natural.h.

#include "numcore/kernel/Natural.h"

namespace numcore::kernel::detail {

// Size thresholds in limbs (measured; tests may lower them to drive every path).
extern std::size_t gKaratsubaThreshold;  // below: schoolbook
extern std::size_t gNttThreshold;        // from here: transform
extern std::size_t gNewtonThreshold;     // division: Newton when divisor and quotient reach this
// The transform uses the processor's vector units where it has them; false keeps it portable.
extern bool gNttVectors;
// Where the transform overtakes Karatsuba on this processor.
std::size_t DefaultNttThreshold();

// r gets na + nb limbs (overwritten, not normalised).
void MulSchoolbook(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);
void MulKaratsuba(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);
void MulNtt(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);
bool NttFits(std::size_t na, std::size_t nb);
void MulInto(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);

// Quotient and remainder by the two long methods; b has at least two limbs.
void DivKnuth(const Natural& a, const Natural& b, Natural& q, Natural& r);
void DivNewton(const Natural& a, const Natural& b, Natural& q, Natural& r);
// floor(B^(2n) / v) within a few units, n = v.size().
Natural Reciprocal(const Natural& v);

}  // namespace numcore::kernel::detail
