#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "commonkit/log/TallixErrorsControl.h"
#include "components/shared/NumberText.h"
#include "platform/MessageSink.h"

using namespace components;

TEST(ShortDecimal, DropsTheZeroBeforeThePoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.5, ".5"}, {-0.25, "-.25"}, {3, "3"}, {0, "0"}, {12.75, "12.75"},
                 {0.00001, "1E-05"}, {1e16, "1E+16"}, {-1.0 / 3, "-.333333333333333"}};
    for (const auto& c : cases) EXPECT_EQ(ShortDecimal(c.value), c.text) << c.value;
}

TEST(ToPoint, TrimsAndTurnsCommasIntoPoints) {
    std::string text = " 3,25 ";
    EXPECT_EQ(ToPoint(text), "3.25");
    EXPECT_EQ(text, "3.25");
}

TEST(ToExtNum, WritesExponentFormsAsPlainDigits) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1.5E+20", "150000000000000000000"}, {"-2E+16", "-20000000000000000"}, {"1.5E-05", "0.000015"},
        {"-2.5E-07", "-0.00000025"},         {"2.411091E-02", "0.02411091"},  {"5e-2", "0.05"},
        {"1.2345E+2", "123.45"},             {"7E+00", "7"},                  {"123.45", "123.45"},
        // The point lands just before the first digit: a zero leads the text.
        {"1.5E-01", "0.15"},                 {"-1E-01", "-0.1"},              {"25E-02", "0.25"},
        {"", ""},                            {"HELLO", "HELLO"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToExtNum(c.in), c.out) << c.in;
}

TEST(ToExtNum, ABareExponentIsReportedAndGivesEmptyText) {
    const auto home = std::filesystem::temp_directory_path() / ("shared-num-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("TALLIX_HOME", home.c_str(), 1);
    platform::MessageRecorder messages;
    commonkit::TallixErrorsControl errors(home);
    EXPECT_EQ(ToExtNum("1.5E", &errors), "");
    EXPECT_EQ(errors.GetFunction(), "ToExtNum");
    EXPECT_EQ(errors.GetModules(), "Functions");
    EXPECT_FALSE(messages.Messages().empty());
    std::filesystem::remove_all(home);
}

TEST(GetToken, ReadsTokensAsTheReadersNeedThem) {
    const struct {
        const char* text;
        std::size_t from;
        const char* delimiters;
        bool drop;
        std::size_t count;
        bool dropAtEnd;
        const char* token;
        std::size_t next;
        bool end;
    } cases[] = {
        {"a=b=c", 1, "=", true, 2, false, "a=b", 5, true},
        {"0=OK", 1, "=", true, 0, false, "0", 3, false},
        {"/c", 1, " ", true, 0, false, "/c", 3, true},
        {"ab=", 1, "=", true, 0, false, "ab=", 4, true},
        {"ab=", 1, "=", true, 0, true, "ab", 4, true},
        {"english.lng", 1, ".", true, 0, false, "english", 9, false},
        {"Version=1", 1, "=", false, 0, false, "Version=", 9, true},
        {"a;b", 1, ";", true, 0, false, "a", 3, true},
        {"abc.", 1, ".", true, 0, false, "abc.", 5, true},
        {"abc", 2, ".", true, 0, false, "bc", 4, true},
        {"x y=z", 1, "= ", true, 0, false, "x", 3, false},
        {"", 1, "=", true, 0, false, "", 1, true},
        {"abc", 7, "=", true, 0, false, "", 7, true},
    };
    for (const auto& c : cases) {
        std::size_t at = c.from;
        bool end = false;
        EXPECT_EQ(GetToken(c.text, at, c.delimiters, c.drop, c.count, c.dropAtEnd, &end), c.token) << c.text;
        EXPECT_EQ(at, c.next) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST(OnlyFile, TakesTheNameAfterTheLastSeparator) {
    EXPECT_EQ(OnlyFile("C:\\a\\b.num"), "b.num");
    EXPECT_EQ(OnlyFile("/home/u/x.gdt"), "x.gdt");
    EXPECT_EQ(OnlyFile("name"), "name");
    EXPECT_EQ(OnlyFile("C:\\dir\\"), "");
}

TEST(IsNumberField, ANumberIsReadWholeOrNotAtAll) {
    for (const char* good : {"0", "-3", "+2.5", " 1,5 ", ".5", "5.", "1E3", "1.5e-3", "-10"})
        EXPECT_TRUE(components::IsNumberField(good)) << good;
    for (const char* bad : {"", " ", "abc", "1a", "1/2", "pi", "1E", "--1", "1.2.3", ".", "1 2", "e5"})
        EXPECT_FALSE(components::IsNumberField(bad)) << bad;
}

TEST(FieldName, LeavesOffBlanksAndTheClosingColon) {
    EXPECT_EQ(components::FieldName("  Step:  "), "Step");
    EXPECT_EQ(components::FieldName("Число испытаний::"), "Число испытаний");
    EXPECT_EQ(components::FieldName("a: b"), "a: b");
    EXPECT_EQ(components::FieldName(" : "), "");
}
