#pragma once
// The number-theoretic transform the long products take, shared by its files: NaturalNtt.cpp (the
// three primes' convolutions), NaturalNttDecimal.cpp and NaturalNttBinary.cpp (products of
// decimal limbs and of limbs in base 2^32) and NaturalNttGarner.cpp (the residues recombined).
// Internal to the kernel: callers use Natural.h, tests NaturalDetail.h.
//
// Long products by a number-theoretic transform over three primes below 2^30, recombined by
// Garner's method. Lengths are 2^k or 3 2^k: the latter take one radix-3 layer over three
// transforms of length 2^k, the primes having 3 2^23 in p - 1. Butterflies use Montgomery
// products with lazy reduction: values stay in [0, 2p) through the passes and are brought to
// [0, p) once at the end. Twiddle tables are
// kept between calls; large transforms run depth first so each block stays in cache. An AVX2
// path is chosen at run time where the processor has it; both paths give the same residues.
#include "numcore/kernel/Crossovers.h"
#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TALLIX_NTT_AVX2 1
#endif

namespace numcore::kernel::detail {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

// Blocks of this many values are transformed stage after stage; above it, depth first.
inline constexpr std::size_t kBlock = crossover::kNttBlock;
// Twiddle tables are kept up to this transform length; longer ones build theirs per call.
inline constexpr std::size_t kKeptTwiddles = std::size_t(1) << 20;

#if TALLIX_NTT_AVX2
inline bool HasAvx2() { return CpuHasAvx2() && gNttVectors; }
#endif

template <U32 P, U32 G>
struct Field {
  static_assert(P < (U32(1) << 30), "lazy reduction needs 4p < 2^32");
  static constexpr U32 Inverse32() {
    U32 inv = P;  // Newton's iteration for p^-1 mod 2^32
    for (int i = 0; i < 5; ++i) inv *= 2u - P * inv;
    return inv;
  }
  static constexpr U32 kNegInv = 0u - Inverse32();
  static constexpr U32 kR = U32((U64(1) << 32) % P);
  static constexpr U32 kR2 = U32(U64(kR) * kR % P);
  static constexpr U32 k2P = 2 * P;

  // a * b / 2^32 mod p, in [0, 2p) for a * b < p * 2^32 (a < 4p, b < p; or both below 2p).
  static constexpr U32 MulLazy(U32 a, U32 b) {
    U64 t = U64(a) * b;
    U32 m = U32(t) * kNegInv;
    return U32((t + U64(m) * P) >> 32);
  }
  static constexpr U32 Fold2P(U32 x) { return x >= k2P ? x - k2P : x; }  // [0, 4p) -> [0, 2p)
  static constexpr U32 FoldP(U32 x) { return x >= P ? x - P : x; }       // [0, 2p) -> [0, p)
  static constexpr U32 Mul(U32 a, U32 b) { return FoldP(MulLazy(a, b)); }
  static constexpr U32 ToMont(U32 a) { return Mul(a, kR2); }
  static constexpr U32 PowPlain(U64 b, U64 e) {
    U64 r = 1;
    b %= P;
    while (e) {
      if (e & 1) r = r * b % P;
      b = b * b % P;
      e >>= 1;
    }
    return U32(r);
  }

  // t as `count` zeros.
  static void Zeros(std::vector<U32>& t, std::size_t count, bool paced) {
    if (!paced) return t.assign(count, 0);
    t.clear();
    PacedResize(t, count);
  }

  // tw[len + j] = w_{2len}^j in Montgomery form, j < len; the entries of one stage do not
  // depend on the transform length, so one table serves every length up to its size.
  // A table too long to keep is built outside the lock, with pace points as it goes.
  static void BuildTwiddles(std::vector<U32>& tw, std::size_t n) {
    n = std::max<std::size_t>(n, 2);  // a table of any size holds all its entries
    const bool paced = n > kKeptTwiddles;
    Zeros(tw, n, paced);
    for (std::size_t len = 1; len < n; len <<= 1) {
      const U32 w = PowPlain(G, (P - 1) / (2 * len));
      const U32 wm = ToMont(w);
      U32 cur = ToMont(1);
      for (std::size_t j = 0; j < len; ++j) {
        if (paced && (j & 0xFFFF) == 0xFFFF) Pace();
        tw[len + j] = cur;
        cur = Mul(cur, wm);
      }
    }
  }

  // The radix-3 layer of length 3m (m a power of two): t[2m + j] = w_{3m}^j and
  // t[3m + j] = w_{3m}^{2j} for j < m, for every m up to the one asked (4m values); a table
  // that is not kept holds that m's alone.
  static void BuildRadix3(std::vector<U32>& t, std::size_t m) {
    const bool paced = 4 * m > kKeptTwiddles;
    Zeros(t, 4 * m, paced);
    for (std::size_t len = paced ? m : 1; len <= m; len <<= 1) {
      const U32 wm = ToMont(PowPlain(G, (P - 1) / (3 * len)));
      const U32 w2m = Mul(wm, wm);
      U32 cur = ToMont(1), cur2 = cur;
      for (std::size_t j = 0; j < len; ++j) {
        if (paced && (j & 0xFFFF) == 0xFFFF) Pace();
        t[2 * len + j] = cur;
        t[3 * len + j] = cur2;
        cur = Mul(cur, wm);
        cur2 = Mul(cur2, w2m);
      }
    }
  }

  using Table = std::shared_ptr<const std::vector<U32>>;

  // A table of at least `size` values built by build(t, size), kept in slot up to
  // kKeptTwiddles values.
  template <class Build>
  static Table KeptTable(Table& slot, std::mutex& mutex, std::size_t size, std::size_t arg, Build build) {
    if (size > kKeptTwiddles) {
      auto t = std::make_shared<std::vector<U32>>();
      build(*t, arg);
      return t;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (!slot || slot->size() < size) {
      auto t = std::make_shared<std::vector<U32>>();
      build(*t, arg);
      slot = std::move(t);
    }
    return slot;
  }

  static Table Twiddles(std::size_t n) {
    static std::mutex mutex;
    static Table kept;
    return KeptTable(kept, mutex, n, n, BuildTwiddles);
  }

  static Table Radix3Twiddles(std::size_t m) {
    static std::mutex mutex;
    static Table kept;
    return KeptTable(kept, mutex, 4 * m, m, BuildRadix3);
  }

  // The roots a transform of length n (2^k or 3 2^k) takes: the power-of-two stages' table and,
  // for 3 2^k, the radix-3 layer's.
  struct Roots {
    std::size_t n = 0, m = 0;  // m: the power-of-two part (n = m or n = 3m)
    Table tw, r3;
    explicit Roots(std::size_t length) : n(length), m(length % 3 == 0 ? length / 3 : length) {
      tw = Twiddles(m);
      if (m != n) r3 = Radix3Twiddles(m);
    }
  };

  static constexpr U32 kOmega = ToMont(PowPlain(G, (P - 1) / 3));  // a cube root of one

  // --- one pass of butterflies over blocks of 2 len ----------------------------------------

  // kDif: a decimation-in-frequency butterfly (x + y, (x - y) w); otherwise one in time
  // (x + y w, x - y w).
  // The butterflies j in [from, to) of each block.
  template <bool kDif>
  static void PassScalar(U32* a, std::size_t n, std::size_t len, const U32* w, std::size_t from, std::size_t to) {
    for (std::size_t i = 0; i < n; i += 2 * len) {
      U32* x = a + i;
      U32* y = x + len;
      for (std::size_t j = from; j < to; ++j) {
        const U32 u = x[j];
        if constexpr (kDif) {
          const U32 v = y[j];
          x[j] = Fold2P(u + v);
          y[j] = MulLazy(u - v + k2P, w[j]);
        } else {
          const U32 v = MulLazy(y[j], w[j]);
          x[j] = Fold2P(u + v);
          y[j] = Fold2P(u - v + k2P);
        }
      }
    }
  }

#if TALLIX_NTT_AVX2
  __attribute__((target("avx2"))) static __m256i MulLazy8(__m256i a, __m256i b) {
    const __m256i p = _mm256_set1_epi64x(P), ni = _mm256_set1_epi64x(kNegInv);
    const __m256i te = _mm256_mul_epu32(a, b);
    const __m256i to = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), _mm256_srli_epi64(b, 32));
    const __m256i re = _mm256_add_epi64(te, _mm256_mul_epu32(_mm256_mul_epu32(te, ni), p));
    const __m256i ro = _mm256_add_epi64(to, _mm256_mul_epu32(_mm256_mul_epu32(to, ni), p));
    return _mm256_blend_epi32(_mm256_srli_epi64(re, 32), ro, 0xAA);
  }
  __attribute__((target("avx2"))) static __m256i Fold2P8(__m256i x) {
    return _mm256_min_epu32(x, _mm256_sub_epi32(x, _mm256_set1_epi32(int(k2P))));
  }
  __attribute__((target("avx2"))) static __m256i FoldP8(__m256i x) {
    return _mm256_min_epu32(x, _mm256_sub_epi32(x, _mm256_set1_epi32(int(P))));
  }

  template <bool kDif>
  __attribute__((target("avx2"))) static void PassAvx2(U32* a, std::size_t n, std::size_t len, const U32* w,
                                                       std::size_t from, std::size_t to) {
    const __m256i twoP = _mm256_set1_epi32(int(k2P));
    for (std::size_t i = 0; i < n; i += 2 * len) {
      U32* x = a + i;
      U32* y = x + len;
      for (std::size_t j = from; j < to; j += 8) {
        const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + j));
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + j));
        const __m256i wj = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + j));
        if constexpr (!kDif) v = MulLazy8(v, wj);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(x + j), Fold2P8(_mm256_add_epi32(u, v)));
        const __m256i d = _mm256_add_epi32(_mm256_sub_epi32(u, v), twoP);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(y + j), kDif ? MulLazy8(d, wj) : Fold2P8(d));
      }
    }
  }

  // The stages of length 4, 2 and 1 on pairs of 8-value registers: the halves of each butterfly
  // are gathered into x and y, and put back after.
  template <std::size_t L>
  __attribute__((target("avx2"))) static void Gather(__m256i a, __m256i b, __m256i& x, __m256i& y) {
    if constexpr (L == 4) {
      // The halves by insertions (x: the low halves of a and b, y: the high ones), which some
      // processors take in far fewer steps than a permutation across them.
      x = _mm256_inserti128_si256(a, _mm256_castsi256_si128(b), 1);
      y = _mm256_inserti128_si256(b, _mm256_extracti128_si256(a, 1), 0);
    } else if constexpr (L == 2) {
      x = _mm256_unpacklo_epi64(a, b);
      y = _mm256_unpackhi_epi64(a, b);
    } else {
      x = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), 0x88));
      y = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), 0xDD));
    }
  }
  template <std::size_t L>
  __attribute__((target("avx2"))) static void Scatter(__m256i x, __m256i y, __m256i& a, __m256i& b) {
    if constexpr (L == 4) {
      a = _mm256_inserti128_si256(x, _mm256_castsi256_si128(y), 1);
      b = _mm256_inserti128_si256(y, _mm256_extracti128_si256(x, 1), 0);
    } else if constexpr (L == 2) {
      a = _mm256_unpacklo_epi64(x, y);
      b = _mm256_unpackhi_epi64(x, y);
    } else {
      a = _mm256_unpacklo_epi32(x, y);
      b = _mm256_unpackhi_epi32(x, y);
    }
  }
  // Twiddles of the stages of length 4 and 2, laid out as Gather places the butterflies.
  __attribute__((target("avx2"))) static void SmallTwiddles(const U32* tw, __m256i& w4, __m256i& w2) {
    w4 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tw + 4)));
    w2 = _mm256_set1_epi64x(std::int64_t((U64(tw[3]) << 32) | tw[2]));
  }

  template <std::size_t L>
  __attribute__((target("avx2"))) static void DifStep(__m256i& a, __m256i& b, __m256i w) {
    __m256i x, y;
    Gather<L>(a, b, x, y);
    const __m256i d = _mm256_add_epi32(_mm256_sub_epi32(x, y), _mm256_set1_epi32(int(k2P)));
    x = Fold2P8(_mm256_add_epi32(x, y));
    y = L == 1 ? Fold2P8(d) : MulLazy8(d, w);  // the length-1 twiddle is one
    Scatter<L>(x, y, a, b);
  }

  template <std::size_t L>
  __attribute__((target("avx2"))) static void DitStep(__m256i& a, __m256i& b, __m256i w) {
    __m256i x, y;
    Gather<L>(a, b, x, y);
    if constexpr (L != 1) y = MulLazy8(y, w);
    const __m256i s = Fold2P8(_mm256_add_epi32(x, y));
    y = Fold2P8(_mm256_add_epi32(_mm256_sub_epi32(x, y), _mm256_set1_epi32(int(k2P))));
    Scatter<L>(s, y, a, b);
  }

  // Stages 4, 2, 1 of a forward transform, or 1, 2, 4 of an inverse one (n a multiple of 16).
  template <bool kForward>
  __attribute__((target("avx2"))) static void SmallStagesAvx2(U32* a, std::size_t n, const U32* tw) {
    __m256i w4, w2;
    SmallTwiddles(tw, w4, w2);
    for (std::size_t i = 0; i < n; i += 16) {
      __m256i* p = reinterpret_cast<__m256i*>(a + i);
      __m256i u = _mm256_loadu_si256(p), v = _mm256_loadu_si256(p + 1);
      if constexpr (kForward) {
        DifStep<4>(u, v, w4);
        DifStep<2>(u, v, w2);
        DifStep<1>(u, v, w2);
      } else {
        DitStep<1>(u, v, w2);
        DitStep<2>(u, v, w2);
        DitStep<4>(u, v, w4);
      }
      _mm256_storeu_si256(p, u);
      _mm256_storeu_si256(p + 1, v);
    }
  }

  // out[i] = a[i] * b[i] * s / 2^64, fully reduced; a, b in [0, 2p), s < p.
  // Returns how many it took (a multiple of 8).
  __attribute__((target("avx2"))) static std::size_t PointwiseAvx2(U32* a, const U32* b, std::size_t n, U32 s) {
    const __m256i sv = _mm256_set1_epi32(int(s));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
      const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + i), MulLazy8(MulLazy8(x, y), sv));
    }
    return i;
  }
#endif

  // The radix-3 layer over a[0..3m): for j < m the three-point transform of a[j], a[j + m],
  // a[j + 2m] with the cube root kOmega, the second and third outputs times w1[j] = w^j and
  // w2[j] = w^2j (w of order 3m): the forward layer, ahead of the three length-m transforms.
  // The inverse one (after them) takes the twiddles first: with the forward roots it is the
  // same layer read backwards. [0, 2p) in and out; j from `from` to `to`.
  template <bool kForward>
  static void Radix3Scalar(U32* a, std::size_t m, const U32* w1, const U32* w2, std::size_t from, std::size_t to) {
    for (std::size_t j = from; j < to; ++j) {
      U32 x0 = a[j], x1 = a[j + m], x2 = a[j + 2 * m];
      if constexpr (!kForward) {
        x1 = MulLazy(x1, w1[j]);
        x2 = MulLazy(x2, w2[j]);
      }
      const U32 s = Fold2P(Fold2P(x0 + x1) + x2);
      const U32 t = MulLazy(x1 - x2 + k2P, kOmega);         // (x1 - x2) omega, [0, 2p)
      const U32 y1 = Fold2P(x0 - x2 + k2P) + t;              // x0 + x1 omega + x2 omega^2, [0, 4p)
      const U32 y2 = Fold2P(x0 - x1 + k2P) + k2P - t;        // x0 + x1 omega^2 + x2 omega, (0, 4p)
      a[j] = s;
      if constexpr (kForward) {
        a[j + m] = MulLazy(y1, w1[j]);
        a[j + 2 * m] = MulLazy(y2, w2[j]);
      } else {
        a[j + m] = Fold2P(y1);
        a[j + 2 * m] = Fold2P(y2);
      }
    }
  }

#if TALLIX_NTT_AVX2
  template <bool kForward>
  __attribute__((target("avx2"))) static std::size_t Radix3Avx2(U32* a, std::size_t m, const U32* w1,
                                                                const U32* w2, std::size_t from, std::size_t to) {
    const __m256i twoP = _mm256_set1_epi32(int(k2P)), omega = _mm256_set1_epi32(int(kOmega));
    std::size_t j = from;
    for (; j + 8 <= to; j += 8) {
      auto* p0 = reinterpret_cast<__m256i*>(a + j);
      auto* p1 = reinterpret_cast<__m256i*>(a + j + m);
      auto* p2 = reinterpret_cast<__m256i*>(a + j + 2 * m);
      const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w1 + j));
      const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w2 + j));
      const __m256i x0 = _mm256_loadu_si256(p0);
      __m256i x1 = _mm256_loadu_si256(p1), x2 = _mm256_loadu_si256(p2);
      if constexpr (!kForward) {
        x1 = MulLazy8(x1, v1);
        x2 = MulLazy8(x2, v2);
      }
      const __m256i s = Fold2P8(_mm256_add_epi32(Fold2P8(_mm256_add_epi32(x0, x1)), x2));
      const __m256i t = MulLazy8(_mm256_add_epi32(_mm256_sub_epi32(x1, x2), twoP), omega);
      const __m256i y1 = _mm256_add_epi32(Fold2P8(_mm256_add_epi32(_mm256_sub_epi32(x0, x2), twoP)), t);
      const __m256i y2 = _mm256_sub_epi32(
          _mm256_add_epi32(Fold2P8(_mm256_add_epi32(_mm256_sub_epi32(x0, x1), twoP)), twoP), t);
      _mm256_storeu_si256(p0, s);
      if constexpr (kForward) {
        _mm256_storeu_si256(p1, MulLazy8(y1, v1));
        _mm256_storeu_si256(p2, MulLazy8(y2, v2));
      } else {
        _mm256_storeu_si256(p1, Fold2P8(y1));
        _mm256_storeu_si256(p2, Fold2P8(y2));
      }
    }
    return j;
  }
#endif

  // Long passes over the values go in slices (PacedSlices, multiples of 8 values), with a pace
  // point between two: the same values are computed the same way, in the same order.
  template <bool kForward>
  static void Radix3(U32* a, std::size_t m, const U32* r3) {
    Pace();
    const U32* w1 = r3 + 2 * m;
    const U32* w2 = r3 + 3 * m;
    PacedSlices(m, [&](std::size_t at, std::size_t count) {
      std::size_t j = at;
#if TALLIX_NTT_AVX2
      if (HasAvx2()) j = Radix3Avx2<kForward>(a, m, w1, w2, at, at + count);
#endif
      Radix3Scalar<kForward>(a, m, w1, w2, j, at + count);
      return true;
    });
  }

  template <bool kDif>
  static void Pass(U32* a, std::size_t n, std::size_t len, const U32* w) {
    const auto butterflies = [&](std::size_t from, std::size_t to) {
#if TALLIX_NTT_AVX2
      if (len >= 8 && HasAvx2()) return PassAvx2<kDif>(a, n, len, w, from, to);
#endif
      PassScalar<kDif>(a, n, len, w, from, to);
    };
    // Only the top passes of a long transform have a block longer than a slice.
    if (n != 2 * len) return butterflies(0, len);
    PacedSlices(len, [&](std::size_t at, std::size_t count) {
      butterflies(at, at + count);
      return true;
    });
  }

  static void Pointwise(U32* a, const U32* b, std::size_t n, U32 s) {
    PacedSlices(n, [&](std::size_t at, std::size_t count) {
      std::size_t i = at;
#if TALLIX_NTT_AVX2
      if (HasAvx2()) i += PointwiseAvx2(a + at, b + at, count, s);
#endif
      for (; i < at + count; ++i) a[i] = MulLazy(MulLazy(a[i], b[i]), s);
      return true;
    });
  }

  // Decimation in frequency: natural order in, bit-reversed order out; [0, 2p) in and out.
  static void Forward(U32* a, std::size_t n, const U32* tw) {
    if (n <= kBlock) {
      Pace();
      std::size_t len = n >> 1;
#if TALLIX_NTT_AVX2
      if (n >= 16 && HasAvx2()) {
        for (; len >= 8; len >>= 1) PassAvx2<true>(a, n, len, tw + len, 0, len);
        return SmallStagesAvx2<true>(a, n, tw);
      }
#endif
      for (; len >= 1; len >>= 1) Pass<true>(a, n, len, tw + len);
      return;
    }
    Pace();
    Pass<true>(a, n, n >> 1, tw + (n >> 1));
    Forward(a, n >> 1, tw);
    Forward(a + (n >> 1), n >> 1, tw);
  }

  // Decimation in time: bit-reversed order in, natural order out (unscaled).
  static void Inverse(U32* a, std::size_t n, const U32* tw) {
    if (n <= kBlock) {
      Pace();
      std::size_t len = 1;
#if TALLIX_NTT_AVX2
      if (n >= 16 && HasAvx2()) {
        SmallStagesAvx2<false>(a, n, tw);
        len = 8;
      }
#endif
      for (; len < n; len <<= 1) Pass<false>(a, n, len, tw + len);
      return;
    }
    Inverse(a, n >> 1, tw);
    Inverse(a + (n >> 1), n >> 1, tw);
    Pace();
    Pass<false>(a, n, n >> 1, tw + (n >> 1));
  }

  // A transform of length n = m or 3m (m a power of two): for 3m the radix-3 layer and three
  // of length m, each block of m values ending in bit-reversed order; the inverse mirrors it.
  static void Forward(U32* a, const Roots& r) {
    if (r.m == r.n) return Forward(a, r.n, r.tw->data());
    Radix3<true>(a, r.m, r.r3->data());
    for (std::size_t b = 0; b < 3; ++b) Forward(a + b * r.m, r.m, r.tw->data());
  }

  static void Inverse(U32* a, const Roots& r) {
    if (r.m == r.n) return Inverse(a, r.n, r.tw->data());
    for (std::size_t b = 0; b < 3; ++b) Inverse(a + b * r.m, r.m, r.tw->data());
    Radix3<false>(a, r.m, r.r3->data());
  }

  // The two Montgomery products of the pointwise step carry R^-2; the scale R^2 / n undoes them
  // and the length. One per length (2^k or 3 2^k), worked out once.
  static U32 Scale(std::size_t n) {
    static const auto table = [] {
      std::array<std::array<U32, 64>, 2> t{};
      for (std::size_t k = 0; k < 64; ++k) {
        const U32 inv = PowPlain(PowPlain(2, k), P - 2);
        t[0][k] = ToMont(ToMont(inv));
        t[1][k] = ToMont(ToMont(U32(U64(inv) * PowPlain(3, P - 2) % P)));
      }
      return t;
    }();
    return table[n % 3 == 0][std::size_t(__builtin_ctzll(n))];
  }

  // Cyclic convolution of a and b (length n, 2^k or 3 2^k) into out, modulo p, in [0, 2p);
  // spare holds n values of scratch.
  // Limbs of any 32-bit value (binary limbs) are taken wide, also to [0, 2p).
  static void Convolve(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n, U32* out,
                       U32* spare, bool wide = false) {
    const Roots roots(n);
    Load(a, na, n, out, wide);
    Forward(out, roots);
    const U32 scale = Scale(n);
    if (a == b && na == nb) {
      Pointwise(out, out, n, scale);
    } else {
      Load(b, nb, n, spare, wide);
      Forward(spare, roots);
      Pointwise(out, spare, n, scale);
    }
    // The inverse runs on the forward roots: that transform gives coefficient k at n - k (mod n)
    // (At), where the recombination reads it, and one table serves both directions.
    Inverse(out, roots);
  }

  // The forward transform of b at length n into dst (n values), as Convolve makes it, each
  // value times the scale (Montgomery's product by it): a product by it then takes one
  // Montgomery product a value.
  static void ForwardOf(const Limb* b, std::size_t nb, std::size_t n, U32* dst, bool wide) {
    const Roots roots(n);
    Load(b, nb, n, dst, wide);
    Forward(dst, roots);
    Times(dst, n, Scale(n));
  }

  // Convolve with b given by its scaled forward transform tb; a null a takes b times itself.
  static void ConvolveTransformed(const Limb* a, std::size_t na, const U32* tb, std::size_t n, U32* out, bool wide) {
    const Roots roots(n);
    if (a != nullptr) {
      Load(a, na, n, out, wide);
      Forward(out, roots);
      Times(out, tb, n);
    } else {
      // (tb s)^2 R^-1 times R^2 / s, R^-1: tb^2 s R^-2 as Convolve's pointwise step gives.
      const U64 s = Scale(n);
      const U32 undo = U32(U64(kR2) * PowPlain(s, P - 2) % P);
      PacedSlices(n, [&](std::size_t at, std::size_t count) {
        std::copy(tb + at, tb + at + count, out + at);
        return true;
      });
      Pointwise(out, out, n, undo);
    }
    Inverse(out, roots);
  }

#if TALLIX_NTT_AVX2
  // Times on eight values at a time; returns how many it took. b null: each times s.
  __attribute__((target("avx2"))) static std::size_t TimesAvx2(U32* a, const U32* b, std::size_t n, U32 s) {
    const __m256i sv = _mm256_set1_epi32(int(s));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      auto* p = reinterpret_cast<__m256i*>(a + i);
      const __m256i y = b ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)) : sv;
      _mm256_storeu_si256(p, MulLazy8(_mm256_loadu_si256(p), y));
    }
    return i;
  }
#endif

  // a[i] = a[i] s R^-1 (a in [0, 2p), s < p), to [0, 2p).
  static void Times(U32* a, std::size_t n, U32 s) {
    PacedSlices(n, [&](std::size_t at, std::size_t count) {
      std::size_t i = at;
#if TALLIX_NTT_AVX2
      if (HasAvx2()) i += TimesAvx2(a + at, nullptr, count, s);
#endif
      for (; i < at + count; ++i) a[i] = MulLazy(a[i], s);
      return true;
    });
  }

  // a[i] = a[i] b[i] R^-1 (both in [0, 2p)), to [0, 2p).
  static void Times(U32* a, const U32* b, std::size_t n) {
    PacedSlices(n, [&](std::size_t at, std::size_t count) {
      std::size_t i = at;
#if TALLIX_NTT_AVX2
      if (HasAvx2()) i += TimesAvx2(a + at, b + at, count, 0);
#endif
      for (; i < at + count; ++i) a[i] = MulLazy(a[i], b[i]);
      return true;
    });
  }

  // The limbs a[0..na) as the first pass takes them, zeros up to n.
  static void Load(const Limb* a, std::size_t na, std::size_t n, U32* out, bool wide) {
    PacedSlices(n, [&](std::size_t at, std::size_t count) {
      const std::size_t end = std::min(na, at + count);
      std::size_t i = at;
      if (wide) {
#if TALLIX_NTT_AVX2
        if (HasAvx2() && i < end) i += LoadWideAvx2(a + at, end - at, out + at);
#endif
        for (; i < end; ++i) out[i] = a[i] % P;
      } else {
#if TALLIX_NTT_AVX2
        if (HasAvx2() && i < end) i += LoadAvx2(a + at, end - at, out + at);
#endif
        for (; i < end; ++i) out[i] = Lazy(a[i]);
      }
      std::fill(out + i, out + at + count, 0);
      return true;
    });
  }

#if TALLIX_NTT_AVX2
  // Lazy on eight limbs at a time; returns how many it took (a multiple of 8).
  __attribute__((target("avx2"))) static std::size_t LoadAvx2(const Limb* a, std::size_t na, U32* out) {
    std::size_t i = 0;
    for (; i + 8 <= na; i += 8) {
      __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
      if constexpr (kBase > 4 * U64(P)) v = _mm256_min_epu32(v, _mm256_sub_epi32(v, _mm256_set1_epi32(int(4 * P))));
      if constexpr (kBase > 2 * U64(P)) v = _mm256_min_epu32(v, _mm256_sub_epi32(v, _mm256_set1_epi32(int(2 * P))));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
    }
    return i;
  }

  // Limbs in base 2^32 to [0, 2p) the same way, halving from the largest 2^k p below 2^32.
  __attribute__((target("avx2"))) static std::size_t LoadWideAvx2(const Limb* a, std::size_t na, U32* out) {
    constexpr U32 kTop = U32(std::bit_floor((U64(1) << 32) / P) * P);
    std::size_t i = 0;
    for (; i + 8 <= na; i += 8) {
      __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
      for (U32 m = kTop; m >= 2 * P; m /= 2) v = _mm256_min_epu32(v, _mm256_sub_epi32(v, _mm256_set1_epi32(int(m))));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
    }
    return i;
  }
#endif

  // v mod p, lazily: in [0, 2p), as the first pass takes it.
  static U32 Lazy(Limb v) {
    static_assert(kBase <= 8 * U64(P), "three halvings bring a limb below 2p");
    if constexpr (kBase > 4 * U64(P)) v = v >= 4 * P ? v - 4 * P : v;
    if constexpr (kBase > 2 * U64(P)) v = v >= 2 * P ? v - 2 * P : v;
    return v;
  }
};

// p - 1 = 45 2^23, 105 2^23 and 45 2^24: lengths 2^k and 3 2^k up to 2^23 for all three.
inline constexpr U32 kP1 = 377487361, kP2 = 880803841, kP3 = 754974721;
using F1 = Field<kP1, 7>;
using F2 = Field<kP2, 26>;
using F3 = Field<kP3, 11>;
inline constexpr std::size_t kLongest = std::size_t(1) << 23;
static_assert((kP1 - 1) % (3 * kLongest) == 0 && (kP2 - 1) % (3 * kLongest) == 0 &&
              (kP3 - 1) % (3 * kLongest) == 0);

// Scratch for the transforms, kept between products up to kKeptScratch values (1 MiB): a larger
// one costs little to map against its product, and held on it would add to the peak memory of
// every long calculation that follows. A product run from inside a pacing hook while another
// is under way gets a buffer of its own.
inline constexpr std::size_t kKeptScratch = std::size_t(1) << 18;

class Scratch {
public:
  explicit Scratch(std::size_t count) {
    if (count <= kKeptScratch && !busy_) {
      busy_ = true;
      held_ = true;
      if (kept_.size() < count) kept_.resize(count);
      data_ = kept_.data();
    } else {
      own_.reset(new U32[count]);  // every value is written before it is read
      data_ = own_.get();
      bytes_ = count * sizeof(U32);
    }
  }
  ~Scratch() {
    if (held_) busy_ = false;
    // A long product's buffer is freed on the dropping thread.
    if (own_ && bytes_ >= kDropInBackground) {
      std::shared_ptr<U32[]> buffer(own_.release());
      DropInBackground([buffer]() mutable { buffer.reset(); });
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  U32* data() const { return data_; }

private:
  static thread_local std::vector<U32> kept_;
  static thread_local bool busy_;
  std::unique_ptr<U32[]> own_;
  U32* data_ = nullptr;
  std::size_t bytes_ = 0;
  bool held_ = false;
};

// Where the convolutions leave coefficient k < n: at n - k (mod n).
inline std::size_t At(std::size_t k, std::size_t n) { return k == 0 ? 0 : n - k; }

// r[i] = carry + the parts of limb i; returns the carry out (every part below B, the carry at
// most 3, so the sum fits in 32 bits).
inline U32 CarryStep(U32 sum, Limb& r) {
  const U32 carry = U32(sum >= kBase) + U32(sum >= 2 * kBase) + U32(sum >= 3 * kBase);
  r = sum - carry * kBase;
  return carry;
}

// The residues of each coefficient (c[0..n), c[n..2n), c[2n..3n)) to its three limbs in place
// (NaturalNttGarner.cpp).
template <bool kBinary>
void Recombine(std::size_t n, std::size_t count, U32* c);

// The coefficients of a * b modulo x^n - 1 (n = 2^k or 3 2^k), each as three limbs
// d0 + d1 B + d2 B^2 in c[0..n), c[n..2n), c[2n..3n) at At(k, n); c holds 4n values. Only the
// first count coefficients are made. kBinary takes limbs in base 2^32 and leaves Garner's
// digits x1, x2, x3 for CarryBinary instead.
template <bool kBinary = false>
void Coefficients(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n,
                  std::size_t count, U32* c);

// The forward transforms of b at length n for the three primes (wide: limbs in base 2^32).
void Keep(const Limb* b, std::size_t nb, std::size_t n, bool wide, KeptTransform& t);

// The three primes' convolutions of a with the kept factor t into c (as Coefficients before
// Recombine).
void ConvolveKept(const Limb* a, std::size_t na, const KeptTransform& t, U32* c, bool wide);

}  // namespace numcore::kernel::detail
