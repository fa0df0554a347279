#include <QGuiApplication>

#include "SolverWindowFixture.h"
#include "support/Screenshot.h"

using namespace solver_test;

namespace {

class SolverScreenshot : public SolverWindowTest {
protected:
    SolverScreenshot() : SolverWindowTest("russian.lng") {}
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Shows the dialog the command opens, lets prepare fill it, and saves its picture.
    void ShotOfDialog(const char* name, const std::function<void(QDialog&)>& prepare, const std::function<void()>& open) {
        fill = [&](QDialog& d) {
            prepare(d);
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            QTest::qWait(100);
            tallix_test::CheckScreenshot(d, name);
            d.close();
        };
        open();
        fill = nullptr;
    }
};

}  // namespace

TEST_F(SolverScreenshot, MainWindow) {
    NewEquation("x^2-5*x+6", "0", "5", "0.5", "0.001");
    NewEquation("x^3-2*x-5", "-3", "3", "0.25", "0.0000001");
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
    ShotOfDialog(
        "solver-closed-form",
        [](QDialog& d) {
            Type(d, "txtQuadroA", "2");
            Type(d, "txtQuadroB", "-3");
            Type(d, "txtQuadroC", "1");
            Press(d, "cmdCalc");
        },
        [this] { window->tlbMain_ButtonClick("Quadro"); });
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
