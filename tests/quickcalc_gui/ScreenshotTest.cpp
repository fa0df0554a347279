#include <QGuiApplication>

#include "QuickCalcWindowFixture.h"

using namespace quickcalc_test;

namespace {

class QuickCalcScreenshot : public QuickCalcWindowTest {
protected:
    void Save(const char* name) {
        QTest::qWait(100);
        const QImage shot = window->grab().toImage();
        const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(out);
        ASSERT_TRUE(shot.save(QString::fromStdString((out / name).string())));
    }
};

}  // namespace

TEST_F(QuickCalcScreenshot, GeometryFrame) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Pick("CircleIn");
    Type("txtSideAVpis", "3");
    Type("txtSideBVpis", "4");
    Type("txtSideCVpis", "5");
    Type("txtSVpis", "6");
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
