// NumCoreBin: rounding of base-256 values.
#include <string>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/bin256/NumCoreBin.h"

namespace numcore {

namespace {

// One added to a digit text read as a whole number; a carry past the first digit makes a new one.
std::string Increment(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        const unsigned d = static_cast<unsigned char>(digits[i]) + 1u;
        digits[i] = char(d & 0xFF);
        if (d < 256) return digits;
    }
    digits.insert(0, 1, '\1');
    return digits;
}

bool RoundsUp(char next) { return static_cast<unsigned char>(next) >= 128; }

}  // namespace

std::string NumCoreBin::CircleIn(std::int32_t Exact) {
    BusyScope busy(*this);
    lastFailed_ = true;
    ExtremNum x = ConvertFromText(firstNum_);
    ConvertFromText(secondNum_);  // read as every operation reads it; the value is not used
    return Certain(FinishOperation(CircleExtrem(x, Exact, false)), OperandBound(firstNum_));
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::CircleExtrem(ExtremNum& x, std::int32_t& Exact, bool /*ResumeCalc*/) {
    try {
        commonkit::SharedErrorsControl().AddHistory([&] {
            const float progress = stepCalculate_;
            std::string text = "Function: CircleIn( " + ConvertToText(x) + "," + std::to_string(Exact) + ")";
            stepCalculate_ = progress;
            return text;
        });
        const std::string integer = DelNullString(x.IntNum());
        const std::string& fraction = x.Devided();
        ExtremNum r;
        r.Sign(x.Sign());
        if (Exact > 0) {
            const std::size_t k = std::size_t(Exact);
            if (fraction.size() <= k) {
                r.IntNum(integer);
                r.Devided(fraction);
                return r;
            }
            // The rounding carry runs through the kept fraction digits into the integer part.
            std::string kept = integer + fraction.substr(0, k);
            if (RoundsUp(fraction[k])) kept = Increment(kept);
            r.IntNum(kept.substr(0, kept.size() - k));
            r.Devided(kept.substr(kept.size() - k));
        } else if (Exact == 0) {
            std::string kept = integer;
            if (!fraction.empty() && RoundsUp(fraction[0])) kept = Increment(kept);
            r.IntNum(kept);
        } else {
            Exact = -Exact;
            const std::size_t k = std::size_t(Exact);
            // Integer places above the number's own digits are zeros.
            std::string digits = integer;
            if (digits.size() < k) digits.insert(0, k - digits.size(), '\0');
            std::string kept = digits.substr(0, digits.size() - k);
            if (RoundsUp(digits[digits.size() - k])) kept = Increment(kept);
            r.IntNum(DelNullString(kept).empty() ? std::string() : kept + std::string(k, '\0'));
        }
        return r;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace numcore
