// NumCoreBin: logarithm and hyper-power of base-256 values.
#include <cmath>
#include <stdexcept>

#include "numcore/bin256/BinValue.h"
#include "numcore/bin256/NumCoreBin.h"
#include "platform/RuntimeError.h"

namespace numcore {

std::string NumCoreBin::LogarifmIn(std::int32_t Exact) {
    BusyScope busy(*this);
    lastFailed_ = true;
    ExtremNum x = ConvertFromText(firstNum_);
    ExtremNum b = ConvertFromText(secondNum_);
    std::string text = FinishOperation(LogExtrem(x, b, Exact));
    // d(ln x / ln b) = dx / (x ln b) - ln x / (b ln^2 b) db.
    const double ln10 = std::log(10.0);
    const double lx = bin256::Log10Of(firstNum_), lb = bin256::Log10Of(secondNum_);
    const double lnB = std::log10(lb * ln10), lnX = std::log10(std::fabs(lx) * ln10);
    const bound::Bound u = CutSoFar() + OperandBound(firstNum_).Times(-lx - lnB) +
                                  OperandBound(secondNum_).Times(lnX - lb - 2 * lnB);
    return Placed(Certain(std::move(text), u), "Logarifm");
}

NumCoreBin::ExtremNum NumCoreBin::LogExtrem(ExtremNum& x, ExtremNum& b, std::int32_t Exact) {
    x = DelNull(x);
    b = DelNull(b);
    if (IsZero(x) || !x.Sign()) {
        throw platform::RuntimeError(platform::errInvalidArgument, "The logarithm needs a number above zero");
    }
    if (CompareValues(b, OneValue()) != MaxToFirst) {
        throw platform::RuntimeError(platform::errInvalidArgument, "The base of a logarithm must be above one");
    }
    const std::size_t T = Exact > 0 ? std::size_t(Exact) : 0;

    // x as the ratio of two whole numbers, at least one: for x < 1 the logarithm of 1/x, negated,
    // so the result is truncated toward zero either way.
    bin256::Limbs num = bin256::FromDigits(x.StringExpression());
    bin256::Limbs den = bin256::ShiftLeft(bin256::Limbs{1}, 8 * x.Devided().size());
    const bool negative = bin256::Compare(num, den) < 0;
    if (negative) std::swap(num, den);

    YieldNow();
    bin256::Limbs k;
    try {
        k = bin256::LogarithmFloor(num, den, bin256::MagnitudeOf(b), T, [this] { Breathe(); });
    } catch (const std::overflow_error&) {
        throw platform::RuntimeError(platform::errOverflow, "The logarithm cannot be settled");
    }
    Progress(iLog_, 1000);
    NoteCut(T);
    ExtremNum r = bin256::ValueOf(k, T, !negative);
    return DelNull(r);
}

std::string NumCoreBin::GiperStepIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    ExtremNum a = ConvertFromText(firstNum_);
    ExtremNum n = ConvertFromText(secondNum_);
    const bound::Bound ua = OperandBound(firstNum_);
    ExtremNum base = a;
    std::string text = FinishOperation(GiperStepExtrem(a, n));
    if (ua.exact || lastFailed_) return text;
    // A tower moves too fast for a bound by hand: the same tower of the base one unit of its last
    // digit higher tells how far the cut base carries it.
    ExtremNum unit;
    unit.Devided(std::string(maxDevConv_, '\0') + '\1');
    ExtremNum higher = AddExtrem(base, unit, false, false);
    ExtremNum height = ConvertFromText(secondNum_);
    const std::optional<ExtremNum> above = GiperStepExtrem(higher, height);
    if (!above) return text;
    ExtremNum low = ConvertFromText(text), high = *above;
    const ExtremNum spread = SubtractExtrem(high, low);
    return Certain(std::move(text), bound::Bound::Below(bin256::Log10Of(ConvertToText(spread))));
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::GiperStepInBin(ExtremNum& Num, ExtremNum& GStep, bool /*ResumeCalc*/) {
    BusyScope busy(*this);
    return GiperStepExtrem(Num, GStep);
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::GiperStepExtrem(ExtremNum& a, ExtremNum& n) {
    try {
        a = DelNull(a);
        n = DelNull(n);
        if (!bin256::IsWhole(n) || (!a.Sign() && !IsZero(a)) || (!n.Sign() && !IsZero(n))) return std::nullopt;
        ExtremNum r;
        r.IntNum(std::string(1, '\1'));  // a^^0 = 1, the empty tower
        bin256::Limbs left = bin256::IntegerOf(n);
        while (!left.empty()) {
            ExtremNum base = a;
            ExtremNum next = PowerExtrem(base, r);
            // A tower that stops changing (bases 0 and 1, converging ones) stays as it is.
            const bool same = CompareValues(next, r) == ResultRight;
            r = std::move(next);
            if (same) break;
            bin256::SubInPlace(left, bin256::Limbs{1});
            YieldNow();
        }
        return r;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace numcore
