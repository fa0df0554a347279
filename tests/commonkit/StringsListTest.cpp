#include <gtest/gtest.h>

#include "support/RuntimeErrorOf.h"

#include <functional>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "platform/RuntimeError.h"

using commonkit::StringList;

namespace {

std::vector<std::string> Values(const StringList& l) {
    std::vector<std::string> v;
    for (std::size_t i = 1; i <= l.Count(); ++i) v.push_back(l.Item(static_cast<long long>(i)));
    return v;
}

std::vector<std::string> Keys(const StringList& l, long long upTo) {
    std::vector<std::string> v;
    for (long long i = 1; i <= upTo; ++i) v.push_back(l.Key(i));
    return v;
}

using V = std::vector<std::string>;

}  // namespace

TEST(StringList, NewListIsEmptyEverywhere) {
    StringList l;
    EXPECT_EQ(l.Count(), 0u);
    for (long long i : {-1LL, 0LL, 1LL, 1000000LL}) {
        EXPECT_EQ(l.Item(i), "");
        EXPECT_EQ(l.Key(i), "");
    }
    EXPECT_EQ(l.SearchItem(""), 0u);
    EXPECT_EQ(l.SearchItem("x"), 0u);
    EXPECT_EQ(l.GetParametersList(), "");
    EXPECT_EQ(l.GetTextExpression(","), "");
    EXPECT_EQ(l.CaptionFromKey(""), "");
    // Writes that cannot land are ignored rather than growing the list.
    l.Item(0, "zero");
    l.Item(-3, "neg");
    l.NewValue("x", 1);
    l.Key(1, "k");
    l.CaptionFromKey("0", "v");
    l.Remove(1);
    EXPECT_EQ(l.Count(), 0u);
    EXPECT_EQ(l.Item(0), "");
}

TEST(StringList, DefaultKeysAndLookups) {
    StringList l;
    l.Add("alpha");
    l.Add("beta", "");
    l.Add("gamma");
    l.Add("delta", "own");
    EXPECT_EQ(l.Count(), 4u);
    EXPECT_EQ(Keys(l, 4), (V{"0", "1", "2", "own"}));
    EXPECT_EQ(l.CaptionFromKey("1"), "beta");
    EXPECT_EQ(l.CaptionFromKey("own"), "delta");
    EXPECT_EQ(l.CaptionFromKey("Own"), "");  // case-sensitive
    EXPECT_EQ(l.Key(4), "own");
    EXPECT_EQ(l.GetParametersList(),
              "0=\"alpha\" 1=\"beta\" 2=\"gamma\" own=\"delta\" ");
    EXPECT_EQ(l.SearchItem("gamma"), 3u);
    EXPECT_EQ(l.SearchItem("Gamma"), 0u);
    EXPECT_EQ(l.SearchItem("alpha", 2), 0u);
    EXPECT_EQ(l.SearchItem("delta", 4), 4u);
    EXPECT_EQ(l.SearchItem("delta", 5), 0u);
    EXPECT_EQ(l.SearchItem("delta", 1000000), 0u);
    EXPECT_EQ(RuntimeErrorOf([&] { l.SearchItem("alpha", 0); }), platform::errSubscript);
}

TEST(StringList, ValuesAreNotEscapedAndMissingKeysAreEmpty) {
    StringList l;
    l.Item(2, "say \"hi\"");
    EXPECT_EQ(l.GetParametersList(), "=\"\" =\"say \"hi\"\" ");
}

TEST(StringList, DuplicateKeysFindTheFirst) {
    StringList l;
    l.Add("first", "k");
    l.Add("second", "k");
    EXPECT_EQ(l.CaptionFromKey("k"), "first");
    l.CaptionFromKey("k", "changed");
    EXPECT_EQ(Values(l), (V{"changed", "second"}));
    l.CaptionFromKey("missing", "x");
    EXPECT_EQ(l.Count(), 2u);
    EXPECT_EQ(Values(l), (V{"changed", "second"}));
}

TEST(StringList, ClearRestartsDefaultKeys) {
    StringList l;
    l.Add("a");
    l.Add("b");
    l.Clear();
    EXPECT_EQ(l.Count(), 0u);
    EXPECT_EQ(l.Key(1), "");
    l.Add("c");
    EXPECT_EQ(l.Count(), 1u);
    EXPECT_EQ(l.Key(1), "0");
    EXPECT_EQ(l.Item(1), "c");
}

TEST(StringList, ItemSetGrowsValuesOnly) {
    StringList l;
    l.Item(3, "c");
    EXPECT_EQ(l.Count(), 3u);
    EXPECT_EQ(Values(l), (V{"", "", "c"}));
    EXPECT_EQ(Keys(l, 3), (V{"", "", ""}));
    EXPECT_EQ(l.Item(4), "");
    // Slot 0 exists now and can be written explicitly, without becoming an entry.
    l.Item(0, "zero");
    EXPECT_EQ(l.Item(0), "zero");
    EXPECT_EQ(l.Count(), 3u);
    l.Count(10);  // ignored
    EXPECT_EQ(l.Count(), 3u);
}

TEST(StringList, AddAfterItemSetPutsTheKeyOnePastTheLastKeySlot) {
    StringList l;
    l.Item(5, "five");
    l.Add("v");
    EXPECT_EQ(l.Count(), 6u);
    EXPECT_EQ(l.Item(6), "v");
    EXPECT_EQ(l.Key(1), "5");
    EXPECT_EQ(l.Key(6), "");
    EXPECT_EQ(l.CaptionFromKey("5"), "");  // key slot 1 pairs with the empty value 1
}

TEST(StringList, NewValueAndKeyNeverGrow) {
    StringList l;
    l.Add("a");
    l.NewValue("b", 2);
    l.NewValue("x", -1);
    l.Key(2, "k");
    EXPECT_EQ(l.Count(), 1u);
    EXPECT_EQ(l.Key(2), "");
    l.NewValue("A", 1);
    l.NewValue("slot0", 0);
    l.Key(1, "first");
    l.Key(0, "key0");
    EXPECT_EQ(l.Item(1), "A");
    EXPECT_EQ(l.Item(0), "slot0");
    EXPECT_EQ(l.Key(1), "first");
    EXPECT_EQ(l.Key(0), "key0");
}

TEST(StringList, ResizeKeepsKeysAndRejectsNegative) {
    StringList l;
    l.Add("a");
    l.Add("b");
    l.Add("c");
    l.Resize(5);
    EXPECT_EQ(Values(l), (V{"a", "b", "c", "", ""}));
    l.Resize(1);
    EXPECT_EQ(Values(l), (V{"a"}));
    EXPECT_EQ(l.Key(3), "2");  // keys untouched
    EXPECT_EQ(RuntimeErrorOf([&] { l.Resize(-1); }), platform::errSubscript);
    EXPECT_EQ(Values(l), (V{"a"}));
    EXPECT_EQ(RuntimeErrorOf([&] { l.Resize(1LL << 62); }), 7);
    EXPECT_EQ(RuntimeErrorOf([&] { l.Item(1LL << 62, "x"); }), 7);
    EXPECT_EQ(Values(l), (V{"a"}));
    l.Resize(0);
    EXPECT_EQ(l.Count(), 0u);
    EXPECT_EQ(l.CaptionFromKey("0"), "");  // key slot 1 remains, its value does not
}

TEST(StringList, LoadTextSplitsAtEverySeparator) {
    struct Case { const char* text; const char* sep; V parts; };
    const Case cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a,", ",", {"", "a", ""}},
        {"abc", "", {"abc"}},
        {"abc", ";", {"abc"}},
        {"1\r\n2\r\n", "\r\n", {"1", "2", ""}},
        {"x::y:z", "::", {"x", "y:z"}},
    };
    for (const auto& c : cases) {
        StringList l;
        l.Add("old1", "k1");
        l.Add("old2");
        l.Add("old3");
        l.Add("old4");
        EXPECT_EQ(l.LoadText(c.text, c.sep), c.text);
        EXPECT_EQ(Values(l), c.parts) << c.text;
        EXPECT_EQ(l.Key(1), "k1") << "keys untouched";
        EXPECT_EQ(l.Key(4), "3");
    }
    StringList l;
    l.Add("keep");
    EXPECT_EQ(l.LoadText("", ","), "");
    EXPECT_EQ(Values(l), (V{"keep"}));
}

TEST(StringList, GetTextExpressionJoins) {
    StringList l;
    l.Add("one");
    l.Add("two");
    EXPECT_EQ(l.GetTextExpression("\r\n"), "one\r\ntwo");
    EXPECT_EQ(l.GetTextExpression(","), "one,two");
    EXPECT_EQ(l.GetTextExpression(""), "onetwo");
    // Only one leading separator goes, so an empty first entry still shows.
    StringList e;
    e.Item(2, "b");
    EXPECT_EQ(e.GetTextExpression(","), ",b");
    // Slot 0 joins in when something was stored there.
    l.Item(0, "zero");
    EXPECT_EQ(l.GetTextExpression(","), "zero,one,two");
    StringList only0;
    only0.Resize(0);
    EXPECT_EQ(only0.GetTextExpression(","), "");
}

TEST(StringList, RemoveClosesBothSequences) {
    StringList l;
    l.Add("a", "ka");
    l.Add("b", "kb");
    l.Add("c", "kc");
    l.Remove(5);
    EXPECT_EQ(Values(l), (V{"a", "b", "c"}));
    l.Remove(0);
    l.Remove(-2);
    EXPECT_EQ(Values(l), (V{"a", "b", "c"}));
    l.Remove(2);
    EXPECT_EQ(Values(l), (V{"a", "c"}));
    EXPECT_EQ(Keys(l, 3), (V{"ka", "kc", ""}));
    EXPECT_EQ(l.CaptionFromKey("kc"), "c");

    StringList one;
    one.Add("only");
    one.Remove(1);
    EXPECT_EQ(one.Count(), 0u);
    EXPECT_EQ(one.Key(1), "");
    one.Add("next");
    EXPECT_EQ(one.Key(1), "0");
}

TEST(StringList, RemoveRealignsKeysWithValues) {
    // Values grown by Item (set) have no key slots: removal fills them with empty keys and
    // drops key slots past the last entry.
    StringList l;
    l.Item(3, "c");
    l.Add("d");  // entry 4, key slot 1 = "3"
    l.Remove(1);
    EXPECT_EQ(Values(l), (V{"", "c", "d"}));
    EXPECT_EQ(Keys(l, 4), (V{"", "", "", ""}));
}

TEST(StringList, AppendListUsesOwnDefaultKeys) {
    StringList a;
    a.Add("a1", "x");
    a.Add("a2", "y");
    StringList b;
    b.Add("b1", "p");
    b.Add("b2", "q");
    EXPECT_FALSE(a.AppendList(b));
    EXPECT_EQ(Values(a), (V{"a1", "a2", "b1", "b2"}));
    EXPECT_EQ(Keys(a, 4), (V{"x", "y", "2", "3"}));
    EXPECT_FALSE(a.AppendList(nullptr));
    EXPECT_EQ(a.Count(), 4u);
    // The count is taken once, so a list can be appended to itself.
    a.AppendList(a);
    EXPECT_EQ(a.Count(), 8u);
    EXPECT_EQ(a.Item(8), "b2");
}

TEST(StringList, LargeListsHaveNoSixteenBitLimit) {
    StringList l;
    const int n = 100000;
    for (int i = 0; i < n; ++i) l.Add("v" + std::to_string(i));
    EXPECT_EQ(l.Count(), static_cast<std::size_t>(n));
    EXPECT_EQ(l.Key(n), std::to_string(n - 1));
    EXPECT_EQ(l.SearchItem("v99999"), static_cast<std::size_t>(n));
    EXPECT_EQ(l.CaptionFromKey("40000"), "v40000");

    const std::string big(1000000, 'x');
    StringList t;
    EXPECT_EQ(t.LoadText(big, ","), big);
    EXPECT_EQ(t.Count(), 1u);
    std::string many;
    for (int i = 0; i < 500000; ++i) many += "1,";
    t.LoadText(many, ",");
    EXPECT_EQ(t.Count(), 500001u);
    EXPECT_EQ(t.GetTextExpression(","), many);
}
