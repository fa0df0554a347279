#include <gtest/gtest.h>

#include "components/rozovez/model/SquareSettings.h"

using namespace rozovez;

namespace {
std::shared_ptr<SquareSettings> Named(const std::string& name) {
    auto f = std::make_shared<SquareSettings>();
    f->NameOf(name);
    return f;
}
}  // namespace

TEST(SquareCollections, PositionsStayDenseAcrossRemovals) {
    SquareCollections squares;
    EXPECT_EQ(squares.Count(), 0u);
    EXPECT_FALSE(squares.Item(1));
    for (const char* n : {"a", "b", "c"}) squares.Add(Named(n));
    squares.Remove(2);
    ASSERT_EQ(squares.Count(), 2u);
    EXPECT_EQ(squares.Item(1)->NameOf(), "a");
    EXPECT_EQ(squares.Item(2)->NameOf(), "c");
    EXPECT_FALSE(squares.Item(3));
    EXPECT_FALSE(squares.Item(0));
    squares.Remove(7);
    EXPECT_EQ(squares.Count(), 2u);
    squares.Item(1, nullptr);  // an emptied slot goes with the next removal
    squares.Remove(2);
    EXPECT_EQ(squares.Count(), 0u);
    squares.Add(Named("d"));
    EXPECT_EQ(squares.Item(1)->NameOf(), "d");
    squares.Clear();
    EXPECT_EQ(squares.Count(), 0u);
}

TEST(SquareSettings, GraphListAndInitialValues) {
    SquareSettings field;
    EXPECT_EQ(field.TypeOfSquare(), 0);
    EXPECT_EQ(field.LineColor(), 0);
    EXPECT_EQ(field.Picture()->Handle(), 0u);
    EXPECT_EQ(field.Count(), 0u);
    auto g = std::make_shared<GraphSettings>();
    field.Add(g);
    field.Remove(5);
    EXPECT_EQ(field.Count(), 1u);
    EXPECT_EQ(field.GraphList(1), g);
    field.Remove(1);
    EXPECT_EQ(field.Count(), 0u);
}

TEST(GraphSettings, MembersAreMadeOnFirstReadAndShared) {
    GraphSettings graph;
    EXPECT_EQ(graph.Ordinate(), "");
    EXPECT_EQ(graph.Rotate(), 0.f);
    graph.Trace()->X("0.01");
    EXPECT_EQ(graph.Trace()->X(), "0.01");
    SquareSettings a, b;
    b.Begin(a.Begin());
    a.Begin()->X("-5");
    EXPECT_EQ(b.Begin()->X(), "-5");
}
