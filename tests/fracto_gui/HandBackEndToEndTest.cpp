// fracto's hand-backs end to end: its windows write calcs.ini and tunits.ini, and the classic
// window of the calculator shows them at its next tick.
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/MessageSink.h"
#include "tallixp_gui/MainWindowFixture.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmTransUnit.h"
#include "platform/Folders.h"

using namespace tallixp_test;

namespace {

class FractoHandBack : public MainWindowTest {
protected:
    FractoHandBack() : MainWindowTest(false) {
        // Both programs meet in the user's data folder.
        g.DataFolder = platform::DataDir();
        fracto = std::make_unique<fracto::Program>(env.settings);
        fracto::Start(*fracto);
    }
    // The display after the tick that takes the file and the one that shows it.
    QString ShownNext() {
        Shown();
        return Shown();
    }
    std::unique_ptr<fracto::Program> fracto;
};

TEST_F(FractoHandBack, TheNumberSetResultReachesTheDisplay) {
    panels.DisplayText = "7";
    fracto::frmCalcMoreNum w(*fracto);
    w.EndProcess = [] {};
    w.Form_Load();
    w.findChild<QPlainTextEdit*>("txtValueText")->setPlainText("1.5\n2.25\n3");
    QTest::mouseClick(w.findChild<QPushButton*>("cmdCalcList"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    EXPECT_EQ(ShownNext(), "6.75");
    EXPECT_FALSE(std::filesystem::exists(g.DataFolder / "calcs.ini"));
    // OK hands back again and ends fracto.
    w.findChild<QComboBox*>("cboActionList")->setCurrentIndex(3);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdCalcList"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(ShownNext(), "3");
}

TEST_F(FractoHandBack, TheChosenUnitConversionIsApplied) {
    panels.DisplayText = "10";
    fracto::frmTransUnit w(*fracto);
    int ended = 0;
    w.EndProcess = [&] { ++ended; };
    w.Form_Load();
    w.findChild<QComboBox*>("cboTypeUnits")->setCurrentIndex(1);
    w.findChild<QComboBox*>("cboUnitsTo")->setCurrentIndex(1);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    // 10 metres in miles, by the engine's factor table.
    EXPECT_EQ(ShownNext(), "0.00621371192237334");
    EXPECT_FALSE(std::filesystem::exists(g.DataFolder / "tunits.ini"));
}

TEST_F(FractoHandBack, TheFractionsNumeratorOrDenominatorReachesTheDisplay) {
    panels.DisplayText = "7";
    fracto::frmFraction w(*fracto);
    w.EndProcess = [] {};
    w.AskProjectType = [] { return std::optional<std::string>(fracto::kSingleFile); };
    w.AskName = [](const std::string&, const std::string&, const std::string& def) { return def; };
    w.RunWizard = [&w] {
        w.Project().project.Item(w.CurrentTask())->Result("22/7");
        return false;
    };
    w.Form_Load();
    w.mnuNewFile_Click();
    w.mnuFractionNew_Click();
    auto* tasks = w.findChild<QListWidget*>("lstFraction");
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualItemRect(tasks->item(0)).center());
    w.mnuCalculate_Click();
    QTest::mouseClick(w.findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    EXPECT_EQ(ShownNext(), "22");
    w.findChild<QComboBox*>("cboTypeInsert")->setCurrentIndex(1);
    // The unsaved project is not kept.
    platform::MessageRecorder dropProject(platform::MessageAnswer::No);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(ShownNext(), "7");
}

}  // namespace
