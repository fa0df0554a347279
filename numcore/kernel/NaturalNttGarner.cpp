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

// floor(x / B) and x mod B for x < 2^60 in each 64-bit lane: the quotient rounded from x in
// double (one above at most), the remainder exact in integers and the quotient mended by it.
__attribute__((target("avx2"))) inline void DivBase4(__m256i x, __m256i& q, __m256i& rem) {
  const __m256i magic = _mm256_set1_epi64x(0x4330000000000000);  // 2^52's bits
  const __m256d two52 = _mm256_set1_pd(4503599627370496.0);
  const __m256i low = _mm256_and_si256(x, _mm256_set1_epi64x(0xffffffff));
  const __m256d dh = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(_mm256_srli_epi64(x, 32), magic)), two52);
  const __m256d dl = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(low, magic)), two52);
  const __m256d d = _mm256_add_pd(_mm256_mul_pd(dh, _mm256_set1_pd(4294967296.0)), dl);
  // x / B + 2^52 rounds to an integer: its low bits are the quotient, floor(x / B) or one more.
  const __m256d t = _mm256_add_pd(_mm256_mul_pd(d, _mm256_set1_pd(1e-9)), two52);
  q = _mm256_sub_epi64(_mm256_castpd_si256(t), magic);
  const __m256i base = _mm256_set1_epi64x(kBase);
  rem = _mm256_sub_epi64(x, _mm256_mul_epu32(q, base));
  const __m256i below = _mm256_cmpgt_epi64(_mm256_setzero_si256(), rem);
  rem = _mm256_add_epi64(rem, _mm256_and_si256(below, base));
  q = _mm256_add_epi64(q, below);
}

// The low 32 bits of the four lanes to at[0..4).
__attribute__((target("avx2"))) inline void StoreLow4(U32* at, __m256i v) {
  const __m256i pack = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, pack)));
}

// Garner's digits of four coefficients at a time to their three limbs in base B, as the scalar
// loop of Recombine; returns how many it took (a multiple of 4).
__attribute__((target("avx2"))) std::size_t ToBaseAvx2(U32* c1, U32* c2, U32* c3, std::size_t count) {
  const __m256i p1 = _mm256_set1_epi64x(kP1), lo12 = _mm256_set1_epi64x(kP12Lo), hi12 = _mm256_set1_epi64x(kP12Hi);
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256i x1 = _mm256_cvtepu32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c1 + i)));
    const __m256i x2 = _mm256_cvtepu32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c2 + i)));
    const __m256i x3 = _mm256_cvtepu32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c3 + i)));
    const __m256i s0 =
        _mm256_add_epi64(_mm256_add_epi64(x1, _mm256_mul_epu32(x2, p1)), _mm256_mul_epu32(x3, lo12));
    __m256i q0, d0, d2, d1;
    DivBase4(s0, q0, d0);
    DivBase4(_mm256_add_epi64(_mm256_mul_epu32(x3, hi12), q0), d2, d1);
    StoreLow4(c1 + i, d0);
    StoreLow4(c2 + i, d1);
    StoreLow4(c3 + i, d2);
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
        if (HasAvx2()) k += ToBaseAvx2(c1 + k, c2 + k, c3 + k, count);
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
