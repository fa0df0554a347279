// Binary and hexadecimal conversion: the double forms through 32-bit integers (rounding, overflow,
// progress), the exact forms on numbers of any length checked against a plain long division.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

// Digits of a decimal number in base 16 or 2 by repeated long division, the slow obvious way.
std::string Reference(std::string dec, int base) {
    // Digit values index this table, so it serves both bases; letters come out in upper case,
    // which is why results are compared with upper-case hex.
    const char* chars = "0123456789ABCDEF";
    std::string out;
    while (dec.size() > 1 && dec.front() == '0') dec.erase(0, 1);
    // Each pass divides the whole decimal text by the base and yields one digit, lowest first. For
    // "26" in base 16 the first pass leaves quotient "1" and remainder 10, giving "A"; the second
    // leaves "0" and remainder 1, giving "1A".
    while (!(dec.size() == 1 && dec[0] == '0') && !dec.empty()) {
        std::string q;
        int rem = 0;
        for (char c : dec) {
            rem = rem * 10 + (c - '0');
            // The remainder carried in is below the base, so the quotient here is at most 9 (159 /
            // 16) and fits one decimal digit. Zeros are skipped until the quotient has begun, so
            // it has no leading zeros.
            if (!q.empty() || rem / base) q.push_back(char('0' + rem / base));
            rem %= base;
        }
        // Remainders arrive from the lowest digit up, so each goes in front.
        out.insert(out.begin(), chars[rem]);
        dec = q.empty() ? "0" : q;
    }
    return out.empty() ? "0" : out;
}

// Deterministic decimal digits without a leading zero.
std::string Digits(std::size_t n, std::uint32_t seed) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so a seed gives the same digits on
        // each platform.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        s.push_back(char('0' + (seed >> 24) % 10));
    }
    // A leading zero would be lost in conversion, and the round trip could not return the same
    // text.
    if (s[0] == '0') s[0] = '7';
    return s;
}

// Runs f and returns the number of the RuntimeError it throws, or 0 when it returns normally, so a
// missing error shows up as a mismatch. Other exception types pass through and fail the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

class BaseConversionTest : public EngineTest {};

TEST_F(BaseConversionTest, DigitTextToDouble) {
    auto e = MakeEngine();
    EXPECT_EQ(e->FromBin("1011"), 11);
    EXPECT_EQ(e->FromBin("0"), 0);
    EXPECT_EQ(e->FromBin(""), 0);
    EXPECT_EQ(e->FromHex("FF"), 255);
    EXPECT_EQ(e->FromHex("ff"), 255);
    EXPECT_EQ(e->FromHex("100"), 256);
    EXPECT_EQ(e->FromHex("7FFFFFFF"), 2147483647.0);
    // This is 2^40 - 1: beyond 32 bits, yet still exact in a double.
    EXPECT_EQ(e->FromHex("FFFFFFFFFF"), 1099511627775.0);
    // Past the double's range the sum is infinite; zeros far out do not make it a NaN.
    EXPECT_EQ(e->FromBin(std::string(1100, '0') + "1"), 1);
    EXPECT_TRUE(std::isinf(e->FromBin("1" + std::string(1100, '0'))));
    // Characters that are not digits of the base count nothing.
    EXPECT_EQ(e->FromBin("1-1"), 5);
    EXPECT_EQ(e->FromHex("1G"), 16);
}

TEST_F(BaseConversionTest, DoubleToDigitTextRoundsHalfToEven) {
    struct Case {
        double num;
        const char* bin;
        const char* hex;
    };
    // The sign is dropped. Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and
    // 2147483647.4 still rounds down to the largest value allowed.
    const Case cases[] = {
        {10, "1010", "A"},          {-5, "101", "5"},          {0, "0", "0"},
        {255, "11111111", "FF"},    {4096, "1000000000000", "1000"},
        {-255, "11111111", "FF"},   {2.5, "10", "2"},          {3.5, "100", "4"},
        {0.5, "0", "0"},            {1.5, "10", "2"},          {0.4, "0", "0"},
        {2147483647, "1111111111111111111111111111111", "7FFFFFFF"},
        {-2147483647.4, "1111111111111111111111111111111", "7FFFFFFF"},
    };
    auto e = MakeEngine();
    for (const Case& c : cases) {
        EXPECT_EQ(e->ToBin(c.num), c.bin) << c.num;
        EXPECT_EQ(e->ToHex(c.num), c.hex) << c.num;
    }
}

TEST_F(BaseConversionTest, DoubleFormsOverflowFrom2To31) {
    auto e = MakeEngine();
    // The limit applies after rounding: 2147483647.5 is a tie that goes to the even 2147483648.
    // The limit is also symmetric, so -2147483648 fails although a signed 32-bit integer could
    // hold it.
    for (double v : {2147483648.0, 2147483647.5, -2147483648.0, 1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(ErrorOf([&] { e->ToHex(v); }), platform::errOverflow) << v;
        EXPECT_EQ(ErrorOf([&] { e->ToBin(v); }), platform::errOverflow) << v;
    }
}

TEST_F(BaseConversionTest, ToHexReportsProgressAtEveryDigit) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    EXPECT_EQ(e->ToHex(255), "FF");
    ASSERT_EQ(events.progress.size(), 2u);
    // The figure is the share of the number already divided away, in thousandths. After one digit
    // 255 / 16 = 15 is left, so it is about 941.2; after the second nothing is left and it is
    // 1000.
    EXPECT_FLOAT_EQ(events.progress[0], float((255.0 - 15) * 1000 / 255));
    EXPECT_FLOAT_EQ(events.progress[1], 1000);
    events.progress.clear();
    EXPECT_EQ(e->ToBin(255), "11111111");
    EXPECT_TRUE(events.progress.empty());
}

TEST_F(BaseConversionTest, ExactFormsOfShortNumbers) {
    auto e = MakeEngine();
    EXPECT_EQ(e->ToHexIn("255"), "FF");
    EXPECT_EQ(e->ToHexIn("256.9"), "100");  // the fraction is dropped
    EXPECT_EQ(e->ToHexIn("-26"), "1A");
    EXPECT_EQ(e->ToHexIn("0"), "0");
    EXPECT_EQ(e->ToHexIn(""), "0");
    // An integer part without digits counts as zero, and no sign is kept.
    EXPECT_EQ(e->ToHexIn("-.5"), "0");
    EXPECT_EQ(e->ToHexIn("007"), "7");
    EXPECT_EQ(e->ToBinIn("6"), "110");
    EXPECT_EQ(e->ToBinIn("-6.99"), "110");
    EXPECT_EQ(e->ToBinIn("0"), "0");
    EXPECT_EQ(e->FromBinIn("1011"), "11");
    EXPECT_EQ(e->FromBinIn(""), "0");
    EXPECT_EQ(e->FromBinIn("000"), "0");
    EXPECT_EQ(e->FromHexIn("ff"), "255");
    EXPECT_EQ(e->FromHexIn("1A"), "26");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(BaseConversionTest, ExactFormsGoPast32Bits) {
    auto e = MakeEngine();
    EXPECT_EQ(e->FromHexIn("80000000"), "2147483648");
    EXPECT_EQ(e->FromHexIn("FFFFFFFFFFFFFFFF"), "18446744073709551615");
    EXPECT_EQ(e->FromBinIn(std::string(64, '1')), "18446744073709551615");
    EXPECT_EQ(e->FromBinIn("1" + std::string(32, '0')), "4294967296");
    EXPECT_EQ(e->ToHexIn("2147483648"), "80000000");
    // 2^64 is the first value that needs a seventeenth hex digit.
    EXPECT_EQ(e->ToHexIn("18446744073709551616"), "10000000000000000");
    EXPECT_EQ(e->ToBinIn("4294967296"), "1" + std::string(32, '0'));
}

TEST_F(BaseConversionTest, LongNumbersRoundTripExactly) {
    auto e = MakeEngine();
    // 10^199 and 10^200 - 1 are the extremes of 200 digits, with long runs of zeros and of nines.
    std::vector<std::string> numbers = {"1" + std::string(199, '0'), std::string(200, '9')};
    for (std::uint32_t seed = 1; seed <= 6; ++seed) numbers.push_back(Digits(200, seed));
    // Long enough for the conversion to split the number at powers of the base.
    numbers.push_back(Digits(1500, 99));
    for (const std::string& n : numbers) {
        SCOPED_TRACE(n.substr(0, 20) + "... (" + std::to_string(n.size()) + " digits)");
        const std::string hex = e->ToHexIn(n);
        const std::string bin = e->ToBinIn(n);
        EXPECT_EQ(hex, Reference(n, 16));
        EXPECT_EQ(bin, Reference(n, 2));
        EXPECT_EQ(e->FromHexIn(hex), n);
        EXPECT_EQ(e->FromBinIn(bin), n);
        std::string lower = hex;
        // The cast matters because std::tolower is undefined for negative char values.
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(e->FromHexIn(lower), n);
        EXPECT_EQ(e->ToHexIn("-" + n + ".123"), hex);
    }
}

TEST_F(BaseConversionTest, ToHexInReportsProgressAsItChangesAndEnds) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    EXPECT_EQ(e->ToHexIn("255"), "FF");
    ASSERT_EQ(events.progress.size(), 2u);
    EXPECT_FLOAT_EQ(events.progress[0], float((255.0 - 15) * 1000 / 255));
    EXPECT_FLOAT_EQ(events.progress[1], 1000);
    ASSERT_FALSE(events.active.empty());
    // The last activity text is empty, so a listener can tell that the conversion has ended.
    EXPECT_EQ(events.active.back(), "");

    events.progress.clear();
    const std::string n = Digits(400, 5);
    const std::string hex = e->ToHexIn(n);
    // An event where the figure moves, none for the digits after it has reached 1000.
    ASSERT_FALSE(events.progress.empty());
    // The events carry floats, whose spacing just below 1000 is about 0.00006. Each hex digit
    // shrinks the rest sixteenfold, so the figure settles at 1000 after a handful of digits, while
    // the text has over 300.
    EXPECT_LT(events.progress.size(), hex.size());
    for (std::size_t i = 0; i < events.progress.size(); ++i) {
        EXPECT_GE(events.progress[i], 0);
        EXPECT_LE(events.progress[i], 1000);
        // Strict growth also rules out repeated events with an unchanged figure.
        if (i > 0) EXPECT_GT(events.progress[i], events.progress[i - 1]);
    }
    // The first digit takes one sixteenth off: (x0 - x0/16) / x0.
    EXPECT_NEAR(events.progress.front(), 937.5, 0.01);
    EXPECT_FLOAT_EQ(events.progress.back(), 1000);

    events.progress.clear();
    EXPECT_EQ(e->ToBinIn("255"), "11111111");
    EXPECT_TRUE(events.progress.empty());
}

TEST_F(BaseConversionTest, StopDuringToHexInGivesNoPartialDigits) {
    auto e = MakeEngine();
    int seen = 0;
    e->ConnectProgressChange([&](float) {
        // The stop is sent from inside the progress handler, while the conversion is still
        // running.
        if (++seen == 3) e->Active("STOP");
    });
    EXPECT_EQ(e->ToHexIn(Digits(200, 3)), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    // The count staying at 3 shows that no further progress is reported once the stop is set.
    EXPECT_EQ(seen, 3);

    // Started while stopped: nothing is converted.
    EXPECT_EQ(e->FromHexIn("FF"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    e->Active("");
    EXPECT_EQ(e->FromHexIn("FF"), "255");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(BaseConversionTest, TextThatIsNoNumberFailsTheCall) {
    auto e = MakeEngine();
    for (const char* bad : {"12a", "1E+20", " 5", "--5", "1,5"}) {
        EXPECT_EQ(ErrorOf([&] { e->ToHexIn(bad); }), platform::errTypeMismatch) << bad;
        // The status is set even though the call leaves by an exception.
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << bad;
        EXPECT_EQ(ErrorOf([&] { e->ToBinIn(bad); }), platform::errTypeMismatch) << bad;
    }
    // Only the integer part is read, so text after the point does not matter.
    EXPECT_EQ(e->ToHexIn("16.x"), "10");
}

}  // namespace
}  // namespace numcore::testing
