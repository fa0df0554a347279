#include <filesystem>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "PowersCases.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

class PowersTest : public EngineTest {
protected:
    // StepIn as a client calls it: iStepFS cleared around the call.
    std::string Power(NumCore& e, const std::string& b, const std::string& x, bool resume = false) {
        e.iStepFS.clear();
        std::string r = e.StepIn(b, x, resume);
        e.iStepFS.clear();
        return r;
    }
};

struct Case {
    const char* base;
    const char* exponent;
    const char* power;
};

TEST_F(PowersTest, WholeExponents) {
    auto e = MakeEngine();
    e->DevExact(2);
    const Case cases[] = {
        {"2", "10", "1024"}, {"-2", "3", "-8"},   {"-2", "2", "4"},     {"2", "-2", "0.25"},
        {"5", "0", "1"},     {"5", "0.0", "1"},   {"2", "3.", "8"},     {"1,5", "2", "2.25"},
        {".5", "3", "0.125"}, {"2.50", "2", "6.25"}, {"-1", "1000001", "-1"}, {"1", "123456789012345678901234567890", "1"},
        {"10", "-3", "0.001"}, {"0.1", "5", "0.00001"}, {"-0.5", "3", "-0.125"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Power(*e, c.base, c.exponent), c.power) << c.base << " ^ " << c.exponent;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

// A power by one is its base in the engine's form, however the one is written; under the product
// cut, the power cut as "^1" is; minus one is still the reciprocal.
TEST_F(PowersTest, APowerByOneIsItsBaseHoweverTheOneIsWritten) {
    auto e = MakeEngine();
    e->DevExact(4);
    const std::string longBase = "1" + std::string(1000000, '0');
    const Case bases[] = {{"2.50", "", "2.5"}, {"-007", "", "-7"}, {"0.0", "", ""}, {"1,5", "", "1.5"},
                          {"-.25", "", "-0.25"}, {"1.23456789", "", "1.23456789"}};
    for (const bool cut : {false, true}) {
        e->DelMoreExist(cut);
        e->DelMoreMuch(2);
        for (const char* one : {"1", "01", "1.0", "001.000", "1."}) {
            for (const auto& b : bases)
                EXPECT_EQ(Power(*e, b.base, one), cut ? Power(*e, b.base, "1") : b.power) << b.base << " ^ " << one << " cut " << cut;
            if (!cut) EXPECT_EQ(Power(*e, longBase, one), longBase) << one;
            EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        }
    }
    e->DelMoreExist(false);
    EXPECT_EQ(Power(*e, "2", "-01"), "0.5");
    EXPECT_EQ(Power(*e, "8", "01.5"), Power(*e, "8", "1.5"));
}

TEST_F(PowersTest, ZeroBase) {
    auto e = MakeEngine();
    EXPECT_EQ(Power(*e, "0", "0"), "1");
    EXPECT_EQ(Power(*e, "", "0"), "1");
    EXPECT_EQ(Power(*e, "0", "5"), "");  // zero
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    EXPECT_EQ(Power(*e, "0.0", "2.5"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    EXPECT_EQ(Power(*e, "0", "-1"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), 11);
}

TEST_F(PowersTest, BadOperandsAreErrorsNotHangs) {
    auto e = MakeEngine();
    const Case cases[] = {{"2", "abc", ""}, {"2", "1.2.3", ""}, {"x", "2", ""}, {"2", "--2", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Power(*e, c.base, c.exponent), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << c.base << " ^ " << c.exponent;
        EXPECT_EQ(e->LastErrorNumber(), 13);
    }
    e->RadExact(5);
    EXPECT_EQ(Power(*e, "-4", "0.5"), "");  // an even root of a negative number
    EXPECT_EQ(e->LastErrorNumber(), 5);
    EXPECT_EQ(Power(*e, "7", "99999999999"), "");  // beyond any memory
    EXPECT_EQ(e->LastErrorNumber(), 6);
    // 13 (no number) is a fault and reported; 5 and 6 are the user's and left to the caller.
    EXPECT_EQ(messages_.Messages().size(), 4u);
}

TEST_F(PowersTest, FractionalPowersAreTheTrueValueTruncated) {
    // Golden values from Python's decimal at 200 digits, truncated to RadExact fraction digits.
    struct Golden {
        const char* base;
        const char* exponent;
        int radExact;
        const char* power;
    };
    const Golden cases[] = {
        {"2", "0.5", 30, "1.414213562373095048801688724209"},
        {"2", "1.5", 30, "2.828427124746190097603377448419"},
        {"10", "0.25", 20, "1.77827941003892280122"},
        {"1.5", "2.5", 25, "2.7556759606310753604719445"},
        {"3", "1.2345", 8, "3.88155897"},
        {"0.5", "0.5", 15, "0.707106781186547"},
        {"7", "0.125", 40, "1.2753731068584540853860097504587922734537"},
        {"4", "0.5", 10, "2"},
        {"123.456", "0.75", 12, "37.036859259117"},
    };
    auto e = MakeEngine();
    for (const auto& c : cases) {
        e->RadExact(c.radExact);
        EXPECT_EQ(Power(*e, c.base, c.exponent), c.power) << c.base << " ^ " << c.exponent;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    // The root of the same degree gives the same digits.
    e->RadExact(30);
    EXPECT_EQ(e->RadicalIn("2", "2", 29), "1.414213562373095048801688724209");
    e->DevExact(12);
    EXPECT_EQ(Power(*e, "4", "-0.5"), "0.5");
}

TEST_F(PowersTest, RandomCasesAgainstExactReferences) {
    auto e = MakeEngine();
    for (const auto& c : PowerCases('P', 163)) {
        e->DevExact(std::stoi(c.fields[2]));
        EXPECT_EQ(Power(*e, c.fields[0], c.fields[1]), c.fields[3]) << "line " << c.line;
    }
    for (const auto& c : PowerCases('D', 24)) {
        e->RadExact(std::stoi(c.fields[2]));
        e->IsQuickRadical(c.fields[3] == "1");
        EXPECT_EQ(Power(*e, c.fields[0], c.fields[1]), c.fields[4]) << "line " << c.line;
    }
}

TEST_F(PowersTest, LongPowers) {
    auto e = MakeEngine();
    const std::string p = Power(*e, "2", "100000");
    ASSERT_EQ(p.size(), 30103u);
    EXPECT_EQ(p.substr(0, 20), "99900209301438450794");
    EXPECT_EQ(p.substr(p.size() - 20), "55304734389883109376");
    EXPECT_EQ(Power(*e, "2", "50000"), e->MuchIn(Power(*e, "2", "25000"), Power(*e, "2", "25000")));
}

TEST_F(PowersTest, DelMoreCutsEveryProduct) {
    auto e = MakeEngine();
    e->DelMoreExist(true);
    e->DelMoreMuch(10);
    e->DelMoreStep(2);
    EXPECT_EQ(Power(*e, "123456789.5", "3"), "1881676394651523078775442.37");
    // Each product cut to one digit, then the power's cut: 1524157875323882961438811507392.25.
    e->DelMoreMuch(1);
    e->DelMoreStep(0);
    EXPECT_EQ(Power(*e, "1234567890123456.5", "2"), "1524157875323882961438811507392");
    EXPECT_EQ(Power(*e, "-1234567890123456.5", "2"), "1524157875323882961438811507392");
    // RULED: the cuts keep a power's first 15 significant digits, all of them where fewer.
    EXPECT_EQ(Power(*e, "1.5", "3"), "3.375");
    EXPECT_EQ(Power(*e, "-0.1", "31"), "-0.0000000000000000000000000000001");
}

TEST_F(PowersTest, ProgressComesFromTheOutermostPowerOnly) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->iStep = true;
    EXPECT_EQ(Power(*e, "3", "1000").size(), 478u);
    ASSERT_FALSE(events.progress.empty());
    EXPECT_FLOAT_EQ(events.progress.back(), 1000.0f);
    for (std::size_t i = 1; i < events.progress.size(); ++i) EXPECT_LE(events.progress[i - 1], events.progress[i]);
    EXPECT_EQ(events.active.back(), "");
    // A nested power (here the positive power under a negative exponent) stays quiet.
    events.progress.clear();
    e->iStepFS = "something_else";
    e->StepIn("3", "100");
    EXPECT_TRUE(events.progress.empty());
}

// Pauses at the given yield, then resumes from the record as the calculation driver does.
struct PauseAt {
    NumCore& e;
    int at;
    int yields = 0;
    void Arm() {
        platform::SetYieldHook([this] {
            if (++yields == at) e.Commands("SAVE_MID_RESULT");
        });
    }
};

TEST_F(PowersTest, PauseAndResumeOfAWholePowerAtEveryStep) {
    auto e = MakeEngine();
    e->DevExact(100);
    const std::string full = Power(*e, "-7", "-99");
    ASSERT_FALSE(full.empty());
    // 99 has seven bits: seven steps, a yield after each; a pause asked for in the yield of one
    // step is taken at the next. RULED: one asked for in the sixth yield would fall on the last
    // step, which has no work left: the power then ends with its result (a record always has a
    // step short of the exponent).
    {
        e->Active("");
        e->Commands("");
        PauseAt pause{*e, 6};
        pause.Arm();
        e->iStep = true;
        EXPECT_EQ(Power(*e, "-7", "-99"), full);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        platform::SetYieldHook(nullptr);
        e->iStep = false;
    }
    for (int at = 1; at <= 5; ++at) {
        e->Active("");
        e->Commands("");
        PauseAt pause{*e, at};
        pause.Arm();
        e->iStep = true;
        EXPECT_EQ(Power(*e, "-7", "-99"), "");
        ASSERT_EQ(e->LastStatus(), OperationStatus::Paused) << at;
        EXPECT_TRUE(e->SaverNum());
        EXPECT_EQ(e->Active(), "STOP");
        const auto lines = PauseFileLines(*e);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "StepIn (-7,-99)");
        platform::SetYieldHook(nullptr);
        e->Commands("");
        e->Active("STEP");
        e->MidResult(lines[1]);
        e->StepCalculate(lines[2]);
        EXPECT_EQ(Power(*e, "-7", "-99", true), full) << "paused at yield " << at << ": " << lines[2];
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        e->iStep = false;
    }
}

TEST_F(PowersTest, PauseAndResumeWithTheCuts) {
    auto e = MakeEngine();
    e->DelMoreExist(true);
    e->DelMoreMuch(6);
    e->DelMoreStep(4);
    const std::string full = Power(*e, "1.0123", "57");
    e->iStep = true;
    PauseAt pause{*e, 3};
    pause.Arm();
    EXPECT_EQ(Power(*e, "1.0123", "57"), "");
    ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
    platform::SetYieldHook(nullptr);
    e->Commands("");
    e->Active("");
    EXPECT_EQ(Power(*e, "1.0123", "57", true), full);
}

TEST_F(PowersTest, PauseAndResumeOfAFractionalPower) {
    auto e = MakeEngine();
    e->RadExact(8);
    const std::string full = Power(*e, "3", "1.2345");
    e->iStepDec = true;
    int steps = 0;
    e->ConnectProgressChange([&](float) {
        if (++steps == 1) e->Commands("SAVE_MID_RESULT");
    });
    EXPECT_EQ(Power(*e, "3", "1.2345"), "");
    ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
    const auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "StepInDec (3,1.2345)");
    e->Commands("");
    e->Active("");
    e->MidResult(lines[1]);
    e->StepCalculate(lines[2]);
    EXPECT_EQ(Power(*e, "3", "1.2345", true), full);
    EXPECT_EQ(full, "3.88155897");
}

TEST_F(PowersTest, ARecordThatDoesNotFitIsAnError) {
    auto e = MakeEngine();
    e->MidResult("12");
    e->StepCalculate("20");  // more steps than the exponent
    EXPECT_EQ(Power(*e, "2", "10", true), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    e->StepCalculate("3");
    e->MidResult("abc");
    EXPECT_EQ(Power(*e, "2", "10", true), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    e->MidResult("8");
    EXPECT_EQ(Power(*e, "2", "10", true), "1024");
}

TEST_F(PowersTest, CancelWithinOneYieldOfALongPower) {
    auto e = MakeEngine();
    int yields = 0, progressAfter = 0;
    bool stopped = false;
    platform::SetYieldHook([&] {
        ++yields;
        e->Active("STOP");
        stopped = true;
    });
    e->ConnectProgressChange([&](float) {
        if (stopped) ++progressAfter;
    });
    e->iStep = true;
    EXPECT_EQ(Power(*e, "3", "2000000"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(progressAfter, 0);
    EXPECT_EQ(e->Active(), "STOP");
    // With the cuts, the one-by-one multiplication stops the same way.
    yields = 0;
    e->DelMoreExist(true);
    e->DelMoreMuch(5);
    e->Active("");
    EXPECT_EQ(Power(*e, "1.1", "1000000"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(yields, 1);
}

TEST_F(PowersTest, PowerTowers) {
    auto e = MakeEngine();
    const Case cases[] = {{"2", "3", "16"}, {"3", "1", "3"}, {"2", "0", "1"}, {"5", "0.0", "1"},
                          {"0", "1", ""},   {"0", "2", "1"}, {"1", "1000", "1"}, {"2", "4", "65536"}};
    for (const auto& c : cases) {
        EXPECT_EQ(e->GiperStepIn(std::string(c.base), std::string(c.exponent)), c.power) << c.base << " ^^ " << c.exponent;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    EXPECT_EQ(e->GiperStepIn(std::string("2"), std::string("5")).size(), 19729u);
    for (const char* bad : {"1.5", "-1", "x"}) {
        EXPECT_EQ(e->GiperStepIn(std::string("2"), std::string(bad)), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << bad;
    }
    // "x" is no number (a fault, reported); the rest are the user's own errors.
    messages_.Clear();
    std::filesystem::remove(log_->ErrorsLogPath());
    EXPECT_EQ(e->GiperStepIn(std::string("2"), std::string("1.5")), "");
    EXPECT_EQ(e->GiperStepIn(std::string("-2"), std::string("2")), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errInvalidArgument);
    // The user's own errors: an empty result and the status, no report and no errors.log.
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));
    // 2^^6 = 2^65536^... is out of reach: an overflow error, not a hang.
    EXPECT_EQ(e->GiperStepIn(std::string("2"), std::string("6")), "");
    EXPECT_EQ(e->LastErrorNumber(), 6);
    // The caller's texts come back "."-normalised.
    std::string base = "2,0", height = " 3 ";
    EXPECT_EQ(e->GiperStepIn(base, height), "16");
    EXPECT_EQ(base, "2.0");
    EXPECT_EQ(height, "3");
}

TEST_F(PowersTest, PauseAndResumeOfATower) {
    auto e = MakeEngine();
    e->iGiperStep = true;
    int steps = 0;
    e->ConnectProgressChange([&](float) {
        if (++steps == 1) e->Commands("SAVE_MID_RESULT");
    });
    EXPECT_EQ(e->GiperStepIn(std::string("3"), std::string("3")), "");
    ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
    const auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "GiperStepIn (3,3)");
    EXPECT_EQ(lines[1], "27");
    EXPECT_EQ(lines[2], "2");
    e->Commands("");
    e->Active("");
    e->MidResult(lines[1]);
    e->StepCalculate(lines[2]);
    EXPECT_EQ(e->GiperStepIn(std::string("3"), std::string("3"), true), "7625597484987");
}

}  // namespace
}  // namespace numcore::testing
