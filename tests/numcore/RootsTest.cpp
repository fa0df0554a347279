/*
 * Runs RadicalIn against known roots with both of its methods: the default digit search, and the
 * quick one chosen with IsQuickRadical. Results are compared as strings, so the number of digits
 * counts as much as the value, and roots are cut off, not rounded. The method flag, the command
 * and the active state stay on the engine between calls, so a test that reuses one engine sets or
 * clears them before the next run. Cancelling and pausing are driven from inside a running root,
 * through the yield hook or a progress handler.
 */
#include <string>

#include "EngineTestSupport.h"
#include "PowersCases.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"

namespace numcore::testing {
namespace {

using RootsTest = EngineTest;

// One call and its expected text. The exact field is the digit count handed to RadicalIn; how many
// digits come back depends on the method.
struct Case {
    const char* radicand;
    const char* degree;
    int exact;
    const char* root;
};

TEST_F(RootsTest, DigitSearchGivesExactPlusOneDigits) {
    auto e = MakeEngine();
    // With exact 3 the root of 2 has four fraction digits, 1.4142; with exact 0 there is no
    // fraction at all, so 5 gives 2 and 0.5 gives 0. Whole roots such as 12 come without a
    // fraction, but 0.25 keeps its padding as 0.500. A comma is taken as the decimal separator.
    const Case cases[] = {
        {"100", "2", 5, "10"},     {"27", "3", 5, "3"},       {"2", "2", 3, "1.4142"}, {"30", "3", 2, "3.107"},
        {"0.25", "2", 2, "0.500"}, {"5", "2", 0, "2"},        {"144", "2", 3, "12"},   {"144.00", "2", 3, "12"},
        {"1", "7", 4, "1"},        {"0", "2", 3, "0.0000"},   {"0.5", "2", 0, "0"},    {"2,25", "2", 1, "1.50"},
        {"10", "100", 3, "1.0232"}, {"8", "99999999999999999999999", 0, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(e->RadicalIn(c.radicand, c.degree, c.exact), c.root) << c.radicand << " root " << c.degree;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

TEST_F(RootsTest, QuickMethodGivesExactlyExactDigits) {
    auto e = MakeEngine();
    e->IsQuickRadical(true);
    // An exact root drops its padding here: 0.25 gives 0.5. Zeros that remain mean the root was
    // cut: 10001 gives 100.00 (100.00499...), and the square of 12345678901234567890123 plus one
    // gives that number with five zeros. A zero radicand gives an empty string, still with status
    // Ok.
    const Case cases[] = {
        {"144", "2", 3, "12"}, {"2", "2", 3, "1.414"}, {"2", "2", 0, "1"},   {"10001", "2", 2, "100.00"},
        {"0.25", "2", 3, "0.5"}, {"30", "3", 2, "3.10"}, {"0", "3", 4, ""},
        {"152415787532388367504942236884722755800955129", "2", 5, "12345678901234567890123"},
        {"152415787532388367504942236884722755800955130", "2", 5, "12345678901234567890123.00000"},
        {"1.000000000000000000003000000000000000000003000000000000000000001", "3", 30, "1.000000000000000000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(e->RadicalIn(c.radicand, c.degree, c.exact), c.root) << c.radicand << " root " << c.degree;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

TEST_F(RootsTest, NegativeRadicandsAndBadDegrees) {
    auto e = MakeEngine();
    for (bool quick : {false, true}) {
        e->IsQuickRadical(quick);
        EXPECT_EQ(e->RadicalIn("-8", "3", 4), "-2");
        // Negative roots are cut toward zero: the cube root of -2 is -1.25992..., so three digits
        // give -1.259, where rounding down would give -1.260.
        EXPECT_EQ(e->RadicalIn("-2", "3", 3), quick ? "-1.259" : "-1.2599");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        for (const char* degree : {"0", "", "-2", "0.0"}) {
            EXPECT_EQ(e->RadicalIn("16", degree, 2), "");
            EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << degree;
            EXPECT_EQ(e->LastErrorNumber(), 5);
        }
        EXPECT_EQ(e->RadicalIn("-4", "2", 2), "");  // even root of a negative number
        EXPECT_EQ(e->LastErrorNumber(), 5);
        // Text that is no number has its own error number, 13, apart from the 5 of a number
        // outside the domain.
        EXPECT_EQ(e->RadicalIn("four", "2", 2), "");
        EXPECT_EQ(e->LastErrorNumber(), 13);
    }
}

TEST_F(RootsTest, RandomCasesAgainstTheTruncatedRoot) {
    auto e = MakeEngine();
    for (const auto& c : PowerCases('R', 150)) {
        EXPECT_EQ(e->RadicalIn(c.fields[0], c.fields[1], std::stoi(c.fields[2])), c.fields[3]) << "line " << c.line;
    }
    e->IsQuickRadical(true);
    for (const auto& c : PowerCases('Q', 150)) {
        EXPECT_EQ(e->RadicalIn(c.fields[0], c.fields[1], std::stoi(c.fields[2])), c.fields[3]) << "line " << c.line;
    }
}

TEST_F(RootsTest, HugeDegreesGiveTheTruncatedRootAndStopAtTheFirstYield) {
    auto e = MakeEngine();
    // Each row carries two answers for the same arguments: field 3 for the digit search, field 4
    // for the quick method.
    for (const auto& c : PowerCases('H', 20)) {
        const int exact = std::stoi(c.fields[2]);
        e->IsQuickRadical(false);
        EXPECT_EQ(e->RadicalIn(c.fields[0], c.fields[1], exact), c.fields[3]) << "line " << c.line;
        e->IsQuickRadical(true);
        EXPECT_EQ(e->RadicalIn(c.fields[0], c.fields[1], exact), c.fields[4]) << "quick, line " << c.line;
    }
    for (bool quick : {false, true}) {
        e->IsQuickRadical(quick);
        int yields = 0;
        platform::SetYieldHook([&] {
            ++yields;
            e->Active("STOP");
        });
        EXPECT_EQ(e->RadicalIn("569", "924459", 53), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
        // STOP is set inside the first yield, so a second yield would mean the root went on
        // working after it.
        EXPECT_LE(yields, 1);
        platform::SetYieldHook({});
        // The same engine runs the quick pass next, so STOP is taken back first.
        e->Active("");
    }
}

TEST_F(RootsTest, TenThousandDigitsOfTheSquareRootOfTwo) {
    auto e = MakeEngine();
    for (bool quick : {false, true}) {
        e->IsQuickRadical(quick);
        const std::string r = e->RadicalIn("2", "2", 10000);
        // m is the number of fraction digits; the leading 1 and the point make the other two
        // characters.
        const std::size_t m = quick ? 10000 : 10001;
        ASSERT_EQ(r.size(), m + 2);
        ASSERT_EQ(r.substr(0, 12), "1.4142135623");
        // r^2 <= 2 < (r + 1 unit)^2
        std::string digits = r;
        // Without the point the digits are the integer x = r * 10^m, so the bounds are checked in
        // whole numbers against 2 * 10^(2m). For m = 3: 1414^2 = 1999396 <= 2000000 < 1415^2 =
        // 2002225.
        digits.erase(1, 1);
        const kernel::Natural x = kernel::Parse(digits);
        const kernel::Natural two = kernel::MulPow10(kernel::Natural{2}, 2 * m);
        EXPECT_LE(kernel::Compare(kernel::Mul(x, x), two), 0);
        const kernel::Natural next = kernel::Add(x, kernel::Natural{1});
        EXPECT_GT(kernel::Compare(kernel::Mul(next, next), two), 0);
    }
}

TEST_F(RootsTest, FractionalDegreeSearchesDigitByDigit) {
    auto e = MakeEngine();
    e->RadExact(12);
    // 32^(1/2.5) = 4; the powers it compares with are fractional powers, hence approximate.
    const std::string r = e->RadicalIn("32", "2.5", 2);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    EXPECT_NEAR(platform::Val(r), 4.0, 0.002) << r;
    const std::string s = e->RadicalIn("0.5", "0.5", 2);  // 0.5^2
    EXPECT_NEAR(platform::Val(s), 0.25, 0.002) << s;
}

TEST_F(RootsTest, PauseAndResume) {
    auto e = MakeEngine();
    e->RadExact(10);
    // Whole degree: a pause between the Newton steps, and a resume computes the same root.
    const std::string full = e->RadicalIn("3", "2", 3000);
    e->iRadical = true;
    int yields = 0;
    platform::SetYieldHook([&] {
        // The equality makes the request once, at the fourth yield; the paused call then returns
        // an empty string.
        if (++yields == 4) e->Commands("SAVE_MID_RESULT");
    });
    EXPECT_EQ(e->RadicalIn("3", "2", 3000), "");
    ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
    auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "RadicalIn (3,2,3000)");
    // Past the integer digits: the record holds them and names the first fraction digit.
    EXPECT_EQ(lines[1], "1.");
    EXPECT_EQ(lines[2], "2=1");
    platform::SetYieldHook(nullptr);
    // The save command is cleared before the resume, then the second and third lines of the pause
    // file go back in as the saved result and step.
    e->Commands("");
    e->Active("RAD");
    e->MidResult(lines[1]);
    e->StepCalculate(lines[2]);
    EXPECT_EQ(e->RadicalIn("3", "2", 3000, true), full);

    // Fractional degree: the digit search pauses in its fraction digits and goes on from there.
    const std::string slow = e->RadicalIn("10", "1.5", 3);
    int events = 0;
    const int c = e->ConnectProgressChange([&](float) {
        if (++events == 3) e->Commands("SAVE_MID_RESULT");
    });
    EXPECT_EQ(e->RadicalIn("10", "1.5", 3), "");
    ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
    e->Disconnect(c);
    lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    // Only the part before the digit number is fixed: 2= stands for the fraction digits, as in the
    // 2=1 above.
    EXPECT_EQ(lines[2].substr(0, 2), "2=");
    e->Commands("");
    e->Active("");
    e->MidResult(lines[1]);
    e->StepCalculate(lines[2]);
    EXPECT_EQ(e->RadicalIn("10", "1.5", 3, true), slow);
}

TEST_F(RootsTest, CancelDuringALongRoot) {
    auto e = MakeEngine();
    int yields = 0;
    platform::SetYieldHook([&] {
        ++yields;
        e->Active("STOP");
    });
    EXPECT_EQ(e->RadicalIn("7", "3", 20000), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    // Exactly one yield: the root must reach a yield to see STOP, and must not reach another.
    EXPECT_EQ(yields, 1);
}

}  // namespace
}  // namespace numcore::testing
