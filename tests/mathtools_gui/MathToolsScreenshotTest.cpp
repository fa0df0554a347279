// Pictures of the three windows on a virtual X server.
#include <QCheckBox>
#include <QGuiApplication>

#include "MathToolsFixture.h"
#include "components/mathtools/gui/frmDecNumConverter.h"
#include "components/mathtools/gui/frmFractals.h"
#include "components/mathtools/gui/frmIntegrals.h"
#include "platform/EventLoop.h"

using namespace mathtools_test;

namespace {

class MathToolsScreenshot : public MathToolsTest {
protected:
    void Save(QWidget* w, const char* name) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(100);
        const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(out);
        ASSERT_TRUE(w->grab().toImage().save(QString::fromStdString((out / name).string())));
    }
};

TEST_F(MathToolsScreenshot, ThreeWindows) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    mathtools::frmFractals fractals(*program);
    fractals.Form_Load();
    fractals.show();
    Click(&fractals, "cmdBegin");
    Save(&fractals, "mathtools-fractals.png");

    mathtools::frmIntegrals integrals(*program);
    integrals.Form_Load();
    Click(&integrals, "cmdCalculateOne");
    Save(&integrals, "mathtools-integrals.png");

    mathtools::frmDecNumConverter converter(*program);
    converter.Form_Load();
    Type(&converter, "txtNumTo", "485");
    Find<QCheckBox>(&converter, "chkConvertTo")->setChecked(true);
    Click(&converter, "cmdConvert");
    Save(&converter, "mathtools-converter.png");
}

}  // namespace
