// The skinned main window's panels, memory cells, keyboard, picture toolbar, pages and texts.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QDialog>
#include <fstream>
#include <set>

#include "SkinnedWindowFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "platform/EventLoop.h"

using namespace tallixp;
using tallixp_test::SkinnedWindowTest;

namespace {

class SkinnedPanelTest : public SkinnedWindowTest {
protected:
    // Commands run for real: every modal window they open is closed as soon as it shows.
    static std::unique_ptr<QTimer> CloseDialogsAsTheyShow() {
        // A modal dialog blocks the test inside its own event loop, and that loop still delivers
        // this timer. The caller must keep the returned pointer for as long as dialogs may open,
        // since destroying the timer stops the closing.
        auto closer = std::make_unique<QTimer>();
        QObject::connect(closer.get(), &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            // Rejecting ends a dialog the way Cancel does, so a command waiting for its result
            // returns without going ahead.
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else if (w) w->close();
        });
        closer->start(5);
        return closer;
    }
    void Type(const QString& keys) {
        // The keys go to the window itself and not to a box on it. toLatin1 turns a character
        // outside Latin-1 into 0, so this suits plain digits, signs and letters.
        for (QChar c : keys) QTest::keyClick(window.get(), c.toLatin1());
    }
    std::vector<imagectl::ImageXButton*> Toolbar() {
        std::vector<imagectl::ImageXButton*> out;
        for (auto* b : window->findChildren<imagectl::ImageXButton*>("imxToolbar"))
            if (!b->isHidden()) out.push_back(b);
        // findChildren gives no promise about position, so the buttons are sorted from left to
        // right. Tests rely on this when they match button i with ToolbarKeys()[i].
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        return out;
    }
    // A toolbar file of the user's own, its buttons' picture p.png in its folder "pics".
    void UseOwnToolbar(const char* name, const std::string& xml) {
        const std::filesystem::path own = platform::DataDir() / "Settings";
        std::filesystem::create_directories(own / "Toolbar" / "pics");
        // Overwriting lets a test call this helper again in the same folder without an exception
        // from the copy.
        std::filesystem::copy_file(std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Toolbar" / "Print.png",
                                   own / "Toolbar" / "pics" / "p.png", std::filesystem::copy_options::overwrite_existing);
        // The folder comes from the settings and the file name from g.ToolbarFile, so both must be
        // set before LoadToolbars. The window must already be open, because the toolbar is
        // reloaded in place.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings", "", own.string());
        std::ofstream(own / "Toolbar" / name) << xml;
        g.ToolbarFile = name;
        window->LoadToolbars();
        // Messages from the loading are dropped, so the test sees just those of its own steps.
        messages.Clear();
    }
    void UseLanguage(const char* file) {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        // The table is created after the folder has been saved, and the window after the table: a
        // caller must use this helper before Open for the texts to come from the chosen language.
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad(file));
    }
};

// The same sum, 12+30, is entered by mouse and then by keyboard in each mode, with a new window
// for each way of entry.
TEST_F(SkinnedPanelTest, ButtonsAndKeysCalculateInEveryNumberMode) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        g.TypeNum = mode;
        panels.TypeNum = mode;
        panels.DisplayText.clear();
        Open();
        for (const char* c : {"1", "2", "+", "3", "0", "="}) Press(c);
        EXPECT_EQ(Shown(), "42");
        window.reset();
        // The display text and the pending flag live in panels, which outlives the window. Without
        // this reset the second sum would start from the 42 of the first.
        panels.DisplayText.clear();
        panels.NewNumberPending = false;
        Open();
        Type("12+30=");
        EXPECT_EQ(Shown(), "42");
        window.reset();
    }
    // Any message raised in the three modes fails the test, and its title and text are put in the
    // report.
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

TEST_F(SkinnedPanelTest, MemoryLabelsShowTheSignOfTheirCell) {
    Open();
    GroupPanel& p = *window->Panel();
    struct Case {
        const char* cell;
        const char* stored;
        const char* label;
    };
    // A negative cell gives M-, zero gives M0 and a positive one M+. The last case also covers
    // clean-up on storing: " 1,5" loses its blank, its comma becomes a point, and the cell then
    // holds "1.5".
    for (const Case& c : {Case{"-2", "-2", "M-"}, Case{"0", "0", "M0"}, Case{"3.5", "3.5", "M+"},
                          Case{" 1,5", "1.5", "M+"}}) {
        p.CurrentMemIndex(1);
        p.MemoryItem(1, c.cell);
        // The cell was written directly and not through the window, so the labels are brought up
        // to date by hand.
        window->CheckMemory();
        EXPECT_EQ(p.MemoryItem(1), c.stored);
        const auto labels = window->findChildren<QLabel*>("lblMem");
        // The labels share one object name and are told apart by their Index property, which is
        // the number of their cell.
        auto it = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->property("Index") == 1; });
        ASSERT_NE(it, labels.end());
        EXPECT_EQ((*it)->text().toStdString(), c.label) << c.cell;
        // A click on the label shows its cell.
        panels.DisplayText = "9";
        QTest::mouseClick(*it, Qt::LeftButton);
        EXPECT_EQ(panels.DisplayText, c.stored);
    }
    p.CurrentMemIndex(0);
    // The right button also selects the cell, here moving the index from 0 to 2. It brings up the
    // memory menu too, which is hidden again below so that it does not stay open over later tests.
    window->lblMem_MouseDown(2, Qt::RightButton);
    EXPECT_EQ(p.CurrentMemIndex(), 2);
    menu.mnuMemLists()->hide();
}

TEST_F(SkinnedPanelTest, ThePanelsMenuListsValidPanelsAndABadOneKeepsTheCurrentPanel) {
    // A panel folder of this test's own, so the shipped panels stay untouched.
    const std::filesystem::path own = platform::DataDir() / "MyPanels";
    std::filesystem::create_directories(own);
    for (const char* f : {"standard.pnl", "scientific.pnl"})
        std::filesystem::copy_file(std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Panels" / f, own / f);
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "", own.string());
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", "standard.pnl");
    Open();
    ASSERT_EQ(PanelFolder(*env.settings), own);
    const std::size_t shipped = window->PanelMenuFiles().size();
    // The second entry of the list is used further down, so there must be at least two.
    ASSERT_GE(shipped, 2u);
    const std::string folder = PanelFolder(*env.settings).string();
    std::ofstream(folder + "/broken.pnl") << "not a panel\n";
    // Two rebuilds in a row show that old entries are removed first: a menu that merely appended
    // would hold twice the files.
    window->LoadPanelsMenu();
    window->LoadPanelsMenu();
    // Rebuilt each time, with the valid panels only.
    EXPECT_EQ(window->PanelMenuFiles().size(), shipped);
    // The menu may hold other actions besides the panels, so entries are counted by their object
    // name.
    int entries = 0;
    for (QAction* a : menu.mnuPanelsName()->actions())
        if (a->objectName() == QLatin1String("mnuPanelsName")) ++entries;
    EXPECT_EQ(entries, static_cast<int>(shipped));

    // A panel that goes bad after the menu was built: the message, and the current panel stays.
    const GroupPanel* before = window->Panel();
    const std::string chosen = window->PanelMenuFiles()[1];
    // The file is emptied and spoilt without rebuilding the menu, so its entry is still listed and
    // the fault comes to light when the panel is chosen.
    std::ofstream(chosen, std::ios::trunc) << "not a panel\n";
    messages.Clear();
    EXPECT_FALSE(window->ChangePanel(1));
    // The same object, not an equal copy: the new panel must prove readable before the old one is
    // given up.
    EXPECT_EQ(window->Panel(), before);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(exits, 0);
    // The buttons on the window must still belong to a working panel after the refused change.
    for (const char* c : {"1", "2", "+", "3", "0", "="}) Press(c);
    EXPECT_EQ(Shown(), "42");
}

TEST_F(SkinnedPanelTest, ChangingThePanelBuildsItsButtonsAndNotesTheDefault) {
    Open();
    const auto files = window->PanelMenuFiles();
    // The entry is looked up by name, so the test does not depend on the order in which the folder
    // is listed.
    auto it = std::find_if(files.begin(), files.end(),
                           [](const std::string& f) { return f.find("scientific") != std::string::npos; });
    ASSERT_NE(it, files.end());
    ASSERT_TRUE(window->ChangePanel(static_cast<int>(it - files.begin())));
    // The default is noted as a bare file name; the folder is a setting of its own.
    EXPECT_EQ(DefaultPanelName(*env.settings), "scientific.pnl");
    // UpperButton is the highest index, counted from 0, so a panel with an upper index of 19 has
    // 20 buttons. Buttons left over from the previous panel would make the count too high.
    EXPECT_EQ(window->findChildren<imagebtn::ImageButton*>("imbButtons").size(),
              static_cast<qsizetype>(window->Panel()->UpperButton() + 1));
    EXPECT_EQ(window->findChildren<QLabel*>("lblMem").size(), window->Panel()->MemCount());
    for (const char* c : {"1", "2", "+", "3", "0", "="}) Press(c);
    EXPECT_EQ(Shown(), "42");
}

TEST_F(SkinnedPanelTest, ShortcutKeysRunTheirCommands) {
    Open();
    std::vector<QString> ran;
    // Commands are recorded by name as they run. The list is captured by reference and must
    // outlive the last command of the window.
    window->CommandRan = [&](const QString& name) { ran.push_back(name); };
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* command;
    };
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, "mnuCHM1"},         {Qt::Key_F5, Qt::ControlModifier, "mnuRunScript"},
        {Qt::Key_B, Qt::ControlModifier, "mnuMemoryClear"}, {Qt::Key_C, Qt::ControlModifier, "mnuCopy1"},
        {Qt::Key_E, Qt::ControlModifier, "mnuXResult1"}, {Qt::Key_F, Qt::ControlModifier, "mnuCalcS1"},
        {Qt::Key_M, Qt::ControlModifier, "mnuManticeInput"}, {Qt::Key_N, Qt::ControlModifier, "mnuMoreCalc1"},
        // RULED: Ctrl+P prints, Ctrl+Q the number information and Ctrl+F5 runs a script function,
        // in both windows.
        {Qt::Key_O, Qt::ControlModifier, "mnuOpen1"},    {Qt::Key_P, Qt::ControlModifier, "mnuPrint"},
        {Qt::Key_R, Qt::ControlModifier, "mnuMoreAct1"}, {Qt::Key_S, Qt::ControlModifier, "mnuSave1"},
        {Qt::Key_T, Qt::ControlModifier, "mnuOptions1"}, {Qt::Key_V, Qt::ControlModifier, "mnuPaste1"},
        {Qt::Key_W, Qt::ControlModifier, "mnuGraphicBuild1"}, {Qt::Key_X, Qt::ControlModifier, "mnuCut1"},
        {Qt::Key_F1, Qt::ControlModifier, "mnuAbout1"},
        // RULED: every key the skinned menu shows beside an item runs that item, as in the
        // classic window (Ctrl+L and Ctrl+Q too).
        {Qt::Key_L, Qt::ControlModifier, "mnuLanguages"}, {Qt::Key_Q, Qt::ControlModifier, "mnuNumProperties"},
        {Qt::Key_Z, Qt::ControlModifier, "mnuCancel"},   {Qt::Key_Y, Qt::ControlModifier, "mnuRedo"},
    };
    // The program launches of the table must not start anything here.
    g.ProgramFolder = platform::DataDir() / "no-programs";
    const auto closer = CloseDialogsAsTheyShow();
    // The keys go to the display box, the hard case: a Qt line edit has its own handling of keys
    // such as Ctrl+C, Ctrl+V and Ctrl+Z, and the window's command must still be the one that runs.
    auto* display = Child<QLineEdit>("txtResult");
    for (const Case& c : cases) {
        ran.clear();
        QTest::keyClick(display, c.key, c.mods);
        // Exactly one: a key known both to the shortcut table and to a menu item must not run its
        // command twice. The assertion also guards the access to ran[0].
        ASSERT_EQ(ran.size(), 1u) << c.command;
        EXPECT_EQ(ran[0].toStdString(), c.command);
    }
    // Other modifiers, and keys neither in the table nor shown in the menu, run nothing.
    ran.clear();
    // Modifiers must match exactly: Ctrl+C is in the table, and with Shift added it is no
    // shortcut. F5 likewise counts just with Ctrl.
    QTest::keyClick(display, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(display, Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(display, Qt::Key_F2);
    QTest::keyClick(display, Qt::Key_F5);
    QTest::keyClick(display, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(ran.empty());
    messages.Clear();
    // Ctrl and C copies the display through the menu form.
    panels.DisplayText = "1234";
    QTest::keyClick(display, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1234");
}

TEST_F(SkinnedPanelTest, AHeldKeyRunsItsShortcutOnce) {
    Open();
    ASSERT_EQ(window->ViewMode(), 0);
    // Held F3: the key repeats, the view changes once.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    // The last argument marks the event as an automatic repeat. Some platforms report a held key
    // as pairs of release and press, both marked so, which is why the repeated releases are sent
    // as well.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier, QString(), true);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
    auto* display = Child<QLineEdit>("txtResult");
    QApplication::sendEvent(display, &down);
    // With the first press the window sees four presses. If the marked releases counted as real
    // ones, each pair would change the view again.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendEvent(display, &repeatUp);
        QApplication::sendEvent(display, &repeat);
    }
    QApplication::sendEvent(display, &up);
    // One step on from mode 0, for the whole time the key was held.
    EXPECT_EQ(window->ViewMode(), 1);
    EXPECT_FALSE(window->ButtonPress(114));
    window->ChangeViewMode();
    window->ChangeViewMode();
}

TEST_F(SkinnedPanelTest, TypedKeysBackspaceAndPoints) {
    Open();
    Type("12.5");
    EXPECT_EQ(Shown(), "12.5");
    // Backspace takes off one character, so "12.5" becomes "12." and the point stays at the end.
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    EXPECT_EQ(panels.DisplayText, "12.");
    // The point is still there: a second one is refused.
    Type(".7");
    EXPECT_EQ(panels.DisplayText, "12.7");
    // A letter with no meaning for the panel leaves the number as it is.
    Type("q");
    EXPECT_EQ(panels.DisplayText, "12.7");
    window.reset();
    // The display text outlives the window and must be cleared for the case that follows:
    // Backspace with nothing to delete.
    panels.DisplayText.clear();
    Open();
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    EXPECT_EQ(panels.DisplayText, "");
    Type("7*8=");
    EXPECT_EQ(Shown(), "56");
}

TEST_F(SkinnedPanelTest, KeysOnThePagesStayWithThePages) {
    Open();
    // A known value in the calculator, so that any key leaking through from the page would show up
    // as a longer number.
    panels.DisplayText = "5";
    window->imbPages_Click(1);
    auto* formula = Child<QLineEdit>("txtMAct");
    formula->clear();
    // Focus decides where typed keys belong: with the cursor in the formula box, "2+3" is text
    // there and no sum on the panel.
    formula->setFocus();
    QTest::keyClicks(formula, "2+3");
    EXPECT_EQ(formula->text(), "2+3");
    EXPECT_EQ(panels.DisplayText, "5");
    // Back on page 0 the keys reach the calculator again, and the 7 is added to the untouched 5.
    window->imbPages_Click(0);
    Type("7");
    EXPECT_EQ(panels.DisplayText, "57");
}

TEST_F(SkinnedPanelTest, EachShippedSkinBuildsItsToolbar) {
    for (const char* skin : {"VistaSkin", "Graphite", "Classic"}) {
        SCOPED_TRACE(skin);
        Open(skin);
        const auto buttons = Toolbar();
        // Also keeps buttons.back() and buttons[0] below from reading an empty list.
        ASSERT_GE(buttons.size(), 15u);
        // The whole strip fits inside the window, above the display.
        EXPECT_LE(buttons.back()->geometry().right(), window->width()) << skin;
        EXPECT_LE(buttons.back()->geometry().bottom(), Child<QLineEdit>("txtResult")->y()) << skin;
        ASSERT_EQ(window->ToolbarKeys().size(), buttons.size());
        // A set drops duplicates, so equal sizes mean that no key occurs twice.
        std::set<std::string> keys(window->ToolbarKeys().begin(), window->ToolbarKeys().end());
        EXPECT_EQ(keys.size(), buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_FALSE(imagectl::PixmapOf(buttons[i]->Core().BackPicture()).isNull()) << i;
            EXPECT_EQ(buttons[i]->y(), buttons[0]->y());
            // The left edges advance in even steps of 375 and 12 twips, each converted to pixels
            // by itself.
            if (i > 0) EXPECT_EQ(buttons[i]->x() - buttons[i - 1]->x(), imagectl::Px(375) + imagectl::Px(12));
        }
        window.reset();
    }
}

TEST_F(SkinnedPanelTest, ToolbarKeysRunTheirCommandsAndANewFileItsOwn) {
    Open();
    std::vector<QString> ran;
    window->CommandRan = [&](const QString& name) { ran.push_back(name); };
    g.ProgramFolder = platform::DataDir() / "no-programs";
    const auto closer = CloseDialogsAsTheyShow();
    auto buttons = Toolbar();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ran.clear();
        QTest::mouseClick(buttons[i], Qt::LeftButton, {}, buttons[i]->rect().center());
        // One click runs one command, for each button of the shipped bar. The key is printed on
        // failure because the index alone says little.
        ASSERT_EQ(ran.size(), 1u) << window->ToolbarKeys()[i];
    }
    messages.Clear();
    // A toolbar file of the user's own, with two buttons.
    UseOwnToolbar("two.xml", "<bar folder=\"pics\"><b name=\"Print\" file=\"p.png\"/><b name=\"print\" file=\"p.png\"/></bar>");
    ASSERT_EQ(window->ToolbarKeys(), (std::vector<std::string>{"Print", "print"}));
    // Fetched again, since loading the new file replaced the buttons and the old pointers must not
    // be used.
    buttons = Toolbar();
    ASSERT_EQ(buttons.size(), 2u);
    ran.clear();
    QTest::mouseClick(buttons[0], Qt::LeftButton, {}, buttons[0]->rect().center());
    QTest::mouseClick(buttons[1], Qt::LeftButton, {}, buttons[1]->rect().center());
    // Two clicks, one command: the click on the button without a command passes silently.
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], "mnuPrint");
    EXPECT_FALSE(window->ToolbarsVisible());
    // Asking for the bars to be shown changes nothing here, and the answer stays false.
    window->ToolbarsVisible(true);
    EXPECT_FALSE(window->ToolbarsVisible());
}

// RULED: the trigonometric calculator and the 3D graph start mathtools with switches that open no
// window: their buttons are shown disabled and take no click.
TEST_F(SkinnedPanelTest, ButtonsThatWouldOpenNoWindowAreDisabled) {
    Open();
    std::vector<QString> ran;
    // Installed before the new bar is loaded; the hook belongs to the window and stays in force
    // when the toolbar is replaced.
    window->CommandRan = [&](const QString& name) { ran.push_back(name); };
    UseOwnToolbar("three.xml", "<bar folder=\"pics\"><b name=\"Trig\" file=\"p.png\"/>"
                               "<b name=\"3DGraph\" file=\"p.png\"/><b name=\"Print\" file=\"p.png\"/></bar>");
    const auto buttons = Toolbar();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_TRUE(buttons[2]->isEnabled());
    // The disabled picture is the greyed one.
    EXPECT_NE(imagectl::PixmapOf(buttons[0]->Core().BackPicture()).toImage(),
              imagectl::PixmapOf(buttons[2]->Core().BackPicture()).toImage());
    const auto closer = CloseDialogsAsTheyShow();
    // The disabled buttons are clicked too. Qt delivers no mouse click to a disabled widget, so
    // Print is left as the one command that runs.
    for (auto* b : buttons) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], "mnuPrint");
}

TEST_F(SkinnedPanelTest, TabsAndPagesStandByThePanel) {
    // Set before Open, because the tabs are laid out while the window loads.
    g.PageOrientationUp = false;
    Open();
    const auto tabs = window->findChildren<imagectl::ImageXButton*>("imbPages");
    ASSERT_EQ(tabs.size(), 3);
    // Finds a tab by its Index property, as the order of the children is not promised. The cast on
    // the last line gives both returns the same type, which the lambda needs to deduce its own.
    auto tab = [&](int i) {
        for (auto* t : tabs)
            if (t->property("Index").toInt() == i) return t;
        return static_cast<imagectl::ImageXButton*>(nullptr);
    };
    GroupPanel& p = *window->Panel();
    // The panel's height in pixels: its number of grid rows times the grid step, which is kept as
    // text and hence goes through Val.
    const double rows = p.HeightPanel() * platform::Val(p.GridSize().Y());
    auto* first = window->findChildren<imagebtn::ImageButton*>("imbButtons")[0];
    // The tabs start where the buttons end: 1800 twips from the top plus the panel's height at 15
    // twips a pixel. Ten rows of 30 pixels make 300, so the tabs would stand at 1800 + 4500 = 6300
    // twips.
    EXPECT_EQ(tab(0)->y(), imagectl::Px(static_cast<float>(1800 + 15 * rows)));
    EXPECT_EQ(tab(0)->x(), first->x());
    // 2000 twips each, or narrower so that the three stop short of the memory cells.
    EXPECT_LE(tab(0)->width(), imagectl::Px(2000));
    // The tabs touch each other and share one width, so each position follows from the first tab.
    EXPECT_EQ(tab(1)->x(), tab(0)->x() + tab(0)->width());
    EXPECT_EQ(tab(2)->x(), tab(0)->x() + 2 * tab(0)->width());
    EXPECT_LT(tab(2)->geometry().right(), Child<QWidget>("fraMemory")->x());
    EXPECT_EQ(window->CurrentPage(), 0);
    auto* calc = Child<QWidget>("fraCalculations");
    auto* trig = Child<QWidget>("fraTrigonometry");
    QTest::mouseClick(tab(2), Qt::LeftButton, {}, tab(2)->rect().center());
    EXPECT_EQ(window->CurrentPage(), 2);
    EXPECT_TRUE(trig->isVisible());
    EXPECT_FALSE(calc->isVisible());
    // A page covers the buttons, starting at the corner of the first one.
    EXPECT_EQ(trig->pos(), first->pos());
    // At least the defined width, and wide enough that no button shows beside a page, short of the cells.
    const float w = 15 * platform::Val(p.GridSize().x()) * (p.WidthPanel() - 0.8f) + 480;
    EXPECT_GE(calc->width(), imagectl::Px(w));
    for (auto* b : window->findChildren<imagebtn::ImageButton*>("imbButtons"))
        EXPECT_LE(b->geometry().right(), calc->geometry().right());
    EXPECT_LT(calc->geometry().right(), Child<QWidget>("fraMemory")->x());
    // Every box of both pages lies inside its frame.
    for (QWidget* frame : {calc, trig})
        for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(frame->rect().contains(c->geometry())) << c->objectName().toStdString();
}

TEST_F(SkinnedPanelTest, TabsAboveMoveTheButtonsOnceHoweverOftenLaidOut) {
    g.PageOrientationUp = true;
    Open();
    auto* first = window->findChildren<imagebtn::ImageButton*>("imbButtons")[0];
    // The position after the first layout. Repeated layouts must start from a fixed base, for
    // adding the height of the tabs to the current position would push the buttons down each time.
    const int y = first->y();
    window->ChangePageView();
    window->ChangePageView();
    EXPECT_EQ(first->y(), y);
    const auto tabs = window->findChildren<imagectl::ImageXButton*>("imbPages");
    // From the top: 1800 twips, then the tabs, then a gap of 200 twips, then the buttons.
    EXPECT_EQ(y, imagectl::Px(1800) + tabs[0]->height() + imagectl::Px(200));
}

TEST_F(SkinnedPanelTest, TheFormulaPageInsertsFunctionsAndCalculates) {
    // Added before Open, which fills the list of functions from these names.
    g.FunctionNames.Add("sin");
    Open();
    window->imbPages_Click(1);
    auto* formula = Child<QLineEdit>("txtMAct");
    auto* list = Child<QComboBox>("cboMathFunction");
    const int sin = list->findText("sin");
    ASSERT_GT(sin, 0);
    formula->setText("1+2");
    // The cursor stands between "1+" and "2". With nothing selected the function goes in there
    // with empty brackets, and the text after the cursor is kept: "1+sin()2".
    formula->setCursorPosition(2);
    list->setCurrentIndex(sin);
    window->cboMathFunction_Click();
    EXPECT_EQ(formula->text(), "1+sin()2");
    formula->setText("x+1");
    // With "x" selected the function is put around it instead, giving "sin(x)+1".
    formula->setSelection(0, 1);
    window->cboMathFunction_Click();
    EXPECT_EQ(formula->text(), "sin(x)+1");
    // A new layout does not repeat the list.
    const int entries = list->count();
    window->PropertyPageLoad();
    EXPECT_EQ(list->count(), entries);

    formula->setText("12+30");
    window->cmdCalc_Click();
    EXPECT_EQ(panels.DisplayText, "42");
    EXPECT_FALSE(window->Busy);
    // An unclosed bracket: the user gets a message, and Busy must be taken back on this path too,
    // since a flag left set would outlast the failed run.
    formula->setText("(1+");
    window->cmdCalc_Click();
    EXPECT_FALSE(messages.Messages().empty());
    EXPECT_FALSE(window->Busy);
    messages.Clear();
}

TEST_F(SkinnedPanelTest, TheFormulaPagePressedAgainWhileItCalculatesGoesOnWithItsRun) {
    Open();
    window->imbPages_Click(1);
    // Every look at the clock is 30 ms on, so the engine pauses at each of its pause points and
    // lets the events run; at the first one the formula page is pressed again.
    std::uint32_t now = 0;
    auto oldClock = platform::SetClock([&] { return now += 30; });
    int pressed = 0;
    auto oldHook = platform::SetYieldHook([&] {
        // Runs inside the outer cmdCalc_Click. Only the first pause presses again; pressing at
        // each one could nest calls without end.
        if (pressed++ == 0) window->cmdCalc_Click();
    });
    g.TypeNum = 1;
    // The quotient is 3000 * 2999 = 8997000, a short result from two long calculations that give
    // the engine time to pause.
    Child<QLineEdit>("txtMAct")->setText("factorial(3000)/factorial(2998)");
    window->cmdCalc_Click();
    // The hook and the clock refer to local variables, so the old ones are put back before the
    // test ends.
    platform::SetYieldHook(std::move(oldHook));
    platform::SetClock(std::move(oldClock));
    // Without a single pause the second press would never have happened, and the checks below
    // would prove nothing.
    ASSERT_GT(pressed, 0);
    EXPECT_EQ(panels.DisplayText, "8997000");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(window->Busy);
}

TEST_F(SkinnedPanelTest, TheTrigonometryPageConvertsIntoEmptyBoxesOnly) {
    Open();
    window->imbPages_Click(2);
    auto* unit = Child<QComboBox>("cboTrigAngle");
    auto* radians = Child<QLineEdit>("txtRadians");
    // Entry 1 of the unit box means degrees and entry 0 radians. Changing the entry converts the
    // angle into the boxes of the new unit.
    unit->setCurrentIndex(1);
    Child<QLineEdit>("txtGrade")->setText("90");
    Child<QLineEdit>("txtMinute")->setText("30");
    std::int32_t kind = 0;
    // Thirty minutes are half a degree, so 90 and 30 are read as 90.5.
    EXPECT_EQ(window->GetTrigAngle(kind), "90.5");
    EXPECT_EQ(kind, numcore::fvDegreez);
    unit->setCurrentIndex(0);
    // 90.5 * pi / 180 = 1.579523, written because the radians box was still empty.
    EXPECT_EQ(radians->text(), "1.579523");
    EXPECT_FALSE(radians->isHidden());

    radians->setText("1");
    // The degree boxes must be empty, or the change of unit would leave their old 90 and 30 in
    // place.
    for (const char* b : {"txtGrade", "txtMinute", "txtSecund", "txtMiliSecund"}) Child<QLineEdit>(b)->clear();
    unit->setCurrentIndex(1);
    // One radian is 57.29578 degrees. The whole part is 57; 0.29578 * 60 = 17.7468 gives 17
    // minutes, and 0.7468 * 60 = 44.8 gives 44 seconds.
    EXPECT_EQ(Child<QLineEdit>("txtGrade")->text(), "57");
    EXPECT_EQ(Child<QLineEdit>("txtMinute")->text(), "17");
    EXPECT_EQ(Child<QLineEdit>("txtSecund")->text(), "44");
    EXPECT_EQ(Child<QLineEdit>("txtMiliSecund")->text(), "808");
    unit->setCurrentIndex(0);
    // The box was not empty, so the user's own 1 stays and no value rebuilt from the rounded
    // degree parts replaces it.
    EXPECT_EQ(radians->text(), "1");

    Child<QComboBox>("cboTrigFunc")->setCurrentIndex(0);
    radians->setText("0");
    window->cmdTrigCalc_Click();
    EXPECT_EQ(panels.DisplayText, "0");
}

TEST_F(SkinnedPanelTest, DeletingAVariableAsksFirst) {
    Open();
    // The value comes first and the name second. The entry is put into the list by hand below,
    // because the window was already open when the variable was added.
    g.VariableValues.Add("5", "x");
    auto* names = Child<QListWidget>("lstVarNames");
    names->addItem("x");
    names->setCurrentRow(0);
    // Answers No to the question, where the fixture's own recorder would answer Yes and let the
    // deletion go ahead.
    platform::MessageRecorder no{platform::MessageAnswer::No};
    window->cmdDelVariable_Click();
    // The list and the stored variables are checked separately, as a refusal must leave both
    // alone.
    EXPECT_EQ(names->count(), 1);
    EXPECT_EQ(g.VariableValues.Count(), 1u);
}

TEST_F(SkinnedPanelTest, TheLanguageTableGivesEveryText) {
    struct Lang {
        const char* file;
        const char* calc;
        const char* trigTab;
        const char* close;
        const char* icon;
    };
    for (const Lang& l : {Lang{"english.lng", "Calculate", "Trigonometry", "Close", "Click to open the menu"},
                          Lang{"russian.lng", "Вычислить", "Тригонометрия", "Закрыть", "Щелкните, чтобы открыть меню"}}) {
        SCOPED_TRACE(l.file);
        // Chosen before Open, so the window takes its texts from this table while it is built.
        UseLanguage(l.file);
        Open();
        // toStdString gives UTF-8, the form in which the Cyrillic texts are compared.
        EXPECT_EQ(Child<QPushButton>("cmdCalc")->text().toStdString(), l.calc);
        EXPECT_EQ(Child<QLabel>("imgClose")->toolTip().toStdString(), l.close);
        EXPECT_EQ(Child<QLabel>("imgIcon")->toolTip().toStdString(), l.icon);
        EXPECT_FALSE(Child<QLabel>("imgMin")->toolTip().isEmpty());
        EXPECT_FALSE(Child<QLabel>("imgMax")->toolTip().isEmpty());
        bool found = false;
        // The caption is looked for on each tab, so the check does not rest on the order of the
        // children.
        for (auto* t : window->findChildren<imagectl::ImageXButton*>("imbPages"))
            found = found || t->Core().Caption() == l.trigTab;
        EXPECT_TRUE(found);
        // The number of choices is the same in both languages: six functions and two units.
        EXPECT_EQ(Child<QComboBox>("cboTrigFunc")->count(), 6);
        EXPECT_EQ(Child<QComboBox>("cboTrigAngle")->count(), 2);
        for (auto* name : {"lblMathFunction", "lblVariables", "lblVarValue", "lblGrades", "lblGrade", "lblMinute",
                           "lblSecund", "lblMiliSecund", "lblTrigFunc"})
            EXPECT_FALSE(Child<QLabel>(name)->text().isEmpty()) << name;
        for (auto* b : Toolbar()) EXPECT_FALSE(b->Core().ToolTip().empty()) << b->property("Key").toString().toStdString();
        window.reset();
    }
}

TEST_F(SkinnedPanelTest, EveryShippedPanelFitsTheWindowOfEachSkin) {
    for (const bool tabsAbove : {false, true})
        for (const char* skin : {"VistaSkin", "Graphite", "Classic"}) {
            g.PageOrientationUp = tabsAbove;
            skins.Skin.reset();  // the window loads the skin of the settings
            Open(skin);
            // Makes sure the wanted skin was really loaded, as the geometry checks would otherwise
            // measure another one.
            ASSERT_EQ(skins.Skin->DefaultSkin(), skin);
            const auto files = window->PanelMenuFiles();
            ASSERT_GE(files.size(), 4u);
            for (std::size_t f = 0; f < files.size(); ++f) {
                // Names the skin, the side of the tabs and the panel file in each failure below,
                // which the nested loops would otherwise leave unclear.
                SCOPED_TRACE(std::string(skin) + (tabsAbove ? " tabs above " : " tabs below ") + files[f]);
                ASSERT_TRUE(window->ChangePanel(static_cast<int>(f)));
                // Taken after the change of panel, so the checks use the window's size with that
                // panel on it.
                const QRect inside = window->rect();
                for (auto* b : window->findChildren<imagebtn::ImageButton*>("imbButtons"))
                    EXPECT_TRUE(inside.contains(b->geometry())) << b->Core().Caption();
                // The cells beside the panel, level with its first button, each inside the window
                // and clear of the tabs.
                auto* memory = Child<QWidget>("fraMemory");
                EXPECT_EQ(memory->y(), window->findChildren<imagebtn::ImageButton*>("imbButtons").front()->y());
                EXPECT_TRUE(inside.contains(memory->geometry()));
                const auto cells = window->findChildren<QLabel*>("lblMem");
                EXPECT_EQ(cells.size(), window->Panel()->MemCount());
                // A cell gives its position relative to its parent, so it is mapped to the window
                // before the comparison with the window's rectangle.
                for (const QLabel* cell : cells)
                    EXPECT_TRUE(inside.contains(QRect(cell->mapTo(window.get(), QPoint(0, 0)), cell->size())))
                        << "cell " << cell->property("Index").toInt();
                for (auto* tab : window->findChildren<imagectl::ImageXButton*>("imbPages")) {
                    EXPECT_TRUE(inside.contains(tab->geometry()));
                    EXPECT_FALSE(tab->geometry().intersects(memory->geometry()));
                }
                EXPECT_LE(Child<QLineEdit>("txtResult")->geometry().right(), inside.right());
            }
            // The next round sets another skin and needs a window built from the start.
            window.reset();
        }
}

}  // namespace
