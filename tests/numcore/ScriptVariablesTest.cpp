// Typed script variables and the leading-number rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numcore/script/NumericValueOf.h"
#include "numcore/script/VariableCollections.h"

using numcore::NumericValueOf;
using numcore::VariableCollections;

namespace {

TEST(ScriptNumericValueOf, LeadingNumberRule) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2.5", 2.5},        {"-1.5abc", -1.5},   {"+7", 7},         {" 1 2 3", 123},
        {"1\t0\n5", 105},    {"12 abc 3", 12},    {"1e3", 1000},     {"1D2", 100},
        {"2.5E-1", 0.25},    {"1e", 1},           {"1E+", 1},        {"1.2.3", 1.2},
        {".5", 0.5},         {"5.", 5},           {"", 0},           {"abc", 0},
        {"-", 0},            {"&HFF", 255},       {"&hff", 255},     {"&O17", 15},
        {"&o 1 7", 15},      {"&H", 0},           {"&X1", 0},        {"1,5", 1},
        {"\r5", 0},          {"3 . 5", 3.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValueOf(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(NumericValueOf("1e400")));
    EXPECT_LT(NumericValueOf("-1e400"), 0);
}

TEST(ScriptVariables, IntegerRoundsHalfToEvenAndKeepsWhatDoesNotFit) {
    VariableCollections v;
    v.Add("a", "2.5", "integer");
    v.Add("b", "3.5", "Integer");
    v.Add("c", "abc", "integer");
    v.Add("d", "99999999999", "integer");
    v.Add("e", "-7.5", "INTEGER");
    EXPECT_EQ(v.Value("a"), "2");
    EXPECT_EQ(v.Value("b"), "4");
    EXPECT_EQ(v.VarType("b"), "integer");
    EXPECT_EQ(v.Value("c"), "0");
    EXPECT_EQ(v.Value("d"), "0");
    EXPECT_EQ(v.Value("e"), "-8");

    v.Value("c", "41");
    v.Value("c", "99999999999");
    EXPECT_EQ(v.Value("c"), "41");
    v.Value("c", "2147483647");
    EXPECT_EQ(v.Value("c"), "2147483647");
    v.Value("c", "-2147483648.4");
    EXPECT_EQ(v.Value("c"), "-2147483648");
    v.Value("c", "junk");
    EXPECT_EQ(v.Value("c"), "0");
}

TEST(ScriptVariables, NumericReadsBackWithoutExponent) {
    VariableCollections v;
    v.Add("x", "", "numeric");
    EXPECT_EQ(v.Value("x"), "0");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"1e20", "100000000000000000000"},
        {"0.00001", "0.00001"},
        {"1.5E-05", "0.000015"},
        {"-2.5", "-2.5"},
        {"0.1", "0.1"},
        {"123456789012345678", "123456789012346000"},
        {"3 .25", "3.25"},
    };
    for (const auto& c : cases) {
        v.Value("x", c.in);
        EXPECT_EQ(v.Value("x"), c.out) << c.in;
    }
    v.Value("x", "7");
    v.Value("x", "1e999");
    EXPECT_EQ(v.Value("x"), "7");
    v.Add("y", "1e999", "numeric");
    EXPECT_EQ(v.Value("y"), "0");
}

TEST(ScriptVariables, TextsAreStoredUnchanged) {
    VariableCollections v;
    v.Add("s", " a,b ", "string");
    v.Add("n", "123456789012345678901234567890.5", "extnumber");
    EXPECT_EQ(v.Value("s"), " a,b ");
    EXPECT_EQ(v.Value("n"), "123456789012345678901234567890.5");
    v.Value("s", "");
    v.Value("n", "not a number");
    EXPECT_EQ(v.Value("s"), "");
    EXPECT_EQ(v.Value("n"), "not a number");
}

TEST(ScriptVariables, DollarIsTakenOnlyWhereReadsAccept) {
    VariableCollections v;
    v.Add("a", "5", "integer");
    EXPECT_EQ(v.Value("$a"), "5");
    EXPECT_EQ(v.VarType("$a"), "integer");
    v.Value("$a", "9");
    EXPECT_EQ(v.Value("a"), "5");

    v.BeginValue("$a", "1");
    v.EndsValue("$a", "3");
    EXPECT_EQ(v.BeginValue("a"), "");
    EXPECT_EQ(v.EndsValue("a"), "");

    std::string ret = "old";
    EXPECT_TRUE(v.ConvertValue("$a", "string", &ret));
    EXPECT_EQ(ret, "5");
    EXPECT_TRUE(v.ConvertValue("missing", "", &ret));
    EXPECT_EQ(ret, "");
    EXPECT_EQ(v.Value("$$a"), "");
}

TEST(ScriptVariables, FirstDeclarationOfANameWins) {
    VariableCollections v;
    v.Add("x", "1", "integer");
    v.Add("x", "two", "string");
    EXPECT_EQ(v.Value("x"), "1");
    EXPECT_EQ(v.VarType("x"), "integer");
    v.Value("x", "3");
    EXPECT_EQ(v.Value("x"), "3");
    EXPECT_EQ(v.Value("X"), "");  // names compare exactly
}

TEST(ScriptVariables, ListsAreSharedReferences) {
    VariableCollections v;
    v.Add("L", "ignored", "stringlist");
    v.Add("s", "text", "string");
    ASSERT_NE(v.List("L"), nullptr);
    EXPECT_EQ(v.List("L")->Count(), 0u);
    EXPECT_EQ(v.Value("L"), "");

    auto mine = std::make_shared<commonkit::StringList>();
    v.List("$L", mine);
    mine->Add("later");
    EXPECT_EQ(v.List("L").get(), mine.get());
    EXPECT_EQ(v.List("L")->Item(1), "later");

    EXPECT_EQ(v.List("s"), nullptr);
    v.List("s", mine);
    EXPECT_EQ(v.List("s"), nullptr);
    EXPECT_EQ(v.Value("s"), "text");
    EXPECT_EQ(v.List("absent"), nullptr);
}

TEST(ScriptVariables, ObjectsAndOtherTypesHoldNoText) {
    VariableCollections v;
    v.Add("o", "something", "object");
    v.Add("t", "5", " numeric");  // a blank after ":" makes another type
    v.Add("u", "5", "date");
    for (const char* name : {"o", "t", "u"}) {
        v.Value(name, "7");
        EXPECT_EQ(v.Value(name), "") << name;
    }
    EXPECT_EQ(v.VarType("t"), " numeric");
    EXPECT_EQ(v.VarType("absent"), "");
    EXPECT_EQ(v.Value("absent"), "");
}

TEST(ScriptVariables, LoopBounds) {
    VariableCollections v;
    v.Add("i", "", "integer");
    v.Add("j", "", "integer");
    EXPECT_EQ(v.BeginValue("j"), "");
    EXPECT_EQ(v.EndsValue("j"), "");
    v.BeginValue("j", "1");
    v.EndsValue("j", "10");
    EXPECT_EQ(v.BeginValue("j"), "1");
    EXPECT_EQ(v.EndsValue("j"), "10");
    EXPECT_EQ(v.BeginValue("i"), "");
    v.ClearBeginEndsValues("j");
    EXPECT_EQ(v.BeginValue("j"), "");
    EXPECT_EQ(v.EndsValue("j"), "");
    v.BeginValue("absent", "1");
    EXPECT_EQ(v.BeginValue("absent"), "");
    v.ClearBeginEndsValues("absent");
}

TEST(ScriptVariables, RemoveKeepsTheOthersWhole) {
    VariableCollections v;
    v.Add("a", "1", "integer");
    v.Add("s", "text", "string");
    v.Add("b", "2", "integer");
    v.Add("c", "3", "integer");
    v.BeginValue("c", "from");
    v.EndsValue("c", "to");

    v.Remove("b", "string");  // another type: nothing happens
    EXPECT_EQ(v.Value("b"), "2");

    v.Remove("b", "INTEGER");
    EXPECT_EQ(v.VarType("b"), "");
    EXPECT_EQ(v.Value("a"), "1");
    EXPECT_EQ(v.Value("c"), "3");
    EXPECT_EQ(v.Value("s"), "text");
    EXPECT_EQ(v.BeginValue("c"), "from");
    EXPECT_EQ(v.EndsValue("c"), "to");

    // The slots still belong to their own variables after the renumbering.
    v.Value("c", "30");
    v.Value("a", "10");
    EXPECT_EQ(v.Value("c"), "30");
    EXPECT_EQ(v.Value("a"), "10");
    v.Add("d", "4", "integer");
    EXPECT_EQ(v.Value("d"), "4");
    EXPECT_EQ(v.Value("c"), "30");

    v.Remove("absent", "integer");
    v.Add("z", "", "other");
    v.Remove("z", "other");  // a type without storage stays
    EXPECT_EQ(v.VarType("z"), "other");
}

}  // namespace
