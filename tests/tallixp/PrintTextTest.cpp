// The text of a print build: number lines, the parameter block with its mantissa, the history.
#include <gtest/gtest.h>

#include "commonkit/strings/StringList.h"
#include "tallixp/dialogs/PrintText.h"

namespace {

using tallixp::PrintChoice;
using tallixp::PrintLines;
using tallixp::PrintMantissa;

struct MantissaCase {
    const char* display;
    const char* mantissa;
};

TEST(PrintText, MantissaRules) {
    const MantissaCase cases[] = {
        {"-5.25", "-5.25"},
        {"12345678901234", "1.234567890123E+13"},
        {"10000000000000", "1E+13"},
        {"12345678901200", "1.23456789012E+13"},
        {"5.123456789012345", "5.123456789012"},
        {"0.000123456789012", "123456789012E-15"},
        {"-0.000123456789012", "-123456789012E-15"},
        {"123456789012", "123456789012"},
        {"-123456789012", "-123456789012"},
        {"12345678901234.5", "1.234567890123E+13"},
        {"0", "0"},
        {"3.50", "3.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintMantissa(c.display), c.mantissa) << c.display;
}

TEST(PrintText, LineWidthFromFontSize) {
    EXPECT_EQ(tallixp::PrintLineWidth(10), 101);
    EXPECT_EQ(tallixp::PrintLineWidth(8), 126);   // 126.25
    EXPECT_EQ(tallixp::PrintLineWidth(404), 2);   // 2.5 to even
    EXPECT_EQ(tallixp::PrintLineWidth(0), 1);
}

TEST(PrintText, NumberInChunksEachFollowedByAnEmptyLine) {
    const std::string display(25, '7');
    const auto lines = PrintLines(display, PrintChoice{true, false, false}, nullptr, 10);
    const std::vector<std::string> expected = {"Number: ", "", std::string(10, '7'), "", std::string(10, '7'), "",
                                               std::string(5, '7'), ""};
    EXPECT_EQ(lines, expected);
}

TEST(PrintText, ParametersThenHistory) {
    commonkit::StringList history;
    history.Add("2+3");
    history.Add("=5");
    const auto lines = PrintLines("-5.25", PrintChoice{false, true, true}, &history, 101);
    const std::vector<std::string> expected = {"Number Parameters: ", "", "Number count: 4", "Int count: 1",
                                               "Deg count: 2", "Mantissa: -5.25", "History of calculation: ", "",
                                               "2+3", "=5"};
    EXPECT_EQ(lines, expected);
}

TEST(PrintText, NothingTickedIsAnEmptyDocument) {
    EXPECT_TRUE(PrintLines("123", PrintChoice{}, nullptr, 10).empty());
}

}  // namespace
