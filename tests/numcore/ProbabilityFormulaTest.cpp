// Probability terms, counting quotients, the Fisher transforms and the series sum in both
// number modes.
#include "StatsFormulaSupport.h"
#include "support/RuntimeErrorOf.h"

namespace numcore::testing {
namespace {

using ProbabilityFormulaTest = FormulaTest;

struct TextCase {
    const char* member;
    std::vector<std::string> args;
    fnNumberType mode;
    const char* expected;
};

TEST_F(ProbabilityFormulaTest, TableCases) {
    const TextCase cases[] = {
        {"CountRazmMorn", {"5", "2"}, Normal, "20"},
        {"CountRazmMorn", {"5", "2"}, Extrem10, "20"},
        {"CountRazmMornAlso", {"3", "2"}, Normal, "6"},
        {"CountRazmMornAlso", {"3", "2"}, Extrem10, "6"},
        // Only the modes "0" and "1" are known, compared as text.
        {"Puasson", {"2", "2", "1"}, Normal, ""},
        {"Puasson", {"2", "2", "1"}, Extrem10, ""},
        {"Puasson", {"00", "2", "1"}, Normal, ""},
        {"Puasson", {" 0", "2", "1"}, Extrem10, ""},
        // 1^2 e^-1 / 2!
        {"Puasson", {"0", "2", "1"}, Normal, "0.183939720585721"},
        // k = 2.5 rounds to the even 2: e^-1.5 (1 + 1.5 + 1.5^2 / 2).
        {"Puasson", {"1", "2.5", "1.5"}, Normal, "0.808846830538058"},
        {"IntegralRasp", {"1", "1"}, Normal, "0.632120558828558"},
        {"PVerotn", {"1", "1"}, Normal, "0.367879441171442"},
        // The inverse Fisher transform is tanh.
        {"AFiser", {"1"}, Normal, "0.761594155955765"},
        {"AFiser", {"2"}, Normal, "0.964027580075817"},
        {"AFiser", {"0"}, Normal, "0"},
        {"AFiser", {"40"}, Normal, "1"},
        {"AFiser", {"-800"}, Normal, "-1"},
        {"Fiser", {"0.5"}, Normal, "0.549306144334055"},
        {"Fiser", {"0,5"}, Normal, "0.549306144334055"},
        // Near 0 both keep their 15 digits (mpmath: tanh and atanh of 1E-10 are 1E-10 to 20 digits).
        {"AFiser", {"0.0000000001"}, Normal, "0.0000000001"},
        {"AFiser", {"-0.00001"}, Normal, "-0.00000999999999966667"},
        {"Fiser", {"0.0000000001"}, Normal, "0.0000000001"},
        {"Fiser", {"0.00001"}, Normal, "0.0000100000000003333"},
        // C(3, 1) C(2, 1) / C(5, 2); a list of five items has no value.
        {"HyperGeoDest", {"1", "2", "3", "5"}, Normal, "0.6"},
        {"HyperGeoDest", {"1", "2", "3", "5"}, Extrem10, "0.6"},
        {"HyperGeoDest", {"1", "2", "3", "5", "1"}, Normal, ""},
        {"HyperGeoDest", {"1", "2", "3", "5", "1"}, Extrem10, ""},
        {"NInput", {"2", "1"}, Normal, "1"},
        {"NInput", {"2", "1"}, Extrem10, "1"},
        {"PerestMuch", {"1", "1"}, Normal, "1"},
        {"PerestMuch", {"1", "1"}, Extrem10, "1"},
        {"NRaspComb", {"2", "3"}, Normal, "4"},
        {"NRaspComb", {"2", "3"}, Extrem10, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + (c.mode == Normal ? " double" : " exact"));
        auto e = Engine(c.mode);
        EXPECT_EQ(CallFormula(*e, c.member, c.args), c.expected);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

TEST_F(ProbabilityFormulaTest, MatchesReference) {
    CheckReference({"CountRazmMornAlso", "CountRazmMorn", "Puasson", "NRaspComb", "NInput", "PerestMuch",
                    "IntegralRasp", "PVerotn", "AFiser", "Fiser", "HyperGeoDest", "SeriesSumm"});
}

TEST_F(ProbabilityFormulaTest, CallersMTakesThePoint) {
    for (fnNumberType mode : {Normal, Extrem10}) {
        auto e = Engine(mode);
        std::string m = "2,0";
        e->CountRazmMorn("5", m);
        EXPECT_EQ(m, "2.0");
        m = " 2,0";
        e->CountRazmMornAlso("3", m);
        EXPECT_EQ(m, "2.0");
    }
}

TEST_F(ProbabilityFormulaTest, PoissonSumEndsPastThePeak) {
    // The terms past the peak shrink to nothing long before i reaches k.
    auto e = Engine(Normal);
    EXPECT_TRUE(DoubleNear(e->Puasson(List({"1", "1000000000", "3"})), "1", 1e-14));
    EXPECT_EQ(e->Puasson(List({"1", "-3", "3"})), "0");
}

TEST_F(ProbabilityFormulaTest, CountingReportsProgressPerItem) {
    for (const char* member : {"NInput", "PerestMuch"}) {
        SCOPED_TRACE(member);
        auto e = Engine(Normal);
        EventLog events;
        events.Attach(*e);
        EXPECT_EQ(CallFormula(*e, member, {"1", "0", "2", "1"}), std::string(member) == "NInput" ? "12" : "0.333333333333333");
        EXPECT_EQ(events.progress, (std::vector<float>{250, 500, 750, 1000}));
    }
}

TEST_F(ProbabilityFormulaTest, SeriesSummEndsForEveryList) {
    auto e = Engine(Normal);
    // The check: item 2 - item 3 - 1 must be the count of the items from 4 on.
    EXPECT_EQ(e->SeriesSumm(List({})), "");
    EXPECT_EQ(e->SeriesSumm(List({"1"})), "");
    EXPECT_EQ(e->SeriesSumm(List({"1", "0"})), "0");  // 0 - 0 - 1 = 2 - 3
    EXPECT_EQ(e->SeriesSumm(List({"1", "2", "1"})), "0");
    EXPECT_EQ(e->SeriesSumm(List({"1", "2", "5", "3"})), "");
    EXPECT_EQ(e->SeriesSumm(List({"1", "x", "y", "3"})), "");
    // 2^3 + 3^4 + 4^5
    EXPECT_EQ(e->SeriesSumm(List({"0", "3", "-1", "2", "3", "4"})), "1113");
    // A check that passes with a non-integer start: the exponents are 0.5 and 1.5.
    EXPECT_EQ(e->SeriesSumm(List({"0", "0.5", "-2.5", "4", "4"})), "10");
    auto x = Engine(Extrem10);
    EXPECT_EQ(x->SeriesSumm(List({"1", "2", "5", "3"})), "");
    EXPECT_EQ(x->SeriesSumm(List({"1", "2", "1"})), "");
}

TEST_F(ProbabilityFormulaTest, DoubleFailuresReachTheCaller) {
    auto e = Engine(Normal);
    EXPECT_EQ(RuntimeErrorOf([&] { e->Fiser("1"); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([&] { e->Fiser("2"); }), platform::errInvalidArgument);
    EXPECT_EQ(RuntimeErrorOf([&] { e->Fiser("-1"); }), platform::errInvalidArgument);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    // C(2, 3) counts nothing: no value to divide by.
    EXPECT_NE(RuntimeErrorOf([&] { e->HyperGeoDest(List({"0", "3", "1", "2"})); }), 0);
}

}  // namespace
}  // namespace numcore::testing
