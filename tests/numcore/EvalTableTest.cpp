// The golden cases of the evaluator, read from fixtures/eval/cases.txt: one test per case and mode.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EvalSupport.h"
#include "numcore/eval/EvalMessages.h"

namespace {

// Turns a text file of formulas and expected results into parameterized tests of the evaluator.
// ReadCases parses the file while the tests are being registered and expands each entry into one
// Case per number mode. Each test then builds a fresh evaluator in that mode, calculates the
// formula and compares either the result or, for an expected text starting with "!", the error
// message. The line number travels with the case, into the test's name and its failure trace.
struct Case {
    std::string formula;
    numcore::fnNumberType mode = numcore::Normal;
    std::string variable = "x";
    std::string value = "0";
    std::string expected;
    int line = 0;
};

std::string ModeName(numcore::fnNumberType m) {
    return m == numcore::Normal ? "normal" : m == numcore::Extrem10 ? "exact10" : "exact256";
}

// An entry is a formula line ending in " [mode]" or " [mode name=value]", followed by one line
// with the expected text. For example "2*x [all x=3]" gives the formula 2*x, the variable x with
// value 3, and three cases, one per mode.
std::vector<Case> ReadCases() {
    std::vector<Case> out;
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/eval/cases.txt");
    if (!in) {
        ADD_FAILURE() << "fixtures/eval/cases.txt is missing";
        return out;
    }
    std::string line, expected;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Skipped only where a formula is due. The line after a formula is taken as it stands, so
        // an expected text may be empty or start with "#".
        if (line.empty() || line[0] == '#') continue;
        // The last " [" is searched for, so an earlier one stays part of the formula.
        const auto open = line.rfind(" [");
        if (open == std::string::npos || line.back() != ']') {
            ADD_FAILURE() << "cases.txt:" << number << ": no [mode] at the end";
            continue;
        }
        Case c;
        c.formula = line.substr(0, open);
        c.line = number;
        // Drops the two characters of " [" and the closing bracket: in "2*x [all x=3]", 13
        // characters with open at 3, it takes 7 characters from position 5, "all x=3".
        std::string spec = line.substr(open + 2, line.size() - open - 3);
        std::string mode = spec;
        if (const auto sp = spec.find(' '); sp != std::string::npos) {
            mode = spec.substr(0, sp);
            const std::string var = spec.substr(sp + 1);
            const auto eq = var.find('=');
            c.variable = var.substr(0, eq);
            c.value = eq == std::string::npos ? "" : var.substr(eq + 1);
        }
        if (!std::getline(in, expected)) {
            ADD_FAILURE() << "cases.txt:" << number << ": no expected line";
            break;
        }
        // The expected line counts as well, or later entries would report wrong line numbers.
        ++number;
        c.expected = expected;
        std::vector<numcore::fnNumberType> modes;
        if (mode == "normal" || mode == "all") modes.push_back(numcore::Normal);
        if (mode == "exact" || mode == "all") {
            modes.push_back(numcore::Extrem10);
            modes.push_back(numcore::Extrem256);
        }
        if (modes.empty()) ADD_FAILURE() << "cases.txt:" << c.line << ": unknown mode " << mode;
        for (auto m : modes) {
            c.mode = m;
            out.push_back(c);
        }
    }
    return out;
}

// Uses WithParamInterface because EvalFixture already derives from Test; TestWithParam would bring
// in a second Test base.
class EvalTable : public evaltest::EvalFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(EvalTable, GivesTheExpectedText) {
    const Case& c = GetParam();
    auto calc = MakeCalc(c.mode);
    calc->LoadEquation(c.formula);
    // Local copies, since the parameter is const and the call is handed variables.
    std::string variable = c.variable, value = c.value;
    const std::string result = calc->CalcEquationEx(variable, value);
    SCOPED_TRACE("cases.txt:" + std::to_string(c.line) + " " + c.formula + " [" + ModeName(c.mode) + "]");
    if (!c.expected.empty() && c.expected[0] == '!') {
        EXPECT_EQ(result, "");
        // A refusal that names its place is read in the words of its text.
        const std::string& m = calc->ErrorsMessage();
        EXPECT_EQ(m.starts_with(numcore::evaltext::kRefused) ? numcore::FormulaErrorText(m) : m, c.expected.substr(1));
    } else {
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(calc->ErrorsMessage(), "");
    }
    // Neither a result nor a refusal may raise a message to the user; the caller learns both from
    // the evaluator.
    EXPECT_TRUE(messages_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EvalTable, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Names must be unique and made of letters, digits and underscores.
                             // One line yields each mode at most once, so a name such as
                             // line12_exact10 cannot repeat.
                             return "line" + std::to_string(info.param.line) + "_" + ModeName(info.param.mode);
                         });

}  // namespace
