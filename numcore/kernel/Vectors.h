#pragma once
// The kernel's vector code written once for two widths: V8 (AVX2, eight 32-bit lanes) and V16
// (AVX-512, sixteen). A loop written against V's operations (TALLIX_VECTOR_INLINE, no target of
// its own) is instantiated for each and called through OnAvx2 / OnAvx512, whose target lets the
// operations inline into it; the caller picks the width in force (Widest). Internal to the kernel.
#include "numcore/kernel/NaturalDetail.h"

#include <cstddef>
#include <cstdint>

// clang refuses vectors handed between frames of other targets before they are inlined, so its
// builds (the fuzz targets) take the portable code.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define TALLIX_KERNEL_VECTORS 1
// The loops take and give vectors before they are inlined into a frame with the target.
#pragma GCC diagnostic ignored "-Wpsabi"
#define TALLIX_VECTOR_INLINE __attribute__((always_inline)) inline
#define TALLIX_VECTOR_LAMBDA __attribute__((always_inline))
#define TALLIX_AVX2 __attribute__((target("avx2"))) inline
#define TALLIX_AVX512 __attribute__((target("avx512f,avx512dq"))) inline

namespace numcore::kernel::detail {

struct V8 {
  using T = __m256i;
  static constexpr std::size_t k32 = 8, k64 = 4;
  static TALLIX_AVX2 T Load(const void* p) { return _mm256_loadu_si256(static_cast<const T*>(p)); }
  static TALLIX_AVX2 void Store(void* p, T v) { _mm256_storeu_si256(static_cast<T*>(p), v); }
  static TALLIX_AVX2 T Set32(std::uint32_t x) { return _mm256_set1_epi32(int(x)); }
  static TALLIX_AVX2 T Set64(std::uint64_t x) { return _mm256_set1_epi64x(static_cast<long long>(x)); }
  static TALLIX_AVX2 T Add32(T a, T b) { return _mm256_add_epi32(a, b); }
  static TALLIX_AVX2 T Sub32(T a, T b) { return _mm256_sub_epi32(a, b); }
  static TALLIX_AVX2 T Min32(T a, T b) { return _mm256_min_epu32(a, b); }
  static TALLIX_AVX2 T Add64(T a, T b) { return _mm256_add_epi64(a, b); }
  static TALLIX_AVX2 T And(T a, T b) { return _mm256_and_si256(a, b); }
  static TALLIX_AVX2 T High32(T a) { return _mm256_srli_epi64(a, 32); }  // each 64-bit lane's top half, down
  static TALLIX_AVX2 T MulEven(T a, T b) { return _mm256_mul_epu32(a, b); }  // low halves' 64-bit products
  // The even 32-bit lanes of e and the odd ones of o.
  static TALLIX_AVX2 T EvenOdd(T e, T o) { return _mm256_blend_epi32(e, o, 0xAA); }
  static TALLIX_AVX2 T Or(T a, T b) { return _mm256_or_si256(a, b); }
  static TALLIX_AVX2 T Sub64(T a, T b) { return _mm256_sub_epi64(a, b); }
  // All ones in the 64-bit lanes that are below zero as signed values.
  static TALLIX_AVX2 T Negative64(T a) { return _mm256_cmpgt_epi64(_mm256_setzero_si256(), a); }
  // All ones in the 64-bit lanes where a > b as signed values.
  static TALLIX_AVX2 T Greater64(T a, T b) { return _mm256_cmpgt_epi64(a, b); }
  static TALLIX_AVX2 T Up32(T a) { return _mm256_slli_epi64(a, 32); }  // each 64-bit lane's low half, up
  // k64 values widened to 64-bit lanes, and the low halves of the lanes back.
  static TALLIX_AVX2 T Widen(const std::uint32_t* p) {
    return _mm256_cvtepu32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  static TALLIX_AVX2 void Narrow(std::uint32_t* p, T v) {
    const __m256i pack = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, pack)));
  }
  // Doubles in the same bits.
  using D = __m256d;
  static TALLIX_AVX2 D AsDouble(T a) { return _mm256_castsi256_pd(a); }
  static TALLIX_AVX2 T AsInt(D a) { return _mm256_castpd_si256(a); }
  static TALLIX_AVX2 D SetD(double x) { return _mm256_set1_pd(x); }
  static TALLIX_AVX2 D AddD(D a, D b) { return _mm256_add_pd(a, b); }
  static TALLIX_AVX2 D SubD(D a, D b) { return _mm256_sub_pd(a, b); }
  static TALLIX_AVX2 D MulD(D a, D b) { return _mm256_mul_pd(a, b); }
  static TALLIX_AVX2 D FloorD(D a) { return _mm256_floor_pd(a); }
};

struct V16 {
  using T = __m512i;
  static constexpr std::size_t k32 = 16, k64 = 8;
  static TALLIX_AVX512 T Load(const void* p) { return _mm512_loadu_si512(p); }
  static TALLIX_AVX512 void Store(void* p, T v) { _mm512_storeu_si512(p, v); }
  static TALLIX_AVX512 T Set32(std::uint32_t x) { return _mm512_set1_epi32(int(x)); }
  static TALLIX_AVX512 T Set64(std::uint64_t x) { return _mm512_set1_epi64(static_cast<long long>(x)); }
  static TALLIX_AVX512 T Add32(T a, T b) { return _mm512_add_epi32(a, b); }
  static TALLIX_AVX512 T Sub32(T a, T b) { return _mm512_sub_epi32(a, b); }
  // The masked forms with every lane set: the plain ones start from an undefined vector, which
  // GCC 12 takes for a value that may be used uninitialised.
  static TALLIX_AVX512 T Min32(T a, T b) { return _mm512_maskz_min_epu32(0xFFFF, a, b); }
  static TALLIX_AVX512 T Add64(T a, T b) { return _mm512_add_epi64(a, b); }
  static TALLIX_AVX512 T And(T a, T b) { return _mm512_and_si512(a, b); }
  static TALLIX_AVX512 T High32(T a) { return _mm512_maskz_srli_epi64(0xFF, a, 32); }
  static TALLIX_AVX512 T MulEven(T a, T b) { return _mm512_maskz_mul_epu32(0xFF, a, b); }
  static TALLIX_AVX512 T EvenOdd(T e, T o) { return _mm512_mask_blend_epi32(0xAAAA, e, o); }
  static TALLIX_AVX512 T Or(T a, T b) { return _mm512_or_si512(a, b); }
  static TALLIX_AVX512 T Sub64(T a, T b) { return _mm512_sub_epi64(a, b); }
  static TALLIX_AVX512 T Negative64(T a) { return _mm512_movm_epi64(_mm512_cmplt_epi64_mask(a, _mm512_setzero_si512())); }
  static TALLIX_AVX512 T Greater64(T a, T b) { return _mm512_movm_epi64(_mm512_cmpgt_epi64_mask(a, b)); }
  static TALLIX_AVX512 T Up32(T a) { return _mm512_maskz_slli_epi64(0xFF, a, 32); }
  static TALLIX_AVX512 T Widen(const std::uint32_t* p) {
    return _mm512_maskz_cvtepu32_epi64(0xFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
  }
  static TALLIX_AVX512 void Narrow(std::uint32_t* p, T v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm512_maskz_cvtepi64_epi32(0xFF, v));
  }
  using D = __m512d;
  static TALLIX_AVX512 D AsDouble(T a) { return _mm512_castsi512_pd(a); }
  static TALLIX_AVX512 T AsInt(D a) { return _mm512_castpd_si512(a); }
  static TALLIX_AVX512 D SetD(double x) { return _mm512_set1_pd(x); }
  static TALLIX_AVX512 D AddD(D a, D b) { return _mm512_add_pd(a, b); }
  static TALLIX_AVX512 D SubD(D a, D b) { return _mm512_sub_pd(a, b); }
  static TALLIX_AVX512 D MulD(D a, D b) { return _mm512_mul_pd(a, b); }
  static TALLIX_AVX512 D FloorD(D a) { return _mm512_maskz_roundscale_pd(0xFF, a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
};

// The limbs of sixteen sums below 3B (lane k: limb k) into r[0..16), with the carry in (at most
// 3) and out: each sum split into a limb and a carry of 0, 1 or 2, the carries moved one limb up.
// False, with r and carry untouched, where a limb and the carry into it reach B: the caller then
// takes those limbs one by one.
TALLIX_AVX512 bool CarrySixteen(__m512i s, std::uint32_t& carry, std::uint32_t* r) {
  const __m512i base = _mm512_set1_epi32(int(kBase));
  const __mmask16 one = _mm512_cmpge_epu32_mask(s, base), two = _mm512_cmpge_epu32_mask(s, _mm512_set1_epi32(int(2 * kBase)));
  __m512i q = _mm512_maskz_set1_epi32(one, 1);
  q = _mm512_mask_add_epi32(q, two, q, _mm512_set1_epi32(1));
  s = _mm512_mask_sub_epi32(s, one, s, base);
  s = _mm512_mask_sub_epi32(s, two, s, base);
  // Lane k takes the carry out of lane k - 1, lane 0 the carry in.
  s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, q, _mm512_set1_epi32(int(carry)), 15));
  if (_mm512_cmpge_epu32_mask(s, base) != 0) return false;
  _mm512_storeu_si512(r, s);
  carry = std::uint32_t(_mm_extract_epi32(_mm512_maskz_extracti32x4_epi32(0xF, q, 3), 3));
  return true;
}

// f(V8{}) and f(V16{}) in frames with their targets (f: a lambda marked TALLIX_VECTOR_INLINE).
template <class F>
__attribute__((target("avx2"))) auto OnAvx2(F&& f) {
  return f(V8{});
}
template <class F>
__attribute__((target("avx512f,avx512dq"))) auto OnAvx512(F&& f) {
  return f(V16{});
}

// f on the widest vector code in force where `allowed`, and `none` without any.
template <class R, class F>
R Widest(bool allowed, R none, F&& f) {
  if (!allowed) return none;
  if (gVectorWidth >= crossover::Vectors::kAvx512) return OnAvx512(f);
  if (gVectorWidth >= crossover::Vectors::kAvx2) return OnAvx2(f);
  return none;
}

}  // namespace numcore::kernel::detail
#endif
