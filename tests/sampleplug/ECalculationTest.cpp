// The example plug-in's road to e: both roads, the powers without a value, stop, progress text.
#include <gtest/gtest.h>

#include <string>

#include "components/sampleplug/calc/ECalculation.h"
#include "support/ComponentHome.h"

using sampleplug::Outcome;

namespace {

struct OrdinaryCase {
    const char* power;
    const char* result;  // (1 + 1/n)^n to 15 digits, n rounded half to even (mpmath)
};

class OrdinaryRoad : public ::testing::TestWithParam<OrdinaryCase> {
protected:
    OrdinaryRoad() : home("sampleplug-ordinary"), func(home.settings) { func.ProcessorUsing(100); }
    tallix_test::ComponentHome home;
    numcore::NumCore func;
};

TEST_P(OrdinaryRoad, GivesThePowersValueToFifteenDigits) {
    const auto c = sampleplug::OrdinaryE(func, GetParam().power);
    ASSERT_EQ(c.outcome, Outcome::Result) << GetParam().power;
    EXPECT_EQ(c.text, GetParam().result) << GetParam().power;
    // The engine is left in the mode and at the places it had.
    EXPECT_EQ(func.NumberType(), numcore::Normal);
}

// RULED: 1000 and 10000 no longer give the doubles' 2.71692393223559 and 2.71814592682493: the
// double 1/n + 1 carried its rounding n times into the power.
INSTANTIATE_TEST_SUITE_P(Powers, OrdinaryRoad,
                         ::testing::Values(OrdinaryCase{"1", "2"}, OrdinaryCase{"2", "2.25"},
                                           OrdinaryCase{"2.4", "2.25"},  // rounded to 2
                                           OrdinaryCase{"2.5", "2.25"},  // half to even: 2
                                           OrdinaryCase{"3.5", "2.44140625"},
                                           OrdinaryCase{"7", "2.54649969704071"},
                                           OrdinaryCase{"1000", "2.71692393223589"},
                                           OrdinaryCase{"10000", "2.71814592682522"},
                                           OrdinaryCase{"123457", "2.7182708195181"},
                                           OrdinaryCase{"1000000007", "2.7182818270999"},
                                           OrdinaryCase{"-3", "3.375"},
                                           OrdinaryCase{"-2", "4"}, OrdinaryCase{" 1 ", "2"}));

TEST(OrdinaryRoadBadPower, ZeroMinusOneAndNoNumberGiveNoValue) {
    tallix_test::ComponentHome home("sampleplug-bad");
    numcore::NumCore func(home.settings);
    for (const char* power : {"", "abc", "0", "-1", "0.4", "-0.6", "-1.4"})
        EXPECT_EQ(sampleplug::OrdinaryE(func, power).outcome, Outcome::BadPower) << power;
}

class ExactRoad : public ::testing::Test {
protected:
    ExactRoad() : home("sampleplug-exact"), func(home.settings) {
        func.NumberType(numcore::Extrem10);
        func.DevExact(50);
        func.ProcessorUsing(100);
    }
    tallix_test::ComponentHome home;
    numcore::NumCore func;
};

struct CutCase {
    const char* power;
    const char* value;  // (1 + 1/n)^n, 60 digits (mpmath)
    std::size_t least;  // fraction digits the text must keep
};

// With the products cut (as shipped: DelMoreMuch and DelMoreStep 30) and the quotient cut after
// 30 places, the text holds only right digits, and at least 28 of them.
TEST_F(ExactRoad, ShowsOnlyTheRightDigitsOfACutPower) {
    func.DevExact(30);
    func.DelMoreExist(true);
    func.DelMoreMuch(30);
    func.DelMoreStep(30);
    const CutCase cases[] = {
        {"10000", "2.71814592682522486403766467491314653611382264922072", 28},
        {"3", "2.37037037037037037037037037037037037037037037037037", 28},
        {"7", "2.54649969704071311394790557384374586390753124002025", 28},
    };
    for (const auto& k : cases) {
        const auto c = sampleplug::ExactE(func, k.power);
        ASSERT_EQ(c.outcome, Outcome::Result) << k.power;
        const std::size_t places = c.text.size() - c.text.find('.') - 1;
        EXPECT_GE(places, k.least) << c.text;
        // Every digit shown right: within one unit of the last.
        const std::string diff = func.MinusIn(c.text, k.value);
        const std::string unit = "0." + std::string(places - 1, '0') + "1";
        EXPECT_EQ(func.CompareIt(diff.front() == '-' ? diff.substr(1) : diff, unit), numcore::MinToFirst)
            << c.text << " against " << k.value;
    }
}

TEST_F(ExactRoad, PassesThePowerAsTyped) {
    auto c = sampleplug::ExactE(func, "2");
    ASSERT_EQ(c.outcome, Outcome::Result);
    EXPECT_EQ(c.text, "2.25");
    c = sampleplug::ExactE(func, "1000");
    ASSERT_EQ(c.outcome, Outcome::Result);
    EXPECT_EQ(c.text.substr(0, 16), "2.71692393223589") << "the doubles give 2.71692393223559";
    // 1/1000 is exact, so (1.001)^1000 has all its 3000 fraction digits.
    EXPECT_EQ(c.text.size() - c.text.find('.') - 1, 3000u);
    // The comma of a typed number is a decimal point.
    EXPECT_EQ(sampleplug::ExactE(func, "2,5").outcome, Outcome::Result);
}

TEST_F(ExactRoad, ZeroMinusOneAndNoNumberAreRefusedBeforeTheEngine) {
    for (const char* power : {"", "abc", "0", "-1", "-0", "1e3"})
        EXPECT_EQ(sampleplug::ExactE(func, power).outcome, Outcome::BadPower) << power;
    // 0.4 is no zero on the exact road, which does not round.
    EXPECT_EQ(sampleplug::ExactE(func, "0.4").outcome, Outcome::Result);
}

TEST_F(ExactRoad, StopEndsTheRoadAndTheNextCalculationRunsAgain) {
    bool stopNow = true;
    const int connection = func.ConnectProgressChange([&](float) {
        if (stopNow) func.Active("STOP");
    });
    EXPECT_EQ(sampleplug::ExactE(func, "1000").outcome, Outcome::Cancelled);
    stopNow = false;
    const auto c = sampleplug::ExactE(func, "2");
    func.Disconnect(connection);
    ASSERT_EQ(c.outcome, Outcome::Result);
    EXPECT_EQ(c.text, "2.25");
}

TEST_F(ExactRoad, TheNumberTypeChoosesTheRoad) {
    EXPECT_EQ(sampleplug::CalculateE(func, "2.4").outcome, Outcome::Result);
    EXPECT_NE(sampleplug::CalculateE(func, "2.4").text, "2.25");
    func.NumberType(numcore::Normal);
    EXPECT_EQ(sampleplug::CalculateE(func, "2.4").text, "2.25");
}

TEST(ProgressText, TenthsOfTheProgressWithAPercentSign) {
    const std::pair<float, const char*> cases[] = {{0, "0%"}, {5, "0.5%"}, {453, "45.3%"}, {1000, "100%"}};
    for (const auto& [p, text] : cases) EXPECT_EQ(sampleplug::ProgressText(p), text) << p;
}

}  // namespace
