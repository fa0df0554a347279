// The fraction projects window, the fraction wizard and the prime generator, driven by clicks,
// with their dialogs replaced.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <sys/stat.h>

#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/frmDrobs.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmSimpleNum.h"
#include "fracto/FractoHome.h"
#include "fracto_gui/FractoGui.h"
#include "platform/Conversions.h"
#include "support/TimeLimit.h"

using namespace fracto;
using fracto_test::Click;
using fracto_test::Find;

namespace {

// Drives the fraction wizard, the projects window and the prime generator through their widgets,
// which are found by object name. Begin creates and starts the program; Wizard puts a task into
// the fixture's project and opens the wizard on it; Enter fills its pages. What comes out is then
// read from the fields, the task, written files and the recorded messages. Settings a window needs
// at the start are written before Begin. File, name and type dialogs are callbacks on the windows,
// so a test sets them before the click that would open them.
class FractionWindows : public fracto_test::FractoHome {
protected:
    // Kept out of the constructor so that a test can first write settings and files, as those with
    // a primes file do.
    void Begin() {
        program = std::make_unique<Program>(settings);
        Start(*program);
    }
    // setText places the whole text at once without key events, so values such as "x" reach the
    // window's own checks.
    static void Type(QWidget& w, const char* name, const char* text) { Find<QLineEdit>(w, name)->setText(text); }
    static std::string Box(QWidget& w, const char* name) { return Find<QLineEdit>(w, name)->text().toStdString(); }

    // A project of one task holding items, the wizard open on it.
    std::unique_ptr<frmDrobs> Wizard(std::vector<std::string> items = {}) {
        auto t = std::make_shared<FractionItem>();
        for (auto& i : items) t->Add(i);
        // A name the wizard does not ask about, set so that tests can see it survive the run.
        t->FractionFile("outside.txt");
        project.Add(t);
        // The wizard is always opened on position 1, even when an earlier call has already added a
        // task. It works on the fixture's project and reports a cancel through the flag, so the
        // results can be read after a click.
        auto w = std::make_unique<frmDrobs>(*program, project, 1, cancelled, nullptr);
        w->Form_Load();
        w->show();
        return w;
    }
    // Count page and fraction pages: (numerator, denominator, operator) per page.
    void Enter(frmDrobs& w, const std::vector<std::array<const char*, 3>>& pages) {
        // The count page is page 0; going forward from it leads to the first fraction, page 1.
        Type(w, "txtDrobCount", std::to_string(pages.size()).c_str());
        Click(w, "cmdForward");
        for (std::size_t k = 0; k < pages.size(); ++k) {
            // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
            ASSERT_EQ(w.Page(), static_cast<int>(k) + 1);
            Type(w, "txtDrobUp", pages[k][0]);
            Type(w, "txtDrobDown", pages[k][1]);
            auto* op = Find<QComboBox>(w, "cboTypeAct");
            // The operator joins a fraction to the next one, so the last page has it disabled and
            // the third text of the last entry is not used.
            EXPECT_EQ(op->isEnabled(), k + 1 < pages.size());
            // Forward is not clicked on the last page, so the wizard is left there with Finish as
            // the next step.
            if (k + 1 < pages.size()) {
                op->setCurrentText(pages[k][2]);
                Click(w, "cmdForward");
            }
        }
    }
    std::shared_ptr<FractionItem> Task() { return project.Item(1); }

    std::unique_ptr<Program> program;
    FractionsCollection project;
    // Set to true by the wizard when it is left with Cancel.
    bool cancelled = false;
};

TEST_F(FractionWindows, TheWizardTakesTwoFractionsAndStoresTheChainAndItsResult) {
    Begin();
    auto w = Wizard();
    EXPECT_EQ(w->windowTitle(), "Fraction wizard");
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdBack")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdFinish")->isEnabled());
    // A chain needs at least two fractions and a whole count, so these four are refused and the
    // wizard stays on page 0.
    for (const char* count : {"", "1", "2.5", "x"}) {
        Type(*w, "txtDrobCount", count);
        Click(*w, "cmdForward");
        EXPECT_EQ(w->Page(), 0) << count;
    }
    // Each refused count says why (the texts are checked with the user's texts).
    EXPECT_EQ(messages.Messages().size(), 4u);
    // Cleared so that the check at the end of the test sees only messages from the accepted run.
    messages.Clear();
    Enter(*w, {{"1", "2", "+"}, {"1", "3", ""}});
    EXPECT_EQ(Find<QLabel>(*w, "lblDrobName")->text(), "Fraction 2 of 2");
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdForward")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(*w, "cmdBack")->isEnabled());
    // The first click on Finish calculates: 1/2 + 1/3 is 3/6 + 2/6, which is 5/6. The button then
    // turns into OK, and the second click stores the chain and result in the task.
    Click(*w, "cmdFinish");
    EXPECT_EQ(Box(*w, "txtResultUp"), "5");
    EXPECT_EQ(Box(*w, "txtResultDown"), "6");
    EXPECT_EQ(Box(*w, "txtFractionResult"), platform::FormatGeneral(5.0 / 6));
    EXPECT_EQ(Find<QPushButton>(*w, "cmdFinish")->text(), "OK");
    Click(*w, "cmdFinish");
    // Fractions and operators are separate entries in turn, so two fractions give three entries.
    EXPECT_EQ(Task()->Items(), (std::vector<std::string>{"1/2", "+", "1/3"}));
    EXPECT_EQ(Task()->Result(), "5/6");
    EXPECT_EQ(Task()->FractionFile(), "outside.txt");
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractionWindows, BackShowsThePagesAsEnteredAndAllPagesReachTheChainInOrder) {
    Begin();
    auto w = Wizard();
    // The operators are mixed so that both the page order and the precedence show: * and / are
    // worked out before - and +, and a wrong order would change the result.
    Enter(*w, {{"12", "5", "*"}, {"3", "4", "-"}, {"1", "2", "/"}, {"7", "8", "+"}, {"1", "1", ""}});
    // Three steps back from page 5 lead to page 2, whose fields and operator must be as typed.
    Click(*w, "cmdBack");
    Click(*w, "cmdBack");
    Click(*w, "cmdBack");
    EXPECT_EQ(w->Page(), 2);
    EXPECT_EQ(Box(*w, "txtDrobUp"), "3");
    EXPECT_EQ(Box(*w, "txtDrobDown"), "4");
    EXPECT_EQ(Find<QComboBox>(*w, "cboTypeAct")->currentText(), "-");
    Click(*w, "cmdBack");
    EXPECT_EQ(Box(*w, "txtDrobUp"), "12");
    EXPECT_EQ(Box(*w, "txtDrobDown"), "5");
    // Back stops at the first fraction, so the count page cannot be reached again from here.
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdBack")->isEnabled());
    // Four steps from page 1 to page 5; going through pages without typing must not alter them.
    for (int k = 0; k < 4; ++k) Click(*w, "cmdForward");
    EXPECT_EQ(Box(*w, "txtDrobUp"), "1");
    Click(*w, "cmdFinish");
    Click(*w, "cmdFinish");
    EXPECT_EQ(Task()->Items(),
              (std::vector<std::string>{"12/5", "*", "3/4", "-", "1/2", "/", "7/8", "+", "1/1"}));
    // 12/5*3/4 = 36/20; 1/2 / 7/8 = 8/14; 36/20 - 8/14 = 344/280; + 1/1 = 624/280.
    EXPECT_EQ(Task()->Result(), "624/280");
}

TEST_F(FractionWindows, ATaskWithItemsGoesToItsResultAndKeepsItsItems) {
    Begin();
    // A task that already has items skips the count and fraction pages, so the result is there as
    // soon as the window opens.
    auto w = Wizard({"2/3", "*", "3/4"});
    // 2*3 over 3*4 gives 6/12, left unreduced because the reduce box is not ticked.
    EXPECT_EQ(Box(*w, "txtResultUp"), "6");
    EXPECT_EQ(Box(*w, "txtResultDown"), "12");
    // One click is enough here, as the calculating step has already been done.
    Click(*w, "cmdFinish");
    EXPECT_EQ(Task()->Items(), (std::vector<std::string>{"2/3", "*", "3/4"}));
    EXPECT_EQ(Task()->Result(), "6/12");
    EXPECT_EQ(Task()->FractionFile(), "outside.txt");
}

TEST_F(FractionWindows, TheReduceBoxReadsThePrimesFileOnceAndReducesEachStep) {
    // The blanks around 2 and the CRLF line ends are there to show that the numbers are trimmed
    // when read.
    SetPro("SimpleNumFile", Write("primes.txt", "1\r\n 2 \r\n3\r\n5\r\n").string());
    Begin();
    auto w = Wizard();
    Find<QCheckBox>(*w, "chkToMinimum")->setChecked(true);
    Enter(*w, {{"2", "3", "*"}, {"3", "4", ""}});
    // The file's four numbers are loaded before Finish is clicked. Positions start at 1, so item 2
    // is the trimmed "2".
    EXPECT_EQ(program->Primes.Count(), 4u);
    EXPECT_EQ(program->Primes.Item(2), "2");
    Click(*w, "cmdFinish");
    // 2/3 * 3/4 is 6/12; dividing both parts by 2 and by 3 leaves 1/2.
    EXPECT_EQ(Box(*w, "txtResultUp"), "1");
    EXPECT_EQ(Box(*w, "txtResultDown"), "2");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractionWindows, APrimesFileSetInTheOptionsWhileOpenIsUsed) {
    Begin();
    // Finish is clicked only once, so the result is shown but not stored. The second call depends
    // on that: its wizard opens on the same first task, which must still be empty for the pages to
    // appear.
    const auto reduce = [this] {
        messages.Clear();
        auto w = Wizard();
        Find<QCheckBox>(*w, "chkToMinimum")->setChecked(true);
        Enter(*w, {{"2", "3", "*"}, {"3", "4", ""}});
        Click(*w, "cmdFinish");
        return Box(*w, "txtResultUp") + "/" + Box(*w, "txtResultDown");
    };
    // Without a primes file the calculation still runs; the fraction stays as it is and one
    // message says why.
    EXPECT_EQ(reduce(), "6/12");
    ASSERT_EQ(messages.Messages().size(), 1u);
    // rfind with position 0 matches only at the start of the text, so this is a test of the
    // beginning of the message.
    EXPECT_EQ(messages.Messages()[0].text.rfind("No prime numbers file is set", 0), 0u) << messages.Messages()[0].text;
    // The calculator's options write the setting through a store of their own.
    const std::string primes = Write("primes.txt", "1\r\n2\r\n3\r\n5\r\n").string();
    commonkit::Registries(std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES))
        .SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "SimpleNumFile", primes);
    // The program was started before the setting was written, so the new path has to be picked up
    // while it runs.
    EXPECT_EQ(reduce(), "1/2");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractionWindows, AMissingPrimesFileIsToldAndNothingIsReduced) {
    SetPro("SimpleNumFile", (home / "none.txt").string());
    Begin();
    auto w = Wizard();
    Find<QCheckBox>(*w, "chkToMinimum")->setChecked(true);
    Enter(*w, {{"2", "3", "*"}, {"3", "4", ""}});
    // The message has come before Finish is clicked, so a missing file is reported while the
    // fractions are being entered.
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message names the file that could not be found.
    EXPECT_NE(messages.Messages()[0].text.find("none.txt"), std::string::npos);
    Click(*w, "cmdFinish");
    EXPECT_EQ(Box(*w, "txtResultUp"), "6");
}

TEST_F(FractionWindows, CancelLeavesTheTaskAsItWasAndStopsTheEngine) {
    Begin();
    auto w = Wizard();
    Enter(*w, {{"1", "2", "+"}, {"1", "3", ""}});
    Click(*w, "cmdCancel");
    EXPECT_TRUE(cancelled);
    // Cancel also has to stop the calculating engine, whose state is read here by its text.
    EXPECT_EQ(program->Engine->Active(), "STOP");
    // What was typed stays in the wizard until it is finished, so the cancelled task has no items
    // and no result.
    EXPECT_EQ(Task()->Count(), 0u);
    EXPECT_EQ(Task()->Result(), "");
}

TEST_F(FractionWindows, ATaskWithAnOperatorFractionsHaveNoRuleForIsAnErrorAndKeepsItsItems) {
    Begin();
    auto w = Wizard({"1/2", "^", "1/3"});
    // The items send the wizard straight to its result, so the error is already reported when the
    // window opens.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("not defined"), std::string::npos);
    // Finishing after the error must not store a made-up result or wipe the chain that could not
    // be calculated.
    Click(*w, "cmdFinish");
    EXPECT_EQ(Task()->Items(), (std::vector<std::string>{"1/2", "^", "1/3"}));
    EXPECT_EQ(Task()->Result(), "");
}

// Opens the projects window with its dialogs answered from the lists below, so that a test states
// the user's choices in advance and then triggers menu and toolbar actions.
class ProjectsWindow : public FractionWindows {
protected:
    std::unique_ptr<frmFraction> Window() {
        Begin();
        auto w = std::make_unique<frmFraction>(*program);
        // Counts the exits instead of ending the process, so the window can still be used after OK
        // or Cancel.
        w->EndProcess = [this] { ++exits; };
        w->ChooseOpenFile = [this](const std::string& title, const std::string&, const std::string&) {
            titles.push_back(title);
            return NextFile();
        };
        // A copy of the same callback, so open and save dialogs draw their names from one list, in
        // the order they are shown.
        w->ChooseSaveFile = w->ChooseOpenFile;
        // Records the default name offered. With no answer waiting it accepts that default; an
        // empty answer acts as a cancelled dialog.
        w->AskName = [this](const std::string&, const std::string&, const std::string& def) {
            defaults.push_back(def);
            if (answers.empty()) return def;
            std::string a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        w->AskProjectType = [this] { return projectType; };
        // Takes the wizard's place and gives the task fixed contents. The items and the result do
        // not match on purpose: 1/2 and 3/4 show which field came from where. The window holds
        // this callback itself, so the plain pointer to it stays valid when it is called.
        w->RunWizard = [this, win = w.get()] {
            ++wizards;
            auto task = win->Project().project.Item(win->CurrentTask());
            task->Add("1/2");
            task->Result("3/4");
            return false;
        };
        // Comes after the callbacks are set, so nothing done while loading can reach a real
        // dialog.
        w->Form_Load();
        w->show();
        return w;
    }
    // Hands out each name once. When the list is used up it returns an empty string, as a
    // cancelled file dialog would.
    std::string NextFile() {
        if (files.empty()) return {};
        std::string f = files.front();
        files.erase(files.begin());
        return f;
    }
    // Qt ignores trigger() on a disabled action, so a test also fails if the action was not
    // enabled in time.
    static void Trigger(QWidget& w, const char* action) { Find<QAction>(w, action)->trigger(); }
    static std::vector<std::string> Names(QWidget& w) {
        std::vector<std::string> v;
        auto* l = Find<QListWidget>(w, "lstFraction");
        for (int i = 0; i < l->count(); ++i) v.push_back(l->item(i)->text().toStdString());
        return v;
    }
    // Rows count from 0, while CurrentTask counts from 1. The click goes to the viewport because
    // the item's rectangle is given in its coordinates.
    static void ClickTask(QWidget& w, int row) {
        auto* l = Find<QListWidget>(w, "lstFraction");
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }

    // The files and answers are taken from the front and removed as dialogs come; defaults
    // collects the names that were offered.
    std::vector<std::string> files, titles, defaults, answers;
    // An empty optional stands for a cancelled project type dialog.
    std::optional<std::string> projectType = std::string(kSingleFile);
    int exits = 0, wizards = 0;
};

TEST_F(ProjectsWindow, TextsMenusAndToolbarComeFromTheLanguageFile) {
    auto w = Window();
    EXPECT_EQ(w->windowTitle(), "Fractions");
    EXPECT_EQ(Find<QMenu>(*w, "mnuFile")->title(), "&File");
    EXPECT_EQ(Find<QAction>(*w, "mnuCalculate")->text(), "&Calculate");
    EXPECT_EQ(Find<QAction>(*w, "mnuCalculate")->shortcut(), QKeySequence("F5"));
    EXPECT_EQ(Find<QAction>(*w, "CalcFraction")->toolTip(), "Calculate");
    EXPECT_EQ(Find<QAction>(*w, "NewFile")->toolTip(), "New project");
    EXPECT_EQ(Find<QComboBox>(*w, "cboTypeInsert")->itemText(2), "Insert the decimal value");
    // Without a project there is nothing to add a task to or to calculate, so these actions start
    // disabled in both the menu and the toolbar.
    for (const char* a : {"mnuFractionNew", "mnuFractionOpen", "mnuFractionSave", "mnuCalculate", "NewFraction",
                          "OpenFraction", "SaveFraction", "CalcFraction"})
        EXPECT_FALSE(Find<QAction>(*w, a)->isEnabled()) << a;
    EXPECT_TRUE(Find<QAction>(*w, "mnuSaveFile")->isEnabled());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ProjectsWindow, NewTasksGetNumberedDefaultNamesAndCalculateKeepsTheTaskSelected) {
    auto w = Window();
    // The type dialog is cancelled, so no project is made and the task actions stay off.
    projectType.reset();
    Trigger(*w, "mnuNewFile");
    EXPECT_FALSE(Find<QAction>(*w, "mnuFractionNew")->isEnabled());
    projectType = kSingleFile;
    Trigger(*w, "NewFile");
    EXPECT_TRUE(Find<QAction>(*w, "mnuFractionNew")->isEnabled());
    Trigger(*w, "mnuFractionNew");
    Trigger(*w, "NewFraction");
    // The third task is named "mine"; the fourth request is answered with an empty name and adds
    // nothing.
    answers = {"mine", ""};
    Trigger(*w, "mnuFractionNew");
    Trigger(*w, "mnuFractionNew");
    // After "mine" the offer is still Fraction-3: the number comes from the names in use and not
    // from the number of tasks, which would have given Fraction-4.
    EXPECT_EQ(defaults, (std::vector<std::string>{"Fraction-1", "Fraction-2", "Fraction-3", "Fraction-3"}));
    EXPECT_EQ(Names(*w), (std::vector<std::string>{"Fraction-1", "Fraction-2", "mine"}));
    ASSERT_EQ(w->Project().project.Count(), 3u);

    ClickTask(*w, 0);
    EXPECT_EQ(w->CurrentTask(), 1u);
    Trigger(*w, "mnuCalculate");
    EXPECT_EQ(wizards, 1);
    // The list is brought up to date after the calculation, and the chosen task must stay chosen,
    // both as position 1 and as row 0.
    EXPECT_EQ(w->CurrentTask(), 1u);
    EXPECT_EQ(Find<QListWidget>(*w, "lstFraction")->currentRow(), 0);
    // The result "3/4" is split into its two parts for the fields.
    EXPECT_EQ(Box(*w, "txtFractionUp"), "3");
    EXPECT_EQ(Box(*w, "txtFractionDown"), "4");
    EXPECT_EQ(Find<QListWidget>(*w, "lstFractionItem")->count(), 1);
}

TEST_F(ProjectsWindow, OKAndApplyHandBackTheChosenPartOfTheResult) {
    SetPro("DevCount", "4");
    auto w = Window();
    Trigger(*w, "mnuNewFile");
    Trigger(*w, "mnuFractionNew");
    ClickTask(*w, 0);
    // Applied before a calculation, the file is still written, with an empty result.
    Click(*w, "cmdApply");
    EXPECT_EQ(Read(program->DataFolder / "calcs.ini"), "Type=Drobs\r\nResult=\r\n");
    Trigger(*w, "CalcFraction");
    EXPECT_EQ(Box(*w, "txtFractionResult"), "0.75");
    // In the order of the box: numerator, denominator, decimal value.
    const char* expected[] = {"3", "4", "0.75"};
    for (int entry = 0; entry < 3; ++entry) {
        Find<QComboBox>(*w, "cboTypeInsert")->setCurrentIndex(entry);
        Click(*w, "cmdApply");
        EXPECT_EQ(Read(program->DataFolder / "calcs.ini"), std::string("Type=Drobs\r\nResult=") + expected[entry] + "\r\n");
    }
    // Apply hands the value over and leaves the window open; only OK and Cancel end it.
    EXPECT_EQ(exits, 0);
    // The calculated task is not saved: asked, and not kept.
    messages.SetAnswer(platform::MessageAnswer::No);
    Click(*w, "cmdOK");
    EXPECT_EQ(exits, 1);
    // OK has written the file, so it is removed first; if it exists afterwards, Cancel must have
    // written it.
    std::filesystem::remove(program->DataFolder / "calcs.ini");
    Click(*w, "cmdCancel");
    EXPECT_FALSE(std::filesystem::exists(program->DataFolder / "calcs.ini"));
}

// A data folder the calculator has not started in yet: the decimal value has the shipped places.
TEST_F(ProjectsWindow, AFreshDataFolderShowsTheDecimalValueWithTheShippedPlaces) {
    auto w = Window();
    // Replaces the fixture's wizard. 1/3 has no end as a decimal, so the number of threes shows
    // how many places are used.
    w->RunWizard = [win = w.get()] {
        win->Project().project.Item(win->CurrentTask())->Result("1/3");
        return false;
    };
    Trigger(*w, "mnuNewFile");
    Trigger(*w, "mnuFractionNew");
    ClickTask(*w, 0);
    Trigger(*w, "CalcFraction");
    EXPECT_EQ(Box(*w, "txtFractionResult"), "0." + std::string(30, '3'));
}

TEST_F(ProjectsWindow, ProjectsAreSavedAndOpenedAndADamagedFileChangesNothing) {
    auto w = Window();
    Trigger(*w, "mnuNewFile");
    answers = {"first"};
    Trigger(*w, "mnuFractionNew");
    // Opening a fraction file adds a task: the path comes from files and the name from answers.
    // Its three lines become three items.
    files = {(home / "task.txt").string()};
    Write("task.txt", "2/3\r\n*\r\n3/4\r\n");
    answers = {"second"};
    Trigger(*w, "mnuFractionOpen");
    EXPECT_EQ(Names(*w), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(w->Project().project.Item(2)->Items().size(), 3u);
    files = {(home / "p.tsc").string()};
    Trigger(*w, "mnuSaveFile");
    const std::string saved = Read(home / "p.tsc");
    // A task without items still gets its opening and closing lines. In this project type the
    // result line follows the closing line.
    EXPECT_EQ(saved, "Tallix Script Settings\r\nFraction Savers\r\nVersion=1\r\nType=SingleFile\r\nCount=2\r\n"
                     "/Fraction first\r\n\\Fraction\r\nResult=\r\n/Fraction second\r\n2/3\r\n*\r\n3/4\r\n\\Fraction\r\nResult=\r\n");

    // The header is right and only the version differs, so the refusal comes from the version
    // check.
    files = {Write("bad.tsc", "Tallix Script Settings\r\nFraction Savers\r\nVersion=2\r\n").string()};
    Trigger(*w, "mnuOpenFile");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error in the file");
    EXPECT_NE(messages.Messages()[0].text.find("wrong version"), std::string::npos);
    // The project in the window is replaced only after a file has been read successfully.
    EXPECT_EQ(Names(*w), (std::vector<std::string>{"first", "second"}));

    // A second window starts without the first one's project, so the names it shows can only come
    // from the saved file.
    auto other = std::make_unique<frmFraction>(*program);
    other->ChooseOpenFile = [&](const std::string&, const std::string&, const std::string&) {
        return (home / "p.tsc").string();
    };
    other->Form_Load();
    other->mnuOpenFile_Click();
    EXPECT_EQ(Names(*other), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Find<QAction>(*other, "mnuCalculate")->isEnabled());
    // Position 0 means that no task is selected; opening a project does not select one.
    EXPECT_EQ(other->CurrentTask(), 0u);
}

TEST_F(ProjectsWindow, AnOutsideFileNamedByAnOpenedProjectIsWrittenOnlyWhenConfirmed) {
    const std::string named = Write("named.txt", "1/2\r\n").string();
    program = nullptr;
    program = std::make_unique<Program>(settings);
    Start(*program);
    // The document has to be set before Form_Load, which opens it. In this project type the items
    // are not in the project but in the file that LoadFile names.
    program->Document = Write("m.tsc", "Tallix Script Settings\r\nFraction Savers\r\nVersion=1\r\nType=MultiFractions\r\n"
                                        "Count=1\r\n/Fraction t\r\nLoadFile=" + named + "\r\nResult=\r\n\\Fraction\r\n").string();
    program->DocumentGiven = true;
    frmFraction w(*program);
    w.ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) { return (home / "out.tsc").string(); };
    w.Form_Load();
    ASSERT_EQ(Names(w), (std::vector<std::string>{"t"}));
    // Changes the task so that its content differs from the named file and a write would show.
    w.Project().project.Item(1)->Add("+");
    // After No, the outside file must keep its content.
    messages.SetAnswer(platform::MessageAnswer::No);
    w.mnuSaveFile_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(Read(named), "1/2\r\n");
    messages.SetAnswer(platform::MessageAnswer::Yes);
    w.mnuSaveFile_Click();
    EXPECT_EQ(Read(named), "1/2\r\n+\r\n");
    // The third save brings no new question; the two messages counted are the No and the Yes.
    w.mnuSaveFile_Click();
    EXPECT_EQ(messages.Messages().size(), 2u) << "a confirmed file is not asked for again";
}

// A project from the file manager naming a pipe, a device and a folder opens at once: each is
// told with its reason and none is read or written; a count that is no count is told with the
// file and its line, and the project in the window stays.
TEST_F(ProjectsWindow, NamedFilesThatAreNoRegularFilesAndBadCountsAreTold) {
    // Opening a pipe that has no writer waits, and /dev/zero has no end, so a wrong read would
    // hang the test; the limit turns that into a failure.
    test_support::TimeLimit limit;
    ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(home / "folder");
    std::string blocks;
    for (const std::string f : {(home / "pipe").string(), std::string("/dev/zero"), (home / "folder").string()})
        blocks += "/Fraction t\r\nLoadFile=" + f + "\r\nResult=\r\n\\Fraction\r\n";
    program = nullptr;
    program = std::make_unique<Program>(settings);
    Start(*program);
    const std::string head = "Tallix Script Settings\r\nFraction Savers\r\nVersion=1\r\nType=MultiFractions\r\n";
    program->Document = Write("named.tsc", head + "Count=3\r\n" + blocks).string();
    program->DocumentGiven = true;
    frmFraction w(*program);
    w.ChooseOpenFile = [&](const std::string&, const std::string&, const std::string&) {
        return Write("count.tsc", head + "Count=-5\r\n" + blocks).string();
    };
    w.Form_Load();
    // The three tasks are listed even though their files were not read.
    EXPECT_EQ(Names(w), (std::vector<std::string>{"t", "t", "t"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The three refused paths are gathered into one message, in the order of the tasks, so the
    // user is not stopped three times.
    EXPECT_EQ(messages.Messages()[0].text, "This is no regular file (a folder, device or pipe) and was not read:\r\n" +
                                               (home / "pipe").string() + "\r\n/dev/zero\r\n" + (home / "folder").string());
    w.mnuOpenFile_Click();
    ASSERT_EQ(messages.Messages().size(), 2u);
    // The count is the fifth line, after the four header lines, and lines are counted from 1.
    EXPECT_EQ(messages.Messages()[1].text,
              "This fraction project is damaged and cannot be opened!\r\n" + (home / "count.tsc").string() + ", line 5");
    EXPECT_EQ(Names(w), (std::vector<std::string>{"t", "t", "t"}));
}

TEST_F(FractionWindows, TheNewProjectDialogGivesTheChosenKind) {
    Begin();
    frmNewFraction d(*program, nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), "New project");
    // Entry 1 is the project type with separate files; entries count from 0.
    Find<QComboBox>(d, "cboType")->setCurrentIndex(1);
    Click(d, "cmdOK");
    EXPECT_TRUE(d.OK());
    EXPECT_EQ(d.ChosenType(), kMultiFractions);
}

TEST_F(FractionWindows, ThePrimeGeneratorWritesTheChosenFileAndRefusesBadLimits) {
    Begin();
    frmSimpleNum w(*program);
    // The first save dialog is answered with an empty name, as if cancelled, and the second with a
    // real path.
    std::vector<std::string> offered = {"", (home / "p.txt").string()};
    w.ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) {
        std::string f = offered.front();
        offered.erase(offered.begin());
        return f;
    };
    w.Form_Load();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Prime number generator");
    // Both fields empty: the limit is asked for by its name, and no save dialog comes.
    Click(w, "cmdGenerate");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Fill in the field \"Generate up to this largest number\".");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    // Both answers are still unused, which proves that no save dialog was shown.
    EXPECT_EQ(offered.size(), 2u);
    messages.Clear();
    // One is below the smallest limit, the others are no number and a negative one; each click
    // gives its own warning. The upper bound named in the text is the largest signed 32-bit
    // number.
    for (const char* bad : {"1", "abc", "-3"}) {
        Type(w, "txtSimpleNum", bad);
        Click(w, "cmdGenerate");
    }
    ASSERT_EQ(messages.Messages().size(), 3u);
    for (const auto& m : messages.Messages()) {
        EXPECT_EQ(m.text, "The limit must be a whole number from 2 to 2147483647.");
        EXPECT_EQ(m.icon, platform::MessageIcon::Warning);
    }
    messages.Clear();
    Type(w, "txtSimpleNum", "10");
    Click(w, "cmdGenerate");
    EXPECT_FALSE(std::filesystem::exists(home / "p.txt")) << "a cancelled save dialog generates nothing";
    Click(w, "cmdGenerate");
    // The list starts with 1, as do the primes files the wizard reads in the other tests, and 7 is
    // the last prime up to 10.
    EXPECT_EQ(Read(home / "p.txt"), "1\r\n2\r\n3\r\n5\r\n7\r\n");
    // Only the finished run reports something; the cancelled one before it left no message.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Information);
    // After the run the window is ready for another: its title is the usual one, the button can be
    // clicked and the stage label is empty.
    EXPECT_EQ(w.windowTitle(), "Prime number generator");
    EXPECT_TRUE(Find<QPushButton>(w, "cmdGenerate")->isEnabled());
    EXPECT_EQ(Find<QLabel>(w, "lblEtap")->text(), "");
}

}  // namespace
