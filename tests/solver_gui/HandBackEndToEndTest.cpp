// The solver's hand-back end to end: a root found by the search and picked in the main window
// reaches the calculator's display.
#include <QDialog>
#include <QListWidget>
#include <QProcess>
#include <fstream>

#include "components/solver/app/Program.h"
#include "components/solver/gui/frmXResult.h"
#include "platform/Folders.h"
#include "tallixp_gui/MainWindowFixture.h"

using namespace tallixp_test;

namespace {

class SolverHandBack : public MainWindowTest {
protected:
    SolverHandBack() : MainWindowTest(false) {
        // Both programs meet in the user's data folder.
        g.DataFolder = platform::DataDir();
        solver = std::make_unique<solver::Program>(env.settings);
        solver::StartUp(*solver);
    }
    QString ShownNext() {
        Shown();
        return Shown();
    }
    std::unique_ptr<solver::Program> solver;
};

void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace

// 2 and 3 are scan points of [0, 5] with the step 0.5: the scan records exactly them.
TEST_F(SolverHandBack, TheChosenRootReachesTheDisplay) {
    panels.DisplayText = "7";
    solver::frmXResult w(*solver);
    int ended = 0;
    w.EndProcess = [&] { ++ended; };
    w.RunDialog = [](QDialog& d) {
        const std::pair<const char*, const char*> boxes[] = {{"txtXRes", "x^2-5*x+6"}, {"txtBegin", "0"},
                                                             {"txtEnd", "5"}, {"txtStepSearch", "0.5"},
                                                             {"txtStopPoint", "0.001"}};
        for (const auto& [box, text] : boxes) d.findChild<QLineEdit*>(box)->setText(text);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    };
    w.Form_Load();
    w.show();
    w.findChild<QAction*>("mnuNewXRest")->trigger();
    auto* equations = w.findChild<QListWidget*>("lstXResults");
    ASSERT_EQ(equations->count(), 1);
    ClickRow(equations, 0);
    w.findChild<QAction*>("mnuCalcXr")->trigger();
    auto* roots = w.findChild<QListWidget*>("lstResult");
    ASSERT_EQ(roots->count(), 2);
    EXPECT_EQ(roots->item(0)->text(), "2");
    EXPECT_EQ(roots->item(1)->text(), "3");
    ClickRow(roots, 1);
    // The new equation is not saved: the solver asks, and "No" ends it with the root handed back.
    messages.SetAnswer(platform::MessageAnswer::No);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ShownNext(), "3");
    EXPECT_FALSE(std::filesystem::exists(g.DataFolder / "calcs.ini"));
}

TEST_F(SolverHandBack, TheMenuItemStartsTheSolverWithItsSwitch) {
    std::ofstream(g.ProgramFolder / "solver") << "";
    Trigger("mnuXResult");
    ASSERT_EQ(launcherSeen->starts.size(), 1u);
    EXPECT_EQ(launcherSeen->starts[0].program, (g.ProgramFolder / "solver").string());
    EXPECT_EQ(launcherSeen->starts[0].args, std::vector<std::string>{"/x"});
}

// The built program with "/x" shows its window and keeps running; an earlier result is gone.
TEST_F(SolverHandBack, TheBuiltProgramShowsItsWindowForX) {
    const auto program = std::filesystem::path(TALLIX_BIN_DIR) / "solver";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no solver built";
    const auto home = data / "solver-home";
    std::filesystem::create_directories(home);
    std::ofstream(home / "calcs.ini", std::ios::binary) << "Type=XResult\r\nResult=1\r\n";
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("TALLIX_HOME", QString::fromStdString(home.string()));
    e.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(e);
    p.start(QString::fromStdString(program.string()), {"/x"});
    ASSERT_TRUE(p.waitForStarted(10000));
    bool gone = false;
    for (int waited = 0; waited < 20000 && !gone; waited += 50) {
        QTest::qWait(50);
        gone = !std::filesystem::exists(home / "calcs.ini");
    }
    EXPECT_TRUE(gone);
    QTest::qWait(300);
    EXPECT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished(5000);
}
