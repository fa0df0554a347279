// Circular functions and their inverses, and the sign of a number text.
//
// The ordinary mode computes them in doubles and long doubles (its series option in doubles,
// the angle reduced to -pi..pi first); the exact modes in decimal (CircularDecimal.h).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/CircularDecimal.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

namespace nk = kernel;

constexpr double kNoAngle = std::numeric_limits<double>::quiet_NaN();

bool KnownUnit(fnDegreezType unit) { return unit == fvDegreez || unit == fvRadians; }

double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

std::string Negate(const std::string& t) {
    if (t.empty()) return t;
    return t.front() == '-' ? t.substr(1) : "-" + t;
}

// x minus the whole multiple of Period that brings it into -Period/2 .. Period/2; x unchanged
// when it lies there already or when either text is no plain number.
std::string ReduceToPeriod(const std::string& x, const std::string& Period) {
    std::string s = x;
    const bool negative = text::Negative(s);
    if (negative) s.erase(0, 1);
    nk::Scaled a, t;
    if (!nk::ParseScaled(s, a) || !nk::ParseScaled(Period, t) || nk::IsZero(t.digits)) return x;
    const std::size_t f = std::max(a.fraction, t.fraction);
    const nk::Natural X = nk::MulPow10(a.digits, f - a.fraction);
    const nk::Natural P = nk::MulPow10(t.digits, f - t.fraction);
    if (nk::Compare(nk::MulSmall(X, 2), P) <= 0) return x;
    nk::Natural q, r;
    nk::DivMod(X, P, q, r);
    bool sign = negative;
    if (nk::Compare(nk::MulSmall(r, 2), P) > 0) {
        r = nk::Sub(P, r);
        sign = !sign;
    }
    return nk::FormatScaled(r, f, sign);
}

double ArcSinValue(double x) {
    const double d = 1 - x * x;
    if (d < 0) return kNoAngle;  // |x| > 1: no angle has this sine
    const double s = std::sqrt(d);
    if (s < 1e-70) return std::atan(Sgn(x) * 1e70);
    return std::atan(x / s);
}

double ArcCosValue(double x) {
    const double d = 1 - x * x;
    if (d < 0) return kNoAngle;
    const double s = std::sqrt(d);
    if (s < 1e-70) return std::atan(Sgn(-x) * 1e70) + 2 * std::atan(1.0);
    return std::atan(-x / s) + 2 * std::atan(1.0);
}

}  // namespace

// ---- shared helpers ----

std::string NumCore::WithoutTurns(const std::string& Degrees) { return ReduceToPeriod(DelNull(Degrees), "360"); }

std::string NumCore::AsNumberText(double value) const {
    std::string s = bound::DoubleText(value, resultDigits_);
    ToPoint(s);
    return ToExtNum(s);
}

std::string NumCore::AsWideText(long double value) const {
    const double d = static_cast<double>(value);
    if (!std::isfinite(d) || resultDigits_ != bound::DoubleDigits::Unrounded || static_cast<long double>(d) == value)
        return AsNumberText(d);
    // The fewest digits that read back as the long double, written out.
    char buf[64];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr);
    s[s.find('e')] = 'E';
    return ToExtNum(s);
}

// RULED: a degree angle loses its whole turns (exactly, in doubles) before pi converts it: the
// full angle times pi put the rounding of a large product into the result (sin 1000030 was
// wrong in its twelfth digit).
double NumCore::DoubleAngle(double Num, fnDegreezType unit) const {
    if (unit == fvDegreez) return platform::Val(piValue_) * std::remainder(Num, 360.0) / 180;
    if (unit == fvRadians) return Num;
    return kNoAngle;
}

namespace {
// The angle of the double series, reduced to -pi..pi where pi is known.
double ReducedAngle(double x, double pi) {
    if (pi > 0 && std::isfinite(x) && std::fabs(x) > pi) return std::remainder(x, 2 * pi);
    return x;
}

double Sine(double x) { return std::sin(x); }
double Cosine(double x) { return std::cos(x); }
double Tangent(double x) { return std::tan(x); }
double Cotangent(double x) { return 1 / std::tan(x); }
double SecantOf(double x) { return 1 / std::cos(x); }
double CosecantOf(double x) { return 1 / std::sin(x); }

// A whole multiple of 90 degrees as its quarter turn 0..3; -1 for any other angle. Such angles
// take their exact values: pi in degrees would leave sin 180 at 1.2E-16 and tan 90 finite.
int QuarterTurn(double degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > 0x1p52 || std::fmod(degrees, 90.0) != 0) return -1;
    const double q = std::fmod(degrees / 90, 4.0);
    return static_cast<int>(q < 0 ? q + 4 : q);
}

int QuarterTurn(const std::string& degrees) {
    std::string s = degrees;
    const bool negative = text::Negative(s);
    if (negative) s.erase(0, 1);
    nk::Scaled a;
    if (s.empty() || !nk::ParseScaled(s, a)) return -1;
    nk::Natural q, r;
    nk::DivMod(a.digits, nk::MulPow10(nk::Natural{90}, a.fraction), q, r);
    if (!nk::IsZero(r)) return -1;
    nk::Limb turn = 0;
    (void)nk::DivModSmall(q, 4, turn);
    return static_cast<int>(negative ? (4 - turn) % 4 : turn);
}

// Whether a double angle is a whole multiple of 90 degrees, which the series leaves alone.
bool OnQuarterTurn(double Num, fnDegreezType unit) { return unit == fvDegreez && QuarterTurn(Num) >= 0; }

// The function's value from the sine s and the cosine c of the angle; NaN where it has none
// (tan 90, cot 180).
double OfSineCosine(double s, double c, double (*value)(double)) {
    const auto ratio = [](double a, double b) { return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b; };
    if (value == Sine) return s;
    if (value == Cosine) return c;
    if (value == Tangent) return ratio(s, c);
    if (value == Cotangent) return ratio(c, s);
    if (value == SecantOf) return ratio(1, c);
    return ratio(1, s);
}

// The function's value at a quarter turn: 0, 1 or -1, NaN where it has none.
double AtQuarterTurn(int turn, double (*value)(double)) {
    static constexpr double kSin[4] = {0, 1, 0, -1}, kCos[4] = {1, 0, -1, 0};
    return OfSineCosine(kSin[turn], kCos[turn], value);
}

}  // namespace

double NumCore::CircularSeries(double Num, fnDegreezType unit, bool cosine) const {
    const std::int32_t n = trigonometryExact_;
    if (n < 1) return 0;
    const double x = ReducedAngle(KnownUnit(unit) ? DoubleAngle(Num, unit) : 0.0, platform::Val(piValue_));
    const double first = cosine ? 1.0 : x;
    double sum = first, term = first;
    const double x2 = x * x;
    for (std::int64_t i = 2; i <= n && term != 0; ++i) {
        const double k = double(cosine ? 2 * i - 2 : 2 * i - 1);
        term = -term * x2 / ((k - 1) * k);
        sum += term;
    }
    return sum;
}

namespace {

// pi/2 in three parts, the first two of 32 bits: a quarter-turn count below 2^31 times either is
// exact, so the reduction keeps the angle's digits near a zero or a pole.
constexpr long double kHalfPi1 = 0x1.921fb544p+0L;
constexpr long double kHalfPi2 = 0x1.0b4611a6p-34L;
constexpr long double kHalfPi3 = 2.022266248795950732399684620094757716476e-21L;
constexpr long double kHalfPi = kHalfPi1 + kHalfPi2 + kHalfPi3;
// pi/2 to 60 digits, for the exact reduction of an angle's text to its quarter turns.
constexpr const char* kHalfPiText = "1.570796326794896619231321691639751442098584699687552910487472";
constexpr const char* kTwoPiText = "6.283185307179586476925286766559005768394338798750211641949889";

// The sine and the cosine of an angle `turn` quarter turns (0 to 3) past one whose are sr and cr.
void TurnedBy(int turn, long double sr, long double cr, long double& s, long double& c) {
    switch (turn) {
        case 1: s = cr; c = -sr; break;
        case 2: s = -sr; c = -cr; break;
        case 3: s = -cr; c = sr; break;
        default: s = sr; c = cr; break;
    }
}

// The sine and the cosine of x radians (|x| below 2^31 quarter turns) in long double.
void SinCosRadians(long double x, long double& s, long double& c) {
    const long double q = std::nearbyint(x / kHalfPi);
    const long double r = ((x - q * kHalfPi1) - q * kHalfPi2) - q * kHalfPi3;
    TurnedBy(static_cast<int>((static_cast<long long>(q) % 4 + 4) % 4), std::sin(r), std::cos(r), s, c);
}

// The same for degrees within a turn: the quarter turns come off exactly, pi converts at most 45.
void SinCosDegrees(long double d, long double pi, long double& s, long double& c) {
    const long double q = std::nearbyint(d / 90);
    const long double r = d - 90 * q;
    const long double x = pi * r / 180;
    // Half a right angle has its sine and cosine equal, so that its tangent is 1 whatever the
    // last digit of pi.
    const long double sr = std::fabs(r) == 45 ? std::copysign(std::sqrt(0.5L), r) : std::sin(x);
    const long double cr = std::fabs(r) == 45 ? std::sqrt(0.5L) : std::cos(x);
    TurnedBy(static_cast<int>((static_cast<long long>(q) % 4 + 4) % 4), sr, cr, s, c);
}

// The function's value from the long double sine and cosine, rounded once to a double.
double OfSineCosine(long double s, long double c, double (*value)(double)) {
    const auto ratio = [](long double a, long double b) {
        // As 1 / tan(0): an exact zero divisor overflows.
        return b == 0 ? std::copysign(HUGE_VAL, static_cast<double>(a)) : static_cast<double>(a / b);
    };
    if (value == Sine) return static_cast<double>(s);
    if (value == Cosine) return static_cast<double>(c);
    if (value == Tangent) return ratio(s, c);
    if (value == Cotangent) return ratio(c, s);
    if (value == SecantOf) return ratio(1, c);
    return ratio(1, s);
}

// Significant digits of a plain number text ("0.0012300" has 3).
int SignificantDigits(const std::string& t) {
    int digits = 0, last = 0;
    bool leading = true;
    for (const char ch : t) {
        if (ch < '0' || ch > '9') continue;
        if (leading && ch == '0') continue;
        leading = false;
        ++digits;
        if (ch != '0') last = digits;
    }
    return last;
}

}  // namespace

double NumCore::CircularValue(double Num, fnDegreezType unit, double (*value)(double)) const {
    if (!KnownUnit(unit)) return 0;
    if (const int turn = unit == fvDegreez ? QuarterTurn(Num) : -1; turn >= 0) return AtQuarterTurn(turn, value);
    if (!std::isfinite(Num)) return kNoAngle;
    long double s = 0, c = 0;
    if (unit == fvDegreez) {
        SinCosDegrees(std::remainder(Num, 360.0), std::strtold(piValue_.c_str(), nullptr), s, c);
    } else if (std::fabs(Num) < 0x1p30) {
        SinCosRadians(Num, s, c);
    } else {
        return value(Num);
    }
    return OfSineCosine(s, c, value);
}

// RULED: the ordinary mode takes a circular function from the angle's text in long double, its
// turns and quarter turns off exactly: the angle's double and a reduction in doubles left
// cos(-4.711) right to 12 digits. An unrounded double handed on by a step (more than 15 digits) is
// known to a few units of its last bit only: a sine or cosine within that of zero is 0 (sin(pi)),
// a quotient by it has no value (tg(pi/2)), and an angle of so many turns that the bit is half a
// radian has no digit known.
double NumCore::CircularOfText(const std::string& Num, fnDegreezType unit, double (*value)(double)) const {
    const bool degrees = unit == fvDegreez;
    const double typed = platform::Val(Num);
    // 60 digits of pi leave the reduction of a typed angle right far below a double up to here.
    if (!degrees && !(std::fabs(typed) <= 1e35)) return kNoAngle;
    // The quarter turns come off the text exactly; the rest, within half a right angle, reads
    // as a long double with all the digits a result needs, also beside a zero or a pole.
    const std::string t = degrees ? WithoutTurns(Num) : ReduceToPeriod(DelNull(Num), kTwoPiText);
    const std::string rest = ReduceToPeriod(t, degrees ? "90" : kHalfPiText);
    const auto read = [](const std::string& text) { return text.empty() ? 0.0L : std::strtold(text.c_str(), nullptr); };
    const long double x = read(t), r = read(rest);
    const long double q = std::nearbyint((x - r) / (degrees ? 90.0L : kHalfPi));
    const long double a = degrees ? r * std::strtold(piValue_.c_str(), nullptr) / 180 : r;
    // Half a right angle has its sine and cosine equal, so that its tangent is 1 whatever the
    // last digit of pi.
    const bool half = degrees && std::fabs(r) == 45;
    const long double sa = half ? std::copysign(std::sqrt(0.5L), r) : std::sin(a);
    const long double ca = half ? std::sqrt(0.5L) : std::cos(a);
    long double s = 0, c = 0;
    TurnedBy(static_cast<int>((static_cast<long long>(std::fmod(q, 4.0L)) + 4) % 4), sa, ca, s, c);
    if (numberType_ == Normal && (angleFromStep_ || SignificantDigits(Num) > 15)) {
        const long double moved = std::fabs(static_cast<long double>(typed)) * 0x1p-52L * (degrees ? kHalfPi / 90 : 1);
        if (moved >= 0.5L) return kNoAngle;
        const bool sineZero = std::fabs(s) <= moved, cosineZero = std::fabs(c) <= moved;
        // A quotient by either has no value: a pole.
        if ((cosineZero && (value == Tangent || value == SecantOf)) ||
            (sineZero && (value == Cotangent || value == CosecantOf)))
            return kNoAngle;
        if (sineZero) s = 0;
        if (cosineZero) c = 0;
    }
    return OfSineCosine(s, c, value);
}

namespace {

namespace cd = circulardecimal;

cd::Function FunctionOf(double (*value)(double)) {
    if (value == Sine) return cd::Function::Sin;
    if (value == Cosine) return cd::Function::Cos;
    if (value == Tangent) return cd::Function::Tan;
    if (value == Cotangent) return cd::Function::Cot;
    if (value == SecantOf) return cd::Function::Sec;
    return cd::Function::Cosec;
}

}  // namespace

// RULED: the exact modes take the circular functions and their inverses in decimal from the
// angle's text, its turns and quarter turns off exactly (radians against pi to as many digits as
// they need), and show at least the 15 significant digits a double holds, beside a zero or a pole
// too; with the series on, its terms and at least DevExact places, every quotient of it carrying
// its divisor's bound. The doubles' angle left tg(89.9999999) 9 right digits, and the series'
// quotients of cut texts showed wrong ones.
std::string NumCore::DecimalCircular(const std::string& Num, fnDegreezType unit, bool inverse, int function) {
    QuietOperation q(*this);
    if (q.Refused()) return {};
    lastBound_ = {};
    const std::string given = DelNull(ToExtNum(Num));
    const bool zero = given.empty() || given == "-";
    const std::string x = zero ? std::string(1, '0') : given;
    if (!IsNumber(x)) {
        try {
            throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + x);
        } catch (...) {
            ReportError(inverse ? "InverseCircularIn" : "CircularIn");
        }
        return {};
    }
    cd::Request rq;
    rq.argument = x;
    rq.degrees = unit == fvDegreez;
    rq.pi = piValue_;
    ToPoint(rq.pi);
    const bool series = usingTrigonometryExact_ && !inverse;
    // RULED: the series has at least its first term: none left every value 0, known to nothing.
    rq.terms = series ? std::max(1, trigonometryExact_) : 0;
    rq.places = std::max({0, series ? devExact_ : 0, circularPlaces_});
    struct Stopped {};
    rq.step = [this] {
        if (StopRequested()) throw Stopped{};
    };
    cd::Result r;
    try {
        r = inverse ? cd::InverseOf(rq, static_cast<cd::Inverse>(function))
                    : cd::Circular(rq, static_cast<cd::Function>(function));
    } catch (const Stopped&) {
        Escalate(OperationStatus::Cancelled);
        return {};
    }
    if (r.pole) {
        // As a quotient by zero: the series' division reports it so, the doubles overflow.
        if (series) q.Fail(platform::errDivisionByZero);
        return series ? std::string() : q.Checked(AsNumberText(HUGE_VAL), HUGE_VAL);
    }
    if (!r.value) return q.Checked(AsNumberText(kNoAngle), kNoAngle);
    lastBound_ = r.bound;
    return r.text;
}

std::string NumCore::CircularIn(std::string Num, fnDegreezType unit, double (*value)(double)) {
    ToPoint(Num);
    if (const int turn = unit == fvDegreez ? QuarterTurn(Num) : -1; turn >= 0) {
        QuietOperation q(*this);
        if (q.Refused()) return {};
        lastBound_ = {};
        const double v = AtQuarterTurn(turn, value);
        return q.Checked(AsNumberText(v), v);
    }
    if (numberType_ != Normal) {
        if (KnownUnit(unit)) return DecimalCircular(Num, unit, false, static_cast<int>(FunctionOf(value)));
        // An unknown unit: no value, or the series over the angle 0 (the engine's zero empty).
        if (!usingTrigonometryExact_) return {};
        const std::string r = DecimalCircular("0", fvRadians, false, static_cast<int>(FunctionOf(value)));
        return r == "0" ? std::string() : r;
    }
    QuietOperation q(*this);
    if (q.Refused()) return {};
    if (!KnownUnit(unit)) return {};
    if (usingTrigonometryExact_) {
        // The ordinary mode sums the series in doubles, as its keys do.
        const double x = platform::Val(unit == fvDegreez ? WithoutTurns(Num) : Num);
        const double v = OfSineCosine(CircularSeries(x, unit, false), CircularSeries(x, unit, true), value);
        return q.Checked(AsNumberText(v), v);
    }
    const double v = CircularOfText(Num, unit, value);
    return q.Checked(AsNumberText(v), v);
}

// ---- double forms ----

double NumCore::Sinus(double Num, fnDegreezType DegreezType) {
    if (usingTrigonometryExact_ && !OnQuarterTurn(Num, DegreezType)) return CircularSeries(Num, DegreezType, false);
    return CircularValue(Num, DegreezType, Sine);
}

double NumCore::Cosinus(double Num, fnDegreezType DegreezType) {
    if (usingTrigonometryExact_ && !OnQuarterTurn(Num, DegreezType))
        return platform::Val(AsNumberText(CircularSeries(Num, DegreezType, true)));
    return CircularValue(Num, DegreezType, Cosine);
}

double NumCore::Tangens(double Num, fnDegreezType DegreezType) {
    if (usingTrigonometryExact_ && !OnQuarterTurn(Num, DegreezType))
        return Sinus(Num, DegreezType) / Cosinus(Num, DegreezType);
    return CircularValue(Num, DegreezType, Tangent);
}

double NumCore::Cotangens(double Num, fnDegreezType DegreezType) {
    if (usingTrigonometryExact_ && !OnQuarterTurn(Num, DegreezType))
        return Cosinus(Num, DegreezType) / Sinus(Num, DegreezType);
    return CircularValue(Num, DegreezType, Cotangent);
}

double NumCore::Secant(double Num, fnDegreezType DegreezType) {
    if (usingTrigonometryExact_ && !OnQuarterTurn(Num, DegreezType)) return 1 / Cosinus(Num, DegreezType);
    return CircularValue(Num, DegreezType, SecantOf);
}

double NumCore::Cosecant(double Num, fnDegreezType DegreezType) {
    if (usingTrigonometryExact_ && !OnQuarterTurn(Num, DegreezType)) return 1 / Sinus(Num, DegreezType);
    return CircularValue(Num, DegreezType, CosecantOf);
}

// ---- text forms ----

std::string NumCore::SinusIn(std::string Num, fnDegreezType DegreezType) {
    return CircularIn(std::move(Num), DegreezType, Sine);
}

std::string NumCore::CosinusIn(std::string Num, fnDegreezType DegreezType) {
    return CircularIn(std::move(Num), DegreezType, Cosine);
}

std::string NumCore::TangensIn(std::string Num, fnDegreezType DegreezType) {
    return CircularIn(std::move(Num), DegreezType, Tangent);
}

std::string NumCore::CotangensIn(std::string Num, fnDegreezType DegreezType) {
    return CircularIn(std::move(Num), DegreezType, Cotangent);
}

std::string NumCore::SecantIn(std::string Num, fnDegreezType DegreezType) {
    return CircularIn(std::move(Num), DegreezType, SecantOf);
}

std::string NumCore::CosecantIn(std::string Num, fnDegreezType DegreezType) {
    return CircularIn(std::move(Num), DegreezType, CosecantOf);
}

// ---- inverse functions ----

namespace {
// r in radians, or in degrees through pi; NaN for an unknown unit.
double FromRadians(double r, fnDegreezType unit, const std::string& pi) {
    if (unit == fvRadians) return r;
    if (unit == fvDegreez) return r * (180 / platform::Val(pi));
    return kNoAngle;
}

// The inverse in the unit asked for; 0 for an unknown unit.
double InverseAngle(double x, fnDegreezType unit, double (*radians)(double), const std::string& pi) {
    if (!KnownUnit(unit)) return 0;
    return FromRadians(radians(x), unit, pi);
}

double ArcTangensValue(double x) { return std::atan(x); }
double ArcSecantValue(double x) { return 2 * std::atan(1.0) - std::atan(Sgn(x) / std::sqrt(x * x - 1)); }
double ArcCosecantValue(double x) { return std::atan(Sgn(x) / std::sqrt(x * x - 1)); }
// RULED: pi/2 - atan(x) as atan(1/x), shifted by pi below zero, not 2 atan(1) - atan(x): the
// difference cancels the leading digits of a large x's small angle (the arc cotangent of 32.451
// in degrees came out 1.76505049720578, not 1.76505049720579).
double ArcCotangensValue(double x) {
    if (x == 0) return 2 * std::atan(1.0);
    const double a = std::atan(1 / x);
    return x > 0 ? a : a + 4 * std::atan(1.0);
}
}  // namespace

double NumCore::ArcSinus(double Num, fnDegreezType DegreezType) {
    return InverseAngle(Num, DegreezType, ArcSinValue, piValue_);
}

double NumCore::ArcCosinus(double Num, fnDegreezType TypeDegreez) {
    return InverseAngle(Num, TypeDegreez, ArcCosValue, piValue_);
}

double NumCore::ArcTangens(double Num, fnDegreezType TypeDegreez) {
    return InverseAngle(Num, TypeDegreez, ArcTangensValue, piValue_);
}

double NumCore::ArcCotangens(double Num, fnDegreezType TypeDegreez) {
    const double r = InverseAngle(Num, TypeDegreez, ArcCotangensValue, piValue_);
    // The degree value goes through its 15-digit text, as the panels show it.
    return TypeDegreez == fvDegreez ? platform::Val(AsNumberText(r)) : r;
}

double NumCore::ArcSecant(double Num, fnDegreezType DegreezType) {
    return InverseAngle(Num, DegreezType, ArcSecantValue, piValue_);
}

double NumCore::ArcCosecant(double Num, fnDegreezType DegreezType) {
    return InverseAngle(Num, DegreezType, ArcCosecantValue, piValue_);
}

namespace {
// 1 - x^2 as (1 - |x|)(1 + |x|), the factor near 0 from the decimal digits of x: the long double
// of 0.9999999999 lies 5E-20 off, half a part in 1E9 of 1 - x, and a root of it doubles that.
long double OneMinusSquare(long double x) {
    const long double a = std::fabs(x);
    return (a > 0.5L ? -DecimalSum(a, -1.0L) : 1 - a) * (1 + a);
}

// The inverse of the double form `radians` in long double, NaN where it has no angle.
long double WideInverse(long double x, double (*radians)(double)) {
    const long double halfPi = std::atan(1.0L) * 2;
    const long double sgn = x > 0 ? 1 : (x < 0 ? -1 : 0);
    // RULED: the arc cosine and the arc secant as the angle of their legs (atan2), not a right
    // angle less an arctangent: near 1 the difference cancelled the leading digits of a small
    // angle (acos(0.99999999991068) in degrees was 5 units off in its 15th digit).
    if (radians == ArcSinValue || radians == ArcCosValue) {
        const long double d = OneMinusSquare(x);
        if (d < 0) return kNoAngle;
        const long double s = std::fabs(std::sqrt(d));  // +0 at the edges, where atan2 takes the sign
        return radians == ArcSinValue ? std::atan2(x, s) : std::atan2(s, x);
    }
    if (radians == ArcTangensValue) return std::atan(x);
    if (radians == ArcCotangensValue) {
        if (x == 0) return halfPi;
        const long double a = std::atan(1 / x);
        return x > 0 ? a : a + 2 * halfPi;
    }
    const long double root = std::fabs(std::sqrt(-OneMinusSquare(x)));
    return radians == ArcSecantValue ? std::atan2(root, sgn) : std::atan2(sgn, root);
}
}  // namespace

// RULED: a step's long double within 2^-60 of 1 or -1 (the bound within which a sum of them is
// 0) is that edge, as the exact modes take it: 2.15-1.15 reads 1 + 2^-63, which put acsh out of
// its domain and left ach at 4.7E-10 where acsh(1) and ach(1) are 0.
std::string NumCore::AtUnitEdge(std::string Num) const {
    ToPoint(Num);
    if (numberType_ != Normal || !(angleFromStep_ || SignificantDigits(Num) > 15)) return Num;
    char* end = nullptr;
    const long double x = std::strtold(Num.c_str(), &end);
    if (end == Num.c_str() || *end != '\0') return Num;
    const long double a = std::fabs(x);
    if (a != 1 && std::fabs(a - 1) <= 0x1p-60L) return x < 0 ? "-1" : "1";
    return Num;
}

// RULED: the ordinary mode takes the inverse functions in long double from the argument's text
// and hands the long double on: the double of an angle near a multiple of pi put its rounding
// into the 15th digit of the circular function after it (sin(atg(40)*2)).
std::string NumCore::InverseCircularIn(std::string Num, fnDegreezType unit, double (*radians)(double)) {
    if (numberType_ != Normal && KnownUnit(unit)) {
        ToPoint(Num);
        const cd::Inverse f = radians == ArcSinValue     ? cd::Inverse::ArcSin
                              : radians == ArcCosValue   ? cd::Inverse::ArcCos
                              : radians == ArcTangensValue ? cd::Inverse::ArcTan
                              : radians == ArcCotangensValue ? cd::Inverse::ArcCot
                              : radians == ArcSecantValue ? cd::Inverse::ArcSec
                                                          : cd::Inverse::ArcCosec;
        return DecimalCircular(Num, unit, true, static_cast<int>(f));
    }
    QuietOperation q(*this);
    if (q.Refused()) return {};
    ToPoint(Num);
    if (!KnownUnit(unit)) return {};
    // The functions whose domain ends or whose pole lies at 1 and -1.
    const bool unitEdged = radians != ArcTangensValue && radians != ArcCotangensValue;
    if (unitEdged) Num = AtUnitEdge(std::move(Num));
    const double v = InverseAngle(platform::Val(Num), unit, radians, piValue_);
    if (numberType_ == Normal && resultDigits_ == bound::DoubleDigits::Unrounded && std::isfinite(v)) {
        char* end = nullptr;
        const long double x = std::strtold(Num.c_str(), &end);
        long double w = end != Num.c_str() && *end == '\0' ? WideInverse(x, radians) : kNoAngle;
        if (unit == fvDegreez) w *= 180 / std::strtold(piValue_.c_str(), nullptr);
        const double d = static_cast<double>(w);
        // Near 1 and -1 the double of the argument moves the angle most: the long double is taken.
        const bool edge = unitEdged && std::fabs(x) > 0.5L && std::fabs(x) < 2;
        if (std::isfinite(d) && (edge || std::fabs(d - v) <= 1e-14 * std::fabs(v))) return q.Checked(AsWideText(w), d);
    }
    return q.Checked(AsNumberText(v), v);
}

std::string NumCore::ArcSinusIn(std::string Num, fnDegreezType DegreezType) {
    return InverseCircularIn(std::move(Num), DegreezType, ArcSinValue);
}

std::string NumCore::ArcCosinusIn(std::string Num, fnDegreezType TypeDegreez) {
    return InverseCircularIn(std::move(Num), TypeDegreez, ArcCosValue);
}

std::string NumCore::ArcTangensIn(std::string Num, fnDegreezType TypeDegreez) {
    return InverseCircularIn(std::move(Num), TypeDegreez, ArcTangensValue);
}

std::string NumCore::ArcCotangensIn(std::string Num, fnDegreezType TypeDegreez) {
    return InverseCircularIn(std::move(Num), TypeDegreez, ArcCotangensValue);
}

std::string NumCore::ArcSecantIn(std::string Num, fnDegreezType DegreezType) {
    return InverseCircularIn(std::move(Num), DegreezType, ArcSecantValue);
}

std::string NumCore::ArcCosecantIn(std::string Num, fnDegreezType DegreezType) {
    return InverseCircularIn(std::move(Num), DegreezType, ArcCosecantValue);
}

std::int32_t NumCore::SignAbsolute(std::string Num) {
    ToPoint(Num);
    switch (CompareIt(Num, "0")) {
        case MinToFirst: return -1;
        case ResultRight: return 0;
        default: return 1;
    }
}

// ---- hyperbolic functions ----

// RULED: the doubles take the library's hyperbolic functions, not their forms in e^x and
// logarithms: e^x - e^-x cancels near 0, so sh(1E-10) read 1.00000008274037E-10, and e^x
// overflows past 709, so th(1000) failed where it is 1.

// RULED: the ordinary mode takes them in long double from the argument's text: the double of
// cosh(9.636)'s argument moved its 15th digit.
std::string NumCore::HyperbolicIn(std::string Num, long double (*value)(long double),
                                  const TextExact& exact) {
    QuietOperation q(*this);
    if (q.Refused()) return {};
    ToPoint(Num);
    if (numberType_ == Normal) {
        char* end = nullptr;
        const long double x = std::strtold(Num.c_str(), &end);
        const long double w = value(end != Num.c_str() && *end == '\0' ? x : platform::Val(Num));
        const double v = static_cast<double>(w);
        return q.Checked(std::isfinite(v) ? AsWideText(w) : AsNumberText(v), v);
    }
    std::string r = exact(Num);
    // A failed step leaves empty text that the next steps would take for zero.
    return StepFailed() ? std::string() : r;
}

std::string NumCore::HyperbolicExpIn(std::string Num, long double (*value)(long double), const ExpPairForm& form) {
    return HyperbolicIn(std::move(Num), value, [&](const std::string& x) {
        // e^x carries the relative error of e times |x|, on a value of about |x| log10(e)
        // whole digits, and the results keep RadExact or DevExact fraction digits.
        const double ax = std::fabs(platform::Val(x));
        const std::size_t kept = static_cast<std::size_t>(std::max({radExact_, devExact_, 0}));
        const std::string base =
            ax < 1e7 ? ChainE(kept + static_cast<std::size_t>(ax * 0.4343 + std::log10(ax + 1)) + 12) : expValue_;
        const std::string d = StepIn(base, x);
        if (StepFailed()) return std::string();
        const std::string p = DevideIn("1", d, devExact_);
        if (StepFailed()) return std::string();
        return form(d, p);
    });
}

std::string NumCore::HyperBSinusIn(std::string Num) {
    return HyperbolicExpIn(
        std::move(Num), [](long double x) { return std::sinh(x); },
        [this](const std::string& d, const std::string& p) { return DevideIn(MinusIn(d, p), "2", devExact_); });
}

std::string NumCore::HyperBCosinusIn(std::string Num) {
    return HyperbolicExpIn(
        std::move(Num), [](long double x) { return std::cosh(x); },
        [this](const std::string& d, const std::string& p) { return DevideIn(SummIn(d, p), "2", devExact_); });
}

std::string NumCore::HyperBTangensIn(std::string Num) {
    return HyperbolicExpIn(
        std::move(Num), [](long double x) { return std::tanh(x); },
        [this](const std::string& d, const std::string& p) { return DevideIn(MinusIn(d, p), SummIn(d, p), devExact_); });
}

std::string NumCore::HyperBCotangensIn(std::string Num) {
    return HyperbolicExpIn(
        std::move(Num), [](long double x) { return 1 / std::tanh(x); },
        [this](const std::string& d, const std::string& p) { return DevideIn(SummIn(d, p), MinusIn(d, p), devExact_); });
}

std::string NumCore::HyperBSecantIn(std::string Num) {
    return HyperbolicExpIn(
        std::move(Num), [](long double x) { return 1 / std::cosh(x); },
        [this](const std::string& d, const std::string& p) { return DevideIn("2", SummIn(d, p), devExact_); });
}

std::string NumCore::HyperBCosecantIn(std::string Num) {
    return HyperbolicExpIn(
        std::move(Num), [](long double x) { return 1 / std::sinh(x); },
        [this](const std::string& d, const std::string& p) { return DevideIn("2", MinusIn(d, p), devExact_); });
}

// Steps of the chained formulas (the quotients of the series, the inverse hyperbolic
// functions): each is skipped once a step before it failed, so one failure makes one report.
std::string NumCore::ChainRoot(const std::string& v) {
    return StepFailed() ? std::string() : RadicalIn(v, "2", radExact_);
}

std::string NumCore::ChainLog(const std::string& v) {
    if (StepFailed()) return {};
    // The logarithm carries the relative error of e times |ln v|, below 2.31 digits of v each.
    const std::size_t kept = static_cast<std::size_t>(std::max(logrExact_, 0));
    const auto size = static_cast<double>(v.size() + 1);
    return LogarifmIn(v, ChainE(kept + static_cast<std::size_t>(std::log10(2.31 * size)) + 12), logrExact_);
}

std::string NumCore::ChainE(std::size_t digits) const {
    namespace pm = powermath;
    std::string text = expValue_;
    ToPoint(text);
    pm::Decimal given;
    // A few digits tell e from a base of the caller's own ("3" is no rounding of e here).
    if (!pm::ParseDecimal(text, given) || given.negative || given.fraction < 4 || given.fraction >= digits)
        return expValue_;
    // e to two digits more than ExpValue has: within one unit of its last digit it is e.
    const std::size_t f = given.fraction;
    const nk::Natural near = pm::EDigits(f + 2);
    bool above = false;
    const nk::Natural off = nk::AbsDiff(nk::MulPow10(given.digits, 2), near, above);
    if (nk::Compare(off, nk::Natural{101}) > 0) return expValue_;
    return nk::FormatScaled(pm::EDigits(digits), digits, false);
}

std::string NumCore::ChainDevide(const std::string& a, const std::string& b) {
    return StepFailed() ? std::string() : DevideIn(a, b, devExact_);
}

std::string NumCore::ArcHyperBSinusIn(std::string Num) {
    return HyperbolicIn(
        // asinh is odd: a negative x takes the value of -x, since x + sqrt(x^2 + 1) cancels there.
        std::move(Num), [](long double x) { return std::asinh(x); },
        [this](const std::string& x) {
            const bool negative = text::Negative(x);
            const std::string a = negative ? x.substr(1) : x;
            const std::string r = ChainLog(SummIn(a, ChainRoot(SummIn(StepIn(a, "2"), "1"))));
            return negative && r.find_first_of("123456789") != std::string::npos ? Negate(r) : r;
        });
}

std::string NumCore::ArcHyperBCosinusIn(std::string Num) {
    return HyperbolicIn(
        AtUnitEdge(std::move(Num)),
        [](long double x) {
            if (!(x >= 1 && x < 2)) return std::acosh(x);
            const long double t = DecimalSum(x, -1.0L);
            return std::log1p(t + std::sqrt(t * (t + 2)));
        },
        [this](const std::string& x) {
            return ChainLog(SummIn(x, ChainRoot(MinusIn(StepIn(x, "2"), "1"))));
        });
}

std::string NumCore::ArcHyperBTangensIn(std::string Num) {
    return HyperbolicIn(
        AtUnitEdge(std::move(Num)),
        [](long double x) {
            const long double a = std::fabs(x);
            if (!(a > 0.5L && a <= 1)) return std::atanh(x);
            return std::copysign((std::log1p(a) - WideLn(-DecimalSum(a, -1.0L))) / 2, x);
        },
        [this](const std::string& x) {
            return ChainDevide(ChainLog(ChainDevide(SummIn("1", x), MinusIn("1", x))), "2");
        });
}

std::string NumCore::ArcHyperBCotangensIn(std::string Num) {
    return HyperbolicIn(
        AtUnitEdge(std::move(Num)),
        [](long double x) {
            const long double a = std::fabs(x);
            if (!(a >= 1 && a < 2)) return std::atanh(1 / x);
            return std::copysign((std::log1p(a) - WideLn(DecimalSum(a, -1.0L))) / 2, x);
        },
        [this](const std::string& x) {
            return ChainDevide(ChainLog(ChainDevide(SummIn("1", x), MinusIn(x, "1"))), "2");
        });
}

std::string NumCore::ArcHyperBSecantIn(std::string Num) {
    return HyperbolicIn(
        AtUnitEdge(std::move(Num)),
        [](long double x) {
            if (!(x > 0.5L && x <= 1)) return std::acosh(1 / x);
            return std::log1p(std::sqrt(OneMinusSquare(x))) - WideLn(x);
        },
        [this](const std::string& x) {
            return ChainLog(ChainDevide(SummIn(ChainRoot(SummIn(Negate(StepIn(x, "2")), "1")), "1"), x));
        });
}

std::string NumCore::ArcHyperBCosecantIn(std::string Num) {
    return HyperbolicIn(
        std::move(Num), [](long double x) { return std::asinh(1 / x); },
        [this](const std::string& x) {
            const std::string s = std::to_string(SignAbsolute(x));
            return ChainLog(ChainDevide(SummIn(MuchIn(ChainRoot(SummIn(StepIn(x, "2"), "1")), s), "1"), x));
        });
}

}  // namespace numcore
