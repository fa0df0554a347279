// Pictures of fracto's windows on a virtual X server.
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "fracto/FractoHome.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmTransUnit.h"

namespace {

class FractoScreenshot : public fracto_test::FractoHome {
protected:
    void Save(QWidget& w, const char* name) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
        const QImage shot = w.grab().toImage();
        const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(out);
        ASSERT_TRUE(shot.save(QString::fromStdString((out / name).string())));
    }
};

TEST_F(FractoScreenshot, NumberSetWindow) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                "russian.lng");
    fracto::Program program(settings);
    fracto::Start(program);
    fracto::frmCalcMoreNum w(program);
    w.Form_Load();
    w.show();
    w.findChild<QTabBar*>("tabMain")->setCurrentIndex(3);
    w.findChild<QPlainTextEdit*>("txtValueText")->setPlainText("12\n18\n6\n24");
    w.findChild<QComboBox*>("cboActionList")->setCurrentIndex(4);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdCalcList"), Qt::LeftButton);
    w.tmrMain_Timer();
    Save(w, "fracto-number-set.png");
}

TEST_F(FractoScreenshot, UnitChooser) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    fracto::Program program(settings);
    fracto::Start(program);
    fracto::frmTransUnit w(program);
    w.Form_Load();
    w.show();
    w.findChild<QComboBox*>("cboTypeUnits")->setCurrentIndex(3);
    Save(w, "fracto-unit-chooser.png");
}

}  // namespace
