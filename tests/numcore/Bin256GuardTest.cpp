// Base-256 operations while they let events run: the busy guard, and progress figures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Bin256Probe.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

using namespace bin256test;

namespace {

// Installs a yield hook for one test and puts the previous one back.
class YieldHook {
public:
    explicit YieldHook(std::function<void()> hook) : previous_(platform::SetYieldHook(std::move(hook))) {}
    ~YieldHook() { platform::SetYieldHook(previous_); }

private:
    std::function<void()> previous_;
};

}  // namespace

TEST(Bin256Guard, SecondOperationIsRefusedWhileOneYields) {
    Probe engine;
    Probe other;
    int refused = 0;
    int yields = 0;
    std::string otherResult;
    bool inHook = false;
    YieldHook hook([&] {
        if (inHook) return;  // the other instance yields too
        inHook = true;
        ++yields;
        EXPECT_TRUE(engine.Busy());
        // An event handler tries to start a calculation on the busy engine.
        engine.FirstNum("1");
        engine.SecondNum("1");
        for (auto op : {&Probe::SummIn, &Probe::MinusIn, &Probe::MuchIn}) {
            try {
                (engine.*op)();
                ADD_FAILURE() << "second operation ran";
            } catch (const platform::RuntimeError& e) {
                EXPECT_EQ(e.Number(), platform::errInvalidArgument);
                ++refused;
            }
        }
        EXPECT_THROW(engine.ConvertExtNum("5"), platform::RuntimeError);
        ExtremNum five = other.ConvertExtNum("5");
        EXPECT_THROW(engine.ConvertDecNum(five), platform::RuntimeError);
        // Another instance is free to calculate.
        other.FirstNum("2");
        other.SecondNum("3");
        otherResult = other.MuchIn();
        inHook = false;
    });

    engine.FirstNum("123456789");
    engine.SecondNum("-0.5");
    const std::string product = engine.MuchIn();
    EXPECT_GT(yields, 0);
    EXPECT_EQ(refused, 3 * yields);
    EXPECT_EQ(otherResult, "6");
    // The refused calls changed the operands but not the operation already under way.
    EXPECT_EQ(product, "-61728394.5");
    EXPECT_FALSE(engine.Busy());
    EXPECT_FALSE(engine.LastFailed());

    engine.FirstNum("2");
    engine.SecondNum("2");
    EXPECT_EQ(engine.SummIn(), "4");
}

TEST(Bin256Guard, GuardIsReleasedWhenAnOperationFails) {
    Probe engine;
    engine.FirstNum("not a number");
    engine.SecondNum("1");
    EXPECT_THROW(engine.MuchIn(), platform::RuntimeError);
    EXPECT_FALSE(engine.Busy());
    EXPECT_TRUE(engine.LastFailed());
    engine.FirstNum("3");
    EXPECT_EQ(engine.MuchIn(), "3");
    EXPECT_FALSE(engine.LastFailed());
}

TEST(Bin256Guard, ProgressStaysFiniteForSingleDigitOperands) {
    Probe engine;
    ExtremNum a = engine.ConvertExtNum("1");
    ExtremNum b = engine.ConvertExtNum("2");
    engine.iSumm(true);
    engine.AddExtrem(a, b, false, false);
    EXPECT_TRUE(std::isfinite(engine.StepCalculate()));
    EXPECT_EQ(engine.StepCalculate(), 1000);

    engine.iSumm(false);
    engine.StepCalculate(0);
    ExtremNum c = engine.ConvertExtNum("1");
    ExtremNum d = engine.ConvertExtNum("2");
    engine.AddExtrem(c, d, false, false);
    EXPECT_EQ(engine.StepCalculate(), 0);  // without its flag the addition publishes nothing

    engine.iMinus(true);
    ExtremNum e = engine.ConvertExtNum("9");
    ExtremNum f = engine.ConvertExtNum("2");
    engine.SubtractExtrem(e, f);
    EXPECT_EQ(engine.StepCalculate(), 1000);

    // The conversion back always reports its last integer digit, k / n * 1000.
    EXPECT_EQ(engine.ConvertDecNum(Value({1, 0, 0, 0})), "16777216");
    EXPECT_EQ(engine.StepCalculate(), 750);
    EXPECT_EQ(engine.ConvertDecNum(Value({9})), "9");
    EXPECT_EQ(engine.StepCalculate(), 0);
    engine.StepCalculate(5);
    EXPECT_EQ(engine.ConvertDecNum(Value({}, {128})), "0.5");
    EXPECT_EQ(engine.StepCalculate(), 5);
}
