// Percent, rate, discount, yield and depreciation formulas in both number modes.
#include "StatsFormulaSupport.h"
#include "support/RuntimeErrorOf.h"

namespace numcore::testing {
namespace {

using FinanceFormulaTest = FormulaTest;

// One row of the table. The result is compared as text, so the number of digits and the form of
// the point are part of what is checked.
struct TextCase {
    const char* member;
    // Items in the order the formula takes them; a blank string is an item that is present but
    // empty, which differs from a list that ends early.
    std::vector<std::string> args;
    fnNumberType mode;
    const char* expected;
};

TEST_F(FinanceFormulaTest, TableCases) {
    // Two rows by hand: CennaNomKazn gives 97.5 as 100 * (1 - 0.1 * 90 / 360), and YearAmortMatr
    // gives 300 as (1000 - 100) * 5 / 15, where 15 is 1 + 2 + 3 + 4 + 5.
    const TextCase cases[] = {
        // The percent members take a "," for the point.
        {"InProcent", {"0,5"}, Normal, "50"},
        {"InProcent", {"0,5"}, Extrem10, "50"},
        {"MultiProcent", {"200", "15"}, Normal, "30"},
        {"MultiProcent", {"200", "15"}, Extrem10, "30"},
        // FactYearProc does not: in doubles "0,12" reads as 0; the exact division normalises it.
        {"FactYearProc", {"0,12", "12"}, Normal, "0"},
        {"FactYearProc", {"0,12", "12"}, Extrem10, "0.126825030131969720661201"},
        {"CennaNomKazn", {"0.1", "90"}, Normal, "97.5"},
        {"CennaNomKazn", {"0.1", "90"}, Extrem10, "97.5"},
        // An empty fourth item counts 356 days.
        {"NormSkid", {"110", "100", "30"}, Normal, "0.00842696629213483"},
        {"NormSkid", {"110", "100", "30"}, Extrem10, "0.008426966292134831460674157303370786516853"},
        {"NormSkid", {"110", "100", "30", ""}, Normal, "0.00842696629213483"},
        {"DohodKazn", {"95", "90"}, Normal, "0.210526315789474"},
        {"YearAmortMatr", {"1000", "100", "5", "1"}, Normal, "300"},
        {"YearAmortMatr", {"1000", "100", "5", "1"}, Extrem10, "300"},
        // Item 1 takes no part; one item is an empty sum.
        {"CleanInVolumeTeach", {"5"}, Normal, "0"},
        {"CleanInVolumeTeach", {"5"}, Extrem10, ""},
        {"CleanInVolumeTeach", {"5", "3", "2"}, Normal, "1.5"},
        {"CleanInVolumeTeach", {"5", "3", "2"}, Extrem10, "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + (c.mode == Normal ? " double" : " exact"));
        // A new engine for each row, so the status read below cannot come from an earlier row.
        auto e = Engine(c.mode);
        EXPECT_EQ(CallFormula(*e, c.member, c.args), c.expected);
        // Some rows expect "0" or an empty text, which alone would not tell a result from a
        // failure.
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

TEST_F(FinanceFormulaTest, MatchesReference) {
    // A formula is compared here only if its name is in this list. For CnNarForce it is the one
    // check among these tests.
    CheckReference({"InProcent", "MultiProcent", "FactYearProc", "CennaNomSkidk", "CnNarForce", "CennaNomKazn",
                    "NormSkid", "SummInCenn", "CleanInVolumeTeach", "NomonProcStav", "ProcFullInvPpr", "DohodKazn",
                    "DohodCenn", "YearAmortMatr"});
}

TEST_F(FinanceFormulaTest, DefaultDaysStayOutOfTheCallersList) {
    for (fnNumberType mode : {Normal, Extrem10}) {
        auto e = Engine(mode);
        // The two ways to leave the days out: an item that is missing and one that is blank. A
        // default written back would make the first list longer or fill the blank in the second.
        commonkit::StringList three = List({"110", "100", "30"});
        commonkit::StringList blank = List({"1000", "0.1", "90", ""});
        const std::string withDefault = e->NormSkid(three);
        EXPECT_EQ(e->NormSkid(List({"110", "100", "30", "356"})), withDefault);
        // The result is dropped on purpose; only what the call does to the list matters here.
        e->SummInCenn(blank);
        EXPECT_EQ(Items(three), (std::vector<std::string>{"110", "100", "30"}));
        EXPECT_EQ(Items(blank), (std::vector<std::string>{"1000", "0.1", "90", ""}));
    }
}

TEST_F(FinanceFormulaTest, DohodCennPathsAgree) {
    // One formula on both paths: numerator A - (r + s).
    const std::vector<std::string> items = {"2", "10", "3", "4", "5", "6", "8"};
    // A = 0.1 + 0.75, r = 0.75 * 0.625, s = 0.02; (A - (r + s)) / (r + s) * 4 * 8 / 6 = 272 / 69.
    auto e = Engine(Normal);
    // With these items the numerator is 0.85 - 0.48875 = 0.36125. Taken as A - r + s it would be
    // 0.40125 and the result about 4.379, so a lost bracket shows.
    const std::string d = e->DohodCenn(List(items));
    EXPECT_TRUE(DoubleNear(d, "3.94202898550724637681", 1e-13));
    auto x = Engine(Extrem10);
    EXPECT_TRUE(ExactNear(x->DohodCenn(List(items)), "3.942028985507246376811594202898550724637681", 30));
}

// Forming 1 + r/n first loses the low digits of r/n: for a rate of 1e-9 over 4 periods, 1 +
// 2.5e-10 keeps only about six digits of the small part, and taking 1 away again cannot bring back
// the rest.
TEST_F(FinanceFormulaTest, SmallRatesKeepFifteenDigitsInDoubles) {
    // (1 + r/n)^n - 1 and n ((1 + r)^(1/n) - 1) near zero; the references are mpmath's.
    const struct {
        const char* member;
        const char* rate;
        const char* periods;
        const char* value;
    } cases[] = {
        {"FactYearProc", "0.019", "365", "0.019181144628755238656"},
        {"FactYearProc", "0.05", "12", "0.051161897881733189805"},
        {"FactYearProc", "0.000000001", "4", "0.0000000010000000003750000001"},
        {"NomonProcStav", "0.019", "365", "0.018822239534453589975"},
        {"NomonProcStav", "0.12", "12", "0.11386551521499568952"},
        {"NomonProcStav", "0.000000001", "4", "0.00000000099999999962500000022"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "(" + c.rate + ", " + c.periods + ")");
        auto e = Engine(Normal);
        const std::string got = CallFormula(*e, c.member, {c.rate, c.periods});
        // Relative: these values are far below 1, where an absolute bound says nothing.
        const double want = platform::Val(c.value);
        // Rounding to fifteen digits can alone cost 5e-15 of the value, so about half of the bound
        // is left for the calculation. The references must stay positive, as a negative one would
        // make the bound negative.
        EXPECT_LE(std::fabs(platform::Val(got) - want), 1e-14 * want) << got << " is not " << c.value;
    }
}

TEST_F(FinanceFormulaTest, WholePeriodsOnly) {
    for (fnNumberType mode : {Normal, Extrem10}) {
        auto e = Engine(mode);
        // The fraction is cut off, not rounded: 12.7 periods count as 12, where rounding would
        // give 13.
        EXPECT_EQ(e->NomonProcStav("0.12", "12.7"), e->NomonProcStav("0.12", "12"));
        // Here the comma does serve as the point in both modes, unlike in FactYearProc.
        EXPECT_EQ(e->NomonProcStav("0,12", "12,7"), e->NomonProcStav("0.12", "12"));
    }
}

// In doubles a zero divisor leaves the call as a runtime error; in exact mode the call returns and
// the error is found in the engine's status and error number.
TEST_F(FinanceFormulaTest, ZeroDivisors) {
    auto e = Engine(Normal);
    EXPECT_EQ(RuntimeErrorOf([&] { e->DohodKazn("0", "90"); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->DohodKazn("95", "0"); }), platform::errDivisionByZero);
    // Half a period is cut to 0 whole periods, which then divides.
    EXPECT_EQ(RuntimeErrorOf([&] { e->NomonProcStav("0.12", "0.5"); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->ProcFullInvPpr(List({"1", "0", "1", "1"})); }), platform::errDivisionByZero);
    // A life of -1 makes the sum of the years n (n + 1) / 2 zero, though the life itself is not.
    EXPECT_EQ(RuntimeErrorOf([&] { e->YearAmortMatr(List({"1", "0", "-1", "1"})); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->CennaNomSkidk(List({"1", "2", "3"})); }), platform::errDivisionByZero);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    // A zero dividend too: the missing items of a short list, as in the exact path.
    EXPECT_EQ(RuntimeErrorOf([&] { e->DohodCenn(List({"1", "2"})); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->ProcFullInvPpr(List({"0", "0", "1", "1"})); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->CleanInVolumeTeach(List({"1", "0"})); }), platform::errDivisionByZero);

    auto x = Engine(Extrem10);
    // Called without a catch, so an error raised in this mode would fail the test.
    x->DohodKazn("95", "0");
    EXPECT_EQ(x->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(x->LastErrorNumber(), platform::errDivisionByZero);
    // The same engine goes on after the failure, and the next good call, 3 * 4 / 100, sets the
    // status back to Ok.
    EXPECT_EQ(x->MultiProcent("3", "4"), "0.12");
    EXPECT_EQ(x->LastStatus(), OperationStatus::Ok);
}

}  // namespace
}  // namespace numcore::testing
