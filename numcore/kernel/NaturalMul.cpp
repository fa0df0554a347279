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
std::size_t gNttThreshold = DefaultNttThreshold();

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

}  // namespace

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
