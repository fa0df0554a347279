#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numcore/split/Splitting.h"

namespace {

using Tokens = std::vector<std::string>;

// Tokens from index 1 (element 0 must be empty).
Tokens From1(const Tokens& list) {
    EXPECT_FALSE(list.empty());
    if (list.empty()) return {};
    EXPECT_EQ(list[0], "");
    return Tokens(list.begin() + 1, list.end());
}

struct SplitCase {
    const char* text;
    Tokens tokens;
};

TEST(SplitExpression, CutsAtOperatorsBracketsAndCommas) {
    const SplitCase cases[] = {
        {"2*(3+4)", {"2", "*", "(", "3", "+", "4", ")"}},
        {"-5+3", {"-", "5", "+", "3"}},
        {"max(1,2)", {"max", "(", "1", ",", "2", ")"}},
        {"3--2", {"3", "-", "-", "2"}},
        {"a\\b^c/d", {"a", "\\", "b", "^", "c", "/", "d"}},
        {" two words ", {" two words "}},
        {"", {""}},
        {"+", {"+"}},
        {"((", {"(", "("}},
        {"sin(x)*2", {"sin", "(", "x", ")", "*", "2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(From1(numcore::SplitExpression(c.text)), c.tokens) << c.text;
}

TEST(SplitExpression, SignedExponentStaysInItsNumber) {
    // A sign belongs to the number when it follows the E of digits (one point at most) and a
    // digit follows it; after a name or before a non-digit it is an operator.
    const SplitCase cases[] = {
        // RULED: split off, 1E-5 would read as 1E minus 5, that is -4.
        {"1E-5", {"1E-5"}},
        {"2.5e+7", {"2.5e+7"}},
        {"-1.6E-19", {"-", "1.6E-19"}},
        {"2*1E-2", {"2", "*", "1E-2"}},
        {"ln(1E-2)", {"ln", "(", "1E-2", ")"}},
        {"max(.5e-3,7.E+1)", {"max", "(", ".5e-3", ",", "7.E+1", ")"}},
        {"1E-5-1E+5", {"1E-5", "-", "1E+5"}},
        {"1.60693804425899E+60", {"1.60693804425899E+60"}},
        {"5\x96" "3E\x96" "2", {"5", "-", "3E-2"}},
        {"e-1", {"e", "-", "1"}},
        {"2*e-1", {"2", "*", "e", "-", "1"}},
        {"x1e-2", {"x1e", "-", "2"}},
        {"1E-x", {"1E", "-", "x"}},
        {"1E--5", {"1E", "-", "-", "5"}},
        {".e-1", {".e", "-", "1"}},
        {"1.2.3e-1", {"1.2.3e", "-", "1"}},
        {"1e5-3", {"1e5", "-", "3"}},
        {"1E-", {"1E", "-"}},
    };
    for (const auto& c : cases) EXPECT_EQ(From1(numcore::SplitExpression(c.text)), c.tokens) << c.text;
}

TEST(SplitExpression, EnDashCountsAsMinus) {
    // byte 150 of the single-byte code page, and U+2013 in UTF-8
    EXPECT_EQ(numcore::SplitExpression("5\x96" "3"), numcore::SplitExpression("5-3"));
    EXPECT_EQ(numcore::SplitExpression("5\xE2\x80\x93" "3"), numcore::SplitExpression("5-3"));
    // A byte 150 inside a UTF-8 character is that character, not a dash.
    EXPECT_EQ(From1(numcore::SplitExpression("x\xC4\x96" "1")), (Tokens{"x\xC4\x96" "1"}));
}

TEST(SplitFactors, OnlyFactorOperators) {
    EXPECT_EQ(From1(numcore::SplitFactors("2*x/y")), (Tokens{"2", "*", "x", "/", "y"}));
    EXPECT_EQ(From1(numcore::SplitFactors("a+b*(c)\\d")), (Tokens{"a+b", "*", "(c)", "\\", "d"}));
    EXPECT_EQ(From1(numcore::SplitFactors("")), (Tokens{""}));
}

struct ListSource : numcore::TokenSource {
    Tokens list;
    std::int32_t Count() const override { return list.empty() ? 0 : static_cast<std::int32_t>(list.size()) - 1; }
    std::string Item(std::int32_t i) const override { return list.at(static_cast<std::size_t>(i)); }
};

TEST(GroupTerms, SignsAreTermsOfTheirOwn) {
    const struct {
        Tokens tokens;  // with element 0
        Tokens terms;   // with element 0
    } cases[] = {
        {{"", "a", "*", "b", "+", "c"}, {"", "a*b", "+", "c"}},
        {{"", "-", "a"}, {"", "", "-", "a"}},
        {{"", "+", "a", "+"}, {"", "", "+", "a", "+"}},
        {{"", "a", "-", "-", "b"}, {"", "a", "-", "", "-", "b"}},
        {{"", "x", "^", "2", "-", "3", "*", "x"}, {"", "x^2", "-", "3*x"}},
        {{""}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numcore::GroupTermsOfList(c.tokens), c.terms);
        ListSource src;
        src.list = c.tokens;
        EXPECT_EQ(numcore::GroupTerms(src), c.terms);
    }
}

TEST(GroupTerms, ElementZeroIsIgnored) {
    EXPECT_EQ(numcore::GroupTermsOfList({"junk", "a", "+", "b"}), (Tokens{"", "a", "+", "b"}));
}

TEST(GroupTerms, OfSplitText) {
    EXPECT_EQ(numcore::GroupTermsOfList(numcore::SplitExpression("3*x^2-2*x+1")),
              (Tokens{"", "3*x^2", "-", "2*x", "+", "1"}));
}

}  // namespace
