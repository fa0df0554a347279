#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/RuntimeError.h"
#include "tallixp/app/Helpers.h"

namespace {

using tallixp::NextToken;
using tallixp::TokenEnd;

struct TokenCase {
    const char* text;
    std::size_t start;
    const char* delimiters;
    bool drop;
    int count;
    bool dropAtEnd;
    const char* token;
    std::size_t next;
    bool end;
};

TEST(NextTokenTest, ReadsOneTokenByTheRules) {
    const TokenCase cases[] = {
        {"Name=Caption", 1, "=", true, 0, false, "Name", 6, false},
        {"Name=Caption", 6, "=", true, 0, false, "Caption", 13, true},
        {"Name=Caption", 1, "=", false, 0, false, "Name=", 6, false},
        {"C:\\a\\b.pnl", 1, "\\", true, 2, false, "C:\\a", 6, false},
        {"C:\\a\\b.pnl", 1, "\\", true, 1, false, "C:", 4, false},
        // the last character of the text is the delimiter: kept unless dropAtEnd
        {"a=b=", 3, "=", true, 0, false, "b=", 5, true},
        {"a=b=", 3, "=", true, 0, true, "b", 5, true},
        // count 0 and 1 are the same
        {"x,y", 1, ",", true, 1, false, "x", 3, false},
        {"x,y", 1, ",", true, 0, false, "x", 3, false},
        // each character of the set is a delimiter of its own
        {"Add 5", 1, " (", true, 0, false, "Add", 5, false},
        {"Log(2)", 1, " (", true, 0, false, "Log", 5, false},
        {"7", 1, ".", true, 0, false, "7", 2, true},
        {"no delimiter", 1, "=", true, 0, false, "no delimiter", 13, true},
        // past the end: empty token, position unchanged
        {"abc", 4, "=", true, 0, false, "", 4, true},
        {"", 1, "=", true, 0, false, "", 1, true},
        // a multi-byte character is taken whole and may be a delimiter
        {"ключ=знач", 1, "=", true, 0, false, "ключ", 10, false},
        {"a·b", 1, "·", true, 0, false, "a", 4, false},
    };
    for (const TokenCase& c : cases) {
        std::size_t pos = c.start;
        EXPECT_EQ(NextToken(c.text, pos, c.delimiters, c.drop, c.count, c.dropAtEnd), c.token)
            << c.text << " from " << c.start;
        EXPECT_EQ(pos, c.next) << c.text;
        EXPECT_EQ(TokenEnd(), c.end) << c.text;
    }
}

TEST(NextTokenTest, ListLoopEndsAfterTheLastItem) {
    const std::string text = "0,0,24,5";
    std::size_t pos = 1;
    std::vector<std::string> items;
    std::vector<bool> ends;
    do {
        items.push_back(NextToken(text, pos, ",", true));
        ends.push_back(TokenEnd());
    } while (!TokenEnd());
    EXPECT_EQ(items, (std::vector<std::string>{"0", "0", "24", "5"}));
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false, true}));
}

TEST(NextTokenTest, PositionBeforeTheTextIsAnError) {
    std::size_t pos = 0;
    try {
        NextToken("abc", pos, "=", true);
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.Number(), platform::errInvalidArgument);
    }
}

TEST(HelpersTest, TextUpToAndExtractFileName) {
    EXPECT_EQ(tallixp::TextUpTo("Version=1", '=', false), "Version=");
    EXPECT_EQ(tallixp::TextUpTo("Version=1", '=', true), "Version");
    EXPECT_EQ(tallixp::TextUpTo("a=b=c", '=', true), "a");
    EXPECT_EQ(tallixp::TextUpTo("novalue", '=', true), "novalue");
    EXPECT_EQ(tallixp::TextUpTo("", '=', false), "");

    const struct {
        const char* path;
        const char* name;
    } names[] = {
        {"C:\\Panels\\Main.pnl", "Main.pnl"}, {"C:\\Panels\\", ""},
        {"/usr/share/tallix/Panels/Main.pnl", "Main.pnl"}, {"Panels/", ""},
        {"Main.pnl", ""}, {"", ""},
    };
    for (const auto& c : names) {
        const std::string name = tallixp::ExtractFileName(c.path);
        EXPECT_EQ(name, c.name) << c.path;
        // the folder as callers derive it stays inside the text
        const std::string path = c.path;
        if (!path.empty()) EXPECT_LE(name.size() + 1, path.size()) << c.path;
    }
}

TEST(HelpersTest, FileExistsSeesOnlyOrdinaryVisibleFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tallix_fileexists_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub.pnl");
    std::ofstream(dir / "Main.pnl") << "x";
    std::ofstream(dir / ".hidden.pnl") << "x";

    EXPECT_TRUE(tallixp::FileExists((dir / "Main.pnl").string()));
    EXPECT_FALSE(tallixp::FileExists((dir / "Other.pnl").string()));
    EXPECT_FALSE(tallixp::FileExists(dir.string()));
    EXPECT_FALSE(tallixp::FileExists((dir / "sub.pnl").string()));
    EXPECT_FALSE(tallixp::FileExists((dir / ".hidden.pnl").string()));
    EXPECT_FALSE(tallixp::FileExists(""));
    EXPECT_TRUE(tallixp::FileExists((dir / "*.pnl").string()));
    EXPECT_TRUE(tallixp::FileExists((dir / "M?in.*").string()));
    EXPECT_FALSE(tallixp::FileExists((dir / "*.skn").string()));
    EXPECT_FALSE(tallixp::FileExists((dir / "sub*").string()));
    fs::remove_all(dir);
}

}  // namespace
