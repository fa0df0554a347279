// Integer square root: a reciprocal square root by Newton's method with the precision doubled
// at each step (products only, no division) to half the root's length, one step on the root
// itself for the rest, and an exact correction against the remainder.
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/NaturalSqrt.h"
#include "numcore/kernel/Pace.h"

#include <algorithm>
#include <cmath>

namespace numcore::kernel {

namespace detail {


namespace {

// The zero limbs below a's lowest non-zero one.
std::size_t LowZeros(const Natural& a) {
  std::size_t z = 0;
  while (z < a.size() && a[z] == 0) ++z;
  return z;
}

// a modulo B^n - 1 in n limbs or fewer (B^n - 1 itself is zero).
Natural Fold(const Natural& a, std::size_t n) {
  Natural r(n, 0);
  Limb carry = 0;
  for (std::size_t off = 0; off < a.size(); off += n) {
    const std::size_t len = std::min(n, a.size() - off);
    for (std::size_t i = 0; i < len; ++i) {
      const Limb t = r[i] + a[off + i] + carry;
      carry = t >= kBase;
      r[i] = carry ? t - kBase : t;
    }
    // B^n is one: a carry out of the top comes back in at the bottom.
    for (std::size_t i = len == n ? 0 : len; carry != 0; i = i + 1 == n ? 0 : i + 1) {
      const Limb t = r[i] + carry;
      carry = t >= kBase;
      r[i] = carry ? t - kBase : t;
    }
  }
  if (std::all_of(r.begin(), r.end(), [](Limb l) { return l == kBase - 1; })) r.assign(n, 0);
  Normalize(r);
  return r;
}

// a modulo B^k.
Natural Low(const Natural& a, std::size_t k) {
  Natural r(a.begin(), a.begin() + std::ptrdiff_t(std::min(k, a.size())));
  Normalize(r);
  return r;
}

// (r - s) modulo B^k over the low k limbs of each.
Natural SubLow(const Natural& r, const Natural& s, std::size_t k) {
  Natural d(k);
  Limb borrow = 0;
  for (std::size_t i = 0; i < k; ++i) {
    const Limb a = i < r.size() ? r[i] : 0, b = (i < s.size() ? s[i] : 0) + borrow;
    borrow = a < b;
    d[i] = borrow ? a + kBase - b : a - b;
  }
  Normalize(d);
  return d;
}

// d = |a - x^2| and whether a < x^2, for a difference known to be below B^limbs, from x^2
// modulo B^n - 1 with n the transform length past limbs + 2, so E = a - x^2 + B^limbs, below
// 2 B^limbs, is its own residue. Just past a shorter length H (k = limbs + 3 - H up to H / 8)
// the square goes modulo B^H - 1 instead, and its k low limbs pin E = e + (B^H - 1) t: as
// B^H is 0 modulo B^k, t = (e - E) mod B^k. False where the transform does not pay, or when d
// is not plainly small.
bool SquareDifference(const Natural& a, const Natural& x, std::size_t limbs, Natural& d, bool& negative) {
  const std::size_t n = CyclicLength(limbs + 2), shorter = ShorterLength(n);
  const bool split = limbs + 3 > shorter && limbs + 3 - shorter <= shorter / 8;
  const std::size_t len = split ? shorter : n;
  if (x.size() < gDecimalNttThreshold || x.size() >= n || !NttFits(len, len)) return false;
  const Natural xm = x.size() > len ? Fold(x, len) : x;
  Natural c(len);
  MulCyclic(xm.data(), xm.size(), xm.data(), xm.size(), len, c.data());
  Normalize(c);
  // e = (a + B^limbs - x^2) mod (B^len - 1) in place: a carry out of the top comes back in at
  // the bottom, and a borrow likewise.
  Natural e = Fold(a, len);
  e.resize(len, 0);
  const auto wrap = [&](std::size_t i, bool add) {
    for (bool more = true; more; i = i + 1 == len ? 0 : i + 1) {
      more = add ? e[i] == kBase - 1 : e[i] == 0;
      e[i] = add ? (more ? 0 : e[i] + 1) : (more ? kBase - 1 : e[i] - 1);
    }
  };
  wrap(limbs % len, true);
  Limb borrow = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Limb b = c[i] + borrow;
    borrow = e[i] < b;
    e[i] = borrow ? e[i] + kBase - b : e[i] - b;
  }
  for (std::size_t i = c.size(); borrow != 0 && i < len; ++i) {
    borrow = e[i] == 0;
    e[i] = borrow ? kBase - 1 : e[i] - 1;
  }
  if (borrow != 0) wrap(0, false);
  if (std::all_of(e.begin(), e.end(), [](Limb l) { return l == kBase - 1; })) e.assign(len, 0);
  Normalize(e);
  if (split) {
    // The low square by the product's own dispatch, with its pause points (k is up to H / 8).
    const std::size_t k = limbs + 3 - shorter;
    const Natural xl = Low(x, k);
    const Natural t = SubLow(e, SubLow(a, Mul(xl, xl), k), k);
    e = Sub(Add(e, ShiftUp(t, shorter)), t);
  }
  d = AbsDiff(e, PowBase(limbs), negative);
  return d.size() <= limbs;
}

// y B^s + c, or y B^s - c (1 where that is not above 0), in one pass over c's limbs.
Natural ShiftedSum(const Natural& y, std::size_t s, const Natural& c, bool minus) {
  if (minus && (c.size() > y.size() + s || (c.size() == y.size() + s && Compare(ShiftUp(y, s), c) <= 0)))
    return Natural{1};
  Natural r = ShiftUp(y, s);
  if (r.size() < c.size()) r.resize(c.size(), 0);
  Limb carry = 0;
  std::size_t i = 0;
  for (; i < c.size(); ++i) {
    if (minus) {
      const Limb b = c[i] + carry;
      carry = r[i] < b;
      r[i] = carry ? r[i] + kBase - b : r[i] - b;
    } else {
      const Limb t = r[i] + c[i] + carry;
      carry = t >= kBase;
      r[i] = carry ? t - kBase : t;
    }
  }
  for (; carry != 0 && i < r.size(); ++i) {
    if (minus) {
      carry = r[i] == 0;
      r[i] = carry ? kBase - 1 : r[i] - 1;
    } else {
      carry = r[i] == kBase - 1;
      r[i] = carry ? 0 : r[i] + 1;
    }
  }
  if (carry != 0) r.push_back(1);
  Normalize(r);
  return r;
}

// floor(a / 2): each limb halved, and B / 2 from an odd limb above it (B is even), without a
// chain from limb to limb.
Natural Half(const Natural& a) {
  const std::size_t n = a.size();
  Natural r(n);
  for (std::size_t i = 0; i + 1 < n; ++i) r[i] = (a[i] >> 1) + (a[i + 1] & 1) * (kBase / 2);
  if (n > 0) r[n - 1] = a[n - 1] >> 1;
  Normalize(r);
  return r;
}

// y^2 modulo B^k: the columns of the square below k alone where the schoolbook takes it, else
// with y = y1 B^j + y0, y0^2 + 2 (y0 y1 mod B^(k-j)) B^j; about half the work of the square.
Natural LowSquare(const Natural& y, std::size_t k) {
  if (2 * y.size() <= k + 1) return Mul(y, y);
  if (y.size() < gKaratsubaThreshold) return MulLow(y, y, k);
  const std::size_t j = (k + 1) / 2;
  const Natural y0 = Low(y, j), y1 = Low(ShiftDown(y, j), k - j);
  Natural r = Add(Mul(y0, y0), ShiftUp(MulSmall(MulLow(y0, y1, k - j), 2), j));
  return Low(r, k);
}

// floor(sqrt(a)) by the integer Newton iteration from an overestimate x.
Natural NewtonFrom(const Natural& a, Natural x) {
  for (;;) {
    Pace();
    Natural q, r;
    DivMod(a, x, q, r);
    Limb rem = 0;
    Natural y = DivModSmall(Add(x, q), 2, rem);
    if (Compare(y, x) >= 0) return x;
    x = std::move(y);
  }
}

// Some x >= floor(sqrt(a)) for a > 0, from any x > 0: the mean of x and a / x, rounded up.
Natural Overestimate(const Natural& a, const Natural& x) {
  Natural q, r;
  DivMod(a, x, q, r);
  Limb rem = 0;
  return Add(DivModSmall(Add(x, q), 2, rem), Natural{1});
}

}  // namespace

Natural SqrtDirect(const Natural& a) {
  if (a.empty()) return {};
  // The root of the top limbs in floating point (a / B^low, low even), made an overestimate
  // by one step: Newton's iteration then starts with fifteen digits right.
  std::size_t low = a.size() > 3 ? a.size() - 3 : 0;
  low -= low % 2;
  double top = 0;
  for (std::size_t i = a.size(); i-- > low;) top = top * double(kBase) + double(a[i]);
  const auto root = static_cast<std::uint64_t>(std::sqrt(top)) + 1;
  Natural x{Limb(root % kBase), Limb(root / kBase % kBase), Limb(root / kBase / kBase)};
  Normalize(x);
  return NewtonFrom(a, Overestimate(a, ShiftUp(x, low / 2)));
}

// About B^(2m) / sqrt(v) for v of 2m limbs with a non-zero top limb, within a few units.
Natural RecipSqrt(const Natural& v, std::size_t m, const std::function<void()>& step) {
  if (m <= gSqrtNewtonThreshold || m <= 4) {
    Natural q, r;
    DivMod(PowBase(4 * m), v, q, r);
    return SqrtDirect(q);
  }
  // From the top 2h limbs: y = B^(2h) / sqrt(vh), and y B^(m-h) estimates the result with
  // h limbs right. One Newton step: Y = Y0 + Y0 (1 - v Y0^2 / B^(4m)) / 2, where only the top
  // 2h + 2 limbs of v weigh at that precision.
  const std::size_t h = m / 2 + 2;
  const Natural y = RecipSqrt(ShiftDown(v, 2 * (m - h)), h, step);
  if (step) step();
  const std::size_t shift = 2 * m - 2 * h - 2;
  const Natural vt = ShiftDown(v, shift);
  bool negative = false;
  // e = B^(4h+2) - vt y^2, the error scaled by B^(2m+2h-shift). Only its top h + 3 limbs count
  // and it is about 3h + 2 limbs long: the columns of the product below 2h - 4 are left out
  // (a product short by less than B^(2h-4)), and it is taken whole when e is shorter than that
  // leaves room for.
  const std::size_t skip = 2 * h - 4;
  // e = E B^zeros, of size limbs in all.
  Natural e;
  std::size_t zeros = LowZeros(vt);
  if (2 * zeros >= vt.size()) {
    // A short radicand c B^zeros (zeros below its significant limbs c): its product is cheap,
    // and E = B^top - c y^2 (top = 4h+2-zeros) is formed without the zeros. As |E| < B^(k-1)
    // for k = 3h+5-zeros, it comes from w = c y^2 mod B^k, which takes the low limbs of the
    // square alone: E is -w for a small w, else B^k - w.
    const Natural c = ShiftDown(vt, zeros);
    const std::size_t top = 4 * h + 2 - zeros, k = 3 * h + 5 - zeros;
    bool found = false;
    if (k <= top && k + 1 < 2 * y.size()) {
      const Natural w = Low(Mul(c, LowSquare(y, k)), k);
      if (w.size() < k) {
        e = w;
        negative = !e.empty();
        found = true;
      } else {
        e = Sub(PowBase(k), w);
        negative = false;
        found = e.size() < k;
      }
    }
    if (!found) e = AbsDiff(PowBase(top), Mul(c, Mul(y, y)), negative);
  } else {
    const Natural y2 = Mul(y, y);
    zeros = 0;
    e = AbsDiff(PowBase(4 * h + 2), MulHigh(vt, y2, skip), negative);
    if (e.size() < skip + h + 4) e = AbsDiff(PowBase(4 * h + 2), Mul(vt, y2), negative);
  }
  // corr = y e / (2 B^(5h+2-m)), from the top h + 3 limbs of e.
  const std::size_t limbs = e.empty() ? 0 : e.size() + zeros;
  const std::size_t drop = limbs > h + 3 ? limbs - (h + 3) : 0;
  e = drop >= zeros ? ShiftDown(e, drop - zeros) : ShiftUp(e, zeros - drop);
  const std::size_t down = 5 * h + 2 - m;
  // The limbs below down - drop go: a product without its lowest columns is short by less than
  // one unit of what is kept.
  Natural corr = down >= drop ? ShiftDown(MulHigh(y, e, down - drop), down - drop) : ShiftUp(Mul(y, e), drop - down);
  corr = Half(corr);
  return ShiftedSum(y, m - h, corr, negative);
}

}  // namespace detail

Natural Sqrt(const Natural& a, const std::function<void()>& step) {
  if (a.size() <= 2 * detail::gSqrtNewtonThreshold) return detail::SqrtDirect(a);
  // The root of v = a B^2, B times larger: its lowest limb is a guard below the root of a.
  const Natural v = detail::ShiftUp(a, 2);
  const std::size_t m = v.size() / 2;
  // The reciprocal square root of the top 2h limbs only, yh = B^(2h) / sqrt(vh), gives the
  // root to h limbs, x0 = vh yh / B^(2h); one step on the root itself then doubles that:
  // x = x0 B^(m-h) + (v - x0^2 B^(2m-2h)) / (2 sqrt(v)), with 1 / sqrt(v) = yh / B^(m+h).
  // (Short roots take the reciprocal of the whole: sqrt(v) = v y / B^(2m).)
  const std::size_t h = m / 2 + 2;
  Natural x;
  if (h >= m) {
    x = detail::ShiftDown(Mul(v, detail::RecipSqrt(v, m, step)), 2 * m);
  } else {
    const Natural vh = detail::ShiftDown(v, 2 * (m - h));
    const Natural yh = detail::RecipSqrt(vh, h, step);
    if (step) step();
    // x0 = vh yh / B^(2h) from the top h + 2 limbs of vh: the rest moves it by below a unit.
    // yh's transform serves the correction's product too.
    detail::DecimalTransform yhTransform;
    // A short radicand's significant limbs alone: the product by them is short.
    const Natural vTop = detail::ShiftDown(vh, h - 2);
    const std::size_t zeros = detail::LowZeros(vTop);
    const Natural x0 = 2 * zeros >= vTop.size()
                           ? detail::ShiftDown(Mul(detail::ShiftDown(vTop, zeros), yh), h + 2 - zeros)
                           : detail::ShiftDown(detail::MulKeeping(vTop, yh, yhTransform), h + 2);
    bool below = false;
    const std::size_t s = 2 * (m - h);
    // Only the top h + 3 limbs of the difference e = v - x0^2 B^s weigh at that precision.
    Natural eTop, d;
    std::size_t drop = 0;
    if (detail::SquareDifference(vh, x0, h + 2, d, below) && d.size() <= h + 3) {
      // e = (vh - x0^2) B^s +- (v mod B^s) (the sign of the first): the top limbs, which cancel,
      // not formed, and of the low part only what reaches the top h + 3 limbs, rounded towards
      // e's own floor.
      std::size_t size = s + d.size();
      if (d.empty()) {
        size = s;
        while (size > 0 && v[size - 1] == 0) --size;
      }
      drop = size > h + 3 ? size - (h + 3) : 0;
      Natural low(v.begin() + std::ptrdiff_t(drop), v.begin() + std::ptrdiff_t(s));
      Normalize(low);
      eTop = detail::ShiftUp(d, s - drop);
      if (d.empty()) {
        eTop = std::move(low);
      } else if (!below) {
        std::copy(low.begin(), low.end(), eTop.begin());
      } else {
        const bool rest = std::any_of(v.begin(), v.begin() + std::ptrdiff_t(drop), [](Limb l) { return l != 0; });
        eTop = Sub(eTop, rest ? Add(low, Natural{1}) : low);
      }
    } else {
      const Natural e = AbsDiff(v, detail::ShiftUp(Mul(x0, x0), s), below);
      drop = e.size() > h + 3 ? e.size() - (h + 3) : 0;
      eTop = detail::ShiftDown(e, drop);
    }
    Natural corr = detail::MulKeeping(eTop, yh, yhTransform);
    corr = m + h >= drop ? detail::ShiftDown(corr, m + h - drop) : detail::ShiftUp(corr, drop - m - h);
    corr = detail::Half(corr);
    x = detail::ShiftedSum(x0, m - h, corr, below);
  }
  if (step) step();
  // After the step on the root x is within a few units of sqrt(v), far below kGuardMargin (the
  // step squares the error of x0; what it leaves is the units its truncations drop). With the
  // guard limb at least that far from either end of its range, floor(sqrt(v) / B) is x / B
  // without a remainder. (The short roots' x carries the error of y times v / B^(2m), up to B.)
  constexpr Limb kGuardMargin = 1000000;
  const Limb guard = x.empty() ? 0 : x[0];
  x = detail::ShiftDown(x, 1);
  if (h < m && guard >= kGuardMargin && guard <= kBase - kGuardMargin && !x.empty()) return x;
  if (x.empty()) x = Natural{1};
  // Exact correction by the remainder r = a - x^2, a few units at most.
  bool negative = false;
  Natural r;
  if (!detail::SmallDifferenceOfProduct(a, x, x, x.size() + 1, r, negative)) r = AbsDiff(a, Mul(x, x), negative);
  for (int steps = 0; steps < 16; ++steps) {
    if (negative) {
      // x^2 > a: step down, a - (x-1)^2 = (2x - 1) - (x^2 - a).
      const Natural t = Sub(MulSmall(x, 2), Natural{1});
      x = Sub(x, Natural{1});
      if (Compare(t, r) >= 0) {
        r = Sub(t, r);
        negative = false;
      } else {
        r = Sub(r, t);
      }
      continue;
    }
    const Natural t = Add(MulSmall(x, 2), Natural{1});  // (x+1)^2 - x^2
    if (Compare(r, t) < 0) return x;
    r = Sub(r, t);
    x = Add(x, Natural{1});
  }
  // Far off (never expected): Newton's iteration finishes from an overestimate.
  return detail::NewtonFrom(a, detail::Overestimate(a, x));
}

}  // namespace numcore::kernel
