// Products of limbs in base 2^32 by the transform (the base-256 numbers' long products): whole
// products and those by a factor transformed once.
#include "numcore/kernel/NaturalNttField.h"

#include "numcore/kernel/Pace.h"

namespace numcore::kernel::detail {

bool NttFitsBinary(std::size_t na, std::size_t nb) {
  // Coefficients up to min(na, nb) (2^32 - 1)^2 stay below p1 p2 p3 for up to 2^22 limbs.
  return na + nb <= (std::size_t(1) << 23);
}

namespace {

// r[0..total) from the need coefficients' Garner digits (c as Recombine<true> leaves it): each
// coefficient x1 + p1 (x2 + p2 x3) goes straight into a running sum, 32 bits of it a limb.
void CarryBinary(const U32* c, std::size_t n, std::size_t need, std::size_t total, Limb* r) {
  using U128 = unsigned __int128;
  const auto value = [&](std::size_t k) {  // below p1 p2 p3 < 2^88
    const std::size_t i = At(k, n);
    const U64 t = c[n + i] + U64(kP2) * c[2 * n + i];  // < p2 p3 < 2^60
    return c[i] + U128(kP1) * t;
  };
  // Two coefficients a step, the second 32 bits up (below 2^121 with the carry): two limbs
  // out, and the carry is the sum's upper half, below 2^57.
  // The pairs in slices with a pace point between two.
  U64 carry = 0;
  PacedSlices(need / 2, [&](std::size_t at, std::size_t count) {
    for (std::size_t i = 2 * at; i < 2 * (at + count); i += 2) {
      const U128 sum = value(i) + (value(i + 1) << 32) + carry;
      r[i] = U32(sum);
      r[i + 1] = U32(U64(sum) >> 32);
      carry = U64(sum >> 64);
    }
    return true;
  }, kPaceSliceHeavy);
  std::size_t i = need / 2 * 2;
  U128 sum = carry;
  for (; i < need; ++i) {
    sum += value(i);
    r[i] = U32(sum);
    sum >>= 32;
  }
  for (; i < total; ++i) {
    r[i] = U32(sum);
    sum >>= 32;
  }
}

}  // namespace

void MulNttBinary(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  const std::size_t need = na + nb - 1;
  const std::size_t n = CyclicLength(need);
  Scratch scratch(4 * n);
  Coefficients<true>(a, na, b, nb, n, need, scratch.data());
  CarryBinary(scratch.data(), n, need, na + nb, r);
}

void TransformBinary(const Limb* b, std::size_t nb, std::size_t n, BinaryTransform& t) { Keep(b, nb, n, true, t); }

void MulTransformedBinary(const Limb* a, std::size_t na, const BinaryTransform& t, Limb* r) {
  const std::size_t n = t.n, nb = t.limbs;
  const std::size_t total = (a != nullptr ? na : nb) + nb, need = total - 1;
  Scratch scratch(4 * n);
  U32* c = scratch.data();
  ConvolveKept(a, na, t, c, true);
  Recombine<true>(n, need, c);
  CarryBinary(c, n, need, total, r);
}

}  // namespace numcore::kernel::detail
