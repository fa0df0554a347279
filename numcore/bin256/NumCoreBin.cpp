// NumCoreBin: constants, the small routines on values, the busy guard and event pacing.
#include "numcore/bin256/NumCoreBin.h"

#include <cmath>

#include <algorithm>
#include <utility>

#include "numcore/bin256/Radix.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

// How long a long loop works before it lets events run again.
constexpr std::uint32_t kYieldSliceMs = 20;

}  // namespace

NumCoreBin::NumCoreBin() : zeroDigit_(1, '\0'), productTable_(256 * 256) {
    oneValue_ = NewExtremNum(std::string(1, '\1'), "", true);
    twoValue_ = NewExtremNum(std::string(1, '\2'), "", true);
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned b = 0; b < 256; ++b) {
            productTable_[a * 256 + b] = static_cast<std::int16_t>(int(a * b) - 32768);
        }
    }
}

NumCoreBin::ExtremNum& NumCoreBin::ZeroValue() {
    if (!zeroValue_) zeroValue_.emplace();
    return *zeroValue_;
}

NumCoreBin::ExtremNum NumCoreBin::NewExtremNum(std::string IntText, std::string DevText, bool Sign) const {
    ExtremNum r;
    r.IntNum(IntText.empty() ? zeroDigit_ : std::move(IntText));
    r.Devided(DevText.empty() ? zeroDigit_ : std::move(DevText));
    r.Sign(Sign);
    return r;
}

NumCoreBin::ExtremNum& NumCoreBin::ASign(ExtremNum& Num) {
    Num.Sign(!Num.Sign());
    return Num;
}

NumCoreBin::ExtremNum NumCoreBin::DelNull(ExtremNum& Num) {
    if (Num.IntNum().empty() && Num.Devided().empty()) return ExtremNum{};
    const std::size_t lead = Num.IntNum().find_first_not_of('\0');
    if (lead == std::string::npos) {
        Num.IntNum(std::string());
    } else if (lead > 0) {
        Num.IntNum(Num.IntNum().substr(lead));
    }
    const std::size_t last = Num.Devided().find_last_not_of('\0');
    if (last == std::string::npos) {
        if (!Num.Devided().empty()) Num.Devided(std::string());
    } else if (last + 1 < Num.Devided().size()) {
        Num.Devided(Num.Devided().substr(0, last + 1));
    }
    return Num;
}

std::string NumCoreBin::DelNullString(std::string_view Num) const {
    const std::size_t lead = Num.find_first_not_of('\0');
    return lead == std::string_view::npos ? std::string() : std::string(Num.substr(lead));
}

NumCoreBin::ExtremNum& NumCoreBin::OnlyInt(ExtremNum& Value) {
    Value.Devided(std::string());
    return Value;
}

NumCoreBin::ExtremNum& NumCoreBin::OnlyDevided(ExtremNum& Value) {
    Value.IntNum(std::string());
    return Value;
}

bool NumCoreBin::IsZero(const ExtremNum& Num) {
    return Num.IntNum().find_first_not_of('\0') == std::string::npos &&
           Num.Devided().find_first_not_of('\0') == std::string::npos;
}

// The slice runs from the last pause on this thread, taken here or by any other pace point.
void NumCoreBin::Breathe() {
    if (kernel::PauseDue(kYieldSliceMs)) YieldNow();
}

void NumCoreBin::YieldNow() {
    platform::YieldToEvents();
    kernel::PauseTaken();
}

NumCoreBin::BusyScope::BusyScope(NumCoreBin& owner)
    : owner_(owner), pace_([&owner] { owner.Breathe(); }) {
    // Events handled while an operation yields may call back into this instance; the running
    // operation still owns the operands, the constants and the progress figure.
    if (owner_.busy_) {
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     "The base-256 engine is busy with another operation");
    }
    owner_.busy_ = true;
    owner_.cut_ = false;
    owner_.cutDigits_ = 0;
    owner_.lastBound_ = {};
    owner_.writtenPlaces_ = std::string::npos;
}

NumCoreBin::BusyScope::~BusyScope() { owner_.busy_ = false; }

std::size_t NumCoreBin::MaxDevConvFor(std::int32_t divisionDigits) {
    if (divisionDigits <= 0) return kDefaultMaxDevConv;
    return std::size_t(std::max(divisionDigits, kMinConversionDigits)) - 1;
}

// RULED: a typed number below 1 converts to enough base-256 digits for its first 15 significant
// ones: cut after MaxDevConv + 1 of them, 1E-300 was 0 on the keys (1E-300 x 2 showed 0).
std::size_t NumCoreBin::ConversionDigits(std::string_view whole, std::string_view fraction) const {
    const std::size_t lead = fraction.find_first_not_of('0');
    if (whole.find_first_not_of("-0") != std::string_view::npos || lead == std::string_view::npos) return maxDevConv_ + 1;
    // 256^-k is below 10^-(2.408 k); two guard digits beyond the 15th.
    const auto needed = static_cast<std::size_t>(std::ceil(static_cast<double>(lead + 17) / 2.4082399653118496));
    return std::max(maxDevConv_ + 1, needed);
}

bound::Bound NumCoreBin::OperandBound(std::string_view Num) const {
    const std::size_t dot = Num.find('.');
    if (dot == std::string_view::npos) return {};
    const std::size_t digits = ConversionDigits(Num.substr(0, dot), Num.substr(dot + 1));
    if (bin256::DecimalFractionFits(Num.substr(dot + 1), digits)) return {};
    return bound::Bound::CutAt(digits);
}

void NumCoreBin::NoteCut(std::size_t digits) {
    cutDigits_ = cut_ ? std::min(cutDigits_, digits) : digits;
    cut_ = true;
}

bound::Bound NumCoreBin::LastBound() const {
    if (writtenPlaces_ == std::string::npos) return lastBound_;
    return lastBound_ + bound::Cut(static_cast<std::int64_t>(writtenPlaces_));
}

// RULED: a quotient, root, logarithm, negative or fractional power or mean of the base-256 mode
// has the fraction digits exact decimal gives it, on the keys and on the formula line (the digit
// settings count decimal places, not base-256 digits): 1 / 7 shows 30 places, not 71.
std::string NumCoreBin::Placed(std::string text, std::string_view name, const commonkit::StringList* list) const {
    if (!decimalPlaces_) return text;
    const std::size_t point = text.find('.');
    if (point == std::string::npos || text.find_first_not_of('0', point + 1) == std::string::npos) return text;
    bound::Operation op{name, firstNum_, secondNum_, {}};
    if (list)
        for (std::size_t i = 1; i <= list->Count(); ++i) op.list.push_back(list->ItemView(static_cast<long long>(i)));
    const std::optional<std::int64_t> places = bound::DecimalPlaces(op, text, *decimalPlaces_, isQuickRadical_);
    if (!places) return text;
    bound::Bounded cut = bound::CutToPlaces(std::move(text), LastBound(), *places);
    lastBound_ = cut.bound;
    writtenPlaces_ = std::string::npos;
    return std::move(cut.text);
}

bound::Bound NumCoreBin::CutSoFar() const {
    return cut_ ? bound::Bound::CutAt(cutDigits_) : bound::Bound{};
}

std::string NumCoreBin::FinishOperation(const std::optional<ExtremNum>& result) {
    if (!result) {
        // The worker gave no value: the answer reads "0", and LastFailed tells it from a zero.
        std::string zero = ConvertToText(ExtremNum{});
        lastFailed_ = true;
        lastErrorNumber_ = std::exchange(trappedError_, 0);
        if (lastErrorNumber_ == 0) lastErrorNumber_ = platform::errInvalidArgument;
        return zero;
    }
    trappedError_ = 0;
    lastErrorNumber_ = 0;
    std::string text = ConvertToText(*result);
    lastFailed_ = false;
    return text;
}

}  // namespace numcore
