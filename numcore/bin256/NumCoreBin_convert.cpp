// NumCoreBin: conversions between decimal number text, machine doubles and base-256 values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bin256/Radix.h"
#include "numcore/kernel/DecimalText.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

bool AllDigits(std::string_view text) {
    // Eight characters at a time: a byte below '0' borrows into its high bit when '0' is taken
    // from each, one above '9' carries into it when 0x7f - '9' is added to each.
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, text.data() + i, 8);
        const std::uint64_t below = (x - kOnes * '0') & ~x & kHigh;
        const std::uint64_t above = ((x + kOnes * (0x7f - '9')) | x) & kHigh;
        if ((below | above) != 0) return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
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
    if (!text.fraction.empty())
        r.Devided(bin256::DecimalFractionToBase256(text.fraction, ConversionDigits(text.whole, text.fraction)));
    return r;
}

NumCoreBin::ExtremNum NumCoreBin::ConvertFromText(const std::string& Num) { return FromOperand(SplitOperand(Num)); }

NumCoreBin::ScaledOperand NumCoreBin::ScaleOperand(const OperandText& text, bool decimalScale) {
    ScaledOperand r;
    r.scaled = kernel::Parse(text.whole);
    r.wholeDigits = bin256::Base256DigitCount(r.scaled);
    if (text.IsWhole()) return r;
    kernel::Natural low =
        bin256::DecimalFractionScaled(text.fraction, ConversionDigits(text.whole, text.fraction), r.fraction);
    if (r.fraction == 0) return r;
    if (decimalScale) {
        // low / 256^f = low 5^(8f) / 10^(8f)
        low = kernel::Mul(low, bin256::DecimalPower(5, 8 * r.fraction));
        // low < 10^(8f), under the zero digits the shift leaves: added limb by limb without carries.
        r.scaled = kernel::MulPow10(r.scaled, 8 * r.fraction);
        if (r.scaled.size() < low.size()) r.scaled.resize(low.size(), 0);
        for (std::size_t i = 0; i < low.size(); ++i) r.scaled[i] += low[i];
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
    return FinishProduct(magnitude, bin256::DecimalPower(5, places), places, negative, keepPoint);
}

// A base-256 fraction of f digits has an exact decimal expansion of at most 8f digits, which
// the places hold in full.
std::string NumCoreBin::FinishPlaces(const kernel::Natural& scaled, std::size_t places, bool negative,
                                     bool keepPoint, bool more) {
    if (places == 0) return FinishWhole(scaled, negative);
    const std::size_t cut = places > kMaxDecimalFractionDigits ? places - kMaxDecimalFractionDigits : 0;
    return FinishCut(scaled, places, cut, more || !bin256::LowDigitsZero(scaled, cut), negative, keepPoint);
}

// The fraction digits past the last one written only tell whether they are all zero, which
// `below` says; scaled's digits from cut up are exact, the lower ones are not read.
std::string NumCoreBin::FinishCut(const kernel::Natural& scaled, std::size_t places, std::size_t cut, bool below,
                                  bool negative, bool keepPoint) {
    trappedError_ = 0;
    lastErrorNumber_ = 0;
    ConversionProgress(bin256::Base256DigitCount(scaled, places));
    // The digits from the limb holding the cut up, those below the cut then dropped.
    const std::size_t lowLimbs = std::min(cut / kernel::kLimbDigits, scaled.size());
    const std::size_t extra = cut - lowLimbs * kernel::kLimbDigits;
    const std::size_t width = places - cut + 1 + extra, fraction = places - cut;
    kernel::Natural high;
    if (lowLimbs > 0) high.assign(scaled.begin() + std::ptrdiff_t(lowLimbs), scaled.end());
    const kernel::Natural& digits = lowLimbs == 0 ? scaled : high;
    // The fraction digits written: all when those below are not all zero, else up to the last
    // that is not zero (none when the digits kept are all zero).
    const bool none = kernel::DigitCount(digits) <= extra;
    const std::size_t zeros = none ? 0 : kernel::TrailingZeroDigits(digits);
    const std::size_t kept = below ? fraction : none ? 0 : fraction - std::min(zeros > extra ? zeros - extra : 0, fraction);
    const bool sign = negative && (below || !kernel::IsZero(scaled));
    if (below) NoteWrittenCut(fraction);
    std::string text;
    if (kept == 0) {
        text = kernel::PointedDigits(digits, width, extra, fraction, 0, sign);
        if (keepPoint) text += ".0";
    } else {
        text = kernel::PointedDigits(digits, width, extra, fraction, std::min(kept, kMaxDecimalFractionDigits), sign);
        Progress(iMuch_, 1000);
    }
    lastFailed_ = false;
    return text;
}

// Where the digits past the last one written are many, x y is formed without the partial products
// that reach only them, h <= x y < h + B^skip, and taken when its digits from the cut up must be
// those of x y and its lower ones cannot all be zero: the digits of h between the limb skip and
// the cut, mid, lie in [1, 10^w - 2] (then x y mod 10^cut = h mod 10^cut + (x y - h) does not
// reach 10^cut and is at least B^skip mid).
std::string NumCoreBin::FinishProduct(const kernel::Natural& x, const kernel::Natural& y, std::size_t places,
                                      bool negative, bool keepPoint) {
    constexpr std::size_t kLimbDigits = kernel::kLimbDigits;
    const std::size_t cut = places > kMaxDecimalFractionDigits ? places - kMaxDecimalFractionDigits : 0;
    if (cut >= 4 * kLimbDigits) {
        const std::size_t skip = cut / kLimbDigits - 1, w = cut - skip * kLimbDigits;  // 9 <= w < 18
        const kernel::Natural h = kernel::MulHigh(x, y, skip);
        std::uint64_t mid = 0;
        if (h.size() > skip) mid = h[skip];
        if (h.size() > skip + 1) mid += std::uint64_t(h[skip + 1]) * kernel::kBase;
        std::uint64_t span = 1;
        for (std::size_t i = 0; i < w; ++i) span *= 10;
        mid %= span;
        if (mid >= 1 && mid + 2 <= span) return FinishCut(h, places, cut, true, negative, keepPoint);
    }
    return FinishPlaces(kernel::Mul(x, y), places, negative, keepPoint);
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
        // Each base-256 digit writes out in eight decimal ones: past the places kept some may go.
        if (8 * Num.Devided().size() > kMaxDecimalFractionDigits) NoteWrittenCut(kMaxDecimalFractionDigits);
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
