// Fraction chains worked out and reduced in every number mode.
#include "FractoHome.h"

#include "components/fracto/fractions/FractionEvaluation.h"

using namespace fracto;
using fracto_test::FractoHome;

namespace {

FractionItem Chain(const std::vector<std::string>& items) {
    FractionItem f;
    for (const auto& i : items) f.Add(i);
    return f;
}

commonkit::StringList Primes(const std::vector<std::string>& lines) {
    commonkit::StringList l;
    for (const auto& s : lines) l.Add(s);
    return l;
}

const std::string kA = "1" + std::string(199, '0');  // 10^199, 200 digits

struct Case {
    std::vector<std::string> chain;
    std::string normal, normalReduced, exact, exactReduced;
};

const Case kCases[] = {
    {{"1/2", "+", "1/3"}, "5/6", "5/6", "5/6", "5/6"},
    {{"1/2", "-", "1/3", "-", "1/4"}, "-2/24", "-1/12", "-2/24", "-1/12"},
    {{"1/2", "+", "1/3", "*", "3/1"}, "9/6", "3/2", "9/6", "3/2"},
    {{"2/3", "*", "3/4"}, "6/12", "1/2", "6/12", "1/2"},
    // Every listed prime is tried, whatever the signs.
    {{"-2/3", "*", "3/3"}, "-6/9", "-2/3", "-6/9", "-2/3"},
    // RULED: the sign sits in the numerator; a negative denominator was kept (8/-16).
    {{"3/-4", "+", "1/4"}, "-8/16", "-1/2", "-8/16", "-1/2"},
    {{"-9/7", "*", "9/-14"}, "81/98", "81/98", "81/98", "81/98"},
    {{"1/2", "/", "-3/4"}, "-4/6", "-2/3", "-4/6", "-2/3"},
    {{"1/2", "/", "1/3", "*", "5/7", "-", "1/7"}, "91/98", "13/14", "91/98", "13/14"},
    // Zero: 0/x is 0/1 reduced; a zero denominator stays, 0/0 ends too.
    {{"0/5", "*", "3/4"}, "0/20", "0/1", "0/20", "0/1"},
    {{"1/2", "/", "0/3"}, "3/0", "3/0", "3/0", "3/0"},
    {{"0/2", "/", "0/3"}, "0/0", "0/0", "0/0", "0/0"},
    {{"3/4"}, "3/4", "3/4", "3/4", "3/4"},
    // RULED: a numerator with a fraction (13/12 as 6.5/6) has no whole divisor; rounded for the
    // test, 6.5 passed for 6, and the ordinary reduction gave 1.08333333333333/1.
    {{"1.5/2", "+", "1/3"}, "6.5/6", "6.5/6", "6.5/6", "6.5/6"},
    // 200-digit numerators: exact in the exact modes; beyond 32 bits the ordinary reduction leaves them.
    {{kA + "/7", "+", kA + "/7"}, "1.4E+200/49", "1.4E+200/49", "14" + std::string(199, '0') + "/49",
     "2" + std::string(199, '0') + "/7"},
};

}  // namespace

TEST_F(FractoHome, ChainsAreWorkedOutByPriorityAndReducedInEveryMode) {
    numcore::NumCore engine(settings);
    const commonkit::StringList primes = Primes({"1", "2", "3", "5", "7", "11"});
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        for (const Case& c : kCases) {
            for (bool reduce : {false, true}) {
                FractionCalculator calc(engine, {mode, mode}, reduce ? &primes : nullptr);
                FractionItem list = Chain(c.chain);
                const Evaluation e = calc.EvaluateFractions(list);
                ASSERT_EQ(e.kind, Evaluation::Done) << c.chain[0];
                ASSERT_EQ(list.Count(), 1u);
                const std::string& want = mode == numcore::Normal ? (reduce ? c.normalReduced : c.normal)
                                                                  : (reduce ? c.exactReduced : c.exact);
                EXPECT_EQ(list.ItemFraction(1), want) << "mode " << mode << " reduce " << reduce << " " << c.chain[0];
                EXPECT_EQ(e.overflow, reduce && mode == numcore::Normal && c.chain[0].size() > 100) << c.chain[0];
            }
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractoHome, AShortPrimesListStillReducesAndOtherLinesAreNoDivisors) {
    numcore::NumCore engine(settings);
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        const commonkit::StringList primes = Primes({"1", "2", "3"});
        FractionCalculator calc(engine, {mode, mode}, &primes);
        EXPECT_EQ(calc.CombineFractions("2/3", "*", "3/4"), "1/2");
        // A 1, a 0 or text in the list divides nothing (and never loops).
        const commonkit::StringList odd = Primes({"1", "0", "1", "x", "2.5", "3"});
        FractionCalculator oddCalc(engine, {mode, mode}, &odd);
        EXPECT_EQ(oddCalc.CombineFractions("3/5", "*", "3/1"), "9/5");
        EXPECT_EQ(oddCalc.CombineFractions("2/3", "*", "3/4"), "2/4");
    }
}

TEST_F(FractoHome, OperatorsWithoutAFractionRuleAndBrokenChainsAreRefused) {
    numcore::NumCore engine(settings);
    FractionCalculator calc(engine, {}, nullptr);
    const std::vector<std::pair<std::vector<std::string>, Evaluation::Kind>> cases = {
        {{"1/2", "^", "3/4"}, Evaluation::UnknownOperator}, {{"1/2", "\\", "3/4"}, Evaluation::UnknownOperator},
        {{"1/2", "+"}, Evaluation::NotAChain},            {{"1/2", "1/3", "3/4"}, Evaluation::NotAChain},
        {{"", "+", "1/2"}, Evaluation::NotAChain},        {{"+", "1/2", "-"}, Evaluation::NotAChain},
        {{}, Evaluation::NotAChain},
    };
    for (const auto& [items, kind] : cases) {
        FractionItem list = Chain(items);
        EXPECT_EQ(calc.EvaluateFractions(list).kind, kind) << items.size();
        EXPECT_EQ(list.Items(), items) << "the task keeps its items";
    }
}

TEST_F(FractoHome, ProgressFollowsThePassesAndAStopEndsTheEvaluation) {
    numcore::NumCore engine(settings);
    FractionCalculator calc(engine, {numcore::Extrem10, numcore::Extrem10}, nullptr);
    FractionItem list = Chain({"1/2", "+", "1/3", "*", "3/4"});
    std::vector<int> seen;
    ASSERT_EQ(calc.EvaluateFractions(list, [&](int v) { seen.push_back(v); }).kind, Evaluation::Done);
    EXPECT_EQ(seen, (std::vector<int>{400, 800}));
    EXPECT_EQ(list.ItemFraction(1), "18/24");

    engine.Active("STOP");
    FractionCalculator stopped(engine, {numcore::Extrem10, numcore::Extrem10}, nullptr);
    FractionItem other = Chain({"1/2", "+", "1/3"});
    EXPECT_EQ(stopped.EvaluateFractions(other).kind, Evaluation::Stopped);
    engine.Active("");
}

TEST_F(FractoHome, AFractionIsCutAtItsFirstSlash) {
    EXPECT_EQ(SplitFraction("12/5"), (std::pair<std::string, std::string>{"12", "5"}));
    EXPECT_EQ(SplitFraction("1/2/3"), (std::pair<std::string, std::string>{"1", "2"}));
    EXPECT_EQ(SplitFraction("7"), (std::pair<std::string, std::string>{"7", ""}));
}
