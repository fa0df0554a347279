#pragma once
// The number-theoretic transform the long products take, shared by its files: NaturalNttField.cpp
// (the transform over one prime's field), NaturalNtt.cpp (the three primes' convolutions),
// NaturalNttDecimal.cpp and NaturalNttBinary.cpp (products of decimal limbs and of limbs in base
// 2^32) and NaturalNttGarner.cpp (the residues recombined).
// Internal to the kernel: callers use Natural.h, tests NaturalDetail.h.
//
// Long products by a number-theoretic transform over three primes below 2^30, recombined by
// Garner's method. Lengths are 2^k or 3 2^k. Values are kept in Montgomery form and reduced
// lazily: they stay in [0, 2p) through the passes.
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "numcore/kernel/Vectors.h"

#if TALLIX_KERNEL_VECTORS
#define TALLIX_NTT_AVX2 1
#endif

namespace numcore::kernel::detail {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

#if TALLIX_NTT_AVX2
inline bool HasAvx2() { return gNttVectors && gVectorWidth >= crossover::Vectors::kAvx2; }
inline bool HasAvx512() { return gNttVectors && gVectorWidth >= crossover::Vectors::kAvx512; }
#endif

// Arithmetic modulo the prime P (G generates its multiplicative group), in Montgomery form.
template <U32 P, U32 G>
struct Field {
  static_assert(P < (U32(1) << 30), "lazy reduction needs 4p < 2^32");
  static constexpr U32 kP = P, kG = G;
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

  static constexpr U32 kOmega = ToMont(PowPlain(G, (P - 1) / 3));  // a cube root of one

#if TALLIX_NTT_AVX2
  // The same on the lanes of V (Vectors.h).
  template <class V>
  TALLIX_VECTOR_INLINE static typename V::T MulLazyV(typename V::T a, typename V::T b) {
    const auto p = V::Set64(P), ni = V::Set64(kNegInv);
    const auto te = V::MulEven(a, b), to = V::MulEven(V::High32(a), V::High32(b));
    const auto re = V::Add64(te, V::MulEven(V::MulEven(te, ni), p));
    const auto ro = V::Add64(to, V::MulEven(V::MulEven(to, ni), p));
    return V::EvenOdd(V::High32(re), ro);
  }
  template <class V>
  TALLIX_VECTOR_INLINE static typename V::T Fold2PV(typename V::T x) {
    return V::Min32(x, V::Sub32(x, V::Set32(k2P)));
  }
  template <class V>
  TALLIX_VECTOR_INLINE static typename V::T FoldPV(typename V::T x) {
    return V::Min32(x, V::Sub32(x, V::Set32(P)));
  }
#endif
};

// p - 1 = 45 2^23, 105 2^23 and 45 2^24: lengths 2^k and 3 2^k up to 2^23 for all three.
inline constexpr U32 kP1 = 377487361, kP2 = 880803841, kP3 = 754974721;
using F1 = Field<kP1, 7>;
using F2 = Field<kP2, 26>;
using F3 = Field<kP3, 11>;
inline constexpr std::size_t kLongest = std::size_t(1) << 23;
static_assert((kP1 - 1) % (3 * kLongest) == 0 && (kP2 - 1) % (3 * kLongest) == 0 &&
              (kP3 - 1) % (3 * kLongest) == 0);

// Memory for values that vector loads read whole lines of: each block starts on a cache line.
template <class T>
struct OnLines {
  using value_type = T;
  static constexpr std::align_val_t kLine{64};
  OnLines() = default;
  template <class U>
  OnLines(const OnLines<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kLine)); }
  void deallocate(T* p, std::size_t) { ::operator delete(p, kLine); }
  friend bool operator==(const OnLines&, const OnLines&) { return true; }
};
using LineValues = std::vector<U32, OnLines<U32>>;

// The transform over the field F (NaturalNttField.cpp, made for F1, F2 and F3). Values in
// [0, 2p) in and out; long passes pause between slices.
template <class F>
struct Ntt {
  using Table = std::shared_ptr<const LineValues>;

  // The roots a transform of length n (2^k or 3 2^k) takes: the power-of-two stages' table and,
  // for 3 2^k, the radix-3 layer's.
  struct Roots {
    std::size_t n = 0, m = 0;  // m: the power-of-two part (n = m or n = 3m)
    Table tw, r3;
    explicit Roots(std::size_t length);
  };

  // Cyclic convolution of a and b (length n, 2^k or 3 2^k) into out, modulo p, in [0, 2p);
  // spare holds n values of scratch. Limbs of any 32-bit value (binary limbs) are taken wide.
  static void Convolve(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n, U32* out,
                       U32* spare, bool wide = false);
  // The forward transform of b at length n into dst (n values), scaled so that a product by it
  // takes one Montgomery product a value.
  static void ForwardOf(const Limb* b, std::size_t nb, std::size_t n, U32* dst, bool wide);
  // Convolve with b given by its scaled forward transform tb; a null a takes b times itself.
  static void ConvolveTransformed(const Limb* a, std::size_t na, const U32* tb, std::size_t n, U32* out, bool wide);

  // The steps by themselves. Forward: natural order in, each block of 2^k values in
  // bit-reversed order out; Inverse mirrors it (unscaled).
  static void Forward(U32* a, const Roots& r);
  static void Inverse(U32* a, const Roots& r);
  // The limbs a[0..na) as the first pass takes them, zeros up to n.
  static void Load(const Limb* a, std::size_t na, std::size_t n, U32* out, bool wide);
  // a[i] = a[i] s R^-1 (s < p).
  static void Times(U32* a, std::size_t n, U32 s);
  // a[i] = a[i] b[i] s R^-2 (s < p).
  static void Pointwise(U32* a, const U32* b, std::size_t n, U32 s);
  // The forward transform's radix-3 layer over a[0..3m) (r3: Roots::r3), and one pass of its
  // butterflies over blocks of 2 len (w: the stage's twiddles).
  static void ForwardRadix3(U32* a, std::size_t m, const U32* r3);
  static void ForwardPass(U32* a, std::size_t n, std::size_t len, const U32* w);
};

extern template struct Ntt<F1>;
extern template struct Ntt<F2>;
extern template struct Ntt<F3>;

// Scratch for the transforms, kept between products up to a size; a product run from inside a
// pacing hook while another is under way gets a buffer of its own (NaturalNtt.cpp).
class Scratch {
public:
  explicit Scratch(std::size_t count);
  ~Scratch();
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
