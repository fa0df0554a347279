// The formula line of both main windows: a formula of a million terms is taken whole and shown by
// its start and its length, a longer one than the line holds is refused with a message, and a long
// one runs in the progress window of the window in use, whose cancel stops it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "platform/EventLoop.h"
#include "tallixp/app/PageMath.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/gui/frmProgress.h"

namespace {

using tallixp::frmProgress;

std::string Ones(std::size_t terms) {
    std::string f;
    f.reserve(2 * terms);
    for (std::size_t i = 0; i < terms; ++i) f += i == 0 ? "1" : "+1";
    return f;
}

// The progress window up now, if any (the classic one or the skinned one).
frmProgress* Progress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmProgress*>(w); p && p->isVisible() && !p->Unloaded()) return p;
    return nullptr;
}

// Runs `press` with a yield hook that calls `onProgress` once a progress window is up; gives
// whether one was.
bool PressWatchingProgress(const std::function<void()>& press, const std::function<void(frmProgress&)>& onProgress = {}) {
    bool seen = false;
    auto old = platform::SetYieldHook([&] {
        QCoreApplication::processEvents();
        if (frmProgress* p = Progress()) {
            if (!seen && onProgress) onProgress(*p);
            seen = true;
        }
    });
    press();
    platform::SetYieldHook(std::move(old));
    return seen;
}

class ClassicFormulaLine : public tallixp_test::MainWindowTest {
protected:
    tallixp::FormulaLine* Line() { return window->findChild<tallixp::FormulaLine*>("txtMAct"); }
    void Calc() { QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton); }
    void Mode(int mode) {
        g.TypeNum = mode;
        panels.TypeNum = mode;
    }
};

class SkinnedFormulaLine : public tallixp_test::SkinnedWindowTest {
protected:
    tallixp::FormulaLine* Line() { return Child<tallixp::FormulaLine>("txtMAct"); }
    void Calc() { window->cmdCalc_Click(); }
    void Mode(int mode) {
        g.TypeNum = mode;
        panels.TypeNum = mode;
    }
};

// 10^6 terms (2 MB of text): the whole formula, in every mode, in the progress window.
TEST_F(ClassicFormulaLine, TakesAFormulaOfAMillionTermsInEveryMode) {
    const QString formula = QString::fromStdString(Ones(1000000));
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Mode(mode);
        Line()->SetFormula(formula);
        ASSERT_EQ(Line()->Formula().size(), formula.size());
        panels.DisplayText = "5";
        const bool progress = PressWatchingProgress([&] { Calc(); });
        EXPECT_EQ(panels.DisplayText, "1000000");
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_TRUE(progress);
        EXPECT_FALSE(window->CalculationRunning);
    }
}

TEST_F(SkinnedFormulaLine, TakesAFormulaOfAMillionTermsInEveryMode) {
    Open();
    const QString formula = QString::fromStdString(Ones(1000000));
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Mode(mode);
        Line()->SetFormula(formula);
        ASSERT_EQ(Line()->Formula().size(), formula.size());
        panels.DisplayText = "5";
        const bool progress = PressWatchingProgress([&] { Calc(); });
        EXPECT_EQ(panels.DisplayText, "1000000");
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_TRUE(progress);
    }
}

// Past the line's bound the text is kept one character past it, and the formula is refused
// with a message naming both lengths; nothing runs and the display keeps its number.
TEST_F(ClassicFormulaLine, ALongerFormulaIsRefusedWithAMessageNotCut) {
    Mode(1);
    Line()->SetFormula(QString(tallixp::kFormulaLineLimit + 10, QLatin1Char('1')));
    ASSERT_EQ(Line()->Formula().size(), tallixp::kFormulaLineLimit + 1);
    panels.DisplayText = "5";
    EXPECT_FALSE(PressWatchingProgress([&] { Calc(); }));
    EXPECT_EQ(panels.DisplayText, "5");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Формула из " + std::to_string(tallixp::kFormulaLineLimit + 1) +
                                               " знаков длиннее допустимых для строки формулы " +
                                               std::to_string(tallixp::kFormulaLineLimit) + " знаков и не вычислена.");
    // In English from the English table.
    g.LanguageTable = Language("english.lng");
    commonkit::SetCurrentLanguageTable(g.LanguageTable);
    messages.Clear();
    Calc();
    commonkit::SetCurrentLanguageTable(nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The formula of " + std::to_string(tallixp::kFormulaLineLimit + 1) +
                                               " characters is longer than the " +
                                               std::to_string(tallixp::kFormulaLineLimit) +
                                               " characters the formula line takes and was not calculated.");
    // At the bound it runs.
    Line()->SetFormula(QString::fromStdString(Ones(1000) + std::string(tallixp::kFormulaLineLimit - 1999, ' ')));
    messages.Clear();
    Calc();
    EXPECT_EQ(panels.DisplayText, "1000");
    EXPECT_TRUE(messages.Messages().empty());
}

// A formula too long to be laid out at once is shown by its start and its length and kept whole:
// typed and pasted text goes to its end, Backspace takes its last character back, Delete with
// everything selected clears it, and a paste that makes a short formula long is kept whole too.
TEST_F(ClassicFormulaLine, ALongFormulaIsShownByItsStartAndLengthAndKeptWhole) {
    const QString formula = QString::fromStdString(Ones(1000000));
    Line()->SetFormula(formula);
    ASSERT_TRUE(Line()->Cut());
    EXPECT_EQ(Line()->text(), formula.left(tallixp::FormulaLine::kShownStart) +
                                  QString::fromUtf8("… (формула из 1999999 знаков)"));
    Line()->setFocus();
    QTest::keyClicks(Line(), "+2");
    EXPECT_EQ(Line()->Formula(), formula + "+2");
    QTest::keyClick(Line(), Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Line()->Formula(), formula + "+1");
    EXPECT_TRUE(Line()->text().endsWith(QString::fromUtf8("(формула из 2000001 знаков)")));
    Mode(1);
    panels.DisplayText = "5";
    QTest::keyClick(Line(), Qt::Key_Return);
    EXPECT_EQ(panels.DisplayText, "1000001");
    // In English from the English table.
    g.LanguageTable = Language("english.lng");
    commonkit::SetCurrentLanguageTable(g.LanguageTable);
    Line()->SetFormula(formula);
    commonkit::SetCurrentLanguageTable(nullptr);
    EXPECT_TRUE(Line()->text().endsWith(QStringLiteral("… (the formula of 1999999 characters)")));
    QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Line(), Qt::Key_Delete);
    EXPECT_FALSE(Line()->Cut());
    EXPECT_EQ(Line()->Formula(), "");
    // A short formula is edited in place; a paste that makes it long is kept whole.
    QTest::keyClicks(Line(), "2*");
    QGuiApplication::clipboard()->setText(formula);
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Line()->Cut());
    EXPECT_EQ(Line()->Formula(), "2*" + formula);
}

// A long exact formula opens the progress window as a panel calculation does; its cancel stops
// the formula: the display keeps its number and nothing is told.
TEST_F(ClassicFormulaLine, ALongExactFormulaRunsInTheProgressWindowAndItsCancelStopsIt) {
    Mode(1);
    Line()->setText("factorial(10000000)");
    panels.DisplayText = "5";
    bool cancelled = false;
    const bool progress = PressWatchingProgress([&] { Calc(); }, [&](frmProgress& p) {
        QTest::mouseClick(p.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        cancelled = true;
    });
    EXPECT_TRUE(progress);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(panels.DisplayText, "5");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(window->CalculationRunning);
    EXPECT_FALSE(panels.CalculationRunning);
    // The next formula runs as ever.
    Line()->setText("factorial(20)");
    Calc();
    EXPECT_EQ(panels.DisplayText, "2432902008176640000");
}

TEST_F(SkinnedFormulaLine, ALongExactFormulaRunsInTheProgressWindowAndItsCancelStopsIt) {
    Open();
    Mode(1);
    Line()->setText("factorial(10000000)");
    panels.DisplayText = "5";
    bool cancelled = false;
    const bool progress = PressWatchingProgress([&] { Calc(); }, [&](frmProgress& p) {
        EXPECT_EQ(p.objectName(), "frmProgressSkin");
        QTest::mouseClick(p.findChild<QWidget*>("imbCancel"), Qt::LeftButton);
        cancelled = true;
    });
    EXPECT_TRUE(progress);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(panels.DisplayText, "5");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(panels.CalculationRunning);
    Line()->setText("factorial(20)");
    Calc();
    EXPECT_EQ(panels.DisplayText, "2432902008176640000");
}

}  // namespace
