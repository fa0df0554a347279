// Pictures of fracto's windows on a virtual X server.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "fracto/FractoHome.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmDrobs.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmSimpleNum.h"
#include "components/fracto/gui/frmTransUnit.h"
#include "support/Screenshot.h"

namespace {

// Drives fracto's windows through scripted scenes and hands the finished widget to the screenshot
// check. Each scene skips itself unless Qt runs on xcb, then builds a Program from the fixture's
// settings, calls Start, fills one window's controls and ends in Save. Settings are written before
// the Program is made, so startup already finds them. Dialogs that would block a scene are
// replaced by callbacks on the window.
class FractoScreenshot : public fracto_test::FractoHome {
protected:
    void Russian() {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    "russian.lng");
    }
    // The ASSERT leaves only this helper, so a window that is never exposed fails the test but the
    // scene goes on after the call. The 100 ms wait runs the event loop, which lets pending paints
    // land before the picture is taken.
    void Save(QWidget& w, const char* name, std::initializer_list<const char*> filled = {}) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
        tallix_test::CheckScreenshot(w, name, filled);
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
    // Entry 4 is the geometric mean: 12 * 18 * 6 * 24 = 31104, whose fourth root is about 13.28.
    w.findChild<QComboBox*>("cboActionList")->setCurrentIndex(4);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdCalcList"), Qt::LeftButton);
    // The tick is called by hand because the result box is filled there, not by the click on
    // Calculate.
    w.tmrMain_Timer();
    Save(w, "fracto-number-set.png", {"txtResult"});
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

TEST_F(FractoScreenshot, FractionProjects) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Russian();
    SetPro("DevCount", "10");
    fracto::Program program(settings);
    fracto::Start(program);
    fracto::frmFraction w(program);
    // With these callbacks the menu handlers below get their answers at once: a single-file
    // project, and whatever name is suggested.
    w.AskProjectType = [] { return std::optional<std::string>(fracto::kSingleFile); };
    w.AskName = [](const std::string&, const std::string&, const std::string& def) { return def; };
    // Stands in for the wizard by writing into the current task. The result is stored as given,
    // not calculated, so it has to agree with the items: 1/2 + 3/4 = 5/4.
    w.RunWizard = [&w] {
        auto task = w.Project().project.Item(w.CurrentTask());
        for (const char* item : {"1/2", "+", "3/4"}) task->Add(item);
        task->Result("5/4");
        return false;
    };
    w.Form_Load();
    w.mnuNewFile_Click();
    w.mnuFractionNew_Click();
    w.mnuFractionNew_Click();
    auto* tasks = w.findChild<QListWidget*>("lstFraction");
    w.show();
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself. It selects the first task for the calculation that follows.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualItemRect(tasks->item(0)).center());
    w.mnuCalculate_Click();
    Save(w, "fracto-fraction-projects.png");
}

TEST_F(FractoScreenshot, FractionWizard) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Russian();
    fracto::Program program(settings);
    fracto::Start(program);
    fracto::FractionsCollection project;
    // The wizard is opened on task 1, counted from one, so the project needs this item first.
    // Project and flag are declared before the window and therefore outlive it.
    project.Add(std::make_shared<fracto::FractionItem>());
    bool cancelled = false;
    fracto::frmDrobs w(program, project, 1, cancelled, nullptr);
    w.Form_Load();
    w.show();
    w.findChild<QLineEdit*>("txtDrobCount")->setText("3");
    Save(w, "fracto-wizard-count.png");
    QTest::mouseClick(w.findChild<QPushButton*>("cmdForward"), Qt::LeftButton);
    w.findChild<QLineEdit*>("txtDrobUp")->setText("1");
    w.findChild<QLineEdit*>("txtDrobDown")->setText("2");
    Save(w, "fracto-wizard-fraction.png");
    // The click comes first because the page with 1/2 is already filled: each round leaves a
    // finished page and fills the next, giving 2/7 and 3/7. The last page is left by cmdFinish,
    // not by cmdForward.
    for (const char* up : {"2", "3"}) {
        QTest::mouseClick(w.findChild<QPushButton*>("cmdForward"), Qt::LeftButton);
        w.findChild<QLineEdit*>("txtDrobUp")->setText(up);
        w.findChild<QLineEdit*>("txtDrobDown")->setText("7");
    }
    QTest::mouseClick(w.findChild<QPushButton*>("cmdFinish"), Qt::LeftButton);
    Save(w, "fracto-wizard-result.png", {"txtResultUp", "txtResultDown"});
}

TEST_F(FractoScreenshot, PrimeGenerator) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Russian();
    fracto::Program program(settings);
    fracto::Start(program);
    fracto::frmSimpleNum w(program);
    w.Form_Load();
    w.show();
    w.findChild<QLineEdit*>("txtSimpleNumFile")->setText(QString::fromStdString((home / "primes.txt").string()));
    // The limit is only typed in. Generate is not clicked, so the scene starts no long run.
    w.findChild<QLineEdit*>("txtSimpleNum")->setText("10000000");
    Save(w, "fracto-prime-generator.png");
}

TEST_F(FractoScreenshot, NewFractionProject) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    fracto::Program program(settings);
    fracto::Start(program);
    fracto::frmNewFraction w(program, nullptr);
    w.show();
    Save(w, "fracto-new-project.png");
}

}  // namespace
