// fracto's windows: the number-set window and the unit chooser, driven by clicks, with their
// file dialogs and the end of the program replaced.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "fracto/FractoHome.h"
#include "fracto_gui/FractoGui.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/OpenTool.h"
#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmSimpleNum.h"
#include "components/fracto/gui/frmTransUnit.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"
#include "platform/EventLoop.h"

using namespace fracto;
using fracto_test::Click;
using fracto_test::Find;

namespace {

// Tests the number-set window, the unit chooser and the command-line switches against one started
// Program per test. NumberSet() builds a loaded, visible window whose file dialogs return nextFile
// and record their titles, and whose end of the program only counts exits. A test sets nextFile
// before it clicks a button that asks for a file. A result can be read from ResultText() right
// after the calculation, from the box after a timer tick, and from calcs.ini once it is handed
// back. Notices to the user are collected in messages and checked there.
class FractoWindow : public fracto_test::FractoHome {
protected:
    // Startup runs here, before the test body, so a setting saved in a body comes too late for it.
    FractoWindow() {
        program = std::make_unique<Program>(settings);
        Start(*program);
    }
    // The callbacks are set before Form_Load and hold the fixture's address, so the window must
    // not outlive the test. Tests keep it in a local variable, which is gone before the fixture
    // is.
    std::unique_ptr<frmCalcMoreNum> NumberSet() {
        auto w = std::make_unique<frmCalcMoreNum>(*program);
        w->EndProcess = [this] { ++exits; };
        w->ChooseOpenFile = [this](const std::string& title, const std::string&, const std::string&) {
            titles.push_back(title);
            return nextFile;
        };
        // The copy holds the same fixture pointer, so open and save dialogs share nextFile and
        // titles. A test that reads one file and writes another changes nextFile in between.
        w->ChooseSaveFile = w->ChooseOpenFile;
        w->Form_Load();
        w->show();
        return w;
    }
    std::string CalcsIni() { return Read(program->DataFolder / "calcs.ini"); }

    std::unique_ptr<Program> program;
    // The path the next file dialog returns; empty means the dialog was cancelled.
    std::string nextFile;
    std::vector<std::string> titles;
    int exits = 0;
};

}  // namespace

TEST_F(FractoWindow, TheWindowTakesItsTextsFromTheLanguageFile) {
    auto w = NumberSet();
    EXPECT_EQ(w->windowTitle(), "Calculations over a set of numbers");
    auto* tabs = Find<QTabBar>(*w, "tabMain");
    EXPECT_EQ(tabs->tabText(0), "One result");
    EXPECT_EQ(tabs->tabText(3), "Edit the list");
    EXPECT_EQ(Find<QComboBox>(*w, "cboAction")->itemText(0), "Sum");
    EXPECT_EQ(Find<QComboBox>(*w, "cboActionList")->itemText(12), "Harmonic mean");
    EXPECT_EQ(Find<QPushButton>(*w, "cmdApply")->text(), "Apply");
    EXPECT_EQ(Find<QPushButton>(*w, "cmdStepGenerate")->text(), "Generate");
    EXPECT_EQ(Find<QGroupBox>(*w, "fraFormulaMore")->title(), "Formula applied to each number X:");
    // No file has been read yet, so both Calculate buttons for file input start disabled.
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdCalc")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdCalcMore")->isEnabled());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractoWindow, TabsShowTheirPagesOnly) {
    auto w = NumberSet();
    auto* tabs = Find<QTabBar>(*w, "tabMain");
    // The order must match the tab order, since the index into this array is compared with the
    // current tab. All sixteen pairs are checked, so a page left visible under another tab fails
    // too.
    const char* pages[] = {"frxOneResult", "frxResultMore", "frxStep", "frxList"};
    for (int t = 0; t < 4; ++t) {
        tabs->setCurrentIndex(t);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(Find<QWidget>(*w, pages[p])->isVisible(), p == t) << t << " " << p;
    }
}

TEST_F(FractoWindow, ATypedListIsCalculatedShownAndHandedBack) {
    auto w = NumberSet();
    Find<QTabBar>(*w, "tabMain")->setCurrentIndex(3);
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText("2\n3\n4");
    Find<QComboBox>(*w, "cboActionList")->setCurrentIndex(0);
    Click(*w, "cmdCalcList");
    // The result is there as soon as the click returns, but the box shows it only after the tick
    // below.
    EXPECT_EQ(w->ResultText(), "9");
    w->tmrMain_Timer();
    EXPECT_EQ(Find<QLineEdit>(*w, "txtResult")->text(), "9");
    Click(*w, "cmdApply");
    EXPECT_EQ(CalcsIni(), "Type=CalcMoreNum\r\nResult=9\r\n");
    // Apply writes the hand-back file and leaves the program running, unlike OK.
    EXPECT_EQ(exits, 0);
    // The fourth tab's list computes the aggregate of the same index as the first tab's.
    Find<QComboBox>(*w, "cboActionList")->setCurrentIndex(3);
    Click(*w, "cmdCalcList");
    // Entry 3 picks the largest number, 4 out of 2, 3 and 4.
    EXPECT_EQ(w->ResultText(), "4");
}

TEST_F(FractoWindow, ATypedLineThatIsNoNumberIsNamedAndNothingIsCalculated) {
    auto w = NumberSet();
    Find<QTabBar>(*w, "tabMain")->setCurrentIndex(3);
    Find<QComboBox>(*w, "cboActionList")->setCurrentIndex(0);
    // A decimal comma counts as a point and blanks around a number are dropped, so the sum is 1.5
    // + 2 = 3.5.
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText("1,5\n 2 ");
    Click(*w, "cmdCalcList");
    EXPECT_EQ(w->ResultText(), "3.5");
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText("2\nabc");
    Click(*w, "cmdCalcList");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "These lines of the list are no numbers:\r\n2: abc");
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    // RULED: the changed list leaves no result of the old one (3.5 stayed to be handed back).
    EXPECT_EQ(w->ResultText(), "");
}

TEST_F(FractoWindow, ACopyFromTheResultBoxIsTheWholeNumber) {
    auto w = NumberSet();
    // An ordinary double keeps about 16 significant digits and would lose the final 1, so the sum
    // needs this mode.
    program->NumberMode = numcore::Extrem10;
    Find<QTabBar>(*w, "tabMain")->setCurrentIndex(3);
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText(QString("1") + QString(300, '0') + "\n1");
    Click(*w, "cmdCalcList");
    const std::string sum = "1" + std::string(299, '0') + "1";  // 10^300 + 1, 301 digits
    ASSERT_EQ(w->ResultText(), sum);
    w->tmrMain_Timer();
    auto* box = Find<QLineEdit>(*w, "txtResult");
    // The box shows a shortened text, so copying that text as it stands would fail the clipboard
    // check below.
    EXPECT_LT(box->text().size(), 301);
    // Emptied first so that text left from earlier cannot satisfy the check.
    QApplication::clipboard()->clear();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), sum);
}

// RULED: with no result OK hands nothing back (an empty "Result=" line reached the calculator).
TEST_F(FractoWindow, OKBeforeAnyCalculationHandsBackNothingAndEnds) {
    auto w = NumberSet();
    Click(*w, "cmdOK");
    EXPECT_FALSE(std::filesystem::exists(program->DataFolder / "calcs.ini"));
    EXPECT_EQ(exits, 1);
}

TEST_F(FractoWindow, CancelStopsTheEngineAndHandsNothingBack) {
    auto w = NumberSet();
    Click(*w, "cmdCancel");
    // Cancel also tells the engine to stop, which shows as its active operation.
    EXPECT_EQ(program->Engine->Active(), "STOP");
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(std::filesystem::exists(program->DataFolder / "calcs.ini"));
}

TEST_F(FractoWindow, AFileOfNumbersIsReadAndItsAggregateCalculated) {
    auto w = NumberSet();
    // Goes two folders up from the fixtures folder and down into fracto's own. A trailing slash in
    // the macro would use up one of the two steps.
    nextFile = (std::filesystem::path(TALLIX_TEST_FIXTURES).parent_path().parent_path() / "fracto/fixtures/set.txt").string();
    Click(*w, "cmdBrowse");
    EXPECT_EQ(titles.back(), "Choose a file");
    EXPECT_EQ(Find<QLabel>(*w, "lblNumCount")->text(), "4");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtBrowse")->text().toStdString(), nextFile);
    EXPECT_EQ(program->LastFolder, std::filesystem::path(nextFile).parent_path().string());
    // A click on a disabled button does nothing, so the test stops here instead of failing later
    // on an empty result.
    ASSERT_TRUE(Find<QPushButton>(*w, "cmdCalc")->isEnabled());
    Find<QComboBox>(*w, "cboAction")->setCurrentIndex(3);
    Click(*w, "cmdCalc");
    EXPECT_EQ(w->ResultText(), "24");

    nextFile = Write("bad.txt", "1\r\nx\r\ny\r\n").string();
    Click(*w, "cmdBrowse");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "These lines of the file are no numbers:\r\n" + nextFile + "\r\n2: x\r\n3: y");
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    // RULED: a refused file leaves no number in the set, not the "1" before its lines that are no
    // numbers, and no count or result of the file before it; a cancelled dialog then changes
    // nothing.
    EXPECT_EQ(Find<QLabel>(*w, "lblNumCount")->text(), "");
    EXPECT_EQ(w->ResultText(), "");
    EXPECT_EQ(w->NumberSet().Count(), 0u);
    // An empty path plays the cancelled dialog.
    nextFile.clear();
    Click(*w, "cmdBrowse");
    EXPECT_EQ(w->NumberSet().Count(), 0u);
}

// Reading a file lets the window answer after each number; a second Browse or a Calculate
// meanwhile is ignored, so the set holds the first file's numbers only.
TEST_F(FractoWindow, BrowseAndCalculateWhileAFileIsReadAreIgnored) {
    auto w = NumberSet();
    const std::string first = Write("first.txt", "1\r\n2\r\n3").string();
    const std::string second = Write("second.txt", "10\r\n20").string();
    nextFile = first;
    // This first reading, made without the hook, leaves a usable set, so Calculate is enabled when
    // the second reading starts.
    Click(*w, "cmdBrowse");
    int yields = 0;
    platform::SetYieldHook([&] {
        // Only the first yield acts. Later ones, including any caused by the clicks below, return
        // at once, so the hook cannot nest.
        if (yields++ != 0) return;
        // Were the nested Browse accepted, it would get this other file, and 10 and 20 would show
        // up in the set.
        nextFile = second;
        Click(*w, "cmdCalc");
        Click(*w, "cmdBrowse");
    });
    Click(*w, "cmdBrowse");
    // The hook refers to local variables, so it has to be removed before they go out of scope.
    platform::SetYieldHook(nullptr);
    // Without a yield the nested clicks would never have happened and the checks below would prove
    // nothing.
    EXPECT_GT(yields, 0);
    EXPECT_EQ(w->NumberSet().GetTextExpression(","), "1,2,3");
    EXPECT_EQ(Find<QLabel>(*w, "lblNumCount")->text(), "3");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtBrowse")->text().toStdString(), first);
    EXPECT_EQ(w->ResultText(), "");
}

TEST_F(FractoWindow, TheNextCalculationRunsInTheChosenMode) {
    auto w = NumberSet();
    // Replaces the number-mode dialog with the choice itself.
    w->ShowNumType = [this] { program->NumberMode = numcore::Extrem10; };
    Find<QTabBar>(*w, "tabMain")->setCurrentIndex(3);
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText("0.1\n0.2");
    Click(*w, "cmdCalcList");
    // The engine's mode is what tells the two runs apart. The text alone would not, as 0.1 + 0.2
    // rounded to 15 digits also reads 0.3.
    EXPECT_EQ(program->Engine->NumberType(), numcore::Normal);
    Click(*w, "cmdNumType");
    Click(*w, "cmdCalcList");
    EXPECT_EQ(program->Engine->NumberType(), numcore::Extrem10);
    EXPECT_EQ(w->ResultText(), "0.3");
}

// RULED: an overflow empties the result, so the last result is not handed back for it.
TEST_F(FractoWindow, AnOrdinaryOverflowIsToldAndLeavesNoResult) {
    auto w = NumberSet();
    Find<QTabBar>(*w, "tabMain")->setCurrentIndex(3);
    // Leaves 5 as a result, so that a stale value would be seen after the overflow.
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText("2\n3");
    Click(*w, "cmdCalcList");
    // Each number fits a double, whose limit is about 1.8E+308, and so would their sum, 2E+300.
    // Entry 8 goes past the limit, as multiplying them gives 1E+600.
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText("1E+300\n1E+300");
    Find<QComboBox>(*w, "cboActionList")->setCurrentIndex(8);
    Click(*w, "cmdCalcList");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Calculation error!");
    EXPECT_EQ(w->ResultText(), "");
}

TEST_F(FractoWindow, TheFormulaPageSavesTheResultsOfItsLastCalculation) {
    auto w = NumberSet();
    nextFile = Write("numbers.txt", "1\r\n2\r\n3\r\n").string();
    Click(*w, "cmdBrowseMore");
    EXPECT_EQ(Find<QLabel>(*w, "lblNumCountMore")->text(), "3");
    // Saving before any calculation shows no dialog.
    titles.clear();
    // Enabled by hand so the click reaches the handler although nothing has been calculated.
    Find<QPushButton>(*w, "cmdSaveResultMore")->setEnabled(true);
    Click(*w, "cmdSaveResultMore");
    EXPECT_TRUE(titles.empty());
    Find<QLineEdit>(*w, "txtFormulaMore")->setText("2*X");
    Click(*w, "cmdCalcMore");
    // Calculated twice on purpose: results that were appended and not replaced would give six
    // lines in the file where three are expected.
    Click(*w, "cmdCalcMore");
    nextFile = (home / "results.txt").string();
    Click(*w, "cmdSaveResultMore");
    EXPECT_EQ(titles.back(), "Save the result of the calculation");
    EXPECT_EQ(Read(home / "results.txt"), "2\r\n4\r\n6\r\n");
    // This page yields a list, so there is no single result to hand back.
    EXPECT_EQ(w->ResultText(), "");
}

TEST_F(FractoWindow, ThePowersPageWritesTheListAndSaysSo) {
    auto w = NumberSet();
    // Generate waits for a target file; choosing one below enables it.
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdStepGenerate")->isEnabled());
    nextFile = (home / "powers.txt").string();
    Click(*w, "cmdStepFile");
    ASSERT_TRUE(Find<QPushButton>(*w, "cmdStepGenerate")->isEnabled());
    Find<QLineEdit>(*w, "txtStepNum")->setText(" 2 ");
    Find<QLineEdit>(*w, "txtStepMax")->setText("3");
    Click(*w, "cmdStepGenerate");
    // The second field is the highest exponent, not the highest value: 2^0 to 2^3 gives 1, 2, 4
    // and 8. The blanks around the base are ignored.
    EXPECT_EQ(Read(home / "powers.txt"), "1\r\n2\r\n4\r\n8\r\n");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The list of powers was generated successfully!");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Information);
    // A file that cannot be written is told, not reported as done.
    messages.Clear();
    // The folder does not exist, so the file cannot be created.
    nextFile = (home / "no-such-folder" / "p.txt").string();
    Click(*w, "cmdStepFile");
    Click(*w, "cmdStepGenerate");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("could not be written"), std::string::npos);
}

TEST_F(FractoWindow, TheUnitChooserHandsBackItsChoiceAndEnds) {
    frmTransUnit w(*program);
    w.EndProcess = [this] { ++exits; };
    w.Form_Load();
    auto* kinds = Find<QComboBox>(w, "cboTypeUnits");
    auto* from = Find<QComboBox>(w, "cboUnitsFrom");
    auto* to = Find<QComboBox>(w, "cboUnitsTo");
    EXPECT_EQ(w.windowTitle(), "Unit conversion");
    EXPECT_EQ(kinds->itemText(1), "Units of length");
    EXPECT_EQ(from->count(), 6);
    kinds->setCurrentIndex(1);
    EXPECT_EQ(from->count(), 7);
    EXPECT_EQ(from->itemText(1), "Mile");
    to->setCurrentIndex(3);
    // Changing the kind of unit refills both lists and puts the choice back to the first entry, so
    // an index from the old kind is not carried over. That is why the target is chosen again
    // below.
    kinds->setCurrentIndex(2);
    EXPECT_EQ(to->currentIndex(), 0);
    kinds->setCurrentIndex(1);
    to->setCurrentIndex(3);
    Click(w, "cmdOK");
    // The lines are the source index, the target index and the kind. The source was never touched
    // and stays 0.
    EXPECT_EQ(Read(program->DataFolder / "tunits.ini"), "0\r\n3\r\nLONG\r\n");
    EXPECT_EQ(exits, 1);
}

TEST_F(FractoWindow, TheUnitChooserWithoutUnitPagesWritesNothing) {
    // An empty page collection replaces the units before the window is made, so its lists have
    // nothing to offer.
    program->Language.TransUnitFrame(std::make_shared<commonkit::PageCollections>());
    frmTransUnit w(*program);
    w.EndProcess = [this] { ++exits; };
    w.Form_Load();
    EXPECT_EQ(Find<QComboBox>(w, "cboUnitsFrom")->count(), 0);
    Click(w, "cmdOK");
    EXPECT_FALSE(std::filesystem::exists(program->DataFolder / "tunits.ini"));
    // OK ends the program even when there is nothing to write.
    EXPECT_EQ(exits, 1);
    frmTransUnit cancelled(*program);
    cancelled.Form_Load();
    cancelled.show();
    Click(cancelled, "cmdCancel");
    EXPECT_FALSE(std::filesystem::exists(program->DataFolder / "tunits.ini"));
}

TEST_F(FractoWindow, TheCommandLineOpensOneWindowOrNone) {
    // The returned pointer owns the window, which is destroyed at the end of each statement; only
    // its type is checked.
    EXPECT_TRUE(dynamic_cast<frmCalcMoreNum*>(OpenTool(*program, {"/c"}).get()));
    EXPECT_TRUE(dynamic_cast<frmTransUnit*>(OpenTool(*program, {"/t"}).get()));
    EXPECT_TRUE(dynamic_cast<frmTelefoneTarif*>(OpenTool(*program, {"/tt"}).get()));
    EXPECT_TRUE(dynamic_cast<frmFraction*>(OpenTool(*program, {"/d"}).get()));
    EXPECT_TRUE(dynamic_cast<frmSimpleNum*>(OpenTool(*program, {"/gs"}).get()));
    // Switches are case-sensitive: /tt and /d open windows above, while /TT and /D open none.
    // OpenTool itself stays silent about them, as the check after the loop shows.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"/TT"}, {"/D"}, {"/tbe"}})
        EXPECT_FALSE(OpenTool(*program, args)) << (args.empty() ? "" : args[0]);
    EXPECT_TRUE(messages.Messages().empty());
    // Asking for help opens no window either, but shows one message that lists the switches.
    EXPECT_FALSE(OpenTool(*program, {"/?"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Help");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Information);
    EXPECT_NE(messages.Messages()[0].text.find("/gs - Prime-number generator"), std::string::npos);
}
