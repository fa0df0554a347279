// The evaluator's short exact arithmetic against the engine's operations on the same texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numcore/engine/NumCore.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/ShortExact.h"

namespace {

using numcore::shortexact::Rules;

// What the evaluator makes of the engine's answer: zero, which the engine writes as empty text, is "0".
std::string ByEngine(numcore::NumCore& e, std::uint8_t code, const std::string& l, const std::string& r,
                     const Rules& rules) {
    e.DelMoreExist(rules.cutProducts);
    e.DelMoreMuch(rules.productDigits);
    std::string out;
    switch (code) {
        case 1: out = e.SummIn(l, r, false); break;
        case 2: out = e.MinusIn(l, r, false); break;
        case 3: out = e.MuchIn(l, r, false); break;
        case 4: out = e.DevideIn(l, r, 0, false); break;
        case 5: out = e.DevideIn(l, r, rules.quotientDigits, false); break;
        default: out = numcore::builtins::Power(e, l, r); break;
    }
    return out.empty() ? "0" : out;
}

std::string Digits(std::mt19937& g, int n, bool leadingNonZero) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const int lo = i == 0 && leadingNonZero ? 1 : 0;
        s += static_cast<char>('0' + std::uniform_int_distribution<int>(lo, 9)(g));
    }
    return s;
}

// A number in normal form with up to `most` integer and `most` fraction digits.
std::string RandomNumber(std::mt19937& g, int most) {
    const int integer = std::uniform_int_distribution<int>(0, most)(g);
    const int fraction = std::uniform_int_distribution<int>(0, most)(g);
    std::string s = integer == 0 ? "0" : Digits(g, integer, true);
    if (fraction > 0) {
        std::string f = Digits(g, fraction, false);
        f.back() = static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(g));
        s += "." + f;
    }
    if (s != "0" && std::uniform_int_distribution<int>(0, 2)(g) == 0) s.insert(0, "-");
    return s;
}

const Rules kRules[] = {
    {false, 0, 20}, {true, 2, 20}, {true, 0, 0}, {true, -1, -3}, {false, 0, 1}, {false, 0, 38}, {true, 5, 7},
};

TEST(ShortExact, GivesTheEnginesTextWheneverItAnswers) {
    std::vector<std::string> operands = {
        "0", "1", "-1", "2", "10", "-10", "0.5", "-0.5", "0.1", "3.5", "12.25", "-98765.4321", "0.000001234",
        "3.14159265358979", "99999999999999999999", "0.00000000000000000001", "1234567890123456789012345678901234567",
        "-1234567.89012345678901234567890123456", "7", "9", "13.25", "109.25", "100", "0.25", "-4", "123456789.125",
    };
    std::mt19937 g(20261216);
    for (int i = 0; i < 120; ++i) operands.push_back(RandomNumber(g, i < 60 ? 12 : 24));
    const std::vector<std::string> exponents = {"0", "1", "2", "3", "5", "7", "12", "19", "38", "39", "100", "2.5", "-2"};
    numcore::NumCore e;
    e.NumberType(numcore::Extrem10);
    std::size_t answered = 0;
    for (const Rules& rules : kRules) {
        for (std::uint8_t code = 1; code <= 6; ++code) {
            const std::vector<std::string>& rights = code == 6 ? exponents : operands;
            for (std::size_t i = 0; i < operands.size(); ++i) {
                for (std::size_t j = code == 6 ? 0 : i % 3; j < rights.size(); j += code == 6 ? 1 : 3) {
                    const std::string& l = operands[i];
                    const std::string& r = rights[j];
                    std::string quick = "untouched";
                    if (!numcore::shortexact::Apply(code, l, r, rules, quick)) {
                        EXPECT_EQ(quick, "untouched");
                        continue;
                    }
                    ++answered;
                    ASSERT_EQ(quick, ByEngine(e, code, l, r, rules))
                        << l << " op " << int(code) << " " << r << " (cut " << rules.cutProducts << " to "
                        << rules.productDigits << ", quotients to " << rules.quotientDigits << ")";
                }
            }
        }
    }
    // Most operands are short: the comparison above is not an empty one.
    EXPECT_GT(answered, 20000u);
}

TEST(ShortExact, AnswersShortOperandsAndLeavesTheRestToTheEngine) {
    const Rules rules{false, 0, 20};
    struct Case {
        std::uint8_t code;
        const char *left, *right;
        const char* expected;  // null: left to the engine
    } cases[] = {
        {1, "12.25", "3.5", "15.75"},
        {2, "3.5", "3.5", "0"},
        {2, "-0.5", "0.25", "-0.75"},
        {3, "28", "0.5", "14"},
        {3, "-2", "0", "0"},
        {4, "-7", "2", "-3"},
        {4, "12.25", "1", "12"},     // RULED: a whole quotient by 1 is the whole part, as by any divisor
        {5, "12.25", "1", "12.25"},  // a divisor of 1 gives the dividend as it stands
        {5, "7", "109.25", "0.0640732265446224256292"},
        {5, "1", "3", "0.33333333333333333333"},
        // Trailing zeros of coefficients wider than a word go.
        {1, "0.1234567890123456789012345", "0.0000000000000000000000005", "0.123456789012345678901235"},
        {2, "12345678901234567890.5", "0.5", "12345678901234567890"},
        {3, "-98765432109876543210.25", "4", "-395061728439506172841"},
        {5, "1", "0", nullptr},       // the evaluator's division-by-zero error
        {1, "007", "1", nullptr},     // not in normal form
        {1, "1.50", "1", nullptr},
        {1, "-0", "1", nullptr},
        {1, ".5", "1", nullptr},
        {1, "5.", "1", nullptr},
        {1, "1E5", "1", nullptr},
        {1, "pi", "1", nullptr},
        {1, "123456789012345678901234567890123456789", "1", nullptr},  // 39 digits
        {3, "12345678901234567890", "1234567890123456789", nullptr},   // a product of 39 digits
        {6, "-1.5", "3", "-3.375"},
        {6, "12.25", "0", "1"},
        {6, "2", "0.5", nullptr},                                      // a root
        {6, "2", "-1", nullptr},                                       // a quotient
        {6, "2", "127", nullptr},                                      // beyond 38 digits
    };
    for (const Case& c : cases) {
        std::string out;
        const bool answered = numcore::shortexact::Apply(c.code, c.left, c.right, rules, out);
        EXPECT_EQ(answered, c.expected != nullptr) << c.left << " " << int(c.code) << " " << c.right;
        if (answered && c.expected) EXPECT_EQ(out, c.expected) << c.left << " " << int(c.code) << " " << c.right;
    }
}

}  // namespace
