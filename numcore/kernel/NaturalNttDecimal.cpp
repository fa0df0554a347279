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

// r[k] for k in [from, to) from carry + c1[-k] + c2[-k] + c3[-k] (the coefficients' three limbs
// as the carries below read them); returns the carry out.
U32 CarryLimbs(const U32* c1, const U32* c2, const U32* c3, std::size_t from, std::size_t to, U32 carry, Limb* r) {
  for (std::size_t k = from; k < to; ++k)
    carry = CarryStep(carry + c1[-std::ptrdiff_t(k)] + c2[-std::ptrdiff_t(k)] + c3[-std::ptrdiff_t(k)], r[k]);
  return carry;
}

#if TALLIX_NTT_AVX2
// The same sixteen limbs at a time on AVX-512; those that a carry runs through within go limb by limb.
__attribute__((target("avx512f,avx512dq"))) U32 CarryLimbsAvx512(const U32* c1, const U32* c2, const U32* c3,
                                                                 std::size_t from, std::size_t to, U32 carry, Limb* r) {
  // The parts of limbs k .. k + 15 lie backwards from c[-k - 15].
  const __m512i reverse = _mm512_set_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  std::size_t k = from;
  for (; k + 16 <= to; k += 16) {
    const std::ptrdiff_t back = -std::ptrdiff_t(k + 15);
    const __m512i sum = _mm512_add_epi32(_mm512_add_epi32(V16::Load(c1 + back), V16::Load(c2 + back)), V16::Load(c3 + back));
    if (!CarrySixteen(_mm512_maskz_permutexvar_epi32(0xFFFF, reverse, sum), carry, r + k))
      carry = CarryLimbs(c1, c2, c3, k, k + 16, carry, r);
  }
  return CarryLimbs(c1, c2, c3, k, to, carry, r);
}
#endif

U32 CarryRun(const U32* c1, const U32* c2, const U32* c3, std::size_t from, std::size_t to, U32 carry, Limb* r) {
#if TALLIX_NTT_AVX2
  if (HasAvx512()) return CarryLimbsAvx512(c1, c2, c3, from, to, carry, r);
#endif
  return CarryLimbs(c1, c2, c3, from, to, carry, r);
}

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
#if TALLIX_NTT_AVX2
    if (HasAvx512()) {
      carry = CarryLimbsAvx512(c1, c2, c3, i, at + count, carry, r);
      return true;
    }
#endif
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
    const auto limb = [&](std::size_t i) {
      U32 sum = carry;
      if (i < need) sum += c[At(i, n)];
      if (i >= 1 && i - 1 < need) sum += c[n + At(i - 1, n)];
      if (i >= 2 && i - 2 < need) sum += c[2 * n + At(i - 2, n)];
      carry = CarryStep(sum, r[i]);
    };
    const std::size_t end = at + count, from = std::min(std::max<std::size_t>(at, 3), end);
    for (std::size_t i = at; i < from; ++i) limb(i);
    // From limb 3 to the last coefficient each limb has its three parts, none wrapped.
    const std::size_t whole = std::max(from, std::min(end, need));
    carry = CarryRun(c + n, c + 2 * n + 1, c + 3 * n + 2, from, whole, carry, r);
    for (std::size_t i = whole; i < end; ++i) limb(i);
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
