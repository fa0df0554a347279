#include <gtest/gtest.h>

#include "components/rozovez/app/GraphConstructor.h"
#include "components/rozovez/plot/Surface3D.h"

using namespace rozovez;

namespace {

SquareCollections WithField(const char* name, int graphs) {
    SquareCollections squares;
    auto f = std::make_shared<SquareSettings>();
    f->NameOf(name);
    for (int i = 0; i < graphs; ++i) {
        auto g = std::make_shared<GraphSettings>();
        g->TextFormula("x+" + std::to_string(i));
        f->Add(g);
    }
    squares.Add(f);
    return squares;
}

}  // namespace

TEST(GraphConstructor, WorksOnACopy) {
    auto original = WithField("A", 1);
    ConstructorState state;
    GraphConstructor c(original, state);
    c.Squares()->Item(1)->GraphList(1)->BeginCoord()->X("5");
    c.Squares()->Item(1)->NameOf("B");
    c.AddField(false);
    EXPECT_EQ(original.Count(), 1u);
    EXPECT_EQ(original.Item(1)->NameOf(), "A");
    EXPECT_EQ(original.Item(1)->GraphList(1)->BeginCoord()->X(), "");
}

TEST(GraphConstructor, NewFieldsCountOnAcrossOpeningsAndKeepTheirDefaults) {
    ConstructorState state;
    SquareCollections none;
    {
        GraphConstructor c(none, state);
        EXPECT_EQ(c.AddField(false), "New_SQ1");
        EXPECT_EQ(c.AddField(false), "New_SQ2");
        const auto f = c.FieldNamed("New_SQ1");
        EXPECT_EQ(f->BackColor(), 0xFFFFFF);
        // RULED: a new 2D field spans the new graph's -10..10.
        EXPECT_EQ(f->Begin()->X(), "-10");
        EXPECT_EQ(f->Ends()->Y(), "10");
        EXPECT_EQ(c.AddField(true), "New_SQT1");
        // RULED: a new 3D field spans -15..15, where the new surface over -10..10 shows.
        EXPECT_EQ(c.FieldNamed("New_SQT1")->Begin()->X(), "-15");
        EXPECT_EQ(c.FieldNamed("New_SQT1")->Ends()->Z(), "15");
        EXPECT_EQ(c.FieldNamed("New_SQT1")->TypeOfSquare(), 1);
    }
    GraphConstructor again(none, state);
    EXPECT_EQ(again.AddField(false), "New_SQ3");
    // A generated name already present is passed over.
    auto taken = WithField("New_SQ4", 0);
    GraphConstructor third(taken, state);
    EXPECT_EQ(third.AddField(false), "New_SQ5");
}

TEST(GraphConstructor, GraphsAreAddedKeyedAndDeleted) {
    auto squares = WithField("A", 3);
    ConstructorState state;
    GraphConstructor c(squares, state);
    EXPECT_EQ(c.AddGraph("A\\0"), "A\\3");
    const auto added = c.GraphOf("A\\3");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Ordinate() + added->TextFormula(), "y=x");
    EXPECT_EQ(added->ForeColor(), 0xFF0000);
    EXPECT_EQ(added->Trace()->X(), "0.01");
    EXPECT_EQ(added->Trace()->Y(), "");  // a 2D field
    EXPECT_EQ(c.AddGraph(""), "");
    EXPECT_EQ(c.AddGraph("Missing"), "");
    c.Delete("A\\0");
    EXPECT_EQ(c.GraphOf("A\\0")->TextFormula(), "x+1");
    EXPECT_FALSE(c.GraphOf("A\\3"));
    EXPECT_FALSE(c.GraphOf("A\\0\\1"));
    c.Delete("A");
    EXPECT_EQ(c.Squares()->Count(), 0u);
}

TEST(GraphConstructor, RenamesAvoidNumbersAndEmptyNames) {
    auto squares = WithField("A", 1);
    ConstructorState state;
    GraphConstructor c(squares, state);
    state.currentKey = "A";
    EXPECT_EQ(c.Rename("12"), "_12");
    EXPECT_EQ(c.Rename(""), "_");
    EXPECT_EQ(c.Rename("B"), "B");
    EXPECT_EQ(c.Squares()->Item(1)->NameOf(), "B");
    // The graph keys follow the new name once the tree is filled again.
    EXPECT_TRUE(c.GraphOf("B\\0"));
    EXPECT_FALSE(c.GraphOf("A\\0"));
}

// Names are the tree's keys: typing never gives a field the name of another, nor a backslash.
TEST(GraphConstructor, RenamesKeepTheKeysOfFieldsApart) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"A", "_A"}, {"_A", "_A"}, {"a\\b", "a_b"}, {"\\", "_"}, {"B", "B"}};
    for (const auto& k : cases) {
        auto squares = WithField("A", 0);
        auto second = std::make_shared<SquareSettings>();
        second->NameOf("B");
        squares.Add(second);
        ConstructorState state;
        GraphConstructor c(squares, state);
        state.currentKey = "B";
        EXPECT_EQ(c.Rename(k.typed), k.name) << k.typed;
        EXPECT_EQ(c.Squares()->Item(1)->NameOf(), "A") << k.typed;
        EXPECT_EQ(c.Squares()->Item(2)->NameOf(), k.name) << k.typed;
        // Typing on goes on renaming the same field.
        EXPECT_EQ(c.Rename("Bx"), "Bx") << k.typed;
        EXPECT_EQ(c.Squares()->Item(1)->NameOf(), "A") << k.typed;
    }
}

TEST(GraphConstructor, ANewSurfaceIsSampledCoarselyEnoughToDrawAtOnce) {
    SquareCollections none;
    ConstructorState state;
    GraphConstructor c(none, state);
    const std::string field = c.AddField(true);
    const auto surface = c.GraphOf(c.AddGraph(field));
    ASSERT_TRUE(surface);
    // RULED: a new surface steps 0.5 over -10..10 (41 x 41 nodes); the 0.01 of a curve would
    // make four million nodes, more than a build holds.
    EXPECT_EQ(surface->Trace()->X(), "0.5");
    EXPECT_EQ(surface->Trace()->Y(), "0.5");
    EXPECT_EQ(surface->Ordinate() + surface->TextFormula(), "z=x");
    SurfaceGrid grid;
    ASSERT_EQ(PrepareSurface(*surface, grid), SurfaceEnd::Computed);
    EXPECT_EQ((grid.countX + 1) * (grid.countY + 1), 41 * 41);
}

TEST(GraphConstructor, KnowsTheCopyOfEachFieldAndGraphUntilItIsDeleted) {
    auto squares = WithField("A", 2);
    ConstructorState state;
    GraphConstructor c(squares, state);
    const auto* field = squares.Item(1).get();
    const auto* second = squares.Item(1)->GraphList(2).get();
    EXPECT_EQ(c.CopyOf(field), c.Squares()->Item(1));
    EXPECT_EQ(c.CopyOf(second), c.Squares()->Item(1)->GraphList(2));
    c.Delete("A\\0");
    EXPECT_EQ(c.CopyOf(second), c.Squares()->Item(1)->GraphList(1));  // moved up, still there
    EXPECT_FALSE(c.CopyOf(squares.Item(1)->GraphList(1).get()));
    c.Delete("A");
    EXPECT_FALSE(c.CopyOf(field));
    EXPECT_FALSE(c.CopyOf(second));
}
