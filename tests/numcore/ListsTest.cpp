#include <filesystem>
#include "EngineTestSupport.h"
#include "commonkit/strings/StringList.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

using ListsTest = EngineTest;

commonkit::StringList List(std::initializer_list<std::string> items) {
    commonkit::StringList l;
    for (const auto& i : items) l.Add(i);
    return l;
}

TEST_F(ListsTest, SmallestAndLargestPositions) {
    auto e = MakeEngine();
    const auto l = List({"3", "7", "7", "2"});
    EXPECT_EQ(e->MaxNumIn(l), 2);
    EXPECT_EQ(e->MaxNum(l), 2);
    EXPECT_EQ(e->MinNumIn(l), 4);
    EXPECT_EQ(e->MinNum(l), 4);
    EXPECT_EQ(e->MinNum(List({"5", "1", "1"})), 2);
    EXPECT_EQ(e->MinNumIn(List({"5", "1", "1"})), 2);
    EXPECT_EQ(e->MaxNumIn(List({"-5", "-1,5", "-1.5"})), 2);
    const auto empty = List({});
    EXPECT_EQ(e->MinNum(empty), 0);
    EXPECT_EQ(e->MinNumIn(empty), 0);
    EXPECT_EQ(e->MaxNum(empty), 0);
    EXPECT_EQ(e->MaxNumIn(empty), 0);
    // Beyond the double's digits only the exact comparison tells the items apart.
    const auto close = List({"12345678901234567890123", "12345678901234567890122"});
    EXPECT_EQ(e->MinNumIn(close), 2);
    EXPECT_EQ(e->MinNum(close), 1);

    e->WriteRunHistory(true);
    e->MaxNum(List({"3", "7"}));
    const auto t = TraceEntries();
    EXPECT_EQ(t[t.size() - 2], "Num= ,3,7");
    EXPECT_EQ(t.back(), "Function: MaxNum( Num )");
}

TEST_F(ListsTest, SumAndProductByNumberType) {
    auto e = MakeEngine();
    EXPECT_EQ(e->SummAll(List({})), "0");
    EXPECT_EQ(e->MuchAll(List({})), "1");
    for (fnNumberType mode : {Normal, Extrem10, Extrem256}) {
        e->NumberType(mode);
        EXPECT_EQ(e->SummAll(List({"1.5", "2.25", "-1"})), "2.75") << mode;
        EXPECT_EQ(e->MuchAll(List({"1.5", "-4"})), "-6") << mode;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        EXPECT_EQ(e->IndexCalculateUp(), 1000);
    }
    const auto big = List({"123456789012345678901", "10"});
    e->NumberType(Extrem256);
    EXPECT_EQ(e->MuchAll(big), "1234567890123456789010");
    EXPECT_EQ(e->SummAll(big), "123456789012345678911");
    e->NumberType(Normal);
    EXPECT_EQ(e->MuchAll(big), "1234567890123460000000");
    EXPECT_FALSE(e->iSumm);

    // Progress after every item: i / Count * 1000, truncated.
    e->NumberType(Extrem10);
    e->SummAll(List({"1", "2", "3"}));
    EXPECT_EQ(e->IndexCalculateUp(), 1000);
}

// The sum lets events run every 20 items in every mode; the product every 10 items, and
// only on the exact path (the double one is quick).
TEST_F(ListsTest, SumAndProductLetEventsRun) {
    auto e = MakeEngine();
    commonkit::StringList items;
    for (int i = 0; i < 40; ++i) items.Add("1");
    int yields = 0;
    platform::SetYieldHook([&] { ++yields; });
    e->NumberType(Normal);
    EXPECT_EQ(e->SummAll(items), "40");
    EXPECT_EQ(yields, 2);
    yields = 0;
    EXPECT_EQ(e->MuchAll(items), "1");
    EXPECT_EQ(yields, 0);
    e->NumberType(Extrem10);
    yields = 0;
    EXPECT_EQ(e->MuchAll(items), "1");
    EXPECT_GE(yields, 4);
}

TEST_F(ListsTest, SumStopsWhenCancelled) {
    auto e = MakeEngine();
    e->Active("STOP");
    EXPECT_EQ(e->SummAll(List({"1", "2"})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
}

TEST_F(ListsTest, ArithmeticMean) {
    auto e = MakeEngine();
    e->DevExact(10);
    const auto l = List({"1", "2", "4"});
    e->NumberType(Normal);
    EXPECT_EQ(e->MidIn(l), "2.33333333333333");
    e->NumberType(Extrem10);
    EXPECT_EQ(e->MidIn(l), e->DevideIn("7", "3", 10));
    EXPECT_EQ(e->MidIn(l), "2.3333333333");
    EXPECT_FALSE(e->iSummAll);
    EXPECT_FALSE(e->iDev);
    // No mean of nothing: the status says so, in both modes.
    EXPECT_EQ(e->MidIn(List({})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    e->NumberType(Normal);
    EXPECT_EQ(e->MidIn(List({})), "NAN");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
}

TEST_F(ListsTest, GeometricMeanExact) {
    auto e = MakeEngine();
    e->RadExact(10);
    EXPECT_EQ(e->GeoMIDIn(List({"2", "8"})), "4");
    EXPECT_EQ(e->GeoMIDIn(List({"2", "3"})), e->RadicalIn("6", "2", 10));
    EXPECT_EQ(e->GeoMIDIn(List({"4", "2", "1"})), "2");
    EXPECT_FALSE(e->iMuch);
    EXPECT_FALSE(e->iRadical);
    e->WriteRunHistory(true);
    e->GeoMIDIn(List({"2", "8"}));
    bool traced = false;
    for (const auto& line : TraceEntries()) traced = traced || line == "Function: GeoMIDIn( Num )";
    EXPECT_TRUE(traced);
}

TEST_F(ListsTest, GeometricMeanInDoubles) {
    auto e = MakeEngine();
    EXPECT_EQ(e->GeoMid(List({"2", "8"})), "4");
    EXPECT_EQ(e->GeoMid(List({"-8"})), "-8");
    EXPECT_EQ(e->GeoMid(List({"1", "2", "4"})), "2");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    for (const auto& l : {List({"-2", "8"}), List({"-1", "2", "4"}), List({})}) {
        EXPECT_EQ(e->GeoMid(l), "");
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    }
    EXPECT_TRUE(messages_.Messages().empty());
    e->WriteRunHistory(true);
    e->GeoMid(List({"2"}));
    EXPECT_EQ(TraceEntries().back(), "Function: GeoMID( Num )");
}

struct DivisorCase {
    std::vector<std::string> items;
    const char* gcd;
    const char* lcm;
};

const DivisorCase kDivisorCases[] = {
    {{"12", "18"}, "6", "36"},
    {{"5", "10"}, "5", "10"},
    {{"7", "9"}, "1", "63"},
    {{"4", "6"}, "2", "12"},
    {{"1", "1", "1"}, "1", "1"},  // the multiple of ones is 1
    {{"12"}, "12", "12"},
    {{"12.0", "0018"}, "6", "36"},
    {{"8", "12", "20"}, "4", "120"},
};

TEST_F(ListsTest, DivisorAndMultiple) {
    auto e = MakeEngine();
    for (const auto& c : kDivisorCases) {
        commonkit::StringList l;
        for (const auto& i : c.items) l.Add(i);
        EXPECT_EQ(e->CalcNODIn(l), c.gcd) << c.items[0];
        EXPECT_EQ(e->CalcNOD(l), c.gcd) << c.items[0];
        EXPECT_EQ(e->CalcNOCIn(l), c.lcm) << c.items[0];
        EXPECT_EQ(e->CalcNOC(l), c.lcm) << c.items[0];
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

// Euclid takes a handful of divisions where trial division would try every candidate.
TEST_F(ListsTest, DivisorAndMultipleOfFortyDigitNumbers) {
    auto e = MakeEngine();
    const auto l = List({"1219326311370217952348574912122374638001", "9754610579850632526467611644658009449787"});
    EXPECT_EQ(e->CalcNODIn(l), "98765432109876543211");
    EXPECT_EQ(e->CalcNOCIn(l), "120427290025421448144757367108065805968188455536981606989217");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(ListsTest, ManyItemsHaveNoCountLimit) {
    auto e = MakeEngine();
    commonkit::StringList l;
    for (int i = 0; i < 300; ++i) l.Add("6");
    l.Add("4");
    EXPECT_EQ(e->CalcNODIn(l), "2");
    EXPECT_EQ(e->CalcNOCIn(l), "12");
    EXPECT_EQ(e->CalcNOC(l), "12");
}

// Items without a divisor in this sense are refused instead of looping or being rewritten.
TEST_F(ListsTest, DivisorAndMultipleRefuseItemsThatAreNoWholeNumbersAboveZero) {
    auto e = MakeEngine();
    const std::vector<std::vector<std::string>> bad = {{".5", "3"}, {"0", "3"}, {"-4", "6"}, {"2.5", "3"},
                                                       {"abc", "3"}, {"", "3"}, {}};
    using Member = std::string (NumCore::*)(const commonkit::StringList&, bool);
    const std::pair<Member, const char*> members[] = {{&NumCore::CalcNODIn, "CalcNODIn"},
                                                      {&NumCore::CalcNOD, "CalcNOD"},
                                                      {&NumCore::CalcNOCIn, "CalcNOCIn"},
                                                      {&NumCore::CalcNOC, "CalcNOC"}};
    for (const auto& items : bad) {
        for (const auto& [member, name] : members) {
            commonkit::StringList l;
            for (const auto& i : items) l.Add(i);
            messages_.Clear();
            EXPECT_EQ(((*e).*member)(l, false), "") << name << " " << (items.empty() ? "-" : items[0]);
            EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
            EXPECT_EQ(e->LastErrorNumber(), platform::errInvalidArgument);
            EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user
            // The caller's list is only read.
            for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(l.Item(long(i + 1)), items[i]);
        }
    }
    // The double forms work within 32 bits.
    EXPECT_EQ(e->CalcNOC(List({"3000000000", "2"})), "");
    EXPECT_EQ(e->LastErrorNumber(), platform::errOverflow);
    EXPECT_EQ(e->CalcNOD(List({"2", "3000000000.5"})), "");
    EXPECT_EQ(e->LastErrorNumber(), platform::errOverflow);
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

TEST_F(ListsTest, DivisorTraceAndEvents) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->WriteRunHistory(true);
    EXPECT_EQ(e->CalcNODIn(List({"12", "18"})), "6");
    const auto t = TraceEntries();
    EXPECT_EQ(t[t.size() - 2], "Num= ,12,18");
    EXPECT_EQ(t.back(), "Function: CalcNODIn( Num )");
    ASSERT_FALSE(events.progress.empty());
    EXPECT_EQ(events.progress.back(), 1000);
    ASSERT_FALSE(events.active.empty());
    EXPECT_EQ(events.active.back(), "");

    e->Active("STOP");
    EXPECT_EQ(e->CalcNOCIn(List({"4", "6"})), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
}

}  // namespace
}  // namespace numcore::testing
