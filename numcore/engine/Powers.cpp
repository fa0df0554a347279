// Integer powers and n-th roots: Pow by squaring, floor(a^(1/n)) by Newton's method from the
// root of the leading part, roots of long radicands with short roots by bisection on bounds of a
// few more digits than the root, and the exactness test of a root.
#include "numcore/engine/PowerMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numcore/engine/PowerMathDetail.h"
#include "numcore/kernel/NaturalSqrt.h"
#include "platform/RuntimeError.h"

namespace numcore::powermath {

using namespace detail;

namespace {

nk::Natural RootNewton(const nk::Natural& a, std::uint64_t n, nk::Natural x, const Checkpoint& cp) {
    // From an overestimate the integer iteration falls to floor(a^(1/n)) and then stops falling.
    for (;;) {
        nk::Natural q, r;
        nk::DivMod(a, n == 2 ? x : Pow(x, n - 1), q, r);
        nk::Natural y = nk::Add(nk::MulSmall(x, static_cast<nk::Limb>(n - 1)), q);
        nk::Limb rem = 0;
        y = nk::DivModSmall(y, static_cast<nk::Limb>(n), rem);
        if (nk::Compare(y, x) >= 0) return x;
        x = std::move(y);
        if (cp) cp();
    }
}

nk::Natural RootRecursive(const nk::Natural& a, std::uint64_t n, const Checkpoint& cp) {
    if (n == 2) {
        nk::Natural r = nk::Sqrt(a, cp);
        if (cp) cp();
        return r;
    }
    const std::size_t rootDigits = nk::DigitCount(a) / n + 1;
    if (rootDigits <= 18) {
        const long double estimate = std::exp(LnEstimate(a) / static_cast<long double>(n));
        const auto x0 = static_cast<std::uint64_t>(estimate * (1 + 1e-12L)) + 2;
        return RootNewton(a, n, FromU64(x0), cp);
    }
    // The root of the leading part, one limb more than half the root long, gives an
    // overestimate that Newton's method corrects in about two steps.
    const std::size_t rootLimbs = (rootDigits + nk::kLimbDigits - 1) / nk::kLimbDigits;
    const std::size_t s = std::max<std::size_t>(1, rootLimbs / 2 - 1);
    const nk::Natural high(a.begin() + static_cast<std::ptrdiff_t>(n * s), a.end());
    nk::Natural x = nk::Add(RootRecursive(high, n, cp), kOne);
    x.insert(x.begin(), s, 0);
    if (cp) cp();
    return RootNewton(a, n, std::move(x), cp);
}

}  // namespace

nk::Natural Pow(const nk::Natural& a, std::uint64_t n) {
    nk::Natural r = kOne, base = a;
    while (n) {
        if (n & 1) r = nk::Mul(r, base);
        n >>= 1;
        if (n) base = nk::Mul(base, base);
    }
    return r;
}

nk::Natural IRoot(const nk::Natural& a, std::uint64_t n, const Checkpoint& cp) {
    if (n == 0) throw platform::RuntimeError(platform::errInvalidArgument, "A root of degree 0");
    if (a.empty() || n == 1) return a;
    // 2^n exceeds a: the root is 1.
    if (n > 4 * nk::DigitCount(a)) return kOne;
    return RootRecursive(a, n, cp);
}

namespace {

// A value m * 10^e (e >= 0), the radicand of a root kept without its zeros.
struct Scaled {
    nk::Natural m;
    std::size_t e = 0;
};

// floor(T * 10^shift) in that form.
Scaled ScaledRadicand(const Decimal& T, std::size_t shift) {
    if (shift >= T.fraction) return {T.digits, shift - T.fraction};
    return {nk::DivPow10(T.digits, T.fraction - shift), 0};
}

std::size_t Digits(const Scaled& x) { return x.m.empty() ? 0 : nk::DigitCount(x.m) + x.e; }

int CompareScaled(const Scaled& a, const Scaled& b) {
    const std::size_t da = Digits(a), db = Digits(b);
    if (da != db) return da < db ? -1 : 1;
    const std::size_t low = std::min(a.e, b.e);
    return nk::Compare(nk::MulPow10(a.m, a.e - low), nk::MulPow10(b.m, b.e - low));
}

// The leading p digits of m * 10^e: truncated (a lower bound) or raised by one unit (an upper
// bound) when digits are dropped.
Scaled Round(nk::Natural m, std::size_t e, std::size_t p, bool up) {
    const std::size_t d = nk::DigitCount(m);
    if (d > p) {
        m = nk::DivPow10(m, d - p);
        e += d - p;
        if (up) m = nk::Add(m, kOne);
    }
    return {std::move(m), e};
}

Scaled MulRounded(const Scaled& a, const Scaled& b, std::size_t p, bool up) {
    return Round(nk::Mul(a.m, b.m), a.e + b.e, p, up);
}

// lo <= r^n <= hi from products of p significant digits; lo and hi are equal when p is enough
// for the whole power.
void PowerBounds(const nk::Natural& r, std::uint64_t n, std::size_t p, Scaled& lo, Scaled& hi) {
    Scaled bl = Round(r, 0, p, false), bh = Round(r, 0, p, true);
    lo = {kOne, 0};
    hi = {kOne, 0};
    while (n) {
        if (n & 1) {
            lo = MulRounded(lo, bl, p, false);
            hi = MulRounded(hi, bh, p, true);
        }
        n >>= 1;
        if (n) {
            bl = MulRounded(bl, bl, p, false);
            bh = MulRounded(bh, bh, p, true);
        }
    }
}

// The order of r^n against N. The bounds are tightened by doubling the precision; at full
// precision they are the power itself, so an exact power is decided exactly.
int ComparePower(const nk::Natural& r, std::uint64_t n, const Scaled& N, std::size_t& p) {
    for (;; p *= 2) {
        Scaled lo, hi;
        PowerBounds(r, n, p, lo, hi);
        if (CompareScaled(hi, N) < 0) return -1;
        if (CompareScaled(lo, N) > 0) return 1;
        if (lo.e == hi.e && nk::Compare(lo.m, hi.m) == 0) return CompareScaled(lo, N);
    }
}

// The bracket search pays off when the radicand is long and its root short: every step
// works on numbers a little longer than the root, not on the radicand.
constexpr std::size_t kBracketMinRadicand = crossover::kBracketMinRadicand;
constexpr std::size_t kBracketMaxRoot = crossover::kBracketMaxRoot;

std::size_t InitialPrecision(std::size_t rootDigits, std::uint64_t n) {
    return rootDigits + 2 * nk::DigitCount(FromU64(n)) + 10;
}

// floor(N^(1/n)) by bisection within [0, 10^k), k digits enough for the root.
nk::Natural RootByBracket(const Scaled& N, std::uint64_t n, std::size_t k, const Checkpoint& cp) {
    std::size_t p = InitialPrecision(k, n);
    nk::Natural lo, hi = nk::Pow10(k);  // lo^n <= N < hi^n
    for (;;) {
        nk::Natural mid = nk::Add(lo, kOne);
        if (nk::Compare(mid, hi) >= 0) return lo;
        nk::Limb rem = 0;
        mid = nk::DivModSmall(nk::Add(lo, hi), 2, rem);
        if (ComparePower(mid, n, N, p) <= 0)
            lo = std::move(mid);
        else
            hi = std::move(mid);
        if (cp) cp();
    }
}

}  // namespace

nk::Natural RootDigits(const Decimal& T, std::uint64_t n, std::size_t m, const Checkpoint& cp) {
    if (T.IsZero()) return {};
    if (m > 0 && n > kMaxDigits / m) TooLarge();
    const std::size_t shift = m * static_cast<std::size_t>(n);
    if (nk::DigitCount(T.digits) + shift > kMaxDigits + T.fraction) TooLarge();
    if (n >= 2) {
        const Scaled N = ScaledRadicand(T, shift);
        const std::size_t d = Digits(N);
        const std::size_t k = static_cast<std::size_t>((d + n - 1) / n);
        if (d >= kBracketMinRadicand && k <= kBracketMaxRoot) return RootByBracket(N, n, k, cp);
    }
    return IRoot(Rescale(T, shift), n, cp);
}

namespace {

// The lowest limb of a^n, and of m 10^e.
std::uint64_t LowLimbOfPower(const nk::Natural& a, std::uint64_t n) {
    std::uint64_t base = a.empty() ? 0 : a[0], r = 1 % nk::kBase;
    for (; n; n >>= 1) {
        if (n & 1) r = r * base % nk::kBase;
        base = base * base % nk::kBase;
    }
    return r;
}

std::uint64_t LowLimb(const Scaled& x) {
    if (x.m.empty() || x.e >= nk::kLimbDigits) return 0;
    std::uint64_t v = x.m[0];
    for (std::size_t i = 0; i < x.e; ++i) v = v * 10 % nk::kBase;
    return v;
}

}  // namespace

bool IsRootExact(const nk::Natural& r, std::uint64_t n, const Decimal& T, std::size_t shift) {
    const Scaled N = ScaledRadicand(T, shift);
    // The lowest limbs decide most cases without the power.
    if (LowLimbOfPower(r, n) != LowLimb(N)) return false;
    std::size_t p = InitialPrecision(nk::DigitCount(r), n);
    return ComparePower(r, n, N, p) == 0;
}

}  // namespace numcore::powermath
