// The symbolic analysis program: its language file (where it lies, what it fills) and the
// formula commands (simplify, derive and integrate n times, counts below 1, no polynomial).
#include <gtest/gtest.h>

#include "components/inspector/analysis/FormulaAnalysis.h"
#include "components/inspector/lang/InspectorLanguages.h"
#include "components/shared/lang/XmlLanguageFile.h"
#include "platform/MessageSink.h"
#include "support/ComponentHome.h"

using inspector::Outcome;

namespace {

// The folder comes from a macro that the build has to define. A test using it fails at the load
// step when the folder has moved, not at a later text check.
const std::filesystem::path kFixtures = TALLIX_TEST_FIXTURES;

TEST(InspectorLanguageFile, NamedAfterTheLanguageInTheInspectorFolder) {
    // The language name is what is left of the path once its folder and ending are gone:
    // C:\Lang\English.lng gives English.xml. The backslashes must count as separators on each
    // platform, and the capital letter is kept, which matters where file names are case-sensitive.
    EXPECT_EQ(components::XmlLanguageFilePath("/langs", "C:\\Lang\\English.lng", "inspector"),
              std::filesystem::path("/langs/inspector/English.xml"));
    EXPECT_EQ(components::XmlLanguageFilePath("/langs", "russian.lng", "inspector"),
              std::filesystem::path("/langs/inspector/russian.xml"));
    // An empty language name gives an empty path, not a nameless ".xml" in the folder.
    EXPECT_TRUE(components::XmlLanguageFilePath("/langs", "", "inspector").empty());
}

TEST(InspectorLanguageFile, FillsButtonsMessagesAndTheMainWindow) {
    inspector::InspectorLanguages table;
    std::string error;
    // Asserted, not expected, because the lines below read entries that exist only after a
    // successful load. The loader's own error text is shown on failure.
    ASSERT_TRUE(inspector::LoadInspectorLanguage(kFixtures / "three-operations.xml", table, &error)) << error;
    EXPECT_EQ(table.Buttons()->Item(1), "Fine & dandy");
    EXPECT_EQ(table.Buttons()->Key(2), "two");
    // The entry is tested before the next lines go through it, so a missing key ends the test
    // instead of dereferencing nothing.
    ASSERT_TRUE(table.Messages()->Item("m1"));
    EXPECT_EQ(table.Messages()->Item("m1")->TextMessage(), "Line one");
    EXPECT_EQ(table.Messages()->Item("m1")->Title(), "T1");
    const auto& main = *table.MainWindow();
    EXPECT_EQ(main.CaptionFromKey("__title"), "Main & more");
    // Count and positions are checked along with keys, since the window fills its operations box
    // from these entries in file order.
    ASSERT_EQ(main.Count(), 7u);
    EXPECT_EQ(main.Key(2), "cboActDiff");
    EXPECT_EQ(main.Item(4), "Second");
}

TEST(InspectorLanguageFile, TheShippedFilesLoadInBothLanguages) {
    // The Russian caption is the program's name in the calculator's Russian menu.
    const struct {
        const char *language, *caption;
    } files[] = {{"english", "Inspector"}, {"russian", "Анализатор"}};
    for (const auto& f : files) {
        inspector::InspectorLanguages table;
        // The error argument is left out here, so it has to stay optional. The language name is
        // streamed to show which of the two files failed.
        ASSERT_TRUE(inspector::LoadInspectorLanguage(
            std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / "inspector" / (std::string(f.language) + ".xml"), table))
            << f.language;
        EXPECT_EQ(table.MainWindow()->CaptionFromKey("__title"), f.caption);
        ASSERT_TRUE(table.Messages()->Item("nopolynom")) << f.language;
        EXPECT_EQ(table.Messages()->Item("nopolynom")->Title(), f.caption);
    }
}

TEST(InspectorLanguageFile, AFileThatCannotBeLoadedIsToldAndUsesNothing) {
    tallix_test::ComponentHome home("inspector-lang", "klingon.lng");
    // The recorder has to exist before LanguageLoad runs, as the checks below read the message
    // told during that call.
    platform::MessageRecorder messages;
    inspector::InspectorLanguages table;
    EXPECT_FALSE(inspector::LanguageLoad(*home.settings, table));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    // rfind with position 0 can match only at the start, so this is a prefix test. What follows
    // the heading may vary.
    EXPECT_EQ(messages.Messages()[0].text.rfind("Error of loading language xml file:\r\n", 0), 0u);
    // A failed load leaves the table without entries, so a caller can go on with its own texts.
    EXPECT_EQ(table.MainWindow()->Count(), 0u);
}

// One call of DeriveOrIntegrate with its expected outcome. The count stays text, as it is typed,
// so that blanks and stray letters can be tested; derivative false means integrate.
struct CalculusCase {
    const char* formula;
    bool derivative;
    const char* count;
    Outcome outcome;
};

class DeriveOrIntegrate : public ::testing::TestWithParam<CalculusCase> {};

TEST_P(DeriveOrIntegrate, TheCountIsTheOrder) {
    const CalculusCase& c = GetParam();
    inspector::FormulaAnalysis analysis;
    const auto got = analysis.DeriveOrIntegrate(c.formula, c.derivative, "x", c.count);
    EXPECT_EQ(got.outcome, c.outcome) << c.formula << " " << c.count;
    // Only a Result carries a formula to compare. Leaving here also keeps std::stod below from
    // throwing on counts such as "abc".
    if (c.outcome != Outcome::Result) return;
    // The same order, taken one step at a time, gives the same formula.
    const double n = std::stod(c.count);
    // Halves go to the even neighbour: 1.5 and 2.5 both mean 2. They are spelled out because the
    // cast would make 1 of 1.5, and std::round would make 3 of 2.5.
    const int order = n == 1.5 ? 2 : n == 2.5 ? 2 : static_cast<int>(n);
    std::string formula = c.formula;
    // Each result is the next input, so this also proves that the analysis can read its own
    // output. For x^5 and count 1.5 it takes two steps, through 5*x^4 to 20*x^3.
    for (int i = 0; i < order; ++i) formula = analysis.DeriveOrIntegrate(formula, c.derivative, "x", "1").Text;
    EXPECT_EQ(got.Text, formula) << c.formula << " " << c.count;
}

// The outcomes keep three failures apart: a bad count is Refused, an empty formula is Nothing, and
// a formula in brackets with a good count is NoResult. "2a" must be refused although a lenient
// reader would take the 2, while blanks around " 3 " do no harm.
INSTANTIATE_TEST_SUITE_P(Cases, DeriveOrIntegrate,
                         ::testing::Values(CalculusCase{"x^3+2*x", true, "1", Outcome::Result},
                                           CalculusCase{"x^5", true, "1.5", Outcome::Result},
                                           CalculusCase{"x^5", true, "2.5", Outcome::Result},
                                           CalculusCase{"x^2", false, "2", Outcome::Result},
                                           // RULED: a count below 1 or no number is refused, not passed over.
                                           CalculusCase{"x^2", true, "0.4", Outcome::Refused},
                                           CalculusCase{"x^2", true, "0", Outcome::Refused},
                                           CalculusCase{"x^2", true, "abc", Outcome::Refused},
                                           CalculusCase{"x^2", true, "2a", Outcome::Refused},
                                           CalculusCase{"x^2", true, " ", Outcome::Refused},
                                           CalculusCase{"x^2", true, "-3", Outcome::Refused},
                                           CalculusCase{"x^2", false, " 3 ", Outcome::Result},
                                           CalculusCase{"", true, "1", Outcome::Nothing},
                                           CalculusCase{"(x+1)^2", true, "1", Outcome::NoResult}));

TEST(FormulaAnalysis, TheFirstDerivativeAtCountOne) {
    inspector::FormulaAnalysis analysis;
    // The expected text goes through Simplify as well, so this compares the formula and not one
    // fixed way of writing it.
    EXPECT_EQ(analysis.DeriveOrIntegrate("x^3", true, "x", "1").Text,
              analysis.Simplify("3*x^2", false).Text);
    // A variable missing from the formula is no error: deriving x^3 by y still counts as a Result.
    EXPECT_EQ(analysis.DeriveOrIntegrate("x^3", true, "y", "1").outcome, Outcome::Result);
}

// RULED: results read as written by hand: "2*x-2", "x^2-2*x+1" (they were
// "2*x+-2" and "1*x^2+-2*x+1").
TEST(FormulaAnalysis, ResultsReadAsWrittenByHand) {
    inspector::FormulaAnalysis analysis;
    EXPECT_EQ(analysis.DeriveOrIntegrate("x^2-2*x+1", true, "x", "1").Text, "2*x-2");
    EXPECT_EQ(analysis.Simplify("x^2-2*x+1", false).Text, "x^2-2*x+1");
    // The pairs that stay unchanged guard the rewriting: the 1 in "21*x" and "0.1*x" is part of a
    // longer number, "x*1*y" has its 1 inside a term, and the "+-" in "2*x^+-1" belongs to an
    // exponent, not between two terms.
    const struct {
        const char *raw, *shown;
    } cases[] = {
        {"2*x+-2", "2*x-2"},       {"1*x^2+-2*x+1", "x^2-2*x+1"}, {"-1*x^3+1*x", "-x^3+x"},
        {"x^-1+-1", "x^-1-1"},     {"21*x+11*y", "21*x+11*y"},   {"0.1*x", "0.1*x"},
        {"1", "1"},                {"x*1*y", "x*1*y"},           {"2*x^+-1", "2*x^+-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(inspector::ReadableFormula(c.raw), c.shown) << c.raw;
}

TEST(FormulaAnalysis, SimplifyPlainOrByNumber) {
    inspector::FormulaAnalysis analysis;
    // An empty formula is Nothing in the by-number form too, so the flag does not turn it into a
    // result or a failure.
    EXPECT_EQ(analysis.Simplify("", true).outcome, Outcome::Nothing);
    const auto plain = analysis.Simplify("2*x+4*x", false);
    ASSERT_EQ(plain.outcome, Outcome::Result);
    EXPECT_EQ(analysis.Simplify("(x+1)*2", false).outcome, Outcome::NoResult);
    EXPECT_EQ(analysis.Simplify("2*x+4*x", true).outcome, Outcome::Result);
}

}  // namespace
