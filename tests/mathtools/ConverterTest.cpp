// The number-base converter's table, both directions, and the numbers it refuses.
#include <gtest/gtest.h>

#include <optional>

#include "components/mathtools/convert/NumberConverter.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

using namespace mathtools;

namespace {

TEST(Converter, IntoTheBase) {
    using R = Conversion::Refusal;
    struct Case {
        OtherBase base;
        const char* typed;
        std::optional<double> number;  // the box read by the user's number format
        const char* text;              // nullptr: refused
        const char* decimal;
        R refusal;
    } cases[] = {
        {OtherBase::Hexadecimal, "485", 485, "1E5", "485", R::None},
        {OtherBase::Binary, "5", 5, "101", "5", R::None},
        {OtherBase::Binary, "0", 0, "0", "0", R::None},
        {OtherBase::Binary, "4.0", 4, "100", "4", R::None},
        {OtherBase::Hexadecimal, " 2147483647 ", 2147483647, "7FFFFFFF", "2147483647", R::None},
        // Whole numbers of any length, digit for digit (python3: format(n, "X")).
        {OtherBase::Hexadecimal, "2147483648", 2147483648.0, "80000000", "2147483648", R::None},
        {OtherBase::Hexadecimal, "1234567890123456789012345678901234567890", 1.2345678901234568e39,
         "3A0C92075C0DBF3B8ACBC5F96CE3F0AD2", "1234567890123456789012345678901234567890", R::None},
        {OtherBase::Hexadecimal, "9007199254740993", 9007199254740992.0, "20000000000001", "9007199254740993", R::None},
        // An exponent is written out exactly: the calculator writes large results so.
        {OtherBase::Hexadecimal, "1e20", 1e20, "56BC75E2D63100000", "100000000000000000000", R::None},
        {OtherBase::Binary, "1.5E1", 15, "1111", "15", R::None},
        {OtherBase::Hexadecimal, "+0007", 7, "7", "7", R::None},
        // RULED: a fraction is refused; rounded, 0.5 went into the base as 0 without a word.
        {OtherBase::Binary, "2.5", 2.5, nullptr, "", R::NoWholeNumber},
        {OtherBase::Hexadecimal, "0.5", 0.5, nullptr, "", R::NoWholeNumber},
        {OtherBase::Hexadecimal, "1.5e-1", 0.15, nullptr, "", R::NoWholeNumber},
        {OtherBase::Hexadecimal, "abc", std::nullopt, nullptr, "", R::NoWholeNumber},
        {OtherBase::Hexadecimal, "-1", -1, nullptr, "", R::NoWholeNumber},
        {OtherBase::Binary, "-7.25", -7.25, nullptr, "", R::NoWholeNumber},
        {OtherBase::Hexadecimal, "", std::nullopt, nullptr, "", R::NoWholeNumber},
        // Another form the user's number format reads goes through a double: only while it holds
        // every whole number exactly.
        {OtherBase::Hexadecimal, "1,000", 1000, "3E8", "1000", R::None},
        {OtherBase::Hexadecimal, "12,345,678,901,234,567,890", 1.2345678901234567e19, nullptr, "", R::PastExactDouble},
        {OtherBase::Hexadecimal, "1e100001", std::nullopt, nullptr, "", R::TooLong},
    };
    for (const Case& c : cases) {
        numcore::NumCore engine;
        const Conversion r = ToBase(engine, c.base, c.typed, c.number);
        EXPECT_EQ(r.ok, c.text != nullptr) << c.typed;
        EXPECT_EQ(r.text, c.text ? c.text : "") << c.typed;
        EXPECT_EQ(r.decimal, c.decimal) << c.typed;
        EXPECT_EQ(r.refusal, c.refusal) << c.typed;
    }
}

// Digit groups of the user's format are read exactly; a form that must go through a double is
// converted below 2^53 only, every digit of the double kept (python3: format(n, "X")).
TEST(Converter, GroupedNumbersAreExactOrRefused) {
    using R = Conversion::Refusal;
    const NumberFormat english{".", ","}, german{",", "."}, russian{",", "\u00A0"};
    struct Case {
        const char* typed;
        std::optional<double> number;
        NumberFormat format;
        const char* text;  // nullptr: refused
        const char* decimal;
        R refusal;
    } cases[] = {
        // RULED: through a double written with 15 digits these were 462D53C8ABAC4 (1234567890123460)
        // and 1FFFFFFFFFFFFE (9007199254740990).
        {"1,234,567,890,123,456", 1234567890123456.0, english, "462D53C8ABAC0", "1234567890123456", R::None},
        {"9,007,199,254,740,993", 9007199254740992.0, english, "20000000000001", "9007199254740993", R::None},
        {"12,345,678,901,234,567,890", 1.2345678901234567e19, english, "AB54A98CEB1F0AD2", "12345678901234567890", R::None},
        {"1.234.567.890.123.456,0", 1234567890123456.0, german, "462D53C8ABAC0", "1234567890123456", R::None},
        {"4,0", 4, german, "4", "4", R::None},
        // A no-break space sets the groups off; a plain one typed for it reads the same.
        {"9\u00A0007\u00A0199\u00A0254\u00A0740\u00A0993", 9007199254740992.0, russian, "20000000000001", "9007199254740993", R::None},
        {"9 007 199 254 740 993", 9007199254740992.0, russian, "20000000000001", "9007199254740993", R::None},
        // A form only the user's format reads: the double's own digits, below 2^53.
        {"(other form)", 1234567890123456.0, english, "462D53C8ABAC0", "1234567890123456", R::None},
        {"(other form)", 9007199254740991.0, english, "1FFFFFFFFFFFFF", "9007199254740991", R::None},
        {"(other form)", 9007199254740992.0, english, nullptr, "", R::PastExactDouble},
        // Groups the user's format does not take are no number.
        {"1,234", std::nullopt, english, nullptr, "", R::NoWholeNumber},
    };
    for (const Case& c : cases) {
        numcore::NumCore engine;
        const Conversion r = ToBase(engine, OtherBase::Hexadecimal, c.typed, c.number, c.format);
        EXPECT_EQ(r.ok, c.text != nullptr) << c.typed;
        EXPECT_EQ(r.text, c.text ? c.text : "") << c.typed;
        EXPECT_EQ(r.decimal, c.decimal) << c.typed;
        EXPECT_EQ(r.refusal, c.refusal) << c.typed;
    }
}

TEST(Converter, OutOfTheBase) {
    struct Case {
        OtherBase base;
        const char* digits;
        const char* text;
    } cases[] = {
        {OtherBase::Hexadecimal, "ff", "255"},
        {OtherBase::Hexadecimal, "FF", "255"},
        {OtherBase::Hexadecimal, "1E5", "485"},
        {OtherBase::Binary, "101", "5"},
        // RULED: exactly, not through a double (18446744073709600000); python3: int(digits, 16).
        {OtherBase::Hexadecimal, "FFFFFFFFFFFFFFFF", "18446744073709551615"},
        {OtherBase::Hexadecimal, "12345678901234567890", "85968058271978839505040"},
        {OtherBase::Binary, "11101000001100100100", "951076"},
        {OtherBase::Hexadecimal, "0000ff", "255"},
        {OtherBase::Hexadecimal, "0", "0"},
        {OtherBase::Hexadecimal, " 1f ", "31"},
        // RULED: an empty text and characters that are no digits of the base are refused (they
        // were read as 0).
        {OtherBase::Hexadecimal, "", nullptr},
        {OtherBase::Hexadecimal, "xyz", nullptr},
        {OtherBase::Hexadecimal, "1G", nullptr},
        {OtherBase::Binary, "102", nullptr},
        {OtherBase::Binary, "1.1", nullptr},
    };
    for (const Case& c : cases) {
        numcore::NumCore engine;
        const Conversion r = FromBase(engine, c.base, c.digits);
        EXPECT_EQ(r.ok, c.text != nullptr) << c.digits;
        if (!c.text) continue;
        EXPECT_EQ(r.text, c.text) << c.digits;
        EXPECT_EQ(r.decimal, c.text) << c.digits;
    }
}

}  // namespace
