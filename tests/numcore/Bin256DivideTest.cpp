#include <filesystem>
// Base-256 division, remainder and rounding.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Bin256Probe.h"
#include "EngineTestSupport.h"
#include "platform/RuntimeError.h"
#include "support/RuntimeErrorOf.h"

using namespace bin256test;
using V = std::vector<int>;

namespace {

std::string Quotient(const std::string& a, const std::string& b, std::int32_t exact) {
    Probe p;
    p.FirstNum(a);
    p.SecondNum(b);
    return p.DevideIn(exact);
}

std::string Remainder(const std::string& a, const std::string& b) {
    Probe p;
    p.FirstNum(a);
    p.SecondNum(b);
    return p.ModIn();
}

}  // namespace

TEST(Bin256Divide, QuotientDigits) {
    struct Case {
        const char* a;
        const char* b;
        std::int32_t exact;
        V intDigits;
        V fracDigits;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"7", "2", 0, {3}, {}, "3"},                    // truncated
        {"1", "2", 1, {}, {128}, "0.5"},
        {"1", "2", 5, {}, {128}, "0.5"},                // the extension stops at a zero remainder
        {"1", "3", 2, {}, {85, 85}, "0.3333282470703125"},
        {"1", "256", 0, {}, {1}, "0.00390625"},         // a longer divisor gives a fraction digit
        {"1.5", "0.5", 0, {3}, {}, "3"},
        {"131072", "2", 0, {1, 0, 0}, {}, "65536"},     // trailing zero digits keep their places
        {"2.00390625", "2", 0, {1}, {0}, "1.0"},        // the dividend's own fraction digit stays
        {"0.5", "3", 0, {}, {42}, "0.1640625"},
        {"0", "3", 4, {}, {}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " exact " + std::to_string(c.exact));
        Probe p;
        ExtremNum a = p.ConvertExtNum(c.a);
        ExtremNum b = p.ConvertExtNum(c.b);
        const ExtremNum r = p.DivideExtrem(a, b, c.exact);
        EXPECT_EQ(List(r.IntNum()), c.intDigits);
        EXPECT_EQ(List(r.Devided()), c.fracDigits);
        EXPECT_EQ(Quotient(c.a, c.b, c.exact), c.text);
    }
}

TEST(Bin256Divide, DivisorOneGivesTheDividendAsItIs) {
    EXPECT_EQ(Quotient("2.0", "1", 3), "2.0");
    EXPECT_EQ(Quotient("-5", "1.0", 3), "-5");
}

TEST(Bin256Divide, NegativeOperandsKeepTheRequestedDigits) {
    // The sign is the quotient's; the digits asked for are the same as for the magnitudes.
    EXPECT_EQ(Quotient("-7", "2", 3), "-3.5");
    EXPECT_EQ(Quotient("7", "-2", 3), "-3.5");
    EXPECT_EQ(Quotient("-7", "-2", 3), "3.5");
    EXPECT_EQ(Quotient("-1", "2", 1), "-0.5");
    EXPECT_EQ(Quotient("-7", "2", 0), "-3");
    EXPECT_EQ(Quotient("-1", "3", 0), "0");  // a zero quotient has no sign
}

TEST(Bin256Divide, ZeroDivisorIsDivisionByZero) {
    for (const char* zero : {"0", "-0", "0.0", "", "000"}) {
        SCOPED_TRACE(zero);
        Probe p;
        p.FirstNum("7");
        p.SecondNum(zero);
        EXPECT_EQ(RuntimeErrorOf([&] { p.DevideIn(5); }), platform::errDivisionByZero);
        EXPECT_TRUE(p.LastFailed());
        EXPECT_FALSE(p.Busy());
    }
}

// RULED: a negative dividend gives a negative remainder, as in the decimal modes (the same key
// must not give -8 there and 8 here); the divisor's sign plays no part.
TEST(Bin256Divide, TrueRemainders) {
    struct Case {
        const char* a;
        const char* b;
        const char* r;
    };
    const std::vector<Case> cases = {
        {"7", "2", "1"},     {"512", "256", "0"},   {"1000", "7", "6"},   {"-7", "2", "-1"},
        {"7", "-2", "1"},    {"7", "1", "0"},       {"3", "3", "0"},      {"131072", "3", "2"},
        {"5", "300", "5"},   // a shorter dividend is its own remainder
        {"2.5", "2", "0.5"}, {"7", "2.5", "2"},     {"0.75", "0.5", "0.25"}, {"-7.5", "-2", "-1.5"},
        {"0", "9", "0"},     {"65535.5", "256", "255.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " mod " + c.b);
        EXPECT_EQ(Remainder(c.a, c.b), c.r);
    }
}

class Bin256ModFailure : public numcore::testing::EngineTest {};

TEST_F(Bin256ModFailure, ZeroDivisorIsReportedAsDivisionByZero) {
    messages_.SetAnswer(platform::MessageAnswer::Cancel);
    Probe p;
    p.FirstNum("7");
    p.SecondNum("0");
    EXPECT_EQ(p.ModIn(), "0");
    EXPECT_TRUE(p.LastFailed());
    EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user

    // The next good call is a result again.
    p.SecondNum("4");
    EXPECT_EQ(p.ModIn(), "3");
    EXPECT_FALSE(p.LastFailed());
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

TEST(Bin256Round, Digits) {
    struct Case {
        V intDigits;
        V fracDigits;
        bool sign;
        std::int32_t exact;
        V wantInt;
        V wantFrac;
    };
    const std::vector<Case> cases = {
        {{1}, {127, 200}, true, 1, {1}, {128}},
        {{1}, {127, 100}, true, 1, {1}, {127}},
        {{3, 200}, {}, true, -1, {4, 0}, {}},
        {{2}, {128}, true, 0, {3}, {}},
        {{2}, {127}, true, 0, {2}, {}},
        {{2}, {77}, true, 2, {2}, {77}},               // fewer digits than asked: unchanged
        {{1}, {200}, false, 0, {2}, {}},               // the magnitude rounds; the sign stays
        {{255, 200}, {}, true, -1, {1, 0, 0}, {}},     // the carry lengthens the integer part
        {{1}, {255, 200}, true, 1, {2}, {0}},          // a carry out of the fraction reaches it too
        {{255}, {255, 255, 128}, true, 2, {1, 0}, {0, 0}},
        {{}, {200}, true, 0, {1}, {}},
        {{5}, {}, true, -3, {}, {}},                    // far below half the place: zero
        {{200}, {}, true, -1, {1, 0}, {}},
    };
    for (const auto& c : cases) {
        Probe p;
        ExtremNum x = Value({}, {}, c.sign);
        x.IntNum(std::string(c.intDigits.begin(), c.intDigits.end()));
        x.Devided(std::string(c.fracDigits.begin(), c.fracDigits.end()));
        std::int32_t exact = c.exact;
        const auto r = p.CircleExtrem(x, exact);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(List(r->IntNum()), c.wantInt) << "exact " << c.exact;
        EXPECT_EQ(List(r->Devided()), c.wantFrac) << "exact " << c.exact;
        EXPECT_EQ(r->Sign(), c.sign);
        EXPECT_EQ(exact, c.exact < 0 ? -c.exact : c.exact);
    }
}

TEST(Bin256Round, PublicOperation) {
    Probe p;
    p.FirstNum("-1.75");
    p.SecondNum("not used");  // read as every operation reads it
    EXPECT_EQ(RuntimeErrorOf([&] { p.CircleIn(0); }), platform::errTypeMismatch);
    p.SecondNum("0");
    EXPECT_EQ(p.CircleIn(0), "-2");
    p.FirstNum("1.99999");
    EXPECT_EQ(p.CircleIn(1), "2.0");
    p.FirstNum("1000");  // [3, 232]
    EXPECT_EQ(p.CircleIn(-1), "1024");
    EXPECT_FALSE(p.LastFailed());
}

TEST(Bin256Divide, AgreesWithExactReference) {
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/bin256/division.txt");
    ASSERT_TRUE(in) << "missing fixture";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string op, a, b, digits, expected;
        std::getline(fields, op, '\t');
        std::getline(fields, a, '\t');
        std::getline(fields, b, '\t');
        std::getline(fields, digits, '\t');
        std::getline(fields, expected, '\t');
        SCOPED_TRACE(op + " " + a.substr(0, 40) + " " + b.substr(0, 40) + " " + digits);
        const std::int32_t n = std::stoi(digits);
        Probe p;
        p.FirstNum(a);
        p.SecondNum(b);
        std::string got;
        if (op == "/") {
            got = p.DevideIn(n);
        } else if (op == "%") {
            got = p.ModIn();
        } else if (op == "^") {
            p.DevExact(n);
            p.RadExact(n);
            got = p.StepIn();
        } else if (op == "root") {
            got = p.RadicalIn(n);
        } else {
            got = p.LogarifmIn(n);
        }
        ASSERT_EQ(got, expected);
        EXPECT_FALSE(p.LastFailed());
        ++checked;
    }
    EXPECT_GT(checked, 200);
}
