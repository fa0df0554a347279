#include <gtest/gtest.h>

#include "commonkit/geometry/Position.h"
#include "commonkit/geometry/Regions.h"

using commonkit::Position;
using commonkit::Regions;

TEST(Position, AllSplitsAndJoins) {
    struct Case { const char* in; const char* x; const char* y; };
    const Case cases[] = {
        {"*+73,40", "*+73", "40"},
        {"40", "40", ""},
        {"", "", ""},
        {"1,2,3", "1", "2"},
        {",5", "", "5"},
    };
    for (const auto& c : cases) {
        Position p;
        p.All(c.in);
        EXPECT_EQ(p.x(), c.x) << c.in;
        EXPECT_EQ(p.Y(), c.y) << c.in;
    }
    Position fresh;
    EXPECT_EQ(fresh.All(), ",");
    fresh.x("40");
    fresh.Y("40");
    EXPECT_EQ(fresh.All(), "40,40");
}

TEST(Regions, AddItemClear) {
    Regions r;
    EXPECT_EQ(r.Count(), 0u);
    EXPECT_EQ(r.Item(1), "");
    r.Summ("s");
    r.Minus("m");
    r.Add("a");
    r.Add("b");
    r.Add("c");
    EXPECT_EQ(r.Item(0), "");
    EXPECT_EQ(r.Item(-1), "");
    EXPECT_EQ(r.Item(3), "c");
    EXPECT_EQ(r.Item(4), "");
    r.Clear();
    r.Add("d");
    EXPECT_EQ(r.Count(), 1u);
    EXPECT_EQ(r.Item(1), "d");
    EXPECT_EQ(r.Summ(), "s");
    EXPECT_EQ(r.Minus(), "m");
}
