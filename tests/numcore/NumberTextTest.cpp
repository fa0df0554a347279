// Number text helpers, rounding and the library's text routines.
#include "EngineTestSupport.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

TEST(NumberText, PointSplitting) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
        bool point;
    } cases[] = {
        {"12.5", "12", "5", true}, {"12", "12", "", false}, {"1.2.3", "1", "", false}, {".5", "", "5", true},
        {"-.5", "-", "5", true},   {"", "", "", false},     {"5.", "5", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumCore::PointLeft(c.text), c.left) << c.text;
        EXPECT_EQ(NumCore::PointRight(c.text), c.right) << c.text;
        EXPECT_EQ(IntPart(c.text), c.left) << c.text;
        EXPECT_EQ(FracPart(c.text), c.right) << c.text;
        EXPECT_EQ(NumCore::PointIs(c.text), c.point) << c.text;
    }
    EXPECT_EQ(NumCore::PointOff("1.2.3"), "123");
    EXPECT_EQ(NumCore::PointOff(""), "");
}

TEST(NumberText, IsNumberAndIsWord) {
    for (const char* yes : {"5", "5.", ".5", "-.5", "-.", "-12.75", "007"})
        EXPECT_TRUE(NumCore::IsNumber(yes)) << yes;
    for (const char* no : {"", "-", ".", "1.2.3", "1,5", " 5", "--5", "5-", "1e5"})
        EXPECT_FALSE(NumCore::IsNumber(no)) << no;
    // Long texts are read eight characters at a time: one wrong character anywhere, of those next
    // to the digits in the code table too, makes the text no number.
    const std::string digits = "-1234567890123456789.01234567890123456789";
    EXPECT_TRUE(NumCore::IsNumber(digits));
    for (std::size_t at = 1; at < digits.size(); ++at) {
        if (digits[at] == '.') continue;
        for (char c : {'/', ':', '?', '@', 'A', '\xb5', '\0', '.'}) {
            std::string t = digits;
            t[at] = c;
            EXPECT_FALSE(NumCore::IsNumber(t)) << at << " " << int(c);
        }
    }
    for (const char* yes : {"x1", "_a", "Sum_2", "A"}) EXPECT_TRUE(NumCore::IsWord(yes)) << yes;
    for (const char* no : {"1x", "a b", "", "a-b", "\xd0\xb0"}) EXPECT_FALSE(NumCore::IsWord(no)) << no;
}

TEST(NumberText, DelNullGivesTheNormalFormWithSignedFormsNormalised) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"00.500", "0.5"}, {"0", ""},          {"000", ""},        {"0.000", ""},      {" 3,50 ", "3.5"},
        {"100", "100"},    {"5.", "5"},        {".5", "0.5"},      {"0,0", ""},        {"", ""},
        {"-0.50", "-0.5"}, {"-007", "-7"},     {"-.25", "-0.25"},  {"-0", ""},         {"-", ""},
        {"-0.000", ""},    {"-100.10", "-100.1"}, {"1.2.30", "1.2.30"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumCore::DelNull(c.in), c.out) << c.in;
    EXPECT_EQ(NumCore::DelNullLeft("007.10"), "7.10");
    EXPECT_EQ(NumCore::DelNullLeft("0.5"), ".5");
    EXPECT_EQ(NumCore::DelNullLeft("000"), "");
    EXPECT_EQ(NumCore::DelNullLeft("-007.10"), "-7.10");
    EXPECT_EQ(NumCore::DelNullLeft("-0"), "");
}

TEST(NumberText, SignHelpers) {
    EXPECT_EQ(NumCore::ASign("0"), "-0");
    EXPECT_EQ(NumCore::ASign("-5"), "5");
    EXPECT_EQ(NumCore::ASign(""), "-");
    EXPECT_EQ(NumCore::ASign("-"), "");
    EXPECT_EQ(NumCore::AbsIn(" -3,5"), "3.5");
    EXPECT_EQ(NumCore::AbsIn("7"), "7");
    EXPECT_TRUE(NumCore::SignIs(""));
    EXPECT_TRUE(NumCore::SignIs("5"));
    EXPECT_FALSE(NumCore::SignIs(" -5"));
}

TEST(NumberText, CutFraction) {
    EXPECT_EQ(text::CutFraction("12.345", 2), "12.34");
    EXPECT_EQ(text::CutFraction("12.3", 2), "12.3");
    EXPECT_EQ(text::CutFraction("12.345", 0), "12.");
    EXPECT_EQ(text::CutFraction("12", 2), "12");
    EXPECT_EQ(text::CutFraction("12.345", -1), "12.345");
    EXPECT_EQ(text::CutFraction("", 2), "");
}

// The cut of long products keeps the setting's places, or the first 15 significant digits where
// those places would leave fewer of them (all, where the value has fewer).
TEST(NumberText, CutProductKeepsFifteenSignificantDigits) {
    const struct {
        const char* text;
        std::int32_t places;
        const char* cut;
    } cases[] = {
        {"0.015241578753238836750495351562783112365526596557677488187881", 30, "0.015241578753238836750495351562"},
        {"0.00000000000000000000000000000001", 30, "0.00000000000000000000000000000001"},
        {"-0.0000000000000000000000000000036", 30, "-0.0000000000000000000000000000036"},
        {"0.000000000000000000000000000000015241578753238836750495351562", 30,
         "0.0000000000000000000000000000000152415787532388"},
        {"5.63580160", 2, "5.6358016"},
        {"123456789012.345678", 2, "123456789012.345"},
        {"1234567890123456.789", 2, "1234567890123456.78"},
        {"0.000", 2, "0.00"},
        {"12.345", -1, "12.345"},
        {"12", 2, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::CutProduct(c.text, c.places), c.cut) << c.text;
}

TEST(NumberText, ToPointAndToExtNum) {
    std::string s = "  1,25 ";
    EXPECT_EQ(ToPoint(s), "1.25");
    EXPECT_EQ(s, "1.25");
    std::string blank = "   ";
    EXPECT_EQ(ToPoint(blank), "");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", "0"},
        {"12.5", "12.5"},
        {"1.5e-05", "1.5e-05"},
        {"1.5E-05", "0.000015"},
        {"-2.5E+20", "-250000000000000000000"},
        {"1E+20", "100000000000000000000"},
        {"1.5E+2", "150"},
        {"12.5E-1", "1.25"},
        {"1.25E1", "12.5"},
        // RULED: a whole result has no point, and a zero stands before the point ("15.", ".15"
        // read as other numbers would elsewhere).
        {"1.5E1", "15"},
        {"1.5E-1", "0.15"},
        {"3.33333333333333E-07", "0.000000333333333333333"},
        // The leading zero of the mantissa is kept where it belongs, never doubled.
        {"0.5E0", "0.5"},
        {"2.5E-1", "0.25"},
        {"-2.5E-1", "-0.25"},
        {"0.5E1", "5"},
        {"0.05E1", "0.5"},
        {"1.50E0", "1.5"},
        // Lenient forms go to the string tools.
        {"1E2.5", "100"},
        {"1Ex", "1."},
    };
    for (const auto& c : cases) EXPECT_EQ(ToExtNum(c.in), c.out) << c.in;
    try {
        ToExtNum("1E+99999999999");
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
}

TEST(NumberText, ReadToAndOnlyFile) {
    std::int32_t begins = 1;
    EXPECT_EQ(ReadTo("a b c", begins, " "), "a ");
    EXPECT_EQ(ReadTo("a b c", begins, " "), "b ");
    EXPECT_EQ(ReadTo("a b c", begins, " "), "c");
    EXPECT_EQ(begins, 6);
    EXPECT_EQ(ReadTo("a b c", begins, " "), "");  // nothing left: Begins stays
    EXPECT_EQ(begins, 6);

    begins = 1;
    EXPECT_EQ(ReadTo("a,b;c", begins, ",;", true, 2), "a,b");
    EXPECT_EQ(begins, 5);
    begins = 1;
    EXPECT_EQ(ReadTo("ab,", begins, ",", true), "ab,");  // the end of the text keeps the separator
    begins = 1;
    EXPECT_EQ(ReadTo("ab,", begins, ",", true, 0, true), "ab");
    begins = 1;
    EXPECT_EQ(ReadTo("", begins, ","), "");
    EXPECT_EQ(begins, 1);

    EXPECT_EQ(OnlyFile("C:\\Tallix\\fnc.lbf"), "fnc.lbf");
    EXPECT_EQ(OnlyFile("/home/u/scripts/sum.tsc"), "sum.tsc");
    EXPECT_EQ(OnlyFile("mixed/a\\b.txt"), "b.txt");
    EXPECT_EQ(OnlyFile("plain.txt"), "plain.txt");
    EXPECT_EQ(OnlyFile("folder/"), "");
    EXPECT_EQ(OnlyFile(""), "");
}

using CircleTest = EngineTest;

// RULED: a whole number rounded to places after the point stays as written ("7", "-7", not "7."
// with a bare point), and a number rounded away to nothing before the point is "0", not "000".

TEST_F(CircleTest, RoundsHalfAwayFromZeroAtTheGivenPlace) {
    struct Case {
        const char* num;
        std::int32_t exact;
        const char* out;
    } cases[] = {
        {"1.2349", 3, "1.235"},   {"1.2041", 2, "1.20"},    {"1.0096", 3, "1.010"}, {"1.9996", 3, "2.000"},
        {"-2.5", 0, "-3"},        {"2.4", 0, "2"},          {"12345.67", -2, "12300"}, {"12355", -1, "12360"},
        {"7", 2, "7"},            {"-1.25", 1, "-1.3"},     {".96", 1, "1.0"},      {"-0.04", 1, "-0.0"},
        {"1,25", 1, "1.3"},       {"9.95", 1, "10.0"},      {"-99.5", 0, "-100"},   {"1.5", 3, "1.5"},
        {"5", 0, "5"},            {"512", -3, "1000"},      {"12", -3, "0"},        {"-.45", 1, "-0.5"},
        {"-.4", 0, "-0"},         {"0.5", 0, "1"},          {"1.23456789", 20, "1.23456789"},
        {"-7", 3, "-7"},          {"0", 2, "0"},            {"7.", 2, "7"},         {"-12", -3, "-0"},
        {"499", -3, "0"},         {"500", -3, "1000"},
    };
    auto e = MakeEngine();
    for (const auto& c : cases) {
        EXPECT_EQ(e->CircleIn(c.num, c.exact), c.out) << c.num << " to " << c.exact;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
}

TEST_F(CircleTest, RoundingLeavesTheRunStateAlone) {
    // The carry into the integer part is an addition, but not one the client can see: a pending
    // "STOP" stays and no event is raised.
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->Active("STOP");
    events.active.clear();
    EXPECT_EQ(e->CircleIn("9.96", 1), "10.0");
    EXPECT_EQ(e->Active(), "STOP");
    EXPECT_TRUE(events.active.empty());
    e->WriteRunHistory(true);
    e->CircleIn("1.5", 0);
    EXPECT_EQ(TraceEntries().back(), "Function: CircleIn( 1.5,0)");
}

}  // namespace
}  // namespace numcore::testing
