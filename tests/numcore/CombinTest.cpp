#include <filesystem>
#include <cmath>
#include <limits>

#include "EngineTestSupport.h"
#include "commonkit/strings/StringList.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

using CombinTest = EngineTest;

commonkit::StringList List(std::initializer_list<const char*> items) {
    commonkit::StringList l;
    for (const char* i : items) l.Add(i);
    return l;
}

struct ProgressionCase {
    const char* a;
    const char* b;
    const char* c;
    const char* exact;
    double value;
};

TEST_F(CombinTest, ProgressionTermsAndSums) {
    auto e = MakeEngine();
    e->DevExact(6);
    const ProgressionCase arithmeticTerms[] = {
        {"1", "2", "10", "19", 19}, {"-3", "0.5", "5", "-1", -1}, {"1,5", "1", "2", "2.5", 2.5}};
    for (const auto& c : arithmeticTerms) {
        const auto l = List({c.a, c.b, c.c});
        EXPECT_EQ(e->ArifmeticProgrecyNum(l), c.exact) << c.a << " " << c.b << " " << c.c;
        if (std::string(c.a).find(',') == std::string::npos) EXPECT_DOUBLE_EQ(e->ArifmProgNum(l), c.value);
    }
    const ProgressionCase arithmeticSums[] = {{"1", "19", "10", "100", 100}, {"0.5", "1.5", "3", "3", 3},
                                              {"1", "2", "3", "4.5", 4.5}};
    for (const auto& c : arithmeticSums) {
        const auto l = List({c.a, c.b, c.c});
        EXPECT_EQ(e->ArifmeticProgrecySum(l), c.exact) << c.a << " " << c.b << " " << c.c;
        EXPECT_DOUBLE_EQ(e->ArifmProgSum(l), c.value);
    }
    const ProgressionCase geometricSums[] = {{"3", "24", "2", "45", 45}, {"1", "0.125", "0.5", "1.875", 1.875},
                                             {"2", "-16", "-2", "-10", -10}};
    for (const auto& c : geometricSums) {
        const auto l = List({c.a, c.b, c.c});
        EXPECT_EQ(e->GeometricProgrecySum(l), c.exact) << c.a << " " << c.b << " " << c.c;
        EXPECT_DOUBLE_EQ(e->GeomProgSum(l), c.value);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    EXPECT_DOUBLE_EQ(e->GeomProgNum(List({"3", "2", "4"})), 24);
    EXPECT_DOUBLE_EQ(e->GeomProgNum(List({"1", "-2", "4"})), -8);
    // The per-call flags are back to False.
    EXPECT_FALSE(e->iMuch);
    EXPECT_FALSE(e->iDev);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(CombinTest, Combinations) {
    auto e = MakeEngine();
    e->DevExact(5);
    struct Case {
        const char* num;
        const char* count;
        const char* exact;
        double value;
    } cases[] = {
        {"5", "2", "10", 10},
        {"5", "0", "1", 1},
        {"5", "5", "1", 1},
        {"52", "5", "2598960", 2598960},
        {"100", "50", "100891344545564193334812497256", 1.0089134454556419e29},
        // No way to choose more than there are, or fewer than none.
        {"2", "5", "", 0},
        {"5", "-1", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(e->CountCombinationIn(c.num, c.count), c.exact) << c.num << " " << c.count;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        EXPECT_FALSE(e->iDev);
        EXPECT_NEAR(e->CountCombin(platform::Val(c.num), platform::Val(c.count)), c.value, c.value * 1e-14)
            << c.num << " " << c.count;
    }
    EXPECT_TRUE(messages_.Messages().empty());

    e->WriteRunHistory(true);
    e->CountCombinationIn("5", "2");
    e->CountCombin(5, 2);
    bool exactLine = false, doubleLine = false;
    for (const auto& line : TraceEntries()) {
        exactLine = exactLine || line == "Function: CountCombinationIn( 5,2)";
        doubleLine = doubleLine || line == "Function: CountCombin(  5, 2)";
    }
    EXPECT_TRUE(exactLine);
    EXPECT_TRUE(doubleLine);
}

TEST_F(CombinTest, CombinationOfAFractionIsTheFactorialsError) {
    auto e = MakeEngine();
    EXPECT_EQ(e->CountCombinationIn("5.5", "2"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

TEST_F(CombinTest, Arrangements) {
    auto e = MakeEngine();
    struct Case {
        const char* num;
        const char* count;
        const char* exact;
        double value;
    } cases[] = {
        {"5", "2", "20", 20},
        {"5", "5", "120", 120},  // every item arranged
        {"5", "0", "1", 1},
        {"2", "5", "", 0},
        {"5", "-1", "", 0},
    };
    for (const auto& c : cases) {
        std::string num = c.num;
        EXPECT_EQ(e->PerestIn(num, c.count), c.exact) << c.num << " " << c.count;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        EXPECT_EQ(e->Perest(platform::Val(c.num), platform::Val(c.count)), c.value) << c.num << " " << c.count;
    }
    EXPECT_FALSE(e->iFactorial);
    EXPECT_FALSE(e->iMinus);
    EXPECT_FALSE(e->iDev);

    // The caller's Num comes back normalised; the trace shows it as it came.
    e->WriteRunHistory(true);
    std::string num = " 7 ";
    EXPECT_EQ(e->PerestIn(num, "3"), "210");
    EXPECT_EQ(num, "7");
    bool traced = false;
    for (const auto& line : TraceEntries()) traced = traced || line == "Function: PerestIn(  7 ,3)";
    EXPECT_TRUE(traced);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(CombinTest, ArrangementsBeyondTheDoubles) {
    auto e = MakeEngine();
    EXPECT_EQ(e->Perest(200, 1), 0);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errOverflow);
    // The caller tells the user, once.
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

TEST_F(CombinTest, GeometricProgressionTerm) {
    auto e = MakeEngine();
    EXPECT_EQ(e->GeometricProgrecyNum(List({"3", "2", "4"})), "24");
    EXPECT_EQ(e->GeometricProgrecyNum(List({"2", "0.5", "3"})), "0.5");
    EXPECT_EQ(e->GeometricProgrecyNum(List({"5", "3", "1"})), "5");
    EXPECT_EQ(e->GeometricProgrecyNum(List({"1", "-2", "4"})), "-8");
    EXPECT_EQ(e->GeometricProgrecyNum(List({"1", "2"})), "");
    EXPECT_FALSE(e->iStep);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(CombinTest, ProgressionsTraceTheirList) {
    auto e = MakeEngine();
    e->WriteRunHistory(true);
    e->ArifmProgNum(List({"1", "2", "10"}));
    const auto t = TraceEntries();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], "Num= ,1,2,10");
    EXPECT_EQ(t.back(), "Function: ArifmProgNum( Num )");
}

TEST_F(CombinTest, ProgressionsNeedExactlyThreeItems) {
    auto e = MakeEngine();
    e->WriteRunHistory(true);
    for (const auto& l : {List({"1", "2"}), List({"1", "2", "3", "4"}), List({})}) {
        EXPECT_EQ(e->ArifmeticProgrecyNum(l), "");
        EXPECT_EQ(e->ArifmeticProgrecySum(l), "");
        EXPECT_EQ(e->GeometricProgrecySum(l), "");
        EXPECT_EQ(e->ArifmProgNum(l), 0);
        EXPECT_EQ(e->GeomProgNum(l), 0);
        EXPECT_EQ(e->ArifmProgSum(l), 0);
        EXPECT_EQ(e->GeomProgSum(l), 0);
    }
    EXPECT_TRUE(messages_.Messages().empty());
    bool traced = false;
    for (const auto& line : TraceEntries()) traced = traced || line == "Function: GeomProgSum( Num )";
    EXPECT_TRUE(traced);
}

// An item that is no number fails the step that reads it: the result is empty, not a number
// made from the steps after it, and the failure is reported once.
TEST_F(CombinTest, ProgressionWithABadItemReportsOnce) {
    auto e = MakeEngine();
    e->DevExact(4);
    EXPECT_EQ(e->ArifmeticProgrecyNum(List({"1", "2", "1x0"})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(messages_.Messages().size(), 1u);
    messages_.Clear();
    EXPECT_EQ(e->GeometricProgrecySum(List({"1", "2", "1x0"})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(messages_.Messages().size(), 1u);
}

// With the ratio 1 the sum depends on a term count the list does not hold.
TEST_F(CombinTest, GeometricSumWithRatioOneIsReported) {
    auto e = MakeEngine();
    e->DevExact(6);
    EXPECT_EQ(e->GeometricProgrecySum(List({"3", "3", "1"})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errDivisionByZero);
    EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user

    EXPECT_EQ(e->GeomProgSum(List({"3", "3", "1"})), 0);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errDivisionByZero);
    EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user

    // An intermediate beyond the doubles is reported too, instead of leaving 0.
    EXPECT_EQ(e->GeomProgSum(List({"1", "1E300", "1E300"})), 0);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errOverflow);
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

TEST_F(CombinTest, NegativeRatioWithFractionalExponentIsAnError) {
    auto e = MakeEngine();
    EXPECT_EQ(e->GeomProgNum(List({"1", "-2", "2.5"})), 0);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errInvalidArgument);
    EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

// Repeats r = Num ^ r from 1 the way the tower is defined, for comparison.
double Tower(double num, int steps) {
    double r = 1;
    for (int i = 0; i < steps; ++i) r = std::pow(num, r);
    return r;
}

TEST_F(CombinTest, GpStepTower) {
    auto e = MakeEngine();
    EXPECT_EQ(e->GpStep(2, 3), 16);
    EXPECT_EQ(e->GpStep(3, 2), 27);
    EXPECT_EQ(e->GpStep(2, 0), 1);
    EXPECT_EQ(e->GpStep(2, -4), 1);
    EXPECT_EQ(e->GpStep(2, 6), std::numeric_limits<double>::infinity());
    // Settling towers (a fixed point, and a swing between two values below e^-e) give what
    // every single step gives, also for step counts that would take long one by one.
    for (double num : {0.5, 1.2, 0.3, 0.01, 0.05}) {
        for (int steps : {1000, 1001, 5000}) EXPECT_EQ(e->GpStep(num, steps), Tower(num, steps)) << num << " " << steps;
    }
    EXPECT_EQ(e->GpStep(2, 2000000000), std::numeric_limits<double>::infinity());
    EXPECT_EQ(e->GpStep(0.01, 2000000001), Tower(0.01, 5001));

    e->WriteRunHistory(true);
    e->GpStep(2.5, 3);
    EXPECT_EQ(TraceEntries().back(), "Function: GpStep( 2.5,3)");
}

TEST_F(CombinTest, GpStepNegativeBaseWithFractionalPowerIsAnError) {
    auto e = MakeEngine();
    EXPECT_EQ(e->GpStep(-2, 2), 0.25);
    EXPECT_EQ(e->GpStep(-2, 3), 0);
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

}  // namespace
}  // namespace numcore::testing
