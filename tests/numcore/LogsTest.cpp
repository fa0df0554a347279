#include <string>

#include "EngineTestSupport.h"
#include "PowersCases.h"
#include "platform/EventLoop.h"

namespace numcore::testing {
namespace {

using LogsTest = EngineTest;

struct Case {
    const char* number;
    const char* base;
    int exact;
    const char* log;
};

TEST_F(LogsTest, TruncatedWithExactlyExactDigits) {
    auto e = MakeEngine();
    const Case cases[] = {
        {"8", "2", 0, "3"},         {"100", "2", 0, "6"},        {"1000", "10", 2, "3.00"},
        {"10", "10", 0, "1"},       {"5", "10", 3, "0.698"},     {"1", "7", 2, "0.00"},
        {"2", "4", 3, "0.500"},     {"2", "8", 4, "0.3333"},     {"0.5", "10", 5, "-0.30102"},
        {"0.001", "10", 2, "-3.00"}, {"0.25", "2", 0, "-2"},     {"0.99", "10", 2, "0.00"},
        {"1,5", "1.5", 1, "1.0"},   {"1024", "2", 10, "10.0000000000"}, {"3", "9", 2, "0.50"},
        {"123456789", "1.0000001", 3, "186314026.977"},
        // RULED: a base between 0 and 1 has logarithms too, negative for numbers above 1.
        {"5", "0.5", 2, "-2.32"},   {"2", "0.5", 3, "-1.000"},   {"0.25", "0.5", 2, "2.00"},
        {"3", "0.2", 5, "-0.68260"}, {"0.001", "0.1", 1, "3.0"}, {"0.9", "0.9", 0, "1"},
        {"123456789", "0.9999999", 3, "-186314008.345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(e->LogarifmIn(c.number, c.base, c.exact), c.log) << "log " << c.number << " to " << c.base;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

// Long results against digits computed elsewhere: the length and the last forty digits.
TEST_F(LogsTest, LongResultsEndOnTheTrueDigits) {
    struct Long {
        const char* number;
        const char* base;
        int exact;
        std::size_t size;
        const char* tail;
    };
    std::string longNumber = "1.";
    for (int i = 0; i < 40; ++i) longNumber += "234567890";
    const Long cases[] = {
        {"3", "10", 1000, 1002, "6759538223089445553642420031247787360052"},
        {"3.14159265358979323846", "2.718281828459045", 1000, 1002, "8496702670015818618305223798673387324068"},
        {"7", "2", 1000, 1002, "0958864915345762531566715786065205830055"},
        {"9999", "10", 1000, 1002, "9907820732710476261344727449116953948700"},
        {"0.0000123456789012345678901234567890123456789012345678901234567", "3.5", 300, 303,
         "4451441703264203366925630093694660759743"},
        {longNumber.c_str(), "2", 200, 202, "1660698695996763970945657729188243557048"},
        {"271828.182845", "10", 1000, 1002, "6968731581429283408562232553258554253672"},
        {"1.41421356237309504880168872420969807", "3", 700, 702, "9401975209021989776530454588955122539487"},
        {"98765432109876543210.123456789", "7.5", 500, 503, "3438917194229392446799206532953484473238"},
        {"143", "10", 1000, 1002, "3582010155604074066884806620745722583743"},
        {"0.0169", "11", 800, 803, "5875971838784803622618202949773787492229"},
    };
    auto e = MakeEngine();
    for (const auto& c : cases) {
        const std::string log = e->LogarifmIn(c.number, c.base, c.exact);
        ASSERT_EQ(log.size(), c.size) << c.number;
        EXPECT_EQ(log.substr(log.size() - 40), c.tail) << c.number;
    }
}

TEST_F(LogsTest, TraceNamesTheArgumentsAsPassed) {
    auto e = MakeEngine();
    e->WriteRunHistory(true);
    EXPECT_EQ(e->LogarifmIn("8,0", "2", 3), "3.000");
    EXPECT_EQ(TraceEntries().back(), "Function: LogarifmIn( 8,0,2,3)");
}

TEST_F(LogsTest, NumbersAndBasesOutsideTheDomainAreErrors) {
    auto e = MakeEngine();
    const Case cases[] = {{"0", "10", 2, ""},  {"-5", "10", 2, ""}, {"", "10", 2, ""}, {"5", "1", 2, ""},
                          {"5", "0", 2, ""},   {"5", "-3", 2, ""}, {"5", "", 2, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(e->LogarifmIn(c.number, c.base, c.exact), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << c.number << " / " << c.base;
        EXPECT_EQ(e->LastErrorNumber(), 5);
    }
    EXPECT_EQ(e->LogarifmIn("x", "10", 2), "");
    EXPECT_EQ(e->LastErrorNumber(), 13);
}

TEST_F(LogsTest, RandomCasesAgainstTheTruncatedTrueValue) {
    auto e = MakeEngine();
    for (const auto& c : PowerCases('L', 82))
        EXPECT_EQ(e->LogarifmIn(c.fields[0], c.fields[1], std::stoi(c.fields[2])), c.fields[3]) << "line " << c.line;
}

TEST_F(LogsTest, ProgressMarksAndTheGraphWindow) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->iLog = true;
    e->CurrentForm("frmMain");
    EXPECT_EQ(e->LogarifmIn("2", "10", 5), "0.30102");
    EXPECT_EQ(events.progress, (std::vector<float>{100, 600, 700, 970}));
    EXPECT_EQ(e->ProgressType(), "HIDE");
    events.progress.clear();
    e->CurrentForm("frmGraph");
    EXPECT_EQ(e->LogarifmIn("2", "10", 5), "0.30102");
    EXPECT_EQ(events.progress, (std::vector<float>{600, 970}));
    EXPECT_FLOAT_EQ(e->IndexCalculate(), 970);
}

TEST_F(LogsTest, PauseAndResume) {
    auto e = MakeEngine();
    const std::string full = e->LogarifmIn("3", "7", 400);
    e->iLog = true;
    int events = 0;
    e->ConnectProgressChange([&](float) {
        if (++events == 3) e->Commands("SAVE_MID_RESULT");
    });
    EXPECT_EQ(e->LogarifmIn("3", "7", 400), "");
    ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
    const auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "LogarifmIn (3,7,400)");
    EXPECT_EQ(lines[1], "0.");
    EXPECT_EQ(lines[2], "2=1");
    e->Commands("");
    e->Active("LOGARIFM");
    e->MidResult(lines[1]);
    e->StepCalculate(lines[2]);
    EXPECT_EQ(e->LogarifmIn("3", "7", 400, true), full);
}

TEST_F(LogsTest, CancelDuringALongLogarithm) {
    auto e = MakeEngine();
    int yields = 0;
    platform::SetYieldHook([&] {
        ++yields;
        e->Active("STOP");
    });
    EXPECT_EQ(e->LogarifmIn("3.14159", "2", 5000), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(yields, 1);
}

}  // namespace
}  // namespace numcore::testing
