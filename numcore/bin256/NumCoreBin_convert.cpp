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

NumCoreBin::ExtremNum NumCoreBin::ConvertFromText(const std::string& Num) {
    ExtremNum r;
    std::string_view text = Num;
    if (!text.empty() && text.front() == '-') {
        r.Sign(false);
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    const std::string_view intText = text.substr(0, dot);
    const std::string_view fracText = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (!AllDigits(intText) || !AllDigits(fracText)) {
        throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + Num);
    }

    std::string digits = bin256::ToDigits(bin256::DecimalToLimbs(intText, [this] { Breathe(); }));
    r.IntNum(digits.empty() ? zeroDigit_ : std::move(digits));
    if (!fracText.empty()) r.Devided(bin256::DecimalFractionToBase256(fracText, maxDevConv_ + 1));
    return r;
}

std::string NumCoreBin::ConvertToText(const ExtremNum& Num) {
    const std::string& intDigits = Num.IntNum();
    std::string text = bin256::LimbsToDecimal(bin256::FromDigits(intDigits), [this] { Breathe(); });
    // The digit-by-digit conversion this replaces ended its progress on the last digit.
    if (const std::size_t n = intDigits.size(); n > 0) stepCalculate_ = float(double(n - 1) / double(n) * 1000.0);

    if (!Num.Devided().empty()) {
        text += '.';
        text += bin256::Base256FractionToDecimal(Num.Devided(), kMaxDecimalFractionDigits);
        if (Num.Devided().find_first_not_of('\0') != std::string::npos) Progress(iMuch_, 1000);
    }
    if (!Num.Sign() && !IsZero(Num)) text.insert(0, 1, '-');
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
