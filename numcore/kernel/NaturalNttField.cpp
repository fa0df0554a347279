// The transform over one prime's field (NaturalNttField.h): twiddle tables, the passes of
// butterflies, the radix-3 layer, the pointwise steps and the loading of limbs, scalar and on the
// vector code in force (Vectors.h: AVX2 or AVX-512).
//
// Lengths 3 2^k take one radix-3 layer over three transforms of length 2^k, the primes having
// 3 2^23 in p - 1. Butterflies use Montgomery products with lazy reduction: values stay in
// [0, 2p) through the passes and are brought to [0, p) once at the end. Twiddle tables are kept
// between calls; large transforms run depth first so each block stays in cache. The vector code
// is chosen at run time from the table in force and the processor; every path gives the same
// residues.
//
// The passes live here with internal linkage, so the hot loops inline into one another; the
// entry points of Ntt<F> call into them.
#include "numcore/kernel/NaturalNttField.h"

#include "numcore/kernel/Crossovers.h"
#include "numcore/kernel/Pace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>

namespace numcore::kernel::detail {

namespace {

// Twiddle tables are kept up to this transform length; longer ones build theirs per call.
constexpr std::size_t kKeptTwiddles = std::size_t(1) << 20;

// The last five stages on AVX-512 take 32 values at a time in two registers x and y, the first
// and the second halves of stage L's butterflies: lane k of x (t = k) or of y (t = 16 + k)
// holds the value at SmallPos(L, t); SmallLane is the inverse. Stage 16's order is the natural one.
constexpr int SmallPos(int len, int t) { return t % 16 / len * 2 * len + t % 16 % len + t / 16 * len; }
constexpr int SmallLane(int len, int q) {
  const int r = q % (2 * len);
  return q / (2 * len) * len + r % len + (r >= len ? 16 : 0);
}
// The lanes of (x, y) in stage `from`'s order that make x and y in stage `to`'s.
struct SmallOrder {
  alignas(64) int x[16];
  alignas(64) int y[16];
};
constexpr SmallOrder Reordering(int from, int to) {
  SmallOrder o{};
  for (int k = 0; k < 16; ++k) {
    o.x[k] = SmallLane(from, SmallPos(to, k));
    o.y[k] = SmallLane(from, SmallPos(to, 16 + k));
  }
  return o;
}
static_assert(Reordering(16, 16).x[5] == 5 && Reordering(16, 16).y[5] == 21 && Reordering(16, 1).y[0] == 1 &&
              Reordering(1, 16).x[1] == 16 && Reordering(8, 4).x[4] == 16);

template <class F>
struct FieldPasses : F {
  static constexpr U32 P = F::kP, G = F::kG;
  using F::Fold2P;
  using F::k2P;
  using F::kOmega;
  using F::kR2;
  using F::Mul;
  using F::MulLazy;
  using F::PowPlain;
  using F::ToMont;
#if TALLIX_NTT_AVX2
  template <class V>
  TALLIX_VECTOR_INLINE static typename V::T MulLazyV(typename V::T a, typename V::T b) {
    return F::template MulLazyV<V>(a, b);
  }
  template <class V>
  TALLIX_VECTOR_INLINE static typename V::T Fold2PV(typename V::T x) {
    return F::template Fold2PV<V>(x);
  }
#endif
  using Table = typename Ntt<F>::Table;
  using Roots = typename Ntt<F>::Roots;

  // t as `count` zeros, made in slices with a pace point between two when long.
  static void Zeros(LineValues& t, std::size_t count) {
    t.clear();
    PacedResize(t, count);
  }

  // tw[len + j] = w_{2len}^j in Montgomery form, j < len; the entries of one stage do not
  // depend on the transform length, so one table serves every length up to its size.
  static void BuildTwiddles(LineValues& tw, std::size_t n) {
    n = std::max<std::size_t>(n, 2);  // a table of any size holds all its entries
    Zeros(tw, n);
    for (std::size_t len = 1; len < n; len <<= 1) {
      const U32 w = PowPlain(G, (P - 1) / (2 * len));
      const U32 wm = ToMont(w);
      U32 cur = ToMont(1);
      for (std::size_t j = 0; j < len; ++j) {
        if ((j & 0xFFFF) == 0xFFFF) Pace();
        tw[len + j] = cur;
        cur = Mul(cur, wm);
      }
    }
  }

  // The radix-3 layer of length 3m (m a power of two): t[2m + j] = w_{3m}^j and
  // t[3m + j] = w_{3m}^{2j} for j < m, for every m up to the one asked (4m values); a table
  // that is not kept holds that m's alone.
  static void BuildRadix3(LineValues& t, std::size_t m) {
    const bool kept = 4 * m <= kKeptTwiddles;
    Zeros(t, 4 * m);
    for (std::size_t len = kept ? 1 : m; len <= m; len <<= 1) {
      const U32 wm = ToMont(PowPlain(G, (P - 1) / (3 * len)));
      const U32 w2m = Mul(wm, wm);
      U32 cur = ToMont(1), cur2 = cur;
      for (std::size_t j = 0; j < len; ++j) {
        if ((j & 0xFFFF) == 0xFFFF) Pace();
        t[2 * len + j] = cur;
        t[3 * len + j] = cur2;
        cur = Mul(cur, wm);
        cur2 = Mul(cur2, w2m);
      }
    }
  }

  // A table of at least `size` values built by build(t, size), kept in slot up to
  // kKeptTwiddles values. Tables are built outside the lock, with pace points as they go (the
  // first touch of a table's pages alone takes tens of milliseconds): a product run from a
  // pacing hook may take the same table meanwhile. Of two built at once the longer is kept.
  template <class Build>
  static Table KeptTable(Table& slot, std::mutex& mutex, std::size_t size, std::size_t arg, Build build) {
    if (size > kKeptTwiddles) {
      auto t = std::make_shared<LineValues>();
      build(*t, arg);
      return t;
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (slot && slot->size() >= size) return slot;
    }
    auto t = std::make_shared<LineValues>();
    build(*t, arg);
    std::lock_guard<std::mutex> lock(mutex);
    if (!slot || slot->size() < t->size()) slot = std::move(t);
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
  // PassScalar on V's lanes, from `from` while a whole vector fits before `to`; returns where it
  // stopped (the same in every block).
  template <class V, bool kDif>
  TALLIX_VECTOR_INLINE static std::size_t PassVec(U32* a, std::size_t n, std::size_t len, const U32* w,
                                                  std::size_t from, std::size_t to) {
    const auto twoP = V::Set32(k2P);
    std::size_t j = from;
    for (std::size_t i = 0; i < n; i += 2 * len) {
      U32* x = a + i;
      U32* y = x + len;
      for (j = from; j + V::k32 <= to; j += V::k32) {
        const auto u = V::Load(x + j), wj = V::Load(w + j);
        auto v = V::Load(y + j);
        if constexpr (!kDif) v = MulLazyV<V>(v, wj);
        V::Store(x + j, Fold2PV<V>(V::Add32(u, v)));
        const auto d = V::Add32(V::Sub32(u, v), twoP);
        V::Store(y + j, kDif ? MulLazyV<V>(d, wj) : Fold2PV<V>(d));
      }
    }
    return j;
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
  // The inverse of Gather: the same shuffles for L = 4 and 2, interleaving for L = 1.
  template <std::size_t L>
  __attribute__((target("avx2"))) static void Scatter(__m256i x, __m256i y, __m256i& a, __m256i& b) {
    if constexpr (L == 1) {
      a = _mm256_unpacklo_epi32(x, y);
      b = _mm256_unpackhi_epi32(x, y);
    } else {
      Gather<L>(x, y, a, b);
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
    x = Fold2PV<V8>(_mm256_add_epi32(x, y));
    y = L == 1 ? Fold2PV<V8>(d) : MulLazyV<V8>(d, w);  // the length-1 twiddle is one
    Scatter<L>(x, y, a, b);
  }

  template <std::size_t L>
  __attribute__((target("avx2"))) static void DitStep(__m256i& a, __m256i& b, __m256i w) {
    __m256i x, y;
    Gather<L>(a, b, x, y);
    if constexpr (L != 1) y = MulLazyV<V8>(y, w);
    const __m256i s = Fold2PV<V8>(_mm256_add_epi32(x, y));
    y = Fold2PV<V8>(_mm256_add_epi32(_mm256_sub_epi32(x, y), _mm256_set1_epi32(int(k2P))));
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

  // x and y of stage `from`'s order put in stage `to`'s by one permutation each.
  template <int kFrom, int kTo>
  __attribute__((target("avx512f,avx512dq"), always_inline)) static inline void Reorder(__m512i& x, __m512i& y) {
    static constexpr SmallOrder kOrder = Reordering(kFrom, kTo);
    const __m512i ix = _mm512_load_si512(kOrder.x), iy = _mm512_load_si512(kOrder.y);
    const __m512i nx = _mm512_permutex2var_epi32(x, ix, y);
    y = _mm512_permutex2var_epi32(x, iy, y);
    x = nx;
  }

  // One stage's butterflies on x and y (w: their twiddles; kOne: all of them one).
  template <bool kDif, bool kOne>
  __attribute__((target("avx512f,avx512dq"), always_inline)) static inline void Step512(__m512i& x, __m512i& y,
                                                                                         __m512i w) {
    const __m512i twoP = V16::Set32(k2P);
    if constexpr (kDif) {
      const __m512i d = V16::Add32(V16::Sub32(x, y), twoP);
      x = Fold2PV<V16>(V16::Add32(x, y));
      y = kOne ? Fold2PV<V16>(d) : MulLazyV<V16>(d, w);
    } else {
      if constexpr (!kOne) y = MulLazyV<V16>(y, w);
      const __m512i s = Fold2PV<V16>(V16::Add32(x, y));
      y = Fold2PV<V16>(V16::Add32(V16::Sub32(x, y), twoP));
      x = s;
    }
  }

  // The twiddles of stages 16, 8, 4 and 2 in the order SmallStagesAvx512 takes them (lane k of
  // stage L: w[L + k mod L]), the same for every length: made once.
  struct LaneTwiddles {
    alignas(64) U32 w[4][16];
  };
  static const LaneTwiddles& SmallTwiddles512() {
    static const LaneTwiddles t = [] {
      LineValues tw;
      BuildTwiddles(tw, 32);
      LaneTwiddles l{};
      for (std::size_t s = 0, len = 16; len >= 2; ++s, len >>= 1)
        for (std::size_t k = 0; k < 16; ++k) l.w[s][k] = tw[len + k % len];
      return l;
    }();
    return t;
  }

  // Stages 16, 8, 4, 2, 1 of a forward transform, or 1, 2, 4, 8, 16 of an inverse one (n a
  // multiple of 32), 32 values at a time, each loaded and stored once.
  template <bool kForward>
  __attribute__((target("avx512f,avx512dq"))) static void SmallStagesAvx512(U32* a, std::size_t n) {
    const auto& w = SmallTwiddles512().w;
    const __m512i w16 = _mm512_load_si512(w[0]), w8 = _mm512_load_si512(w[1]), w4 = _mm512_load_si512(w[2]),
                  w2 = _mm512_load_si512(w[3]), one = _mm512_setzero_si512();
    for (std::size_t i = 0; i < n; i += 32) {
      __m512i x = _mm512_loadu_si512(a + i), y = _mm512_loadu_si512(a + i + 16);
      if constexpr (kForward) {
        Step512<true, false>(x, y, w16);
        Reorder<16, 8>(x, y);
        Step512<true, false>(x, y, w8);
        Reorder<8, 4>(x, y);
        Step512<true, false>(x, y, w4);
        Reorder<4, 2>(x, y);
        Step512<true, false>(x, y, w2);
        Reorder<2, 1>(x, y);
        Step512<true, true>(x, y, one);
        Reorder<1, 16>(x, y);
      } else {
        Reorder<16, 1>(x, y);
        Step512<false, true>(x, y, one);
        Reorder<1, 2>(x, y);
        Step512<false, false>(x, y, w2);
        Reorder<2, 4>(x, y);
        Step512<false, false>(x, y, w4);
        Reorder<4, 8>(x, y);
        Step512<false, false>(x, y, w8);
        Reorder<8, 16>(x, y);
        Step512<false, false>(x, y, w16);
      }
      _mm512_storeu_si512(a + i, x);
      _mm512_storeu_si512(a + i + 16, y);
    }
  }

  // On V's lanes: a[i] = a[i] b[i] R^-1, or a[i] s R^-1 for a null b; kScaled: that times s R^-1
  // besides. Returns how many it took.
  template <class V, bool kScaled>
  TALLIX_VECTOR_INLINE static std::size_t TimesVec(U32* a, const U32* b, std::size_t n, U32 s) {
    const auto sv = V::Set32(s);
    std::size_t i = 0;
    for (; i + V::k32 <= n; i += V::k32) {
      const auto x = MulLazyV<V>(V::Load(a + i), b ? V::Load(b + i) : sv);
      V::Store(a + i, kScaled ? MulLazyV<V>(x, sv) : x);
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
  template <class V, bool kForward>
  TALLIX_VECTOR_INLINE static std::size_t Radix3Vec(U32* a, std::size_t m, const U32* w1, const U32* w2,
                                                    std::size_t from, std::size_t to) {
    const auto twoP = V::Set32(k2P), omega = V::Set32(kOmega);
    std::size_t j = from;
    for (; j + V::k32 <= to; j += V::k32) {
      U32* p0 = a + j;
      U32* p1 = p0 + m;
      U32* p2 = p1 + m;
      const auto v1 = V::Load(w1 + j), v2 = V::Load(w2 + j), x0 = V::Load(p0);
      auto x1 = V::Load(p1), x2 = V::Load(p2);
      if constexpr (!kForward) {
        x1 = MulLazyV<V>(x1, v1);
        x2 = MulLazyV<V>(x2, v2);
      }
      const auto s = Fold2PV<V>(V::Add32(Fold2PV<V>(V::Add32(x0, x1)), x2));
      const auto t = MulLazyV<V>(V::Add32(V::Sub32(x1, x2), twoP), omega);
      const auto y1 = V::Add32(Fold2PV<V>(V::Add32(V::Sub32(x0, x2), twoP)), t);
      const auto y2 = V::Sub32(V::Add32(Fold2PV<V>(V::Add32(V::Sub32(x0, x1), twoP)), twoP), t);
      V::Store(p0, s);
      V::Store(p1, kForward ? MulLazyV<V>(y1, v1) : Fold2PV<V>(y1));
      V::Store(p2, kForward ? MulLazyV<V>(y2, v2) : Fold2PV<V>(y2));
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
      j = Widest(gNttVectors, j, [&](auto v) TALLIX_VECTOR_LAMBDA {
        return Radix3Vec<decltype(v), kForward>(a, m, w1, w2, at, at + count);
      });
#endif
      Radix3Scalar<kForward>(a, m, w1, w2, j, at + count);
      return true;
    });
  }

  // The butterflies j in [from, to) of each block over blocks of 2 len, on the widest vector
  // code in force that a block's half fills (from and to multiples of 8).
  template <bool kDif>
  static void Butterflies(U32* a, std::size_t n, std::size_t len, const U32* w, std::size_t from, std::size_t to) {
    std::size_t j = from;
#if TALLIX_NTT_AVX2
    if (len >= 16 && HasAvx512())
      j = OnAvx512([&](auto v) TALLIX_VECTOR_LAMBDA { return PassVec<decltype(v), kDif>(a, n, len, w, j, to); });
    if (len >= 8 && HasAvx2())
      j = OnAvx2([&](auto v) TALLIX_VECTOR_LAMBDA { return PassVec<decltype(v), kDif>(a, n, len, w, j, to); });
#endif
    PassScalar<kDif>(a, n, len, w, j, to);
  }

  template <bool kDif>
  static void Pass(U32* a, std::size_t n, std::size_t len, const U32* w) {
    // Only the top passes of a long transform have a block longer than a slice.
    if (n != 2 * len) return Butterflies<kDif>(a, n, len, w, 0, len);
    PacedSlices(len, [&](std::size_t at, std::size_t count) {
      Butterflies<kDif>(a, n, len, w, at, at + count);
      return true;
    });
  }

  static void Pointwise(U32* a, const U32* b, std::size_t n, U32 s) {
    PacedSlices(n, [&](std::size_t at, std::size_t count) {
      std::size_t i = at;
#if TALLIX_NTT_AVX2
      i += Widest(gNttVectors, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
        return TimesVec<decltype(v), true>(a + at, b + at, count, s);
      });
#endif
      for (; i < at + count; ++i) a[i] = MulLazy(MulLazy(a[i], b[i]), s);
      return true;
    });
  }

  // Decimation in frequency: natural order in, bit-reversed order out; [0, 2p) in and out.
  static void Forward(U32* a, std::size_t n, const U32* tw) {
    if (n <= gNttBlock) {
      Pace();
      std::size_t len = n >> 1;
#if TALLIX_NTT_AVX2
      if (n >= 32 && HasAvx512()) {
        for (; len >= 32; len >>= 1) Butterflies<true>(a, n, len, tw + len, 0, len);
        return SmallStagesAvx512<true>(a, n);
      }
      if (n >= 16 && HasAvx2()) {
        for (; len >= 8; len >>= 1) Butterflies<true>(a, n, len, tw + len, 0, len);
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
    if (n <= gNttBlock) {
      Pace();
      std::size_t len = 1;
#if TALLIX_NTT_AVX2
      if (n >= 32 && HasAvx512()) {
        SmallStagesAvx512<false>(a, n);
        len = 32;
      } else if (n >= 16 && HasAvx2()) {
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
      }, FreshSlice<U32>());
      Pointwise(out, out, n, undo);
    }
    Inverse(out, roots);
  }

  // a[i] = a[i] s R^-1 (a in [0, 2p), s < p), to [0, 2p).
  static void Times(U32* a, std::size_t n, U32 s) {
    PacedSlices(n, [&](std::size_t at, std::size_t count) {
      std::size_t i = at;
#if TALLIX_NTT_AVX2
      i += Widest(gNttVectors, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
        return TimesVec<decltype(v), false>(a + at, nullptr, count, s);
      });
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
      i += Widest(gNttVectors, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
        return TimesVec<decltype(v), false>(a + at, b + at, count, 0);
      });
#endif
      for (; i < at + count; ++i) a[i] = MulLazy(a[i], b[i]);
      return true;
    });
  }

  // The limbs a[0..na) as the first pass takes them, zeros up to n. out is most often fresh
  // scratch, whose first touch costs more than the work: fresh memory's slices.
  static void Load(const Limb* a, std::size_t na, std::size_t n, U32* out, bool wide) {
    PacedSlices(n, [&](std::size_t at, std::size_t count) {
      const std::size_t end = std::min(na, at + count);
      std::size_t i = at;
      if (wide) {
#if TALLIX_NTT_AVX2
        if (i < end)
          i += Widest(gNttVectors, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
            return LoadVec<decltype(v), true>(a + at, end - at, out + at);
          });
#endif
        for (; i < end; ++i) out[i] = a[i] % P;
      } else {
#if TALLIX_NTT_AVX2
        if (i < end)
          i += Widest(gNttVectors, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
            return LoadVec<decltype(v), false>(a + at, end - at, out + at);
          });
#endif
        for (; i < end; ++i) out[i] = Lazy(a[i]);
      }
      std::fill(out + i, out + at + count, 0);
      return true;
    }, FreshSlice<U32>());
  }

#if TALLIX_NTT_AVX2
  // Lazy on V's lanes; returns how many it took. Wide: limbs in base 2^32 to [0, 2p) the same
  // way, halving from the largest 2^k p below 2^32.
  template <class V, bool kWide>
  TALLIX_VECTOR_INLINE static std::size_t LoadVec(const Limb* a, std::size_t na, U32* out) {
    constexpr U32 kTop = kWide ? U32(std::bit_floor((U64(1) << 32) / P) * P) : kBase > 4 * U64(P) ? 4 * P : 2 * P;
    std::size_t i = 0;
    for (; i + V::k32 <= na; i += V::k32) {
      auto v = V::Load(a + i);
      if constexpr (kWide || kBase > 2 * U64(P))
        for (U32 m = kTop; m >= 2 * P; m /= 2) v = V::Min32(v, V::Sub32(v, V::Set32(m)));
      V::Store(out + i, v);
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

}  // namespace

template <class F>
Ntt<F>::Roots::Roots(std::size_t length) : n(length), m(length % 3 == 0 ? length / 3 : length) {
  tw = FieldPasses<F>::Twiddles(m);
  if (m != n) r3 = FieldPasses<F>::Radix3Twiddles(m);
}

template <class F>
void Ntt<F>::Convolve(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n, U32* out,
                      U32* spare, bool wide) {
  FieldPasses<F>::Convolve(a, na, b, nb, n, out, spare, wide);
}

template <class F>
void Ntt<F>::ForwardOf(const Limb* b, std::size_t nb, std::size_t n, U32* dst, bool wide) {
  FieldPasses<F>::ForwardOf(b, nb, n, dst, wide);
}

template <class F>
void Ntt<F>::ConvolveTransformed(const Limb* a, std::size_t na, const U32* tb, std::size_t n, U32* out, bool wide) {
  FieldPasses<F>::ConvolveTransformed(a, na, tb, n, out, wide);
}

template <class F>
void Ntt<F>::Forward(U32* a, const Roots& r) {
  FieldPasses<F>::Forward(a, r);
}

template <class F>
void Ntt<F>::Inverse(U32* a, const Roots& r) {
  FieldPasses<F>::Inverse(a, r);
}

template <class F>
void Ntt<F>::Load(const Limb* a, std::size_t na, std::size_t n, U32* out, bool wide) {
  FieldPasses<F>::Load(a, na, n, out, wide);
}

template <class F>
void Ntt<F>::Times(U32* a, std::size_t n, U32 s) {
  FieldPasses<F>::Times(a, n, s);
}

template <class F>
void Ntt<F>::Pointwise(U32* a, const U32* b, std::size_t n, U32 s) {
  FieldPasses<F>::Pointwise(a, b, n, s);
}

template <class F>
void Ntt<F>::ForwardRadix3(U32* a, std::size_t m, const U32* r3) {
  FieldPasses<F>::template Radix3<true>(a, m, r3);
}

template <class F>
void Ntt<F>::ForwardPass(U32* a, std::size_t n, std::size_t len, const U32* w) {
  FieldPasses<F>::template Pass<true>(a, n, len, w);
}

template struct Ntt<F1>;
template struct Ntt<F2>;
template struct Ntt<F3>;

}  // namespace numcore::kernel::detail
