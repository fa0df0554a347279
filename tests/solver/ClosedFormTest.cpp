#include <gtest/gtest.h>

#include "SolverHome.h"
#include "components/solver/app/Program.h"
#include "components/solver/closed/ClosedForm.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/MessageSink.h"

using namespace solver;

namespace {

class ClosedFormTest : public SolverHome {
protected:
    ClosedFormTest() : program(settings) { StartUp(program); }
    FormSolution Solve(FormKind kind, numcore::fnNumberType mode, FormInputs in) {
        numcore::GiveCutPlaces({5, 5, 5}, *program.Engine);
        return SolveForm(kind, mode, in, *program.Engine);
    }
    platform::MessageRecorder recorder;
    Program program;
};

struct FormCase {
    FormKind kind;
    numcore::fnNumberType mode;
    FormInputs in;
    FormOutcome outcome;
    std::string x1, x2;
};

}  // namespace

// The roots in each mode's order: the ordinary mode puts the +√D root first, the exact mode the
// −√D one; the exponential root of 2^x = 8 is 3 in both.
TEST_F(ClosedFormTest, RootsByFormAndMode) {
    using numcore::Extrem10;
    using numcore::Extrem256;
    using numcore::Normal;
    const FormKind L = FormKind::Linear, Q = FormKind::Quadratic, E = FormKind::Exponential;
    const FormOutcome ok = FormOutcome::Solved;
    const FormCase cases[] = {
        {L, Normal, {"2", "4"}, ok, "-2", ""},
        {L, Extrem10, {"2", "4"}, ok, "-2", ""},
        {L, Normal, {"1", "-0.00001"}, ok, "0.00001", ""},
        {Q, Normal, {"1", "-3", "2"}, ok, "2", "1"},
        {Q, Extrem10, {"1", "-3", "2"}, ok, "1", "2"},
        {Q, Normal, {"2", "-3", "1"}, ok, "1", "0.5"},
        {Q, Extrem10, {"2", "-3", "1"}, ok, "0.5", "1"},
        {Q, Normal, {"1", "-2", "1"}, ok, "1", "1"},
        {E, Normal, {"2", "8"}, ok, "3", ""},
        {E, Extrem10, {"2", "8"}, ok, "3", ""},
        {E, Normal, {"0.5", "4"}, ok, "-2", ""},
        // RULED: a negative discriminant gives the complex pair (it was "no roots").
        {Q, Normal, {"1", "0", "1"}, FormOutcome::ComplexPair, "i", "-i"},
        {Q, Extrem10, {"1", "0", "1"}, FormOutcome::ComplexPair, "i", "-i"},
        {Q, Normal, {"1", "2", "5"}, FormOutcome::ComplexPair, "-1 + 2i", "-1 - 2i"},
        {Q, Extrem10, {"1", "2", "5"}, FormOutcome::ComplexPair, "-1 + 2i", "-1 - 2i"},
        {Q, Normal, {"4", "-2", "1"}, FormOutcome::ComplexPair, "0.25 + 0.433012701892219i", "0.25 - 0.433012701892219i"},
        // The fixture's 5 places: sqrt(2) = 1.41421356…
        {Q, Extrem10, {"-1", "0", "-2"}, FormOutcome::ComplexPair, "1.41421i", "-1.41421i"},
        {L, Normal, {"0", "5"}, FormOutcome::ZeroA, "", ""},
        {L, Extrem10, {"0.00", "5"}, FormOutcome::ZeroA, "", ""},
        {Q, Normal, {"0", "1", "1"}, FormOutcome::ZeroA, "", ""},
        {Q, Extrem10, {"0", "1", "1"}, FormOutcome::ZeroA, "", ""},
        {E, Normal, {"1", "5"}, FormOutcome::BaseOne, "", ""},
        {E, Extrem10, {"1.0", "5"}, FormOutcome::BaseOne, "", ""},
        {E, Normal, {"-2", "8"}, FormOutcome::NotPositive, "", ""},
        {E, Normal, {"2", "0"}, FormOutcome::NotPositive, "", ""},
        {E, Extrem10, {"2", "-8"}, FormOutcome::NotPositive, "", ""},
        // RULED: the base-256 mode says it solves nothing (the dialog tells so and shows no root)
        // instead of clearing the roots silently or doing nothing at all.
        {L, Extrem256, {"2", "4"}, FormOutcome::ModeNotSolved, "", ""},
        {E, Extrem256, {"2", "8"}, FormOutcome::ModeNotSolved, "", ""},
        {Q, Extrem256, {"1", "-3", "2"}, FormOutcome::ModeNotSolved, "", ""},
        // Coefficients that are no number, whatever the ordinary reader would make of them.
        {L, Normal, {"2", "--"}, FormOutcome::NotANumber, "", ""},
        {L, Extrem10, {"2", "--"}, FormOutcome::NotANumber, "", ""},
        {Q, Normal, {"1", "-3", ""}, FormOutcome::NotANumber, "", ""},
        {Q, Normal, {"1,5", "-3", "2"}, FormOutcome::NotANumber, "", ""},
        {E, Extrem10, {"2", "8x"}, FormOutcome::NotANumber, "", ""},
        // RULED: the exact mode reads an exponent as the formula line does (it refused "2e1").
        {L, Extrem10, {"1e2", "-1E-3"}, ok, "0.00001", ""},
        {E, Extrem10, {"1e1", "1E3"}, ok, "3", ""},
        {E, Extrem10, {"2", "8e"}, FormOutcome::NotANumber, "", ""},
        {L, Normal, {"2e1", "-4"}, ok, "0.2", ""},
        {L, Normal, {"+2", "-.5"}, ok, "0.25", ""},
        // RULED: the ordinary mode's roots come from the exact road with its 15 digits (python's
        // mpmath): in doubles the first row gave 100000000 and 0, the second 1.00000009942156 and
        // 1.00000000057844, the third was refused as past the doubles.
        {Q, Normal, {"1", "-100000000", "1"}, ok, "100000000", "0.00000001"},
        {Q, Normal, {"1", "-2.0000001", "1.0000001"}, ok, "1.0000001", "1"},
        {Q, Normal, {"1e300", "1e300", "1"}, ok, "-0." + std::string(299, '0') + "1", "-1"},
        {L, Normal, {"3", "-1"}, ok, "0.333333333333333", ""},
    };
    for (const FormCase& c : cases) {
        const FormSolution s = Solve(c.kind, c.mode, c.in);
        const std::string what = c.in.A + " " + c.in.B + " " + c.in.C + " mode " + std::to_string(c.mode);
        EXPECT_EQ(s.outcome, c.outcome) << what;
        EXPECT_EQ(s.X1, c.x1) << what;
        EXPECT_EQ(s.X2, c.x2) << what;
    }
}

TEST_F(ClosedFormTest, ACoefficientThatIsNoNumberIsNamed) {
    const struct {
        FormKind kind;
        FormInputs in;
        const char* field;
    } cases[] = {
        {FormKind::Linear, {"--", "4"}, "A"},
        {FormKind::Linear, {"2", "--"}, "B"},
        {FormKind::Quadratic, {"1", "2", "c"}, "C"},
        {FormKind::Exponential, {"2", ""}, "B"},
    };
    for (const auto& c : cases) {
        const FormSolution s = Solve(c.kind, numcore::Normal, c.in);
        EXPECT_EQ(s.outcome, FormOutcome::NotANumber) << c.field;
        EXPECT_EQ(s.field, c.field);
    }
}

// The dialog shows the exact mode's roots without trailing zeros; an exact root is whole.
TEST_F(ClosedFormTest, ExactRootsShowWithoutTrailingZeros) {
    const struct {
        numcore::fnNumberType mode;
        const char* root;
        const char* shown;
    } cases[] = {
        {numcore::Extrem10, "3.000000000000000000000000000000", "3"},
        {numcore::Extrem10, "0.50000", "0.5"},
        {numcore::Extrem10, "-2.00", "-2"},
        {numcore::Extrem10, "0.000", "0"},
        {numcore::Extrem10, "12", "12"},
        {numcore::Normal, ".5", ".5"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownRoot(c.root, c.mode), c.shown) << c.root;
    const FormSolution s = Solve(FormKind::Exponential, numcore::Extrem10, {"2", "8"});
    EXPECT_EQ(s.X1, "3");
}

// The stored formula is the solved equation, whatever the signs typed: it is 0 at the root.
TEST_F(ClosedFormTest, TheStoredFormulaIsTheSolvedEquation) {
    const struct {
        FormKind kind;
        FormInputs in;
        std::string formula;
        std::string root;
    } cases[] = {
        {FormKind::Linear, {"2", "-4"}, "(2)*x+(-4)", "2"},
        {FormKind::Quadratic, {"1", "-5", "6"}, "(1)*x^2+(-5)*x+(6)", "3"},
        {FormKind::Exponential, {"2", "8"}, "(2)^x-(8)", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormFormula(c.kind, c.in), c.formula);
        numcore::EquationCalc calc;
        calc.LoadEquation(c.formula, false);
        std::string x = "X", value = c.root;
        EXPECT_DOUBLE_EQ(calc.CalcEquation(x, value), 0.0) << c.formula;
    }
}

TEST_F(ClosedFormTest, TheEquationOfOkTakesTheShownRoots) {
    const auto solved = FormEquation(FormKind::Quadratic, {"1", "-3", "2"}, "2", "1");
    ASSERT_EQ(solved->Count(), 2u);
    EXPECT_EQ(solved->ResultList(1)->Item(), "2");
    EXPECT_EQ(solved->ResultList(2)->Item(), "1");
    EXPECT_EQ(solved->Begin(), "2");
    EXPECT_EQ(solved->Ends(), "1");
    EXPECT_EQ(solved->StepSearch(), "0.2");
    EXPECT_EQ(solved->IStep(), "0.00000001");

    // Not solved: the labels still show their captions, or nothing.
    for (const auto& [x1, x2] : {std::pair{"X1", "X2"}, {"", ""}}) {
        const auto unsolved = FormEquation(FormKind::Linear, {"", ""}, x1, x2);
        EXPECT_EQ(unsolved->Count(), 0u);
        EXPECT_EQ(unsolved->Begin(), "");
        EXPECT_EQ(unsolved->Ends(), "");
        EXPECT_EQ(unsolved->TextFormula(), "()*x+()");
    }
}
