// NumCoreBin: logarithm and hyper-power of base-256 values.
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
    return FinishOperation(LogExtrem(x, b, Exact));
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
    ExtremNum r = bin256::ValueOf(k, T, !negative);
    return DelNull(r);
}

std::string NumCoreBin::GiperStepIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    ExtremNum a = ConvertFromText(firstNum_);
    ExtremNum n = ConvertFromText(secondNum_);
    return FinishOperation(GiperStepExtrem(a, n));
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
