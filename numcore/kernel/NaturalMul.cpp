// Multiplication of naturals: schoolbook for short operands, Karatsuba in the middle range and a
// three-prime number-theoretic transform for long ones. Every path is exact.
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"

#include <algorithm>
#include <cstring>

namespace numcore::kernel {

namespace detail {

std::size_t gKaratsubaThreshold = 24;
std::size_t gNttThreshold = 500;

void MulSchoolbook(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  std::fill(r, r + na + nb, 0);
  if (na < nb) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  for (std::size_t j = 0; j < nb; ++j) {
    const std::uint64_t m = b[j];
    if (m == 0) continue;
    std::uint64_t carry = 0;
    Limb* out = r + j;
    for (std::size_t i = 0; i < na; ++i) {
      std::uint64_t t = out[i] + a[i] * m + carry;  // < 10^18 + 2*10^9
      carry = t / kBase;
      out[i] = Limb(t - carry * kBase);
    }
    out[na] = Limb(carry);
  }
}

namespace {

// r[0..n) += a[0..na), returns the carry out of the top (n >= na).
Limb AddInto(Limb* r, std::size_t n, const Limb* a, std::size_t na) {
  Limb carry = 0;
  std::size_t i = 0;
  for (; i < na; ++i) {
    Limb s = r[i] + a[i] + carry;
    carry = s >= kBase;
    r[i] = carry ? s - kBase : s;
  }
  for (; carry && i < n; ++i) {
    Limb s = r[i] + 1;
    carry = s >= kBase;
    r[i] = carry ? 0 : s;
  }
  return carry;
}

// r[0..n) -= a[0..na), the caller guarantees no final borrow.
void SubInto(Limb* r, std::size_t n, const Limb* a, std::size_t na) {
  Limb borrow = 0;
  std::size_t i = 0;
  for (; i < na; ++i) {
    Limb sub = a[i] + borrow;
    borrow = r[i] < sub;
    r[i] = borrow ? r[i] + kBase - sub : r[i] - sub;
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

// --- Number-theoretic transform over three primes below 2^30 ------------------------------
//
// Values are kept fully reduced; twiddles are in Montgomery form, so multiplying a plain
// value by a twiddle leaves it plain.

template <std::uint32_t P, std::uint32_t G>
struct Field {
  static constexpr std::uint32_t Inverse32() {
    std::uint32_t inv = P;  // Newton's iteration for P^-1 mod 2^32
    for (int i = 0; i < 5; ++i) inv *= 2u - P * inv;
    return inv;
  }
  static constexpr std::uint32_t kNegInv = 0u - Inverse32();
  static constexpr std::uint32_t kR = std::uint32_t((std::uint64_t(1) << 32) % P);
  static constexpr std::uint32_t kR2 = std::uint32_t(std::uint64_t(kR) * kR % P);

  static std::uint32_t Reduce(std::uint64_t t) {
    std::uint32_t m = std::uint32_t(t) * kNegInv;
    std::uint32_t r = std::uint32_t((t + std::uint64_t(m) * P) >> 32);
    return r >= P ? r - P : r;
  }
  static std::uint32_t Mul(std::uint32_t a, std::uint32_t b) { return Reduce(std::uint64_t(a) * b); }
  static std::uint32_t ToMont(std::uint32_t a) { return Mul(a, kR2); }
  static std::uint32_t Add(std::uint32_t a, std::uint32_t b) {
    std::uint32_t s = a + b;
    return s >= P ? s - P : s;
  }
  static std::uint32_t Sub(std::uint32_t a, std::uint32_t b) { return a >= b ? a - b : a + P - b; }
  static std::uint32_t PowPlain(std::uint64_t b, std::uint64_t e) {
    std::uint64_t r = 1;
    b %= P;
    while (e) {
      if (e & 1) r = r * b % P;
      b = b * b % P;
      e >>= 1;
    }
    return std::uint32_t(r);
  }

  // Twiddles for every stage: tw[len + j] = w_{2len}^j (Montgomery form), j < len.
  static void Twiddles(std::vector<std::uint32_t>& tw, std::size_t n, bool inverse) {
    tw.assign(n, 0);
    for (std::size_t len = 1; len < n; len <<= 1) {
      std::uint32_t w = PowPlain(G, (P - 1) / (2 * len));
      if (inverse) w = PowPlain(w, P - 2);
      std::uint32_t wm = ToMont(w);
      std::uint32_t cur = ToMont(1);
      for (std::size_t j = 0; j < len; ++j) {
        tw[len + j] = cur;
        cur = Mul(cur, wm);
      }
    }
  }

  // Decimation in frequency: natural order in, bit-reversed order out.
  static void Forward(std::uint32_t* a, std::size_t n, const std::vector<std::uint32_t>& tw) {
    for (std::size_t len = n >> 1; len >= 1; len >>= 1) {
      Pace();
      const std::uint32_t* w = tw.data() + len;
      for (std::size_t i = 0; i < n; i += 2 * len) {
        std::uint32_t* x = a + i;
        std::uint32_t* y = a + i + len;
        for (std::size_t j = 0; j < len; ++j) {
          std::uint32_t u = x[j], v = y[j];
          x[j] = Add(u, v);
          y[j] = Mul(Sub(u, v), w[j]);
        }
      }
    }
  }

  // Decimation in time: bit-reversed order in, natural order out (unscaled).
  static void Inverse(std::uint32_t* a, std::size_t n, const std::vector<std::uint32_t>& tw) {
    for (std::size_t len = 1; len < n; len <<= 1) {
      Pace();
      const std::uint32_t* w = tw.data() + len;
      for (std::size_t i = 0; i < n; i += 2 * len) {
        std::uint32_t* x = a + i;
        std::uint32_t* y = a + i + len;
        for (std::size_t j = 0; j < len; ++j) {
          std::uint32_t u = x[j], v = Mul(y[j], w[j]);
          x[j] = Add(u, v);
          y[j] = Sub(u, v);
        }
      }
    }
  }

  // Cyclic convolution of a and b (length n, a power of two) into out, modulo P.
  static void Convolve(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n,
                       std::vector<std::uint32_t>& out) {
    std::vector<std::uint32_t> tw;
    Twiddles(tw, n, false);
    out.assign(n, 0);
    for (std::size_t i = 0; i < na; ++i) out[i] = a[i] % P;
    Forward(out.data(), n, tw);
    if (a == b && na == nb) {
      for (std::size_t i = 0; i < n; ++i) out[i] = Mul(out[i], out[i]);
    } else {
      std::vector<std::uint32_t> fb(n, 0);
      for (std::size_t i = 0; i < nb; ++i) fb[i] = b[i] % P;
      Forward(fb.data(), n, tw);
      for (std::size_t i = 0; i < n; ++i) out[i] = Mul(out[i], fb[i]);
    }
    Twiddles(tw, n, true);
    Inverse(out.data(), n, tw);
    // The pointwise products carry a factor R^-1; scale by R / n to undo it and the length.
    std::uint32_t scale = std::uint32_t(std::uint64_t(PowPlain(n, P - 2)) * kR % P);
    std::uint32_t scaleMont = ToMont(scale);
    for (std::size_t i = 0; i < n; ++i) out[i] = Mul(out[i], scaleMont);
  }
};

constexpr std::uint32_t kP1 = 998244353, kP2 = 167772161, kP3 = 469762049;
using F1 = Field<kP1, 3>;
using F2 = Field<kP2, 3>;
using F3 = Field<kP3, 3>;

}  // namespace

bool NttFits(std::size_t na, std::size_t nb) {
  // Transform length limit 2^23 (shared by the three primes), and coefficient sums below
  // p1*p2*p3 (about 7.8e25), which holds for any operand shorter than 7.8e7 limbs.
  return na + nb <= (std::size_t(1) << 23);
}

void MulNtt(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
  std::size_t need = na + nb - 1;
  std::size_t n = 1;
  while (n < need) n <<= 1;
  std::vector<std::uint32_t> c1, c2, c3;
  F1::Convolve(a, na, b, nb, n, c1);
  F2::Convolve(a, na, b, nb, n, c2);
  F3::Convolve(a, na, b, nb, n, c3);
  // Garner: value = x1 + p1 * (x2 + p2 * x3), each xi reduced.
  const std::uint64_t inv1mod2 = F2::PowPlain(kP1, kP2 - 2);
  const std::uint64_t inv12mod3 = F3::PowPlain(std::uint64_t(kP1) * kP2 % kP3, kP3 - 2);
  const std::uint64_t p1mod3 = kP1 % kP3;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < na + nb; ++i) {
    if ((i & 0xFFFF) == 0) Pace();
    std::uint64_t c0 = 0, c1hi = 0;
    if (i < need) {
      std::uint64_t x1 = c1[i];
      std::uint64_t x2 = (c2[i] + kP2 - x1 % kP2) % kP2 * inv1mod2 % kP2;
      std::uint64_t t3 = (c3[i] + kP3 - x1 % kP3) % kP3;
      t3 = (t3 + kP3 - x2 * p1mod3 % kP3) % kP3;
      std::uint64_t x3 = t3 * inv12mod3 % kP3;
      std::uint64_t t = x2 + std::uint64_t(kP2) * x3;  // < p2*p3 < 2^57
      std::uint64_t tHi = t / kBase, tLo = t - tHi * kBase;
      c0 = x1 + std::uint64_t(kP1) * tLo;  // < 10^18 + p1
      c1hi = std::uint64_t(kP1) * tHi;     // the part worth kBase units
    }
    std::uint64_t total = c0 + carry;
    std::uint64_t q = total / kBase;
    r[i] = Limb(total - q * kBase);
    carry = q + c1hi;
  }
}

void MulKaratsuba(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r);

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
  if (nb < gKaratsubaThreshold) {
    MulSchoolbook(a, na, b, nb, r);
    return;
  }
  if (nb >= gNttThreshold && NttFits(na, nb)) {
    // A very unbalanced product is cheaper as a few transforms of about twice the short side.
    if (na <= 8 * nb) {
      MulNtt(a, na, b, nb, r);
      return;
    }
  }
  if (na >= 2 * nb) {
    // Unbalanced: slices of the long operand against the short one.
    std::fill(r, r + na + nb, 0);
    std::size_t slice = nb >= gNttThreshold ? std::min<std::size_t>(4 * nb, na) : nb;
    std::vector<Limb> tmp(slice + nb);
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
    std::fill(r, r + na + nb, 0);
    std::vector<Limb> t(h + nb);  // h >= na - h: room for the larger of the two partial products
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

  std::vector<Limb> sa(h + 1, 0), sb(h + 1, 0);
  std::copy(a0, a0 + na0, sa.begin());
  sa[h] = AddInto(sa.data(), h, a1, na1);
  std::copy(b0, b0 + nb0, sb.begin());
  sb[h] = AddInto(sb.data(), h, b1, nb1);
  std::size_t nsa = Trim(sa.data(), h + 1), nsb = Trim(sb.data(), h + 1);

  std::fill(r, r + na + nb, 0);
  std::vector<Limb> z0(2 * h), z2(na1 + nb1), z1(2 * h + 2);
  MulInto(a0, na0, b0, nb0, z0.data());
  MulInto(a1, na1, b1, nb1, z2.data());
  MulInto(sa.data(), nsa, sb.data(), nsb, z1.data());
  std::size_t nz0 = Trim(z0.data(), na0 + nb0);
  std::size_t nz2 = Trim(z2.data(), na1 + nb1);
  std::size_t nz1 = Trim(z1.data(), nsa + nsb);
  SubInto(z1.data(), nz1, z0.data(), nz0);
  SubInto(z1.data(), nz1, z2.data(), nz2);
  nz1 = Trim(z1.data(), nz1);
  std::copy(z0.begin(), z0.begin() + std::ptrdiff_t(nz0), r);
  std::copy(z2.begin(), z2.begin() + std::ptrdiff_t(nz2), r + 2 * h);
  AddInto(r + h, na + nb - h, z1.data(), nz1);
}

}  // namespace detail

Natural Mul(const Natural& a, const Natural& b) {
  if (a.empty() || b.empty()) return {};
  Natural r(a.size() + b.size());
  detail::MulInto(a.data(), a.size(), b.data(), b.size(), r.data());
  Normalize(r);
  return r;
}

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

}  // namespace numcore::kernel
