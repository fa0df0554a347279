#pragma once
// Internal entry points of the limb kernel, exposed so tests can cross-check the algorithms
// against each other and benchmarks can measure the thresholds. Callers use Natural.h.

#include "numcore/kernel/Crossovers.h"
#include "numcore/kernel/Natural.h"

#include <functional>

namespace numcore::kernel::detail {

// The table in force (Crossovers.h), as run-time copies in limbs: set at start from the table
// for this processor; tests may set any table (TableForced) or lower a value.
extern std::size_t gKaratsubaThreshold;  // below: schoolbook
extern std::size_t gDecimalNttThreshold;  // from here: transform (decimal limbs)
extern std::size_t gLongByShortEighths;   // a long factor by a short one: the transform from these eighths of it
extern std::size_t gNttBlock;             // transforms up to this length stage after stage
extern std::size_t gNttThreshold;         // products in base 2^32: from here the transform
extern std::size_t gBinaryKaratsuba;      // products in base 2^32: below, the schoolbook
extern std::size_t gNewtonThreshold;     // division: Newton when divisor and quotient reach this
extern std::size_t gHalvedQuotient;      // Newton's division: a quotient this long goes in two halves
extern std::size_t gReciprocalCyclic;    // the reciprocal's step: its error by the cyclic transform from here
extern std::size_t gDirectToBinary, gToBinaryPiece;    // radix conversion to binary (decimal limbs)
extern std::size_t gDirectToDecimal, gToDecimalPiece;  // and to decimal (binary limbs)
// The widest vector code the kernel takes: the table's, at most the processor's.
extern crossover::Vectors gVectorWidth;
// The transform uses the vector code in force; false keeps it portable.
extern bool gNttVectors;
// Schoolbook products likewise.
extern bool gMulVectors;
// Whether the processor has AVX2, AVX-512 (F and DQ).
bool CpuHasAvx2();
bool CpuHasAvx512();
// The table in force, and a table put in force (its vector code capped by the processor's).
crossover::Table TableInForce();
void UseTable(const crossover::Table& t);
// A table in force for a scope; the one before it comes back at the end.
class TableForced {
public:
  explicit TableForced(const crossover::Table& t);
  ~TableForced();
  TableForced(const TableForced&) = delete;
  TableForced& operator=(const TableForced&) = delete;

private:
  crossover::Table saved_;
};

// r gets na + nb limbs (overwritten, not normalised).
void MulSchoolbook(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);
void MulKaratsuba(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);
void MulNtt(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);
bool NttFits(std::size_t na, std::size_t nb);
// The same transform on limbs in base 2^32 (r gets na + nb limbs).
void MulNttBinary(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);
bool NttFitsBinary(std::size_t na, std::size_t nb);
// A factor transformed once for several products by it (or its square): the products then
// transform only their other factor. Its limbs are in base 2^32 (TransformBinary) or in base B
// (TransformDecimal), as the products that take it expect.
struct KeptTransform {
  std::size_t n = 0;      // transform length, 2^k or 3 2^k
  std::size_t limbs = 0;  // the factor's limbs
  std::vector<std::uint32_t> values;
};
using BinaryTransform = KeptTransform;
using DecimalTransform = KeptTransform;
void TransformBinary(const Limb* b, std::size_t nb, std::size_t n, BinaryTransform& t);
// a * b into r (na + t.limbs limbs) for na + t.limbs - 1 <= t.n and NttFitsBinary; a null a gives
// b * b (2 t.limbs limbs, 2 t.limbs - 1 <= t.n).
void MulTransformedBinary(const Limb* a, std::size_t na, const BinaryTransform& t, Limb* r);
void TransformDecimal(const Limb* b, std::size_t nb, std::size_t n, DecimalTransform& t);
// a * b modulo B^n - 1 into r[0..n) for b given by t (n = t.n, na <= n); a null a (na not 0)
// gives b * b.
void MulCyclicTransformed(const Limb* a, std::size_t na, const DecimalTransform& t, Limb* r);
// a * b, with b's transform kept in t for the next product by b where the product takes a
// cyclic transform (t is made again when b or the length differ); otherwise as Mul.
Natural MulKeeping(const Natural& a, const Natural& b, DecimalTransform& t);
// a * b modulo B^k, without the columns from k on where the schoolbook takes the product.
Natural MulLow(const Natural& a, const Natural& b, std::size_t k);
// a * b modulo B^n - 1 into r[0..n), for na, nb <= n and n = CyclicLength(m), the transform
// length for at least m limbs (the least 2^k or 3 2^k). ShorterLength(n) is the next transform
// length below n.
std::size_t CyclicLength(std::size_t limbs);
std::size_t ShorterLength(std::size_t n);
void MulCyclic(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n, Limb* r);
void MulInto(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);

// a / B^limbs, a * B^limbs and B^limbs for the base B of the limbs.
Natural ShiftDown(const Natural& a, std::size_t limbs);
Natural ShiftUp(const Natural& a, std::size_t limbs);
Natural PowBase(std::size_t limbs);

// d = |a - x y| and its sign, for a difference known to be below B^limbs, by a cyclic product
// where that is cheaper than the whole one; false when it is not (or the result fails its check).
bool SmallDifferenceOfProduct(const Natural& a, const Natural& x, const Natural& y, std::size_t limbs, Natural& d,
                              bool& negative);

// Quotient and remainder by the two long methods; b has at least two limbs.
void DivKnuth(const Natural& a, const Natural& b, Natural& q, Natural& r);
void DivNewton(const Natural& a, const Natural& b, Natural& q, Natural& r);
// Newton's division for the quotient and whether the remainder is zero (DivQuotient).
void DivNewtonQuotient(const Natural& a, const Natural& b, Natural& q, bool& exact);
// floor(B^(2n) / v) within a few units, n = v.size().
Natural Reciprocal(const Natural& v);

// Square roots: Newton's integer iteration on the whole number, and about B^(2m) / sqrt(v) for
// v of 2m limbs (within a few units). Sqrt switches to the reciprocal above the threshold (limbs
// of the root).
extern std::size_t gSqrtNewtonThreshold;
Natural SqrtDirect(const Natural& a);
Natural RecipSqrt(const Natural& v, std::size_t m, const std::function<void()>& step = {});

}  // namespace numcore::kernel::detail
