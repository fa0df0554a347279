#pragma once
// The rules of the options pages that need no widgets: an up-down's value range, the ways a
// number box and its up-down keep each other in step, the text fixes of the display-size and
// trigonometry boxes, and the pi and e previews and the cache-file count.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tallixp {

// An up-down spinner's range and value. A value outside the range is refused and leaves the
// value alone; OnChange runs only when the value really changes.
class UpDownModel {
public:
    UpDownModel(std::int32_t min, std::int32_t max, std::int32_t value) : min_(min), max_(max), value_(value) {}

    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    std::int32_t Value() const { return value_; }
    // A value beyond the new maximum is brought down to it.
    void Max(std::int32_t max);
    // False when the value lies outside the range (or outside 32 bits).
    bool Value(std::int64_t value);
    // One step up or down, within the range.
    void StepUp() { Value(static_cast<std::int64_t>(value_) + 1); }
    void StepDown() { Value(static_cast<std::int64_t>(value_) - 1); }

    std::function<void()> OnChange;

private:
    std::int32_t min_;
    std::int32_t max_;
    std::int32_t value_;
};

// How a number box's text moves its up-down.
enum class NumberBoxRule {
    // The rounded value; refused values leave both as they are.
    Plain,
    // A value above the maximum (or beyond 32 bits) puts the maximum into the box first.
    ClampToMax,
    // Digit counts: below 2 gives 2, above the maximum gives the maximum.
    DigitCount,
};

// A text box bound to an up-down. The owner feeds every text change to TextChanged and runs
// UpDownChanged from the up-down's OnChange; ShowText puts a text into the box (without
// feeding it back).
class NumberBoxBinding {
public:
    NumberBoxBinding(UpDownModel& upDown, NumberBoxRule rule) : upDown_(upDown), rule_(rule) {}

    const std::string& Text() const { return text_; }
    UpDownModel& UpDown() { return upDown_; }
    void TextChanged(const std::string& text);
    // The box takes the up-down's value as decimal text.
    void UpDownChanged();

    std::function<void(const std::string&)> ShowText;

private:
    void Replace(const std::string& text);

    UpDownModel& upDown_;
    NumberBoxRule rule_;
    std::string text_;
};

// The leading number of a text (blanks, sign, digits, one point, exponent), 0 when none.
double NumericValue(std::string_view text);
// The whole text is one number (blanks around it allowed); an empty text is not.
bool IsNumericText(std::string_view text);

// The display-size box: anything that is not a number becomes "65".
std::string FixDisplaySizeText(const std::string& text);
// The trigonometry-precision box: a text that is not a number text keeps only its digits.
std::string FixPrecisionText(const std::string& text);

// "3." and the next `count` characters of a full constant text (the whole text at most).
std::string ConstantPreview(const std::string& full, std::int32_t count);
// The number of characters after the point; 0 without a point or with more than one.
std::int32_t DecimalsOf(const std::string& full);

// The highest N for which the cache files cache2.bin up to cacheN.bin all exist (in the Cache
// folder below `settingsFolder`, or below the data folder); 1 when cache2.bin is missing.
std::int32_t AvailableCacheSize(const std::string& settingsFolder);

}  // namespace tallixp
