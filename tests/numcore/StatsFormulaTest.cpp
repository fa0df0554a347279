// Statistics of a list: variance family, excess, skewness, deviation sums, moments, median and
// the mean of the reciprocals, in both number modes.
#include "StatsFormulaSupport.h"
#include "support/RuntimeErrorOf.h"

namespace numcore::testing {
namespace {

using StatsFormulaTest = FormulaTest;

struct TextCase {
    const char* member;
    std::vector<std::string> items;
    fnNumberType mode;
    const char* expected;
};

const std::vector<std::string> kSpread = {"2", "4", "4", "4", "5", "5", "7", "9"};

TEST_F(StatsFormulaTest, TableCases) {
    const TextCase cases[] = {
        {"DisperceGeneral", kSpread, Normal, "4"},
        {"DisperceGeneral", kSpread, Extrem10, "4"},
        {"StandartOutGeneral", kSpread, Normal, "2"},
        {"StandartOutGeneral", kSpread, Extrem10, "2"},
        // 256 / 56: 15 significant digits in doubles, DevExact fraction digits exactly.
        {"DisperceInput", kSpread, Normal, "4.57142857142857"},
        {"DisperceInput", kSpread, Extrem10, "4.5714285714285714285714285714285714285714"},
        // The median sorts: 1 3 5, and 2 3 4 5 has the middle pair 3 and 4.
        {"Median", {"5", "1", "3"}, Normal, "3"},
        {"Median", {"5", "1", "3"}, Extrem10, "3"},
        {"Median", {"2", "3", "4", "5"}, Normal, "3.5"},
        {"Median", {"2", "3", "4", "5"}, Extrem10, "3.5"},
        {"Median", {"10", "-2.5", "007", "0.25"}, Extrem10, "3.625"},
        // An odd count gives the middle item as it is written.
        {"Median", {"9", "03.50", "-1"}, Normal, "03.50"},
        {"Median", {"9", "03.50", "-1"}, Extrem10, "03.50"},
        {"Median", {}, Normal, "0"},
        {"Median", {}, Extrem10, ""},
        {"SummCubs", {"1", "2", "3"}, Normal, "36"},
        {"SummCubs", {"1", "2", "3"}, Extrem10, "36"},
        {"SummCubs", {}, Normal, "0"},
        {"SummCubs", {}, Extrem10, "0"},
        {"SummQuadro", {}, Normal, "0"},
        {"SummQuadro", {}, Extrem10, ""},
        {"SummQuadro", {"3", "-4"}, Extrem10, "25"},
        {"MiddleHarm", {"1", "2", "4"}, Normal, "0.583333333333333"},
        // reciprocals that cancel: the mean is 0, no division by their zero sum
        {"MiddleHarm", {"61", "-61"}, Normal, "0"},
        {"MiddleHarm", {"61", "-61"}, Extrem10, "0"},
        {"MiddleHarm", {"0.5", "-4", "-8", "8", "-0.5", "4"}, Extrem10, "0"},
        // Moments divide by the count of the data items 2 to n: (1 + 4 + 9) / 3, (1 + 0 + 1) / 3.
        {"PowMid", {"2", "1", "2", "3"}, Normal, "4.66666666666667"},
        {"PowMid", {"2", "1", "2", "3"}, Extrem10, "4.6666666666666666666666666666666666666666"},
        {"CentrePowMid", {"2", "1", "2", "3"}, Normal, "0.666666666666667"},
        {"CentrePowMid", {"3", "1", "2", "6"}, Extrem10, "6"},
        // Mean absolute deviation: |2-5| + 3*|4-5| + 0 + 0 + |7-5| + |9-5| over 8.
        {"MiddleOutToMid", kSpread, Normal, "1.5"},
        {"MiddleOutToMid", kSpread, Extrem10, "1.5"},
        {"SummQuadroMiddle", kSpread, Normal, "32"},
        {"SummQuadroMiddle", kSpread, Extrem10, "32"},
        {"AsimetryRasp", {"1", "2"}, Normal, ""},
        {"AsimetryRasp", {"1", "2"}, Extrem10, ""},
        // A symmetric list has no skew.
        {"AsimetryRasp", {"1", "2", "3"}, Normal, "0"},
        {"AsimetryRasp", {"1", "2", "3"}, Extrem10, "0"},
        // Doubles take the deviations from the mean, not a sum of squares less the squared sum, and
        // keep the digits the mean shares with the items: no spread is 0, not a rounding residue.
        {"StandartOutGeneral", {"63.3"}, Normal, "0"},
        {"DisperceGeneral", {"-83.4"}, Normal, "0"},
        {"CentrePowMid", {"1", "1", "-15.1", "-8.71", "6", "-2", "19.5"}, Normal, "0"},
        {"CentrePowMid", {"1", "1", "9.6", "-13.52"}, Normal, "0"},
        // 15 digits of the true -0.0731441380349375851... and -0.0868244032910160626...
        {"AsimetryRasp", {"-13", "-53", "-95"}, Normal, "-0.0731441380349376"},
        // RULED: -0.0868244032910161, the true value rounded at its 15th digit (mpmath), not the
        // -0.086824403291016 the items' doubles gave.
        {"ExcessDatas", {"12.7", "-60.68", "-39.7", "-39.4", "53", "-61"}, Normal, "-0.0868244032910161"},
        // A "," is no point in doubles: "2,5" reads as 2.
        {"SummQuadro", {"2,5"}, Normal, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + (c.mode == Normal ? " double" : " exact"));
        auto e = Engine(c.mode);
        const commonkit::StringList l = List(c.items);
        EXPECT_EQ(CallFormula(*e, c.member, c.items), c.expected);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

TEST_F(StatsFormulaTest, MatchesReference) {
    CheckReference({"DisperceInput", "DisperceGeneral", "StandartOut", "StandartOutGeneral", "ExcessDatas",
                    "AsimetryRasp", "MiddleOutToMid", "SummQuadroMiddle", "SummQuadro", "SummCubs",
                    "CentrePowMid", "PowMid", "Median", "MiddleHarm"});
}

TEST_F(StatsFormulaTest, DoubleFailuresReachTheCaller) {
    auto e = Engine(Normal);
    // One item: the sample variance is 0 / 0; three items: the excess divides by n - 3.
    EXPECT_EQ(RuntimeErrorOf([&] { e->DisperceInput(List({"5"})); }), platform::errOverflow);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(RuntimeErrorOf([&] { e->StandartOut(List({"5"})); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { e->ExcessDatas(List({"1", "2", "3"})); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->MiddleHarm(List({"1", "0"})); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->SummQuadroMiddle(List({})); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { e->PowMid(List({"2"})); }), platform::errOverflow);
    // The raw moment reads its data strictly; the others read leniently.
    EXPECT_EQ(RuntimeErrorOf([&] { e->PowMid(List({"2", "1", "x"})); }), platform::errTypeMismatch);
    EXPECT_EQ(RuntimeErrorOf([&] { e->PowMid(List({"2", "1", ""})); }), platform::errTypeMismatch);
    EXPECT_EQ(e->CentrePowMid(List({"2", "1", "x"})), "0.25");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(StatsFormulaTest, ExactFailuresMarkTheWholeCall) {
    auto e = Engine(Extrem10);
    messages_.Clear();
    // The zero item fails in one division; the sum and the divisions after it succeed.
    e->MiddleHarm(List({"1", "0", "4"}));
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errDivisionByZero);
    EXPECT_EQ(e->MiddleHarm(List({"1", "4"})), "0.625");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(StatsFormulaTest, ListsAreOnlyRead) {
    for (fnNumberType mode : {Normal, Extrem10}) {
        auto e = Engine(mode);
        const std::vector<std::string> items = {"4", "1,5", "-2", "7", "3"};
        commonkit::StringList l = List(items);
        e->Median(l);
        e->ExcessDatas(l);
        e->CentrePowMid(l);
        EXPECT_EQ(Items(l), items);
    }
}

TEST_F(StatsFormulaTest, NoTraceOnTheDoublePath) {
    auto e = Engine(Normal);
    log_->WriteHistory(true);
    const int before = log_->Count();
    e->DisperceInput(List(kSpread));
    e->Median(List(kSpread));
    e->SummCubs(List(kSpread));
    EXPECT_EQ(log_->Count(), before);
}

TEST_F(StatsFormulaTest, SummCubsProgressAndYields) {
    std::vector<std::string> items(45, "1");
    for (fnNumberType mode : {Normal, Extrem10}) {
        SCOPED_TRACE(mode == Normal ? "double" : "exact");
        auto e = Engine(mode);
        int yields = 0;
        platform::SetYieldHook([&] { ++yields; });
        EXPECT_EQ(e->SummCubs(List(items)), "45");
        platform::SetYieldHook(nullptr);
        EXPECT_EQ(e->IndexCalculateUp(), 1000.0f);
        EXPECT_FALSE(e->iSumm);
        if (mode == Normal) EXPECT_EQ(yields, 2);  // after items 20 and 40
        else EXPECT_GE(yields, 4);                 // after items 10, 20, 30, 40 at least
    }
}

TEST_F(StatsFormulaTest, SummCubsPausesInItsAddition) {
    // iSumm makes each addition a flagged one: a pause request stops the sum there.
    auto e = Engine(Extrem10);
    e->Commands("SAVE_MID_RESULT");
    EXPECT_EQ(e->SummCubs(List({"12", "34", "56"})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Paused);
    EXPECT_FALSE(e->iSumm);
    EXPECT_EQ(PauseFileLines(*e).size(), 3u);
}

TEST_F(StatsFormulaTest, MomentsReportProgressPerItem) {
    auto e = Engine(Normal);
    EventLog events;
    events.Attach(*e);
    EXPECT_EQ(e->PowMid(List({"1", "2", "4", "6", "8"})), "5");
    EXPECT_EQ(events.progress, (std::vector<float>{400, 600, 800, 1000}));
}

TEST_F(StatsFormulaTest, CancelEndsAnExactFormula) {
    auto e = Engine(Extrem10);
    e->Active("STOP");
    EXPECT_EQ(e->MiddleHarm(List(kSpread)), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
}

}  // namespace
}  // namespace numcore::testing
