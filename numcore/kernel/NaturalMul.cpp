// Multiplication of naturals: schoolbook for short operands, Karatsuba in the middle range and a
// three-prime number-theoretic transform for long ones. Every path is exact.
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"
#include "numcore/kernel/Vectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if TALLIX_KERNEL_VECTORS
#define TALLIX_MUL_AVX2 1
#endif

namespace numcore::kernel {

namespace detail {


namespace {

double Karatsuba(double n) {
  const double kt = static_cast<double>(gKaratsubaThreshold);
  return kt * kt * std::pow(n / kt, std::log2(3.0));
}

// The transform's butterflies at length n: n log2 n for 2^k; for 3 2^k the radix-3 layer costs
// about two radix-2 ones.
double Butterflies(std::size_t n) {
  const double d = static_cast<double>(n);
  return n % 3 == 0 ? d * (std::log2(d / 3) + 2) : d * std::log2(d);
}

// A cyclic product of length n in MulWork's units: equal to Karatsuba's where the dispatch
// hands over to the transform, which is where the thresholds were measured to cross.
double TransformWork(std::size_t n) {
  const std::size_t nt = std::max(gDecimalNttThreshold, gKaratsubaThreshold);
  const std::size_t at = CyclicLength(2 * nt - 1);
  return Karatsuba(static_cast<double>(nt)) / Butterflies(at) * Butterflies(n);
}

// The cyclic product of length n with the short product of k limbs and the steps that join
// them: measured at 1.25 times the short product's MulWork and a tenth of a product at the
// transform's threshold besides.
double WrappedWork(std::size_t n, std::size_t k) {
  const double nt = static_cast<double>(std::max(gDecimalNttThreshold, gKaratsubaThreshold));
  return TransformWork(n) + 1.25 * MulWork(k, k) + Karatsuba(nt) / 10;
}

// Whether the transform (whole, wrapped or in slices of the long side) takes a product of na by
// nb limbs, na >= nb. A long factor by a short one from 5/8 of the threshold on: the transform's
// length follows the sum of the sizes, the schoolbook's and Karatsuba's work the product.
bool TakesTransform(std::size_t na, std::size_t nb) {
  if (nb >= gKaratsubaThreshold && nb >= gDecimalNttThreshold) return true;
  return na >= 2 * nb && 8 * nb >= gLongByShortEighths * gDecimalNttThreshold && gNttVectors &&
         gVectorWidth >= crossover::Vectors::kAvx2;
}

// Slices of na limbs by a kept transform of nb at length n, in MulWork's units: a slice was
// measured at 0.72 of a cyclic product, the short factor's transform at the rest.
double SlicesWork(std::size_t na, std::size_t nb, std::size_t n) {
  const double slices = std::ceil(static_cast<double>(na) / static_cast<double>(n - nb));
  return (0.72 * slices + 0.28) * TransformWork(n);
}

// Slices of a long factor by the short one's transform, made once: a slice of n - nb limbs by nb
// gives its whole product as the cyclic one of length n. The length that costs least over na
// limbs, from three times the short side to twice the long one; 0 where none fits.
std::size_t SliceLength(std::size_t na, std::size_t nb) {
  std::size_t best = 0;
  double least = 0;
  for (std::size_t n = CyclicLength(3 * nb); n <= CyclicLength(2 * na) && NttFits(n - nb, nb);
       n = CyclicLength(n + 1)) {
    const double work = SlicesWork(na, nb, n);
    if (best == 0 || work < least) {
      best = n;
      least = work;
    }
  }
  return best;
}

}  // namespace

namespace {

// Rows summed into 64-bit columns between splits: a column whose low part is below 2^32 gains
// at most kRowsPerPass products below (B-1)^2 and stays under 2^64.
constexpr std::size_t kRowsPerPass = 16;
// Zeros on either side of the 64-bit copy of a, so that a group of up to eight rows runs past
// its ends without tests.
constexpr std::size_t kPad = 7;
constexpr std::uint64_t kLow32 = 0xffffffffu;

// Each column is kept as hi 2^32 + lo: the bits of lo above 32 move into hi. Shifts instead of
// divisions by the base, and nothing runs from one column to the next.
void SplitColumns(std::uint64_t* lo, std::uint64_t* hi, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    hi[k] += lo[k] >> 32;
    lo[k] &= kLow32;
  }
}

// acc[j + t] += sum of a[t - s] * b[j + s] over rows j .. j+rows, a64 the limbs of a as 64-bit
// values with kPad zeros on either side; the columns below `from` and from `to` on are left out.
void AddRows(const std::uint64_t* a64, std::size_t na, const Limb* b, std::size_t j, std::size_t rows,
             std::uint64_t* acc, std::size_t from, std::size_t to = std::size_t(-1)) {
  for (std::size_t s = 0; s < rows && j + s < to; ++s) {
    const std::uint64_t m = b[j + s];
    if (m == 0) continue;
    std::uint64_t* out = acc + j + s;
    const std::uint64_t* x = a64 + kPad;
    const std::size_t end = std::min(na, to - j - s);
    for (std::size_t i = from > j + s ? from - j - s : 0; i < end; ++i) out[i] += x[i] * m;
  }
}

// 2^96 / B^2 in fixed point, 37 bits.
constexpr std::uint64_t kInvBase2 = std::uint64_t(((unsigned __int128)1 << 96) / (std::uint64_t(kBase) * kBase));

// Columns [first, n) of hi 2^32 + lo (hi left out when every column fits in lo) into limbs: each
// column V splits into d0 + B d1 + B^2 d2 on its own (d2 below the rows, or 19 without hi); only a
// carry of at most 2 runs from limb to limb. The limbs below `first` are the caller's.
// d2 comes from h = floor(V / 2^32) by one product with kInvBase2, at most one short (V's low 32
// bits and the constant's fraction left out, below 0.1 together while h < 2^59); the rest,
// below 2 B^2, by one division.
template <bool kSplit>
void ColumnsToLimbs(const std::uint64_t* lo, const std::uint64_t* hi, std::size_t first, std::size_t n, Limb* r) {
  constexpr std::uint64_t kBase2 = std::uint64_t(kBase) * kBase;
  std::uint64_t d1Prev = 0, d2Prev = 0, d2Prev2 = 0, c = 0;
  for (std::size_t k = first; k < n; ++k) {
    const std::uint64_t h = (kSplit ? hi[k] : 0) + (lo[k] >> 32);
    std::uint64_t d2 = std::uint64_t(((unsigned __int128)h * kInvBase2) >> 64);
    std::uint64_t rest = (h << 32) + (lo[k] & kLow32) - d2 * kBase2;  // < 2 B^2, modulo 2^64
    const std::uint64_t over = rest >= kBase2;
    rest -= over * kBase2;
    d2 += over;
    const std::uint64_t d1 = rest / kBase;
    const std::uint64_t d0 = rest - d1 * kBase;
    const std::uint64_t t = d0 + d1Prev + d2Prev2 + c;  // < 2B + rows
    c = (t >= kBase) + (t >= 2 * std::uint64_t(kBase));
    r[k] = Limb(t - c * kBase);
    d1Prev = d1;
    d2Prev2 = d2Prev;
    d2Prev = d2;
  }
}

#if TALLIX_MUL_AVX2
// SplitColumns on V's 64-bit lanes.
template <class V>
TALLIX_VECTOR_INLINE void SplitColumnsVec(std::uint64_t* lo, std::uint64_t* hi, std::size_t n) {
  const auto mask = V::Set64(kLow32);
  std::size_t k = 0;
  for (; k + V::k64 <= n; k += V::k64) {
    const auto v = V::Load(lo + k);
    V::Store(hi + k, V::Add64(V::Load(hi + k), V::High32(v)));
    V::Store(lo + k, V::And(v, mask));
  }
  SplitColumns(lo + k, hi + k, n - k);
}

// The digits of columns [0, len) of hi 2^32 + lo on V's 64-bit lanes, as ColumnsToLimbs splits
// them: x = h 2^32 + l (x below 2^80, rows below 2^20) splits as x = q B + d0, q = d2 B + d1 from
// quotients in doubles (within one of the true ones: their values are below 2^52), each put
// right by its remainder in 64-bit integers. Returns how many columns it took.
template <class V>
TALLIX_VECTOR_INLINE std::size_t ColumnDigitsVec(const std::uint64_t* lo, const std::uint64_t* hi, std::size_t len,
                                                 std::uint64_t* d0, std::uint64_t* d1, std::uint64_t* d2) {
  using T = typename V::T;
  using D = typename V::D;
  const T magicI = V::Set64(0x4330000000000000), mask = V::Set64(kLow32), base = V::Set64(kBase),
          top = V::Set64(kBase - 1), zero = V::Set64(0);
  const D magicD = V::SetD(4503599627370496.0), two32 = V::SetD(4294967296.0), inv = V::SetD(1e-9);
  // Whole numbers below 2^52 to doubles and back, exactly.
  const auto toDouble = [&](T v) TALLIX_VECTOR_LAMBDA { return V::SubD(V::AsDouble(V::Or(v, magicI)), magicD); };
  const auto toInt = [&](D d) TALLIX_VECTOR_LAMBDA { return V::Sub64(V::AsInt(V::AddD(d, magicD)), magicI); };
  // d = v - q B, with q within one of v / B: q and d put right.
  const auto settle = [&](T& q, T& d) TALLIX_VECTOR_LAMBDA {
    const T below = V::Greater64(zero, d), above = V::Greater64(d, top);
    d = V::Sub64(V::Add64(d, V::And(below, base)), V::And(above, base));
    q = V::Sub64(V::Add64(q, below), above);
  };
  std::size_t i = 0;
  for (; i + V::k64 <= len; i += V::k64) {
    const T v = V::Load(lo + i);
    const T h = V::Add64(V::Load(hi + i), V::High32(v));
    const T l = V::And(v, mask);
    T q = toInt(V::FloorD(V::MulD(V::AddD(V::MulD(toDouble(h), two32), toDouble(l)), inv)));
    // x - q B modulo 2^64, which holds the small remainder.
    const T qb = V::Add64(V::MulEven(q, base), V::Up32(V::MulEven(V::High32(q), base)));
    T r0 = V::Sub64(V::Add64(V::Up32(h), l), qb);
    settle(q, r0);
    T q2 = toInt(V::FloorD(V::MulD(toDouble(q), inv)));
    T r1 = V::Sub64(q, V::MulEven(q2, base));
    settle(q2, r1);
    V::Store(d0 + i, r0);
    V::Store(d1 + i, r1);
    V::Store(d2 + i, q2);
  }
  return i;
}

// ColumnsToLimbs<true> on the vector code in force: the digits of a chunk of columns at a time,
// then the carries of at most 2 from limb to limb in a short scalar pass.
void ColumnsToLimbsVec(const std::uint64_t* lo, const std::uint64_t* hi, std::size_t first, std::size_t n, Limb* r) {
  constexpr std::size_t kChunk = 64;
  alignas(64) std::uint64_t d0[kChunk], d1[kChunk], d2[kChunk];
  std::uint64_t d1Prev = 0, d2Prev = 0, d2Prev2 = 0, c = 0;
  for (std::size_t at = first; at < n; at += kChunk) {
    const std::size_t len = std::min(kChunk, n - at);
    const std::size_t vec = Widest(true, std::size_t(0), [&](auto v) TALLIX_VECTOR_LAMBDA {
      return ColumnDigitsVec<decltype(v)>(lo + at, hi + at, len, d0, d1, d2);
    });
    for (std::size_t i = vec; i < len; ++i) {
      const std::size_t k = at + i;
      const std::uint64_t h = hi[k] + (lo[k] >> 32), qh = h / kBase;
      const std::uint64_t low = ((h - qh * kBase) << 32) | (lo[k] & kLow32);
      const std::uint64_t ql = low / kBase, q = (qh << 32) + ql;
      d0[i] = low - ql * kBase;
      d2[i] = q / kBase;
      d1[i] = q - d2[i] * kBase;
    }
    for (std::size_t i = 0; i < len; ++i) {
      const std::uint64_t t = d0[i] + d1Prev + d2Prev2 + c;  // < 2B + rows
      c = (t >= kBase) + (t >= 2 * std::uint64_t(kBase));
      r[at + i] = Limb(t - c * kBase);
      d1Prev = d1[i];
      d2Prev2 = d2Prev;
      d2Prev = d2[i];
    }
  }
}

// R rows from row j in one sweep over the columns, each column loaded and stored once, on V's
// 64-bit lanes: acc[j + t] += sum over s < R of a[t - s] b[j + s] for t in [0, na + R - 1), the
// zeros around a covering the ends; the columns below `from` and from `to` on are left out.
template <class V, std::size_t R>
TALLIX_VECTOR_INLINE void AddGroupVec(const std::uint64_t* a64, std::size_t na, const Limb* b, std::size_t j,
                                      std::uint64_t* acc, std::size_t from, std::size_t to = std::size_t(-1)) {
  static_assert(R >= 1 && R <= kPad + 1);
  typename V::T m[R];
#pragma GCC unroll 8
  for (std::size_t s = 0; s < R; ++s) m[s] = V::Set64(b[j + s]);
  std::uint64_t* out = acc + j;
  const std::uint64_t* x = a64 + kPad;
  const std::size_t len = to > j ? std::min(na + R - 1, to - j) : 0;
  std::size_t t = from > j ? std::min(from - j, len) : 0;
  const auto column = [&](std::size_t k) {
    std::uint64_t v = out[k];
#pragma GCC unroll 8
    for (std::size_t s = 0; s < R; ++s) v += (x + k)[-std::ptrdiff_t(s)] * b[j + s];
    out[k] = v;
  };
  // The stores aligned to whole vectors.
  for (; t < len && (reinterpret_cast<std::uintptr_t>(out + t) & (sizeof(typename V::T) - 1)) != 0; ++t) column(t);
  for (; t + V::k64 <= len; t += V::k64) {
    auto v = V::Load(out + t);
#pragma GCC unroll 8
    for (std::size_t s = 0; s < R; ++s) v = V::Add64(v, V::MulEven(V::Load((x + t) - s), m[s]));
    V::Store(out + t, v);
  }
  for (; t < len; ++t) column(t);
}

template <class V>
TALLIX_VECTOR_INLINE void AddRowsVec(const std::uint64_t* a64, std::size_t na, const Limb* b, std::size_t j,
                                     std::size_t rows, std::uint64_t* acc, std::size_t from, std::size_t to) {
  const std::size_t end = std::min(j + rows, to);
  for (; j + 8 <= end; j += 8) AddGroupVec<V, 8>(a64, na, b, j, acc, from, to);
  if (j + 4 <= end) {
    AddGroupVec<V, 4>(a64, na, b, j, acc, from, to);
    j += 4;
  }
  if (j + 2 <= end) {
    AddGroupVec<V, 2>(a64, na, b, j, acc, from, to);
    j += 2;
  }
  if (j < end) AddGroupVec<V, 1>(a64, na, b, j, acc, from, to);
}
#endif

}  // namespace

bool gMulVectors = true;

namespace {

// The schoolbook product without the partial products of the columns below `from` (those limbs
// of r come out zero or small; the ones above are exact sums of the rest) and, for `to` below
// na + nb, the product modulo B^to alone in r[0..to) (the limbs above left as they are).
void MulSchoolbookFrom(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r, std::size_t from,
                       std::size_t to = std::size_t(-1)) {
  if (na < nb) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  if (nb <= 2) {
    // A row or two: carries limb by limb cost less than setting up the columns.
    // Each product splits into a limb and a carry on its own; only a carry of 0, 1 or 2 runs
    // from limb to limb.
    std::fill(r, r + na + nb, 0);
    for (std::size_t j = 0; j < nb; ++j) {
      const std::uint64_t m = b[j];
      std::uint64_t up = 0, c = 0;
      Limb* out = r + j;
      for (std::size_t i = 0; i < na; ++i) {
        const std::uint64_t p = a[i] * m, hi = p / kBase;
        const std::uint64_t t = out[i] + (p - hi * kBase) + up + c;  // < 3B
        c = (t >= kBase) + (t >= 2 * std::uint64_t(kBase));
        out[i] = Limb(t - c * kBase);
        up = hi;
      }
      out[na] = Limb(up + c);
    }
    return;
  }
  // Columns of 64-bit sums kept as hi 2^32 + lo, split every kRowsPerPass rows; the base enters
  // only once per column at the end.
  constexpr std::size_t kOnStack = 256;
  std::uint64_t stackA[kOnStack + 2 * kPad], stackLo[2 * kOnStack + 1], stackHi[2 * kOnStack + 1];
  std::vector<std::uint64_t> heap;
  std::uint64_t* a64 = stackA;
  std::uint64_t* acc = stackLo;
  std::uint64_t* accHi = stackHi;
  if (na > kOnStack) {
    heap.resize(na + 2 * kPad + 2 * (na + nb + 1));
    a64 = heap.data();
    acc = a64 + na + 2 * kPad;
    accHi = acc + na + nb + 1;
  }
  std::fill(a64, a64 + kPad, 0);
  for (std::size_t i = 0; i < na; ++i) a64[i + kPad] = a[i];
  std::fill(a64 + kPad + na, a64 + 2 * kPad + na, 0);
  std::fill(acc, acc + na + nb + 1, 0);
  // Up to one pass of rows the columns need no high parts.
  const bool split = nb > kRowsPerPass;
  if (split) std::fill(accHi, accHi + na + nb + 1, 0);
#if TALLIX_MUL_AVX2
  const bool vectors = gMulVectors && gVectorWidth >= crossover::Vectors::kAvx2;
#endif
  const std::size_t top = std::min(to, na + nb);
  for (std::size_t j = 0; j < nb && j < top; j += kRowsPerPass) {
    const std::size_t rows = std::min(kRowsPerPass, nb - j);
    // The columns the next rows reach; those below `from` hold nothing. The ones below j take no
    // more rows and stay under 2^32 + kRowsPerPass (B-1)^2.
    const std::size_t start = std::max(j, from), stop = std::min(j + na, top);
#if TALLIX_MUL_AVX2
    if (vectors) {
      Widest(true, 0, [&](auto v) TALLIX_VECTOR_LAMBDA {
        if (j > 0 && start < stop) SplitColumnsVec<decltype(v)>(acc + start, accHi + start, stop - start);
        AddRowsVec<decltype(v)>(a64, na, b, j, rows, acc, from, top);
        return 0;
      });
      continue;
    }
#endif
    if (j > 0 && start < stop) SplitColumns(acc + start, accHi + start, stop - start);
    AddRows(a64, na, b, j, rows, acc, from, top);
  }
  // The columns below `from` are empty.
  const std::size_t first = std::min(from, top);
  std::fill(r, r + first, 0);
#if TALLIX_MUL_AVX2
  if (split && vectors) return ColumnsToLimbsVec(acc, accHi, first, top, r);
#endif
  if (split) ColumnsToLimbs<true>(acc, accHi, first, top, r);
  else ColumnsToLimbs<false>(acc, accHi, first, top, r);
}

// Rows of a square summed between splits: the products of distinct limbs are taken once and
// doubled (below 2 (B-1)^2), and a column then gains at most one square besides.
constexpr std::size_t kSquareRowsPerPass = 8;
constexpr std::size_t kSquareGroup = 8;
static_assert(kSquareGroup <= kPad + 1 && kSquareRowsPerPass % kSquareGroup == 0);

// a^2 by columns as MulSchoolbookFrom: row r adds a[r] 2a[i] for i > r, and the squares go on
// the diagonal at the end. For `to` below 2n, a^2 modulo B^to alone in r[0..to).
void SquareSchoolbook(const Limb* a, std::size_t n, Limb* r, std::size_t to = std::size_t(-1)) {
  if (n <= 2) return MulSchoolbookFrom(a, n, a, n, r, 0, to);
  const std::size_t top = std::min(to, 2 * n);
  constexpr std::size_t kOnStack = 256;
  std::uint64_t stackA[kOnStack + 2 * kPad], stackLo[2 * kOnStack + 1], stackHi[2 * kOnStack + 1];
  std::vector<std::uint64_t> heap;
  std::uint64_t* x = stackA;  // 2a, kPad zeros on either side
  std::uint64_t* acc = stackLo;
  std::uint64_t* accHi = stackHi;
  if (n > kOnStack) {
    heap.resize(n + 2 * kPad + 2 * (2 * n + 1));
    x = heap.data();
    acc = x + n + 2 * kPad;
    accHi = acc + 2 * n + 1;
  }
  std::fill(x, x + kPad, 0);
  for (std::size_t i = 0; i < n; ++i) x[i + kPad] = 2 * std::uint64_t(a[i]);
  std::fill(x + kPad + n, x + 2 * kPad + n, 0);
  std::fill(acc, acc + 2 * n + 1, 0);
  // The last row has no limb above it; row r starts at column 2r + 1.
  const std::size_t rows = std::min(n - 1, top / 2);
  const bool split = rows > kSquareRowsPerPass;
  if (split) std::fill(accHi, accHi + 2 * n + 1, 0);
#if TALLIX_MUL_AVX2
  const bool vectors = gMulVectors && gVectorWidth >= crossover::Vectors::kAvx2;
#endif
  const std::uint64_t* x0 = x + kPad;
  for (std::size_t j = 0; j < rows; j += kSquareRowsPerPass) {
    const std::size_t end = std::min(rows, j + kSquareRowsPerPass);
    // Rows from j reach the columns from 2j + 1 on; those from n + j have taken nothing yet.
    const std::size_t count = j > 0 && 2 * j + 1 < std::min(n + j, top) ? std::min(n + j, top) - (2 * j + 1) : 0;
#if TALLIX_MUL_AVX2
    if (vectors) {
      Widest(true, 0, [&](auto v) TALLIX_VECTOR_LAMBDA {
        using V = decltype(v);
        if (count > 0) SplitColumnsVec<V>(acc + 2 * j + 1, accHi + 2 * j + 1, count);
        for (std::size_t g = j; g < end; g += kSquareGroup) {
          if (end - g < kSquareGroup) {
            for (std::size_t row = g; row < end; ++row) AddGroupVec<V, 1>(x, n, a, row, acc, 2 * row + 1, top);
            break;
          }
          // Columns from 2g + 15 take every row of the group with an index above it; the corner
          // below them goes limb by limb.
          const std::size_t from = 2 * g + 2 * kSquareGroup - 1;
          AddGroupVec<V, kSquareGroup>(x, n, a, g, acc, from, top);
          for (std::size_t row = g; row < g + kSquareGroup; ++row) {
            const std::uint64_t m = a[row];
            for (std::size_t i = row + 1; row + i < std::min(from, top) && i < n; ++i) acc[row + i] += x0[i] * m;
          }
        }
        return 0;
      });
      continue;
    }
#endif
    if (count > 0) SplitColumns(acc + 2 * j + 1, accHi + 2 * j + 1, count);
    for (std::size_t row = j; row < end; ++row) AddRows(x, n, a, row, 1, acc, 2 * row + 1, top);
  }
  for (std::size_t i = 0; 2 * i < top; ++i) acc[2 * i] += std::uint64_t(a[i]) * a[i];
#if TALLIX_MUL_AVX2
  if (split && vectors) return ColumnsToLimbsVec(acc, accHi, 0, top, r);
#endif
  if (split) ColumnsToLimbs<true>(acc, accHi, 0, top, r);
  else ColumnsToLimbs<false>(acc, accHi, 0, top, r);
}

}  // namespace

void MulSchoolbook(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  if (a == b && na == nb) return SquareSchoolbook(a, na, r);
  MulSchoolbookFrom(a, na, b, nb, r, 0);
}

namespace {

// r[0..n) += a[0..na), returns the carry out of the top (n >= na). Megabytes of limbs go in
// slices with a pace point between two, the carry kept across.
Limb AddInto(Limb* r, std::size_t n, const Limb* a, std::size_t na) {
  Limb carry = 0;
  std::size_t i = 0;
  for (std::size_t end = std::min(na, kPaceSlice);; end = std::min(na, end + kPaceSlice)) {
    for (; i < end; ++i) {
      Limb s = r[i] + a[i] + carry;
      carry = s >= kBase;
      r[i] = carry ? s - kBase : s;
    }
    if (i == na) break;
    Pace();
  }
  for (; carry && i < n; ++i) {
    Limb s = r[i] + 1;
    carry = s >= kBase;
    r[i] = carry ? 0 : s;
  }
  return carry;
}

// r[0..n) -= a[0..na), modulo B^n: a final borrow is dropped. Sliced as AddInto.
void SubInto(Limb* r, std::size_t n, const Limb* a, std::size_t na) {
  Limb borrow = 0;
  std::size_t i = 0;
  for (std::size_t end = std::min(na, kPaceSlice);; end = std::min(na, end + kPaceSlice)) {
    for (; i < end; ++i) {
      Limb sub = a[i] + borrow;
      borrow = r[i] < sub;
      r[i] = borrow ? r[i] + kBase - sub : r[i] - sub;
    }
    if (i == na) break;
    Pace();
  }
  for (; borrow && i < n; ++i) {
    borrow = r[i] == 0;
    r[i] = borrow ? kBase - 1 : r[i] - 1;
  }
}

std::size_t Trim(const Limb* a, std::size_t n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

// n limbs from `from` to `to`, in slices with a pace point between two.
void PacedCopy(const Limb* from, std::size_t n, Limb* to) {
  PacedSlices(n, [&](std::size_t at, std::size_t k) {
    std::copy_n(from + at, k, to + at);
    return true;
  });
}

}  // namespace

void MulKaratsuba(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);

namespace {

// A product a little longer than a transform length n (2^k or 3 2^k) of limbs, by that
// transform: with P = H B^n + L (L < B^n, H of k limbs) the cyclic product gives
// C = (H + L) mod (B^n - 1) and a short product gives P mod B^k, the low limbs of L.
// H = (C - t - low) mod B^k for t, the wrap of H + L past B^n - 1, 0 or 1: the one that leaves
// 0 <= L < B^n. H >= 1 because a and b have non-zero top limbs (MulWrapped trims them), so
// P >= B^(na+nb-2) >= B^n.
// The length n that way for a product of na by nb limbs, or 0 where it does not go that way:
// the transform length next below the whole product's, where that and the short product cost
// less than the whole product's transform.
std::size_t WrappedLength(std::size_t na, std::size_t nb) {
  const std::size_t total = na + nb, full = CyclicLength(total - 1), n = ShorterLength(full);
  if (total < n + 2 || na > n || nb > n || total - n > n / 4) return 0;
  if (WrappedWork(n, total - n) >= TransformWork(full)) return 0;
  return n;
}

// The product from C = a b mod (B^n - 1) in r[0..n), n = WrappedLength(na, nb).
void FinishWrapped(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n, Limb* r) {
  const std::size_t k = na + nb - n;
  std::vector<Limb> low(2 * k);
  const std::size_t la = Trim(a, std::min(na, k)), lb = Trim(b, std::min(nb, k));
  std::fill(low.begin(), low.end(), 0);
  // Only P mod B^k counts: the schoolbook leaves out the columns from k on.
  if (la > 2 && lb > 2 && std::min(la, lb) < gKaratsubaThreshold) MulSchoolbookFrom(a, la, b, lb, low.data(), 0, k);
  else if (la > 0 && lb > 0) MulInto(a, la, b, lb, low.data());
  // h = (C - low) mod B^k, over the low k limbs of C.
  std::vector<Limb> h(r, r + k);
  SubInto(h.data(), k, low.data(), k);
  const auto geq = [&]() {  // C >= h
    for (std::size_t i = n; i-- > k;)
      if (r[i] != 0) return true;
    for (std::size_t i = k; i-- > 0;)
      if (r[i] != h[i]) return r[i] > h[i];
    return true;
  };
  const bool hZero = std::all_of(h.begin(), h.end(), [](Limb l) { return l == 0; });
  if (hZero || !geq()) {
    // t = 1: H = h - 1 (mod B^k) and L = C + (B^n - 1) - H = C - H - 1 + B^n, which fits below B^n:
    // L = C - (H + 1) modulo B^n (the borrow out of the top is the B^n added).
    const Limb one = 1;
    SubInto(h.data(), k, &one, 1);
    SubInto(r, n, h.data(), k);
    SubInto(r, n, &one, 1);
  } else {
    SubInto(r, n, h.data(), k);
  }
  std::copy(h.begin(), h.end(), r + n);
}

bool MulWrapped(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  // The wrap needs non-zero top limbs (a slice of a longer factor may end in zeros).
  const std::size_t ta = Trim(a, na), tb = Trim(b, nb);
  const std::size_t n = ta == 0 || tb == 0 ? 0 : WrappedLength(ta, tb);
  if (n == 0) return false;
  MulCyclic(a, ta, b, tb, n, r);  // C in r[0..n)
  FinishWrapped(a, ta, b, tb, n, r);
  std::fill(r + ta + tb, r + na + nb, 0);
  return true;
}

// Whether MulInto takes a product of na by nb limbs by the wrapped transform.
bool GoesWrapped(std::size_t na, std::size_t nb) {
  if (na < nb) std::swap(na, nb);
  return TakesTransform(na, nb) && NttFits(na, nb) && na <= 8 * nb && WrappedLength(na, nb) != 0;
}

}  // namespace

// Dispatch on sizes; r must hold na + nb limbs and is overwritten.
void MulInto(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  if (na < nb) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  if (nb == 0) {
    std::fill(r, r + na, 0);
    return;
  }
  const bool transform = TakesTransform(na, nb);
  if (nb < gKaratsubaThreshold && !transform) {
    // A long operand by a short one goes in slices, with a pace between them.
    constexpr std::size_t kPacedProducts = std::size_t(1) << 20;
    if (na * nb <= kPacedProducts) {
      MulSchoolbook(a, na, b, nb, r);
      return;
    }
    PacedFill(r, na + nb, Limb{0});
    const std::size_t slice = std::max(nb, kPacedProducts / nb);
    std::vector<Limb> tmp;
    PacedResize(tmp, slice + nb);
    for (std::size_t off = 0; off < na; off += slice) {
      Pace();
      const std::size_t len = std::min(slice, na - off);
      MulSchoolbook(a + off, len, b, nb, tmp.data());
      AddInto(r + off, na + nb - off, tmp.data(), Trim(tmp.data(), len + nb));
    }
    return;
  }
  if (transform && NttFits(na, nb)) {
    // A very unbalanced product is cheaper as a few transforms of about twice the short side.
    if (na <= 8 * nb) {
      if (!MulWrapped(a, na, b, nb, r)) MulNtt(a, na, b, nb, r);
      return;
    }
  }
  if (na >= 2 * nb) {
    // Unbalanced: slices of the long operand against the short one.
    PacedFill(r, na + nb, Limb{0});
    if (const std::size_t n = transform ? SliceLength(na, nb) : 0; n != 0) {
      // Each slice by the short factor's transform, made once.
      DecimalTransform t;
      TransformDecimal(b, nb, n, t);
      std::vector<Limb> tmp;
      PacedResize(tmp, n);
      for (std::size_t off = 0; off < na; off += n - nb) {
        Pace();
        const std::size_t len = std::min(n - nb, na - off);
        MulCyclicTransformed(a + off, len, t, tmp.data());
        AddInto(r + off, na + nb - off, tmp.data(), Trim(tmp.data(), len + nb));
      }
      return;
    }
    std::size_t slice = transform ? std::min<std::size_t>(4 * nb, na) : nb;
    std::vector<Limb> tmp;
    PacedResize(tmp, slice + nb);
    for (std::size_t off = 0; off < na; off += slice) {
      Pace();
      std::size_t len = std::min(slice, na - off);
      MulInto(a + off, len, b, nb, tmp.data());
      std::size_t tl = Trim(tmp.data(), len + nb);
      AddInto(r + off, na + nb - off, tmp.data(), tl);
    }
    return;
  }
  MulKaratsuba(a, na, b, nb, r);
}

// One Karatsuba level for operands of similar length (nb <= na < 2 nb).
void MulKaratsuba(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  if (nb >= 256) Pace();
  std::size_t h = (na + 1) / 2;  // split point; b has more than h limbs only when nb > h
  if (nb <= h) {
    // b fits in the low half: a = a1 B^h + a0, product = a0 b + a1 b B^h.
    PacedFill(r, na + nb, Limb{0});
    std::vector<Limb> t;  // h >= na - h: room for the larger of the two partial products
    PacedResize(t, h + nb);
    MulInto(a, h, b, nb, t.data());
    AddInto(r, na + nb, t.data(), Trim(t.data(), h + nb));
    MulInto(a + h, na - h, b, nb, t.data());
    AddInto(r + h, na + nb - h, t.data(), Trim(t.data(), na - h + nb));
    return;
  }
  const Limb* a0 = a;
  const Limb* a1 = a + h;
  const Limb* b0 = b;
  const Limb* b1 = b + h;
  std::size_t na0 = Trim(a0, h), nb0 = Trim(b0, h);
  std::size_t na1 = na - h, nb1 = nb - h;

  // A square keeps its three products squares.
  const bool square = a == b && na == nb;
  // The level's vectors are new memory, megabytes at the top of a long product: made in paced
  // slices, as the first touch of a page costs more than the work on it.
  std::vector<Limb> sa, sb;
  PacedResize(sa, h + 1);
  if (!square) PacedResize(sb, h + 1);
  PacedCopy(a0, na0, sa.data());
  sa[h] = AddInto(sa.data(), h, a1, na1);
  if (!square) {
    PacedCopy(b0, nb0, sb.data());
    sb[h] = AddInto(sb.data(), h, b1, nb1);
  }
  const Limb* sbp = square ? sa.data() : sb.data();
  std::size_t nsa = Trim(sa.data(), h + 1), nsb = Trim(sbp, h + 1);

  // The passes that put the three products together run over megabytes at the top of a long
  // product: each in paced slices.
  PacedFill(r, na + nb, Limb{0});
  std::vector<Limb> z0, z2, z1;
  PacedResize(z0, 2 * h);
  PacedResize(z2, na1 + nb1);
  PacedResize(z1, 2 * h + 2);
  MulInto(a0, na0, b0, nb0, z0.data());
  MulInto(a1, na1, b1, nb1, z2.data());
  MulInto(sa.data(), nsa, sbp, nsb, z1.data());
  std::size_t nz0 = Trim(z0.data(), na0 + nb0);
  std::size_t nz2 = Trim(z2.data(), na1 + nb1);
  std::size_t nz1 = Trim(z1.data(), nsa + nsb);
  SubInto(z1.data(), nz1, z0.data(), nz0);
  SubInto(z1.data(), nz1, z2.data(), nz2);
  nz1 = Trim(z1.data(), nz1);
  PacedCopy(z0.data(), nz0, r);
  PacedCopy(z2.data(), nz2, r + 2 * h);
  AddInto(r + h, na + nb - h, z1.data(), nz1);
}

}  // namespace detail

double MulWork(std::size_t na, std::size_t nb) {
  if (na < nb) std::swap(na, nb);
  if (nb == 0) return 0;
  const double a = static_cast<double>(na), b = static_cast<double>(nb);
  const bool takes = detail::TakesTransform(na, nb);
  if (nb < detail::gKaratsubaThreshold && !takes) return a * b;
  // Each method costs what the one below it costs where the dispatch hands over, which is
  // where the thresholds were measured to cross. The transform's length steps at 2^k and
  // 3 2^k; a product a little past one takes it and a short product of the rest (MulWrapped).
  const auto transform = [](std::size_t x, std::size_t y) {
    if (x < y) std::swap(x, y);
    if (const std::size_t n = detail::WrappedLength(x, y); n != 0) return detail::WrappedWork(n, x + y - n);
    return detail::TransformWork(detail::CyclicLength(x + y - 1));
  };
  if (takes) {
    if (na <= 8 * nb) return transform(na, nb);
    if (const std::size_t n = detail::SliceLength(na, nb); n != 0) return detail::SlicesWork(na, nb, n);
    return a / (4 * b) * transform(4 * nb, nb);
  }
  return std::max(1.0, a / b) * detail::Karatsuba(b);
}

Natural Mul(const Natural& a, const Natural& b) {
  if (a.empty() || b.empty()) return {};
  Natural r;
  PacedResize(r, a.size() + b.size());
  detail::MulInto(a.data(), a.size(), b.data(), b.size(), r.data());
  Normalize(r);
  return r;
}

Natural MulHigh(const Natural& a, const Natural& b, std::size_t skip) {
  if (a.empty() || b.empty()) return {};
  Natural r(a.size() + b.size());
  // Leaving out the columns below s = skip - 2 takes less than sum (k + 1) (B - 1)^2 B^k over
  // k < s, below s B^(s + 1) <= B^skip. The saving is taken where the schoolbook runs.
  const std::size_t shorter = std::min(a.size(), b.size());
  if (skip > 2 && shorter > 2 && shorter < detail::gKaratsubaThreshold &&
      a.size() * b.size() <= (std::size_t(1) << 20)) {
    detail::MulSchoolbookFrom(a.data(), a.size(), b.data(), b.size(), r.data(), skip - 2);
  } else {
    detail::MulInto(a.data(), a.size(), b.data(), b.size(), r.data());
  }
  Normalize(r);
  return r;
}

namespace detail {

Natural MulLow(const Natural& a, const Natural& b, std::size_t k) {
  if (a.size() + b.size() <= k) return Mul(a, b);
  const std::size_t na = std::min(a.size(), k), nb = std::min(b.size(), k);
  Natural r(na + nb);
  // The limbs from k on take no part in the product's low k limbs.
  if (na > 2 && nb > 2 && std::min(na, nb) < gKaratsubaThreshold && na * nb <= (std::size_t(1) << 20)) {
    if (&a == &b) SquareSchoolbook(a.data(), na, r.data(), k);
    else MulSchoolbookFrom(a.data(), na, b.data(), nb, r.data(), 0, k);
  } else {
    MulInto(a.data(), na, b.data(), nb, r.data());
  }
  r.resize(k);
  Normalize(r);
  return r;
}

Natural MulKeeping(const Natural& a, const Natural& b, DecimalTransform& t) {
  if (a.empty() || b.empty() || !GoesWrapped(a.size(), b.size())) return Mul(a, b);
  const std::size_t n = WrappedLength(std::max(a.size(), b.size()), std::min(a.size(), b.size()));
  if (t.n != n || t.limbs != b.size()) TransformDecimal(b.data(), b.size(), n, t);
  Natural r(a.size() + b.size());
  MulCyclicTransformed(a.data(), a.size(), t, r.data());
  FinishWrapped(a.data(), a.size(), b.data(), b.size(), n, r.data());
  Normalize(r);
  return r;
}

}  // namespace detail

Natural MulSmall(const Natural& a, Limb m) {
  if (a.empty() || m == 0) return {};
  Natural r(a.size() + 1);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t t = std::uint64_t(a[i]) * m + carry;
    carry = t / kBase;
    r[i] = Limb(t - carry * kBase);
  }
  r[a.size()] = Limb(carry);
  Normalize(r);
  return r;
}

namespace {

// One pass over x (and y) with the last K limbs of the other factor in a window: each column
// sums at most K products below (B-1)^2 and a limb, under 2^64. out may be x.
template <std::size_t K>
void ShortPass(const Limb* x, std::size_t nx, const Limb* y, std::size_t ny, const Limb* m, Limb* out,
               std::size_t n) {
  std::uint64_t win[K] = {};
  // As the schoolbook's last pass: each column splits into limb + B q1 + B^2 q2 on its own and
  // only a carry of at most 2 runs from limb to limb.
  std::uint64_t q1Prev = 0, q2Prev = 0, q2Prev2 = 0, c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t s = K; s-- > 1;) win[s] = win[s - 1];
    win[0] = i < ny ? y[i] : 0;
    std::uint64_t v = i < nx ? x[i] : 0;
    for (std::size_t s = 0; s < K; ++s) v += win[s] * m[s];
    const std::uint64_t q = v / kBase, q2 = q / kBase;
    const std::uint64_t t = (v - q * kBase) + q1Prev + q2Prev2 + c;
    c = (t >= kBase) + (t >= 2 * std::uint64_t(kBase));
    out[i] = Limb(t - c * kBase);
    q1Prev = q - q2 * kBase;
    q2Prev2 = q2Prev;
    q2Prev = q2;
  }
}

template <std::size_t... K>
void ShortPassOf(std::size_t k, const Limb* x, std::size_t nx, const Limb* y, std::size_t ny, const Limb* m,
                 Limb* out, std::size_t n, std::index_sequence<K...>) {
  ((k == K + 1 ? ShortPass<K + 1>(x, nx, y, ny, m, out, n) : void()), ...);
}

void ShortPassK(std::size_t k, const Limb* x, std::size_t nx, const Limb* y, std::size_t ny, const Limb* m,
                Limb* out, std::size_t n) {
  ShortPassOf(k, x, nx, y, ny, m, out, n, std::make_index_sequence<kShortLimbs>{});
}

}  // namespace

void MulShortInPlace(Natural& x, const Limb* m, std::size_t k) {
  if (x.empty() || k == 0) return;
  const std::size_t n = x.size();
  x.resize(n + k, 0);
  // The window holds the limbs of x the pass has overwritten.
  ShortPassK(k, nullptr, 0, x.data(), n, m, x.data(), n + k);
  Normalize(x);
}

void AddMulShort(Natural& x, const Natural& y, const Limb* m, std::size_t k) {
  if (y.empty() || k == 0) return;
  const std::size_t nx = x.size(), n = std::max(nx, y.size() + k) + 1;
  x.resize(n, 0);
  ShortPassK(k, x.data(), nx, y.data(), y.size(), m, x.data(), n);
  Normalize(x);
}

}  // namespace numcore::kernel
