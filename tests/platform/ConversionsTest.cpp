/*
 * Checks number and text conversions both ways through tables of cases, then the edges: values
 * past the range of a double, ties in rounding and the first integer too large for 32 bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

using namespace platform;

TEST(Conversions, ValReadsTheLeadingNumber) {
    struct Case { const char* in; double out; };
    // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2, and
    // "5E" without exponent digits gives 5. D marks an exponent as E does.
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"  12abc", 12}, {"-3.5", -3.5}, {"+.5", 0.5}, {"1.2.3", 1.2},
        {"1E3", 1000}, {"1e-2x", 0.01}, {"2D2", 200}, {"5E", 5}, {"-", 0}, {".", 0},
        {" \t7", 7}, {"1,5", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isinf(Val("1E999")));
}

// RULED: a number past the range goes to 0 or an infinity by the order of its first digit, not by
// the sign of its exponent: 1E-400 written out in digits read as an infinity (1E-400+1 gave an
// overflow).
TEST(Conversions, ValOfANumberPastTheRangeGoesByItsSize) {
    const std::string tiny = "0." + std::string(399, '0') + "1";
    EXPECT_EQ(Val(tiny), 0.0);
    // Negative zero equals 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(Val("-" + tiny)));
    EXPECT_EQ(Val("1E-400"), 0.0);
    EXPECT_EQ(Val("0.001e-330"), 0.0);
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(Val(huge), HUGE_VAL);
    EXPECT_EQ(Val("-" + huge), -HUGE_VAL);
    // 1E+400 times 1E-5 is 1E+395, still past the range despite the negative exponent.
    EXPECT_EQ(Val(huge + "e-5"), HUGE_VAL);
    EXPECT_EQ(Val("-1000e306"), -HUGE_VAL);
    EXPECT_EQ(Val("0." + std::string(20, '0') + "5e330"), HUGE_VAL);  // 5E+309
}

TEST(Conversions, GeneralFormat) {
    struct Case { double in; const char* out; };
    // Fifteen significant digits are kept: 999999999999999 stays plain, 1e15 needs sixteen and
    // takes an exponent, and 0.1 + 0.2 rounds to 0.3.
    const Case cases[] = {
        {0, "0"}, {1, "1"}, {-2.5, "-2.5"}, {1e16, "1E+16"}, {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"}, {1.0 / 3, "0.333333333333333"},
        {1.0 / 3000000, "3.33333333333333E-07"}, {0.0001, "0.0001"}, {-1.5e-5, "-1.5E-05"},
        {0.1 + 0.2, "0.3"}, {123456.789, "123456.789"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.in), c.out) << c.in;
    EXPECT_EQ(FormatSingle(1.0 / 3), "0.3333333");
    EXPECT_EQ(FormatGeneral(INFINITY), "INF");
}

TEST(Conversions, RoundingAndOverflow) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    try {
        ToInt32(2147483648.0);
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errOverflow);
    }
}
