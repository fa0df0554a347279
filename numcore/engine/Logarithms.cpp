// Logarithms with proven digits: atanh series by binary splitting, ln of the small primes shared
// between calls, ln of any decimal by stages of its digits, the quotient of two logarithms
// bounded until its digits settle, and the digits of e.
#include "numcore/engine/PowerMath.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>
#include <utility>

#include "numcore/engine/PowerMathDetail.h"

namespace numcore::powermath {

using namespace detail;

namespace {

using detail::LnEstimate;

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
constexpr std::uint64_t kAtanhRun = crossover::kAtanhRun;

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

}  // namespace numcore::powermath
