// Division of naturals: one-limb division, Knuth's algorithm D for short operands, and a Newton
// reciprocal for long divisors with long quotients. Results are exact: every estimate is
// corrected against the full remainder.
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"
#include "numcore/kernel/Vectors.h"

#include <algorithm>
#include <stdexcept>

namespace numcore::kernel {

namespace detail {


// The shifts and powers of the base write fresh memory: long ones go in slices with pace points.
Natural ShiftDown(const Natural& a, std::size_t limbs) {
  if (limbs >= a.size()) return {};
  Natural r;
  PacedAppendRange(r, a.data() + limbs, a.size() - limbs);
  return r;
}

Natural ShiftUp(const Natural& a, std::size_t limbs) {
  if (a.empty()) return {};
  Natural r;
  r.reserve(limbs + a.size());
  PacedResize(r, limbs);
  PacedAppendRange(r, a.data(), a.size());
  return r;
}

Natural PowBase(std::size_t limbs) {
  Natural r;
  PacedResize(r, limbs + 1);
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

#if TALLIX_KERNEL_VECTORS
// r[0..len) += a[0..len) with the carry, sixteen limbs at a time on AVX-512 while no carry runs
// through a limb within; returns how many limbs it took.
__attribute__((target("avx512f,avx512dq"))) std::size_t AddSixteens(Limb* r, const Limb* a, std::size_t len,
                                                                   Limb& carry) {
  std::size_t i = 0;
  for (; i + 16 <= len; i += 16) {
    if (!CarrySixteen(_mm512_add_epi32(V16::Load(r + i), V16::Load(a + i)), carry, r + i)) break;
  }
  return i;
}
#endif

// r[0..h) = a[0..na) modulo B^h - 1 (B^h - 1 itself may stand for zero): the limbs past the top
// come in again at the bottom.
void FoldCyclic(const Limb* a, std::size_t na, std::size_t h, Limb* r) {
  // The first h limbs as they are, the rest added onto them.
  const std::size_t first = std::min(h, na);
  std::copy(a, a + first, r);
  std::fill(r + first, r + h, 0);
  for (std::size_t off = h; off < na; off += h) {
    const std::size_t len = std::min(h, na - off);
    std::size_t i = 0;
    Limb carry = 0;
#if TALLIX_KERNEL_VECTORS
    if (gVectorWidth >= crossover::Vectors::kAvx512) i = AddSixteens(r, a + off, len, carry);
#endif
    for (; i < len; ++i) {
      const Limb s = r[i] + a[off + i] + carry;
      carry = s >= kBase;
      r[i] = carry ? s - kBase : s;
    }
    for (std::size_t i = len % h; carry != 0; i = i + 1 == h ? 0 : i + 1) {
      const Limb s = r[i] + carry;
      carry = s >= kBase;
      r[i] = carry ? s - kBase : s;
    }
  }
}

// --- Products modulo M = B^n - 1, where only a difference known to be small is wanted -------

// a mod M, normalised.
Natural ModCyclic(const Natural& a, std::size_t n) {
  Natural r(n);
  FoldCyclic(a.data(), a.size(), n, r.data());
  if (std::all_of(r.begin(), r.end(), [](Limb l) { return l == kBase - 1; })) r.assign(n, 0);
  Normalize(r);
  return r;
}

// The difference x - y of two values below M whose true difference is known to be far below
// M / 2 in size: its magnitude and sign. False when it is not plainly small.
bool SmallDifference(const Natural& x, const Natural& y, std::size_t n, Natural& magnitude, bool& negative) {
  magnitude = AbsDiff(x, y, negative);
  if (magnitude.size() + 1 < n) return true;
  // Near M: the difference wrapped; M - |x - y| with the other sign.
  const Natural m(n, kBase - 1);
  magnitude = Sub(m, magnitude);
  negative = !negative;
  Normalize(magnitude);
  return magnitude.size() + 1 < n;
}

// a modulo the prime 2^61 - 1: a check, independent of B^n - 1, on what a cyclic product gave.
constexpr std::uint64_t kCheckPrime = (std::uint64_t(1) << 61) - 1;

std::uint64_t FoldCheck(unsigned __int128 t) {
  std::uint64_t r = std::uint64_t(t & kCheckPrime) + std::uint64_t(t >> 61);
  r = (r & kCheckPrime) + (r >> 61);
  return r >= kCheckPrime ? r - kCheckPrime : r;
}

std::uint64_t Residue(const Natural& a) {
  // Four limbs at a time from the top: their value is formed off the chain, which then takes
  // one product by B^4 per group. Two chains, over the upper and the lower half, run side by
  // side; the lower one's residue is joined at the end.
  constexpr std::uint64_t kB2 = std::uint64_t(kBase) * kBase;  // below the prime
  const std::uint64_t b4 = FoldCheck((unsigned __int128)kB2 * kB2);
  const auto group = [&](std::size_t top) {
    const std::uint64_t hi = std::uint64_t(a[top - 1]) * kBase + a[top - 2];
    const std::uint64_t lo = std::uint64_t(a[top - 3]) * kBase + a[top - 4];
    return FoldCheck((unsigned __int128)hi * kB2 + lo);
  };
  std::uint64_t r = 0;
  std::size_t i = a.size();
  for (; i % 8 != 0; --i) r = FoldCheck((unsigned __int128)r * kBase + a[i - 1]);
  const std::size_t half = i / 2;
  std::uint64_t low = 0;
  for (std::size_t j = i, k = half; j > half; j -= 4, k -= 4) {
    r = FoldCheck((unsigned __int128)r * b4 + group(j));
    low = FoldCheck((unsigned __int128)low * b4 + group(k));
  }
  // r B^half + low, B^half = (B^4)^(half / 4).
  std::uint64_t shift = 1, base = b4;
  for (std::size_t e = half / 4; e != 0; e >>= 1) {
    if (e & 1) shift = FoldCheck((unsigned __int128)shift * base);
    base = FoldCheck((unsigned __int128)base * base);
  }
  return FoldCheck((unsigned __int128)r * shift + low);
}

// Whether x * y + (negative ? -d : d) == z, by residues.
bool ResiduesAgree(const Natural& x, const Natural& y, const Natural& d, bool negative, const Natural& z) {
  const std::uint64_t rx = Residue(x), ry = &x == &y ? rx : Residue(y);
  const std::uint64_t xy = FoldCheck((unsigned __int128)rx * ry), rd = Residue(d);
  return FoldCheck((unsigned __int128)xy + (negative ? kCheckPrime - rd : rd)) == Residue(z);
}

// Whether a product of na by nb limbs whose result is wanted modulo B^n - 1 is cheaper by the
// cyclic transform than in full.
bool CyclicPays(std::size_t na, std::size_t nb, std::size_t n) {
  if (std::min(na, nb) < gDecimalNttThreshold || std::max(na, nb) > n || !NttFits(n, n)) return false;
  return n < CyclicLength(na + nb - 1);
}

Natural MulModCyclic(const Natural& a, const Natural& b, std::size_t n) {
  Natural r(n);
  MulCyclic(a.data(), a.size(), b.data(), b.size(), n, r.data());
  Normalize(r);
  return r;
}

}  // namespace

namespace {

// r[0..n) -= s[0..ns) modulo B^n (ns <= n); returns the borrow past the top.
Limb SubLow(Limb* r, std::size_t n, const Limb* s, std::size_t ns) {
  Limb borrow = 0;
  std::size_t i = 0;
  for (; i < ns; ++i) {
    const Limb sub = s[i] + borrow;
    borrow = r[i] < sub;
    r[i] = borrow ? r[i] + kBase - sub : r[i] - sub;
  }
  for (; borrow != 0 && i < n; ++i) {
    borrow = r[i] == 0;
    r[i] = borrow ? kBase - 1 : r[i] - 1;
  }
  return borrow;
}

// r[0..h) -= s[0..ns) modulo B^h - 1 (ns <= h): a borrow past the top is one taken at the bottom.
void SubCyclic(Limb* r, std::size_t h, const Limb* s, std::size_t ns) {
  // r - s + B^h is at least one: taking the one back borrows no further.
  const Limb one = 1;
  if (SubLow(r, h, s, ns) != 0) SubLow(r, h, &one, 1);
}

// SmallDifferenceOfProduct for a bound a little past half a transform length h: with
// D = a - x y and E = D + B^limbs in [0, 2 B^limbs), the cyclic product of length h gives
// E mod M (M = B^h - 1) and a short product of the low k limbs gives E mod B^k. As M = -1
// modulo B^k, E = e + M t with e = E mod M and t = (e - E) mod B^k, unique while
// 2 B^limbs <= M B^k, which h + k = limbs + 3 leaves room for. One buffer holds the steps.
bool SplitDifference(const Natural& a, const Natural& x, const Natural& y, std::size_t limbs, std::size_t h,
                     Natural& d, bool& negative) {
  const std::size_t k = limbs + 3 - h;
  const bool square = &x == &y;
  // xm | ym | e | low (2k) | big (h + k + 1)
  std::vector<Limb> work(3 * h + 3 * k + h + 1);
  Limb* const xm = work.data();
  Limb* const ym = xm + h;
  Limb* const e = ym + h;
  Limb* const low = e + h;
  Limb* const big = low + 2 * k;
  const Limb* xp = x.data();
  std::size_t nx = x.size();
  if (nx > h) {
    FoldCyclic(x.data(), nx, h, xm);
    xp = xm;
    nx = h;
  }
  const Limb* yp = y.data();
  std::size_t ny = y.size();
  if (square) {
    yp = xp;
    ny = nx;
  } else if (ny > h) {
    FoldCyclic(y.data(), ny, h, ym);
    yp = ym;
    ny = h;
  }
  // e = (a + B^limbs - x y) mod M, with M itself made zero.
  FoldCyclic(a.data(), a.size(), h, e);
  {
    // + B^(limbs mod h): one at that limb, the carry wrapping round.
    std::size_t i = limbs % h;
    Limb carry = 1;
    while (carry != 0) {
      const Limb s2 = e[i] + carry;
      carry = s2 >= kBase;
      e[i] = carry ? s2 - kBase : s2;
      i = i + 1 == h ? 0 : i + 1;
    }
  }
  if (nx > 0 && ny > 0) {
    MulCyclic(xp, nx, yp, ny, h, big);  // x y mod M, in big for a moment
    SubCyclic(e, h, big, h);
  }
  if (std::all_of(e, e + h, [](Limb l) { return l == kBase - 1; })) std::fill(e, e + h, 0);
  // E mod B^k = (a - x y) mod B^k, limbs >= k; then t = (e - E) mod B^k into low[k..2k). The
  // short product takes the fast products from their sizes on (k reaches tens of thousands of
  // limbs at 10^7 digits), with their pace points.
  const std::size_t lx = std::min(x.size(), k), ly = std::min(y.size(), k);
  if (lx > 0 && ly > 0) MulInto(x.data(), lx, y.data(), ly, low);
  else std::fill(low, low + 2 * k, 0);
  Limb* const t = low + k;
  std::copy(e, e + k, t);
  Limb* const l = big;  // E mod B^k, for a moment
  std::fill(l, l + k, 0);
  std::copy(a.begin(), a.begin() + std::ptrdiff_t(std::min(a.size(), k)), l);
  SubLow(l, k, low, std::min(k, lx + ly));
  SubLow(t, k, l, k);
  // big = e + t B^h - t.
  std::copy(e, e + h, big);
  std::copy(t, t + k, big + h);
  big[h + k] = 0;
  SubLow(big, h + k + 1, t, k);
  // D = big - B^limbs; big < 2 B^limbs.
  for (std::size_t i = limbs + 1; i <= h + k; ++i)
    if (big[i] != 0) return false;
  if (big[limbs] > 1) return false;
  negative = big[limbs] == 0;
  if (negative) {
    // B^limbs - big: each limb's complement, then one more.
    for (std::size_t i = 0; i < limbs; ++i) big[i] = kBase - 1 - big[i];
    d.assign(big, big + limbs);
    AddOne(d);
  } else {
    d.assign(big, big + limbs);
  }
  Normalize(d);
  return ResiduesAgree(x, y, d, negative, a);
}

// Just past a transform length, that transform and a short product of the rest: the length, or 0.
std::size_t SplitLength(std::size_t limbs) {
  const std::size_t h = ShorterLength(CyclicLength(limbs + 2));
  return limbs + 3 > h && limbs + 3 - h <= h / 8 && NttFits(h, h) ? h : 0;
}

// SmallDifferenceOfProduct by the cyclic transform whatever the sizes.
bool DifferenceByTransform(const Natural& a, const Natural& x, const Natural& y, std::size_t limbs, Natural& d,
                           bool& negative) {
  if (const std::size_t h = SplitLength(limbs); h != 0) return SplitDifference(a, x, y, limbs, h, d, negative);
  const std::size_t n = CyclicLength(limbs + 2);
  if (std::max(x.size(), y.size()) > n || !NttFits(n, n)) return false;
  return SmallDifference(ModCyclic(a, n), MulModCyclic(x, y, n), n, d, negative) &&
         ResiduesAgree(x, y, d, negative, a);
}

}  // namespace

bool SmallDifferenceOfProduct(const Natural& a, const Natural& x, const Natural& y, std::size_t limbs, Natural& d,
                              bool& negative) {
  if (SplitLength(limbs) != 0 && std::min(x.size(), y.size()) >= gDecimalNttThreshold) {
    return DifferenceByTransform(a, x, y, limbs, d, negative);
  }
  const std::size_t n = CyclicLength(limbs + 2);
  if (!CyclicPays(x.size(), y.size(), n)) return false;
  return DifferenceByTransform(a, x, y, limbs, d, negative);
}

namespace {

// The steps of Correct from a signed remainder a - q b = (negative ? -r : r).
bool Settle(const Natural& b, Natural& q, Natural& r, bool negative, int budget) {
  for (; negative && budget > 0; --budget) {
    q = Sub(q, Natural{1});
    if (Compare(b, r) >= 0) {
      r = Sub(b, r);
      negative = false;
    } else {
      r = Sub(r, b);
    }
  }
  for (; !negative && Compare(r, b) >= 0 && budget > 0; --budget) {
    AddOne(q);
    r = Sub(r, b);
  }
  return !negative && Compare(r, b) < 0;
}

// Brings an estimate q of floor(a / b) to the exact quotient and sets r.
void Correct(const Natural& a, const Natural& b, Natural& q, Natural& r) {
  if (!q.empty()) {
    // The remainder of a good estimate is a few b at most.
    bool negative = false;
    Natural q0 = q;
    if (SmallDifferenceOfProduct(a, q, b, b.size() + 1, r, negative) && Settle(b, q, r, negative, 64)) return;
    q = std::move(q0);
  }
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
// The transform of x, kept in t, serves the next estimate by the same x.
Natural Estimate(const Natural& u, const Natural& x, std::size_t n, DecimalTransform& t) {
  Natural u1 = ShiftDown(u, n - 1);
  return ShiftDown(MulKeeping(u1, x, t), n + 1);
}

// floor(cur / b) without the remainder, from the estimate e of floor(cur B / b) by the
// reciprocal x of b's top k limbs, for cur < b B^m and k >= m + 2. With v the top k limbs and
// Q = cur B / b, e - Q lies in (-2 - d, 1 + d): the top limbs of b weigh below one unit
// (Q < B^(k-1) <= v), the limbs of cur left out at most one, x's error d below one (u B^-(k+1)
// under B^-1 per unit of it). So floor(Q) is within two units of e; where e's last limb g keeps
// three from either end, floor(cur / b) = floor(e / B) and floor(Q) is no multiple of B: b does
// not divide cur. True then; otherwise q is within one of the quotient.
bool GuardedEstimate(const Natural& cur, const Natural& b, const Natural& x, std::size_t k, DecimalTransform& t,
                     Natural& q) {
  const std::size_t n = b.size();
  const Natural e = Estimate(n > k ? ShiftDown(cur, n - k - 1) : ShiftUp(cur, 1), x, k, t);
  const Limb g = e.empty() ? 0 : e[0];
  q = ShiftDown(e, 1);
  return g >= 3 && g <= kBase - 4;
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
    // u[j .. j+n] -= qhat * v. Each product splits into its low limb and a carry on its own;
    // only the borrow (0, 1 or 2) runs from limb to limb.
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t p = qhat * v[i];
      const std::uint64_t hi = p / kBase;
      std::int64_t t = std::int64_t(u[i + j]) - std::int64_t(p - hi * kBase) - std::int64_t(carry) - borrow;
      borrow = (t < 0) + (t < -std::int64_t(kBase));
      u[i + j] = Limb(t + borrow * std::int64_t(kBase));
      carry = hi;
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

namespace {

// d = |B^m - p| and whether p > B^m, for a product p known to lie within B^(m-1) of B^m; p's
// limbs become d's.
void DistanceToPower(Natural&& p, std::size_t m, Natural& d, bool& negative) {
  negative = p.size() > m;
  if (negative) {
    --p[m];
  } else {
    // B^m - p = (B^m - 1 - p) + 1: each limb's complement, then one more.
    p.resize(m, 0);
    for (auto& l : p) l = kBase - 1 - l;
    AddOne(p);
  }
  Normalize(p);
  d = std::move(p);
}

}  // namespace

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
  // x0 = xh * B^(n-h); v * x0 = (v * xh) * B^(n-h), so B^2n - v x0 = (B^(n+h) - v xh) B^(n-h),
  // where d = |B^(n+h) - v xh| is below B^(n+2): the cyclic transform gives it where that costs
  // less than the whole product.
  bool negative = false;
  Natural d;
  if (n < gReciprocalCyclic || !DifferenceByTransform(PowBase(n + h), v, xh, n + 2, d, negative)) {
    DistanceToPower(Mul(v, xh), n + h, d, negative);
  }
  // corr = xh d / B^(2h): d's low h - 2 limbs and the product's limbs below B^(h+1) weigh less
  // than a unit of it together (xh has h + 1 limbs).
  const Natural dt = ShiftDown(d, h - 2);
  Natural corr = ShiftDown(MulHigh(xh, dt, h + 1), h + 2);
  Natural x0 = ShiftUp(xh, n - h);
  if (negative) {
    return Compare(x0, corr) > 0 ? Sub(x0, corr) : Natural{1};
  }
  return Add(x0, corr);
}

namespace {

// Newton's division by blocks. With exact given, the remainder is wanted only to tell whether it
// is zero: the last block's quotient then comes from a guarded estimate where that settles it,
// and r is left empty.
void NewtonBlocks(const Natural& a, const Natural& b, Natural& q, Natural& r, bool* exact) {
  if (Compare(a, b) < 0) {
    q.clear();
    r = a;
    if (exact) *exact = a.empty();
    return;
  }
  const std::size_t n = b.size();
  const std::size_t qlen = a.size() - n + 1;
  // The quotient comes in blocks of len limbs, brought down like digits of long division; each
  // block's estimate takes the reciprocal of the divisor's top len + 1 limbs only (len + 2 for the
  // guarded estimate). A quotient about as long as the divisor goes in two halves: the reciprocal
  // of half the divisor and two half-length estimates cost less than the whole reciprocal and one
  // whole estimate.
  std::size_t len = qlen <= n ? qlen : n;
  if (qlen >= gHalvedQuotient && 4 * qlen >= 3 * n && qlen <= 2 * n) len = (qlen + 1) / 2;
  const std::size_t k = std::min(n, len + (exact ? 2 : 1));
  const bool guarded = exact != nullptr && k >= len + 2;
  const Natural x = Reciprocal(ShiftDown(b, n - k));
  DecimalTransform xt;
  if (len == qlen && len < n) {
    if (guarded && GuardedEstimate(a, b, x, k, xt, q)) {
      *exact = false;
      r.clear();
      return;
    }
    if (!guarded) q = Estimate(ShiftDown(a, n - k), x, k, xt);
    Correct(a, b, q, r);
    if (exact) *exact = r.empty();
    return;
  }
  std::size_t pos = a.size();
  std::size_t first = a.size() % len == 0 ? len : a.size() % len;
  Natural rem;
  q.assign(a.size() + 1, 0);
  std::size_t step = first;
  bool settled = false;
  while (pos > 0) {
    Pace();
    pos -= step;
    Natural cur(a.begin() + std::ptrdiff_t(pos), a.begin() + std::ptrdiff_t(pos + step));
    if (!rem.empty()) {
      Natural up = ShiftUp(rem, step);
      std::copy(cur.begin(), cur.end(), up.begin());
      cur.swap(up);
    }
    Normalize(cur);
    Natural qb;
    if (Compare(cur, b) >= 0) {
      if (guarded && pos == 0 && GuardedEstimate(cur, b, x, k, xt, qb)) {
        settled = true;
      } else {
        if (!(guarded && pos == 0)) qb = Estimate(ShiftDown(cur, n - k), x, k, xt);
        Correct(cur, b, qb, rem);
      }
    } else {
      rem = cur;
    }
    if (!qb.empty()) std::copy(qb.begin(), qb.end(), q.begin() + std::ptrdiff_t(pos));
    step = len;
  }
  Normalize(q);
  if (settled) {
    *exact = false;
    r.clear();
    return;
  }
  if (exact) *exact = rem.empty();
  r = rem;
}

}  // namespace

void DivNewton(const Natural& a, const Natural& b, Natural& q, Natural& r) { NewtonBlocks(a, b, q, r, nullptr); }

void DivNewtonQuotient(const Natural& a, const Natural& b, Natural& q, bool& exact) {
  Natural r;
  NewtonBlocks(a, b, q, r, &exact);
}

}  // namespace detail

Natural DivModSmall(const Natural& a, Limb d, Limb& rem) {
  if (d == 0) throw std::domain_error("division by zero");
  Natural q;
  PacedResize(q, a.size());
  std::uint64_t r = 0;
  if (d == 2) {
    // Halving, the Newton steps' usual division: shifts instead of the divide instruction.
    for (std::size_t i = a.size(); i-- > 0;) {
      if ((i & 0xFFFF) == 0xFFFF) Pace();
      const std::uint64_t cur = r * kBase + a[i];
      q[i] = Limb(cur >> 1);
      r = cur & 1;
    }
    rem = Limb(r);
    Normalize(q);
    return q;
  }
  for (std::size_t i = a.size(); i-- > 0;) {
    if ((i & 0xFFFF) == 0xFFFF) Pace();
    std::uint64_t cur = r * kBase + a[i];
    q[i] = Limb(cur / d);
    r = cur - std::uint64_t(q[i]) * d;
  }
  rem = Limb(r);
  Normalize(q);
  return q;
}

namespace {

// Whether a / b goes by Newton's division: divisor and quotient both that long.
bool ByNewton(const Natural& a, const Natural& b) {
  return b.size() >= 2 && a.size() >= b.size() && b.size() >= detail::gNewtonThreshold &&
         a.size() - b.size() + 1 >= detail::gNewtonThreshold;
}

}  // namespace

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
  if (ByNewton(a, b)) {
    detail::DivNewton(a, b, q, r);
  } else {
    detail::DivKnuth(a, b, q, r);
  }
}

Natural DivQuotient(const Natural& a, const Natural& b, bool& exact) {
  if (b.empty()) throw std::domain_error("division by zero");
  Natural q, r;
  if (ByNewton(a, b)) {
    detail::DivNewtonQuotient(a, b, q, exact);
    return q;
  }
  DivMod(a, b, q, r);
  exact = r.empty();
  return q;
}

}  // namespace numcore::kernel
