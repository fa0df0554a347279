#include <gtest/gtest.h>

#include "SolverHome.h"
#include "components/solver/app/Program.h"
#include "components/solver/polynom/PolynomRoots.h"
#include "platform/Conversions.h"

using namespace solver;

namespace {

class PolynomRootsTest : public SolverHome {
protected:
    PolynomRootsTest() : program(settings) { StartUp(program); }
    PolynomRootsResult Roots(const std::string& formula, const std::string& begin, const std::string& end,
                             numcore::fnNumberType mode = numcore::Normal, int halvings = 30) {
        return PolynomRoots(formula, begin, end, halvings, mode, *program.Engine);
    }
    static std::vector<double> Values(const PolynomRootsResult& r) {
        std::vector<double> v;
        for (const auto& root : r.roots) v.push_back(platform::Val(root));
        return v;
    }
    Program program;
};

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance,
                const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " root " << i;
}

}  // namespace

// Only pieces where the polynomial changes sign, or is 0 at an end, hold a root; the critical
// points are sorted and only those inside the interval cut it.
TEST_F(PolynomRootsTest, RootsOnTheInterval) {
    const struct {
        const char* formula;
        const char* begin;
        const char* end;
        std::vector<double> roots;
    } cases[] = {
        {"x^2-3*x+2", "0", "5", {1, 2}},
        {"x^3-6*x^2+11*x-6", "0", "5", {1, 2, 3}},
        {"x^3-3*x+3", "-5", "5", {-2.1038034}},  // one real root, two critical points
        {"x^2+1", "-5", "5", {}},
        {"x^2-4", "1", "5", {2}},  // the critical point 0 lies outside
        {"x^2-4", "5", "1", {2}},  // the ends in either order
        {"x^2-4", "-1", "1", {}},
        {"x^4-5*x^2+4", "-3", "3", {-2, -1, 1, 2}},
        {"2*x-4", "0", "5", {2}},
        {"2*x-4", "3", "5", {}},
    };
    for (const auto& c : cases) {
        const auto r = Roots(c.formula, c.begin, c.end);
        EXPECT_EQ(r.status, PolynomStatus::Solved) << c.formula;
        ExpectNear(Values(r), c.roots, 1e-6, c.formula);
    }
}

TEST_F(PolynomRootsTest, ZerosAtTheEndsAndExactRoots) {
    // The ends are roots themselves; each is reported once.
    EXPECT_EQ(Roots("x^2-1", "-1", "1").roots, (std::vector<std::string>{"-1", "1"}));
    // A linear polynomial is solved directly.
    EXPECT_EQ(Roots("2*x-4", "0", "5").roots, (std::vector<std::string>{"2"}));
    // One halving gives the midpoint of the piece.
    EXPECT_EQ(Roots("x-1", "0", "4").roots, (std::vector<std::string>{"1"}));
    EXPECT_EQ(Roots("x^3-x-6", "0", "4", numcore::Normal, 1).roots, (std::vector<std::string>{"2"}));
}

TEST_F(PolynomRootsTest, TheExactModeBisectsInDecimals) {
    const auto r = Roots("x^3-6*x^2+11*x-6", "0", "5", numcore::Extrem10, 25);
    EXPECT_EQ(r.status, PolynomStatus::Solved);
    ExpectNear(Values(r), {1, 2, 3}, 1e-6, "exact");
    for (const auto& root : r.roots) EXPECT_EQ(root.find('E'), std::string::npos) << root;
}

// A double or triple root is a root of the derivative where p is 0 within its evaluation
// bound, in every mode; it shows the digits its bracket pins (0, not a tiny number beside it).
TEST_F(PolynomRootsTest, DoubleAndTripleRootsInEveryMode) {
    const struct {
        const char* formula;
        std::vector<std::string> roots;
    } cases[] = {
        {"x^3-8*x^2", {"0", "8"}},                 // double root at 0
        {"x^4-8*x^3", {"0", "8"}},                 // triple root at 0
        {"x^3-6*x^2+12*x-8", {"2"}},               // triple root at 2
        {"x^3-3*x+2", {"-2", "1"}},                // double root at 1
        {"x^2+0.0000000001", {}},                  // a minimum just above 0 is no root
        {"x^2-0.0000000001", {"-0.00001", "0.00001"}},
    };
    for (const auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256})
        for (const auto& c : cases) {
            const auto r = Roots(c.formula, "-10.5", "10.5", mode, 60);
            EXPECT_EQ(r.status, PolynomStatus::Solved) << c.formula;
            EXPECT_EQ(r.roots, c.roots) << c.formula << " in mode " << int(mode);
        }
    // Where the double root is irrational, its digits are right in the exact modes.
    const auto r = Roots("x^4-4*x^2+4", "0", "3", numcore::Extrem10, 60);
    ASSERT_EQ(r.roots.size(), 1u);
    EXPECT_EQ(r.roots[0].substr(0, 20), "1.414213562373095048");
    ExpectNear(Values(Roots("x^4-4*x^2+4", "0", "3", numcore::Normal, 60)), {1.4142135623730951}, 1e-14, "ordinary");
}

// RULED: the ordinary mode's roots show their 15 digits whatever halvings are typed (10 halvings
// showed 1.415, the digits of their last bracket), and close roots show only right digits: in
// doubles (x-1)(x-1.000001) gave 0.999999999632372 and 1.00000100016385 (python3 fractions).
TEST_F(PolynomRootsTest, OrdinaryRootsShowTheirFifteenDigits) {
    const struct {
        const char* formula;
        std::vector<std::string> roots;
    } cases[] = {
        {"x^2-2", {"-1.4142135623731", "1.4142135623731"}},  // ±1.41421356237309504…
        {"x^2-2.000001*x+1.000001", {"1", "1.000001"}},
        {"x^2-2*x+0.999999999999", {"0.999999", "1.000001"}},
        // 1.00000000050000000037…, 1.99999999899999999999…, 3.00000000049999999962…
        {"x^3-6*x^2+11*x-6.000000001", {"1.0000000005", "1.999999999", "3.0000000005"}},
    };
    for (const auto& c : cases) {
        const auto r = Roots(c.formula, "-2", "4", numcore::Normal, 10);
        EXPECT_EQ(r.status, PolynomStatus::Solved) << c.formula;
        EXPECT_EQ(r.roots, c.roots) << c.formula;
    }
}

TEST_F(PolynomRootsTest, WhatIsNoPolynomialIsRefused) {
    for (const char* formula : {"(x-1)*(x-2)", "", "x*y-1", "x^0.5-2", "x^-1+x"})
        EXPECT_EQ(Roots(formula, "0", "5").status, PolynomStatus::NotPolynomial) << formula;
    EXPECT_EQ(Roots("7", "0", "5").status, PolynomStatus::Constant);
}

TEST(PolynomHalvings, TypedCountWithinItsRange) {
    const std::pair<const char*, int> cases[] = {{"20", 20}, {"2.5", 2}, {"0", 1}, {"-3", 1}, {"abc", 1},
                                                 {"40000", 32767}};
    for (const auto& [text, want] : cases) EXPECT_EQ(HalvingsOf(text), want) << text;
}
