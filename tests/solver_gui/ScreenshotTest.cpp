/*
 * Takes pictures of the solver's main window and dialogs in Russian and passes each one to
 * CheckScreenshot under a fixed name. The main window is driven through its menus and lists.
 * Dialogs go through the fixture's RunDialog hook, which calls the current `fill`, so a picture is
 * taken while the command that opened the dialog is still running. Number settings are changed
 * before the dialog opens.
 */
#include <QGuiApplication>

#include "SolverWindowFixture.h"
#include "support/Screenshot.h"

using namespace solver_test;

namespace {

class SolverScreenshot : public SolverWindowTest {
protected:
    SolverScreenshot() : SolverWindowTest("russian.lng") {}
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so on another platform no window is made and the
        // test body does not run.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Shows the dialog the command opens, lets prepare fill it, and saves its picture.
    void ShotOfDialog(const char* name, const std::function<void(QDialog&)>& prepare, const std::function<void()>& open) {
        // Capturing by reference is sound because `open` runs the dialog before this method
        // returns, and `fill` is emptied afterwards so that no later dialog calls it with dead
        // references.
        fill = [&](QDialog& d) {
            prepare(d);
            // The hook replaces the modal run, so the dialog must be shown and exposed here before
            // it has a picture.
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            QTest::qWait(100);
            tallix_test::CheckScreenshot(d, name);
            d.close();
        };
        open();
        fill = nullptr;
    }
    // The closed-form dialog with a quadratic equation solved.
    void ShotOfQuadratic(const char* name, const char* a, const char* b, const char* c) {
        ShotOfDialog(
            name,
            [&](QDialog& d) {
                Type(d, "txtQuadroA", a);
                Type(d, "txtQuadroB", b);
                Type(d, "txtQuadroC", c);
                Press(d, "cmdCalc");
            },
            [this] { window->tlbMain_ButtonClick("Quadro"); });
    }
};

}  // namespace

TEST_F(SolverScreenshot, MainWindow) {
    NewEquation("x^2-5*x+6", "0", "5", "0.5", "0.001");
    NewEquation("x^3-2*x-5", "-3", "3", "0.25", "0.0000001");
    // Rows count from 0, so this picks the cubic, whose single real root is near 2.0946.
    ClickLine(Equations(), 1);
    Trigger("mnuCalcXr");
    ClickLine(Roots(), 0);
    window->tmrMain_Timer();
    QTest::qWait(100);
    tallix_test::CheckScreenshot(*window, "solver-main", {"lstXResults", "lstResult", "txtResult"});
}

TEST_F(SolverScreenshot, Dialogs) {
    ShotOfDialog(
        "solver-new-equation",
        [](QDialog& d) {
            Type(d, "txtXRes", "x^2-5*x+6");
            Type(d, "txtBegin", "0");
            Type(d, "txtEnd", "5");
        },
        [this] { Trigger("mnuNewXRest"); });
    // The discriminant is 9 - 8 = 1, giving the roots 1 and 0.5.
    ShotOfQuadratic("solver-closed-form", "2", "-3", "1");
    ShotOfDialog(
        "solver-exponential",
        [](QDialog& d) {
            Type(d, "txtExpXA", "2");
            Type(d, "txtExpXB", "8");
            Press(d, "cmdCalc");
        },
        [this] { window->tlbMain_ButtonClick("Exp"); });
    ShotOfDialog(
        "solver-polynomial",
        [](QDialog& d) {
            Type(d, "txtXRes", "x^3-6*x^2+11*x-6");
            Type(d, "txtBegin", "0");
            Type(d, "txtEnd", "5");
            Press(d, "cmdNext");
        },
        [this] { window->tlbMain_ButtonClick("Polynom"); });
}

// A long exact root in its field, which scrolls where a label cut it at its edge.
TEST_F(SolverScreenshot, ALongExactRoot) {
    program->NumberMode = numcore::Extrem10;
    program->DevCount = 60;
    program->Engine->DevExact(60);
    // The roots are plus and minus the square root of 2, whose digits never end, so they use the
    // precision set above.
    ShotOfQuadratic("solver-closed-form-long-root", "1", "0", "-2");
}

// The ordinary mode's small root beside a large one: 1E-8 with its 15 digits, where the doubles
// gave 0.
TEST_F(SolverScreenshot, AnOrdinarySmallRootBesideALargeOne) {
    program->NumberMode = numcore::Normal;
    // The roots multiply to 1 and add up to 1E8, so they are about 1E8 and 1E-8.
    ShotOfQuadratic("solver-closed-form-small-root", "1", "-100000000", "1");
}
