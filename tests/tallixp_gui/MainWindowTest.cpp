/*
 * Drives the classic window through a shared fixture and checks what the user would see or lose.
 * State goes in by clicks, typed keys, a direct write to DisplayText, or a small file dropped into
 * the data folder. It comes back through Shown(), which also moves the window on, so some tests
 * call it only for that effect or twice to prove that a text has settled. Further tests cover
 * layout, colours, shipped panels and languages, and the command line. Parameterised ones repeat a
 * calculation in each number mode and minimise a window of their own with and without a tray.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "MainWindowFixture.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "traybadge/RecordingTray.h"
#include "platform/Files.h"
#include "platform/LogSink.h"
#include "tallixp/dialogs/gui/frmColors.h"
#include "tallixp/gui/frmMain.h"

using namespace tallixp;
using namespace tallixp_test;

namespace {

TEST_F(MainWindowTest, ControlsAndGridSitWhereThePanelPutsThem) {
    // The object names are a contract: tests and other code can find these controls only by them.
    for (const char* name : {"txtResult", "hscResult", "sstMain", "fraViewPro", "fraMemory", "tmrMain", "txtMAct"})
        EXPECT_NE(window->findChild<QObject*>(name), nullptr) << name;
    auto* timer = window->findChild<QTimer*>("tmrMain");
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(Display()->isReadOnly());
    // Rows of 5: button 7 is row 1, column 2 (1170, 405 twips: 8 + 70, 27 pixels).
    EXPECT_EQ(Button(7)->pos(), QPoint(8 + 70, 27));
    EXPECT_EQ(Button(5)->pos(), QPoint(8, 27));
    EXPECT_EQ(Button(0)->pos(), QPoint(8, 0));
    // The grid steps by 35 by 27 pixels and a button is 33 by 25, which leaves a gap of 2 pixels
    // each way.
    EXPECT_EQ(Button(0)->size(), QSize(33, 25));
    EXPECT_EQ(window->findChildren<QObject*>("lblMem").size(), 2);
}

// The digits in the lists stand for their own buttons. kClear separates the two sums, so the
// second, 5 - 7, starts fresh and also covers a negative result.
TEST_F(MainWindowTest, PanelButtonsCalculate) {
    Click({1, 2, kPlus, 3, 0, kResult});
    EXPECT_EQ(Shown(), "42");
    Click({kClear, 5, kMinus, 7, kResult});
    EXPECT_EQ(Shown(), "-2");
}

TEST_F(MainWindowTest, TypedKeysDriveTheCalculator) {
    QTest::keyClicks(Display(), "12");
    EXPECT_EQ(Shown(), "12");
    // After the operator a new number begins, so the display shows 3 and not 123 or a running
    // total of 15. The sum appears only with the equals key.
    QTest::keyClicks(Display(), "+3");
    EXPECT_EQ(Shown(), "3");
    QTest::keyClicks(Display(), "0=");
    EXPECT_EQ(Shown(), "42");
    // The typed calculation stays in the history, for undo.
    EXPECT_GT(window->Panel()->HistoryItem()->Count(), 0u);
    QTest::keyClick(Display(), Qt::Key_Escape);
    EXPECT_EQ(Shown(), "0");
    // An unknown key is ignored and the next key still works.
    QTest::keyClicks(Display(), "q7");
    EXPECT_EQ(Shown(), "7");
    // The flag must be down again after the ignored key as well as after the handled one.
    EXPECT_FALSE(g.KeyBusy);
}

// Each value is read twice because the trimming must settle: a second pass may not take the zero
// from 0.5, the point from 5. or the only digit from 0.
TEST_F(MainWindowTest, DisplayTrimsLeadingZerosButKeepsATypedPoint) {
    panels.DisplayText = "0.5";
    EXPECT_EQ(Shown(), "0.5");
    EXPECT_EQ(Shown(), "0.5");
    panels.DisplayText = "5.";
    EXPECT_EQ(Shown(), "5.");
    EXPECT_EQ(Shown(), "5.");
    panels.DisplayText = "0";
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(Shown(), "0");
}

TEST_F(MainWindowTest, LongDisplayScrolls) {
    panels.DisplayText = std::string(100, '7');
    // 42 characters are shown at a time, so 100 digits leave 100 - 42 = 58 scroll positions.
    EXPECT_EQ(Shown().size(), 42);
    EXPECT_EQ(window->findChild<QScrollBar*>("hscResult")->maximum(), 58);
}

TEST_F(MainWindowTest, ResultHandedBackByAnotherProcessIsShownOnceAndTheFileTaken) {
    const QString file = QString::fromStdString((data / "calcs.ini").string());
    // With sh -c the first argument after the script becomes $0, so the path never has to be
    // quoted inside the script. The doubled backslashes leave \r\n for printf to turn into line
    // ends. The decimal comma in 12,5 must come out as a point.
    const int rc = QProcess::execute("/bin/sh", {"-c", "printf 'Type=FromPlugins\\r\\nResult=12,5\\r\\n' > \"$0\"", file});
    ASSERT_EQ(rc, 0);
    // The running timer takes it within a tick or two.
    for (int waited = 0; waited < 1000 && Display()->text() != "12.5"; waited += 10) QTest::qWait(10);
    EXPECT_EQ(Display()->text(), "12.5");
    EXPECT_FALSE(std::filesystem::exists(data / "calcs.ini"));
    EXPECT_EQ(Shown(), "12.5");
}

TEST_F(MainWindowTest, BadHandBacksAreTakenAndNeverShown) {
    // Four ways to be bad: a result that is no number, a key in the wrong case, a file cut off
    // inside the key, and an empty value.
    const char* bad[] = {"Type=FromPlugins\r\nResult=abc\r\n", "Type=FromPlugins\r\nresult=5\r\n",
                         "Type=FromPlugins\r\nResu", "Type=FromPlugins\r\nResult=\r\n"};
    for (const char* text : bad) {
        panels.DisplayText = "9";
        // Emptied for each case, so that each bad file has to leave its own log entry.
        logged.clear();
        Write("calcs.ini", text);
        EXPECT_EQ(Shown(), "9") << text;
        // The second read catches a value that would reach the display one tick late.
        EXPECT_EQ(Shown(), "9") << text;
        EXPECT_FALSE(std::filesystem::exists(data / "calcs.ini")) << text;
        EXPECT_FALSE(logged.empty()) << text;
    }
    // A bad file does not keep the next one out.
    Write("calcs.ini", "Type=FromPlugins\nResult=1E+3\n");
    // A good result is taken on one tick and displayed on the next, hence 9 first and then 1000.
    // The file also shows that bare \n line ends and an exponent are accepted.
    EXPECT_EQ(Shown(), "9");
    EXPECT_EQ(Shown(), "1000");
}

TEST_F(MainWindowTest, UnitHandBack) {
    panels.DisplayText = "10";
    // The third line names the kind of unit. With an unknown one the number stays at 10, but the
    // file is still removed and the refusal logged.
    Write("tunits.ini", "2\r\n0\r\nNOSUCH\r\n");
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(Shown(), "10");
    EXPECT_FALSE(std::filesystem::exists(data / "tunits.ini"));
    EXPECT_FALSE(logged.empty());

    // Ten slugs (a pound-force second squared per foot, 14.5939029372063648 kg) in grams, to the
    // factor's 15 digits.
    Write("tunits.ini", "2\r\n0\r\nMASS\r\n");
    // Called to let the window take the file; the converted value is then read from DisplayText.
    // 10 slugs are 145.939029372064 kg, so 145939.029372064 g, which is 6 digits before the point
    // and 9 after it.
    Shown();
    EXPECT_EQ(panels.DisplayText, "145939.029372064");
    EXPECT_FALSE(std::filesystem::exists(data / "tunits.ini"));

    // A unit number far outside the list must leave the value alone and still use up the file.
    Write("tunits.ini", "99999\r\n0\r\nMASS\r\n");
    panels.DisplayText = "3";
    EXPECT_EQ(Shown(), "3");
    EXPECT_EQ(Shown(), "3");
    EXPECT_FALSE(std::filesystem::exists(data / "tunits.ini"));
}

TEST_F(MainWindowTest, ClosingTheCurrentWindowEndsTheProgram) {
    // While WindowSwitching is off, a close is refused by the window and counted in exits instead.
    // With it on, the window really closes and the count stays at 1, since another window is
    // taking over.
    window->WindowSwitching = false;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(exits, 1);
    window->WindowSwitching = true;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(exits, 1);
}

TEST_F(MainWindowTest, PanelStopsAndStartsTheDisplayTimer) {
    auto* timer = window->findChild<QTimer*>("tmrMain");
    // Only calls with 0 as the first argument act on this timer. The call with 1 asks for a start
    // and must leave it stopped.
    panels.HostOrDefault().DisplayTimer(0, false);
    EXPECT_FALSE(timer->isActive());
    panels.HostOrDefault().DisplayTimer(1, true);
    EXPECT_FALSE(timer->isActive());
    panels.HostOrDefault().DisplayTimer(0, true);
    EXPECT_TRUE(timer->isActive());
}

// ---- every number mode, by buttons and by keys ----

class NumberModeTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    // The test library sets the parameter before it constructs the fixture, so GetParam() works
    // here. Global and PanelGlobals each hold a TypeNum, and both get the same value before the
    // test body runs.
    NumberModeTest() : MainWindowTest(false) {
        g.TypeNum = GetParam();
        panels.TypeNum = GetParam();
    }
};

TEST_P(NumberModeTest, TwelvePlusThirtyByButtonsAndByKeys) {
    Click({1, 2, kPlus, 3, 0, kResult});
    EXPECT_EQ(Shown(), "42");
    // Clears the button result, so that the 42 read below can come only from the typed keys.
    Click({kClear});
    QTest::keyClicks(Display(), "12+30=");
    EXPECT_EQ(Shown(), "42");
}

// Runs the calculation three times, once for each TypeNum value.
INSTANTIATE_TEST_SUITE_P(Modes, NumberModeTest, ::testing::Values(0, 1, 2));

class ExactModeTest : public MainWindowTest {
protected:
    // Fixes the mode at 1 in both places, since the test below asks for more digits than a double
    // can hold.
    ExactModeTest() : MainWindowTest(false) {
        g.TypeNum = 1;
        panels.TypeNum = 1;
    }
};

TEST_F(ExactModeTest, TwoToTheTwoHundredIsExact) {
    const std::string expected = "1606938044258990275541962092341162602522202993782792835301376";
    // The result has 61 digits, more than the 42 the display shows at once, so the full text is
    // compared in DisplayText. kStep is the button for the power that the ^ key types.
    Click({2, kStep, 2, 0, 0, kResult});
    Shown();
    EXPECT_EQ(panels.DisplayText, expected);
    Click({kClear});
    QTest::keyClicks(Display(), "2^200=");
    Shown();
    EXPECT_EQ(panels.DisplayText, expected);
}

// ---- layout ----

TEST_F(MainWindowTest, CollapsedWindowEndsBelowTheScrollBarAndTheFullOneBelowTheViews) {
    auto* scroll = window->findChild<QScrollBar*>("hscResult");
    auto* tabs = window->findChild<QWidget*>("sstMain");
    auto* memory = window->findChild<QWidget*>("fraMemory");
    // The full window ends below whichever reaches lower, the tabs or the memory frame. The margin
    // of 120 twips is 8 pixels at 15 twips each.
    const int full = std::max(tabs->y() + tabs->height(), memory->y() + memory->height()) + frmMain::Px(120);
    EXPECT_EQ(window->height(), full);
    Trigger("mnuMaxin");
    EXPECT_FALSE(window->FullView);
    EXPECT_EQ(window->height(), scroll->y() + scroll->height() + frmMain::Px(120));
    EXPECT_FALSE(tabs->isVisible());
    // The same menu item toggles both ways, and the second use must bring back exactly the first
    // height.
    Trigger("mnuMaxin");
    EXPECT_TRUE(window->FullView);
    EXPECT_EQ(window->height(), full);
    EXPECT_TRUE(tabs->isVisible());
}

TEST_F(MainWindowTest, WindowIsSizedToThePanel) {
    auto* tabs = window->findChild<QWidget*>("sstMain");
    // 5 columns of 35 pixels, 6 rows of 27, and the margins of the tab control.
    EXPECT_EQ(tabs->width(), 175 + frmMain::Px(400));
    EXPECT_EQ(tabs->height(), 162 + frmMain::Px(500));
    auto* memory = window->findChild<QWidget*>("fraMemory");
    // The sizes form a chain: the tabs follow from the grid, the memory frame from the tabs, the
    // window from the frame and the display from the window. When several of these checks fail,
    // look at the first.
    EXPECT_EQ(memory->x(), tabs->x() + tabs->width() + frmMain::Px(200));
    EXPECT_EQ(window->width(), memory->x() + memory->width() + frmMain::Px(120));
    EXPECT_EQ(Display()->width(), window->width() - frmMain::Px(100));
}

TEST_F(MainWindowTest, FunctionListHoldsThePromptAndEveryBuiltInName) {
    auto* list = window->findChild<QComboBox*>("cboMathFunction");
    ASSERT_NE(list, nullptr);
    // The prompt is entry 0 and 120 names follow, so entry n is the nth name.
    EXPECT_EQ(list->count(), 121);
    EXPECT_EQ(list->itemText(1), "log");
    EXPECT_EQ(list->itemText(100), "summincenn");
    EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(MainWindowTest, MemoryLabelShowsTheSignOfItsCell) {
    GroupPanel& p = *window->Panel();
    const struct {
        const char* cell;
        const char* stored;
        // Storing a cell strips the blanks and turns the comma into a point, so " 12,5 " is kept
        // as 12.5. The label is then M followed by the sign of the stored value.
        const char* label;
    } cases[] = {{"-0.5", "-0.5", "M-"}, {"0", "0", "M0"}, {" 12,5 ", "12.5", "M+"}};
    for (const auto& c : cases) {
        p.CurrentMemIndex(1);
        p.MemoryItem(1, c.cell);
        window->CheckMemory();
        EXPECT_EQ(p.MemoryItem(1), c.stored) << c.cell;
        EXPECT_EQ(MemLabel(1)->text(), c.label) << c.cell;
    }
}

TEST_F(MainWindowTest, ColoursComeFromTheSettings) {
    // The low byte is red, the reverse of the usual web order: 0x0000FF paints the button red and
    // 0xFF0000 makes the text blue. In order the five go to the button, the display's ground, the
    // main area, the display's text and the memory cells.
    g.Colors = {0x0000FF, 0xFFFFFF, 0x00FF00, 0xFF0000, 0x00FFFF};
    window->ApplyColors();
    EXPECT_EQ(Display()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(Display()->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(Button(0)->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_EQ(MemLabel(0)->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(window->findChild<QWidget*>("fraMemory")->palette().color(QPalette::Window), QColor(0, 255, 0));
}

// The shipped colours are system colours: each takes its colour from the desktop's palette, light
// or dark, also when the palette changes under the open window; a plain colour stays itself.
TEST_F(MainWindowTest, ShippedColoursFollowTheDesktopPalette) {
    // The palette belongs to the whole application, so it is kept here and put back on the last
    // line. The checks between are EXPECTs, which carry on after a failure and so still reach that
    // line.
    const QPalette before = QApplication::palette();
    // The three channels of each colour differ by a step or two, so swapped channels or a colour
    // from the wrong role show up.
    QPalette light(QColor(225, 226, 227), QColor(240, 241, 242));  // button, window
    light.setColor(QPalette::Base, QColor(255, 255, 254));
    light.setColor(QPalette::Text, QColor(1, 2, 3));
    QPalette dark(QColor(53, 54, 55), QColor(40, 41, 42));
    dark.setColor(QPalette::Base, QColor(30, 31, 32));
    dark.setColor(QPalette::Text, QColor(250, 251, 252));
    // The windows hear of a new palette through posted events.
    auto desktopTheme = [](const QPalette& p) {
        QApplication::setPalette(p);
        QCoreApplication::sendPostedEvents();
    };
    using Field = std::int32_t tallixp::ColorSettings::*;
    const struct {
        Field setting;
        std::function<QWidget*()> widget;
        QPalette::ColorRole role;      // painted on the widget
        QPalette::ColorRole from;      // taken from the desktop's palette
    } rows[] = {
        {&tallixp::ColorSettings::BGText, [&] { return Display(); }, QPalette::Base, QPalette::Base},
        {&tallixp::ColorSettings::LBText, [&] { return Display(); }, QPalette::Text, QPalette::Text},
        {&tallixp::ColorSettings::BGButton, [&] { return Button(0); }, QPalette::Button, QPalette::Button},
        {&tallixp::ColorSettings::Memory, [&] { return MemLabel(0); }, QPalette::Window, QPalette::Button},
        {&tallixp::ColorSettings::Main, [&] { return window.get(); }, QPalette::Window, QPalette::Button},
    };
    // Each row starts again from the shipped colours, which removes the plain colour the row
    // before it set.
    for (const auto& row : rows) {
        g.Colors = tallixp::ResetColors();
        window->ApplyColors();
        // ApplyColors is not called again between the two palettes, so the open window has to
        // follow the change by itself.
        for (const QPalette* desktop : {&light, &dark}) {
            desktopTheme(*desktop);
            EXPECT_EQ(row.widget()->palette().color(row.role), desktop->color(row.from)) << row.role;
        }
        // With red in the low byte, 0x563412 splits into red 0x12, green 0x34 and blue 0x56. It
        // must hold under both palettes.
        g.Colors.*row.setting = 0x563412;
        window->ApplyColors();
        for (const QPalette* desktop : {&light, &dark}) {
            desktopTheme(*desktop);
            EXPECT_EQ(row.widget()->palette().color(row.role), QColor(0x12, 0x34, 0x56)) << row.role;
        }
    }
    desktopTheme(before);
}

// ---- the shipped panels and languages ----

TEST_F(MainWindowTest, DefaultPanelLoadsAndThePanelsMenuChangesIt) {
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "Default", "standard.pnl");
    // Called without a panel, Form_Load opens the one named in the settings, so the name is saved
    // first.
    ASSERT_TRUE(window->Form_Load());
    EXPECT_EQ(window->Panel()->NameOf(), "Standard");
    std::vector<QAction*> items;
    // The items are picked by object name, so other entries in the menu do not shift the positions
    // used below.
    for (QAction* a : window->PopupMenu("mnuPanels")->actions())
        if (a->objectName() == "mnuPanelName") items.push_back(a);
    ASSERT_EQ(items.size(), 4u);
    // Scan order is name order: finance, scientific, standard, statistics.
    items[1]->trigger();
    // Choosing a panel also saves it as the default for the next start.
    EXPECT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "Default"),
              "scientific.pnl");
    EXPECT_NE(window->Panel()->NameOf(), "Standard");
    EXPECT_EQ(static_cast<int>(window->findChildren<QLabel*>("lblMem").size()), window->Panel()->MemCount());
    // Memory cell i sits at 425 * i twips, converted once: cell 3 at 85 px, not 3 * 28.
    int cell3 = -1;
    for (QLabel* l : window->findChildren<QLabel*>("lblMem")) {
        const int i = l->property("Index").toInt();
        EXPECT_EQ(l->y(), 425 * i / 15) << "cell " << i;
        if (i == 3) cell3 = l->y();
    }
    EXPECT_EQ(cell3, 85);
}

TEST_F(MainWindowTest, ShippedLanguageFilesHoldTheSameTexts) {
    auto en = Language("english.lng");
    auto ru = Language("russian.lng");
    EXPECT_EQ(en->EngCaption(), "English");
    EXPECT_EQ(ru->EngCaption(), "Russian");
    EXPECT_GE(en->MainTexts()->Count(), 34u);
    EXPECT_EQ(en->MainTexts()->Count(), ru->MainTexts()->Count());
    EXPECT_EQ(en->MainMenu()->Count(), ru->MainMenu()->Count());
    // These collections count from 1. Only the keys are compared, position by position, since the
    // texts differ between languages.
    for (std::size_t i = 1; i <= en->MainMenu()->Count(); ++i)
        EXPECT_EQ(en->MainMenu()->Key(static_cast<long long>(i)), ru->MainMenu()->Key(static_cast<long long>(i)));
    for (const char* key : {"SaveCalc", "CalcToSave", "gridpad_noexist", "program_noexist", "file_cannotopen"}) {
        EXPECT_NE(en->Messages()->Item(key), nullptr) << key;
        EXPECT_NE(ru->Messages()->Item(key), nullptr) << key;
    }
    // The machine settings name the English table as the default.
    std::ifstream hive(std::string(TALLIX_SOURCE_RESOURCES) + "/HKEY_LOCAL_MACHINE.reg");
    // The extra brackets round the first iterator keep the line from being read as the declaration
    // of a function.
    const std::string text((std::istreambuf_iterator<char>(hive)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Default\"=\"english.lng\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(std::string(TALLIX_SOURCE_RESOURCES) + "/Languages/english.lng"));
}

// ---- the command line ----

TEST_F(MainWindowTest, CommandLineNumberFileThatDoesNotExistIsReportedAndNotCreated) {
    // A missing file gives one message that names it, and the pending mark is cleared even though
    // nothing was opened.
    window->Form_Initialize("/home/user/numbers.num");
    EXPECT_FALSE(window->CommandLinePending);
    EXPECT_FALSE(std::filesystem::exists("/home/user/numbers.num"));
    EXPECT_FALSE(panels.ResumeCommandLineCalc);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("/home/user/numbers.num"), std::string::npos);

    messages.Clear();
    // The ending is matched without regard to case. This file does not have to exist for the
    // resume mark to be set, and no message is given.
    window->Form_Initialize("/home/user/RUN.SMC");
    EXPECT_TRUE(panels.ResumeCommandLineCalc);
    EXPECT_TRUE(messages.Messages().empty());
    // Quotes round the name: not a saved calculation by its last three characters.
    panels.ResumeCommandLineCalc = false;
    // The closing quote is part of the text, so its last three characters are m, c and the quote.
    // It is then handled like any other file name and reported.
    window->Form_Initialize("\"/home/user/run.smc\"");
    EXPECT_FALSE(panels.ResumeCommandLineCalc);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// ---- the notification area ----

class TrayTest : public ::testing::TestWithParam<bool> {};

TEST_P(TrayTest, MinimisedWindowHidesOnlyWhereTheTrayCanBringItBack) {
    const bool available = GetParam();
    std::vector<traybadge_test::TrayCall> calls;
    // The factory must be in place before a window makes its badge. The call hands back the old
    // factory, which is kept for the end of the test.
    auto old = traybadge::cTrayBadge::SetBackendFactory([&](traybadge::cTrayBadge&) {
        return std::make_unique<traybadge_test::RecordingTray>(calls, available);
    });
    {
        ScopedPanelEnvironment env;
        Global g;
        PanelGlobals panels;
        panels.Settings = env.settings;
        frmMain w(g, panels);
        w.EndProcess = [] {};
        auto panel = std::make_shared<GroupPanel>(panels);
        auto digit = std::make_shared<ButtonItem>();
        digit->ActionName("Text.Add 1");
        panel->AddButton(digit, 0, 0);
        w.Form_Load(panel);
        w.show();
        g.MinTray = true;
        w.showMinimized();
        // The move to the tray is done on a tick, so one is run by hand after minimising.
        w.tmrMain_Timer();
        auto* badge = w.findChild<traybadge::cTrayBadge*>("cstMain");
        ASSERT_NE(badge, nullptr);
        // Qt counts a minimised window as visible. Without a tray it must stay that way, or the
        // user would have no means of getting it back.
        EXPECT_EQ(w.isVisible(), !available);
        EXPECT_EQ(badge->InTray(), available);
        if (available) {
            // Button 2 leaves the window hidden; button 1 shows it again and takes the badge out
            // of the tray.
            emit badge->MouseDown(2, 0);
            EXPECT_FALSE(w.isVisible());
            emit badge->MouseDown(1, 0);
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(badge->InTray());
        }
    }
    // Put back only after the inner block has destroyed the window and its recording tray, so
    // later tests get the former backend.
    traybadge::cTrayBadge::SetBackendFactory(std::move(old));
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayTest, ::testing::Bool());

}  // namespace
