/*
 * Turns typed text into numbers and keeps a text box and its up-down in step. An edit enters at
 * TextChanged, is parsed by NumericValue and moves the model under the box's rule; the model's
 * OnChange is meant to lead back to UpDownChanged, which rewrites the box only when its text
 * differs. The remaining functions are stateless text fixes and a probe of the disk for cache
 * files.
 */
#include "tallixp/options/OptionRules.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"

namespace tallixp {

namespace {

// A double holds each 32-bit integer exactly, so comparing with these limits loses nothing. The
// check has to come before the cast, because casting an out-of-range double to an integer is
// undefined.
constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();

bool FitsInt32(double v) { return std::isfinite(v) && v >= kInt32Min && v <= kInt32Max; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void UpDownModel::Max(std::int32_t max) {
    max_ = max;
    // max_ is already the new limit here, so Value accepts it and runs OnChange. With a range of 2
    // to 10 and value 8, Max(5) gives 5. A maximum below min_ leaves the value alone.
    if (value_ > max_ && max_ >= min_) Value(max_);
}

bool UpDownModel::Value(std::int64_t value) {
    if (value < min_ || value > max_) return false;
    if (value == value_) return true;
    // Stored before OnChange runs, so the callback reads the new value and setting the same value
    // again from inside it ends at the equality test above.
    value_ = static_cast<std::int32_t>(value);
    if (OnChange) OnChange();
    return true;
}

void NumberBoxBinding::Replace(const std::string& text) {
    text_ = text;
    if (ShowText) ShowText(text);
}

void NumberBoxBinding::TextChanged(const std::string& text) {
    text_ = text;
    const double value = NumericValue(text);
    switch (rule_) {
        case NumberBoxRule::Plain: {
            const double rounded = platform::RoundHalfEven(value);
            if (FitsInt32(rounded)) upDown_.Value(static_cast<std::int64_t>(rounded));
            break;
        }
        case NumberBoxRule::ClampToMax: {
            const double rounded = platform::RoundHalfEven(value);
            if (!FitsInt32(rounded) || rounded > upDown_.Max()) Replace(std::to_string(upDown_.Max()));
            // Parsed again because Replace may have changed text_: with a maximum of 50, "70"
            // becomes "50" and the up-down goes to 50.
            const double now = platform::RoundHalfEven(NumericValue(text_));
            if (FitsInt32(now)) upDown_.Value(static_cast<std::int64_t>(now));
            break;
        }
        case NumberBoxRule::DigitCount:
            // Written as a negation so that NaN also lands on 2.
            if (!(value >= 2)) {
                upDown_.Value(2);
            } else if (value > upDown_.Max()) {
                upDown_.Value(upDown_.Max());
            } else {
                upDown_.Value(static_cast<std::int64_t>(platform::RoundHalfEven(value)));
            }
            break;
    }
}

void NumberBoxBinding::UpDownChanged() {
    const std::string text = std::to_string(upDown_.Value());
    if (text != text_) Replace(text);
}

double NumericValue(std::string_view text) { return platform::Val(text); }

bool IsNumericText(std::string_view text) {
    std::size_t i = 0, n = text.size();
    auto blank = [&](std::size_t k) { return text[k] == ' ' || text[k] == '\t'; };
    while (i < n && blank(i)) ++i;
    while (n > i && blank(n - 1)) --n;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        bool exponent = false;
        while (i < n && IsDigit(text[i])) {
            exponent = true;
            ++i;
        }
        if (!exponent) return false;
    }
    // Leftover characters mean failure: ".5" and "1d-3" pass, while "1e", "." and "1 2" do not.
    return i == n;
}

std::string FixDisplaySizeText(const std::string& text) { return IsNumericText(text) ? text : "65"; }

std::string FixPrecisionText(const std::string& text) {
    if (numcore::NumCore::IsNumber(text)) return text;
    std::string digits;
    for (char c : text)
        if (IsDigit(c)) digits += c;
    return digits;
}

std::string ConstantPreview(const std::string& full, std::int32_t count) {
    if (count < 0) count = 0;
    const std::size_t length = 2 + static_cast<std::size_t>(count);
    return full.substr(0, std::min(length, full.size()));
}

std::int32_t DecimalsOf(const std::string& full) {
    return static_cast<std::int32_t>(numcore::NumCore::PointRight(full).size());
}

std::int32_t AvailableCacheSize(const std::string& settingsFolder) {
    const std::string folder = platform::ExpandFolderVars(settingsFolder);
    auto present = [&](std::int32_t n) {
        const std::string name = "cache" + std::to_string(n) + ".bin";
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_regular_file(std::filesystem::path(folder) / "Cache" / name, ec))
            return true;
        return std::filesystem::is_regular_file(platform::DataDir() / "Cache" / name, ec);
    };
    // Counts up to the first gap: with files 2, 3 and 5 present, n stops at 4 and the result is 3.
    // Each file may come from either folder.
    std::int32_t n = 2;
    while (n < std::numeric_limits<std::int32_t>::max() && present(n)) ++n;
    return n - 1;
}

}  // namespace tallixp
