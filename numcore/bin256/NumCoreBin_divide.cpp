// NumCoreBin: division and remainder of base-256 values.
#include <algorithm>
#include <stdexcept>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/bin256/BinValue.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bin256/Radix.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

// The number of the error being handled, for the error report; a domain error of the limb
// arithmetic is its division by zero.
int TrappedErrorNumber() {
    try {
        throw;
    } catch (const std::domain_error&) {
        return platform::errDivisionByZero;
    } catch (...) {
        return platform::CurrentErrorNumber();
    }
}

}  // namespace

std::string NumCoreBin::DevideIn(std::int32_t Exact) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const OperandText x = SplitOperand(firstNum_);
    const OperandText y = SplitOperand(secondNum_);
    std::string text = ScaledQuotient(x, y, Exact);
    // d(x / y) = dx / y - x dy / y^2.
    const double lx = bin256::Log10Of(firstNum_), ly = bin256::Log10Of(secondNum_);
    const bound::Bound u = CutSoFar() + OperandBound(firstNum_).Times(-ly) +
                                  OperandBound(secondNum_).Times(lx - 2 * ly);
    return Placed(Certain(std::move(text), u), "Devide");
}

// DivideExtrem on the operands' scaled values (see ScaleOperand): the same quotient digits, the
// same count of fraction digits kept.
std::string NumCoreBin::ScaledQuotient(const OperandText& x, const OperandText& y, std::int32_t Exact) {
    const ScaledOperand a = ScaleOperand(x, false);
    const ScaledOperand b = ScaleOperand(y, false);
    if (kernel::IsZero(b.scaled)) throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero");
    if (!y.negative && b.fraction == 0 && b.scaled == kernel::Natural{1}) return DividendAsItIs(x, a);
    if (kernel::IsZero(a.scaled)) return FinishOperation(ExtremNum{});
    const bool negative = x.negative != y.negative;

    const std::size_t fa = a.fraction, fb = b.fraction;
    const std::size_t la = a.wholeDigits, lb = b.wholeDigits;
    const std::size_t own = std::max(fa > fb ? fa - fb : 0, lb > la ? lb - la : 0);
    const std::size_t fraction = own + std::size_t(std::max<std::int32_t>(Exact, 0));

    YieldNow();
    // Kept to more base-256 digits than the decimal ones written, the quotient reads as the
    // exact quotient's first decimal digits with more following, unless the exact quotient lies
    // too close above one of them: then, or when it ends there, the base-256 digits decide.
    constexpr std::size_t places = kMaxDecimalFractionDigits;
    const std::size_t decimals = std::size_t(double(fraction) * 2.408);  // <= log10(256^fraction)
    if (decimals > places + 16) {
        const kernel::Natural num =
            kernel::MulPow10(fb > fa ? kernel::Mul(a.scaled, bin256::DecimalPower(256, fb - fa)) : a.scaled, places);
        const kernel::Natural den = fa > fb ? kernel::Mul(b.scaled, bin256::DecimalPower(256, fa - fb)) : b.scaled;
        kernel::Natural k, rest;
        kernel::DivMod(num, den, k, rest);
        // The exact quotient is k + rest / den in units of 10^-places, the base-256 one less than
        // that by below 10^places / 256^fraction of them.
        if (!kernel::IsZero(rest) && kernel::DigitCount(rest) + decimals >= kernel::DigitCount(den) + places + 1) {
            NoteCut(fraction);
            Progress(iDev_, 1000);
            return FinishPlaces(k, places, negative, true, true);
        }
    }
    const std::size_t shift = fb + fraction - fa;
    const kernel::Natural num = shift == 0 ? a.scaled : kernel::Mul(a.scaled, bin256::DecimalPower(256, shift));
    bool exact = false;
    const kernel::Natural q = kernel::DivQuotient(num, b.scaled, exact);
    if (!exact) NoteCut(fraction);
    Progress(iDev_, 1000);
    // An exact quotient keeps only the fraction digits it needs, and at least its own.
    return FinishScaled(q, fraction, negative, !(exact && own == 0));
}

// DivideExtrem's answer for a divisor of one: the dividend as it was read, with the fraction
// digits its conversion made, zero ones too.
std::string NumCoreBin::DividendAsItIs(const OperandText& x, const ScaledOperand& a) {
    trappedError_ = 0;
    lastErrorNumber_ = 0;
    ConversionProgress(std::max<std::size_t>(a.wholeDigits, 1));
    std::string text = kernel::ToString(kernel::Parse(x.whole));
    if (!x.fraction.empty()) {
        text += '.';
        const std::size_t digits = ConversionDigits(x.whole, x.fraction);
        text += bin256::Base256FractionToDecimal(bin256::DecimalFractionToBase256(x.fraction, digits),
                                                 kMaxDecimalFractionDigits);
        if (a.fraction > 0) Progress(iMuch_, 1000);
        if (8 * digits > kMaxDecimalFractionDigits) NoteWrittenCut(kMaxDecimalFractionDigits);
    }
    if (x.negative && !kernel::IsZero(a.scaled)) text.insert(0, 1, '-');
    lastFailed_ = false;
    return text;
}

NumCoreBin::ExtremNum NumCoreBin::DivideExtrem(ExtremNum& A, ExtremNum& B, std::int32_t Exact, bool /*ResumeCalc*/) {
    if (IsZero(B)) throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero");
    if (CompareValues(B, OneValue()) == ResultRight) return A;
    const bool negative = (!A.Sign() && !IsZero(A)) != !B.Sign();
    A = DelNull(A);
    B = DelNull(B);
    if (IsZero(A)) return ExtremNum{};

    // The quotient keeps the fraction digits that aligning the points gives (fa - fb), or that a
    // dividend with fewer integer digits gives (lb - la), and Exact more while a remainder is left.
    const std::size_t fa = A.Devided().size(), fb = B.Devided().size();
    const std::size_t la = A.IntNum().size(), lb = B.IntNum().size();
    const std::size_t own = std::max(fa > fb ? fa - fb : 0, lb > la ? lb - la : 0);
    const std::size_t fraction = own + std::size_t(std::max<std::int32_t>(Exact, 0));

    YieldNow();
    const bin256::Limbs num = bin256::FromDigits(A.StringExpression() + std::string(fb + fraction - fa, '\0'));
    const bin256::Limbs den = bin256::FromDigits(B.StringExpression());
    bin256::Limbs q, r;
    bin256::DivMod(num, den, q, r, [this] { Breathe(); });

    ExtremNum result = bin256::ValueOf(q, fraction, !negative);
    if (!r.empty()) NoteCut(fraction);
    if (r.empty()) {
        // The digit loop stops once nothing is left over: no zero digits past that point.
        const std::string& dev = result.Devided();
        std::size_t keep = dev.size();
        while (keep > own && dev[keep - 1] == '\0') --keep;
        if (keep < dev.size()) result.Devided(dev.substr(0, keep));
    }
    Progress(iDev_, 1000);
    return result;
}

std::string NumCoreBin::ModIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    ExtremNum a = ConvertFromText(firstNum_);
    ExtremNum b = ConvertFromText(secondNum_);
    // The remainder takes the dividend's sign, as the decimal modes give it: -7 mod 2 is -1.
    const bool negative = !a.Sign();
    std::optional<ExtremNum> r = ModExtrem(a, b);
    if (r && negative && !IsZero(*r)) r->Sign(false);
    // x - q y moves by dx + q dy, with q below |x| / |y| + 1.
    const double quotient = bin256::Log10Sum(bin256::Log10Of(firstNum_) - bin256::Log10Of(secondNum_), 0);
    return Certain(FinishOperation(std::move(r)),
                             OperandBound(firstNum_) + OperandBound(secondNum_).Times(quotient));
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::ModExtrem(ExtremNum& A, ExtremNum& B) {
    try {
        if (IsZero(B)) throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero");
        A = DelNull(A);
        B = DelNull(B);
        A.Sign(true);
        B.Sign(true);
        // Both on the finer of the two fraction scales: the remainder of the scaled whole numbers
        // is the true remainder in those units.
        const std::size_t fa = A.Devided().size(), fb = B.Devided().size();
        const std::size_t f = std::max(fa, fb);
        YieldNow();
        const bin256::Limbs a = bin256::FromDigits(A.StringExpression() + std::string(f - fa, '\0'));
        const bin256::Limbs b = bin256::FromDigits(B.StringExpression() + std::string(f - fb, '\0'));
        bin256::Limbs q, r;
        bin256::DivMod(a, b, q, r, [this] { Breathe(); });
        ExtremNum result = bin256::ValueOf(r, f, true);
        Progress(iMod_, 1000);
        return DelNull(result);
    } catch (...) {
        const int number = TrappedErrorNumber();
        trappedError_ = number;
        if (platform::IsUserError(number)) return std::nullopt;
        commonkit::TallixErrorsControl& log = commonkit::SharedErrorsControl();
        log.HandleForm(0);
        log.GetErrorsNumber(number);
        log.GetFunction("ModIn");
        log.TypeErrors("Public");
        log.GetModules("Functions");
        log.ShowError();
        return std::nullopt;
    }
}

}  // namespace numcore
