#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "support/PumpOnYield.h"
#include "../tallixp/PanelFixture.h"
#include "../traybadge/RecordingTray.h"
#include "commonkit/lang/LanguageTable.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "numcore/engine/NumCore.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/gui/frmProgress.h"
#include "panelkit/LoadSaverCalc.h"

using namespace tallixp;
using tallixp_test::ScopedPanelEnvironment;
using tallixp_test::CaptionedPanel;
using traybadge::cTrayBadge;
using traybadge_test::RecordingTray;
using traybadge_test::TrayCall;

namespace {

// Indexes of the standard test panel.
constexpr int kResult = 15, kFactorial = 26;
// A factorial long enough to be watched: about fifty yields of the engine.
const std::string kLongFactorial = "50000";

// The classic window with the standard panel in an exact number mode, a long exact calculation
// and a notification area that records. Each engine yield lets the events run, waits a little
// (so the 25 ms timers get their turns) and then does what the test has planned for it.
class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() {
        data = env.DataFolder();
        g.DataFolder = data;
        panels.Settings = env.settings;
        panels.TypeNum = 1;
        oldFactory = cTrayBadge::SetBackendFactory([this](cTrayBadge&) {
            auto b = std::make_unique<RecordingTray>(trayCalls, trayAvailable);
            tray = b.get();
            return b;
        });
        panels.Program = &g;
        tallix_test::PumpOnYield(yields, OnYield);
        window = std::make_unique<frmMain>(g, panels);
        window->EndProcess = [] {};
        panel = CaptionedPanel(panels);
        window->LoadPanel(panel);
        window->show();
    }
    ~ProgressWindowTest() override {
        platform::SetYieldHook(nullptr);
        window.reset();
        cTrayBadge::SetBackendFactory(std::move(oldFactory));
    }

    QPushButton* Button(int index) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->property("Index").toInt() == index) return b;
        return nullptr;
    }
    void Type(const std::string& digits) {
        for (char c : digits) QTest::mouseClick(Button(c - '0'), Qt::LeftButton);
    }
    // n, the factorial button, the result button: returns once the run is over.
    void Factorial(const std::string& n) {
        Type(n);
        QTest::mouseClick(Button(kFactorial), Qt::LeftButton);
        QTest::mouseClick(Button(kResult), Qt::LeftButton);
    }
    // The same factorial in place of the panel's driver, so the tests can count the runs.
    void CountRuns() {
        panels.Calculator = [this](GroupPanel& p) {
            ++runs;
            numcore::NumCore& e = *p.func();
            e.iFactorial = true;
            std::string r = e.FactorialIn(p.FirstNum());
            e.iFactorial = false;
            return r;
        };
    }
    static frmProgress* Progress() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmProgress*>(w); p && !p->Unloaded()) return p;
        return nullptr;
    }
    template <class T>
    static T* Control(const char* name) {
        frmProgress* p = Progress();
        return p ? p->findChild<T*>(name) : nullptr;
    }
    static const std::string& Reference() {
        static const std::string value = [] {
            numcore::NumCore e;
            return e.FactorialIn(kLongFactorial);
        }();
        return value;
    }

    ScopedPanelEnvironment env;
    std::filesystem::path data;
    Global g;
    PanelGlobals panels;
    std::vector<TrayCall> trayCalls;
    bool trayAvailable = true;
    RecordingTray* tray = nullptr;
    cTrayBadge::BackendFactory oldFactory;
    std::unique_ptr<frmMain> window;
    std::shared_ptr<GroupPanel> panel;
    int runs = 0;
    int yields = 0;
    std::function<void(int)> OnYield;
};

TEST_F(ProgressWindowTest, ProgressRisesAndTheResultIsShown) {
    std::vector<int> bar;
    std::vector<QString> labels;
    bool sawWindow = false;
    OnYield = [&](int) {
        frmProgress* p = Progress();
        if (!p) return;
        sawWindow = true;
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(panels.CalculationRunning);
        bar.push_back(Control<QProgressBar>("prbCalc")->value());
        labels.push_back(Control<QLabel>("lblProcent")->text());
    };
    Factorial(kLongFactorial);
    ASSERT_TRUE(sawWindow);
    ASSERT_GE(bar.size(), 10u);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GT(bar.back(), bar.front());
    EXPECT_GT(bar.back(), 500);
    // The percentage follows the bar, a tick behind at most.
    EXPECT_TRUE(labels.back().endsWith('%'));
    EXPECT_NE(labels.back(), "0%");
    EXPECT_LE(labels.back().chopped(1).toFloat() * 10, bar.back() + 0.5f);
    // The run is over, the window gone and the main window's display timer back.
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_FALSE(panels.CalculationRunning);
    EXPECT_EQ(panels.CalculationStart, "");
    EXPECT_EQ(panels.DisplayText, Reference());
    EXPECT_TRUE(window->findChild<QTimer*>("tmrMain")->isActive());
}

TEST_F(ProgressWindowTest, CancelEndsTheCalculationAndKeepsTheOldDisplay) {
    // Three ways to cancel: the button, Enter (the default button) and closing the window.
    const std::map<std::string, std::function<void(frmProgress&)>> ways = {
        {"button", [](frmProgress& p) { QTest::mouseClick(p.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); }},
        {"enter", [](frmProgress& p) { QTest::keyClick(&p, Qt::Key_Return); }},
        {"close", [](frmProgress& p) { p.close(); }},
    };
    for (const auto& way : ways) {
        // Plain references: clang 14 cannot capture a structured binding in a lambda.
        const std::string& name = way.first;
        const auto& cancel = way.second;
        SCOPED_TRACE(name);
        panels.DisplayText.clear();
        int cancelledAt = 0;
        OnYield = [&](int n) {
            frmProgress* p = Progress();
            if (!p || cancelledAt) return;
            if (n >= 3) {
                cancelledAt = n;
                cancel(*p);
            }
        };
        yields = 0;
        Factorial("40000");
        ASSERT_GT(cancelledAt, 0);
        // The engine left at its next look: far fewer yields than a whole run.
        EXPECT_LE(yields - cancelledAt, 2);
        EXPECT_EQ(panel->func()->LastStatus(), numcore::OperationStatus::Cancelled);
        EXPECT_EQ(panels.DisplayText, "40000");
        EXPECT_FALSE(panels.CalculationRunning);
        EXPECT_EQ(Progress(), nullptr);
        QTest::mouseClick(Button(16), Qt::LeftButton);  // Text.Clear
    }
}

// A result of over a million digits is made ready for the display while the window is still
// up: its copies are written in slices with the events running between them, so a cancel is
// still seen there, and what the display takes afterwards is moved, not written again.
class LongResultTest : public ProgressWindowTest {
protected:
    // 220000! has 1 079 792 digits. The clock moves 20 ms at each look once the engine has given
    // its result, so each slice of the copies ends with a pause.
    static constexpr const char* kN = "220000";
    LongResultTest() {
        oldClock = platform::SetClock([this] {
            if (!panel->CalculateResult().empty() && panels.CalculationRunning) fake += 20;
            return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()) + fake;
        });
    }
    ~LongResultTest() override { platform::SetClock(std::move(oldClock)); }
    static const std::string& LongReference() {
        static const std::string value = [] {
            numcore::NumCore e;
            return e.FactorialIn(kN);
        }();
        return value;
    }
    std::uint32_t fake = 0;
    std::function<std::uint32_t()> oldClock;
};

TEST_F(LongResultTest, ALongResultIsMadeReadyWhileTheWindowIsUpAndShownWhole) {
    int readyYields = 0;
    OnYield = [&](int) {
        if (Progress() && !panel->CalculateResult().empty()) ++readyYields;
    };
    Factorial(kN);
    ASSERT_EQ(LongReference().size(), 1079792u);
    // Four copies of 1 079 792 digits in slices of 256 KiB: five pauses each.
    EXPECT_GE(readyYields, 16);
    EXPECT_EQ(panels.DisplayText, LongReference());
    EXPECT_EQ(panel->FirstNum(), LongReference());
    EXPECT_EQ(panel->List()->Item(1), LongReference());
    EXPECT_TRUE(panel->ResultStands());
    EXPECT_EQ(panel->CalculateResult(), LongReference());
    // A digit then starts a new number, and the history still has the result.
    QTest::mouseClick(Button(7), Qt::LeftButton);
    EXPECT_EQ(panels.DisplayText, "7");
    const auto& notes = panel->HistoryNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                            [](const GroupPanel::HistoryNote& n) { return n.result && *n.result == LongReference(); }));
}

TEST_F(LongResultTest, ACancelWhileTheResultIsMadeReadyKeepsTheOldDisplay) {
    bool cancelled = false;
    OnYield = [&](int) {
        frmProgress* p = Progress();
        if (!p || cancelled || panel->CalculateResult().empty()) return;
        cancelled = true;
        QTest::mouseClick(p->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    };
    Factorial(kN);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Cancelled);
    EXPECT_EQ(panels.DisplayText, kN);
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_FALSE(panels.CalculationRunning);
    // The same key again runs in full (a key of one number runs when it is pressed).
    OnYield = nullptr;
    QTest::mouseClick(Button(kFactorial), Qt::LeftButton);
    EXPECT_EQ(panels.DisplayText, LongReference());
}

TEST_F(ProgressWindowTest, SaveWritesThePauseFileAndTheResumeFinishesTheCalculation) {
    const auto target = data / "half.smc";
    std::ofstream(target) << "an older calculation";  // an existing file is replaced
    bool asked = false;
    OnYield = [&](int n) {
        frmProgress* p = Progress();
        if (!p || asked || n < 5) return;
        asked = true;
        p->ChooseSaveFile = [&](const std::string& title, const std::string& filter, const std::string&) {
            EXPECT_FALSE(title.empty());
            EXPECT_NE(filter.find("smc"), std::string::npos);
            return target.string();
        };
        QTest::mouseClick(p->findChild<QPushButton*>("cmdSaveCalc"), Qt::LeftButton);
        EXPECT_TRUE(panels.SavePending);
        EXPECT_EQ(panel->FuncCommand(), "SAVE_MID_RESULT");
    };
    Factorial(kLongFactorial);
    ASSERT_TRUE(asked);
    EXPECT_EQ(panel->func()->LastStatus(), numcore::OperationStatus::Paused);
    // The paused run shows no result; the pause file went to the chosen name.
    EXPECT_EQ(panels.DisplayText, kLongFactorial);
    EXPECT_FALSE(panels.SavePending);
    EXPECT_EQ(panel->FuncCommand(), "");
    EXPECT_FALSE(std::filesystem::exists(panel->func()->PauseFilePath()));
    const auto saved = ReadSavedCalculation(target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Operation, "FactorialIn");
    EXPECT_EQ(saved->Arguments, std::vector<std::string>{kLongFactorial});

    // Later: the saved calculation is resumed through the progress window.
    OnYield = nullptr;
    panels.DisplayText = "7";
    StartSavedCalculation(*panel, target.string());
    EXPECT_EQ(panels.DisplayText, Reference());
    EXPECT_EQ(panel->SaverCalcFile(), "");
    EXPECT_EQ(panels.CalculationStart, "");
    EXPECT_FALSE(panels.CalculationRunning);
}

TEST_F(ProgressWindowTest, ASavedCalculationOnTheCommandLineIsResumedOnceTheWindowIsUp) {
    const auto target = data / "Run.SMC";
    OnYield = [&](int n) {
        frmProgress* p = Progress();
        if (!p || n != 5) return;
        p->ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) { return target.string(); };
        QTest::mouseClick(p->findChild<QPushButton*>("cmdSaveCalc"), Qt::LeftButton);
    };
    Factorial(kLongFactorial);
    ASSERT_TRUE(std::filesystem::exists(target));
    OnYield = nullptr;

    // A new start of the program with the file on its command line.
    window.reset();
    panels.DisplayText = "0";
    window = std::make_unique<frmMain>(g, panels);
    window->EndProcess = [] {};
    window->Form_Initialize(target.string());
    EXPECT_TRUE(panels.ResumeCommandLineCalc);
    window->LoadPanel(panel);
    window->show();
    for (int waited = 0; waited < 5000 && panels.DisplayText != Reference(); waited += 20) QTest::qWait(20);
    EXPECT_EQ(panels.DisplayText, Reference());
    EXPECT_FALSE(panels.ResumeCommandLineCalc);
    EXPECT_EQ(panel->SaverCalcFile(), "");
}

TEST_F(ProgressWindowTest, ASaveTheEngineNeverWroteIsReportedAfterABoundedWait) {
    platform::MessageRecorder messages;
    const auto target = data / "never.smc";
    // A calculation that yields but does not pause.
    panels.Calculator = [this](GroupPanel&) {
        ++runs;
        for (int i = 0; i < 6; ++i) platform::YieldToEvents();
        return std::string("42");
    };
    bool asked = false;
    OnYield = [&](int) {
        frmProgress* p = Progress();
        if (!p || asked) return;
        asked = true;
        p->PauseFileWaitMs = 100;
        p->ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) { return target.string(); };
        QTest::mouseClick(p->findChild<QPushButton*>("cmdSaveCalc"), Qt::LeftButton);
    };
    Factorial("5");
    ASSERT_TRUE(asked);
    EXPECT_EQ(panels.DisplayText, "42");
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("не сохранено"), std::string::npos);
    EXPECT_FALSE(panels.SavePending);

    // The message and its reason come from the language table in use.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    for (const auto& [file, words, reason] :
         // The run went past its last pause point and ended with its result: the words say so.
         {std::tuple{"english.lng", "The calculation was not saved:\r\n",
                     "the calculation finished before it could stop to be saved; its result is on the display"},
          std::tuple{"russian.lng", "Вычисление не сохранено:\r\n",
                     "вычисление закончилось раньше, чем смогло остановиться для сохранения; его результат на табло"}}) {
        SCOPED_TRACE(file);
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(table->LanguageLoad(file));
        g.LanguageTable = table;
        asked = false;
        messages.Clear();
        Factorial("5");
        ASSERT_TRUE(asked);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, words + target.string() + "\r\n" + reason);
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    }
    g.LanguageTable.reset();

    // A cancelled save dialog changes nothing.
    asked = false;
    messages.Clear();
    OnYield = [&](int) {
        frmProgress* p = Progress();
        if (!p || asked) return;
        asked = true;
        p->ChooseSaveFile = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
        QTest::mouseClick(p->findChild<QPushButton*>("cmdSaveCalc"), Qt::LeftButton);
        EXPECT_FALSE(panels.SavePending);
        EXPECT_EQ(panel->FuncCommand(), "");
    };
    Factorial("5");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(messages.Messages().empty());
}

// The save dialog opens where the last number file was (PastPath) when that folder is there, and
// in the data folder otherwise, where Number > Load saved calculation looks first.
TEST_F(ProgressWindowTest, TheSaveDialogOpensAtTheLastFolderOrTheDataFolder) {
    const auto last = data / "numbers";
    std::filesystem::create_directories(last);
    const struct {
        std::string pastPath;
        std::string opensAt;
    } cases[] = {
        {"", data.string()},
        {last.string(), last.string()},
        {(data / "gone").string(), data.string()},
    };
    for (const auto& c : cases) {
        g.PastPath = c.pastPath;
        std::string folder;
        bool asked = false;
        OnYield = [&](int) {
            frmProgress* p = Progress();
            if (!p || asked) return;
            asked = true;
            p->ChooseSaveFile = [&](const std::string&, const std::string&, const std::string& dir) {
                folder = dir;
                return std::string();
            };
            QTest::mouseClick(p->findChild<QPushButton*>("cmdSaveCalc"), Qt::LeftButton);
            QTest::mouseClick(p->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        };
        Factorial(kLongFactorial);
        EXPECT_TRUE(asked) << c.pastPath;
        EXPECT_EQ(folder, c.opensAt) << c.pastPath;
    }
}

TEST_F(ProgressWindowTest, HideGoesToTheTrayAndADoubleClickBringsBothWindowsBack) {
    CountRuns();
    enum { Start, Hidden, Restored } phase = Start;
    bool restoredActivation = false;
    OnYield = [&](int n) {
        frmProgress* p = Progress();
        if (!p) return;
        if (phase == Start && n >= 3) {
            QTest::mouseClick(p->findChild<QPushButton*>("cmdHids"), Qt::LeftButton);
            phase = Hidden;
            EXPECT_FALSE(p->isVisible());
            EXPECT_FALSE(window->isVisible());
            EXPECT_TRUE(panels.MainHiddenByProgress);
            EXPECT_TRUE(p->findChild<cTrayBadge*>("cstProgress")->InTray());
            ASSERT_FALSE(trayCalls.empty());
            EXPECT_EQ(trayCalls.front().op, "add");
        } else if (phase == Hidden) {
            // Hidden, the tray icon moves with the animation and carries the percentage.
            bool animated = false, tip = false;
            for (const TrayCall& c : trayCalls) {
                animated |= c.op == "modify" && (c.record.Flags & traybadge::kFlagIcon);
                tip |= c.op == "modify" && c.record.Tip.rfind("Вычислено: ", 0) == 0;
            }
            if (!animated || !tip) return;
            tray->Deliver(traybadge::kLeftDoubleClick);
            phase = Restored;
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(p->isVisible());
            EXPECT_FALSE(panels.MainHiddenByProgress);
            // The classic window keeps its icon in the tray until it unloads.
            EXPECT_TRUE(p->findChild<cTrayBadge*>("cstProgress")->InTray());
        } else if (phase == Restored && !restoredActivation) {
            // The re-activation has applied its texts and started nothing.
            restoredActivation = true;
            EXPECT_EQ(runs, 1);
        }
    };
    Factorial(kLongFactorial);
    EXPECT_EQ(phase, Restored);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(panels.DisplayText, Reference());
    ASSERT_FALSE(trayCalls.empty());
    EXPECT_EQ(trayCalls.back().op, "delete");
}

TEST_F(ProgressWindowTest, ARunThatEndsWhileHiddenShowsTheMainWindowAgain) {
    OnYield = [&](int n) {
        frmProgress* p = Progress();
        if (p && n == 3) QTest::mouseClick(p->findChild<QPushButton*>("cmdHids"), Qt::LeftButton);
    };
    Factorial(kLongFactorial);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(panels.MainHiddenByProgress);
    ASSERT_FALSE(trayCalls.empty());
    EXPECT_EQ(trayCalls.back().op, "delete");
}

TEST_F(ProgressWindowTest, WithoutANotificationAreaHideMinimisesInstead) {
    trayAvailable = false;
    bool checked = false;
    OnYield = [&](int n) {
        frmProgress* p = Progress();
        if (!p || n != 3) return;
        QTest::mouseClick(p->findChild<QPushButton*>("cmdHids"), Qt::LeftButton);
        // Nothing to come back from in a tray: both windows stay reachable.
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isMinimized());
        EXPECT_TRUE(p->isVisible());
        checked = true;
    };
    Factorial("40000");
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(ProgressWindowTest, ASecondCalculationCannotStartWhileOneRuns) {
    CountRuns();
    bool tried = false;
    OnYield = [&](int n) {
        frmProgress* p = Progress();
        if (tried || n < 3) return;
        tried = true;
        ASSERT_NE(p, nullptr);
        // Another activation of the window, and another progress window asked for.
        p->Form_Activate();
        panels.CalculationStart = "FIRST";
        window->ShowProgressWindow(*panel, 0);
        EXPECT_EQ(runs, 1);
        // Cancelled, the window is gone but the run is still on the stack: still no second run.
        p->cmdCancel_Click();
        EXPECT_TRUE(panels.CalculationRunning);
        panels.CalculationStart = "FIRST";
        window->ShowProgressWindow(*panel, 0);
        EXPECT_EQ(runs, 1);
    };
    Factorial("40000");
    EXPECT_TRUE(tried);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panels.CalculationRunning);
}

TEST_F(ProgressWindowTest, AnUnknownStartMarkerRunsNothingAndCloses) {
    CountRuns();
    panels.CalculationStart = "OTHER";
    window->ShowProgressWindow(*panel, 0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_EQ(panels.CalculationStart, "");
    EXPECT_FALSE(panels.CalculationRunning);
}

TEST_F(ProgressWindowTest, BarAndPercentage) {
    frmProgress p(g, panels, *panel, window.get());
    EXPECT_EQ(p.findChild<QLabel*>("lblProcent")->text(), "0%");
    EXPECT_EQ(p.findChild<QTimer*>("tmrMain")->interval(), 25);
    EXPECT_EQ(p.findChild<QTimer*>("tmrProgress")->interval(), 25);
    EXPECT_FALSE(p.findChild<QTimer*>("tmrProgress")->isActive());
    EXPECT_TRUE(p.findChild<QPushButton*>("cmdCancel")->isDefault());
    auto* bar = p.findChild<QProgressBar*>("prbCalc");
    EXPECT_EQ(bar->maximum(), 1000);

    // The label keeps its design caption while the bar stays at 0.
    p.tmrMain_Timer();
    p.tmrProgress_Timer();
    EXPECT_EQ(p.findChild<QLabel*>("lblProcent")->text(), "0%");
    const struct {
        float progress;
        int bar;
        const char* label;
    } cases[] = {{425, 425, "42.5%"}, {1000.5f, 425, "42.5%"}, {1000, 1000, "100%"}, {1, 1, "0.1%"}, {-5, 1, "0.1%"}};
    for (const auto& c : cases) {
        panel->func()->IndexCalculate(c.progress);
        p.tmrMain_Timer();
        p.tmrProgress_Timer();
        EXPECT_EQ(bar->value(), c.bar) << c.progress;
        EXPECT_EQ(p.findChild<QLabel*>("lblProcent")->text(), c.label) << c.progress;
    }
    // 57 ticks make one round of the animation.
    while (p.FrameCounter() != 0) p.tmrProgress_Timer();
    for (int i = 0; i < 57; ++i) p.tmrProgress_Timer();
    EXPECT_EQ(p.FrameCounter(), 0);
}

}  // namespace
