#include <gtest/gtest.h>

#include "support/RuntimeErrorOf.h"

#include <functional>
#include <memory>
#include <string>

#include "commonkit/records/ExtremNum.h"
#include "commonkit/records/ExtremNumList.h"
#include "commonkit/records/PositD.h"
#include "commonkit/records/TimeCenaTarifs.h"
#include "platform/RuntimeError.h"

using namespace commonkit;

TEST(Records, TextPairsKeepWhatWasWritten) {
    TimeCenaTarifs t;
    EXPECT_EQ(t.Cena(), "");
    EXPECT_EQ(t.BeginTime(), "");
    t.Cena("1,25");
    t.BeginTime("8");
    t.EndsTime(" 20 ");
    EXPECT_EQ(t.Cena(), "1,25");
    EXPECT_EQ(t.BeginTime(), "8");
    EXPECT_EQ(t.EndsTime(), " 20 ");

    PositD p;
    EXPECT_EQ(p.X1(), "");
    p.X1("-1.5");
    p.X2("2");
    EXPECT_EQ(p.X1(), "-1.5");
    EXPECT_EQ(p.X2(), "2");
}

TEST(ExtremNum, NewAndClear) {
    ExtremNum n;
    EXPECT_TRUE(n.Sign());
    EXPECT_EQ(n.IntNum(), "");
    EXPECT_EQ(n.Devided(), "");
    EXPECT_EQ(n.StringExpression(), "");
    EXPECT_EQ(n.IndexPos(), 0u);
    EXPECT_FALSE(n.DePos());
    EXPECT_FALSE(n.ExtremChange());

    n.IntNum("12");
    n.Devided("5");
    n.Sign(false);
    n.DePos(true);
    n.IndexDePos(4);
    n.Clear();
    EXPECT_EQ(n.StringExpression(), "");
    EXPECT_TRUE(n.Sign());
    EXPECT_TRUE(n.DePos());
    EXPECT_EQ(n.IndexDePos(), 4u);
    EXPECT_EQ(n.IndexPos(), 2u);  // the recorded length survives Clear
}

TEST(ExtremNum, DigitTextsRecordTheIntegerLength) {
    ExtremNum n;
    n.IntNum("ab");
    n.Devided("c");
    EXPECT_EQ(n.IndexPos(), 2u);
    EXPECT_EQ(n.StringExpression(), "abc");
    n.IndexPos(7);  // a direct write overrides the record
    EXPECT_EQ(n.IndexPos(), 7u);
    n.Devided("cd");
    EXPECT_EQ(n.IndexPos(), 2u);
    // Digit texts are bytes: base-256 digits include zero bytes.
    const std::string bytes("\x00\xff", 2);
    n.IntNum(bytes);
    EXPECT_EQ(n.IndexPos(), 2u);
    EXPECT_EQ(n.StringExpression(), bytes + "cd");
}

TEST(ExtremNum, StringExpressionSplits) {
    struct Case { bool dePos; std::size_t indexPos, indexDePos; const char* text; const char* intNum; const char* devided; };
    const Case cases[] = {
        {false, 2, 0, "wxyz", "wx", "yz"},
        {true, 9, 3, "abcde", "ab", "cde"},
        {false, 0, 0, "abc", "", "abc"},
        {false, 3, 0, "abc", "abc", ""},   // split at the end: one empty part
        {true, 0, 3, "abc", "", "abc"},
        {true, 0, 0, "abc", "abc", ""},
        {false, 0, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        ExtremNum n;
        n.IntNum("ab");
        n.Devided("c");
        n.ExtremChange(true);
        n.DePos(c.dePos);
        n.IndexPos(c.indexPos);
        n.IndexDePos(c.indexDePos);
        n.StringExpression(c.text);
        EXPECT_EQ(n.IntNum(), c.intNum) << c.text;
        EXPECT_EQ(n.Devided(), c.devided) << c.text;
        EXPECT_EQ(n.IndexPos(), c.indexPos) << "not recomputed";
        EXPECT_EQ(n.StringExpression(), c.text);
    }
}

TEST(ExtremNum, StringExpressionNeedsExtremChange) {
    ExtremNum n;
    n.IntNum("12");
    n.StringExpression("9999");
    EXPECT_EQ(n.IntNum(), "12");
    EXPECT_EQ(n.Devided(), "");
}

TEST(ExtremNum, SplitPastTheEndFailsAndChangesNothing) {
    for (bool dePos : {false, true}) {
        ExtremNum n;
        n.IntNum("12");
        n.Devided("3");
        n.ExtremChange(true);
        n.DePos(dePos);
        n.IndexPos(5);
        n.IndexDePos(5);
        EXPECT_EQ(RuntimeErrorOf([&] { n.StringExpression("abcd"); }), platform::errInvalidArgument);
        EXPECT_EQ(n.IntNum(), "12");
        EXPECT_EQ(n.Devided(), "3");
    }
}

TEST(ExtremNumList, AddRemoveClear) {
    ExtremNumList l;
    EXPECT_EQ(l.Count(), 0u);
    auto a = std::make_shared<ExtremNum>();
    auto b = std::make_shared<ExtremNum>();
    auto c = std::make_shared<ExtremNum>();
    a->IntNum("a");
    l.Add(a);
    l.Add(b);
    l.Add(c);
    EXPECT_EQ(l.Count(), 3u);
    EXPECT_EQ(l.Item(1), a);
    l.Item(1)->IntNum("A");  // items are shared, not copied
    EXPECT_EQ(a->IntNum(), "A");
    l.Remove(2);
    EXPECT_EQ(l.Count(), 2u);
    EXPECT_EQ(l.Item(1), a);
    EXPECT_EQ(l.Item(2), c);
    l.Count(9);
    EXPECT_EQ(l.Count(), 2u);
    l.Clear();
    EXPECT_EQ(l.Count(), 0u);
    l.Add(b);
    EXPECT_EQ(l.Item(1), b);
}

TEST(ExtremNumList, IndexesOutsideTheListNeverTouchMemory) {
    ExtremNumList l;
    auto a = std::make_shared<ExtremNum>();
    auto b = std::make_shared<ExtremNum>();
    for (long long bad : {-1LL, 0LL, 1LL, 1LL << 40}) {
        EXPECT_EQ(RuntimeErrorOf([&] { l.Item(bad); }), platform::errSubscript);
        EXPECT_EQ(RuntimeErrorOf([&] { l.Item(bad, a); }), platform::errSubscript);
        EXPECT_EQ(RuntimeErrorOf([&] { l.Remove(bad); }), platform::errSubscript);
        l.NewValue(a, bad);
    }
    EXPECT_EQ(l.Count(), 0u);
    l.Add(a);
    l.NewValue(b, 1);
    EXPECT_EQ(l.Item(1), b);
    l.Item(1, a);
    EXPECT_EQ(l.Item(1), a);
    EXPECT_EQ(RuntimeErrorOf([&] { l.Item(2); }), platform::errSubscript);
}

TEST(ExtremNumList, RemoveAlsoDropsEmptySlots) {
    ExtremNumList l;
    auto a = std::make_shared<ExtremNum>();
    auto c = std::make_shared<ExtremNum>();
    l.Add(a);
    l.Add(nullptr);
    l.Add(c);
    l.Add(nullptr);
    EXPECT_EQ(l.Count(), 4u);
    l.Remove(1);
    EXPECT_EQ(l.Count(), 1u);
    EXPECT_EQ(l.Item(1), c);
}
