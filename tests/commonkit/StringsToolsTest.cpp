#include <gtest/gtest.h>

#include "support/RuntimeErrorOf.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commonkit/strings/ModuleHelpers.h"
#include "commonkit/strings/StringTools.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

using commonkit::StringTools;
namespace fs = std::filesystem;

namespace {

// Each test gets its own data folder.
class StringToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() /
                ("tallix-strings-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        const char* old = std::getenv("TALLIX_HOME");
        hadHome_ = old != nullptr;
        if (old) oldHome_ = old;
        ::setenv("TALLIX_HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        if (hadHome_) ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        else ::unsetenv("TALLIX_HOME");
        std::error_code ec;
        fs::permissions(home_, fs::perms::owner_all, ec);
        fs::remove_all(home_, ec);
    }
    fs::path home_;
    bool hadHome_ = false;
    std::string oldHome_;
};

}  // namespace

TEST_F(StringToolsTest, ToPointTrimsSpacesAndTurnsCommas) {
    StringTools t;
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"  1,5  ", "1.5"}, {"1,234,5", "1.234.5"}, {"", ""}, {"   ", ""},
        {"\t1,5", "\t1.5"},  // only spaces are trimmed
        {"abc", "abc"}, {"-0,25", "-0.25"},
    };
    for (const auto& c : cases) {
        std::string num = c.in;
        EXPECT_EQ(t.ToPoint(num), c.out) << c.in;
        EXPECT_EQ(num, c.out) << "the argument holds the result";
    }
    EXPECT_EQ(t.ToPoint(std::string(" 2,5")), "2.5");
}

TEST_F(StringToolsTest, ToExtNumWritesExponentsOut) {
    StringTools t;
    struct Case { const char* in; std::string out; };
    const Case cases[] = {
        {"", "0"},
        {"123.45", "123.45"},
        {"1.5e-05", "1.5e-05"},  // only a capital E is an exponent mark
        {"abc", "abc"},
        // the forms the general double format produces
        {"1E+16", "1" + std::string(16, '0')},
        {"3.33333333333333E-07", "0.000000333333333333333"},
        {"-1.5E-05", "-0.000015"},
        {"1.5E-05", "0.000015"},
        {"1E+15", "1" + std::string(15, '0')},
        {"-2.5E+20", "-25" + std::string(19, '0')},
        {"1E+20", "1" + std::string(20, '0')},
        {"1.79769313486232E+308", "179769313486232" + std::string(294, '0')},
        {"4.94065645841247E-324", "0." + std::string(323, '0') + "494065645841247"},
        // other placements of the point
        {"1.5E+2", "150"},
        {"12.5E-1", "1.25"},
        {"1.25E1", "12.5"},
        {"123.456E2", "12345.6"},
        {"1.5E1", "15."},   // the point stays at the end
        {"1.5E-1", ".15"},  // no digit before the point
        {"1.5E0", "1.5"},
        {"2E0", "2."},
        {"1E", "1."},
        // the exponent is read leniently and rounded half to even
        {"1E2.5", "100"},
        {"1E3.5", "10000"},
        {"1E+2E+5", "100"},
        {"1Ex", "1."},
        {"1.2.3E2", "12300"},  // two points: no fraction part, every point dropped
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToExtNum(c.in), c.out) << c.in;
}

TEST_F(StringToolsTest, ToExtNumAgreesWithTheDoubleItCameFrom) {
    StringTools t;
    for (double v : {1e15, 1e16, 1.0 / 3e6, -1.5e-5, 6.02214076e23, -9.10938e-31, 1e-4 / 3, 123456789012345e10}) {
        const std::string general = platform::FormatGeneral(v);
        const std::string plain = t.ToExtNum(general);
        EXPECT_EQ(plain.find('E'), std::string::npos) << general;
        EXPECT_EQ(platform::Val(plain), platform::Val(general)) << general << " -> " << plain;
    }
}

TEST_F(StringToolsTest, ToExtNumRefusesExponentsNoTextCanHold) {
    StringTools t;
    EXPECT_EQ(RuntimeErrorOf([&] { t.ToExtNum("1E+999999999999"); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { t.ToExtNum("1E-999999999999"); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { t.ToExtNum("1E+9" + std::string(400, '9')); }), platform::errOverflow);
    EXPECT_EQ(t.ToExtNum("1E+100000").size(), 100001u);
}

TEST_F(StringToolsTest, ReadToScansBytes) {
    struct Case {
        const char* text; std::size_t begins; const char* sep; bool noPast; std::size_t count; bool noPastEnd;
        const char* out; std::size_t next; bool endText;
    };
    const Case cases[] = {
        {"a,b,c", 1, ",", true, 0, false, "a", 3, false},
        {"a,b,c", 1, ",", true, 2, false, "a,b", 5, true},  // last byte still unread
        {"a,b,c", 1, ",", false, 1, false, "a,", 3, false},
        {"a,b,c", 3, ",", false, 5, false, "b,c", 6, true},
        {"a,b,c", 1, ",b", false, 0, false, "a,b,c", 6, true},  // two-byte separator never matches
        {"a,b,", 3, ",", true, 0, false, "b,", 5, true},       // separator at the end is kept...
        {"a,b,", 3, ",", true, 0, true, "b", 5, true},         // ...unless asked
        {"a,bc", 3, ",", true, 0, true, "b", 5, true},         // at the end the last byte goes, whatever it is
        {"a,bc", 3, ",", false, 0, true, "bc", 5, true},
        {"Count=3", 1, "=", false, 0, false, "Count=", 7, true},
        {"Count=3", 1, "=", true, 0, false, "Count", 7, true},
        {"5=", 1, "=", true, 0, false, "5=", 3, true},
        {"a b c", 1, " ", false, 2, false, "a b ", 5, true},
        {"abc", 4, ",", false, 0, false, "", 4, true},  // past the end: nothing, Begins kept
        {"", 1, ",", false, 0, false, "", 1, true},
        {"x", 1, "", true, 0, false, "x", 2, true},
    };
    StringTools t;
    for (const auto& c : cases) {
        std::size_t begins = c.begins;
        EXPECT_EQ(t.ReadTo(c.text, begins, c.sep, c.noPast, c.count, c.noPastEnd), c.out) << c.text << " @" << c.begins;
        EXPECT_EQ(begins, c.next) << c.text << " @" << c.begins;
        EXPECT_EQ(t.EndText(), c.endText) << c.text << " @" << c.begins;
    }
}

TEST_F(StringToolsTest, ReadToWalksAText) {
    StringTools t;
    std::size_t begins = 1;
    std::vector<std::string> parts;
    std::vector<bool> ends;
    while (begins <= 5) {
        parts.push_back(t.ReadTo("a b c", begins, " "));
        ends.push_back(t.EndText());
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"a ", "b ", "c"}));
    EXPECT_EQ(ends, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(begins, 6u);
    EXPECT_EQ(t.ReadTo("a b c", begins, " "), "");
    EXPECT_EQ(begins, 6u);

    std::size_t zero = 0;
    EXPECT_EQ(RuntimeErrorOf([&] { t.ReadTo("abc", zero, ","); }), platform::errSubscript);
    EXPECT_EQ(zero, 0u);
}

TEST_F(StringToolsTest, ReadToExStopsAtAnyOfTheSeparators) {
    struct Case {
        const char* text; std::size_t begins; const char* seps; bool noPast; std::size_t count;
        const char* out; std::size_t beginEx; bool endText;
    };
    const Case cases[] = {
        {"a;b,c", 1, ",;", true, 0, "a", 3, false},
        {"a,b;c", 1, ",;", true, 0, "a", 3, false},
        {"a;b,c", 3, ",;", true, 0, "b", 5, true},
        {"a;b,c", 1, ",;", false, 2, "a;b,", 5, true},
        {"abc", 1, "", false, 0, "abc", 4, true},
        {"ab", 2, ",", false, 0, "", 99, true},   // a one-byte remainder is never read
        {"", 1, ",", false, 0, "", 99, true},
    };
    StringTools t;
    for (const auto& c : cases) {
        t.BeginEx(99);
        EXPECT_EQ(t.ReadToEx(c.text, c.begins, c.seps, c.noPast, c.count), c.out) << c.text;
        EXPECT_EQ(t.BeginEx(), c.beginEx) << c.text;
        EXPECT_EQ(t.EndText(), c.endText) << c.text;
    }
    t.ClearEndText();
    EXPECT_FALSE(t.EndText());
    EXPECT_EQ(RuntimeErrorOf([&] { t.ReadToEx("abc", 0, ","); }), platform::errSubscript);
}

TEST_F(StringToolsTest, ReadToDelimiterHasItsOwnFlag) {
    StringTools t;
    std::size_t b = 1;
    t.ReadTo("ab", b, ",");
    ASSERT_TRUE(t.EndText());
    commonkit::EndOfText(false);
    std::size_t begins = 1;
    EXPECT_EQ(commonkit::ReadToDelimiter("x=1", begins, "=", true), "x");
    EXPECT_EQ(begins, 3u);
    EXPECT_TRUE(commonkit::EndOfText()) << "true already with one byte left";
    commonkit::EndOfText(false);
    EXPECT_EQ(commonkit::ReadToDelimiter("x=1", begins, "="), "1");
    EXPECT_TRUE(commonkit::EndOfText());
    EXPECT_EQ(commonkit::ReadToDelimiter("x=1", begins, "="), "");
    EXPECT_EQ(begins, 4u);
    EXPECT_TRUE(t.EndText()) << "StringTools keeps its own flag";
}

TEST_F(StringToolsTest, SkipStringAndSubString) {
    StringTools t;
    EXPECT_EQ(t.SkipString("   ", 1, " "), 4u);
    EXPECT_EQ(t.SkipString("  \tx", 1, " \t"), 4u);
    EXPECT_EQ(t.SkipString("  x y", 4, " "), 5u);
    EXPECT_EQ(t.SkipString("abc", 9, " "), 4u);
    EXPECT_EQ(t.SkipString("abc", 2, ""), 2u);
    EXPECT_EQ(t.SkipString("", 1, " "), 1u);
    EXPECT_EQ(RuntimeErrorOf([&] { t.SkipString("abc", 0, " "); }), platform::errSubscript);

    struct Case { long long begin, length; const char* out; };
    const Case cases[] = {
        {2, 3, "bcd"}, {1, 6, "abcdef"}, {5, 10, "ef"}, {6, 1, "f"}, {7, 1, ""},
        {0, 2, "a"}, {-5, 8, "ab"}, {-5, 2, ""}, {1, LLONG_MAX, "abcdef"},
        {LLONG_MAX, LLONG_MAX, ""}, {LLONG_MIN, LLONG_MAX, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(t.SubString("abcdef", c.begin, c.length), c.out) << c.begin << "," << c.length;
    for (long long bad : {0LL, -1LL, LLONG_MIN}) EXPECT_EQ(RuntimeErrorOf([&] { t.SubString("abc", 1, bad); }), platform::errSubscript);
    EXPECT_EQ(RuntimeErrorOf([&] { t.SubString("", 1, 0); }), platform::errSubscript);
    EXPECT_EQ(t.SubString("", 1, 5), "");
    EXPECT_EQ(t.SubString("При", 1, 2), "П");  // positions count bytes
}

TEST_F(StringToolsTest, MillionByteTexts) {
    StringTools t;
    std::string big(1000000, ' ');
    EXPECT_EQ(t.SkipString(big, 1, " "), 1000001u);
    big[700000] = ',';
    big.back() = 'z';
    EXPECT_EQ(t.SkipString(big, 70000, " "), 700001u);

    std::size_t begins = 70000;
    EXPECT_EQ(t.ReadTo(big, begins, ",").size(), 630002u);
    EXPECT_EQ(begins, 700002u);
    EXPECT_FALSE(t.EndText());
    EXPECT_EQ(t.ReadTo(big, begins, ","), std::string(299998, ' ') + "z");
    EXPECT_TRUE(t.EndText());
    EXPECT_EQ(t.ReadToEx(big, 699999, ",;", true), "  ");
    EXPECT_EQ(t.BeginEx(), 700002u);
    EXPECT_EQ(t.SubString(big, 999999, 5), " z");
    EXPECT_EQ(t.OnlyFile(std::string(1000000, '/')), "");
    EXPECT_EQ(t.ToExtNum(std::string(1000000, '9') + "E-1000000"), "." + std::string(1000000, '9'));
}

TEST_F(StringToolsTest, OnlyFileTakesTheLastPart) {
    StringTools t;
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"", ""}, {"file.num", "file.num"}, {"C:\\Data\\b.num", "b.num"}, {"/home/u/b.num", "b.num"},
        {"dir\\", ""}, {"dir/", ""}, {"a/b\\c", "c"}, {"a\\b/c", "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.OnlyFile(c.in), c.out) << c.in;
}

TEST_F(StringToolsTest, IsFileCountsOrdinaryVisibleFiles) {
    StringTools t;
    const fs::path dir = home_ / "files";
    fs::create_directories(dir / "sub.txt");
    fs::create_directories(home_ / "only-folders" / "sub");
    platform::WriteFileAtomic(dir / "a.txt", "x");
    platform::WriteFileAtomic(dir / ".hidden.num", "x");
    platform::WriteFileAtomic(dir / "noext", "x");
    platform::WriteFileAtomic(home_ / "only-folders" / ".h", "x");
    struct Case { std::string name; bool found; };
    const Case cases[] = {
        {(dir / "a.txt").string(), true},
        {(dir / "A.TXT").string(), false},
        {(dir / "sub.txt").string(), false},
        {(dir / ".hidden.num").string(), false},
        {(dir / "*.num").string(), false},
        {(dir / "*.txt").string(), true},
        {(dir / "?.txt").string(), true},
        {(dir / "??.txt").string(), false},
        {(dir / "no*").string(), true},
        {(dir / "*.*").string(), true},
        {(dir / "noext.*").string(), true},
        {(home_ / "only-folders" / "*").string(), false},
        {(home_ / "missing" / "*.txt").string(), false},
        {(home_ / "missing.txt").string(), false},
        {"", false},
        {(dir / "").string(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(t.IsFile(c.name), c.found) << c.name;
}

TEST_F(StringToolsTest, EnvironmentLookups) {
    ::setenv("TALLIX_TEST_VAR", "a=b c", 1);
    ::setenv("TALLIX_TEST_EMPTY", "", 1);
    ::unsetenv("TALLIX_TEST_UNSET");
    StringTools t;
    EXPECT_EQ(t.GetSystemVariable("TALLIX_TEST_VAR"), "a=b c");
    EXPECT_GT(t.BeginEx(), 1u);
    EXPECT_EQ(t.GetSystemVariable("tallix_test_var"), "");
    EXPECT_EQ(t.GetSystemVariable("TALLIX_TEST"), "");
    EXPECT_EQ(t.GetSystemVariable("TALLIX_TEST_EMPTY"), "");
    EXPECT_EQ(t.GetSystemVariable("TALLIX_TEST_UNSET"), "");
    EXPECT_EQ(t.GetSystemVariable(""), "");
    EXPECT_EQ(commonkit::GetEnvironmentValue("TALLIX_TEST_VAR"), "a=b c");
    EXPECT_EQ(commonkit::GetEnvironmentValue("Tallix_Test_Var"), "");
    EXPECT_EQ(commonkit::GetEnvironmentValue("TALLIX_TEST_UNSET"), "");
    ::unsetenv("TALLIX_TEST_VAR");
    ::unsetenv("TALLIX_TEST_EMPTY");
}

TEST(StringModule, WindowsFamilyTest) {
    using commonkit::WindowsFamily;
    using E = std::vector<std::string>;
    std::vector<std::string> late(33, "X=1");
    late.push_back("OS=Windows_NT");
    struct Case { E env; WindowsFamily family; };
    const Case cases[] = {
        {{}, WindowsFamily::Ver9x},
        {{"OS=Windows_NT"}, WindowsFamily::VerNT},
        {{"PATH=x", "OS=Windows_NT", "OS=Other"}, WindowsFamily::VerNT},
        {{"OS=Other", "OS=Windows_NT"}, WindowsFamily::Ver9x},
        {{"os=Windows_NT"}, WindowsFamily::Ver9x},
        {{"OS=Windows_NTx"}, WindowsFamily::Ver9x},
        {{"OS=windows_nt"}, WindowsFamily::Ver9x},
        {late, WindowsFamily::Ver9x},
    };
    for (const auto& c : cases) EXPECT_EQ(commonkit::WindowsFamilyOf(c.env), c.family);
}

TEST(StringModule, SafeUpperBounds) {
    EXPECT_EQ(commonkit::SafeUBoundStrings({}), 0u);
    EXPECT_EQ(commonkit::SafeUBoundStrings({"0", "1", "2"}), 2u);
    EXPECT_EQ(commonkit::SafeUBoundStringLists(std::vector<commonkit::StringList>(5)), 4u);
    EXPECT_EQ(commonkit::SafeUBoundMessageItems(std::vector<int>{}), 0u);
}

TEST_F(StringToolsTest, RefreshResultWritesTheHandBackFile) {
    StringTools t;
    EXPECT_EQ(t.DataFolder(), home_);
    t.RefreshResult("123.5");
    t.RefreshResult("-0.000015");
    auto bytes = platform::ReadFileBytes(home_ / "calcs.ini");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "Type=FromPlugins\r\nResult=-0.000015\r\n");
    t.RefreshResult("");
    EXPECT_EQ(*platform::ReadFileBytes(home_ / "calcs.ini"), "Type=FromPlugins\r\nResult=\r\n");
    // No temporary files are left behind.
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(home_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(StringToolsTest, RefreshResultFailureIsAnError) {
    StringTools t;
    // A folder in the file's place cannot be replaced, whoever runs the test.
    fs::create_directories(home_ / "calcs.ini" / "inside");
    EXPECT_EQ(RuntimeErrorOf([&] { t.RefreshResult("2"); }), 75);
    EXPECT_TRUE(fs::is_directory(home_ / "calcs.ini" / "inside"));
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(home_)) entries += (e.path().filename() != "calcs.ini");
    EXPECT_EQ(entries, 0u) << "no temporary file left behind";
}

TEST_F(StringToolsTest, CreationFailsWhenTheDataFolderCannotBeMade) {
    ::setenv("TALLIX_HOME", "/proc/no-such-place/tallix", 1);
    EXPECT_EQ(RuntimeErrorOf([] { StringTools t; }), 76);
}

TEST_F(StringToolsTest, HandBackFilesCarryTheirKind) {
    StringTools t;
    t.RefreshResult("0.5", "XResult");
    EXPECT_EQ(*platform::ReadFileBytes(home_ / "calcs.ini"), "Type=XResult\r\nResult=0.5\r\n");
    t.RefreshUnits(0, 3, "LONG");
    EXPECT_EQ(*platform::ReadFileBytes(home_ / "tunits.ini"), "0\r\n3\r\nLONG\r\n");
    fs::remove(home_ / "tunits.ini");
    fs::create_directories(home_ / "tunits.ini" / "inside");
    EXPECT_EQ(RuntimeErrorOf([&] { t.RefreshUnits(1, 2, "MASS"); }), 75);
}
