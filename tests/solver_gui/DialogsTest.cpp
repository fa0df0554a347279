// The closed-form dialog and the polynomial wizard, opened from the main window's toolbar.
#include <QPushButton>
#include <QGroupBox>
#include <QToolBar>

#include "SolverWindowFixture.h"

using namespace solver_test;

namespace {

class Dialogs : public SolverWindowTest {
protected:
    // Finds a toolbar action by its object name. The dialog opens and closes within trigger(), so
    // `fill` must be set before this call and whatever it captured can be checked right after it.
    // The ASSERT leaves only this helper; the calling test goes on.
    void Tool(const char* key) {
        auto* a = Find<QToolBar>("tlbMain")->findChild<QAction*>(key);
        ASSERT_TRUE(a) << key;
        a->trigger();
    }
};

}  // namespace

// The discriminant is 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1.
TEST_F(Dialogs, TheQuadraticFormIsSolvedAndAddedWithItsRoots) {
    Open();
    QString x1, x2;
    fill = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Equation in closed form");
        // One dialog serves the three closed forms and shows only the boxes of the chosen one.
        EXPECT_FALSE(d.findChild<QWidget*>("fraLineX")->isVisible());
        EXPECT_FALSE(d.findChild<QWidget*>("fraExpX")->isVisible());
        Type(d, "txtQuadroA", "1");
        Type(d, "txtQuadroB", "-3");
        Type(d, "txtQuadroC", "2");
        Press(d, "cmdCalc");
        // The labels are copied out while the dialog still exists; the checks run after it has
        // closed.
        x1 = Label(d, "lblX1");
        x2 = Label(d, "lblX2");
        Press(d, "cmdOK");
    };
    Tool("Quadro");
    EXPECT_EQ(program->ClosedFormKind, "QuadroX");
    EXPECT_EQ(x1, "2");
    EXPECT_EQ(x2, "1");
    // Each coefficient stands in parentheses, so a negative one such as -3 still gives a
    // well-formed formula.
    EXPECT_EQ(Lines(Equations()), std::vector<std::string>{"(1)*x^2+(-3)*x+(2)"});
    ASSERT_EQ(program->Document->Count(), 1u);
    // Document items count from 1, list rows from 0: Item(1) is the equation in row 0. Its roots
    // reach the root list only when that row is clicked.
    EXPECT_EQ(program->Document->Item(1)->Count(), 2u);
    ClickLine(Equations(), 0);
    EXPECT_EQ(Lines(Roots()), (std::vector<std::string>{"2", "1"}));
}

// In the exponential cases, 1^x is 1 for every x and can never be 5, and a power of 2 is never -8,
// so both are refused before any logarithm is taken.
TEST_F(Dialogs, WhatHasNoRootIsToldAndTheLabelsStay) {
    Open();
    const struct {
        const char* tool;
        std::vector<std::pair<const char*, const char*>> boxes;
        const char* message;
        platform::MessageIcon icon;  // an answer informs, a refused input warns
    } cases[] = {
        {"Quadro", {{"txtQuadroA", "0"}, {"txtQuadroB", "0"}, {"txtQuadroC", "1"}}, "The coefficient A must not be 0.",
         platform::MessageIcon::Warning},
        {"Linear", {{"txtLineA", "0"}, {"txtLineB", "5"}}, "The coefficient A must not be 0.", platform::MessageIcon::Warning},
        {"Exp", {{"txtExpXA", "1"}, {"txtExpXB", "5"}}, "The base must not be 1.", platform::MessageIcon::Warning},
        {"Exp", {{"txtExpXA", "2"}, {"txtExpXB", "-8"}}, "The base and the value must be greater than 0.",
         platform::MessageIcon::Warning},
        {"Linear", {{"txtLineA", "2"}, {"txtLineB", "abc"}}, "The coefficient B is not a number.",
         platform::MessageIcon::Warning},
    };
    for (const auto& c : cases) {
        // The recorder is shared by all cases; without clearing it the count of one message would
        // fail from the second case on.
        messages.Clear();
        QString x1;
        fill = [&](QDialog& d) {
            for (const auto& [box, text] : c.boxes) Type(d, box, text);
            Press(d, "cmdCalc");
            x1 = Label(d, "lblX1");
            Press(d, "cmdCancel");
        };
        Tool(c.tool);
        ASSERT_EQ(messages.Messages().size(), 1u) << c.message;
        EXPECT_EQ(messages.Messages()[0].text, c.message);
        EXPECT_EQ(messages.Messages()[0].title, "Solving the equation");
        EXPECT_EQ(messages.Messages()[0].icon, c.icon) << c.message;
        // "X1" is the label's caption before any result, so a refused calculation has written
        // nothing into it.
        EXPECT_EQ(x1, "X1") << c.message;
    }
    EXPECT_EQ(program->Document->Count(), 0u);
}

// RULED: a quadratic without real roots shows its complex pair, told as an answer; OK stays off
// (the pair is no root a search can hold).
TEST_F(Dialogs, AQuadraticWithoutRealRootsShowsItsComplexPair) {
    Open();
    QString x1, x2;
    // Starts as true so that the test fails if the button's state is never read.
    bool ok = true;
    fill = [&](QDialog& d) {
        Type(d, "txtQuadroA", "1");
        Type(d, "txtQuadroB", "2");
        Type(d, "txtQuadroC", "5");
        // The discriminant is 4 - 20 = -16: the real part is -2 / 2 = -1 and the imaginary part 4
        // / 2 = 2.
        Press(d, "cmdCalc");
        x1 = Label(d, "lblX1");
        x2 = Label(d, "lblX2");
        ok = d.findChild<QPushButton*>("cmdOK")->isEnabled();
        Press(d, "cmdCancel");
    };
    Tool("Quadro");
    EXPECT_EQ(x1, "-1 + 2i");
    EXPECT_EQ(x2, "-1 - 2i");
    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "This equation has no real roots; its roots are the complex pair -1 ± 2i.");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(program->Document->Count(), 0u);
}

TEST_F(Dialogs, TheExactExponentialRootHasItsSign) {
    program->NumberMode = numcore::Extrem10;
    program->LogCount = 3;
    Open();
    QString x1;
    fill = [&](QDialog& d) {
        // Visibility is asked relative to the dialog, so the answer does not depend on the dialog
        // itself being on screen.
        EXPECT_TRUE(d.findChild<QWidget*>("fraExpX")->isVisibleTo(&d));
        Type(d, "txtExpXA", "2");
        Type(d, "txtExpXB", "8");
        Press(d, "cmdCalc");
        x1 = Label(d, "lblX1");
        Press(d, "cmdOK");
    };
    Tool("Exp");
    // The exact root is shown and stored whole.
    EXPECT_EQ(x1, "3");
    // The value is moved to the left side, so the stored formula is 0 at the root: 2^3 - 8 = 0.
    EXPECT_EQ(Lines(Equations()), std::vector<std::string>{"(2)^x-(8)"});
    ASSERT_EQ(program->Document->Count(), 1u);
    EXPECT_EQ(program->Document->Item(1)->ResultList(1)->Item(), "3");
    // No interval was typed in this form; the equation's beginning is the root itself.
    EXPECT_EQ(program->Document->Item(1)->Begin(), "3");
}

// A cubic with one real root reports one; (x-1)(x-2)(x-3) three. The finished wizard's equation
// carries the roots, the interval and the halvings, and no scan step.
TEST_F(Dialogs, ThePolynomialWizardCountsOnlyRealRoots) {
    // x^3-3*x+3 has its turning points at -1 and 1 with the values 5 and 1. Both lie above 0, so
    // the curve crosses only once, between -3 and -2, and the other two roots are complex.
    Open();
    const struct {
        const char* formula;
        const char* count;
        std::size_t roots;
    } cases[] = {{"x^3-3*x+3", "Roots found: 1", 1}, {"x^3-6*x^2+11*x-6", "Roots found: 3", 3}};
    for (const auto& c : cases) {
        QString shown;
        fill = [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Polynomial equation");
            EXPECT_FALSE(d.findChild<QGroupBox*>("fraResult")->isVisibleTo(&d));
            Type(d, "txtXRes", c.formula);
            Type(d, "txtBegin", "-5");
            Type(d, "txtEnd", "5");
            // The first Next calculates and shows the count; the second one accepts the result and
            // closes the wizard.
            Press(d, "cmdNext");
            shown = Label(d, "lblResult");
            Press(d, "cmdNext");
        };
        Tool("Polynom");
        EXPECT_EQ(shown, c.count);
        ASSERT_TRUE(program->PolynomAccepted);
        // The wizard appends its equation, and items count from 1, so the newest is at Count().
        // The document is not emptied between the cases.
        const auto e = program->Document->Item(program->Document->Count());
        EXPECT_EQ(e->TextFormula(), c.formula);
        EXPECT_EQ(e->Count(), c.roots);
        EXPECT_EQ(e->Begin(), "-5");
        // No box is filled for this value; the wizard supplies the 20 itself.
        EXPECT_EQ(e->Exact(), 20);
        EXPECT_EQ(e->StepSearch(), "");
    }
    EXPECT_EQ(Lines(Equations()), (std::vector<std::string>{"x^3-3*x+3", "x^3-6*x^2+11*x-6"}));
}

// The wizard finds a double root in the ordinary mode too, shown as 0 (the shortest decimal of
// its last bracket); a minimum just above 0 holds none.
TEST_F(Dialogs, ThePolynomialWizardFindsADoubleRoot) {
    Open();
    const struct {
        const char* formula;
        std::vector<std::string> roots;
    } cases[] = {{"x^3-8*x^2", {"0", "8"}}, {"x^4-8*x^3", {"0", "8"}}, {"x^2+0.0000000001", {}}};
    for (const auto& c : cases) {
        QString shown;
        fill = [&](QDialog& d) {
            Type(d, "txtXRes", c.formula);
            Type(d, "txtBegin", "-10.5");
            Type(d, "txtEnd", "10.5");
            Press(d, "cmdNext");
            shown = Label(d, "lblResult");
            Press(d, "cmdNext");
        };
        Tool("Polynom");
        EXPECT_EQ(shown, QString("Roots found: %1").arg(c.roots.size())) << c.formula;
        ASSERT_TRUE(program->PolynomAccepted);
        const auto e = program->Document->Item(program->Document->Count());
        // The count has to be right before the loop asks for roots by number, hence ASSERT and not
        // EXPECT.
        ASSERT_EQ(e->Count(), c.roots.size()) << c.formula;
        for (std::size_t i = 0; i < c.roots.size(); ++i) EXPECT_EQ(e->ResultList(i + 1)->Item(), c.roots[i]) << c.formula;
    }
}

// RULED: the wizard's roots carry a "0" before the point in every mode ("-.00078125" before).
TEST_F(Dialogs, TheWizardsRootsHaveAZeroBeforeThePoint) {
    for (const auto mode : {numcore::Normal, numcore::Extrem10}) {
        program->NumberMode = mode;
        // The mode is set before the window opens, and the window is opened anew for each mode.
        Open();
        fill = [&](QDialog& d) {
            Type(d, "txtXRes", "x+0.00078125");
            Type(d, "txtBegin", "-1");
            Type(d, "txtEnd", "1");
            Press(d, "cmdNext");
            Press(d, "cmdNext");
        };
        Tool("Polynom");
        ASSERT_TRUE(program->PolynomAccepted);
        const auto e = program->Document->Item(program->Document->Count());
        ASSERT_EQ(e->Count(), 1u) << mode;
        EXPECT_EQ(e->ResultList(1)->Item(), "-0.00078125") << mode;
    }
}

// In the exact mode the quadratic roots and the wizard's roots hold only right digits, and exact
// roots are whole (true values by mpmath: sqrt 2 = 1.41421356237309504880168872420969807857,
// cbrt 2 = 1.25992104989487316476721060727822835057).
TEST_F(Dialogs, ExactModeRootsHoldOnlyRightDigits) {
    program->NumberMode = numcore::Extrem10;
    // The number of places is given to both the program and the engine, before anything is
    // calculated.
    program->DevCount = 30;
    program->Engine->DevExact(30);
    Open();
    QString x1, x2;
    fill = [&](QDialog& d) {
        Type(d, "txtQuadroA", "1");
        Type(d, "txtQuadroB", "0");
        Type(d, "txtQuadroC", "-2");
        Press(d, "cmdCalc");
        x1 = Label(d, "lblX1");
        x2 = Label(d, "lblX2");
        Press(d, "cmdCancel");
    };
    Tool("Quadro");
    // Rounded at the 30th place, where the trailing zero goes.
    EXPECT_EQ(x1.toStdString(), "-1.41421356237309504880168872421");
    EXPECT_EQ(x2.toStdString(), "1.41421356237309504880168872421");

    const struct {
        const char* formula;
        std::vector<std::string> roots;
    } cases[] = {{"x^3-6*x^2+11*x-6", {"1", "2", "3"}}, {"x^3-2", {"1.259921049894873164767210607278"}}};
    for (const auto& c : cases) {
        fill = [&](QDialog& d) {
            Type(d, "txtXRes", c.formula);
            Type(d, "txtBegin", "0");
            Type(d, "txtEnd", "5");
            Press(d, "cmdNext");
            Press(d, "cmdNext");
        };
        Tool("Polynom");
        ASSERT_TRUE(program->PolynomAccepted) << c.formula;
        const auto e = program->Document->Item(program->Document->Count());
        ASSERT_EQ(e->Count(), c.roots.size()) << c.formula;
        for (std::size_t i = 0; i < c.roots.size(); ++i) EXPECT_EQ(e->ResultList(i + 1)->Item(), c.roots[i]);
    }
}

TEST_F(Dialogs, ALongExactRootIsInItsFieldWhole) {
    program->NumberMode = numcore::Extrem10;
    program->DevCount = 60;
    program->Engine->DevExact(60);
    Open();
    // sqrt(2) to 60 places (python's mpmath), the trailing zero dropped.
    const QString root = "1.41421356237309504880168872420969807856967187537694807317668";
    fill = [&](QDialog& d) {
        Type(d, "txtQuadroA", "1");
        Type(d, "txtQuadroB", "0");
        Type(d, "txtQuadroC", "-2");
        Press(d, "cmdCalc");
        for (const char* name : {"lblX1", "lblX2"}) {
            auto* field = d.findChild<QLineEdit*>(name);
            ASSERT_TRUE(field) << name;
            EXPECT_TRUE(field->isReadOnly());
            // Wider than the field: it scrolls, from the sign and the first digits.
            EXPECT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
            // A line edit scrolls to keep its cursor in view, so a cursor at the end would hide
            // the sign and the leading digits.
            EXPECT_EQ(field->cursorPosition(), 0);
        }
        EXPECT_EQ(Label(d, "lblX1"), "-" + root);
        EXPECT_EQ(Label(d, "lblX2"), root);
        Press(d, "cmdCancel");
    };
    Tool("Quadro");
}

// A product is refused even though it multiplies out to x^2-3*x+2: the wizard wants the powers
// written out. The refusal leaves the dialog open on its first step, so the same boxes can be
// filled again.
TEST_F(Dialogs, TheWizardRefusesWhatIsNoPolynomialAndCancelAddsNothing) {
    Open();
    fill = [&](QDialog& d) {
        Type(d, "txtXRes", "(x-1)*(x-2)");
        Press(d, "cmdNext");
        EXPECT_FALSE(d.findChild<QGroupBox*>("fraResult")->isVisibleTo(&d));
        Type(d, "txtXRes", "x^2-1");
        Type(d, "txtBegin", "-2");
        Type(d, "txtEnd", "2");
        Press(d, "cmdNext");
        EXPECT_EQ(Label(d, "lblResult"), "Roots found: 2");
        // Cancelled after the roots -1 and 1 were already counted: a shown result is not yet an
        // accepted one, and only the second Next would add it.
        Press(d, "cmdCancel");
    };
    Tool("Polynom");
    // The single message is the refusal of the product; the valid formula and the cancel add none.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Polynomial equation");
    EXPECT_FALSE(program->PolynomAccepted);
    EXPECT_EQ(Equations()->count(), 0);
}
