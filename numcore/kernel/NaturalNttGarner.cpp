// Garner's step of the transform: the three residues of each coefficient to the digits of its
// mixed radix, then (for decimal limbs) to three limbs in base B.
#include "numcore/kernel/NaturalNttField.h"

#include "numcore/kernel/Pace.h"

namespace numcore::kernel::detail {

namespace {

// Garner's constants in Montgomery form, so each step is one lazy product (any 32-bit value
// times a constant below p). The residues come in below 2 pi; x1 is reduced first, the others
// are taken lazily: k2 p2 and k3 p3 added keep the differences from going below zero, and with
// the residue below 2 pi the sums stay below 2^32.
constexpr U32 kInv1Mod2 = F2::ToMont(F2::PowPlain(kP1, kP2 - 2));
constexpr U32 kInv12Mod3 = F3::ToMont(F3::PowPlain(U64(kP1) * kP2 % kP3, kP3 - 2));
constexpr U32 kP1Mod3 = F3::ToMont(kP1 % kP3);
constexpr U64 kP12Hi = U64(kP1) * kP2 / kBase, kP12Lo = U64(kP1) * kP2 % kBase;
constexpr U32 kK2 = 1, kK3 = 3;
static_assert(kP1 <= kK2 * U64(kP2) && (kK2 + 2) * U64(kP2) < (U64(1) << 32), "x1 against p2");
// x1 < p1 and y < 2 p3 come off c3 + k3 p3.
static_assert(kP1 + 2 * U64(kP3) <= kK3 * U64(kP3) && (kK3 + 2) * U64(kP3) < (U64(1) << 32), "x1, y against p3");
// Every coefficient below p1 p2 p3: base-2^32 limbs (2^32 - 1)^2 times the shorter factor's
// 2^22 limbs at most, and the decimal ones' three limbs below B.
static_assert((unsigned __int128)(kP1)*kP2 * kP3 > ((unsigned __int128)(0xFFFFFFFFu) * 0xFFFFFFFFu << 22));
static_assert((unsigned __int128)(kP1)*kP2 * kP3 < (unsigned __int128)(kBase)*kBase * kBase);

// Residues (below 2 pi) to the digits x1 < p1, x2 < p2, x3 < p3 of the mixed radix.
void Garner(U32& c1, U32& c2, U32& c3) {
  const U32 x1 = F1::FoldP(c1);
  const U32 x2 = F2::Mul(c2 + kK2 * kP2 - x1, kInv1Mod2);
  const U32 y = F3::MulLazy(x2, kP1Mod3);  // < 2 p3
  c3 = F3::Mul(c3 + kK3 * kP3 - x1 - y, kInv12Mod3);
  c1 = x1;
  c2 = x2;
}

#if TALLIX_NTT_AVX2
// The same on V's lanes; returns how many it took.
template <class V>
TALLIX_VECTOR_INLINE std::size_t GarnerVec(U32* c1, U32* c2, U32* c3, std::size_t count) {
  const auto six2 = V::Set32(kK2 * kP2), five3 = V::Set32(kK3 * kP3);
  const auto inv1 = V::Set32(kInv1Mod2), inv12 = V::Set32(kInv12Mod3), p1m3 = V::Set32(kP1Mod3);
  std::size_t i = 0;
  for (; i + V::k32 <= count; i += V::k32) {
    if ((i & 0xFFFF) == 0) Pace();
    const auto x1 = F1::FoldPV<V>(V::Load(c1 + i));
    const auto x2 = F2::FoldPV<V>(F2::MulLazyV<V>(V::Sub32(V::Add32(V::Load(c2 + i), six2), x1), inv1));
    const auto y = F3::MulLazyV<V>(x2, p1m3);
    const auto t = V::Sub32(V::Sub32(V::Add32(V::Load(c3 + i), five3), x1), y);
    V::Store(c1 + i, x1);
    V::Store(c2 + i, x2);
    V::Store(c3 + i, F3::FoldPV<V>(F3::MulLazyV<V>(t, inv12)));
  }
  return i;
}

// floor(x / B) and x mod B for x < 2^60 in each 64-bit lane of V: the quotient rounded from x
// in double (one above at most), the remainder exact in integers and the quotient mended by it.
template <class V>
TALLIX_VECTOR_INLINE void DivBase(typename V::T x, typename V::T& q, typename V::T& rem) {
  const auto magic = V::Set64(0x4330000000000000);  // 2^52's bits
  const auto two52 = V::SetD(4503599627370496.0);
  const auto dh = V::SubD(V::AsDouble(V::Or(V::High32(x), magic)), two52);
  const auto dl = V::SubD(V::AsDouble(V::Or(V::And(x, V::Set64(0xffffffff)), magic)), two52);
  const auto d = V::AddD(V::MulD(dh, V::SetD(4294967296.0)), dl);
  // x / B + 2^52 rounds to an integer: its low bits are the quotient, floor(x / B) or one more.
  q = V::Sub64(V::AsInt(V::AddD(V::MulD(d, V::SetD(1e-9)), two52)), magic);
  const auto base = V::Set64(kBase);
  rem = V::Sub64(x, V::MulEven(q, base));
  const auto below = V::Negative64(rem);
  rem = V::Add64(rem, V::And(below, base));
  q = V::Add64(q, below);
}

// Garner's digits of V's 64-bit lanes of coefficients at a time to their three limbs in base B,
// as the scalar loop of Recombine; returns how many it took.
template <class V>
TALLIX_VECTOR_INLINE std::size_t ToBaseVec(U32* c1, U32* c2, U32* c3, std::size_t count) {
  const auto p1 = V::Set64(kP1), lo12 = V::Set64(kP12Lo), hi12 = V::Set64(kP12Hi);
  std::size_t i = 0;
  for (; i + V::k64 <= count; i += V::k64) {
    const auto x1 = V::Widen(c1 + i), x2 = V::Widen(c2 + i), x3 = V::Widen(c3 + i);
    const auto s0 = V::Add64(V::Add64(x1, V::MulEven(x2, p1)), V::MulEven(x3, lo12));
    typename V::T q0, d0, d2, d1;
    DivBase<V>(s0, q0, d0);
    DivBase<V>(V::Add64(V::MulEven(x3, hi12), q0), d2, d1);
    V::Narrow(c1 + i, d0);
    V::Narrow(c2 + i, d1);
    V::Narrow(c3 + i, d2);
  }
  return i;
}
#endif
}  // namespace

// The residues of each coefficient (c[0..n), c[n..2n), c[2n..3n)) to its three limbs in place.
template <bool kBinary>
void Recombine(std::size_t n, std::size_t count, U32* c) {
  U32* c1 = c;
  U32* c2 = c1 + n;
  U32* c3 = c2 + n;
  // Garner: value = x1 + p1 * (x2 + p2 * x3) with xi < pi, each coefficient alone (it is below
  // p1 p2 p3 < B^3); the xi are kept in place of the residues, then written out in the base.
  // The first count coefficients lie at 0 and from n - count + 1 to n.
  const auto range = [&](std::size_t from, std::size_t end) {
    std::size_t i = from;
#if TALLIX_NTT_AVX2
    i += Widest(gNttVectors, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
      return GarnerVec<decltype(v)>(c1 + from, c2 + from, c3 + from, end - from);
    });
#endif
    for (; i < end; ++i) {
      if ((i & 0xFFFF) == 0) Pace();
      Garner(c1[i], c2[i], c3[i]);
    }
    if constexpr (!kBinary) {
      // In slices with a pace point between two; each inner loop stays without a test.
      PacedSlices(end - from, [&](std::size_t at, std::size_t count) {
        std::size_t k = from + at;
#if TALLIX_NTT_AVX2
        k += Widest(gNttVectors, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
          return ToBaseVec<decltype(v)>(c1 + k, c2 + k, c3 + k, count);
        });
#endif
        for (; k < from + at + count; ++k) {
          const U32 x1 = c1[k], x2 = c2[k], x3 = c3[k];
          // p1 p2 = kP12Hi B + kP12Lo: value = s0 + s1 B with s0 < 1.1 10^18 and s1 < 2.6 10^17.
          const U64 s0 = x1 + U64(kP1) * x2 + kP12Lo * x3, s1 = kP12Hi * x3;
          const U64 q0 = s0 / kBase, u = s1 + q0, d2 = u / kBase;
          c1[k] = U32(s0 - q0 * kBase);
          c2[k] = U32(u - d2 * kBase);
          c3[k] = U32(d2);
        }
        return true;
      }, kPaceSliceHeavy);
    }
  };
  if (count >= n) return range(0, n);
  if (count == 0) return;
  range(0, 1);
  range(n - count + 1, n);
}

template void Recombine<false>(std::size_t n, std::size_t count, U32* c);
template void Recombine<true>(std::size_t n, std::size_t count, U32* c);

}  // namespace numcore::kernel::detail
