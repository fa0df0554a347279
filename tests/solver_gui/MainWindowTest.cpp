#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <filesystem>

#include "SolverWindowFixture.h"
#include "components/solver/model/EquationFile.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"

using namespace solver_test;

namespace {

std::shared_ptr<solver::XResultSettings> Equation(const std::string& formula, std::vector<std::string> roots) {
    auto e = std::make_shared<solver::XResultSettings>();
    e->TextFormula(formula);
    e->Begin("0");
    e->Ends("3");
    e->StepSearch("0.5");
    e->IStep("0.001");
    for (auto& r : roots) e->Add(std::make_shared<solver::ResultList>(std::move(r)));
    return e;
}

class MainWindow : public SolverWindowTest {
protected:
    // Two equations with roots, read from a document as the user would open it.
    void OpenTwo() {
        program->Document->Add(Equation("x^2-4", {std::string(70, '7'), std::string(65, '6')}));
        program->Document->Add(Equation("x-1", {"1"}));
        const auto file = home.home / "two.tsc";
        ASSERT_TRUE(solver::WriteEquationFile(file, *program->Document));
        program->Document->Clear();
        window->ChooseOpenFile = [file](const std::string&) { return file.string(); };
        Trigger("mnuOpen");
        ASSERT_EQ(Equations()->count(), 2);
    }
    // Solves a cubic over 39500 scan points (the search lets the window answer every thousand);
    // the user's action runs at the first of those moments. Gives how many there were.
    int SolveWithActionDuringTheSearch(const std::function<void()>& action) {
        NewEquation("(x-10)*(x-20)*(x-30)", "0.5", "40", "0.001", "0.0000001");
        ClickLine(Equations(), 0);
        int yields = 0;
        platform::SetYieldHook([&] {
            if (yields++ == 0) action();
        });
        Trigger("mnuCalcXr");
        platform::SetYieldHook(nullptr);
        return yields;
    }
    QString Shown() {
        window->tmrMain_Timer();
        return Find<QLineEdit>("txtResult")->text();
    }
};

}  // namespace

TEST_F(MainWindow, TextsComeFromTheLanguageTable) {
    Open();
    EXPECT_EQ(window->windowTitle(), "Equation solver");
    EXPECT_EQ(Find<QPushButton>("cmdCancel")->text(), "Cancel");
    EXPECT_EQ(window->findChild<QAction*>("mnuCalcXr")->text(), "&Solve the equation");
    EXPECT_EQ(window->findChild<QAction*>("mnuTaskXr")->text(), "Run");
    EXPECT_EQ(window->findChild<QAction*>("mnuCalcXr")->shortcut(), QKeySequence("F5"));
    EXPECT_EQ(Find<QToolBar>("tlbMain")->findChild<QAction*>("Polynom")->toolTip(), "Polynomial equation");
    EXPECT_EQ(Find<QLabel>("lblNSize")->text(), "Characters in the number:");
}

// A root longer than 65 characters is shown 65 at a time.
// RULED: the list of another equation starts with no root chosen (the one shown before belongs to
// the other equation, and OK would hand it back as this one's).
TEST_F(MainWindow, TheRootViewAndTheListsOfRoots) {
    Open();
    OpenTwo();
    ClickLine(Equations(), 0);
    EXPECT_EQ(program->EquationIndex, 1u);
    ASSERT_EQ(Roots()->count(), 2);
    ClickLine(Roots(), 0);
    EXPECT_EQ(Find<QLabel>("lblSize")->text(), "70");
    Shown();
    auto* scroll = Find<QScrollBar>("hscResult");
    EXPECT_EQ(scroll->maximum(), 5);
    scroll->setValue(5);
    EXPECT_EQ(Shown(), QString(65, '7'));
    ClickLine(Roots(), 1);
    EXPECT_EQ(Shown(), QString(65, '6'));
    EXPECT_EQ(scroll->maximum(), 0);

    ClickLine(Equations(), 1);
    EXPECT_EQ(Lines(Roots()), std::vector<std::string>{"1"});
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Find<QLabel>("lblSize")->text(), "");
    EXPECT_EQ(window->CurrentResult(), "");
}

TEST_F(MainWindow, ApplyAndOkHandTheClickedRootBack) {
    Open();
    const auto calcs = platform::DataDir() / "calcs.ini";
    // RULED: with no root chosen Apply hands nothing back (an empty result would reach the
    // calculator's display) and says what is missing.
    QTest::mouseClick(Find<QPushButton>("cmdApply"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(calcs));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Choose a root in the list of results first.");
    OpenTwo();
    ClickLine(Equations(), 1);
    ClickLine(Roots(), 0);
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(tallix_test::ReadFile(calcs), "Type=XResult\r\nResult=1\r\n");
    EXPECT_EQ(exits, 1);
    // Cancel writes nothing and ends too.
    std::filesystem::remove(calcs);
    QTest::mouseClick(Find<QPushButton>("cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(std::filesystem::exists(calcs));
    EXPECT_EQ(program->Engine->Active(), "STOP");
}

// After a delete the selection stays at its position: the next command acts on the equation that
// moved up.
TEST_F(MainWindow, DeleteKeepsThePositionAndNoKeepsTheDocument) {
    Open();
    OpenTwo();
    messages.SetAnswer(platform::MessageAnswer::No);
    Trigger("mnuNew");
    Trigger("mnuDelete");  // nothing selected: no question
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Start a new document?\r\nAll equations of the current document will be removed.");
    EXPECT_EQ(program->Document->Count(), 2u);

    ClickLine(Equations(), 0);
    messages.SetAnswer(platform::MessageAnswer::Yes);
    Trigger("mnuDelete");
    EXPECT_EQ(Lines(Equations()), std::vector<std::string>{"x-1"});
    EXPECT_EQ(Roots()->count(), 2);  // still the deleted equation's roots
    EXPECT_EQ(program->EquationIndex, 1u);
    Trigger("mnuCalcXr");
    // RULED: x-1 solved once more has its one root once (a search replaces the roots).
    EXPECT_EQ(program->Document->Item(1)->Count(), 1u);
    EXPECT_EQ(Roots()->count(), 1);
    EXPECT_EQ(Lines(Roots()).back(), "1");

    Trigger("mnuNew");
    EXPECT_EQ(Equations()->count(), 0);
    EXPECT_EQ(Roots()->count(), 0);
    EXPECT_EQ(program->Document->Count(), 0u);
}

TEST_F(MainWindow, NewAndEditEquations) {
    Open();
    // The dialog starts with the step 20 and the tolerance 0.001; with only the bounds typed OK
    // adds an equation of an empty formula (RULED: without the bounds OK is refused).
    fill = [](QDialog& d) {
        Type(d, "txtBegin", "0");
        Type(d, "txtEnd", "1");
        Press(d, "cmdOK");
    };
    Trigger("mnuNewXRest");
    ASSERT_EQ(program->Document->Count(), 1u);
    EXPECT_EQ(program->Document->Item(1)->StepSearch(), "20");
    EXPECT_EQ(program->Document->Item(1)->IStep(), "0.001");
    fill = [](QDialog& d) { Press(d, "cmdCancel"); };
    Trigger("mnuNewXRest");
    EXPECT_EQ(program->Document->Count(), 1u);
    EXPECT_EQ(Equations()->count(), 1);

    NewEquation("x^2-2", "0", "2", "0.5", "0.001");
    NewEquation("x^2-2", "0", "2", "0.5", "0.001");
    EXPECT_EQ(Lines(Equations()), (std::vector<std::string>{"", "x^2-2", "x^2-2"}));
    ClickLine(Equations(), 1);
    Trigger("mnuCalcXr");
    ASSERT_EQ(program->Document->Item(2)->Count(), 1u);

    // Edit shows the equation's texts; the roots stay.
    QString shownFormula;
    fill = [&](QDialog& d) {
        shownFormula = d.findChild<QLineEdit*>("txtXRes")->text();
        Type(d, "txtXRes", "x^2-3");
        Type(d, "txtStopPoint", "0.0001");
        Press(d, "cmdOK");
    };
    Trigger("mnuEdites");
    EXPECT_EQ(shownFormula, "x^2-2");
    EXPECT_EQ(Equations()->item(1)->text(), "x^2-3");
    EXPECT_EQ(program->Document->Item(2)->IStep(), "0.0001");
    EXPECT_EQ(program->Document->Item(2)->Begin(), "0");
    EXPECT_EQ(program->Document->Item(2)->Count(), 1u);
}

TEST_F(MainWindow, TheDocumentOnTheCommandLineOpensAtTheFirstActivation) {
    solver::XResCollections two;
    two.Add(Equation("x^2-2", {}));
    two.Add(Equation("x=sin(x)", {}));
    program->StartFile = (home.home / "start.tsc").string();
    ASSERT_TRUE(solver::WriteEquationFile(program->StartFile, two));
    program->OpenStartFile = true;
    Open();
    window->Form_Activate();
    window->Form_Activate();
    EXPECT_EQ(Lines(Equations()), (std::vector<std::string>{"x^2-2", "x=sin(x)"}));
    EXPECT_FALSE(program->OpenStartFile);
}

// F5 pressed again during a search starts no second search over the running one, whose roots
// stay whole and single.
TEST_F(MainWindow, SolvePressedDuringASearchIsIgnored) {
    Open();
    EXPECT_GT(SolveWithActionDuringTheSearch([this] { Trigger("mnuCalcXr"); }), 1);
    EXPECT_EQ(Roots()->count(), 3);
    EXPECT_EQ(program->Document->Item(1)->Count(), 3u);
}

// RULED: Stop stops a running search, Copy copies the chosen root (else the chosen equation),
// and Cut, with nothing to cut, is not offered.
TEST_F(MainWindow, StopAndCopyWorkAndCutIsNotOffered) {
    Open();
    auto* toolbar = Find<QToolBar>("tlbMain");
    EXPECT_EQ(toolbar->findChild<QAction*>("Cut"), nullptr);
    SolveWithActionDuringTheSearch([toolbar] { toolbar->findChild<QAction*>("Stop")->trigger(); });
    EXPECT_LT(Roots()->count(), 3);
    QApplication::clipboard()->clear();
    toolbar->findChild<QAction*>("Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "(x-10)*(x-20)*(x-30)");
    Trigger("mnuCalcXr");
    ASSERT_EQ(Roots()->count(), 3);
    ClickLine(Roots(), 1);
    Trigger("mnuCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), Roots()->item(1)->text());
    EXPECT_TRUE(messages.Messages().empty());
}

// Closing the window ends the program: a running search stops at its next look at the window
// instead of going on with no window.
TEST_F(MainWindow, ClosingTheWindowStopsARunningSearch) {
    Open();
    messages.SetAnswer(platform::MessageAnswer::No);  // the new equation is not kept
    EXPECT_EQ(SolveWithActionDuringTheSearch([this] { window->close(); }), 1);
    EXPECT_EQ(Roots()->count(), 0);
}

// The search of 1/x: its pole at the scan point 0 leaves no sign change between valued points,
// so no bracket is halved; the bar still ends full once the search is done.
TEST_F(MainWindow, TheBarEndsFullWhenTheSearchIsDone) {
    Open();
    const struct {
        const char* formula;
        std::size_t roots;
    } cases[] = {{"1/x", 0}, {"x^2+1", 0}, {"x-1.25", 1}};
    for (const auto& c : cases) {
        NewEquation(c.formula, "-5", "5", "0.5", "0.0001");
        auto* bar = Find<QProgressBar>("pbrMain");
        bar->setValue(0);
        ClickLine(Equations(), Equations()->count() - 1);
        Trigger("mnuCalcXr");
        EXPECT_EQ(bar->value(), 100) << c.formula;
        EXPECT_EQ(static_cast<std::size_t>(Roots()->count()), c.roots) << c.formula;
    }
}

// OK, Cancel and the close box with equations not saved: the question of the graph builder.
// Cancel keeps the window, No ends it with nothing saved, Yes saves (under the chosen name) and
// ends it; with nothing changed since, nothing is asked.
TEST_F(MainWindow, EndingWithUnsavedWorkAsks) {
    Open();
    const auto file = home.home / "kept.tsc";
    const struct {
        const char* button;  // nullptr: the close box
        platform::MessageAnswer answer;
        bool ends, saved;
    } cases[] = {
        {"cmdOK", platform::MessageAnswer::Cancel, false, false},
        {"cmdCancel", platform::MessageAnswer::Cancel, false, false},
        {nullptr, platform::MessageAnswer::Cancel, false, false},
        {"cmdOK", platform::MessageAnswer::No, true, false},
        {"cmdCancel", platform::MessageAnswer::No, true, false},
        {"cmdOK", platform::MessageAnswer::Yes, true, true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.button ? c.button : "close box") + (c.saved ? " yes" : "");
        std::filesystem::remove(file);
        NewEquation("x-2", "0", "5", "0.5", "0.001");
        ASSERT_TRUE(window->WorkChanged());
        messages.Clear();
        messages.SetAnswer(c.answer);
        saveAs = file.string();
        const int before = exits;
        if (c.button) QTest::mouseClick(Find<QPushButton>(c.button), Qt::LeftButton);
        else window->close();
        ASSERT_EQ(messages.Messages().size(), 1u) << what;
        EXPECT_EQ(messages.Messages()[0].text, "Save the changes to the equations before closing?") << what;
        EXPECT_EQ(messages.Messages()[0].title, "Equation solver") << what;
        EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNoCancel) << what;
        if (c.button) EXPECT_EQ(exits - before, c.ends ? 1 : 0) << what;
        else EXPECT_TRUE(window->isVisible()) << what;
        EXPECT_EQ(std::filesystem::exists(file), c.saved) << what;
        if (c.saved) {
            EXPECT_FALSE(window->WorkChanged());
            messages.Clear();
            QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
            EXPECT_TRUE(messages.Messages().empty());
        }
    }
    // A save cancelled in its file dialog keeps the window open.
    NewEquation("x-3", "0", "5", "0.5", "0.001");
    messages.SetAnswer(platform::MessageAnswer::Yes);
    saveAs.clear();
    const int before = exits;
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(exits, before);
}

// Each command that changes the document marks it changed; a save or a new document clears it.
TEST_F(MainWindow, WhatChangesTheDocument) {
    Open();
    OpenTwo();
    EXPECT_FALSE(window->WorkChanged());
    ClickLine(Equations(), 1);
    Trigger("mnuCalcXr");
    EXPECT_TRUE(window->WorkChanged());  // the roots found are kept in the document
    saveAs = (home.home / "saved.tsc").string();
    Trigger("mnuSave");
    EXPECT_FALSE(window->WorkChanged());
    Trigger("mnuDelete");
    EXPECT_TRUE(window->WorkChanged());
    Trigger("mnuNew");
    EXPECT_FALSE(window->WorkChanged());
}
