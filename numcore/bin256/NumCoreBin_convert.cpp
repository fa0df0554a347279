// NumCoreBin: conversions between decimal number text, machine doubles and base-256 values.
#include <algorithm>
#include <cmath>

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bin256/Radix.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal digits after the point of a general-format double ("0.25", "1.5E-05").
std::string FractionDigitsOf(const std::string& text) {
    const std::size_t e = text.find('E');
    std::string mantissa = text.substr(0, e);
    const std::size_t dot = mantissa.find('.');
    if (e == std::string::npos) return dot == std::string::npos ? std::string() : mantissa.substr(dot + 1);
    const long exponent = std::stol(text.substr(e + 1));
    if (exponent >= 0) return {};  // exponent form only starts at 1E+15: no fraction digits left
    if (dot != std::string::npos) mantissa.erase(dot, 1);
    return std::string(std::size_t(-exponent - 1), '0') + mantissa;
}

}  // namespace

NumCoreBin::ExtremNum NumCoreBin::ConvertExtNum(const std::string& Num) {
    BusyScope busy(*this);
    return ConvertFromText(Num);
}

std::string NumCoreBin::ConvertDecNum(const ExtremNum& Num) {
    BusyScope busy(*this);
    return ConvertToText(Num);
}

NumCoreBin::OperandText NumCoreBin::SplitOperand(const std::string& Num) {
    OperandText r;
    std::string_view text = Num;
    if (!text.empty() && text.front() == '-') {
        r.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    r.whole = text.substr(0, dot);
    r.fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (!AllDigits(r.whole) || !AllDigits(r.fraction)) {
        throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + Num);
    }
    return r;
}

NumCoreBin::ExtremNum NumCoreBin::FromOperand(const OperandText& text) {
    ExtremNum r;
    if (text.negative) r.Sign(false);
    std::string digits = bin256::ToDigits(bin256::DecimalToLimbs(text.whole, [this] { Breathe(); }));
    r.IntNum(digits.empty() ? zeroDigit_ : std::move(digits));
    if (!text.fraction.empty()) r.Devided(bin256::DecimalFractionToBase256(text.fraction, maxDevConv_ + 1));
    return r;
}

NumCoreBin::ExtremNum NumCoreBin::ConvertFromText(const std::string& Num) { return FromOperand(SplitOperand(Num)); }

NumCoreBin::ScaledOperand NumCoreBin::ScaleOperand(const OperandText& text, bool decimalScale) {
    ScaledOperand r;
    r.scaled = kernel::Parse(text.whole);
    r.wholeDigits = bin256::Base256DigitCount(r.scaled);
    if (text.IsWhole()) return r;
    kernel::Natural low = bin256::DecimalFractionScaled(text.fraction, maxDevConv_ + 1, r.fraction);
    if (r.fraction == 0) return r;
    if (decimalScale) {
        // low / 256^f = low 5^(8f) / 10^(8f)
        low = kernel::Mul(low, bin256::DecimalPower(5, 8 * r.fraction));
        r.scaled = kernel::Add(kernel::MulPow10(r.scaled, 8 * r.fraction), low);
    } else {
        r.scaled = kernel::Add(kernel::Mul(r.scaled, bin256::DecimalPower(256, r.fraction)), low);
    }
    return r;
}

// magnitude / 256^f = magnitude 5^(8f) / 10^(8f).
std::string NumCoreBin::FinishScaled(const kernel::Natural& magnitude, std::size_t fraction, bool negative,
                                     bool keepPoint) {
    if (fraction == 0) return FinishWhole(magnitude, negative);
    const std::size_t places = 8 * fraction;
    return FinishPlaces(kernel::Mul(magnitude, bin256::DecimalPower(5, places)), places, negative, keepPoint);
}

// A base-256 fraction of f digits has an exact decimal expansion of at most 8f digits, which
// the places hold in full.
std::string NumCoreBin::FinishPlaces(const kernel::Natural& scaled, std::size_t places, bool negative,
                                     bool keepPoint, bool more) {
    if (places == 0) return FinishWhole(scaled, negative);
    trappedError_ = 0;
    lastErrorNumber_ = 0;
    ConversionProgress(bin256::Base256DigitCount(kernel::DivPow10(scaled, places)));
    std::string text = kernel::ToString(scaled, places + 1);
    const std::size_t point = text.size() - places;
    const std::size_t last = more ? text.size() - 1 : text.find_last_not_of('0');
    if (last == std::string::npos || last < point) {
        text.resize(point);
        if (keepPoint) text += ".0";
    } else {
        text.resize(std::min(last + 1, point + kMaxDecimalFractionDigits));
        text.insert(point, 1, '.');
        Progress(iMuch_, 1000);
    }
    if (negative && (more || !kernel::IsZero(scaled))) text.insert(0, 1, '-');
    lastFailed_ = false;
    return text;
}

void NumCoreBin::ConversionProgress(std::size_t digits) {
    // The digit-by-digit conversion this replaces ended its progress on the last digit.
    if (digits > 0) stepCalculate_ = float(double(digits - 1) / double(digits) * 1000.0);
}

std::string NumCoreBin::ConvertToText(const ExtremNum& Num) {
    const std::string& intDigits = Num.IntNum();
    std::string text = bin256::LimbsToDecimal(bin256::FromDigits(intDigits), [this] { Breathe(); });
    ConversionProgress(intDigits.size());

    if (!Num.Devided().empty()) {
        text += '.';
        text += bin256::Base256FractionToDecimal(Num.Devided(), kMaxDecimalFractionDigits);
        if (Num.Devided().find_first_not_of('\0') != std::string::npos) Progress(iMuch_, 1000);
    }
    if (!Num.Sign() && !IsZero(Num)) text.insert(0, 1, '-');
    return text;
}

std::string NumCoreBin::FinishWhole(const kernel::Natural& magnitude, bool negative) {
    trappedError_ = 0;
    lastErrorNumber_ = 0;
    ConversionProgress(bin256::Base256DigitCount(magnitude));
    std::string text = kernel::ToString(magnitude);
    if (negative && !kernel::IsZero(magnitude)) text.insert(0, 1, '-');
    lastFailed_ = false;
    return text;
}

NumCoreBin::ExtremNum NumCoreBin::ConvertExtNumBin(double Num) {
    if (!std::isfinite(Num)) throw platform::RuntimeError(platform::errOverflow);
    ExtremNum r;
    if (Num < 0) r.Sign(false);
    const double magnitude = std::fabs(Num);

    std::string digits;
    double whole = std::trunc(magnitude);
    do {
        const double q = std::floor(whole / 256);
        digits.push_back(char(int(whole - q * 256)));
        whole = q;
    } while (whole > 0);
    std::reverse(digits.begin(), digits.end());
    r.IntNum(std::move(digits));

    if (magnitude != std::trunc(magnitude)) {
        double f = platform::Val("0." + FractionDigitsOf(platform::FormatGeneral(magnitude)));
        std::string frac;
        do {
            const double x = f * 256;
            const double d = std::trunc(x);
            frac.push_back(char(int(d)));
            f = x - d;
        } while (f != 0 && frac.size() < maxDevConv_ + 1);
        r.Devided(std::move(frac));
    }
    return r;
}

}  // namespace numcore
