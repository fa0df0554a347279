// Fixed-point decimal circular functions. A value is an integer m standing for m / 10^P at a
// scale P its caller holds; every step truncates, and an error is counted in units of 10^-P (a
// long double, so that a set pi of few digits still counts at a large scale).
#include "numcore/engine/CircularDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/NaturalSqrt.h"

namespace numcore::circulardecimal {

namespace {

namespace nk = kernel;
using nk::Natural;
using Units = long double;

struct Fixed {
    Natural m;
    bool negative = false;
};

bool IsZero(const Fixed& a) { return nk::IsZero(a.m); }

Fixed Negated(Fixed a) {
    if (!IsZero(a)) a.negative = !a.negative;
    return a;
}

Fixed Add(const Fixed& a, const Fixed& b) {
    if (a.negative == b.negative) return {nk::Add(a.m, b.m), a.negative};
    bool below = false;
    Natural d = nk::AbsDiff(a.m, b.m, below);
    const bool negative = !nk::IsZero(d) && (below ? b.negative : a.negative);
    return {std::move(d), negative};
}

Fixed Mul(const Fixed& a, const Fixed& b, std::size_t P) {
    Fixed r{nk::DivPow10(nk::Mul(a.m, b.m), P), a.negative != b.negative};
    if (IsZero(r)) r.negative = false;
    return r;
}

Fixed DivSmall(const Fixed& a, nk::Limb d) {
    nk::Limb rem = 0;
    Fixed r{nk::DivModSmall(a.m, d, rem), a.negative};
    if (IsZero(r)) r.negative = false;
    return r;
}

// a / b at the scale of both, the quotient at Q fraction digits; b not zero.
Fixed Div(const Fixed& a, const Fixed& b, std::size_t Q) {
    Natural q, rem;
    nk::DivMod(nk::MulPow10(a.m, Q), b.m, q, rem);
    Fixed r{std::move(q), a.negative != b.negative};
    if (IsZero(r)) r.negative = false;
    return r;
}

Fixed One(std::size_t P) { return {nk::Pow10(P), false}; }

// The digits and the scale of plain number text, its sign apart.
bool Parse(std::string text, nk::Scaled& out, bool& negative) {
    negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.erase(0, 1);
    if (text.empty() || !nk::ParseScaled(text, out)) return false;
    negative = negative && !nk::IsZero(out.digits);
    return true;
}

// s at scale P (truncated where it has more fraction digits).
Natural AtScale(const nk::Scaled& s, std::size_t P) {
    return s.fraction <= P ? nk::MulPow10(s.digits, P - s.fraction) : nk::DivPow10(s.digits, s.fraction - P);
}

std::string Text(const Fixed& a, std::size_t P) {
    const std::string t = nk::FormatScaled(a.m, P, a.negative);
    return t.empty() ? std::string("0") : t;
}

long double Wide(const Fixed& a, std::size_t P) { return std::strtold(Text(a, P).c_str(), nullptr); }

// log10 of how far a value lies, `units` units of 10^-P.
bound::Bound OfUnits(Units units, std::size_t P) {
    if (units <= 0) return {};
    return bound::Bound::Below(static_cast<double>(std::log10(units)) - static_cast<double>(P));
}

// arctan(1/n) at scale S by its series, and the units it may lie off.
Natural ArcTanInverse(nk::Limb n, std::size_t S, Units& error) {
    nk::Limb rem = 0;
    Natural x = nk::DivModSmall(nk::Pow10(S), n, rem);
    Natural sum = x;
    const nk::Limb n2 = n * n;
    bool subtract = true;
    for (nk::Limb k = 3;; k += 2) {
        x = nk::DivModSmall(x, n2, rem);
        if (nk::IsZero(x)) break;
        const Natural term = nk::DivModSmall(x, k, rem);
        sum = subtract ? nk::Sub(sum, term) : nk::Add(sum, term);
        subtract = !subtract;
        error += 2;
    }
    error += 2;
    return sum;
}

// pi at scale P by Machin's formula, right to a unit (computed with eight guard digits).
struct PiCache {
    std::size_t places = 0;
    Natural digits;
};

Natural Pi(std::size_t P);

// pi/2 at scale P, right to a unit.
Natural HalfPi(std::size_t P) { return nk::DivPow10(nk::MulSmall(Pi(P + 1), 5), 2); }

Natural Pi(std::size_t P) {
    thread_local PiCache cache;
    if (cache.places < P) {
        const std::size_t S = P + 8;
        Units error = 0;
        const Natural a = nk::MulSmall(ArcTanInverse(5, S, error), 16);
        const Natural b = nk::MulSmall(ArcTanInverse(239, S, error), 4);
        cache.digits = nk::DivPow10(nk::Sub(a, b), 8);
        cache.places = P;
    }
    return nk::DivPow10(cache.digits, cache.places - P);
}

// The sine and the cosine of r (|r| below pi/4) at scale P by their series: `terms` terms of
// each (0: until a term vanishes at this scale); error gets the units of both beyond r's own.
void SineCosine(const Fixed& r, std::size_t P, std::int32_t terms, const std::function<void()>& step, Fixed& s,
                Fixed& c, Units& error) {
    const Fixed r2 = Mul(r, r, P);
    Fixed ts = r, tc = One(P);
    s = ts;
    c = tc;
    Units own = 2;
    // The series of n terms ends at r^(2n-1)/(2n-1)! and r^(2n-2)/(2n-2)!.
    const std::int64_t limit = terms > 0 ? terms : std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = 2;; ++i) {
        if (step) step();
        const auto k = static_cast<nk::Limb>(2 * i - 2);
        tc = Negated(DivSmall(Mul(tc, r2, P), (k - 1) * k));
        ts = Negated(DivSmall(Mul(ts, r2, P), k * (k + 1)));
        if (i > limit) {
            // The terms fall from the first on: the sum left out is below the first term left out.
            own += std::strtold(nk::ToString(nk::Compare(tc.m, ts.m) > 0 ? tc.m : ts.m).c_str(), nullptr) + 2;
            break;
        }
        if (IsZero(tc) && IsZero(ts)) break;
        c = Add(c, tc);
        s = Add(s, ts);
        own += 2;
    }
    error += own;
}

// The quarter turns q (0 to 3) added to an angle whose sine and cosine are s and c.
void Turned(int q, Fixed& s, Fixed& c) {
    switch (q) {
        case 1: { Fixed t = s; s = c; c = Negated(t); break; }
        case 2: s = Negated(s); c = Negated(c); break;
        case 3: { Fixed t = s; s = Negated(c); c = t; break; }
        default: break;
    }
}

// An angle reduced to r within half a right angle of q right angles (q 0 to 3), r in radians at
// scale P with its error in units; none where the angle is too large to reduce.
struct Reduced {
    Fixed r;
    int quarter = 0;
    Units error = 0;
    long double degrees = 0;  // |r| in degrees (degree angles only)
};

int QuarterOf(const Natural& q, bool negative) {
    nk::Limb turn = 0;
    (void)nk::DivModSmall(q, 4, turn);
    return static_cast<int>(negative ? (4 - turn) % 4 : turn);
}

constexpr std::size_t kLargestWhole = 4000;  // whole digits of a radian angle that are reduced

std::optional<Reduced> Reduce(const nk::Scaled& a, bool negative, bool degrees, const nk::Scaled& pi,
                              std::size_t P) {
    Reduced out;
    const std::size_t whole = nk::DigitCount(a.digits) > a.fraction ? nk::DigitCount(a.digits) - a.fraction : 0;
    Natural q, rem;
    bool below = false;  // r lies below the right angle it was reduced to
    if (degrees) {
        // Exactly in the angle's own digits: q right angles and the rest.
        const Natural right = nk::MulPow10(Natural{90}, a.fraction);
        nk::DivMod(a.digits, right, q, rem);
        if (nk::Compare(nk::MulSmall(rem, 2), right) > 0) {
            rem = nk::Sub(right, rem);
            q = nk::Add(q, Natural{1});
            below = true;
        }
        // r = rest pi / 180, pi as set: a unit of pi's last digit moves it rest / 180 of one.
        const std::size_t fp = a.fraction + pi.fraction;
        const Natural num = nk::MulPow10(nk::Mul(rem, pi.digits), P);
        Natural r, left;
        nk::DivMod(num, nk::MulPow10(Natural{180}, fp), r, left);
        out.degrees = std::strtold(nk::FormatScaled(rem, a.fraction, false).c_str(), nullptr);
        out.error = 1 + out.degrees / 180 * std::pow(10.0L, static_cast<long double>(P) - pi.fraction);
        out.r = {std::move(r), false};
    } else {
        if (whole > kLargestWhole) return std::nullopt;
        // Against pi to as many digits as the count of right angles and the scale need.
        const std::size_t S = P + whole + 4;
        const Natural half = HalfPi(S);
        nk::DivMod(AtScale(a, S), half, q, rem);
        if (nk::Compare(nk::MulSmall(rem, 2), half) > 0) {
            rem = nk::Sub(half, rem);
            q = nk::Add(q, Natural{1});
            below = true;
        }
        out.r = {nk::DivPow10(rem, S - P), false};
        out.error = 2;
    }
    if (below && !nk::IsZero(out.r.m)) out.r.negative = true;
    if (negative) out.r = Negated(out.r);
    out.quarter = QuarterOf(q, negative);
    return out;
}

// The result's text rounded to 15 significant digits and at least `places` fraction digits,
// with its bound: the rounding and what the computation left.
Result Rounded(const Fixed& v, std::size_t P, Units error, std::int32_t places) {
    Result out;
    out.value = true;
    if (IsZero(v) && error <= 0) {
        out.text = "0";
        return out;
    }
    const long double w = std::fabs(Wide(v, P));
    const long double lead = w > 0 ? std::floor(std::log10(w)) : -static_cast<long double>(P);
    const std::int64_t T = std::max<std::int64_t>(
        {static_cast<std::int64_t>(kSignificant - 1 - lead), static_cast<std::int64_t>(places), 0});
    const std::string exact = Text(v, P);
    out.text = static_cast<std::size_t>(T) < P ? bound::RoundedAt(exact, T) : exact;
    if (out.text.empty()) out.text = "0";
    out.bound = OfUnits(error, P);
    if (out.text != exact) out.bound = bound::Sum(out.bound, bound::Bound::Below(std::log10(0.5) - static_cast<double>(T)));
    return out;
}

long double Magnitude(long double x) { return x == 0 ? 0 : std::floor(std::log10(std::fabs(x))); }

}  // namespace

Natural PiDigits(std::size_t places) { return Pi(places); }

Result Circular(const Request& request, Function f) {
    nk::Scaled a, pi;
    bool negative = false, piNegative = false;
    if (!Parse(request.argument, a, negative)) return {};
    if (request.degrees && (!Parse(request.pi, pi, piNegative) || piNegative || nk::IsZero(pi.digits))) return {};
    const bool quotient = f != Function::Sin && f != Function::Cos;
    if (nk::IsZero(a.digits)) {
        // The angle 0: sine and tangent 0, cosine and secant 1, no cotangent or cosecant.
        Result exact;
        if (f == Function::Cot || f == Function::Cosec) {
            exact.pole = true;
            return exact;
        }
        exact.value = true;
        exact.text = f == Function::Cos || f == Function::Sec ? "1" : "0";
        return exact;
    }
    // A first reduction tells how near a zero or a pole the angle lies; closer than its scale
    // shows, it is taken again at a finer one.
    std::size_t P = 40;
    std::optional<Reduced> red;
    long double r0 = 0;
    for (;;) {
        red = Reduce(a, negative, request.degrees, pi, P);
        if (!red) return {};
        r0 = Wide(red->r, P);
        if (IsZero(red->r) || std::fabs(r0) > std::pow(10.0L, -static_cast<long double>(P) / 2) ||
            P > a.fraction + 2 * kLargestWhole)
            break;
        P *= 2;
    }
    // The sine and the cosine in long double, and so the function's size and its divisor's.
    long double s0 = std::sin(r0), c0 = std::cos(r0);
    {
        const long double ts = s0, tc = c0;
        switch (red->quarter) {
            case 1: s0 = tc, c0 = -ts; break;
            case 2: s0 = -ts, c0 = -tc; break;
            case 3: s0 = -tc, c0 = ts; break;
            default: break;
        }
    }
    if (request.degrees && quotient && red->degrees == 45 && (f == Function::Tan || f == Function::Cot)) {
        // Half a right angle: the tangent is 1 whatever the last digit of pi.
        Result one;
        one.value = true;
        one.text = (s0 < 0) != (c0 < 0) ? "-1" : "1";
        return one;
    }
    long double divisor = 1, value = 0;
    switch (f) {
        case Function::Sin: value = s0; break;
        case Function::Cos: value = c0; break;
        case Function::Tan: divisor = c0, value = s0 / c0; break;
        case Function::Cot: divisor = s0, value = c0 / s0; break;
        case Function::Sec: divisor = c0, value = 1 / c0; break;
        case Function::Cosec: divisor = s0, value = 1 / s0; break;
    }
    const long double T = std::max<long double>(kSignificant - 1 - Magnitude(value), request.places);
    // The guard: digits for the quotient's moves by its operands and for the errors' counts.
    const long double lift = std::max<long double>(0, std::log10((1 + std::fabs(value)) / std::fabs(divisor)));
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto W = static_cast<std::size_t>(std::max<long double>(T + lift + 10 + 6 * attempt, 20));
        if (W > P) red = Reduce(a, negative, request.degrees, pi, W);
        P = std::max(P, W);
        Fixed s, c;
        Units error = red->error;
        SineCosine(red->r, P, request.terms, request.step, s, c, error);
        Turned(red->quarter, s, c);
        if (!quotient) return Rounded(f == Function::Sin ? s : c, P, error, request.places);
        const Fixed& b = f == Function::Tan || f == Function::Sec ? c : s;
        const Fixed top = f == Function::Tan ? s : f == Function::Cot ? c : One(P);
        const bound::Bound ub = OfUnits(error, P), ua = f == Function::Sec || f == Function::Cosec ? bound::Bound{} : ub;
        const std::string bt = Text(b, P);
        if (IsZero(b) || bound::MayBeZero(bt, ub)) continue;
        // The quotient cut at Q places, its operands' bounds carried on its own cut.
        const std::size_t Q = P;
        const Fixed q = Div(top, b, Q);
        const std::string qt = Text(q, Q);
        const bound::Bound u = bound::Quotient(Text(top, P), ua, bt, ub, qt, bound::Cut(static_cast<std::int64_t>(Q)));
        const long double unitAsked = std::pow(10.0L, -T - 2);
        if (!u.exact && u.log10 > static_cast<double>(std::log10(unitAsked)) && attempt < 3) continue;
        const Units qError = u.exact ? 0 : std::pow(10.0L, static_cast<long double>(u.log10) + Q);
        return Rounded(q, Q, qError, request.places);
    }
    return {};
}

Result InverseOf(const Request& request, Inverse f) {
    nk::Scaled a, pi;
    bool negative = false, piNegative = false;
    if (!Parse(request.argument, a, negative)) return {};
    if (request.degrees && (!Parse(request.pi, pi, piNegative) || piNegative || nk::IsZero(pi.digits))) return {};
    const std::size_t f2 = 2 * a.fraction;
    // x^2 - 1 exactly, at 2f fraction digits, and its sign.
    const Natural square = nk::Mul(a.digits, a.digits);
    bool inside = false;  // |x| < 1
    const Natural gap = nk::AbsDiff(square, nk::Pow10(f2), inside);
    const bool edge = nk::IsZero(gap);
    const bool onCircle = f == Inverse::ArcSin || f == Inverse::ArcCos;
    if (onCircle && !inside && !edge) return {};
    if ((f == Inverse::ArcSec || f == Inverse::ArcCosec) && inside) return {};
    // The angle's legs Y and X, atan2(Y, X) the angle, in long double first for its size.
    const long double x0 = std::strtold(request.argument.c_str(), nullptr);
    const long double root0 = std::sqrt(std::strtold(nk::FormatScaled(gap, f2, false).c_str(), nullptr));
    const long double sgn = negative ? -1 : 1;
    long double y0 = 0, X0 = 0;
    switch (f) {
        case Inverse::ArcSin: y0 = x0, X0 = root0; break;
        case Inverse::ArcCos: y0 = root0, X0 = x0; break;
        case Inverse::ArcTan: y0 = x0, X0 = 1; break;
        case Inverse::ArcCot: y0 = 1, X0 = x0; break;
        case Inverse::ArcSec: y0 = root0, X0 = sgn; break;
        case Inverse::ArcCosec: y0 = sgn, X0 = root0; break;
    }
    const long double perRadian = request.degrees ? 180 / 3.14159265358979323846L : 1;
    const long double angle = std::atan2(y0, X0) * perRadian;
    // asin 0, atan 0, acos 1 and asec 1 are 0.
    const bool zeroAngle = f == Inverse::ArcSin || f == Inverse::ArcTan ? nk::IsZero(a.digits)
                           : f == Inverse::ArcCos || f == Inverse::ArcSec ? edge && !negative
                                                                            : false;
    if (zeroAngle) {
        Result zero;
        zero.value = true;
        zero.text = "0";
        return zero;
    }
    const long double T = std::max<long double>(kSignificant - 1 - Magnitude(angle), request.places);
    const auto P = static_cast<std::size_t>(std::max<long double>({T + 12, 24, static_cast<long double>(a.fraction)}));
    // The legs at scale P: x itself, 1 and the sign exactly, the root of |x^2 - 1| to a unit.
    const Fixed x{AtScale(a, P), negative};
    const Fixed root{nk::Sqrt(nk::MulPow10(gap, 2 * P - f2)), false};
    const Fixed one = One(P), sign = {one.m, negative};
    Fixed Y, X;
    Units legs = a.fraction > P ? 1 : 0;
    switch (f) {
        case Inverse::ArcSin: Y = x, X = root; break;
        case Inverse::ArcCos: Y = root, X = x; break;
        case Inverse::ArcTan: Y = x, X = one; break;
        case Inverse::ArcCot: Y = one, X = x; break;
        case Inverse::ArcSec: Y = root, X = sign; break;
        case Inverse::ArcCosec: Y = sign, X = root; break;
    }
    legs += 1;  // the root's truncation
    // atan2 by the arctangent of the smaller leg over the larger (|t| <= 1), whose moves by the
    // legs' errors the larger leg divides: it holds at least 1/sqrt 2 of their length, and that
    // length is 1 or more here.
    const bool steep = nk::Compare(Y.m, X.m) > 0;
    Fixed t = steep ? Div(X, Y, P) : Div(Y, X, P);
    Units error = 1 + 3 * legs;
    // Halvings atan t = 2 atan(t / (1 + sqrt(1 + t^2))) until |t| <= 0.1, then the series.
    int halvings = 0;
    const Natural tenth = nk::Pow10(P - 1);
    while (nk::Compare(t.m, tenth) > 0) {
        const Natural hyp = nk::Sqrt(nk::Add(nk::Pow10(2 * P), nk::Mul(t.m, t.m)));
        t = Div(t, Fixed{nk::Add(one.m, hyp), false}, P);
        error += 3;
        ++halvings;
    }
    const Fixed t2 = Mul(t, t, P);
    Fixed term = t, sum = t;
    for (nk::Limb k = 3;; k += 2) {
        if (request.step) request.step();
        term = Negated(Mul(term, t2, P));
        const Fixed part = DivSmall(term, k);
        if (IsZero(part)) break;
        sum = Add(sum, part);
        error += 3;
    }
    error = (error + 2) * static_cast<Units>(1 << halvings);
    sum.m = nk::MulSmall(sum.m, static_cast<nk::Limb>(1u << halvings));
    // Back to the quadrant: the smaller leg's angle from the axis of the larger.
    const Natural halfPi = HalfPi(P);
    Fixed r = sum;
    if (steep) {
        r = Add(Fixed{halfPi, Y.negative}, Negated(sum));
        error += 1;
    } else if (X.negative) {
        r = Add(sum, Fixed{nk::MulSmall(halfPi, 2), Y.negative});
        error += 2;
    }
    if (!request.degrees) return Rounded(r, P, error, request.places);
    // Degrees through pi as set: 180 / pi, pi known to a unit of its last digit.
    Natural d, left;
    nk::DivMod(nk::MulPow10(nk::MulSmall(r.m, 180), pi.fraction), pi.digits, d, left);
    const long double piValue = std::strtold(request.pi.c_str(), nullptr);
    const long double degrees = std::fabs(Wide(Fixed{d, false}, P));
    Units total = error * 180 / piValue + 1 +
                  degrees / piValue * std::pow(10.0L, static_cast<long double>(P) - pi.fraction);
    return Rounded(Fixed{std::move(d), r.negative}, P, total, request.places);
}

}  // namespace numcore::circulardecimal
