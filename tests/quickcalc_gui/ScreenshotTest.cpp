/*
 * Compares pictures of a geometry and a physics frame, each after a finished calculation. A test
 * opens the window, waits until it is exposed, fills the frame, calculates and saves.
 */
#include <QGuiApplication>

#include "QuickCalcWindowFixture.h"
#include "support/Screenshot.h"

using namespace quickcalc_test;

namespace {

class QuickCalcScreenshot : public QuickCalcWindowTest {
protected:
    void Save(const char* name) {
        // Lets pending paint events run before the picture is taken.
        QTest::qWait(100);
        tallix_test::CheckScreenshot(*window, name, {"txtResult"});
    }
};

}  // namespace

TEST_F(QuickCalcScreenshot, GeometryFrame) {
    // GTEST_SKIP returns from the test, so no window is opened on another platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Pick("Vectors");
    Choose("cboActVectors", 3);
    // Both vectors have length 5, so at 60 degrees the product is 5 * 5 * 0.5 = 12.5.
    for (auto [box, value] : {std::pair{"txtVectorsX1", "3"}, {"txtVectorsY1", "4"}, {"txtVectorsX2", "4"},
                              {"txtVectorsY2", "3"}, {"txtUgolVectors", "60"}})
        Type(box, value);
    Calculate();
    Save("quickcalc-geometry.png");
}

TEST_F(QuickCalcScreenshot, PhysicsFrame) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Pick("CountJar");
    Choose("cboCountJarType", 2);
    Type("txtCountJarTp1", "2");
    Type("txtCountJarTp2", "80");
    Type("txtCountJarTp3", "20");
    Calculate();
    Save("quickcalc-physics.png");
}
