// One table of cancels: a long run in each window, from the keys and from the formula line, is
// counted once uninterrupted (its pause points, each one letting the events run), then cancelled
// at points from its first pause to its last, the result's own passes after the engine included.
// Each cancel ends the run at the next pause point at the latest (the engine stopped, not left
// to run on unseen) and the display keeps what it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "platform/EventLoop.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/gui/frmProgress.h"

namespace cancel_points {

using tallixp::frmProgress;

// 220000! has 1 079 792 digits: past the length whose copies for the display are written in
// slices after the engine.
constexpr const char* kN = "220000";

frmProgress* Progress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmProgress*>(w); p && p->isVisible() && !p->Unloaded()) return p;
    return nullptr;
}

struct Outcome {
    int yields = 0;
    // The pause point the cancel was clicked at; 0 when it was not.
    int clickedAt = 0;
};

// Runs `start` with every pace point taken as a pause (the clock moves a second at each look, so the
// count is the same from run to run) and the progress window's cancel clicked at pause `at`.
Outcome RunCancelledAt(const std::function<void()>& start, const std::function<void(frmProgress&)>& click, int at) {
    Outcome out;
    std::uint32_t now = 0;
    auto oldClock = platform::SetClock([&now] { return now += 1000; });
    auto oldHook = platform::SetYieldHook([&] {
        ++out.yields;
        QCoreApplication::processEvents();
        if (out.clickedAt == 0 && out.yields >= at && at > 0)
            if (frmProgress* p = Progress()) {
                out.clickedAt = out.yields;
                click(*p);
            }
    });
    start();
    platform::SetYieldHook(std::move(oldHook));
    platform::SetClock(std::move(oldClock));
    return out;
}

// The table for one road: the whole run counted, then a cancel at the first pause, a quarter,
// half and three quarters of the way, and the last two pauses.
void CancelTable(const std::string& road, const std::function<void()>& prepare, const std::function<void()>& start,
                 const std::function<void(frmProgress&)>& click, const std::string& shownBefore,
                 const std::function<std::string()>& display) {
    SCOPED_TRACE(road);
    // Twice: the first run fills the engine's tables and caches, which the runs after it find.
    prepare();
    RunCancelledAt(start, click, 0);
    prepare();
    const int whole = RunCancelledAt(start, click, 0).yields;
    ASSERT_GE(whole, 8) << "the run has too few pause points to be cancelled along its way";
    ASSERT_NE(display(), shownBefore) << "the uninterrupted run showed no result";
    for (int at : {1, whole / 4, whole / 2, 3 * whole / 4, whole - 1, whole}) {
        SCOPED_TRACE("cancelled at pause " + std::to_string(at) + " of " + std::to_string(whole));
        prepare();
        const Outcome o = RunCancelledAt(start, click, at);
        ASSERT_EQ(o.clickedAt, at);
        // The run ends at its next pause point: the engine looked at the cancel and stopped.
        EXPECT_LE(o.yields - o.clickedAt, 1);
        EXPECT_EQ(display(), shownBefore);
        EXPECT_EQ(Progress(), nullptr);
    }
}

class ClassicCancelPoints : public tallixp_test::MainWindowTest {
protected:
    ClassicCancelPoints() : MainWindowTest(false) {
        g.TypeNum = 1;
        panels.TypeNum = 1;
    }
    static void Click(frmProgress& p) { QTest::mouseClick(p.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); }
    QLineEdit* Display() { return window->findChild<QLineEdit*>("txtResult"); }
};

TEST_F(ClassicCancelPoints, ACancelAtAnyPauseEndsTheRunAndKeepsTheDisplay) {
    CancelTable(
        "keys", [&] { QTest::keyClick(Display(), Qt::Key_Escape); QTest::keyClicks(Display(), kN); },
        [&] { QTest::keyClicks(Display(), "!"); }, Click, kN, [&] { return panels.DisplayText; });
    auto* line = window->findChild<tallixp::FormulaLine*>("txtMAct");
    CancelTable(
        "formula line", [&] { panels.DisplayText = "5"; line->setText(QStringLiteral("factorial(220000)")); },
        [&] { QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton); }, Click, "5",
        [&] { return panels.DisplayText; });
    // A long formula of the ordinary mode runs in the progress window too.
    std::string ones = "1";
    for (int i = 1; i < 300000; ++i) ones += "+1";
    CancelTable(
        "formula line, ordinary mode",
        [&] {
            g.TypeNum = panels.TypeNum = 0;
            panels.DisplayText = "5";
            line->SetFormula(QString::fromStdString(ones));
        },
        [&] { QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton); }, Click, "5",
        [&] { return panels.DisplayText; });
}

class SkinnedCancelPoints : public tallixp_test::SkinnedWindowTest {
protected:
    SkinnedCancelPoints() {
        g.TypeNum = 1;
        panels.TypeNum = 1;
        Open();
    }
    static void Click(frmProgress& p) { QTest::mouseClick(p.findChild<QWidget*>("imbCancel"), Qt::LeftButton); }
    void Type(const std::string& keys) {
        for (char c : keys) QTest::keyClick(window.get(), c);
    }
};

TEST_F(SkinnedCancelPoints, ACancelAtAnyPauseEndsTheRunAndKeepsTheDisplay) {
    CancelTable(
        "keys", [&] { QTest::keyClick(window.get(), Qt::Key_Escape); Type(kN); }, [&] { Type("!"); }, Click, kN,
        [&] { return panels.DisplayText; });
    auto* line = Child<tallixp::FormulaLine>("txtMAct");
    CancelTable(
        "formula line", [&] { panels.DisplayText = "5"; line->setText(QStringLiteral("factorial(220000)")); },
        [&] { window->cmdCalc_Click(); }, Click, "5", [&] { return panels.DisplayText; });
}

}  // namespace cancel_points
