// The digit limit's rules on their own, per operation, just under, at and just over the limit of
// 10^8 digits; each row's digit count is worked out beside it from the result written out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "numcore/engine/DigitLimit.h"

namespace {

namespace dl = numcore::digitlimit;

constexpr double kL = 1e8;  // the limit, as the rows count it

TEST(DigitLimit, WrittenDigitsCountsThePlainNumber) {
    struct Row {
        long long length, shift;  // mantissa * 10^shift
        const char* written;      // written out: the count is of its digits
    };
    const Row rows[] = {
        {1, 0, "7"},            // 7E0
        {3, 2, "12300"},        // 123E2
        {3, -1, "12.3"},        // 123E-1
        {5, -2, "123.45"},      // 12345E-2
        {2, -2, "0.12"},        // 12E-2: the zero before the point counts
        {2, -4, "0.0015"},      // 1.5E-3
        {1, -1, "0.1"},         // 1E-1
    };
    for (const Row& r : rows) {
        long long digits = 0;
        for (const char* c = r.written; *c; ++c) digits += (*c >= '0' && *c <= '9');
        EXPECT_EQ(dl::WrittenDigits(r.length, r.shift), digits) << r.written;
    }
}

TEST(DigitLimit, NumberAtItsEdges) {
    struct Row {
        const char* text;
        long long length, shift;
        bool past;
    };
    const Row rows[] = {
        {"1E99999998 (10^8 - 1 digits)", 1, 99'999'998, false},
        {"1E99999999 (10^8 digits)", 1, 99'999'999, false},
        {"1E100000000 (10^8 + 1 digits)", 1, 100'000'000, true},
        {"1E-99999998 (a zero and 10^8 - 2 places)", 1, -99'999'998, false},
        {"1E-99999999 (a zero and 10^8 - 1 places)", 1, -99'999'999, false},
        {"1E-100000000 (a zero and 10^8 places)", 1, -100'000'000, true},
        {"12345E99999995 (10^8 digits)", 5, 99'999'995, false},
        {"12345E99999996 (10^8 + 1 digits)", 5, 99'999'996, true},
    };
    for (const Row& r : rows) EXPECT_EQ(dl::NumberPastLimit(dl::WrittenDigits(r.length, r.shift)), r.past) << r.text;
}

// A product of an a-digit and a b-digit factor has a + b digits at most (99 * 99 = 9801): it is
// refused where that most passes the limit.
TEST(DigitLimit, ProductAtItsEdges) {
    struct Row {
        double a, b;
        bool past;
    };
    const Row rows[] = {
        {5e7 - 1, 5e7, false},
        {5e7, 5e7, false},
        {5e7, 5e7 + 1, true},
        {kL - 1, 1, false},
        {kL, 1, true},
        {1, kL, true},
    };
    for (const Row& r : rows) EXPECT_EQ(dl::ProductPastLimit(r.a, r.b), r.past) << r.a << " * " << r.b;
}

TEST(DigitLimit, QuotientAtItsEdges) {
    struct Row {
        double whole, places;
        bool past;
    };
    const Row rows[] = {
        {1, kL - 2, false},  // 9 / 7 to 10^8 - 2 places: 10^8 - 1 digits
        {1, kL - 1, false},  // 10^8 digits
        {1, kL, true},       // 10^8 + 1 digits
        {kL, 0, false},      // 10^8 whole digits, no places
        {kL, 1, true},
    };
    for (const Row& r : rows) EXPECT_EQ(dl::QuotientPastLimit(r.whole, r.places), r.past) << r.whole << " + " << r.places;
}

// 10^n has n + 1 digits; 2^n has floor(n log10 2) + 1 (mpmath, 50 digits: 2^332192808 has 10^8,
// 2^332192810 has 10^8 + 1); 0.5^n = 5^n / 10^n is written with a zero and n places.
TEST(DigitLimit, IntegerPowerAtItsEdges) {
    struct Row {
        const char* power;
        double digitsLog10;  // log10 of the base's digits read as a whole number
        std::size_t fraction;
        std::uint64_t n;
        bool past;
    };
    const double log2 = std::log10(2.0), log5 = std::log10(5.0);
    const Row rows[] = {
        {"10^99999998", 1, 0, 99'999'998, false},
        {"10^99999999 (10^8 digits)", 1, 0, 99'999'999, false},
        {"10^100000000", 1, 0, 100'000'000, true},
        {"2^332192808 (10^8 digits)", log2, 0, 332'192'808, false},
        {"2^332192810 (10^8 + 1 digits)", log2, 0, 332'192'810, true},
        {"0.5^99999998", log5, 1, 99'999'998, false},
        {"0.5^99999999 (10^8 digits)", log5, 1, 99'999'999, false},
        {"0.5^100000000 (10^8 + 1 digits)", log5, 1, 100'000'000, true},
    };
    for (const Row& r : rows) EXPECT_EQ(dl::PowerPastLimit(r.digitsLog10, r.fraction, r.n), r.past) << r.power;
}

// b^e for a fractional e: 10^e has floor(e) + 1 whole digits; a base below one has none.
TEST(DigitLimit, FractionalPowerAtItsEdges) {
    struct Row {
        const char* power;
        double log10Base, exponent;
        bool past;
    };
    const Row rows[] = {
        {"10^99999998.5", 1, 99'999'998.5, false},
        {"10^99999999.5 (10^8 whole digits)", 1, 99'999'999.5, false},
        {"10^100000000.5 (10^8 + 1 whole digits)", 1, 100'000'000.5, true},
        {"0.5^100000000.5 (none)", std::log10(0.5), 100'000'000.5, false},
        {"1^100000000.5", 0, 100'000'000.5, false},
    };
    for (const Row& r : rows) EXPECT_EQ(dl::FractionalPowerPastLimit(r.log10Base, r.exponent), r.past) << r.power;
}

TEST(DigitLimit, FactorialAtItsEdges) {
    EXPECT_FALSE(dl::FactorialPastLimit(kL - 1));
    EXPECT_FALSE(dl::FactorialPastLimit(kL));
    EXPECT_TRUE(dl::FactorialPastLimit(kL + 1));
    EXPECT_TRUE(dl::FactorialPastLimit(std::numeric_limits<double>::infinity()));
}

}  // namespace
