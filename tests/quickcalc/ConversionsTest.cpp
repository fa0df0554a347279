#include <gtest/gtest.h>

#include <cmath>

#include "components/quickcalc/app/Conversions.h"
#include "components/quickcalc/app/Program.h"
#include "platform/RuntimeError.h"

using namespace quickcalc;

TEST(TextToDouble, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"2,5", 2},        {"12abc", 12},      {" 1 2 . 5 ", 12.5}, {"\t-3\n.25", -3.25},
        {"1.5E3", 1500}, {"2d2", 200},     {"+7", 7},          {"&H1F", 31},        {"&hff", 255},
        {"&O17", 15},   {"&Hxyz", 0},      {"abc", 0},         {"-", 0},            {".5", 0.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextToDouble(c.text), c.value) << c.text;
}

TEST(DoubleToText, PlainDigitsWithoutExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {0.00001, "0.00001"},
        {-1.5e-05, "-0.000015"},
        {2.5e-07, "0.00000025"},
        {1.0 / 3.0, "0.333333333333333"},
        {-0.0, "0"},
        {123.45, "123.45"},
        {-7, "-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.value), c.text) << c.value;
}

TEST(DoubleToText, NotFiniteIsAnError) {
    EXPECT_THROW(DoubleToText(1.0 / 0.0), platform::RuntimeError);
    EXPECT_THROW(DoubleToText(std::nan("")), platform::RuntimeError);
}

TEST(ToPoint, FirstCommaOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{" 1,5 ", "1.5"}, {"15,", "15"}, {"1,234,5", "1.234,5"}, {"2.5", "2.5"}, {"15.", "15."}, {"  ", ""}};
    for (const auto& c : cases) EXPECT_EQ(ToPoint(c.in), c.out) << c.in;
}

TEST(PiText, DecimalsByPiCount) {
    EXPECT_EQ(PiText(0), "3.");
    EXPECT_EQ(PiText(-4), "3.");
    EXPECT_EQ(PiText(2), "3.14");
    EXPECT_EQ(PiText(5), "3.14159");
    EXPECT_EQ(PiText(31), "3.1415926535897932384626433832795");
    EXPECT_EQ(PiText(40), "3.1415926535897932384626433832795");
}
