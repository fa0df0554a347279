// Base-256 values: the constants, the conversions to and from decimal text, the small routines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Bin256Probe.h"
#include "numcore/kernel/Natural.h"
#include "platform/RuntimeError.h"

using namespace bin256test;
using V = std::vector<int>;

namespace {

struct FromText {
    const char* text;
    V intDigits;
    V fracDigits;
    bool sign;
};

// Decimal digits of 5^k, most significant first.
std::string PowerOfFive(int k) {
    std::vector<int> d{1};  // least significant first
    for (int i = 0; i < k; ++i) {
        int carry = 0;
        for (int& x : d) {
            const int t = x * 5 + carry;
            x = t % 10;
            carry = t / 10;
        }
        while (carry) {
            d.push_back(carry % 10);
            carry /= 10;
        }
    }
    std::string s;
    for (auto it = d.rbegin(); it != d.rend(); ++it) s.push_back(char('0' + *it));
    return s;
}

std::string RandomDigits(std::mt19937_64& rng, std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = char('0' + rng() % 10);
    return s;
}

}  // namespace

TEST(Bin256Numbers, ConstantsAndProductTable) {
    Probe p;
    EXPECT_EQ(p.ZeroDigit(), std::string(1, '\0'));
    EXPECT_EQ(List(p.OneValue().IntNum()), V({1}));
    EXPECT_EQ(List(p.OneValue().Devided()), V({0}));
    EXPECT_EQ(List(p.TwoValue().IntNum()), V({2}));
    EXPECT_EQ(List(p.TwoValue().Devided()), V({0}));
    EXPECT_TRUE(p.ZeroValue().IntNum().empty());
    EXPECT_TRUE(p.ZeroValue().Devided().empty());
    EXPECT_TRUE(p.ZeroValue().Sign());

    EXPECT_EQ(p.ProductTable(0, 0), -32768);
    EXPECT_EQ(p.ProductTable(16, 16), -32512);
    EXPECT_EQ(p.ProductTable(255, 255), 32257);
    for (unsigned a = 0; a < 256; a += 17) {
        for (unsigned b = 0; b < 256; b += 5) {
            EXPECT_EQ(p.ProductTable(a, b), p.ProductTable(b, a));
            EXPECT_EQ(p.ProductTable(a, b) + 32768, int(a * b));
        }
    }
}

TEST(Bin256Numbers, ConvertExtNumCases) {
    const std::vector<FromText> cases = {
        {"0", {0}, {}, true},
        {"256", {1, 0}, {}, true},
        {"65535", {255, 255}, {}, true},
        {"-2.5", {2}, {128}, false},
        {"0.75", {0}, {192}, true},
        {"1.5", {1}, {128}, true},
        {"1.0", {1}, {0}, true},
        {"007", {7}, {}, true},
        {"", {0}, {}, true},
        {".5", {0}, {128}, true},
        {"-0", {0}, {}, false},
        {"12.", {12}, {}, true},
        {"0.00390625", {0}, {1}, true},
        {"4294967296", {1, 0, 0, 0, 0}, {}, true},
    };
    Probe p;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ExtremNum v = p.ConvertExtNum(c.text);
        EXPECT_EQ(List(v.IntNum()), c.intDigits);
        EXPECT_EQ(List(v.Devided()), c.fracDigits);
        EXPECT_EQ(v.Sign(), c.sign);
    }
}

TEST(Bin256Numbers, DecimalFractionIsCutAfterMaxDevConvPlusOneDigits) {
    Probe p;
    // 0.1 has no finite base-256 form: 25, then 153 again and again (0.6 * 256 = 153.6).
    ExtremNum tenth = p.ConvertExtNum("0.1");
    ASSERT_EQ(tenth.Devided().size(), numcore::NumCoreBin::kDefaultMaxDevConv + 1);
    EXPECT_EQ(static_cast<unsigned char>(tenth.Devided()[0]), 25);
    for (std::size_t i = 1; i < tenth.Devided().size(); ++i) {
        ASSERT_EQ(static_cast<unsigned char>(tenth.Devided()[i]), 153) << i;
    }
    // Written back, the 125 digits need exactly 1000 decimals: the cut value lies just below 0.1.
    const std::string back = p.ConvertDecNum(tenth);
    ASSERT_EQ(back.size(), 2 + 1000);
    EXPECT_EQ(back.substr(0, 14), "0.099999999999");

    p.MaxDevConv(3);
    EXPECT_EQ(List(p.ConvertExtNum("1.1").Devided()), V({25, 153, 153, 153}));
    EXPECT_EQ(List(p.ConvertExtNum("0.5").Devided()), V({128}));
    // RULED: a number below 1 takes the digits that keep its first 15 significant ones.
    EXPECT_EQ(List(p.ConvertExtNum("0.1").Devided()), V({25, 153, 153, 153, 153, 153, 153, 153}));
    EXPECT_EQ(p.ConvertExtNum("0." + std::string(299, '0') + "1").Devided().size(), 132u);
}

TEST(Bin256Numbers, ConvertExtNumRefusesTextThatIsNoNumber) {
    Probe p;
    for (const char* bad : {"1.2.3", "abc", "1e5", "+1", " 1", "1,5", "--1", "0x10"}) {
        SCOPED_TRACE(bad);
        try {
            p.ConvertExtNum(bad);
            ADD_FAILURE() << "accepted";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.Number(), platform::errTypeMismatch);
        }
    }
    // Long texts are read eight characters at a time: a stray character anywhere, next to the
    // digits' ends in value ('/' and ':') or outside ASCII.
    for (std::size_t at = 0; at < 19; ++at) {
        for (char stray : {'/', ':', ' ', '\0', '\x80', '\xb9'}) {
            std::string text = "12345678901234567.89";
            if (text[at] == '.') continue;
            text[at] = stray;
            SCOPED_TRACE(testing::Message() << at << " " << int(stray));
            try {
                p.ConvertExtNum(text);
                ADD_FAILURE() << "accepted";
            } catch (const platform::RuntimeError& e) {
                EXPECT_EQ(e.Number(), platform::errTypeMismatch);
            }
        }
    }
    p.FirstNum("12a");
    p.SecondNum("1");
    EXPECT_THROW(p.SummIn(), platform::RuntimeError);
    EXPECT_TRUE(p.LastFailed());
    EXPECT_FALSE(p.Busy());
}

TEST(Bin256Numbers, ConvertDecNumCases) {
    struct Case {
        ExtremNum value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {Value({1, 0}), "256"},
        {Value({255, 255}, {}, false), "-65535"},
        {ExtremNum{}, "0"},
        {Value({0, 0}, {}, false), "0"},
        {Value({0}, {0, 0}, false), "0.0"},
        {Value({2}, {128}, false), "-2.5"},
        {Value({}, {64}), "0.25"},
        {Value({}, {1}), "0.00390625"},
        {Value({5}, {0}), "5.0"},
        {Value({0, 0, 1, 0}), "256"},
        {Value({1}, {0, 128, 0}), "1.001953125"},
    };
    Probe p;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ExtremNum before = c.value;
        EXPECT_EQ(p.ConvertDecNum(c.value), c.text);
        EXPECT_EQ(c.value.StringExpression(), before.StringExpression());
    }
}

TEST(Bin256Numbers, LongFractionIsTruncatedAfter1001Decimals) {
    // 256^-200 = 5^1600 / 10^1600: 481 zeros, then the 1119 digits of 5^1600.
    std::string frac(200, '\0');
    frac.back() = '\1';
    ExtremNum v;
    v.Devided(frac);
    Probe p;
    const std::string text = p.ConvertDecNum(v);
    const std::string five = PowerOfFive(1600);
    ASSERT_EQ(five.size(), 1119u);
    EXPECT_EQ(text, "0." + std::string(481, '0') + five.substr(0, 1001 - 481));
}

TEST(Bin256Numbers, DelNullAndSmallRoutines) {
    Probe p;
    ExtremNum v = Value({0, 0, 5}, {7, 0, 0});
    const ExtremNum r = p.DelNull(v);
    EXPECT_EQ(List(v.IntNum()), V({5}));
    EXPECT_EQ(List(v.Devided()), V({7}));
    EXPECT_EQ(r.StringExpression(), v.StringExpression());

    ExtremNum negZero = Value({0}, {0}, false);
    p.DelNull(negZero);
    EXPECT_TRUE(negZero.IntNum().empty());
    EXPECT_TRUE(negZero.Devided().empty());
    EXPECT_FALSE(negZero.Sign());
    EXPECT_EQ(p.ConvertDecNum(negZero), "0");

    ExtremNum blank;
    blank.Sign(false);
    const ExtremNum fresh = p.DelNull(blank);
    EXPECT_TRUE(fresh.Sign());
    EXPECT_FALSE(blank.Sign());

    EXPECT_EQ(List(p.DelNullString(Digits({0, 0, 3, 0}))), V({3, 0}));
    EXPECT_EQ(p.DelNullString(""), "");
    EXPECT_EQ(p.DelNullString(Digits({0, 0})), "");

    ExtremNum x = p.ConvertExtNum("-2.5");
    EXPECT_EQ(&p.OnlyInt(x), &x);
    EXPECT_EQ(p.ConvertDecNum(x), "-2");
    ExtremNum y = p.ConvertExtNum("-2.5");
    EXPECT_EQ(&p.OnlyDevided(y), &y);
    EXPECT_EQ(p.ConvertDecNum(y), "-0.5");
    EXPECT_EQ(&p.ASign(y), &y);
    EXPECT_EQ(p.ConvertDecNum(y), "0.5");

    const ExtremNum made = p.NewExtremNum("", "", false);
    EXPECT_EQ(List(made.IntNum()), V({0}));
    EXPECT_EQ(List(made.Devided()), V({0}));
    EXPECT_FALSE(made.Sign());
}

TEST(Bin256Numbers, ConvertExtNumBin) {
    Probe p;
    struct Case {
        double value;
        V intDigits;
        V fracDigits;
        bool sign;
    };
    const std::vector<Case> cases = {
        {0, {0}, {}, true},
        {256, {1, 0}, {}, true},
        {1.5, {1}, {128}, true},
        {-2.5, {2}, {128}, false},
        {0.00390625, {0}, {1}, true},
        {1e-5, {0}, {0, 0, 167, 197, 172, 71, 27, 71, 136}, true},
        {4294967296.75, {1, 0, 0, 0, 0}, {192}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const ExtremNum v = p.ConvertExtNumBin(c.value);
        EXPECT_EQ(List(v.IntNum()), c.intDigits);
        EXPECT_EQ(List(v.Devided()), c.fracDigits);
        EXPECT_EQ(v.Sign(), c.sign);
    }
    EXPECT_THROW(p.ConvertExtNumBin(std::numeric_limits<double>::infinity()), platform::RuntimeError);
    EXPECT_THROW(p.ConvertExtNumBin(std::nan("")), platform::RuntimeError);
}

TEST(Bin256Numbers, IntegersRoundTripThroughBase256) {
    std::mt19937_64 rng(20250101);
    Probe p;
    // Lengths around the sizes where the conversions switch from direct to split work.
    std::vector<std::size_t> lengths = {1, 2, 3, 9, 10, 100, 287, 288, 289, 308, 309, 577, 617, 1000, 4321, 10000};
    for (int i = 0; i < 24; ++i) lengths.push_back(1 + rng() % 10000);
    for (std::size_t n : lengths) {
        std::string text = RandomDigits(rng, n);
        if (text.size() > 1 && text[0] == '0') text[0] = '7';
        const bool negative = rng() % 2 == 0;
        const std::string signedText = negative && text != "0" ? "-" + text : text;
        SCOPED_TRACE(n);
        const ExtremNum v = p.ConvertExtNum(signedText);
        EXPECT_TRUE(v.Devided().empty());
        ASSERT_EQ(p.ConvertDecNum(v), signedText);
    }
    // Leading zeros and a negative zero come back in normal form.
    EXPECT_EQ(p.ConvertDecNum(p.ConvertExtNum("000123")), "123");
    EXPECT_EQ(p.ConvertDecNum(p.ConvertExtNum("-0")), "0");
}

TEST(Bin256Numbers, IntegersAgreeWithDigitByDigitConversion) {
    // Horner's rule in decimal limbs, one base-256 digit at a time, as an independent reference.
    std::mt19937_64 rng(99);
    Probe p;
    for (std::size_t n : {1, 4, 127, 128, 129, 512, 1025, 3000}) {
        std::string digits(n, '\0');
        for (char& c : digits) c = char(rng() % 256);
        digits[0] = char(1 + rng() % 255);
        numcore::kernel::Natural reference;
        for (char c : digits) {
            reference = numcore::kernel::MulSmall(reference, 256);
            if (c != 0) {
                reference = numcore::kernel::Add(reference, {static_cast<unsigned char>(c)});
            }
        }
        ExtremNum v;
        v.IntNum(digits);
        SCOPED_TRACE(n);
        const std::string text = p.ConvertDecNum(v);
        ASSERT_EQ(text, numcore::kernel::ToString(reference));
        EXPECT_EQ(p.ConvertExtNum(text).IntNum(), digits);
    }
}

TEST(Bin256Numbers, Base256FractionsRoundTripThroughDecimal) {
    // Up to MaxDevConv + 1 base-256 digits write out in full and read back digit for digit.
    std::mt19937_64 rng(7);
    Probe p;
    for (std::size_t m : {1, 2, 3, 17, 64, 124, 125}) {
        std::string frac(m, '\0');
        for (char& c : frac) c = char(rng() % 256);
        frac.back() = char(rng() % 128 * 2 + 1);  // odd: the expansion needs all 8 * m decimals
        ExtremNum v;
        v.IntNum(Digits({3, 7}));
        v.Devided(frac);
        const std::string text = p.ConvertDecNum(v);
        SCOPED_TRACE(m);
        EXPECT_EQ(text.size(), std::string("775.").size() + 8 * m);
        const ExtremNum back = p.ConvertExtNum(text);
        EXPECT_EQ(List(back.Devided()), List(frac));
        EXPECT_EQ(List(back.IntNum()), V({3, 7}));
    }
}
