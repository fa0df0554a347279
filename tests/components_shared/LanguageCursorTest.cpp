#include <gtest/gtest.h>

#include "commonkit/strings/StringList.h"
#include "components/shared/lang/LanguageCursor.h"

using components::LanguageCursor;

TEST(LanguageCursor, ReadsAFileLineByLine) {
    LanguageCursor in({"Tallix Language Table", "Version=1", "/Buttons", "0=OK", "1=a=b", "\\Buttons", "x", "\\Phisics"});
    commonkit::StringList buttons;
    EXPECT_TRUE(in.Expect("Tallix Language Table"));
    EXPECT_EQ(in.ExpectPrefix("Version="), "1");
    EXPECT_TRUE(in.Expect("/Buttons"));
    EXPECT_EQ(in.ReadIndexed(buttons, {"\\Buttons"}), "\\Buttons");
    EXPECT_TRUE(in.Expect("\\Buttons"));
    EXPECT_EQ(buttons.Count(), 2u);
    EXPECT_EQ(buttons.Item(2), "a=b");
    EXPECT_TRUE(in.SkipThrough("\\Phisics"));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
}

TEST(LanguageCursor, TheFirstDeviationStopsTheReading) {
    const struct {
        std::vector<std::string> lines;
        const char* what;
    } cases[] = {
        {{"/B", "1=first", "\\B"}, "index that does not start at 0"},
        {{"/B", "0=", "\\B"}, "empty text"},
        {{"/B", "0=a", "2=b", "\\B"}, "gap in the indexes"},
        {{"/B", "00=a", "\\B"}, "leading zero"},
        {{"/B", "0=a"}, "end of file before the closing line"},
        {{"/B", "", "\\B"}, "empty line"},
    };
    for (const auto& c : cases) {
        LanguageCursor in(c.lines);
        commonkit::StringList list;
        ASSERT_TRUE(in.Expect("/B")) << c.what;
        EXPECT_FALSE(in.ReadIndexed(list, {"\\B"})) << c.what;
        EXPECT_TRUE(in.Failed()) << c.what;
        EXPECT_FALSE(in.Expect("\\B")) << c.what << ": nothing is read after a failure";
    }
    LanguageCursor wrong({"Tallix Language Table "});
    EXPECT_FALSE(wrong.Expect("Tallix Language Table"));
}

TEST(LanguageCursor, AFileThatCannotBeReadGivesNoCursor) {
    EXPECT_FALSE(LanguageCursor::Open("/nonexistent/rozovez/english.lng"));
    EXPECT_FALSE(LanguageCursor::Open("/"));
}

TEST(LanguageCursor, EntryLinesSkipOneCharacterAfterTheKey) {
    LanguageCursor in({"Item(mnuFile)&File", "Item(a,b)=x=y", "Item(k)=", "\\Menu", "after"});
    std::vector<std::pair<std::string, std::string>> got;
    EXPECT_TRUE(in.ReadEntries("\\Menu", [&](std::string k, std::string t) { got.emplace_back(k, t); }));
    const std::vector<std::pair<std::string, std::string>> expected = {{"mnuFile", "File"}, {"a,b", "x=y"}, {"k", ""}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(in.Next(), "after");
}

TEST(LanguageCursor, EntryLinesOutOfFormStopTheReading) {
    for (const char* bad : {"Menu(a)=b", "Item(a)", "Item(a=b", "", "item(a)=b"}) {
        LanguageCursor in({"Item(ok)=1", bad, "\\Menu"});
        int taken = 0;
        EXPECT_FALSE(in.ReadEntries("\\Menu", [&](std::string, std::string) { ++taken; })) << bad;
        EXPECT_TRUE(in.Failed()) << bad;
        EXPECT_EQ(taken, 1) << bad;
    }
    LanguageCursor atEnd({"Item(ok)=1"});
    EXPECT_FALSE(atEnd.ReadEntries("\\Menu", [](std::string, std::string) {}));
}
