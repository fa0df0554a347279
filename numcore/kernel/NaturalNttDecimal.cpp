// Products of decimal limbs by the transform: whole products, products modulo B^n - 1, and those
// by a factor transformed once.
#include "numcore/kernel/NaturalNttField.h"

#include "numcore/kernel/Pace.h"

#include <algorithm>

namespace numcore::kernel::detail {

bool NttFits(std::size_t na, std::size_t nb) {
  // Transform length limit 2^23 (shared by the three primes), and coefficient sums below
  // p1*p2*p3 (about 2.5e26), which holds for any operand shorter than 2.5e8 limbs.
  return na + nb <= (std::size_t(1) << 23);
}

namespace {

// r[0..n) from the n coefficients' three limbs (c as Recombine leaves it) modulo B^n - 1: the
// limbs wrap around, B^n being one.
void WrapLimbs(const U32* c, std::size_t n, Limb* r) {
  U32 carry = 0;
  // In slices with a pace point between two (as the carries of MulNtt).
  PacedSlices(n, [&](std::size_t at, std::size_t count) {
    std::size_t i = at;
    for (; i < at + count && i < 3; ++i) {
      const std::size_t k1 = i >= 1 ? i - 1 : n - 1, k2 = i >= 2 ? i - 2 : (i + 2 * n - 2) % n;
      const U32 sum = carry + c[At(i, n)] + c[n + At(k1, n)] + c[2 * n + At(k2, n)];
      carry = CarryStep(sum, r[i]);
    }
    // From limb 3 on no index wraps: At(k, n) is n - k for each.
    const U32* c1 = c + n;
    const U32* c2 = c1 + n + 1;
    const U32* c3 = c2 + n + 1;
    const auto limb = [&](std::size_t k, U32 in) {
      return CarryStep(in + c1[-std::ptrdiff_t(k)] + c2[-std::ptrdiff_t(k)] + c3[-std::ptrdiff_t(k)], r[k]);
    };
    // Two runs of carries side by side, the upper half's from zero: the lower half's carry out
    // then goes into the upper half's limbs.
    const std::size_t end = at + count, half = (end - i) / 2, mid = i + half;
    U32 upper = half == 0 ? carry : 0;
    for (std::size_t k = 0; k < half; ++k) {
      carry = limb(i + k, carry);
      upper = limb(mid + k, upper);
    }
    for (std::size_t k = mid + half; k < end; ++k) upper = limb(k, upper);
    if (half > 0) {
      for (std::size_t k = mid; carry != 0 && k < end; ++k) carry = CarryStep(r[k] + carry, r[k]);
      carry += upper;
    } else {
      carry = upper;
    }
    return true;
  }, kPaceSliceHeavy);
  while (carry != 0) {
    std::size_t i = 0;
    for (; carry != 0 && i < n; ++i) carry = CarryStep(r[i] + carry, r[i]);
  }
  // B^n - 1 itself is zero.
  if (std::all_of(r, r + n, [](Limb l) { return l == kBase - 1; })) std::fill(r, r + n, 0);
}

}  // namespace

void MulNtt(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  const std::size_t need = na + nb - 1;
  const std::size_t n = CyclicLength(need);
  Scratch scratch(4 * n);
  const U32* c = scratch.data();
  Coefficients(a, na, b, nb, n, need, scratch.data());
  U32 carry = 0;
  PacedSlices(na + nb, [&](std::size_t at, std::size_t count) {
    for (std::size_t i = at; i < at + count; ++i) {
      U32 sum = carry;
      if (i < need) sum += c[At(i, n)];
      if (i >= 1 && i - 1 < need) sum += c[n + At(i - 1, n)];
      if (i >= 2 && i - 2 < need) sum += c[2 * n + At(i - 2, n)];
      carry = CarryStep(sum, r[i]);
    }
    return true;
  }, kPaceSliceHeavy);
}

void MulCyclic(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n, Limb* r) {
  if (na == 0 || nb == 0) {
    std::fill(r, r + n, 0);
    return;
  }
  Scratch scratch(4 * n);
  const U32* c = scratch.data();
  Coefficients(a, na, b, nb, n, n, scratch.data());
  WrapLimbs(c, n, r);
}

void TransformDecimal(const Limb* b, std::size_t nb, std::size_t n, DecimalTransform& t) {
  Keep(b, nb, n, false, t);
}

void MulCyclicTransformed(const Limb* a, std::size_t na, const DecimalTransform& t, Limb* r) {
  const std::size_t n = t.n;
  if (na == 0 || t.limbs == 0) {
    std::fill(r, r + n, 0);
    return;
  }
  Scratch scratch(4 * n);
  U32* c = scratch.data();
  ConvolveKept(a, na, t, c, false);
  Recombine<false>(n, n, c);
  WrapLimbs(c, n, r);
}

}  // namespace numcore::kernel::detail
