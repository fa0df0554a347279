// Base-256 addition, subtraction, comparison and multiplication.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Bin256Probe.h"

using namespace bin256test;
using numcore::compResults;
using V = std::vector<int>;

namespace {

// The operands are stored as text first, because SummIn takes no arguments and works on what
// FirstNum and SecondNum left. A new Probe for each call keeps one case's state out of the next.
std::string Sum(const std::string& a, const std::string& b) {
    Probe p;
    p.FirstNum(a);
    p.SecondNum(b);
    return p.SummIn();
}

std::string Difference(const std::string& a, const std::string& b) {
    Probe p;
    p.FirstNum(a);
    p.SecondNum(b);
    return p.MinusIn();
}

std::string Product(const std::string& a, const std::string& b) {
    Probe p;
    p.FirstNum(a);
    p.SecondNum(b);
    return p.MuchIn();
}

}  // namespace

TEST(Bin256Arithmetic, AdditionDigits) {
    struct Case {
        const char* a;
        const char* b;
        V intDigits;
        V fracDigits;
    };
    // Digits stand most significant first, and fraction digit d in place k is worth d / 256^k. So
    // 0.5 + 0.25 is 128 + 64 = 192, while 0.5 + 0.5 reaches 256 and carries out, leaving an empty
    // fraction rather than a zero digit.
    const std::vector<Case> cases = {
        {"1", "2", {3}, {}},
        {"255", "1", {1, 0}, {}},          // the carry makes a new digit
        {"65535", "1", {1, 0, 0}, {}},     // and runs through the high part
        {"0.5", "0.25", {}, {192}},
        {"0.5", "0.5", {1}, {}},
        {"1.5", "2.25", {3}, {192}},
        {"1", "65535.5", {1, 0, 0}, {128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        Probe p;
        ExtremNum a = p.ConvertExtNum(c.a);
        ExtremNum b = p.ConvertExtNum(c.b);
        const ExtremNum r = p.AddExtrem(a, b, false, false);
        EXPECT_EQ(List(r.IntNum()), c.intDigits);
        EXPECT_EQ(List(r.Devided()), c.fracDigits);
        EXPECT_TRUE(r.Sign());
    }
}

TEST(Bin256Arithmetic, SumsAndDifferencesOfSigns) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    };
    // The rows mix signs and swap which operand is larger, since a sum of unlike signs is a
    // difference of magnitudes with the sign of the larger. The -0 rows require a zero printed
    // without a sign. In the last row 256 - 1/256 borrows through the whole part, giving 255 and
    // 255/256.
    const std::vector<Case> cases = {
        {"5", "-3", "2", "8"},     {"-5", "3", "-2", "-8"},   {"3", "-5", "-2", "8"},
        {"-5", "-3", "-8", "-2"},  {"5", "3", "8", "2"},      {"3", "5", "8", "-2"},
        {"5", "5", "10", "0"},     {"1", "0.5", "1.5", "0.5"}, {"-0", "0", "0", "0"},
        {"-0", "4", "4", "-4"},    {"256", "0.00390625", "256.00390625", "255.99609375"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " , " + c.b);
        EXPECT_EQ(Sum(c.a, c.b), c.sum);
        EXPECT_EQ(Difference(c.a, c.b), c.difference);
    }
}

TEST(Bin256Arithmetic, AdditionZeroShortcutsAndRawMode) {
    Probe p;
    ExtremNum zero = p.ConvertExtNum("0");
    ExtremNum seven = p.ConvertExtNum("7");
    ExtremNum r = p.AddExtrem(zero, seven, false, false);
    EXPECT_EQ(List(r.IntNum()), V({7}));
    EXPECT_TRUE(r.Devided().empty());  // the operand itself, normalised: no ".0" appears
    // The empty fraction is what makes the text "7"; a fraction holding one zero digit would print
    // as "7.0".
    EXPECT_EQ(p.ConvertDecNum(r), "7");

    ExtremNum z1 = p.ConvertExtNum("0");
    ExtremNum z2 = p.ConvertExtNum("0.0");
    r = p.AddExtrem(z1, z2, false, false);
    EXPECT_TRUE(r.IntNum().empty());
    EXPECT_TRUE(r.Devided().empty());

    // Raw mode: equal-length whole numbers added as they stand.
    ExtremNum a = Value({255, 255});
    // The leading zero pads 1 to two digits, since raw mode needs operands of equal length. The
    // sum is 65535 + 1 = 65536, so the carry out of the top digit adds a third one.
    ExtremNum b = Value({0, 1});
    r = p.AddExtrem(a, b, false, true);
    EXPECT_EQ(List(r.IntNum()), V({1, 0, 0}));
    ExtremNum c = Value({0, 1});
    ExtremNum d = Value({0, 2});
    // Raw mode does not normalise: the leading zero stays, and the result is as long as the
    // operands unless a carry lengthens it.
    EXPECT_EQ(List(p.AddExtrem(c, d, false, true).IntNum()), V({0, 3}));
}

TEST(Bin256Arithmetic, SubtractionDigits) {
    Probe p;
    ExtremNum five = p.ConvertExtNum("5");
    ExtremNum five2 = p.ConvertExtNum("5");
    ExtremNum r = p.SubtractExtrem(five, five2);
    EXPECT_TRUE(r.IntNum().empty());
    EXPECT_TRUE(r.Devided().empty());
    EXPECT_TRUE(r.Sign());  // a zero difference is not negative

    ExtremNum one = p.ConvertExtNum("1");
    ExtremNum half = p.ConvertExtNum("0.5");
    r = p.SubtractExtrem(one, half);  // borrows from the integer digit into the fraction
    EXPECT_TRUE(r.IntNum().empty());
    EXPECT_EQ(List(r.Devided()), V({128}));

    ExtremNum small = p.ConvertExtNum("3");
    ExtremNum big = p.ConvertExtNum("65536");
    r = p.SubtractExtrem(small, big);
    // The digits hold the magnitude alone, 255 * 256 + 253 = 65533, and Sign carries the minus;
    // true means not negative.
    EXPECT_EQ(List(r.IntNum()), V({255, 253}));
    EXPECT_FALSE(r.Sign());
    EXPECT_EQ(p.ConvertDecNum(r), "-65533");
}

// Some engine calls write to their operands, as the filled digits and flipped signs in later tests
// show. With one object as both operands such a write reaches the other side too, and the result
// must still be right. Each operation gets a new value, so no change left by the previous call
// matters.
TEST(Bin256Arithmetic, SameObjectAsBothOperands) {
    Probe p;
    ExtremNum x = p.ConvertExtNum("-2.5");
    EXPECT_EQ(p.ConvertDecNum(p.AddExtrem(x, x, false, false)), "-5");
    ExtremNum y = p.ConvertExtNum("-2.5");
    EXPECT_EQ(p.ConvertDecNum(p.SubtractExtrem(y, y)), "0");
    ExtremNum z = p.ConvertExtNum("-2.5");
    auto sq = p.MultiplyExtrem(z, z);
    ASSERT_TRUE(sq.has_value());
    EXPECT_EQ(p.ConvertDecNum(*sq), "6.25");
}

TEST(Bin256Arithmetic, CompareItOrdersValuesTruly) {
    struct Case {
        ExtremNum a;
        ExtremNum b;
        compResults expected;
    };
    // The result tells how the first operand stands to the second: MaxToFirst when it is larger,
    // MinToFirst when smaller, ResultRight when equal. Among negatives the greater magnitude is
    // the smaller value. In the last row {0, 1} is 1/65536, or 256/2^24, which beats 255/2^24
    // although the other fraction has more digits.
    const std::vector<Case> cases = {
        {Value({1, 0}), Value({255}), numcore::MaxToFirst},   // longer integer part
        {Value({2}), Value({3}), numcore::MinToFirst},
        {Value({1}, {128}), Value({1}, {64}), numcore::MaxToFirst},   // 1.5 against 1.25
        {Value({1}, {64}), Value({1}, {128}), numcore::MinToFirst},
        {Value({1}), Value({1}, {0}), numcore::ResultRight},
        {Value({5}, {}, false), Value({3}, {}, false), numcore::MinToFirst},  // -5 < -3
        {Value({3}, {}, false), Value({5}, {}, false), numcore::MaxToFirst},
        {Value({3}, {128}, false), Value({3}, {}, false), numcore::MinToFirst},
        {Value({5}, {}, false), Value({5}, {}, false), numcore::ResultRight},
        {Value({0}, {}, false), ExtremNum{}, numcore::ResultRight},  // a negative zero is zero
        {ExtremNum{}, Value({}, {0, 0}, false), numcore::ResultRight},
        {Value({0}, {}, false), Value({1}), numcore::MinToFirst},
        {Value({0}, {}, false), Value({1}, {}, false), numcore::MaxToFirst},
        {Value({2}), Value({7}, {}, false), numcore::MaxToFirst},
        {Value({0, 5}), Value({255}), numcore::MinToFirst},  // leading zero digits do not count
        {Value({}, {0, 1}), Value({}, {0, 0, 255}), numcore::MaxToFirst},
    };
    Probe p;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Copies, because CompareIt writes into its operands and the table is const.
        ExtremNum a = cases[i].a;
        ExtremNum b = cases[i].b;
        EXPECT_EQ(p.CompareIt(a, b), cases[i].expected);
    }
}

// Comparing has a side effect: an empty digit text becomes a single zero digit, on both sides,
// even where the whole parts alone decide. Code that prints a number or tests it for emptiness
// after a comparison sees the changed form.
TEST(Bin256Arithmetic, CompareItFillsEmptyDigitTextsInPlace) {
    Probe p;
    ExtremNum a = Value({7});
    ExtremNum b;
    EXPECT_EQ(p.CompareIt(a, b), numcore::MaxToFirst);
    EXPECT_EQ(List(a.IntNum()), V({7}));
    EXPECT_EQ(List(a.Devided()), V({0}));
    EXPECT_EQ(List(b.IntNum()), V({0}));
    EXPECT_EQ(List(b.Devided()), V({0}));
    EXPECT_EQ(p.ConvertDecNum(a), "7.0");  // same value, another form
}

TEST(Bin256Arithmetic, MultiplicationDigits) {
    struct Case {
        const char* a;
        const char* b;
        V intDigits;
        V fracDigits;
        bool sign;
        const char* text;
    };
    // In the fraction rows a product has as many fraction digits as both operands together. 0.5 *
    // 0.5 is 128 * 128 = 16384 = 64 * 256 + 0, hence {64, 0}. For whole numbers, 255 * 255 = 65025
    // = 254 * 256 + 1.
    const std::vector<Case> cases = {
        {"2", "3", {6}, {}, true, "6"},
        {"255", "255", {254, 1}, {}, true, "65025"},
        {"256", "256", {1, 0, 0}, {}, true, "65536"},
        {"0.5", "0.5", {}, {64, 0}, true, "0.25"},   // not normalised: the zero digit stays
        {"0.5", "2", {1}, {0}, true, "1.0"},
        {"-2", "3", {6}, {}, false, "-6"},
        {"2", "-3", {6}, {}, false, "-6"},
        {"-2", "-3", {6}, {}, true, "6"},
        {"7", "1", {7}, {}, true, "7"},
        {"257", "3", {3, 3}, {}, true, "771"},
        {"0.00390625", "0.00390625", {}, {0, 1}, true, "0.0000152587890625"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " * " + c.b);
        Probe p;
        ExtremNum a = p.ConvertExtNum(c.a);
        ExtremNum b = p.ConvertExtNum(c.b);
        const auto r = p.MultiplyExtrem(a, b);
        // This check is fatal because reading an empty optional below would be undefined
        // behaviour.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(List(r->IntNum()), c.intDigits);
        EXPECT_EQ(List(r->Devided()), c.fracDigits);
        EXPECT_EQ(r->Sign(), c.sign);
        EXPECT_EQ(p.ConvertDecNum(*r), c.text);
        EXPECT_EQ(Product(c.a, c.b), c.text);
    }
}

TEST(Bin256Arithmetic, MultiplicationShortcutsAndOperandChanges) {
    Probe p;
    ExtremNum zero = p.ConvertExtNum("0");
    ExtremNum x = p.ConvertExtNum("-9.5");
    auto r = p.MultiplyExtrem(zero, x);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->IntNum().empty() && r->Devided().empty() && r->Sign());

    // 1 * 7: the one is the factor tested, and the other comes back as it is.
    ExtremNum one = p.ConvertExtNum("1");
    ExtremNum minusSeven = p.ConvertExtNum("-7");
    r = p.MultiplyExtrem(one, minusSeven);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(p.ConvertDecNum(*r), "-7");

    // A negative factor keeps its flipped sign afterwards.
    ExtremNum a = p.ConvertExtNum("-2");
    ExtremNum b = p.ConvertExtNum("3");
    r = p.MultiplyExtrem(a, b);
    EXPECT_EQ(p.ConvertDecNum(*r), "-6");
    // After the call a stands for 2, so a caller that still needs -2 has to keep a copy.
    EXPECT_TRUE(a.Sign());

    // Magnitudes as they stand: no sign handling.
    ExtremNum c = p.ConvertExtNum("-2");
    ExtremNum d = p.ConvertExtNum("-3.5");
    r = p.MultiplyExtrem(c, d, true);
    // The fraction digit of 3.5 gives 2 * 128 = 256, which carries 1 into the 6 and leaves a zero
    // digit, printed as ".0".
    EXPECT_EQ(p.ConvertDecNum(*r), "7.0");
}

TEST(Bin256Arithmetic, LongFactorOfRepeatedDigits) {
    // 300 digits of 1 times 2, in both orders: the shorter factor is the multiplier.
    Probe p;
    for (bool longFirst : {true, false}) {
        ExtremNum ones;
        // Each char of a digit text is one base-256 digit by value, so this is the digit 1, not
        // the character '1'. Doubling it does not carry, so 300 digits go in and 300 come out.
        ones.IntNum(std::string(300, '\1'));
        ExtremNum two = p.ConvertExtNum("2");
        auto r = longFirst ? p.MultiplyExtrem(ones, two) : p.MultiplyExtrem(two, ones);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->IntNum(), std::string(300, '\2'));
        EXPECT_TRUE(r->Devided().empty());
    }
}

TEST(Bin256Arithmetic, AgreesWithExactReference) {
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/bin256/arithmetic.txt");
    ASSERT_TRUE(in) << "missing fixture";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string op, a, b, expected;
        std::getline(fields, op, '\t');
        std::getline(fields, a, '\t');
        std::getline(fields, b, '\t');
        std::getline(fields, expected, '\t');
        SCOPED_TRACE(op + " " + a.substr(0, 40) + " " + b.substr(0, 40));
        const std::string got = op == "+" ? Sum(a, b) : op == "-" ? Difference(a, b) : Product(a, b);
        ASSERT_EQ(got, expected);
        ++checked;
    }
    // Without the count, a truncated or empty fixture would pass with little or nothing compared.
    EXPECT_EQ(checked, 153) << "arithmetic.txt lost cases";
}
