// Division of naturals: one-limb division, Knuth's algorithm D for short operands, and a Newton
// reciprocal for long divisors with long quotients. Results are exact: every estimate is
// corrected against the full remainder.
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"

#include <algorithm>
#include <stdexcept>

namespace numcore::kernel {

namespace detail {

std::size_t gNewtonThreshold = 120;

Natural ShiftDown(const Natural& a, std::size_t limbs) {
  if (limbs >= a.size()) return {};
  return Natural(a.begin() + std::ptrdiff_t(limbs), a.end());
}

Natural ShiftUp(const Natural& a, std::size_t limbs) {
  if (a.empty()) return {};
  Natural r(limbs + a.size(), 0);
  std::copy(a.begin(), a.end(), r.begin() + std::ptrdiff_t(limbs));
  return r;
}

Natural PowBase(std::size_t limbs) {
  Natural r(limbs + 1, 0);
  r.back() = 1;
  return r;
}

namespace {

void AddOne(Natural& a) {
  for (auto& l : a) {
    if (++l < kBase) return;
    l = 0;
  }
  a.push_back(1);
}

// Brings an estimate q of floor(a / b) to the exact quotient and sets r.
void Correct(const Natural& a, const Natural& b, Natural& q, Natural& r) {
  Natural prod = Mul(q, b);
  while (Compare(prod, a) > 0) {
    q = Sub(q, Natural{1});
    prod = Sub(prod, b);
  }
  r = Sub(a, prod);
  while (Compare(r, b) >= 0) {
    AddOne(q);
    r = Sub(r, b);
  }
}

// Quotient estimate of u by the n-limb divisor whose reciprocal is x (about B^(2n) / v);
// valid for u < B^(2n).
Natural Estimate(const Natural& u, const Natural& x, std::size_t n) {
  Natural u1 = ShiftDown(u, n - 1);
  return ShiftDown(Mul(u1, x), n + 1);
}

}  // namespace

void DivKnuth(const Natural& a, const Natural& b, Natural& q, Natural& r) {
  const std::size_t n = b.size();
  if (Compare(a, b) < 0) {
    q.clear();
    r = a;
    return;
  }
  const std::size_t m = a.size() - n;
  // Scale so the divisor's top limb is at least B/2; the quotient is unchanged.
  const Limb d = Limb(kBase / (std::uint64_t(b.back()) + 1));
  Natural u = d == 1 ? a : MulSmall(a, d);
  Natural v = d == 1 ? b : MulSmall(b, d);
  u.resize(a.size() + 1, 0);
  const std::uint64_t vTop = v[n - 1], vNext = v[n - 2];
  q.assign(m + 1, 0);
  for (std::size_t j = m + 1; j-- > 0;) {
    if ((j & 63) == 0) Pace();
    std::uint64_t num = std::uint64_t(u[j + n]) * kBase + u[j + n - 1];
    std::uint64_t qhat = num / vTop, rhat = num % vTop;
    while (qhat >= kBase || qhat * vNext > rhat * kBase + u[j + n - 2]) {
      --qhat;
      rhat += vTop;
      if (rhat >= kBase) break;
    }
    // u[j .. j+n] -= qhat * v
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      std::uint64_t p = qhat * v[i] + carry;
      carry = p / kBase;
      std::int64_t t = std::int64_t(u[i + j]) - std::int64_t(p - carry * kBase) - borrow;
      borrow = t < 0;
      u[i + j] = Limb(t < 0 ? t + kBase : t);
    }
    std::int64_t t = std::int64_t(u[j + n]) - std::int64_t(carry) - borrow;
    if (t < 0) {
      // qhat was one too large: add v back.
      u[j + n] = Limb(t + kBase);
      --qhat;
      Limb c = 0;
      for (std::size_t i = 0; i < n; ++i) {
        Limb s = u[i + j] + v[i] + c;
        c = s >= kBase;
        u[i + j] = c ? s - kBase : s;
      }
      u[j + n] = Limb((u[j + n] + c) % kBase);
    } else {
      u[j + n] = Limb(t);
    }
    q[j] = Limb(qhat);
  }
  Normalize(q);
  u.resize(n);
  Normalize(u);
  Limb rem = 0;
  r = d == 1 ? u : DivModSmall(u, d, rem);
}

Natural Reciprocal(const Natural& v) {
  const std::size_t n = v.size();
  if (n <= 2 * gNewtonThreshold / 3 + 2) {
    Natural q, r;
    Natural num = PowBase(2 * n);
    if (n == 1) {
      Limb rem = 0;
      return DivModSmall(num, v[0], rem);
    }
    DivKnuth(num, v, q, r);
    return q;
  }
  // Newton step from the reciprocal of the top h limbs: x1 = x0 + x0 (B^2n - v x0) / B^2n.
  const std::size_t h = (n + 1) / 2 + 1;
  const Natural vh = ShiftDown(v, n - h);
  const Natural xh = Reciprocal(vh);  // about B^(2h) / vh
  // x0 = xh * B^(n-h); v * x0 = (v * xh) * B^(n-h)
  Natural p = ShiftUp(Mul(v, xh), n - h);
  Natural one = PowBase(2 * n);
  bool negative = false;
  Natural e = AbsDiff(one, p, negative);  // |B^2n - v x0|
  // Only the top limbs of e matter at this precision.
  const std::size_t drop = n - h - 1;
  Natural et = ShiftDown(e, drop);
  Natural corr = ShiftDown(Mul(xh, et), 2 * h + 1);
  Natural x0 = ShiftUp(xh, n - h);
  if (negative) {
    return Compare(x0, corr) > 0 ? Sub(x0, corr) : Natural{1};
  }
  return Add(x0, corr);
}

void DivNewton(const Natural& a, const Natural& b, Natural& q, Natural& r) {
  if (Compare(a, b) < 0) {
    q.clear();
    r = a;
    return;
  }
  const std::size_t n = b.size();
  const std::size_t qlen = a.size() - n + 1;
  if (qlen <= n) {
    // Only the top qlen + 1 limbs of the divisor shape the quotient.
    const std::size_t k = std::min(n, qlen + 1);
    const std::size_t s = n - k;
    Natural vt = ShiftDown(b, s), ut = ShiftDown(a, s);
    Natural x = Reciprocal(vt);
    q = Estimate(ut, x, k);
    Correct(a, b, q, r);
    return;
  }
  // Long quotient: bring the dividend down n limbs at a time, like digits of long division.
  const Natural x = Reciprocal(b);
  std::size_t pos = a.size();
  std::size_t first = a.size() % n == 0 ? n : a.size() % n;
  Natural rem;
  q.assign(qlen + n, 0);
  std::size_t len = first;
  while (pos > 0) {
    Pace();
    pos -= len;
    Natural cur(a.begin() + std::ptrdiff_t(pos), a.begin() + std::ptrdiff_t(pos + len));
    if (!rem.empty()) {
      Natural up = ShiftUp(rem, len);
      std::copy(cur.begin(), cur.end(), up.begin());
      cur.swap(up);
    }
    Normalize(cur);
    Natural qb;
    if (Compare(cur, b) >= 0) {
      qb = Estimate(cur, x, n);
      Correct(cur, b, qb, rem);
    } else {
      rem = cur;
    }
    std::copy(qb.begin(), qb.end(), q.begin() + std::ptrdiff_t(pos));
    len = n;
  }
  Normalize(q);
  r = rem;
}

}  // namespace detail

Natural DivModSmall(const Natural& a, Limb d, Limb& rem) {
  if (d == 0) throw std::domain_error("division by zero");
  Natural q(a.size());
  std::uint64_t r = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    std::uint64_t cur = r * kBase + a[i];
    q[i] = Limb(cur / d);
    r = cur - std::uint64_t(q[i]) * d;
  }
  rem = Limb(r);
  Normalize(q);
  return q;
}

void DivMod(const Natural& a, const Natural& b, Natural& q, Natural& r) {
  if (b.empty()) throw std::domain_error("division by zero");
  if (b.size() == 1) {
    Limb rem = 0;
    q = DivModSmall(a, b[0], rem);
    r = rem ? Natural{rem} : Natural{};
    return;
  }
  if (Compare(a, b) < 0) {
    q.clear();
    r = a;
    return;
  }
  const std::size_t qlen = a.size() - b.size() + 1;
  if (b.size() >= detail::gNewtonThreshold && qlen >= detail::gNewtonThreshold) {
    detail::DivNewton(a, b, q, r);
  } else {
    detail::DivKnuth(a, b, q, r);
  }
}

}  // namespace numcore::kernel
