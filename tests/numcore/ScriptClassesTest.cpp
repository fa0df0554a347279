// The engine's companion classes: a function, the loaded functions and the call stack.
#include <gtest/gtest.h>

#include "numcore/script/FunctionItem.h"
#include "numcore/script/FunctionsCollections.h"
#include "numcore/script/FunctionsSteck.h"

using numcore::FunctionItem;
using numcore::FunctionsCollections;
using numcore::FunctionsSteck;

namespace {

std::shared_ptr<FunctionItem> Named(const std::string& name) {
    auto f = std::make_shared<FunctionItem>();
    f->NameOf(name);
    return f;
}

TEST(ScriptFunctionItem, PartsAreMadeOnFirstUseAndKept) {
    FunctionItem f;
    auto args = f.ArgumentsNames();
    auto code = f.CodeBase();
    auto vars = f.Variables();
    ASSERT_TRUE(args && code && vars);
    EXPECT_EQ(f.ArgumentsNames(), args);
    EXPECT_EQ(f.CodeBase(), code);
    EXPECT_EQ(f.Variables(), vars);
    EXPECT_EQ(f.BeginLine(), 0);

    auto other = std::make_shared<commonkit::StringList>();
    f.CodeBase(other);
    EXPECT_EQ(f.CodeBase(), other);
}

TEST(ScriptFunctionsCollections, LookupIsExactAndFindsTheFirst) {
    FunctionsCollections c;
    EXPECT_EQ(c.Count(), 0u);
    auto first = std::make_shared<FunctionItem>();
    auto second = std::make_shared<FunctionItem>();
    c.Add("Mean", first);
    c.Add("Mean", second);
    c.Add("Other", std::make_shared<FunctionItem>());
    EXPECT_EQ(c.Count(), 3u);
    EXPECT_EQ(first->NameOf(), "Mean");
    EXPECT_EQ(c.Item("Mean"), first);
    EXPECT_EQ(c.Item("mean"), nullptr);
    EXPECT_EQ(c.Item("Mean "), nullptr);
    EXPECT_EQ(c.Item("Absent"), nullptr);
    EXPECT_EQ(c.FunctionsList()->Item(2), "Mean");

    c.Remove("Mean");
    EXPECT_EQ(c.Count(), 3u);
    EXPECT_EQ(c.Item("Mean"), first);

    auto replacement = std::make_shared<FunctionItem>();
    c.Item("Mean", replacement);
    c.Item("Absent", replacement);
    EXPECT_EQ(c.Item("Mean"), replacement);
    EXPECT_EQ(c.Count(), 3u);

    c.Count(99);
    EXPECT_EQ(c.Count(), 3u);
    c.Clear();
    EXPECT_EQ(c.Count(), 0u);
    EXPECT_EQ(c.FunctionsList()->Count(), 0u);
    EXPECT_EQ(c.Item("Mean"), nullptr);
}

TEST(ScriptFunctionsSteck, PositionsFromOneAndTheTopLast) {
    FunctionsSteck s;
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(s.Item(0), nullptr);
    EXPECT_EQ(s.Item(1), nullptr);
    EXPECT_EQ(s.FuncName(1), "");

    auto a = Named("A"), b = Named("B"), c = Named("C");
    s.Add("ignored", a);
    s.Add("", b);
    s.Add("x", c);
    EXPECT_EQ(s.Count(), 3u);
    EXPECT_EQ(s.FuncName(1), "A");
    EXPECT_EQ(s.FuncName(3), "C");
    EXPECT_EQ(s.Item(0), nullptr);
    EXPECT_EQ(s.Item(4), nullptr);
    EXPECT_EQ(s.Item(-1), nullptr);

    s.Remove(2);
    EXPECT_EQ(s.Count(), 2u);
    EXPECT_EQ(s.Item(1), a);
    EXPECT_EQ(s.Item(2), c);
    s.Remove(7);
    EXPECT_EQ(s.Count(), 2u);

    s.RemovePast();
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.Item(1), a);

    s.Item(1, b);
    s.Item(5, c);  // adds nothing
    EXPECT_EQ(s.Item(1), b);
    EXPECT_EQ(s.Count(), 1u);
    s.FuncName(1, "Renamed");
    EXPECT_EQ(b->NameOf(), "Renamed");

    s.Clear();
    s.RemovePast();
    EXPECT_EQ(s.Count(), 0u);
}

}  // namespace
