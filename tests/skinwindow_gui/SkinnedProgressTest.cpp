// The skinned main window's progress window: a long exact factorial watched, cancelled, saved and
// resumed; the percentage text, the close picture's looks and the frame.
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "support/PumpOnYield.h"
#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "../traybadge/RecordingTray.h"
#include "controls/imagectl/gui/ImageProgressBar.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "numcore/engine/NumCore.h"
#include "skinkit/gui/PictureControls.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "tallixp/skinwindow/gui/frmProgressSkins.h"

using namespace tallixp;

namespace {

// Runs long factorials through the skinned window and acts on the progress window from inside the
// run. BeginCalculate returns only when the run has finished, been cancelled or been paused, so
// clicks and checks meant for a running calculation sit in OnYield, which is called while the
// engine works. Once Run() is back, the tests look at the engine's status, the shared flags and
// the result, compared with Reference(). The tests of the percentage text, the close picture and
// the frame need no run. The number must stay large enough for several yields, as some steps wait
// for the sixth.
const std::string kLongFactorial = "50000";

// Ties the yield hook, a calculator that counts its runs and an open VistaSkin window together for
// each test.
class SkinnedProgressTest : public tallixp_test::SkinnedWindowTest {
protected:
    SkinnedProgressTest() {
        // Installed once, while OnYield is still empty; the tests assign OnYield and reset yields
        // later, and the hook must see those changes.
        tallix_test::PumpOnYield(yields, OnYield);
        panels.TypeNum = 1;
        panels.Calculator = [this](GroupPanel& p) {
            // Counted on entry, so a second run nested in the first would show at once.
            ++runs;
            numcore::NumCore& e = *p.func();
            // The flag is raised just around the factorial and lowered again before the result is
            // handed back.
            e.iFactorial = true;
            std::string r = e.FactorialIn(p.FirstNum());
            e.iFactorial = false;
            return r;
        };
        Open("VistaSkin");
    }
    // The hook works on members of this fixture, so it is removed before they are destroyed.
    ~SkinnedProgressTest() override { platform::SetYieldHook(nullptr); }

    // Searches the top-level widgets, because the progress window is created inside the run. One
    // that is unloaded but not yet destroyed is skipped, so null means that no run is being shown.
    static frmProgressSkins* Progress() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmProgressSkins*>(w); p && !p->Unloaded()) return p;
        return nullptr;
    }
    // The display, the first operand and the start mark are set before BeginCalculate, which uses
    // them. The call blocks until the run ends, so OnYield must be assigned beforehand.
    void Run(const std::string& n) {
        panels.DisplayText = n;
        window->Panel()->FirstNum(n);
        panels.CalculationStart = "FIRST";
        window->Panel()->BeginCalculate();
    }
    // Computed on an engine of its own, apart from the panel and its windows. The static keeps the
    // value, so the long calculation is done once per process.
    static const std::string& Reference() {
        static const std::string value = [] {
            numcore::NumCore e;
            return e.FactorialIn(kLongFactorial);
        }();
        return value;
    }

    int yields = 0, runs = 0;
    std::function<void(int)> OnYield;
};

TEST_F(SkinnedProgressTest, TheRunShowsInTheSkinnedWindowAndGivesTheResult) {
    bool saw = false;
    QString percent;
    OnYield = [&](int) {
        frmProgressSkins* p = Progress();
        if (!p) return;
        saw = true;
        EXPECT_TRUE(p->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(panels.WindowStyle, 1);
        EXPECT_TRUE(panels.CalculationRunning);
        // Overwritten at each yield that finds the window; the text checked after the run is the
        // last one seen.
        percent = p->findChild<QLabel*>("lblProcent")->text();
        // No second run nests under this one.
        const int before = runs;
        window->ShowProgressWindow(*window->Panel(), 1);
        EXPECT_EQ(runs, before);
    };
    Run(kLongFactorial);
    ASSERT_TRUE(saw);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(percent.endsWith(" %")) << percent.toStdString();
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_FALSE(panels.CalculationRunning);
    EXPECT_EQ(window->Panel()->CalculateResult(), Reference());
}

TEST_F(SkinnedProgressTest, CancelByTheButtonOrTheClosePictureKeepsTheRunFlagUntilTheRunReturns) {
    // Both ways must end alike, so they share one body of checks.
    const std::map<std::string, std::function<void(frmProgressSkins&)>> ways = {
        {"button", [](frmProgressSkins& p) { QTest::mouseClick(p.findChild<QWidget*>("imbCancel"), Qt::LeftButton); }},
        {"close", [](frmProgressSkins& p) { QTest::mouseClick(p.findChild<QLabel*>("imgClose"), Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.first);
        const auto& cancel = way.second;
        int cancelledAt = 0;
        bool runningAfterCancel = false;
        OnYield = [&](int n) {
            frmProgressSkins* p = Progress();
            // cancelledAt is also the guard: once set, later yields leave the window alone.
            // Waiting for the third yield lets the run get under way first.
            if (cancelledAt || !p || n < 3) return;
            cancelledAt = n;
            cancel(*p);
            // The run is still on the stack: no other calculation may start yet.
            runningAfterCancel = panels.CalculationRunning;
        };
        // Counting starts again for each way; otherwise the second pass would begin past the third
        // yield and cancel without the wait.
        yields = 0;
        Run("40000");
        ASSERT_GT(cancelledAt, 0);
        EXPECT_TRUE(runningAfterCancel);
        EXPECT_EQ(window->Panel()->func()->LastStatus(), numcore::OperationStatus::Cancelled);
        EXPECT_FALSE(panels.CalculationRunning);
        EXPECT_EQ(Progress(), nullptr);
    }
}

TEST_F(SkinnedProgressTest, SaveAndResumeThroughTheSkinnedWindowGiveTheWholeResult) {
    const auto target = platform::DataDir() / "half.smc";
    bool asked = false;
    OnYield = [&](int n) {
        frmProgressSkins* p = Progress();
        if (!p || asked || n < 5) return;
        asked = true;
        // Set before the click, because the click is what asks for the path.
        p->ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) { return target.string(); };
        QTest::mouseClick(p->findChild<QPushButton*>("cmdSaveCalc"), Qt::LeftButton);
    };
    Run(kLongFactorial);
    ASSERT_TRUE(asked);
    // Saving ends the run as Paused, which tells it apart from the Cancelled status of the test
    // above.
    EXPECT_EQ(window->Panel()->func()->LastStatus(), numcore::OperationStatus::Paused);
    ASSERT_TRUE(std::filesystem::exists(target));

    // From here each yield belongs to the resumed run, which must show a progress window too.
    OnYield = [&](int) { EXPECT_NE(Progress(), nullptr); };
    // An unrelated number in the display, so the full result below can only come from the saved
    // calculation.
    panels.DisplayText = "7";
    StartSavedCalculation(*window->Panel(), target.string());
    EXPECT_EQ(panels.DisplayText, Reference());
    EXPECT_FALSE(panels.CalculationRunning);
}

TEST(SkinnedProgressPercent, RoundedToThreeDecimalsWithASpace) {
    struct Case {
        float shown;
        const char* text;
    };
    // The argument is in tenths of a percent: 125 gives 12.5 and 0.5 gives 0.05. 333.3333 becomes
    // 33.33333 and is cut to 33.333, while trailing zeros are dropped, so 1000 reads "100 %".
    for (const Case& k : {Case{0, "0 %"}, Case{125, "12.5 %"}, Case{1000, "100 %"}, Case{333.3333f, "33.333 %"},
                          Case{0.5f, "0.05 %"}})
        EXPECT_EQ(frmProgressSkins::PercentText(k.shown).toStdString(), k.text) << k.shown;
}

TEST_F(SkinnedProgressTest, TheClosePictureHasItsPressedAndHoverLooks) {
    frmProgressSkins p(g, panels, *window->Panel(), *window, skins, menu);
    auto* close = p.findChild<QLabel*>("imgClose");
    ASSERT_NE(close, nullptr);
    // Pixmaps are compared by cache key, which tells whether two of them share the same contents
    // without comparing pixels.
    auto key = [](const imagectl::PictureRef& p) { return imagectl::PixmapOf(p).cacheKey(); };
    auto shown = [&] { return key(skinkit::PictureOf(close).value_or(nullptr)); };
    // If the pressed and normal pictures were the same, the checks below would prove nothing.
    ASSERT_NE(key(menu.imgClose[1]), key(menu.imgClose[0]));
    EXPECT_EQ(shown(), key(menu.imgClose[0]));
    QTest::mouseMove(close, close->rect().center());
    // A move with no button held, sent straight to the label. It brings the hover picture, index
    // 2, now, but must not replace the pressed one, index 1, when it is sent again after the
    // press.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), close->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(close, &move);
    EXPECT_EQ(shown(), key(menu.imgClose[2]));
    QTest::mousePress(close, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(shown(), key(menu.imgClose[1]));
    QApplication::sendEvent(close, &move);
    EXPECT_EQ(shown(), key(menu.imgClose[1]));
    // Released outside: nothing closes and the pressed look stays until the pointer is over the window.
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(p.Unloaded());
    EXPECT_EQ(shown(), key(menu.imgClose[1]));
    p.HoverReset();
    EXPECT_EQ(shown(), key(menu.imgClose[0]));
}

TEST_F(SkinnedProgressTest, TheFrameFollowsTheSkin) {
    frmProgressSkins p(g, panels, *window->Panel(), *window, skins, menu);
    const FramePlan& plan = p.Frame();
    EXPECT_EQ(plan.shaped, skins.Skin->Circular());
    const QLabel* left = p.findChild<QLabel*>("imgTitleLeft");
    // Plan units are divided by 15 and rounded to pixels.
    EXPECT_EQ(left->geometry().width(), static_cast<int>(std::lround(plan.place[TitleLeft].width / 15)));
    // The shown bar follows the skin's bar kind.
    EXPECT_EQ(p.findChild<imagectl::ImageProgressBar*>("ipbMain")->isVisibleTo(&p), skins.Skin->ProgressPictureType() != 0);
    EXPECT_EQ(p.findChild<QProgressBar*>("prbCalc")->isVisibleTo(&p), skins.Skin->ProgressPictureType() == 0);
}

TEST_F(SkinnedProgressTest, HideGoesToTheTrayAndADoubleClickBringsBothWindowsBackWithoutTheIcon) {
    std::vector<traybadge_test::TrayCall> calls;
    traybadge_test::RecordingTray* tray = nullptr;
    // Replaced before the run, as the progress window and its tray badge are created inside it.
    // The badge owns the recording tray; the raw pointer is only for delivering the click while
    // that window lives.
    auto old = traybadge::cTrayBadge::SetBackendFactory([&](traybadge::cTrayBadge&) {
        auto b = std::make_unique<traybadge_test::RecordingTray>(calls);
        tray = b.get();
        return b;
    });
    // Each step happens once and in order: hide from the third yield, restore from the sixth, then
    // nothing more.
    enum { Start, Hidden, Restored } phase = Start;
    OnYield = [&](int n) {
        frmProgressSkins* p = Progress();
        if (!p) return;
        auto* badge = p->findChild<traybadge::cTrayBadge*>("cstProgress");
        if (phase == Start && n >= 3) {
            QTest::mouseClick(p->findChild<QPushButton*>("cmdHids"), Qt::LeftButton);
            phase = Hidden;
            EXPECT_FALSE(p->isVisible());
            EXPECT_FALSE(window->isVisible());
            EXPECT_TRUE(badge->InTray());
            EXPECT_TRUE(panels.TrayAnimating);
            EXPECT_TRUE(panels.MainHiddenByProgress);
        } else if (phase == Hidden && n >= 6) {
            ASSERT_NE(tray, nullptr);
            // Plays the user's double click on the tray icon while the calculation is still
            // running.
            tray->Deliver(traybadge::kLeftDoubleClick);
            phase = Restored;
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(p->isVisible());
            // The skinned window takes its icon out and stops the animation.
            EXPECT_FALSE(badge->InTray());
            EXPECT_FALSE(panels.TrayAnimating);
        }
    };
    Run(kLongFactorial);
    // Put back before the checks, so that later tests get the former backend whatever these find.
    traybadge::cTrayBadge::SetBackendFactory(std::move(old));
    EXPECT_EQ(phase, Restored);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(panels.MainHiddenByProgress);
    EXPECT_EQ(window->Panel()->CalculateResult(), Reference());
}

}  // namespace
