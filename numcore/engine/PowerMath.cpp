#include "numcore/engine/PowerMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numeric>
#include <utility>
#include <vector>

#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/NaturalSqrt.h"
#include "platform/RuntimeError.h"

namespace numcore::powermath {

namespace {

nk::Natural FromU64(std::uint64_t x) {
    nk::Natural r;
    while (x) {
        r.push_back(static_cast<nk::Limb>(x % nk::kBase));
        x /= nk::kBase;
    }
    return r;
}

const nk::Natural kOne{1};

// Decimal zeros at the low end of a, at most limit.
std::size_t TrailingZeros(const nk::Natural& a, std::size_t limit) {
    std::size_t z = 0;
    for (std::size_t i = 0; i < a.size() && z < limit; ++i) {
        if (a[i] == 0) {
            z += nk::kLimbDigits;
            continue;
        }
        for (nk::Limb v = a[i]; v % 10 == 0; v /= 10) ++z;
        break;
    }
    return std::min(z, limit);
}

[[noreturn]] void TooLarge() {
    throw platform::RuntimeError(platform::errOverflow, "The result has too many digits");
}

// ln a in long double, from the leading limbs.
long double LnEstimate(const nk::Natural& a) {
    // Three limbs hold at least 19 significant digits, all a long double keeps.
    const std::size_t L = a.size(), used = std::min<std::size_t>(L, 3);
    long double top = 0;
    for (std::size_t i = 0; i < used; ++i) top = top * nk::kBase + a[L - 1 - i];
    return std::log(top) + static_cast<long double>(L - used) * nk::kLimbDigits * std::log(10.0L);
}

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

// A fixed-point value v * 10^-P with a sign and an error bound in units of 10^-P.
struct Approx {
    bool negative = false;
    nk::Natural v;
    double err = 0;
};

Approx Sum(const Approx& a, const Approx& b) {
    Approx r;
    r.err = a.err + b.err;
    if (a.negative == b.negative) {
        r.v = nk::Add(a.v, b.v);
        r.negative = a.negative;
    } else {
        bool bBigger = false;
        r.v = nk::AbsDiff(a.v, b.v, bBigger);
        r.negative = bBigger ? b.negative : a.negative;
    }
    if (r.v.empty()) r.negative = false;
    return r;
}

Approx Scale(const Approx& a, std::uint64_t k) {
    Approx r = a;
    r.v = k < nk::kBase ? nk::MulSmall(a.v, static_cast<nk::Limb>(k)) : nk::Mul(a.v, FromU64(k));
    r.err = a.err * static_cast<double>(k);
    return r;
}

// Partial sums of atanh's series by binary splitting. The terms of sum x^(2i) / (2i + 1),
// x = p/q, have the ratios p^2 (2i - 1) / (q^2 (2i + 1)); for the terms [a, b) P and Q are the
// products of those numerators and denominators and the partial sum is T / Q (in units of the
// term before a). P is only formed where a caller needs it.
struct Split {
    nk::Natural P, Q, T;
};

// v * f into out (v.size() + 1 limbs, the top one possibly zero), for f < B.
std::size_t ShortTimes(const nk::Natural& v, std::uint64_t f, nk::Limb* out) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::uint64_t t = v[i] * f + carry;
        carry = t / nk::kBase;
        out[i] = static_cast<nk::Limb>(t - carry * nk::kBase);
    }
    out[v.size()] = static_cast<nk::Limb>(carry);
    return v.size() + 1;
}

// Terms this many at a time are taken one after another, in place, when p^2 and q^2 are short:
// the products of the splitting would be a few limbs long and cost more to set up than to do.
constexpr std::uint64_t kAtanhRun = 8;

bool AtanhRunFits(std::uint64_t b, const nk::Natural& p2, const nk::Natural& q2) {
    return std::max(p2.size(), q2.size()) + 1 <= nk::kShortLimbs && 2 * b + 1 < nk::kBase;
}

// The terms [a, b) one by one: T' = T q_i + P p_i, Q' = Q q_i, P' = P p_i.
Split AtanhRun(std::uint64_t a, std::uint64_t b, const nk::Natural& p2, const nk::Natural& q2, bool needP) {
    Split s;
    const std::size_t room = static_cast<std::size_t>(b - a) * (q2.size() + 1) + 2;
    s.P.reserve(room);
    s.Q.reserve(room);
    s.T.reserve(room);
    nk::Limb pi[nk::kShortLimbs], qi[nk::kShortLimbs];
    if (a == 0) {
        s.P = s.Q = s.T = kOne;
    } else {
        s.P.assign(pi, pi + ShortTimes(p2, 2 * a - 1, pi));
        s.Q.assign(qi, qi + ShortTimes(q2, 2 * a + 1, qi));
        nk::Normalize(s.P);
        nk::Normalize(s.Q);
        s.T = s.P;
    }
    for (std::uint64_t i = a + 1; i < b; ++i) {
        std::size_t np = ShortTimes(p2, 2 * i - 1, pi), nq = ShortTimes(q2, 2 * i + 1, qi);
        if (pi[np - 1] == 0) --np;
        if (qi[nq - 1] == 0) --nq;
        nk::MulShortInPlace(s.T, qi, nq);
        nk::AddMulShort(s.T, s.P, pi, np);
        nk::MulShortInPlace(s.Q, qi, nq);
        if (needP || i + 1 < b) nk::MulShortInPlace(s.P, pi, np);
    }
    if (!needP) s.P.clear();
    return s;
}

Split AtanhSplit(std::uint64_t a, std::uint64_t b, const nk::Natural& p2, const nk::Natural& q2, bool needP,
                 const Checkpoint& cp) {
    if (b - a <= kAtanhRun && AtanhRunFits(b, p2, q2)) return AtanhRun(a, b, p2, q2, needP);
    if (b - a == 1) {
        if (a == 0) return {kOne, kOne, kOne};
        nk::Natural num = nk::Mul(p2, FromU64(2 * a - 1));
        return {num, nk::Mul(q2, FromU64(2 * a + 1)), num};
    }
    const std::uint64_t mid = a + (b - a) / 2;
    Split l = AtanhSplit(a, mid, p2, q2, true, cp);
    Split r = AtanhSplit(mid, b, p2, q2, needP, cp);
    if (cp && b - a >= 256) cp();
    Split s;
    s.T = nk::Add(nk::Mul(l.T, r.Q), nk::Mul(l.P, r.T));
    s.Q = nk::Mul(l.Q, r.Q);
    if (needP) s.P = nk::Mul(l.P, r.P);
    return s;
}

// floor(atanh(p/q) * 10^P) for 0 < p/q <= 1/2, within 4 units.
Approx Atanh(const nk::Natural& p, const nk::Natural& q, std::size_t P, const Checkpoint& cp) {
    // Terms until x^(2n+1) / (1 - x^2) is below a unit: (2n + 1) log10(q/p) > P + 1.
    const long double perTerm = (LnEstimate(q) - LnEstimate(p)) / std::log(10.0L) - 1e-9L;
    const auto n = static_cast<std::uint64_t>(std::ceil((static_cast<long double>(P) + 2) / (2 * perTerm))) + 1;
    const Split s = AtanhSplit(0, n, nk::Mul(p, p), nk::Mul(q, q), false, cp);
    // The quotient needs only P + 10 leading digits of each side: each is then off by less than
    // 10^-(P+9) relatively, two more units at most in a value below 1.
    nk::Natural num = nk::Mul(s.T, p), den = nk::Mul(s.Q, q);
    const std::size_t dd = nk::DigitCount(den), keep = P + 10;
    if (dd > keep) {
        num = nk::DivPow10(num, dd - keep);
        den = nk::DivPow10(den, dd - keep);
    }
    nk::Natural v, r;
    nk::DivMod(nk::MulPow10(num, P), den, v, r);
    return {false, std::move(v), 4};
}

Approx AtanhRatio(std::uint32_t p, std::uint32_t q, std::size_t P, const Checkpoint& cp) {
    return Atanh(FromU64(p), FromU64(q), P, cp);
}

// v / 10^k with its bound in the coarser unit.
Approx Coarser(const Approx& a, std::size_t k) {
    if (k == 0) return a;
    Approx r = a;
    r.v = nk::DivPow10(a.v, k);
    r.err = std::ceil(a.err / std::pow(10.0, static_cast<double>(k))) + 1;
    return r;
}

// The primes whose logarithms are shared: the factors of the products that reduce a number
// before its series.
constexpr int kLnPrimes = 6;
constexpr std::uint32_t kPrimes[kLnPrimes] = {2, 3, 5, 7, 11, 13};

// ln 2 .. ln 13 at the longest precision asked for so far, shared by every logarithm.
struct LnConstants {
    std::size_t P = 0;
    Approx ln[kLnPrimes];
};

std::mutex gLnLock;
LnConstants gLn;

// k x for a signed k.
Approx Times(const Approx& x, std::int64_t k) {
    Approx r = Scale(x, static_cast<std::uint64_t>(k < 0 ? -k : k));
    if (k < 0 && !r.v.empty()) r.negative = !r.negative;
    return r;
}

void LnConstantsAt(std::size_t P, Approx (&ln)[kLnPrimes], const Checkpoint& cp) {
    {
        std::lock_guard<std::mutex> g(gLnLock);
        if (gLn.P >= P) {
            for (int i = 0; i < kLnPrimes; ++i) ln[i] = Coarser(gLn.ln[i], gLn.P - P);
            return;
        }
    }
    // With a = atanh(1/31), b = atanh(1/49), c = atanh(1/161): ln 2 = 14a + 10b + 6c,
    // ln 3 = 22a + 16b + 10c and ln 5 = 32a + 24b + 14c. Then 126/125, 100/99 and 351/350 give
    // ln 7, ln 11 and ln 13 with one series each. A little more precision than asked spares
    // the retries a recompute.
    const std::size_t Pc = P + P / 8 + 8;
    const Approx a = AtanhRatio(1, 31, Pc, cp), b = AtanhRatio(1, 49, Pc, cp), c = AtanhRatio(1, 161, Pc, cp);
    const std::uint64_t k[3][3] = {{14, 10, 6}, {22, 16, 10}, {32, 24, 14}};
    LnConstants made;
    made.P = Pc;
    Approx* l = made.ln;
    for (int i = 0; i < 3; ++i) l[i] = Sum(Sum(Scale(a, k[i][0]), Scale(b, k[i][1])), Scale(c, k[i][2]));
    // ln 7 = 3 ln 5 - ln 2 - 2 ln 3 + 2 atanh(1/251)
    l[3] = Sum(Sum(Times(l[2], 3), Times(l[0], -1)), Sum(Times(l[1], -2), Times(AtanhRatio(1, 251, Pc, cp), 2)));
    // ln 11 = 2 ln 2 + 2 ln 5 - 2 ln 3 - 2 atanh(1/199)
    l[4] = Sum(Sum(Times(l[0], 2), Times(l[2], 2)), Sum(Times(l[1], -2), Times(AtanhRatio(1, 199, Pc, cp), -2)));
    // ln 13 = ln 2 + 2 ln 5 + ln 7 - 3 ln 3 + 2 atanh(1/701)
    l[5] = Sum(Sum(Sum(l[0], Times(l[2], 2)), l[3]), Sum(Times(l[1], -3), Times(AtanhRatio(1, 701, Pc, cp), 2)));
    {
        std::lock_guard<std::mutex> g(gLnLock);
        if (Pc > gLn.P) gLn = made;
    }
    for (int i = 0; i < kLnPrimes; ++i) ln[i] = Coarser(made.ln[i], Pc - P);
}

// ln 2, ln 10 and logarithms at one precision.
class LnContext {
public:
    LnContext(std::size_t P, const Checkpoint& cp) : P_(P), cp_(cp) {}

    const Approx& Ln2() { return Prime(0); }
    const Approx& Ln10() {
        if (!haveLn10_) {
            ln10_ = Sum(Prime(0), Prime(2));
            haveLn10_ = true;
        }
        return ln10_;
    }

    // ln x for x >= 0, given as x = N / 10^f in lowest decimal terms.
    Approx Ln(const Decimal& x) {
        Approx a;
        std::int64_t e = 0;
        if (x.digits.size() == 1 && x.digits[0] <= 9999) {
            a = LnSmall(x.digits[0]);
            e = -static_cast<std::int64_t>(x.fraction);
        } else {
            const std::size_t D = nk::DigitCount(x.digits);
            a = LnMantissa(x.digits, D);
            e = static_cast<std::int64_t>(D) - 1 - static_cast<std::int64_t>(x.fraction);
        }
        if (e == 0) return a;
        Approx t = Scale(Ln10(), static_cast<std::uint64_t>(e < 0 ? -e : e));
        t.negative = e < 0;
        return Sum(a, t);
    }

private:
    // The logarithm of the i-th shared prime.
    const Approx& Prime(int i) {
        if (!have_) {
            LnConstantsAt(P_, ln_, cp_);
            have_ = true;
        }
        return ln_[i];
    }

    // ln M for a small whole number: M = (a product of the shared primes) m, and m = s * m / s
    // for the product s of their powers nearest to m, the series of ln(m / s) converging fastest.
    Approx LnSmall(std::uint32_t M) {
        Approx r;
        for (int i = 0; i < kLnPrimes; ++i) {
            std::uint64_t e = 0;
            while (M % kPrimes[i] == 0) {
                M /= kPrimes[i];
                ++e;
            }
            if (e > 0) r = Sum(r, Scale(Prime(i), e));
        }
        if (M == 1) return r;
        std::uint64_t exps[kLnPrimes] = {};
        NearestProduct(M, exps);
        std::uint64_t best = 1;
        for (int i = 0; i < kLnPrimes; ++i)
            for (std::uint64_t e = 0; e < exps[i]; ++e) best *= kPrimes[i];
        for (int i = 0; i < kLnPrimes; ++i)
            if (exps[i] > 0) r = Sum(r, Scale(Prime(i), exps[i]));
        std::uint64_t p = M > best ? M - best : best - M, q = M + best;
        const std::uint64_t g = std::gcd(p, q);
        Approx t = Scale(Atanh(FromU64(p / g), FromU64(q / g), P_, cp_), 2);
        t.negative = M < best;
        return Sum(r, t);
    }

    // The exponents of the product of shared primes nearest to m (no shared prime divides m).
    // The last answer is kept: a logarithm's whole part and its digits ask for the same m.
    static void NearestProduct(std::uint32_t M, std::uint64_t (&exps)[kLnPrimes]) {
        static std::mutex lock;
        static std::uint32_t lastM = 0;
        static std::uint64_t lastExps[kLnPrimes] = {};
        {
            std::lock_guard<std::mutex> g(lock);
            if (lastM == M) {
                std::copy(lastExps, lastExps + kLnPrimes, exps);
                return;
            }
        }
        // Every product of the odd primes up to 2m, times the power of 2 that brings it nearest
        // to m, judged by logarithms in doubles (any near choice gives a correct value).
        std::uint64_t cur[kLnPrimes] = {};
        double closest = 1e300;
        const double lnM = std::log(static_cast<double>(M)), ln2 = std::log(2.0);
        double lnP[kLnPrimes];
        for (int i = 0; i < kLnPrimes; ++i) lnP[i] = std::log(static_cast<double>(kPrimes[i]));
        const std::uint64_t limit = 2ull * M;
        const auto search = [&](const auto& self, int i, std::uint64_t f, double lnF) -> void {
            if (i == 0) {
                const double twos = std::nearbyint((lnM - lnF) / ln2);
                const double off = std::fabs(lnM - lnF - twos * ln2);
                if (twos >= 0 && off < closest) {
                    closest = off;
                    std::copy(cur, cur + kLnPrimes, exps);
                    exps[0] = static_cast<std::uint64_t>(twos);
                }
                return;
            }
            for (cur[i] = 0; f <= limit; f *= kPrimes[i], lnF += lnP[i], ++cur[i]) self(self, i - 1, f, lnF);
            cur[i] = 0;
        };
        search(search, kLnPrimes - 1, 1, 0.0);
        std::lock_guard<std::mutex> g(lock);
        lastM = M;
        std::copy(exps, exps + kLnPrimes, lastExps);
    }

    // ln(N / 10^(D-1)) for the D digits of N. The leading nine digits c give ln(c / 10^8)
    // (a series about as long as for four digits, and a stage fewer). Each stage then takes
    // twice the digits, or all of them when that is at most three times as many: c' of d'
    // digits after c of d adds ln(c' / (c 10^(d'-d))) = 2 atanh((c' - C) / (c' + C)) with
    // C = c 10^(d'-d), a series whose ratio is below 10^(2-2d), summed by binary splitting.
    Approx LnMantissa(nk::Natural N, std::size_t D) {
        const std::size_t guard = 4;
        const std::size_t Q = P_ + guard;
        LnContext fine(Q, cp_);
        double err = 0;
        if (D > Q + 2) {
            // The dropped digits change the value by under 10^-(Q+1) relatively.
            N = nk::DivPow10(N, D - (Q + 2));
            D = Q + 2;
            err = 1;
        }
        std::size_t d = std::min<std::size_t>(9, D);
        nk::Natural c = nk::DivPow10(N, D - d);
        Approx sum = fine.LnSmall(c[0]);
        if (d > 1) {
            Approx t = Scale(fine.Ln10(), d - 1);
            t.negative = true;
            sum = Sum(sum, t);
        }
        while (d < D) {
            if (cp_) cp_();
            const std::size_t next = D <= 3 * d ? D : 2 * d;
            nk::Natural c2 = nk::DivPow10(N, D - next);
            const nk::Natural C = nk::MulPow10(c, next - d);
            if (nk::Compare(c2, C) != 0)
                sum = Sum(sum, Scale(Atanh(nk::Sub(c2, C), nk::Add(c2, C), Q, cp_), 2));
            c = std::move(c2);
            d = next;
        }
        sum.err += err;
        return Coarser(sum, guard);
    }

    std::size_t P_;
    const Checkpoint& cp_;
    Approx ln_[kLnPrimes], ln10_;
    bool have_ = false, haveLn10_ = false;
};

// The logarithm of the last base, kept at the longest precision asked for: a base such as the
// text of e comes back at every natural logarithm.
struct BaseLog {
    nk::Natural digits;
    std::size_t fraction = 0, P = 0;
    Approx ln;
};

std::mutex gBaseLock;
BaseLog gBase;

Approx BaseLn(LnContext& ctx, const Decimal& B, std::size_t P) {
    {
        std::lock_guard<std::mutex> g(gBaseLock);
        if (gBase.P >= P && gBase.fraction == B.fraction && gBase.digits == B.digits)
            return Coarser(gBase.ln, gBase.P - P);
    }
    Approx ln = ctx.Ln(B);
    std::lock_guard<std::mutex> g(gBaseLock);
    if (gBase.fraction != B.fraction || gBase.digits != B.digits || gBase.P < P) gBase = {B.digits, B.fraction, P, ln};
    return ln;
}

// ln of a positive decimal in doubles, without overflow for long numbers.
double LnEstimate(const Decimal& d) {
    const long double ln = LnEstimate(d.digits) - static_cast<long double>(d.fraction) * std::log(10.0L);
    return static_cast<double>(ln);
}

// The lowest terms of a positive decimal as numerator and denominator.
void Reduce(const Decimal& d, nk::Natural& num, nk::Natural& den) {
    num = d.digits;
    std::size_t twos = 0, fives = 0;
    nk::Limb rem = 0;
    while (twos < d.fraction && !num.empty() && num[0] % 2 == 0) {
        num = nk::DivModSmall(num, 2, rem);
        ++twos;
    }
    while (fives < d.fraction && !num.empty() && num[0] % 5 == 0) {
        num = nk::DivModSmall(num, 5, rem);
        ++fives;
    }
    den = nk::Mul(Pow(nk::Natural{2}, d.fraction - twos), Pow(nk::Natural{5}, d.fraction - fives));
}

// Whether log_B X is exactly c / 10^m (its sign given). Then X^q = B^p for p/q in lowest terms,
// so B = r^q and X = r^p (or r^-p) for a rational r, and q is at most the bit length of B.
bool ExactLog(const Decimal& X, const Decimal& B, const nk::Natural& c, std::size_t m, bool negative) {
    const std::size_t z = TrailingZeros(c, m);
    nk::Natural p = nk::DivPow10(c, z);
    const std::size_t mm = m - z;
    std::size_t twos = 0, fives = 0;
    nk::Limb rem = 0;
    while (twos < mm && !p.empty() && p[0] % 2 == 0) {
        p = nk::DivModSmall(p, 2, rem);
        ++twos;
    }
    while (fives < mm && !p.empty() && p[0] % 5 == 0) {
        p = nk::DivModSmall(p, 5, rem);
        ++fives;
    }
    nk::Natural nb, db, nx, dx;
    Reduce(B, nb, db);
    Reduce(X, nx, dx);
    const double bBits = static_cast<double>(nk::DigitCount(nb)) * 3.33 + 2;
    const double qBits = static_cast<double>(mm - twos) + static_cast<double>(mm - fives) * 2.33;
    if (qBits > std::log2(bBits) + 1) return false;
    const std::uint64_t q = (std::uint64_t{1} << (mm - twos)) * static_cast<std::uint64_t>(std::llround(std::pow(5.0, static_cast<double>(mm - fives))));
    if (static_cast<double>(q) > bBits) return false;
    const nk::Natural u = IRoot(nb, q), v = IRoot(db, q);
    if (nk::Compare(Pow(u, q), nb) != 0 || nk::Compare(Pow(v, q), db) != 0) return false;
    if (p.size() > 2) return false;
    const std::uint64_t pp = p.empty() ? 0 : p[0] + (p.size() > 1 ? std::uint64_t{p[1]} * nk::kBase : 0);
    const double xDigits = static_cast<double>(nk::DigitCount(nx) + nk::DigitCount(dx));
    if (static_cast<double>(pp) > 4 * xDigits + 4) return false;
    const nk::Natural up = Pow(u, pp), vp = Pow(v, pp);
    return negative ? nk::Compare(nx, vp) == 0 && nk::Compare(dx, up) == 0
                    : nk::Compare(nx, up) == 0 && nk::Compare(dx, vp) == 0;
}

}  // namespace

bool ParseDecimal(std::string_view text, Decimal& out) {
    out = Decimal{};
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text == ".") return true;
    nk::Scaled s;
    if (!nk::ParseScaled(text, s)) return false;
    out.negative = negative;
    out.digits = std::move(s.digits);
    out.fraction = s.fraction;
    Trim(out);
    return true;
}

Decimal ReadNumber(std::string_view text) {
    Decimal d;
    if (!ParseDecimal(text, d))
        throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + std::string(text));
    return d;
}

std::uint64_t ToCount(const nk::Natural& n) {
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 62;
    if (n.size() > 2) return kSaturated;
    std::uint64_t v = 0;
    for (std::size_t i = n.size(); i-- > 0;) v = v * nk::kBase + n[i];
    return std::min(v, kSaturated);
}

void Trim(Decimal& d) {
    const std::size_t z = TrailingZeros(d.digits, d.fraction);
    if (z) {
        d.digits = nk::DivPow10(d.digits, z);
        d.fraction -= z;
    }
    if (d.digits.empty()) {
        d.fraction = 0;
        d.negative = false;
    }
}

std::string Format(const Decimal& d) { return nk::FormatScaled(d.digits, d.fraction, d.negative); }

int CompareMagnitude(const Decimal& a, const Decimal& b) {
    const std::size_t f = std::max(a.fraction, b.fraction);
    return nk::Compare(Rescale(a, f), Rescale(b, f));
}

int Compare(const Decimal& a, const Decimal& b) {
    const bool na = a.negative && !a.IsZero(), nb = b.negative && !b.IsZero();
    if (na != nb) return na ? -1 : 1;
    const int c = CompareMagnitude(a, b);
    return na ? -c : c;
}

nk::Natural IntegerPart(const Decimal& d) { return nk::DivPow10(d.digits, d.fraction); }

nk::Natural Rescale(const Decimal& d, std::size_t target) {
    return target >= d.fraction ? nk::MulPow10(d.digits, target - d.fraction)
                                : nk::DivPow10(d.digits, d.fraction - target);
}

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
constexpr std::size_t kBracketMinRadicand = 50'000;
constexpr std::size_t kBracketMaxRoot = 1'000;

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

double LeadingLog10(const nk::Natural& a) {
    if (a.empty()) return 0;
    double top = a.back();
    std::size_t below = a.size() - 1;
    if (a.size() >= 2) {
        top = top * nk::kBase + a[a.size() - 2];
        --below;
    }
    return std::log10(top) + static_cast<double>(below * nk::kLimbDigits);
}

nk::Natural LogDigits(const Decimal& X, const Decimal& B, std::size_t m, const Checkpoint& cp) {
    // A base below 1 gives the quotient of the two magnitudes as well; the caller signs it.
    const double lx = std::fabs(LnEstimate(X)), lb = std::fabs(LnEstimate(B));
    // Guard digits for the error of the logarithms (it grows with the decimal exponent and
    // the number of series terms) and for the size of the quotient.
    double extra = 12 + std::ceil(std::log10(lx + lb + 2)) + std::ceil(std::log10(8.0 * static_cast<double>(m + 50)));
    if (lb > 1e-300) {
        extra += std::max(0.0, std::ceil(std::log10(lx / lb + 1)));
        extra += std::max(0.0, std::ceil(-std::log10(lb)));
    } else {
        extra += 40;
    }
    std::size_t P = m + static_cast<std::size_t>(extra);
    for (;;) {
        if (P > kMaxDigits) TooLarge();
        // One check at every attempt, however much of the work the shared constants spare.
        if (cp) cp();
        LnContext ctx(P, cp);
        const Approx LX = ctx.Ln(X);
        const Approx LB = BaseLn(ctx, B, P);
        const nk::Natural exN = FromU64(static_cast<std::uint64_t>(std::ceil(LX.err)));
        const nk::Natural ebN = FromU64(static_cast<std::uint64_t>(std::ceil(LB.err)));
        if (nk::Compare(LB.v, ebN) <= 0) {
            P *= 2;
            continue;
        }
        const nk::Natural xlo = nk::Compare(LX.v, exN) > 0 ? nk::Sub(LX.v, exN) : nk::Natural{};
        const nk::Natural xhi = nk::Add(LX.v, exN);
        nk::Natural lo, hi, r;
        nk::DivMod(nk::MulPow10(xlo, m), nk::Add(LB.v, ebN), lo, r);
        // The upper bound's quotient is lo too when xhi 10^m < (lo + 1)(LB - eb): a product
        // settles the common case without a second division.
        const nk::Natural xhiUp = nk::MulPow10(xhi, m), lbLow = nk::Sub(LB.v, ebN);
        if (nk::Compare(xhiUp, nk::Mul(nk::Add(lo, kOne), lbLow)) < 0) return lo;
        nk::DivMod(xhiUp, lbLow, hi, r);
        if (nk::Compare(lo, hi) == 0) return lo;
        const bool negative = (Compare(X, Decimal{false, kOne, 0}) < 0) != LB.negative;
        if (nk::Compare(nk::Add(lo, kOne), hi) == 0 && ExactLog(X, B, hi, m, negative)) return hi;
        P += P / 2 + 16;
    }
}

nk::Natural EDigits(std::size_t n, const Checkpoint& cp) {
    if (n > kMaxDigits) TooLarge();
    for (std::size_t guard = 10;; guard *= 2) {
        // The sum of 10^P / k!, each term truncated: low by less than one unit per term.
        const std::size_t P = n + guard;
        nk::Natural t = nk::Pow10(P), sum = t;
        nk::Limb k = 0, rem = 0;
        while (!t.empty()) {
            t = nk::DivModSmall(t, ++k, rem);
            sum = nk::Add(sum, t);
            if (cp && k % 64 == 0) cp();
        }
        // The left-out tail is below the last term kept, under one unit.
        nk::Natural lo = nk::DivPow10(sum, guard);
        const nk::Natural hi = nk::DivPow10(nk::Add(sum, FromU64(std::uint64_t{k} + 2)), guard);
        if (nk::Compare(lo, hi) == 0) return lo;
    }
}

namespace {

// Length of the short leaves a sequence product gathers in place before its tree of products.
constexpr std::size_t kLeafLimbs = 32;

// x *= m for m below B^2, in one pass.
void MulBelowB2(nk::Natural& x, std::uint64_t m) {
    const std::uint64_t m0 = m % nk::kBase, m1 = m / nk::kBase;
    std::uint64_t carry = 0, below = 0;
    for (nk::Limb& l : x) {
        const std::uint64_t t = std::uint64_t{l} * m0 + below * m1 + carry;  // < 2 B^2 + 2 B
        below = l;
        carry = t / nk::kBase;
        l = static_cast<nk::Limb>(t - carry * nk::kBase);
    }
    for (std::uint64_t t = below * m1 + carry; t != 0; t /= nk::kBase) x.push_back(static_cast<nk::Limb>(t % nk::kBase));
}

// The product of the parts in the order the kernel's cost estimate finds cheapest (the lengths
// of its transforms step at powers of two, so the most balanced order is not always the best):
// the shortest two together while there are more than kChosenParts, then the best tree over the
// rest. size(part) gives its limbs; after() follows every product.
constexpr std::size_t kChosenParts = 5;

template <class T, class Size, class Mul, class After>
T FoldCheapest(std::vector<T> parts, Size&& size, Mul&& mul, After&& after) {
    const auto longer = [&](const T& a, const T& b) { return size(a) > size(b); };
    while (parts.size() > kChosenParts) {
        std::sort(parts.begin(), parts.end(), longer);
        T product = mul(parts[parts.size() - 1], parts[parts.size() - 2]);
        parts.pop_back();
        parts.back() = std::move(product);
        after();
    }
    const std::size_t n = parts.size(), full = (std::size_t{1} << n) - 1;
    std::vector<double> limbs(full + 1, 0), cost(full + 1, 0);
    std::vector<std::size_t> split(full + 1, 0);
    for (std::size_t set = 1; set <= full; ++set) {
        const std::size_t low = set & (~set + 1);
        if (set == low) {
            limbs[set] = static_cast<double>(size(parts[static_cast<std::size_t>(__builtin_ctzll(low))]));
            continue;
        }
        limbs[set] = limbs[low] + limbs[set ^ low];
        cost[set] = std::numeric_limits<double>::infinity();
        // Each split once: the part with the lowest member on the left.
        for (std::size_t left = (set - 1) & set; left != 0; left = (left - 1) & set) {
            if ((left & low) == 0) continue;
            const std::size_t right = set ^ left;
            const double c = cost[left] + cost[right] +
                             nk::MulWork(static_cast<std::size_t>(std::ceil(limbs[left])),
                                         static_cast<std::size_t>(std::ceil(limbs[right])));
            if (c < cost[set]) {
                cost[set] = c;
                split[set] = left;
            }
        }
    }
    const auto build = [&](const auto& self, std::size_t set) -> T {
        if ((set & (set - 1)) == 0) return std::move(parts[static_cast<std::size_t>(__builtin_ctzll(set))]);
        T left = self(self, split[set]);
        T right = self(self, set ^ split[set]);
        T product = mul(left, right);
        after();
        return product;
    };
    return build(build, full);
}

// The work of a sequence product as the product runs it: its merges of equal levels and the
// final fold, on sizes estimated from the digits of the factors, so the share of the work done
// can be told while the real product runs the same steps.
class ProductWork {
public:
    // Adds one limb of factors (its value) or one factor of its own; gives the work of the
    // merges it causes.
    explicit ProductWork(int topLevel = std::numeric_limits<int>::max()) : topLevel_(topLevel) {}
    double Push(double limbs) {
        double work = 1;
        stack_.push_back({limbs, 0});
        while (stack_.size() >= 2 && stack_[stack_.size() - 1].level == stack_[stack_.size() - 2].level &&
               stack_.back().level < topLevel_) {
            Entry& below = stack_[stack_.size() - 2];
            work += Mul(below.limbs, stack_.back().limbs);
            below.limbs += stack_.back().limbs;
            ++below.level;
            stack_.pop_back();
        }
        return work;
    }
    // The products of the fold, in the order FoldCheapest takes; each work goes to step.
    template <class Step>
    void Fold(double leafLimbs, double priorLimbs, Step&& step) const {
        std::vector<double> parts{leafLimbs};
        for (const Entry& e : stack_) parts.push_back(e.limbs);
        const double acc = FoldCheapest(
            std::move(parts), [](double v) { return v; },
            [&](double a, double b) {
                step(Mul(a, b));
                return a + b;
            },
            [] {});
        if (priorLimbs > 0) step(Mul(priorLimbs, acc));
    }
    // One limb more into the short leaf being gathered (chunk limbs so far); the leaf joins the
    // tree once it is kLeafLimbs long, as the product gathers it. Gives the work of that.
    double Gather(double& chunk, double limbs) {
        chunk += limbs;
        if (chunk < static_cast<double>(kLeafLimbs)) return 0;
        const double work = Push(chunk) + GatherWork(chunk);
        chunk = 0;
        return work;
    }
    // Gathering a leaf of `limbs` limbs multiplies each limb into the leaf so far.
    static double GatherWork(double limbs) { return limbs * (limbs + 1) / 2; }
    static double Limbs(std::uint64_t v) {
        // A value below the base is one limb (the formula gives 1 too), without the logarithm.
        if (v < nk::kBase) return 1.0;
        return std::max(1.0, std::log10(static_cast<double>(v) + 1) / static_cast<double>(nk::kLimbDigits));
    }
    static double Limbs(const nk::Natural& v) { return static_cast<double>(v.size()); }

private:
    static double Mul(double a, double b) {
        return nk::MulWork(static_cast<std::size_t>(std::ceil(a)), static_cast<std::size_t>(std::ceil(b)));
    }
    struct Entry {
        double limbs;
        int level;
    };
    std::vector<Entry> stack_;
    int topLevel_;
};

// Goes through the factors from, from + 1, ... count - 1 as the product packs them: a limb
// of small factors (one below kBase) at a time, or a large factor alone. each(i) follows
// factor i; leaf (1 at the start) holds the unfinished limb all along and at the end.
template <class Emit, class Each>
void PackFactors(std::uint64_t first, std::int64_t delta, std::uint64_t from, std::uint64_t count,
                 std::uint64_t& leaf, Emit&& emit, Each&& each) {
    for (std::uint64_t i = from; i < count; ++i) {
        const std::uint64_t f = delta >= 0 ? first + static_cast<std::uint64_t>(delta) * i
                                           : first - static_cast<std::uint64_t>(-delta) * i;
        if (f >= nk::kBase) {
            if (leaf != 1) emit(leaf);
            leaf = 1;
            emit(f);
        } else if (leaf * f >= nk::kBase) {
            emit(leaf);
            leaf = f;
        } else {
            leaf *= f;
        }
        each(i);
    }
}

// The highest level the tree of the factors from..count - 1 builds: one below that of all its
// leaves together (told from the digits of the product, without a walk over the factors), so
// that the last few parts meet in the fold in the order found cheapest.
int TopLevel(std::uint64_t first, std::int64_t delta, std::uint64_t from, std::uint64_t count) {
    if (count <= from) return 0;
    const double c = static_cast<double>(count - from);
    double ln = 0;  // of the product: the factors are d (x + i) or d (x - i)
    if (delta == 0) {
        ln = c * std::log(static_cast<double>(first));
    } else {
        const double d = std::fabs(static_cast<double>(delta)), x = static_cast<double>(first) / d;
        const double lo = static_cast<double>(from), hi = static_cast<double>(count);
        ln = c * std::log(d) + (delta > 0 ? std::lgamma(x + hi) - std::lgamma(x + lo)
                                          : std::lgamma(x - lo + 1) - std::lgamma(x - hi + 1));
    }
    // A leaf gathers kLeafLimbs limbs of packed factors, about 8.5 digits each.
    const double leaves = ln / std::log(10.0) / (8.5 * static_cast<double>(kLeafLimbs));
    int level = 0;
    while (level < 62 && std::ldexp(1.0, level + 1) <= leaves) ++level;
    return std::max(0, level - 1);
}

}  // namespace

nk::Natural SequenceProduct(std::uint64_t first, std::int64_t delta, std::uint64_t count, std::uint64_t done,
                            const nk::Natural& prior, const ProductHook& hook, std::uint64_t hookEvery,
                            const WorkHook& workDone) {
    // The work ahead, walked once without multiplying: most of it lies in the last, largest
    // products, so the count of factors done would tell the user little.
    const int topLevel = TopLevel(first, delta, done, count);
    double total = 0, worked = 0;
    if (workDone) {
        ProductWork skipped(TopLevel(first, delta, 0, done)), ahead(topLevel);
        std::uint64_t skippedLeaf = 1, leaf = 1;
        double skippedChunk = 0, chunk = 0;
        PackFactors(
            first, delta, 0, done, skippedLeaf,
            [&](std::uint64_t v) { worked += skipped.Gather(skippedChunk, ProductWork::Limbs(v)); },
            [](std::uint64_t) {});
        skipped.Fold(ProductWork::Limbs(skippedLeaf) + skippedChunk, 0, [&](double w) { worked += w; });
        PackFactors(
            first, delta, done, count, leaf,
            [&](std::uint64_t v) { total += ahead.Gather(chunk, ProductWork::Limbs(v)); }, [](std::uint64_t) {});
        const double priorLimbs = prior == kOne ? 0 : ProductWork::Limbs(prior);
        ahead.Fold(ProductWork::Limbs(leaf) + chunk, priorLimbs, [&](double w) { total += w; });
        total += worked;
    }
    double reported = 0;
    const auto report = [&](bool always) {
        if (!workDone) return;
        const double share = total > 0 ? std::min(1.0, worked / total) : 1.0;
        // A report a step of a thousandth at least, so the small products stay cheap.
        if (always || share - reported >= 0.001) {
            reported = share;
            workDone(share);
        }
    };

    // A binary counter of partial products over consecutive runs of factors: equal levels merge
    // up to topLevel, so the products stay balanced, and at any moment the stack covers the
    // factors done.
    struct Entry {
        nk::Natural v;
        int level;
    };
    std::vector<Entry> stack;
    ProductWork estimate(topLevel);
    std::uint64_t leaf = 1;  // factors gathered into one limb
    // Limbs gathered into one short leaf in place: the tree starts at kLeafLimbs limbs instead of
    // one, so its lowest levels cost neither an allocation nor a product call per limb.
    nk::Natural chunk = kOne;
    double gathered = 0;  // limbs of factors in chunk, as the estimate counts them
    // A limb of factors waits for the next: the leaf takes them two at a time.
    std::uint64_t waiting = 1;
    auto push = [&](std::uint64_t factors) {
        if (factors < nk::kBase) {
            if (waiting == 1) {
                waiting = factors;
            } else {
                MulBelowB2(chunk, waiting * factors);
                waiting = 1;
            }
        } else {
            if (waiting != 1) MulBelowB2(chunk, std::exchange(waiting, 1));
            const nk::Natural f = FromU64(factors);
            nk::MulShortInPlace(chunk, f.data(), f.size());
        }
        // The leaf is closed after as many limbs of factors as the estimate gathers, so that
        // the two trees have one shape.
        if (workDone) worked += estimate.Gather(gathered, ProductWork::Limbs(factors));
        else gathered += ProductWork::Limbs(factors);
        if (gathered != 0 && (workDone || gathered < static_cast<double>(kLeafLimbs))) return;
        if (waiting != 1) MulBelowB2(chunk, std::exchange(waiting, 1));
        gathered = 0;
        stack.push_back({std::exchange(chunk, kOne), 0});
        while (stack.size() >= 2 && stack[stack.size() - 1].level == stack[stack.size() - 2].level &&
               stack.back().level < topLevel) {
            Entry& below = stack[stack.size() - 2];
            below.v = nk::Mul(below.v, stack.back().v);
            ++below.level;
            stack.pop_back();
        }
        report(false);
    };
    // The stack and the open leaf multiplied together (FoldCheapest); after() follows each
    // product.
    const auto foldStack = [&](const auto& after) {
        std::vector<nk::Natural> parts{
            nk::MulSmall(nk::MulSmall(chunk, static_cast<nk::Limb>(leaf)), static_cast<nk::Limb>(waiting))};
        for (const Entry& e : stack) parts.push_back(e.v);
        return FoldCheapest(
            std::move(parts), [](const nk::Natural& v) { return v.size(); },
            [](const nk::Natural& a, const nk::Natural& b) { return nk::Mul(a, b); }, after);
    };
    auto fold = [&]() {
        nk::Natural acc = foldStack([] {});
        return prior == kOne ? acc : nk::Mul(prior, acc);
    };
    // The hook after every hookEvery-th factor, counted without a division per factor.
    std::uint64_t nextHook = (done / hookEvery + 1) * hookEvery;
    PackFactors(first, delta, done, count, leaf, push,
                       [&](std::uint64_t i) {
                           if (i + 1 != nextHook) return;
                           nextHook += hookEvery;
                           if (hook && i + 1 < count) {
                               report(true);
                               hook(i + 1, fold);
                           }
                       });
    if (!workDone) return fold();
    // The fold as above, reporting after each of its products (they are the largest).
    std::vector<double> steps;
    estimate.Fold(ProductWork::Limbs(leaf) + gathered, prior == kOne ? 0 : ProductWork::Limbs(prior),
                  [&](double w) { steps.push_back(w); });
    std::size_t k = 0;
    const auto stepDone = [&] {
        if (k < steps.size()) worked += steps[k++];
        report(true);
    };
    nk::Natural acc = foldStack(stepDone);
    if (!(prior == kOne)) {
        acc = nk::Mul(prior, acc);
        stepDone();
    }
    worked = total;
    report(true);
    return acc;
}

namespace {

// Below this a factorial is a plain product of its factors.
constexpr std::uint64_t kSwingFrom = 128;
// The top level's slices of the square are this many times as long as swing(n), as the kernel
// slices a long factor by a short one; a swing product runs the hook every so many leaves.
constexpr std::size_t kSliceRatio = 4;
constexpr std::size_t kSwingLeavesPerHook = 8;

// The primes up to n, from a sieve of the odd numbers.
std::vector<std::uint32_t> PrimesUpTo(std::uint64_t n) {
    std::vector<std::uint32_t> primes;
    if (n < 2) return primes;
    primes.push_back(2);
    std::vector<std::uint8_t> composite(n / 2 + 1, 0);  // entry i: 2 i + 1
    for (std::uint64_t i = 1; 2 * i + 1 <= n; ++i) {
        if (composite[i]) continue;
        const std::uint64_t p = 2 * i + 1;
        primes.push_back(static_cast<std::uint32_t>(p));
        for (std::uint64_t j = p * p / 2; j <= n / 2; j += p) composite[j] = 1;
    }
    return primes;
}

// swing(m) = m! / (floor(m/2)!)^2 / 10^tens as limbs of its prime powers (each a factor below
// B): p divides swing(m) once for each odd floor(m / p^k), k >= 1, and p^e <= m. The tens are
// the pairs of 2 and 5.
std::vector<nk::Limb> SwingLimbs(std::uint64_t m, const std::vector<std::uint32_t>& primes, std::size_t& tens) {
    const auto exponent = [m](std::uint64_t p) {
        std::uint64_t e = 0;
        for (std::uint64_t q = m / p; q != 0; q /= p) e += q & 1;
        return e;
    };
    std::vector<nk::Limb> limbs;
    std::uint64_t limb = 1;
    const auto take = [&](std::uint64_t power) {
        if (limb * power >= nk::kBase) {
            limbs.push_back(static_cast<nk::Limb>(limb));
            limb = power;
        } else {
            limb *= power;
        }
    };
    const std::uint64_t e2 = exponent(2), e5 = exponent(5);
    tens = static_cast<std::size_t>(std::min(e2, e5));
    take(std::uint64_t{1} << (e2 - tens));
    for (std::uint64_t i = 0; i < e5 - tens; ++i) take(5);
    for (const std::uint32_t p : primes) {
        if (p > m) break;
        if (p == 2 || p == 5) continue;
        std::uint64_t power = 1;
        for (std::uint64_t q = m / p; q != 0; q /= p)
            if (q & 1) power *= p;
        take(power);
    }
    if (limb != 1) limbs.push_back(static_cast<nk::Limb>(limb));
    return limbs;
}

// The product of the limb factors f[lo, hi): kLeafLimbs of them gathered in place, longer runs
// as the product of their halves. leafDone(end) follows each leaf, f[.., end) gathered.
template <class LeafDone>
nk::Natural LimbProduct(const std::vector<nk::Limb>& f, std::size_t lo, std::size_t hi, LeafDone&& leafDone) {
    if (hi - lo > kLeafLimbs) {
        const std::size_t mid = lo + (hi - lo) / 2;
        nk::Natural low = LimbProduct(f, lo, mid, leafDone);
        return nk::Mul(low, LimbProduct(f, mid, hi, leafDone));
    }
    nk::Natural r = kOne;
    r.reserve(hi - lo + 1);
    std::size_t i = lo;
    for (; i + 1 < hi; i += 2) MulBelowB2(r, std::uint64_t{f[i]} * f[i + 1]);
    if (i < hi) MulBelowB2(r, f[i]);
    leafDone(hi);
    return r;
}

// The work of LimbProduct on `limbs` factors, as ProductWork counts it.
double LimbProductWork(double limbs) {
    if (limbs <= static_cast<double>(kLeafLimbs)) return ProductWork::GatherWork(limbs);
    const double half = limbs / 2;
    return 2 * LimbProductWork(half) +
           nk::MulWork(static_cast<std::size_t>(std::ceil(half)), static_cast<std::size_t>(std::ceil(half)));
}

// Limbs of m! and of swing(m), estimated from their digits.
double FactorialLimbs(std::uint64_t m) { return FactorialDigits(static_cast<double>(m)) / nk::kLimbDigits + 1; }
double SwingLimbsEstimate(std::uint64_t m) {
    const double ln = std::lgamma(static_cast<double>(m) + 1) - 2 * std::lgamma(static_cast<double>(m / 2) + 1);
    return ln / std::log(10.0) / nk::kLimbDigits + 1;
}

}  // namespace

nk::Natural Factorial(std::uint64_t n, std::size_t& zeros, const ProductHook& hook, std::uint64_t hookEvery,
                      const WorkHook& workDone) {
    // SwingLimbs packs prime powers up to m, and 2^e for e up to log2 m, into limbs: m below B.
    if (n >= nk::kBase) {
        zeros = 0;
        return SequenceProduct(1, 1, n, 0, kOne, hook, hookEvery, workDone);
    }
    // The levels m = n, n/2, n/4, ... down to the first below kSwingFrom, which is a plain
    // product. A level below the top takes m! = (h! swing(m)) h! for h = floor(m/2): the short
    // unbalanced product first (swing(m) has about m log10(2) digits against the h log10(h) of
    // h!). The top squares h! first and then multiplies swing(n) in by slices of the square, so
    // that its largest product comes first and the hook still runs on the way to the end.
    // Each level works on m! / 10^zeros: the tens of the swings, doubled by every level above,
    // are most of the zeros of n!.
    std::vector<std::uint64_t> levels;
    for (std::uint64_t m = n;; m /= 2) {
        levels.push_back(m);
        if (m < kSwingFrom) break;
    }
    const auto mulWork = [](double a, double b) {
        return nk::MulWork(static_cast<std::size_t>(std::ceil(a)), static_cast<std::size_t>(std::ceil(b)));
    };
    // The work of each step, in the order they run.
    std::vector<double> steps;
    double total = 0, worked = 0;
    if (workDone) {
        for (std::size_t j = levels.size() - 1; j-- > 0;) {
            const std::uint64_t m = levels[j];
            const double h = FactorialLimbs(m / 2), sw = SwingLimbsEstimate(m);
            if (j > 0) {
                steps.insert(steps.end(), {LimbProductWork(sw), mulWork(h, sw), mulWork(h + sw, h)});
            } else {
                const double slices = std::ceil(2 * h / (kSliceRatio * sw));
                steps.insert(steps.end(), {mulWork(h, h), LimbProductWork(sw), slices * mulWork(2 * h / slices, sw)});
            }
        }
        for (const double w : steps) total += w;
    }
    double reported = 0;
    std::size_t step = 0;
    // The share with `part` of the running step done.
    const auto report = [&](double part, bool always) {
        if (!workDone) return;
        const double share = total > 0 ? std::min(1.0, (worked + part * steps[step]) / total) : 1.0;
        if (always || share - reported >= 0.001) {
            reported = share;
            workDone(share);
        }
    };

    const std::uint64_t base = levels.back();
    nk::Natural f = kOne;  // m! / 10^zeros for the level done
    std::uint64_t limb = 1;  // factors gathered into one limb
    for (std::uint64_t i = 2; i <= base; ++i) {
        if (limb * i >= nk::kBase) MulBelowB2(f, std::exchange(limb, 1));
        limb *= i;
    }
    MulBelowB2(f, limb);
    zeros = TrailingZeros(f, std::numeric_limits<std::size_t>::max());
    f = nk::DivPow10(f, zeros);
    if (levels.size() == 1) {
        if (workDone) workDone(1.0);
        return f;
    }
    const std::vector<std::uint32_t> primes = PrimesUpTo(n);
    std::uint64_t done = base;
    // On levels m >= hookEvery the hook runs after each step and within the long ones, with the
    // factorial of the last level done for a pause record.
    const auto within = [&](std::uint64_t m, double part) {
        const bool hooked = hook && m >= hookEvery;
        report(part, hooked);
        if (hooked) hook(done, [&] { return nk::MulPow10(f, zeros); });
    };
    const auto stepDone = [&](std::uint64_t m) {
        within(m, 1);
        if (workDone) worked += steps[step++];
    };
    // swing(m) / 10^tens.
    const auto swing = [&](std::uint64_t m, std::size_t& tens) {
        const std::vector<nk::Limb> limbs = SwingLimbs(m, primes, tens);
        std::size_t leaves = 0;
        return LimbProduct(limbs, 0, limbs.size(), [&](std::size_t end) {
            if (++leaves % kSwingLeavesPerHook == 0 && end < limbs.size())
                within(m, static_cast<double>(end) / static_cast<double>(limbs.size()));
        });
    };
    for (std::size_t j = levels.size() - 1; j-- > 1;) {
        const std::uint64_t m = levels[j];
        std::size_t tens = 0;
        const nk::Natural s = swing(m, tens);
        stepDone(m);
        const nk::Natural upper = nk::Mul(f, s);  // (h + 1) ... m
        stepDone(m);
        f = nk::Mul(upper, f);
        zeros = 2 * zeros + tens;
        done = m;
        stepDone(m);
    }
    const nk::Natural square = nk::Mul(f, f);
    stepDone(n);
    std::size_t tens = 0;
    const nk::Natural s = swing(n, tens);
    stepDone(n);
    // square * s, a slice of the square at a time.
    const std::size_t slice = std::max<std::size_t>(kLeafLimbs, kSliceRatio * s.size());
    nk::Natural r(square.size() + s.size() + 1, 0);
    for (std::size_t from = 0; from < square.size(); from += slice) {
        if (from > 0) within(n, static_cast<double>(from) / static_cast<double>(square.size()));
        nk::Natural part(square.begin() + static_cast<std::ptrdiff_t>(from),
                         square.begin() + static_cast<std::ptrdiff_t>(std::min(square.size(), from + slice)));
        nk::Normalize(part);
        const nk::Natural t = nk::Mul(part, s);
        nk::Limb carry = 0;
        for (std::size_t i = 0; i < t.size() || carry != 0; ++i) {
            const nk::Limb sum = r[from + i] + (i < t.size() ? t[i] : 0) + carry;
            carry = sum >= nk::kBase;
            r[from + i] = carry ? sum - nk::kBase : sum;
        }
    }
    nk::Normalize(r);
    zeros = 2 * zeros + tens;
    if (workDone) workDone(1.0);
    return r;
}

double FactorialDigits(double n) { return n < 2 ? 1 : std::lgamma(n + 1) / std::log(10.0) + 1; }

double DoubleFactorialDigits(double n) { return n < 2 ? 1 : std::lgamma(n + 2) / (2 * std::log(10.0)) + 2; }

}  // namespace numcore::powermath
