// The number as mantissa written out in plain digits, the split and join of its exponent text, and
// the counts and mantissa form of the number information.
#include <gtest/gtest.h>

#include <string>

#include "tallixp/dialogs/NumberForms.h"

using namespace tallixp;

namespace {

struct ShiftCase {
    const char* value;
    const char* exponent;
    const char* number;
};

TEST(NumberForms, ShiftDecimalMovesThePointOnTheDigitText) {
    const ShiftCase cases[] = {
        {"1.5", "3", "1500"},
        {"1.2345", "2", "123.45"},
        {"1234.5", "-2", "12.345"},
        {"12", "-3", "0.012"},
        {"-1,5", "3", "-1500"},
        {"12", "0", "12."},
        {"1.25", "2", "125."},       // shift by the whole fraction: the point stays at the end
        {"123", "-3", ".123"},       // shift by the whole integer part: no zero before the point
        {"0012.500", "1", "00125.00"},  // no zero is removed
        {"1.5", "2.5", "150"},       // 2.5 counts as 2
        {"1.5", "3.5", "15000"},     // 3.5 as 4
        {"1.5", "abc", "1.5"},       // no number: 0
        {"", "3", "000"},
        {"", "0", "."},
        {"-0.5", "-2", "-0.005"},
    };
    for (const auto& c : cases) {
        const auto got = ShiftDecimal(c.value, c.exponent);
        ASSERT_TRUE(got) << c.value << " E " << c.exponent;
        EXPECT_EQ(*got, c.number) << c.value << " E " << c.exponent;
    }
}

TEST(NumberForms, ShiftDecimalKeepsEveryDigitOfLongNumbers) {
    const std::string digits(10'000, '7');
    EXPECT_EQ(*ShiftDecimal("1." + digits, "10000"), "1" + digits + ".");
    EXPECT_EQ(*ShiftDecimal("3", "9999"), "3" + std::string(9'999, '0'));
    EXPECT_EQ(*ShiftDecimal(digits, "-10002"), "0.00" + digits);
    const std::string shifted = *ShiftDecimal(digits + "." + digits, "-5000");
    EXPECT_EQ(shifted, digits.substr(0, 5000) + "." + digits.substr(5000) + digits);
}

TEST(NumberForms, ShiftDecimalRefusesShiftsBeyondItsLimit) {
    EXPECT_TRUE(ShiftDecimal("1", std::to_string(kMaxDecimalShift)));
    EXPECT_FALSE(ShiftDecimal("1", std::to_string(kMaxDecimalShift + 1)));
    EXPECT_FALSE(ShiftDecimal("1", "-1E300"));
    EXPECT_FALSE(ShiftDecimal("1", "1E999"));
}

TEST(NumberForms, SplitAndJoinTheExponentText) {
    const struct {
        const char* text;
        MantissaParts parts;
    } splits[] = {
        {"12E5", {"12", "5"}},
        {"12E+5", {"12", "5"}},
        {"12E++5", {"12", "+5"}},
        {"12E-5", {"12", "-5"}},
        {"12e5", {"12e5", ""}},  // a small e is an ordinary character
        {"1E2E3", {"1", ""}},
        {"12E", {"12", ""}},
        {"", {"", ""}},
    };
    for (const auto& c : splits) EXPECT_EQ(SplitMantissa(c.text), c.parts) << c.text;

    EXPECT_EQ(JoinMantissa("12", "5"), "12E+5");
    EXPECT_EQ(JoinMantissa("12", "-5"), "12E-5");
    EXPECT_EQ(JoinMantissa("12", "+5"), "12E++5");
    EXPECT_FALSE(JoinMantissa("", "5"));
    EXPECT_FALSE(JoinMantissa("12", ""));
    // The join of a split gives the same parts again, so the two boxes settle.
    const auto joined = JoinMantissa("12", "+5");
    EXPECT_EQ(SplitMantissa(*joined), (MantissaParts{"12", "+5"}));
}

TEST(NumberForms, NumberInfoCountsAndMantissaForm) {
    const struct {
        const char* display;
        NumberFacts facts;
    } cases[] = {
        {"", {0, 0, 0, ""}},
        {"0", {1, 1, 0, ""}},
        {"0.000", {5, 1, 3, ""}},
        {"12.5", {4, 2, 1, "12.5"}},
        {"-12.5", {4, 2, 1, "-12.5"}},
        {"007.50", {6, 3, 2, "7.5"}},
        {"1234567890123.5", {15, 13, 1, "1.234567890123E+12"}},
        {"1000000000000", {13, 13, 0, "1E+12"}},
        {"0.000123456789012345", {20, 1, 18, "123456789012345E-18"}},
        {"-0.000123456789012345", {20, 1, 18, "-123456789012345E-18"}},
        {"5.123456789012345", {17, 1, 15, "5.123456789012"}},
        {"0.000000000000000", {17, 1, 15, ""}},  // a zero has no digits to show
        {"1.2.3", {5, 1, 3, "1"}},                // further points belong to the fraction
        {"123456789012", {12, 12, 0, "123456789012"}},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberInfo(c.display), c.facts) << c.display;
}

TEST(NumberForms, NumberInfoOfLongNumbers) {
    const std::string integer = "9" + std::string(9'999, '1');
    const NumberFacts facts = NumberInfo(integer + "." + std::string(10'000, '2'));
    EXPECT_EQ(facts.Count, 20'001u);
    EXPECT_EQ(facts.IntegerCount, 10'000u);
    EXPECT_EQ(facts.FractionCount, 10'000u);
    EXPECT_EQ(facts.Mantissa, "9.111111111111E+9999");
    EXPECT_EQ(NumberInfo("0." + std::string(9'999, '0') + "4").Mantissa, "4E-10000");
}

}  // namespace
