#include "numcore/kernel/Natural.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"
#include "numcore/kernel/Vectors.h"

namespace numcore::kernel {

namespace {

constexpr Limb kPow10[10] = {1,      10,      100,      1000,      10000,
                             100000, 1000000, 10000000, 100000000, 1000000000};

// The nine digits of a limb, zeros in front, into out[0..9): the top digit, then the other eight
// in one word without a table: their two groups of four side by side in 32-bit lanes, each
// split into two pairs in 16-bit lanes and each pair into two digits in bytes, by products with
// reciprocals that are exact over the values a lane holds. The first digit is the lowest byte.
void WriteLimb(char* out, Limb v) {
  const Limb top = v / 100000000, rest = v - top * 100000000;
  const std::uint64_t high = rest / 10000;
  std::uint64_t x = high | (std::uint64_t(rest - high * 10000) << 32);
  std::uint64_t q = ((x * 10486) >> 20) & 0x0000007F0000007Fu;  // each group / 100
  x = q | ((x - q * 100) << 16);
  q = ((x * 103) >> 10) & 0x000F000F000F000Fu;  // each pair / 10
  x = (q | ((x - q * 10) << 8)) | 0x3030303030303030u;
  out[0] = char('0' + top);
  std::memcpy(out + 1, &x, 8);
}

}  // namespace

void Normalize(Natural& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

namespace {

[[noreturn]] void NotADigit() { throw std::invalid_argument("not a decimal digit"); }

// The value of eight digit characters, the first the most significant, in a few word operations;
// anything but 0-9 among them is refused.
Limb EightDigits(const char* p) {
  std::uint64_t chars;
  std::memcpy(&chars, p, 8);
  const std::uint64_t v = chars - 0x3030303030303030u;
  // A byte below '0' wraps to a high nibble, one above '9' gains one when 6 is added.
  if (((v | (v + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u) != 0) NotADigit();
  // Neighbours joined: pairs (10 a + b), then fours (100 ab + cd), then the eight.
  std::uint64_t x = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
  x = ((x * (100 * (std::uint64_t(1) << 16) + 1)) >> 16) & 0x0000FFFF0000FFFFu;
  return Limb((x * (10000 * (std::uint64_t(1) << 32) + 1)) >> 32);
}

#if TALLIX_KERNEL_VECTORS
// Two byte permutations of 64 lanes, on cache lines.
struct BytePermutations {
  alignas(64) char first[64];
  alignas(64) char second[64];
};

// Eight limbs from the 72 digit characters at p into r[0..8) (the last nine characters make
// r[0]): the eight low digits of each limb gathered into its 64-bit lane, joined in pairs, fours
// and the eight by multiply-adds, the top digit added. False when a character is no digit.
__attribute__((target("avx512f,avx512dq,avx512bw,avx512vbmi"))) bool EightLimbs(const char* p, Limb* r) {
  // Limb k starts at character 63 - 9k: its top digit there (second), the other eight after it
  // (first).
  static constexpr BytePermutations kOrder = [] {
    BytePermutations o{};
    for (int k = 0; k < 8; ++k)
      for (int j = 0; j < 8; ++j) {
        o.first[8 * k + j] = char(63 - 9 * k + 1 + j);
        o.second[8 * k + j] = char(63 - 9 * k);
      }
    return o;
  }();
  const __m512i zero = _mm512_set1_epi8('0');
  const __m512i a = _mm512_sub_epi8(_mm512_loadu_si512(p), zero);
  const __m512i b = _mm512_sub_epi8(_mm512_maskz_loadu_epi8(0xFF, p + 64), zero);
  const __m512i nine = _mm512_set1_epi8(9);
  if (_mm512_cmpgt_epu8_mask(a, nine) != 0 || _mm512_mask_cmpgt_epu8_mask(0xFF, b, nine) != 0) return false;
  const __m512i low = _mm512_permutex2var_epi8(a, _mm512_load_si512(kOrder.first), b);
  const __m512i top = _mm512_maskz_permutex2var_epi8(0x0101010101010101u, a, _mm512_load_si512(kOrder.second), b);
  const __m512i pairs = _mm512_maddubs_epi16(low, _mm512_set1_epi16(0x010A));  // 10 a + b
  const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));  // 100 ab + cd
  // The masked forms with every lane set, as in Vectors.h.
  const __m512i eight = _mm512_add_epi64(_mm512_maskz_mul_epu32(0xFF, fours, _mm512_set1_epi64(10000)),
                                         _mm512_maskz_srli_epi64(0xFF, fours, 32));
  const __m512i limbs = _mm512_add_epi64(eight, _mm512_maskz_mul_epu32(0xFF, top, _mm512_set1_epi64(100000000)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(r), _mm512_maskz_cvtepi64_epi32(0xFF, limbs));
  return true;
}

// The nine digits of each of the eight limbs a[0..8) into out[0..72) (a[0] the last nine),
// as WriteLimb does: the top digit, two groups of four, each split into pairs and the pairs into
// digits in the bytes of each limb's 64-bit lane, which a permutation then lays out nine apart.
__attribute__((target("avx512f,avx512dq,avx512bw,avx512vbmi"))) void WriteEightLimbs(const Limb* a, char* out) {
  // Character p (of the first 64, then of the last 8) belongs to limb k = 7 - p / 9: its top
  // digit (byte 8k of the top digits, taken from the second register) or digit p mod 9 - 1 of
  // its other eight (byte 8k + j - 1).
  static constexpr BytePermutations kOrder = [] {
    BytePermutations o{};
    for (int p = 0; p < 72; ++p) {
      const int k = 7 - p / 9, j = p % 9;
      (p < 64 ? o.first[p] : o.second[p - 64]) = char(j == 0 ? 64 + 8 * k : 8 * k + j - 1);
    }
    return o;
  }();
  const __m512i v = _mm512_maskz_cvtepu32_epi64(0xFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)));
  // v / 10^8 and v / 10^4 by products with reciprocals rounded up, exact below 10^9.
  const __m512i top = _mm512_maskz_srli_epi64(0xFF, _mm512_maskz_mul_epu32(0xFF, v, _mm512_set1_epi64(720575941)), 56);
  const __m512i rest = _mm512_sub_epi64(v, _mm512_maskz_mul_epu32(0xFF, top, _mm512_set1_epi64(100000000)));
  const __m512i high = _mm512_maskz_srli_epi64(0xFF, _mm512_maskz_mul_epu32(0xFF, rest, _mm512_set1_epi64(109951163)), 40);
  const __m512i low = _mm512_sub_epi64(rest, _mm512_maskz_mul_epu32(0xFF, high, _mm512_set1_epi64(10000)));
  // The groups in 32-bit lanes, the first in the lower; each split into pairs in 16-bit lanes.
  const __m512i groups = _mm512_or_si512(high, _mm512_maskz_slli_epi64(0xFF, low, 32));
  const __m512i hundreds = _mm512_maskz_srli_epi32(0xFFFF, _mm512_mullo_epi32(groups, _mm512_set1_epi32(10486)), 20);
  const __m512i pairs = _mm512_or_si512(
      hundreds, _mm512_maskz_slli_epi32(0xFFFF, _mm512_sub_epi32(groups, _mm512_mullo_epi32(hundreds, _mm512_set1_epi32(100))), 16));
  const __m512i tens = _mm512_mulhi_epu16(pairs, _mm512_set1_epi16(6554));
  const __m512i units = _mm512_sub_epi16(pairs, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10)));
  const __m512i zero = _mm512_set1_epi8('0');
  const __m512i digits = _mm512_add_epi8(_mm512_or_si512(tens, _mm512_maskz_slli_epi16(0xFFFFFFFF, units, 8)), zero);
  const __m512i tops = _mm512_add_epi8(top, zero);
  _mm512_storeu_si512(out, _mm512_permutex2var_epi8(digits, _mm512_load_si512(kOrder.first), tops));
  _mm512_mask_storeu_epi8(out + 64, 0xFF, _mm512_permutex2var_epi8(digits, _mm512_load_si512(kOrder.second), tops));
}

// Whether EightLimbs and WriteEightLimbs run here: the vector code in force is AVX-512 and the
// processor has the byte operations they take.
bool EightLimbsAtOnce() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  }();
  return has && detail::gVectorWidth >= crossover::Vectors::kAvx512;
}
#endif

}  // namespace

Natural Parse(std::string_view digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return {};
  digits.remove_prefix(first);
  Natural r;
  PacedResize(r, (digits.size() + kLimbDigits - 1) / kLimbDigits);
  std::size_t end = digits.size();
  std::size_t i = 0;
#if TALLIX_KERNEL_VECTORS
  if (EightLimbsAtOnce()) {
    for (const std::size_t whole = digits.size() / kLimbDigits; i + 8 <= whole; i += 8) {
      if ((i & 0xFFFF) == 0xFFF8) Pace();
      end -= 8 * kLimbDigits;
      if (!EightLimbs(digits.data() + end, r.data() + i)) NotADigit();
    }
  }
#endif
  for (; i < r.size(); ++i) {
    if ((i & 0xFFFF) == 0xFFFF) Pace();
    std::size_t begin = end >= kLimbDigits ? end - kLimbDigits : 0;
    if (end - begin == kLimbDigits) {
      const Limb top = Limb(digits[begin] - '0');
      if (top > 9) NotADigit();
      r[i] = top * 100000000 + EightDigits(digits.data() + begin + 1);
    } else {
      Limb v = 0;
      for (std::size_t j = begin; j < end; ++j) {
        const Limb d = Limb(digits[j] - '0');
        if (d > 9) NotADigit();
        v = v * 10 + d;
      }
      r[i] = v;
    }
    end = begin;
  }
  return r;
}

std::size_t DigitCount(const Natural& a) {
  if (a.empty()) return 0;
  std::size_t top = 1;
  while (top < kLimbDigits && a.back() >= kPow10[top]) ++top;
  return (a.size() - 1) * kLimbDigits + top;
}

namespace {

// count zeros, a long run of them made a slice at a time with a pace point after each.
std::string PacedZeros(std::size_t count) {
  std::string s;
  s.reserve(count);
  PacedAppend(s, count, '0');
  return s;
}

}  // namespace

std::string ToString(const Natural& a, std::size_t minDigits) {
  std::string s = PacedZeros(std::max(DigitCount(a), minDigits));
  WriteDigits(a, s.data(), s.size());
  return s;
}

std::string ToStringWithZeros(const Natural& a, std::size_t zeros) {
  if (a.empty()) return "0";
  const std::size_t n = DigitCount(a);
  std::string s = PacedZeros(n + zeros);
  WriteDigits(a, s.data(), n);
  return s;
}

void WriteDigits(const Natural& a, char* out, std::size_t width) {
  const std::size_t n = DigitCount(a);
  std::fill(out, out + (width - n), '0');
  char* const s = out;
  // Fill from the right, nine digits per limb.
  std::size_t pos = width;
  std::size_t i = 0;
#if TALLIX_KERNEL_VECTORS
  if (EightLimbsAtOnce()) {
    // Whole limbs below the top one, eight at a time.
    for (; i + 8 < a.size(); i += 8) {
      if ((i & 0xFFFF) == 0xFFF8) Pace();
      pos -= 8 * kLimbDigits;
      WriteEightLimbs(a.data() + i, s + pos);
    }
  }
#endif
  for (; i < a.size(); ++i) {
    if ((i & 0xFFFF) == 0xFFFF) Pace();
    Limb v = a[i];
    std::size_t count = (i + 1 == a.size()) ? n - i * kLimbDigits : kLimbDigits;
    if (count == kLimbDigits) {
      pos -= kLimbDigits;
      WriteLimb(s + pos, v);
      continue;
    }
    for (std::size_t j = 0; j < count; ++j) {
      s[--pos] = char('0' + v % 10);
      v /= 10;
    }
  }
}

std::string ToString(const Natural& a) { return a.empty() ? std::string("0") : ToString(a, 0); }

int Compare(const Natural& a, const Natural& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Natural Add(const Natural& a, const Natural& b) {
  const Natural& big = a.size() >= b.size() ? a : b;
  const Natural& small = a.size() >= b.size() ? b : a;
  Natural r(big.size() + 1);
  Limb carry = 0;
  std::size_t i = 0;
  for (; i < small.size(); ++i) {
    Limb s = big[i] + small[i] + carry;  // < 2^31, no overflow
    carry = s >= kBase;
    r[i] = carry ? s - kBase : s;
  }
  for (; i < big.size(); ++i) {
    Limb s = big[i] + carry;
    carry = s >= kBase;
    r[i] = carry ? s - kBase : s;
  }
  r[i] = carry;
  Normalize(r);
  return r;
}

Natural Sub(const Natural& a, const Natural& b) {
  if (Compare(a, b) < 0) throw std::domain_error("negative difference of naturals");
  Natural r(a.size());
  Limb borrow = 0;
  std::size_t i = 0;
  for (; i < b.size(); ++i) {
    Limb sub = b[i] + borrow;
    borrow = a[i] < sub;
    r[i] = borrow ? a[i] + kBase - sub : a[i] - sub;
  }
  for (; i < a.size() && borrow; ++i) {
    borrow = a[i] == 0;
    r[i] = borrow ? kBase - 1 : a[i] - 1;
  }
  std::copy(a.begin() + std::ptrdiff_t(i), a.end(), r.begin() + std::ptrdiff_t(i));
  Normalize(r);
  return r;
}

Natural AbsDiff(const Natural& a, const Natural& b, bool& negative) {
  negative = Compare(a, b) < 0;
  return negative ? Sub(b, a) : Sub(a, b);
}

Natural MulPow10(const Natural& a, std::size_t k) {
  if (a.empty() || k == 0) return a;
  std::size_t limbs = k / kLimbDigits;
  Limb m = kPow10[k % kLimbDigits];
  Natural r;
  PacedResize(r, limbs + a.size() + 1);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((i & 0xFFFF) == 0xFFFF) Pace();
    std::uint64_t t = std::uint64_t(a[i]) * m + carry;
    r[limbs + i] = Limb(t % kBase);
    carry = t / kBase;
  }
  r[limbs + a.size()] = Limb(carry);
  Normalize(r);
  return r;
}

Natural Pow10(std::size_t k) {
  Natural r(k / kLimbDigits + 1, 0);
  r.back() = kPow10[k % kLimbDigits];
  return r;
}

Natural DivPow10(const Natural& a, std::size_t k) {
  std::size_t limbs = k / kLimbDigits;
  if (limbs >= a.size()) return {};
  Limb d = kPow10[k % kLimbDigits];
  Natural r(a.begin() + std::ptrdiff_t(limbs), a.end());
  if (r.size() > 0xFFFF) Pace();
  if (d != 1) {
    std::uint64_t rem = 0;
    for (std::size_t i = r.size(); i-- > 0;) {
      if ((i & 0xFFFF) == 0xFFFF) Pace();
      std::uint64_t cur = rem * kBase + r[i];
      r[i] = Limb(cur / d);
      rem = cur % d;
    }
  }
  Normalize(r);
  return r;
}

}  // namespace numcore::kernel
