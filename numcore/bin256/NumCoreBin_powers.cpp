// NumCoreBin: powers and roots of base-256 values.
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "numcore/bin256/BinValue.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/kernel/Natural.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

bool Negative(const commonkit::ExtremNum& v) { return !v.Sign() && v.StringExpression().find_first_not_of('\0') != std::string::npos; }

commonkit::ExtremNum One() {
    commonkit::ExtremNum one;
    one.IntNum(std::string(1, '\1'));
    return one;
}

const double kLn10 = std::log(10.0);

[[noreturn]] void TooLarge() { throw platform::RuntimeError(platform::errOverflow, "The result is too large"); }

}  // namespace

std::string NumCoreBin::StepIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    if (auto exact = DecimalPower()) return *exact;
    ExtremNum base = ConvertFromText(firstNum_);
    ExtremNum exponent = ConvertFromText(secondNum_);
    std::string text = FinishOperation(PowerExtrem(base, exponent, false));
    // d(x^y) = y x^y / x dx + ln(x) x^y dy.
    const double lx = bin256::Log10Of(firstNum_), ly = bin256::Log10Of(secondNum_), lr = bin256::Log10Of(text);
    const bound::Bound u = CutSoFar() + OperandBound(firstNum_).Times(ly + lr - lx) +
                                  OperandBound(secondNum_).Times(std::log10(std::fabs(lx) * kLn10) + lr);
    return Placed(Certain(std::move(text), u), "Step");
}

std::string NumCoreBin::RadicalIn(std::int32_t Exact) {
    BusyScope busy(*this);
    lastFailed_ = true;
    ExtremNum radicand = ConvertFromText(firstNum_);
    ExtremNum degree = ConvertFromText(secondNum_);
    std::string text = FinishOperation(RootExtrem(radicand, degree, Exact, false));
    // d(x^(1/n)) = x^(1/n) / (n x) dx; the degree is whole, so exact.
    const double lx = bin256::Log10Of(firstNum_), ln = bin256::Log10Of(secondNum_), lr = bin256::Log10Of(text);
    return Placed(Certain(std::move(text), CutSoFar() + OperandBound(firstNum_).Times(lr - lx - ln)), "Radical");
}

// RULED: the power of the decimal operand itself, not of its base-256 value: that value is cut,
// and a whole power carries the cut up into its whole digits (611.3^64 has 179 of them, the last
// 84 came out wrong). (m / 10^f)^n = m^n / 10^(f n).
std::optional<std::string> NumCoreBin::DecimalPower() {
    const std::string& e = secondNum_;
    if (e.empty() || e.size() > 9 || e.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::uint64_t n = std::stoull(e);
    if (n == 0) return std::nullopt;
    OperandText x;
    try {
        x = SplitOperand(firstNum_);
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
    if (x.fraction.empty() || bin256::DecimalFractionFits(x.fraction, maxDevConv_ + 1)) return std::nullopt;
    const std::size_t digits = x.whole.size() + x.fraction.size();
    if (double(n) * double(x.fraction.size()) > double(kMaxDecimalFractionDigits) ||
        double(n) * double(digits) * 3.33 > double(kMaxPowerBits))
        return std::nullopt;
    kernel::Natural m = kernel::Parse(std::string(x.whole) + std::string(x.fraction));
    kernel::Natural p{1};
    for (int bit = 63; bit >= 0; --bit) {
        p = kernel::Mul(p, p);
        if ((n >> bit) & 1) p = kernel::Mul(p, m);
        if (p.size() > 1) YieldNow();
    }
    Progress(iStep_, 1000);
    // Written in places of whole base-256 digits.
    const std::size_t places = n * x.fraction.size(), padded = (places + 7) / 8 * 8;
    return FinishPlaces(kernel::MulPow10(p, padded - places), padded, x.negative && (n % 2 == 1), false);
}

NumCoreBin::ExtremNum NumCoreBin::PowerExtrem(ExtremNum& B, ExtremNum& E, bool /*ResumeCalc*/) {
    if (IsZero(B)) {
        // Zero to a negative power would divide by zero; 0^0 is 1 as in the decimal mode, so the
        // number mode never changes the answer; any other power of zero is zero.
        if (Negative(E)) throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero");
        if (IsZero(E)) return One();
        return ExtremNum{};
    }
    if (iStepFS_.empty()) iStepFS_ = B.StringExpression() + char(128) + E.StringExpression();
    const bool watched = iStepFS_ == B.StringExpression() + char(128) + E.StringExpression();
    B = DelNull(B);
    E = DelNull(E);

    if (Negative(E)) {
        ASign(E);
        ExtremNum p = PowerExtrem(B, E);
        ExtremNum one = One();
        return DivideExtrem(one, p, devExact_);
    }
    if (IsZero(E)) return One();

    const std::function<void()> breathe = [this] { Breathe(); };
    if (!E.Devided().empty()) {
        if (Negative(B)) {
            throw platform::RuntimeError(platform::errInvalidArgument, "A negative number has no fractional power");
        }
        // The roots inside a fractional power carry RadExact + 1 fraction digits, as RootExtrem's do.
        const std::size_t T = radExact_ > 0 ? std::size_t(radExact_) + 1 : 0;
        try {
            const bin256::Limbs y =
                bin256::FractionalPower(bin256::MagnitudeOf(B), bin256::MagnitudeOf(E), T, kMaxPowerBits, breathe);
            iStepX_ = false;
            NoteCut(T);
            ExtremNum r = bin256::ValueOf(y, T, true);
            return DelNull(r);
        } catch (const std::overflow_error&) {
            TooLarge();
        }
    }

    // A whole exponent: squaring and multiplying, exact. The fraction of B^n is n times B's.
    const bin256::Limbs n = bin256::IntegerOf(E);
    const bool sign = !Negative(B) || !bin256::IsOdd(n);
    const std::size_t f = B.Devided().size();
    if (f > 0 && (n.size() > 1 || std::uint64_t(n[0]) * 8 * f > kMaxPowerBits)) TooLarge();
    bin256::Limbs p;
    try {
        p = bin256::Pow(bin256::FromDigits(B.StringExpression()), n, kMaxPowerBits, breathe);
    } catch (const std::overflow_error&) {
        TooLarge();
    }
    if (watched) Progress(iStep_, 1000);
    ExtremNum r = bin256::ValueOf(p, f == 0 ? 0 : std::size_t(n[0]) * f, sign);
    return DelNull(r);
}

NumCoreBin::ExtremNum NumCoreBin::RootExtrem(ExtremNum& X, ExtremNum& N, std::int32_t Exact, bool /*ResumeCalc*/) {
    X = DelNull(X);
    N = DelNull(N);
    if (IsZero(N)) throw platform::RuntimeError(platform::errDivisionByZero, "A root of degree zero");
    if (Negative(N) || !bin256::IsWhole(N)) {
        throw platform::RuntimeError(platform::errInvalidArgument, "The degree of a root must be a positive whole number");
    }
    const bin256::Limbs degreeLimbs = bin256::IntegerOf(N);
    if (degreeLimbs.size() > 1) TooLarge();
    const std::uint64_t degree = degreeLimbs[0];
    if (IsZero(X)) return ExtremNum{};
    const bool negative = Negative(X);
    if (negative && degree % 2 == 0) {
        throw platform::RuntimeError(platform::errInvalidArgument, "A negative number has no root of even degree");
    }

    // A whole power of 256 has a whole power of 256 as its root, without fraction digits.
    const std::string& digits = X.IntNum();
    if (X.Devided().empty() && !digits.empty() && digits[0] == '\1' && digits.find_first_not_of('\0', 1) == std::string::npos &&
        (digits.size() - 1) % degree == 0) {
        ExtremNum r;
        r.IntNum('\1' + std::string((digits.size() - 1) / degree, '\0'));
        r.Sign(!negative);
        return r;
    }

    // floor(X^(1/N) * 256^T) = floor((X * 256^(T N))^(1/N)), the scaled radicand cut to a whole number.
    const std::size_t T = Exact > 0 ? std::size_t(Exact) + 1 : 0;
    const std::size_t fx = X.Devided().size();
    const std::string all = X.StringExpression();
    if (double(T) * double(degree) * 8 > double(kMaxPowerBits)) TooLarge();
    const std::size_t scale = T * std::size_t(degree);
    YieldNow();
    bin256::Limbs z = scale >= fx ? bin256::FromDigits(all + std::string(scale - fx, '\0'))
                                  : bin256::FromDigits(std::string_view(all).substr(0, all.size() - (fx - scale)));
    const bin256::Limbs y = bin256::RootFloor(z, degree);
    NoteCut(T);
    Progress(iRadical_, 1000);
    return bin256::ValueOf(y, T, !negative);
}

}  // namespace numcore
