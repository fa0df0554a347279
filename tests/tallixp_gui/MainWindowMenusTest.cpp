// The menus, toolbar, memory cells, formula line, trigonometry and captions of the classic window.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "MainWindowFixture.h"
#include "support/MenuShortcuts.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"

using namespace tallixp;
using namespace tallixp_test;

namespace {

// Adds to the window fixture an active window, a known value of pi, and short ways to press keys,
// find boxes and install stub programs.
class MainWindowMenusTest : public MainWindowTest {
protected:
    MainWindowMenusTest() {
        // As the settings give it to the engine at start-up.
        panels.Engine().PiValue("3.14159265358979323846264338327950288419716939937510");
        // Shortcuts sent by Key reach their items only in an active window. The check is an EXPECT
        // because googletest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the window never became active";
    }
    // The key goes to the window itself, not to the display, so this tries the window's shortcuts
    // and not the typing of numbers.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(window.get(), key, mods); }
    // The lookup goes by object name and gives null when there is no such child; most callers use
    // the result at once, so a renamed control ends the test there.
    QLineEdit* Box(const char* name) { return window->findChild<QLineEdit*>(name); }
    QComboBox* Combo(const char* name) { return window->findChild<QComboBox*>(name); }
    // Puts a small executable script into the program folder, so that a component counts as
    // installed. The stream is a temporary that closes at the end of its statement, so the file is
    // complete before its permissions are set.
    void Program(const char* name) {
        const auto path = g.ProgramFolder / name;
        std::ofstream(path) << "#!/bin/sh\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Gives a recorded start as one line, the program's file name and its arguments parted by
    // blanks, such as "fracto /c". With too few starts it returns "(nothing)", so a comparison
    // fails with a readable text and no element past the end is read.
    std::string Started(std::size_t i = 0) {
        if (launcherSeen->starts.size() <= i) return "(nothing)";
        std::string s = std::filesystem::path(launcherSeen->starts[i].program).filename().string();
        for (const auto& a : launcherSeen->starts[i].args) s += " " + a;
        return s;
    }
};

// ---- the menus' keys ----

// Every key the menus show beside an item, pressed on the display as a user does, runs that item
// and no other; the keys are the same in the skinned window (tests/skinwindow_gui).
TEST_F(MainWindowMenusTest, EveryKeyTheMenusShowRunsItsItem) {
    std::vector<QAction*> items;
    auto* bar = window->findChild<QMenuBar*>(QStringLiteral("mnuBar"));
    ASSERT_NE(bar, nullptr);
    for (QAction* top : bar->actions())
        if (top->menu()) tallix_test::ShortcutItems(top->menu(), items);
    // A lower bound keeps the loops below from passing on an empty or nearly empty list.
    ASSERT_GE(items.size(), 20u);
    tallix_test::ExpectTheClassicKeys(items);
    // Which item a key reaches is the question here, not what the item does: each item only
    // says it ran, and every item takes its key whatever the window's state.
    QAction* ran = nullptr;
    for (QAction* a : items) {
        // The old handlers must go before the new one is connected, since this call removes every
        // receiver of the signal. Otherwise an item such as Exit would really do its work.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        // The item is captured by value because the loop variable changes, and ran by reference so
        // that all the handlers report to the same place.
        QObject::connect(a, &QAction::triggered, window.get(), [&ran, a] { ran = a; });
        a->setEnabled(true);
    }
    auto* display = Box("txtResult");
    ASSERT_NE(display, nullptr);
    // A QLineEdit has keys of its own for copy, cut, paste and undo. Pressing the shortcuts while
    // it has the focus also shows that the menu items get them first.
    display->setFocus();
    for (QAction* a : items) {
        // Without this reset a key that reaches nothing would be credited with the item of the
        // pass before.
        ran = nullptr;
        tallix_test::PressShortcut(display, a);
        EXPECT_EQ(ran, a) << a->objectName().toStdString() << " " << a->shortcut().toString().toStdString() << " ran "
                          << (ran ? ran->objectName().toStdString() : "nothing");
    }
}

// ---- clipboard, undo, view and exit ----

TEST_F(MainWindowMenusTest, ClipboardCommandsWorkOnTheDisplayValue) {
    QClipboard* cb = QApplication::clipboard();
    panels.DisplayText = "12.5";
    // Copy leaves the display as it is, while the cut below brings it back to 0.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(cb->text(), "12.5");
    EXPECT_EQ(panels.DisplayText, "12.5");
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cb->text(), "12.5");
    EXPECT_EQ(Shown(), "0");
    // Cutting an empty display leaves the clipboard alone.
    cb->setText("kept");
    panels.DisplayText.clear();
    Trigger("mnuCut");
    EXPECT_EQ(cb->text(), "kept");

    // The blanks around the number are dropped and the decimal comma becomes a point, so 3.5
    // arrives. The text refused after it leaves that value standing.
    cb->setText(" 3,5 ");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panels.DisplayText, "3.5");
    cb->setText("abc");
    Trigger("mnuPaste");
    EXPECT_EQ(panels.DisplayText, "3.5");
    // The toolbar's keys match with their case.
    cb->setText("7");
    window->tblMain_ButtonClick("Paste");
    EXPECT_EQ(panels.DisplayText, "7");
}

TEST_F(MainWindowMenusTest, UndoAndRedoStepThroughTheHistory) {
    // Each digit is a step of its own in the history, so 123 goes back to 12 and then to 1.
    Click({1, 2, 3});
    EXPECT_EQ(Shown(), "123");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "12");
    Trigger("mnuCancel");
    EXPECT_EQ(Shown(), "1");
    // Undo stops at the first action.
    Trigger("mnuCancel");
    EXPECT_EQ(Shown(), "1");
    // Menu items, shortcuts and toolbar keys move through one history, so they can be mixed freely
    // here.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "12");
    window->tblMain_ButtonClick("Redo");
    EXPECT_EQ(Shown(), "123");
    // At the newest step redo changes nothing, just as undo does at the oldest.
    Trigger("mnuRedo");
    EXPECT_EQ(Shown(), "123");
}

TEST_F(MainWindowMenusTest, F3CollapsesAndExpandsAndExitEndsTheProgram) {
    Key(Qt::Key_F3);
    EXPECT_FALSE(window->FullView);
    Key(Qt::Key_F3);
    EXPECT_TRUE(window->FullView);
    // The fixture counts the end of the program in exits, so the test process itself goes on.
    Trigger("mnuExit");
    EXPECT_EQ(exits, 1);
}

// ---- programs ----

TEST(LaunchTable, CommandLinesOfTheComponents) {
    // Menu item names, toolbar keys and the words of panel buttons are looked up in the same way,
    // and several may lead to one entry: mnuMoreCalc and MoreNum both give fracto with /c.
    const struct {
        const char* command;
        LaunchEntry entry;
    } rows[] = {
        {"mnuMoreCalc", {"fracto", {"/c"}}},  {"MoreNum", {"fracto", {"/c"}}},
        // RULED: the "SCalc" key and the skinned window's Ctrl+R open the solver's window.
        {"SCalc", {"solver", {"/x"}}},        {"mnuMoreAct1", {"solver", {"/x"}}},
        {"mnuXResult", {"solver", {"/x"}}},   {"xml", {"mathtools", {"/x"}}},    {"3DGraph", {"mathtools", {"/tg"}}},
        {"mnuFractals", {"mathtools", {"/f"}}}, {"mnuInspector", {"inspector", {}}}, {"UNITSHOW", {"fracto", {"/t"}}},
        {"mnuCurrUserSetClear", {"setwiper", {}}}, {"mnuGenSimpleNum", {"fracto", {"/gs"}}},
    };
    for (const auto& r : rows) {
        const auto got = LaunchCommand(r.command);
        // The result may be empty, so it is tested before it is dereferenced. The row's command is
        // printed because the loop alone would not tell which one failed.
        ASSERT_TRUE(got) << r.command;
        EXPECT_EQ(*got, r.entry) << r.command;
    }
    // The lookup minds upper and lower case: "xml" has an entry, "XML" has none. A command that
    // the window carries out itself, such as mnuCopy, has none either.
    EXPECT_FALSE(LaunchCommand("XML"));
    EXPECT_FALSE(LaunchCommand("mnuCopy"));
}

// RULED: mathtools has no window for "/t" and "/tg", so what starts them is shown disabled.
TEST(LaunchTable, CommandsWhoseProgramOpensNoWindow) {
    // "3DGraph" still has its entry in the launch table above. Whether a command has a program and
    // whether that program opens a window are two separate questions.
    for (const char* command : {"mnuTrigCalc", "mnu3DGraph", "3DGraph"}) EXPECT_TRUE(OpensNoWindow(command)) << command;
    // Commands without any program, and the empty one, answer false as well, so a false result
    // does not mean that there is something to start.
    for (const char* command : {"mnuFractals", "mnuIntegrals", "UNITSHOW", "mnuCalcS", "mnuCopy", ""})
        EXPECT_FALSE(OpensNoWindow(command)) << command;
}

// The clear-settings item starts the suite's settings wiper without arguments; the built program
// ships beside the calculator.
TEST_F(MainWindowMenusTest, TheClearSettingsItemStartsTheSettingsWiper) {
    // The stub must be there before the item is triggered, because a component missing from the
    // program folder is reported and not started.
    Program("setwiper");
    Trigger("mnuCurrUserSetClear");
    ASSERT_EQ(launcherSeen->starts.size(), 1u);
    EXPECT_EQ(launcherSeen->starts[0].program, (g.ProgramFolder / "setwiper").string());
    EXPECT_TRUE(launcherSeen->starts[0].args.empty());
    EXPECT_TRUE(messages.Messages().empty());
    // This looks in the folder of the built programs, not in the test's own program folder, so it
    // needs the real setwiper to have been built.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TALLIX_BIN_DIR) / "setwiper"));
}

TEST_F(MainWindowMenusTest, ComponentsStartFromTheProgramFolderOnly) {
    // Only these two components are installed. The program behind Ctrl+W is left out on purpose
    // for the last part of the test.
    Program("fracto");
    Program("mathtools");
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Started(0), "fracto /c");
    EXPECT_EQ(launcherSeen->starts[0].program, (g.ProgramFolder / "fracto").string());
    window->tblMain_ButtonClick("XML");
    // "XML" in capitals is no key of the toolbar, so the count stays at the one start made before.
    EXPECT_EQ(launcherSeen->starts.size(), 1u);
    window->tblMain_ButtonClick("xml");
    EXPECT_EQ(Started(1), "mathtools /x");
    EXPECT_TRUE(messages.Messages().empty());
    // Not installed: told so, nothing started (not even a program of that name on the path).
    Key(Qt::Key_W, Qt::ControlModifier);
    // The count still stands at two, so the missing component was not passed to the launcher at
    // all.
    EXPECT_EQ(launcherSeen->starts.size(), 2u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("rozovez"), std::string::npos);
}

TEST_F(MainWindowMenusTest, ApplicationWordsOfPanelButtons) {
    Program("fracto");
    GroupPanel& p = *window->Panel();
    const int first = p.UpperButton() + 1;
    for (const char* action : {"App.UnitShow", "App.End", "App.MemList"}) {
        auto b = std::make_shared<ButtonItem>();
        b->ActionName(action);
        // Each button goes one place past the current last one, so the three end up at first,
        // first + 1 and first + 2 in the order of the list.
        p.AddButton(b, p.UpperButton() + 1, 0);
    }
    window->cmdButton_Click(first);
    EXPECT_EQ(Started(0), "fracto /t");
    // The end of the program goes the regular way, with the trace written.
    window->cmdButton_Click(first + 1);
    EXPECT_EQ(exits, 1);
    // The number list opens the memory-list dialog.
    std::vector<QString> shown;
    // The hook notes the dialog's name and closes it. The reject is put off with a zero timer so
    // that it runs from the event loop, after the hook has returned; the dialog is also the
    // timer's context, so nothing is called if it is destroyed earlier.
    window->DialogShown = [&](QWidget& dialog) {
        shown.push_back(dialog.objectName());
        QTimer::singleShot(0, &dialog, [&dialog] { static_cast<QDialog&>(dialog).reject(); });
    };
    window->cmdButton_Click(first + 2);
    // Comparing the whole list also shows that exactly one dialog came up.
    EXPECT_EQ(shown, std::vector<QString>{"frmMemList"});
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainWindowMenusTest, TableEditorThatIsNotRegisteredIsReported) {
    // No gridpad stub is installed here, unlike in
    // TableEditorItemStartsGridpadFromTheProgramFolder, so the same item ends in a critical
    // message and no start.
    Trigger("mnuGridPad");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(launcherSeen->starts.empty());
}

TEST_F(MainWindowMenusTest, PluginItemsStartTheirPrograms) {
    // Add takes the value first and the key second. The command and the title of a plug-in belong
    // together through their common key, here SamplePlug.
    g.PluginCommands.Add("/opt/plugins/sampleplug", "SamplePlug");
    g.PluginTitles.Add("Sample plug-in", "SamplePlug");
    // The entries are built from the two collections on this call, so both must be filled before
    // it.
    window->LoadPluginsMenuList();
    QAction* item = nullptr;
    for (QAction* a : window->PopupMenu("mnuPlugins")->actions())
        if (a->objectName() == "mnuPluginItem") item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Sample plug-in");
    // A start that fails is still recorded, so a single trigger lets the test check both the path
    // that was tried and the message that follows.
    launcherSeen->startWorks = false;
    item->trigger();
    ASSERT_EQ(launcherSeen->starts.size(), 1u);
    EXPECT_EQ(launcherSeen->starts[0].program, "/opt/plugins/sampleplug");
    // A plug-in that does not start is named in a message.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("/opt/plugins/sampleplug"), std::string::npos);
}

// The shipped plug-ins are listed by their names in the language of the window; one the table
// does not name keeps its stored title.
TEST_F(MainWindowMenusTest, PluginItemsAreNamedInTheWindowsLanguage) {
    g.PluginCommands.Add("/opt/plugins/sampleplug", "SamplePlug");
    g.PluginTitles.Add("Sample plug-in", "SamplePlug");
    g.PluginCommands.Add("/opt/plugins/benchmark", "Benchmark");
    g.PluginTitles.Add("Benchmark", "Benchmark");
    g.PluginCommands.Add("/opt/plugins/mine", "Mine");
    g.PluginTitles.Add("My tool", "Mine");
    // The names are expected in the order in which the plug-ins were added. "My tool" stays the
    // same in both rows because the tables have no name for it.
    for (const auto& [file, names] :
         {std::pair{"russian.lng", std::vector<QString>{"Пример подключаемого модуля", "Тест быстродействия", "My tool"}},
          std::pair{"english.lng", std::vector<QString>{"Sample plug-in", "Benchmark", "My tool"}}}) {
        g.LanguageTable = Language(file);
        // The list is loaded once for each language, and the exact comparison below also shows
        // that the second load replaces the entries of the first.
        window->LoadPluginsMenuList();
        std::vector<QString> shown;
        for (QAction* a : window->PopupMenu("mnuPlugins")->actions())
            if (a->objectName() == "mnuPluginItem") shown.push_back(a->text());
        EXPECT_EQ(shown, names) << file;
    }
}

TEST_F(MainWindowMenusTest, HelpAndHistoryOpenTheLanguagesFiles) {
    g.LanguageTable = Language("english.lng");
    Key(Qt::Key_F1);
    // The recorded documents pile up through the test, so each step asserts the new count before
    // it reads the newest entry.
    ASSERT_EQ(launcherSeen->documents.size(), 1u);
    EXPECT_NE(launcherSeen->documents[0].find("Help/tallix_en.html"), std::string::npos);
    Trigger("mnuProgHistory");
    ASSERT_EQ(launcherSeen->documents.size(), 2u);
    EXPECT_NE(launcherSeen->documents[1].find("/Pro/whatsnew_en.txt"), std::string::npos);
    // Any other language falls back to the English history.
    EXPECT_EQ(ProgramHistoryFile("Russian"), "whatsnew_ru.txt");
    // Only the name Russian is shown to have a history of its own; another language and an empty
    // name both get the English file.
    EXPECT_EQ(ProgramHistoryFile("German"), "whatsnew_en.txt");
    EXPECT_EQ(ProgramHistoryFile(""), "whatsnew_en.txt");
    Trigger("mnuReadMe");
    ASSERT_EQ(launcherSeen->documents.size(), 3u);
    EXPECT_NE(launcherSeen->documents[2].find("/Pro/readme/readme.htm"), std::string::npos);
}

// Without a viewer on the desktop, or without the document, the help items say so in the
// interface's language instead of doing nothing.
TEST_F(MainWindowMenusTest, HelpItemsThatCannotOpenSayWhy) {
    const struct {
        const char* file;
        const char* noViewer;
        const char* missing;
    } languages[] = {
        {"english.lng", "No program of this desktop can show this document:", "This document is not installed:"},
        {"russian.lng", "Ни одна программа рабочего стола не может показать этот документ:",
         "Этот документ не установлен:"},
    };
    for (const auto& l : languages) {
        g.LanguageTable = Language(l.file);
        // The launcher now refuses to show documents, although the files are there. It still
        // records the path it was asked for, which the check of the message text uses.
        launcherSeen->documentWorks = false;
        for (const char* item : {"mnuCHM", "mnuProgHistory", "mnuReadMe"}) {
            messages.Clear();
            Trigger(item);
            ASSERT_EQ(messages.Messages().size(), 1u) << item << " " << l.file;
            const auto& m = messages.Messages()[0];
            EXPECT_EQ(m.text.substr(0, std::string(l.noViewer).size()), l.noViewer) << item;
            // The path must begin two characters after the end of the sentence, which ties the
            // message to the very document that was tried.
            EXPECT_EQ(m.text.find(launcherSeen->documents.back()), std::string(l.noViewer).size() + 2) << item;
        }
        // A language whose help file is not there.
        g.LanguageTable->HelpFile("Help/none.html");
        messages.Clear();
        Trigger("mnuCHM");
        ASSERT_EQ(messages.Messages().size(), 1u) << l.file;
        // Searching backwards from position 0 finds the text only at the very start. The launcher
        // still refuses everything here, so this also shows that a missing file is noticed before
        // a viewer is asked for.
        EXPECT_EQ(messages.Messages()[0].text.rfind(l.missing, 0), 0u) << messages.Messages()[0].text;
        EXPECT_NE(messages.Messages()[0].text.find("none.html"), std::string::npos);
    }
}

// Alt (alone) or F10 opens the menu bar's first menu; the arrows move to the next menu and
// through the items, Esc leaves.
TEST_F(MainWindowMenusTest, AltOrF10DrivesTheMenuBarFromTheKeyboard) {
    window->LoadBitmapMenu();
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const auto tops = bar->actions();
    ASSERT_GE(tops.size(), 3);
    // Both ways in must behave alike, so the same walk runs once with F10 and once with Alt.
    for (const bool f10 : {true, false}) {
        SCOPED_TRACE(f10 ? "F10" : "Alt");
        if (f10) {
            Key(Qt::Key_F10);
        } else {
            // Press and release are sent apart because it is Alt alone that opens the menu; with
            // another key between them, as further down, it must not.
            QTest::keyPress(window.get(), Qt::Key_Alt);
            QTest::keyRelease(window.get(), Qt::Key_Alt);
        }
        EXPECT_EQ(bar->activeAction(), tops[0]);
        ASSERT_EQ(QApplication::activePopupWidget(), tops[0]->menu());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        EXPECT_EQ(bar->activeAction(), tops[1]);
        ASSERT_EQ(QApplication::activePopupWidget(), tops[1]->menu());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // The active popup is asked for again after each Escape, as it becomes null once the last
        // one has closed.
        if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // This Escape goes to the bar itself, so that the next pass does not begin with an entry
        // still chosen.
        QTest::keyClick(bar, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // Alt as part of a shortcut opens nothing.
    QTest::keyPress(window.get(), Qt::Key_Alt);
    QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(window.get(), Qt::Key_Alt);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Down walks the items of the open menu.
    Key(Qt::Key_F10);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The cast gives null for a popup that is no menu, and this check then ends the test before
    // the pointer is used.
    ASSERT_EQ(popup, tops[0]->menu());
    QTest::keyClick(popup, Qt::Key_Down);
    const QAction* first = popup->activeAction();
    QTest::keyClick(popup, Qt::Key_Down);
    // The two items are compared with each other and not by name, so the test does not depend on
    // which entries the first menu begins with.
    EXPECT_NE(popup->activeAction(), first);
    EXPECT_NE(popup->activeAction(), nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainWindowMenusTest, WindowsOfLaterPartsArePresentAndDisabledUntilTheyCome) {
    // The menu item and the toolbar button of the same window are checked separately, as each has
    // an enabled state of its own.
    for (const char* name : {"mnuSkins"}) {
        QAction* a = window->MenuAction(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
    }
    EXPECT_FALSE(window->ToolbarAction("Skins")->isEnabled());
    for (const char* name : {"mnuSaveCalc", "mnuExit", "mnuCut", "mnuCopy", "mnuPaste", "mnuCancel", "mnuRedo",
                             "mnuMaxin", "mnuMemoryClear", "mnuCHM", "mnuProgHistory", "mnuReadMe", "mnuMoreCalc",
                             "mnuOpen", "mnuOptions", "mnuManticeInput", "mnuNumProperties", "mnuColor",
                             "mnuLanguages", "mnuMemList", "mnuAbout"})
        EXPECT_TRUE(window->MenuAction(name)->isEnabled()) << name;
    EXPECT_TRUE(window->ToolbarAction("ManagerNumbers")->isEnabled());
    EXPECT_TRUE(window->ToolbarAction("Options")->isEnabled());
    EXPECT_TRUE(window->ToolbarAction("Properties")->isEnabled());

    int colours = 0;
    // The opener put in here runs in place of the real dialog, so no window waits for a user and
    // the calls can be counted.
    window->SetDialogOpener("Colors", [&] { ++colours; });
    Trigger("mnuColor");
    EXPECT_EQ(colours, 1);
    int options = 0;
    window->SetDialogOpener("Options", [&] { ++options; });
    Key(Qt::Key_T, Qt::ControlModifier);
    window->tblMain_ButtonClick("Options");
    // The shortcut and the toolbar button reach the same opener, once each.
    EXPECT_EQ(options, 2);
}

TEST_F(MainWindowMenusTest, LoadSavedCalculationCancelledDoesNothing) {
    std::string title, folder;
    // The hook stands in for the file dialog and notes what it was given. An empty file name is
    // how it reports that the user cancelled.
    window->OpenFileDialog = [&](const std::string& t, const std::string&, const std::string& dir) {
        title = t;
        folder = dir;
        return std::string();
    };
    // The table must be in place before the item runs, because the title of the dialog is taken
    // from it.
    g.LanguageTable = Language("english.lng");
    Trigger("mnuSaveCalc");
    EXPECT_EQ(title, "Load saved calculation");
    // The dialog starts in the user's data folder, not among the programs.
    EXPECT_EQ(folder, data.string());
    EXPECT_TRUE(window->Panel()->SaverCalcFile().empty());
}

// ---- memory cells ----

TEST_F(MainWindowMenusTest, MemoryMenuAddsSubtractsAndLabelsTheCell) {
    GroupPanel& p = *window->Panel();
    p.MemoryItem(1, "1.5");
    // The right click makes the cell the current one and opens its menu. The menu is closed again
    // because the commands below are triggered directly; they act on the current cell, which stays
    // 1.
    QTest::mouseClick(MemLabel(1), Qt::RightButton);
    EXPECT_EQ(p.CurrentMemIndex(), 1);
    window->PopupMenu("mnuMemLists")->close();
    // The rows build on each other: 1.5 + 2 = 3.5, then 3.5 - 5 = -1.5, then -1.5 - (-1.5) = 0. A
    // cell that has come to zero is labelled M0 and still counts as filled, unlike the deleted
    // cell below.
    const struct {
        const char* display;
        const char* command;
        const char* cell;
        const char* label;
    } steps[] = {{"2", "mnuMemsAdd", "3.5", "M+"}, {"5", "mnuMemsMinus", "-1.5", "M-"}, {"-1.5", "mnuMemsMinus", "0", "M0"}};
    for (const auto& s : steps) {
        panels.DisplayText = s.display;
        Trigger(s.command);
        EXPECT_EQ(p.MemoryItem(1), s.cell) << s.command << " " << s.display;
        EXPECT_EQ(MemLabel(1)->text(), s.label) << s.command << " " << s.display;
    }
    p.MemoryItem(1, "8");
    Trigger("mnuMemsShow");
    EXPECT_EQ(panels.DisplayText, "8");
    // With another number on the display, the 8 can only have come from the click on the label.
    panels.DisplayText = "1";
    QTest::mouseClick(MemLabel(1), Qt::LeftButton);
    EXPECT_EQ(panels.DisplayText, "8");
    Trigger("mnuMemsDel");
    // Deleting leaves an empty text and not "0", and the label goes with it.
    EXPECT_EQ(p.MemoryItem(1), "");
    EXPECT_EQ(MemLabel(1)->text(), "");

    // The title names the cell until it has a comment; the answer starts as the comment, and
    // cancelling keeps it.
    g.LanguageTable = Language("english.lng");
    nextAnswer = "rent";
    Trigger("mnuMemsComment");
    EXPECT_EQ(p.MemoryComment(1), "rent");
    ASSERT_FALSE(asked.empty());
    // Cells are numbered from 0 in the code and from 1 for the user, so cell 1 is called Cell 2.
    EXPECT_EQ(asked.back().title, "Cell 2");
    EXPECT_EQ(asked.back().answer, "");
    // An answer without a value means cancelled, which is not the same as the empty text further
    // down: that one is accepted and clears the comment.
    nextAnswer.reset();
    Trigger("mnuMemsComment");
    EXPECT_EQ(asked.back().title, "rent");
    EXPECT_EQ(asked.back().answer, "rent");
    EXPECT_EQ(p.MemoryComment(1), "rent");
    nextAnswer = "";
    Trigger("mnuMemsComment");
    EXPECT_EQ(p.MemoryComment(1), "");
}

// M+ acts at once on the current cell; a right click asks for the cell first and adds to the one
// picked; a chooser closed without a pick changes nothing.
TEST_F(MainWindowMenusTest, MemoryButtonActsOnTheCellPickedAfterIt) {
    GroupPanel& p = *window->Panel();
    QMenu* chooser = window->PopupMenu("mnuMemNum");
    panels.DisplayText = "4";
    p.CurrentMemIndex(0);
    // The plain press takes the current cell, 0, without showing the chooser; an empty cell counts
    // as zero, so it becomes 4.
    window->cmdButton_Click(kMems);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(p.MemoryItem(0), "4");
    // Cell 0 is emptied so that a later change to it would show.
    p.MemoryItem(0, "");
    window->cmdButton_RightClick(kMems);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(p.MemoryItem(0), "");
    EXPECT_EQ(p.MemoryItem(1), "");
    // Triggering the action from code does not close the popup as a user's click would, so it is
    // closed by hand.
    chooser->actions().at(1)->trigger();
    chooser->close();
    EXPECT_EQ(p.MemoryItem(1), "4");
    EXPECT_EQ(p.MemoryItem(0), "");
    EXPECT_EQ(MemLabel(1)->text(), "M+");
    window->cmdButton_RightClick(kMems);
    chooser->close();
    // Pressing another button ends the wait for a cell. The pick after it must not be taken as the
    // cell of the earlier right click.
    window->cmdButton_Click(kClear);
    EXPECT_EQ(p.MemoryItem(1), "4");
    chooser->actions().at(1)->trigger();
    EXPECT_EQ(p.MemoryItem(1), "4") << "the pick belongs to no memory button any more";
}

TEST_F(MainWindowMenusTest, CellChooserPicksTheCell) {
    std::vector<QAction*> items;
    for (QAction* a : window->PopupMenu("mnuMemNum")->actions()) items.push_back(a);
    ASSERT_EQ(items.size(), 2u);
    // The text counts cells from 1, while the index checked after the pick counts from 0.
    EXPECT_EQ(items[1]->text(), "2");
    items[1]->trigger();
    EXPECT_EQ(window->Panel()->CurrentMemIndex(), 1);
    EXPECT_TRUE(window->Panel()->MemMenuClicker());
}

TEST_F(MainWindowMenusTest, ClearAllCellsAsksFirst) {
    GroupPanel& p = *window->Panel();
    Key(Qt::Key_B, Qt::ControlModifier);
    // With all cells empty there is nothing to lose, so no question is asked.
    EXPECT_TRUE(messages.Messages().empty());
    p.MemoryItem(0, "4");
    // The answer is fixed beforehand, because the question is put and answered within the trigger
    // itself.
    messages.SetAnswer(platform::MessageAnswer::No);
    Trigger("mnuMemoryClear");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Вы действительно хотите очисить все ячейки памяти?");
    EXPECT_EQ(messages.Messages()[0].title, "Вопрос!");
    EXPECT_EQ(p.MemoryItem(0), "4");
    messages.SetAnswer(platform::MessageAnswer::Yes);
    // The shortcut takes the same way as the menu item, and after Yes the cell is empty, not zero.
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(p.MemoryItem(0), "");
}

// ---- formula line and variables ----

TEST(ReplaceNumberToken, OnlyWholeNumbersAreReplaced) {
    // A number counts only when it stands alone: 2 is not found in 12, in the name x2 or in 2.5.
    // With the value -3 the minus in 5-3 is a subtraction and stays, while (-3) becomes (x). An
    // empty value replaces nothing.
    const struct {
        const char* formula;
        const char* value;
        const char* out;
    } cases[] = {
        {"2+12", "2", "x+12"},      {"12+2*2", "2", "12+x*x"}, {"x2+2", "2", "x2+x"},
        {"2.5+2", "2", "2.5+x"},    {"sin(2)", "2", "sin(x)"}, {"5-3+(-3)", "-3", "5-3+(x)"},
        {"1E+5*2", "5", "1E+x*2"},  {"7", "", "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceNumberToken(c.formula, c.value, "x"), c.out) << c.formula;
}

TEST_F(MainWindowMenusTest, TheFormulaLinePressedAgainWhileItCalculatesGoesOnWithItsRun) {
    // Every look at the clock is 30 ms on, so the engine pauses at each of its pause points and
    // lets the events run; at the first one the formula line is pressed again.
    std::uint32_t now = 0;
    auto oldClock = platform::SetClock([&] { return now += 30; });
    int pressed = 0;
    // The counter goes up before the clicks, so pauses that come while they are handled return at
    // once and do not press again. It also counts the later pauses.
    auto oldHook = platform::SetYieldHook([&] {
        if (pressed++ > 0) return;
        QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton);
        // A panel button waits too: M+ on cell 1 adds nothing.
        QTest::mouseClick(Button(23), Qt::LeftButton);
    });
    g.TypeNum = 1;
    panels.DisplayText = "5";
    // The cell is noted before the run, to show afterwards that the M+ pressed in the middle left
    // it alone.
    const std::string cell = window->Panel()->MemoryItem(1);
    // The quotient is 3000 * 2999 = 8997000, and the two large factorials give the engine enough
    // work to reach its pause points.
    Box("txtMAct")->setText("factorial(3000)/factorial(2998)");
    QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton);
    // Both hooks refer to local variables of this test, so the old ones are put back before the
    // first ASSERT, which may leave the function early.
    platform::SetYieldHook(std::move(oldHook));
    platform::SetClock(std::move(oldClock));
    // Without a single pause the second press would not have happened and the checks below would
    // prove nothing.
    ASSERT_GT(pressed, 0);
    EXPECT_EQ(panels.DisplayText, "8997000");
    EXPECT_EQ(window->Panel()->MemoryItem(1), cell);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(window->CalculationRunning);
}

TEST_F(MainWindowMenusTest, FormulaLineComputesWithTheVariables) {
    auto* formula = Box("txtMAct");
    panels.DisplayText = "3";
    // The display's 3 becomes the value of the new variable, and the same number in the formula is
    // replaced by the variable's name.
    formula->setText("3^2+1");
    nextAnswer = "x";
    Trigger("mnuVarAddTablo");
    ASSERT_EQ(asked.size(), 1u);
    // This is the text the question starts with, so x is offered as a name before the user types
    // anything.
    EXPECT_EQ(asked[0].answer, "x");
    EXPECT_EQ(formula->text(), "x^2+1");
    auto* names = window->findChild<QListWidget*>("lstVarNames");
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->item(0)->text(), "x");
    QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton);
    // With x = 3 the formula x^2+1 gives 10.
    EXPECT_EQ(panels.DisplayText, "10");
    EXPECT_EQ(window->ActiveFormName, "frmMoreAct");
    EXPECT_FALSE(window->CalculationRunning);

    // A cancelled name adds nothing and leaves the formula alone.
    formula->setText("2+12");
    panels.DisplayText = "2";
    nextAnswer.reset();
    Trigger("mnuVarAddTablo");
    EXPECT_EQ(formula->text(), "2+12");
    EXPECT_EQ(names->count(), 1);
    // A value that is no number is not offered at all.
    panels.DisplayText = "abc";
    nextAnswer = "y";
    Trigger("mnuVarAddTablo");
    // The two questions so far are the one for x and the cancelled one. The value abc is turned
    // away before a third is asked.
    EXPECT_EQ(asked.size(), 2u);
    // Only the whole number 2 becomes the variable.
    panels.DisplayText = "2";
    Trigger("mnuVarAddTablo");
    // The answer y is still set from the step before; 12 keeps its 2 because it is a number of its
    // own.
    EXPECT_EQ(formula->text(), "y+12");

    // The value box edits the chosen variable.
    names->setCurrentRow(0);
    auto* value = window->findChild<QPlainTextEdit*>("txtVarValue");
    EXPECT_EQ(value->toPlainText(), "3");
    // The edit goes straight into the variable of the chosen row, with no button to confirm it.
    // With x = 4 the formula x*2 then gives 8.
    value->setPlainText("4");
    formula->setText("x*2");
    QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton);
    EXPECT_EQ(panels.DisplayText, "8");

    // Delete asks; No keeps the variable.
    messages.SetAnswer(platform::MessageAnswer::No);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdDelVariable"), Qt::LeftButton);
    EXPECT_EQ(names->count(), 2);
    messages.SetAnswer(platform::MessageAnswer::Yes);
    // The row is chosen again so that the deletion surely falls on x, the first of the two.
    names->setCurrentRow(0);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdDelVariable"), Qt::LeftButton);
    EXPECT_EQ(names->count(), 1);
    // The variable must leave the stored values as well as the list. Entries are counted from 1,
    // so Key(1) is the first one left.
    EXPECT_EQ(g.VariableValues.Count(), 1u);
    EXPECT_EQ(g.VariableValues.Key(1), "y");
}

TEST_F(MainWindowMenusTest, ANewWindowShowsTheVariablesThereAre) {
    // The variable is added before the second window is made, so that window has to read it from
    // the shared state while loading.
    g.VariableValues.Add("3", "a");
    frmMain second(g, panels);
    // Ending this window must not end the test process.
    second.EndProcess = [] {};
    second.Form_Load(std::make_shared<GroupPanel>(panels));
    auto* names = second.findChild<QListWidget*>("lstVarNames");
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->item(0)->text(), "a");
    second.findChild<QLineEdit*>("txtMAct")->setText("a*2");
    second.cmdCalc_Click();
    EXPECT_EQ(panels.DisplayText, "6");
    // The second window is destroyed when this function ends, while the panels live on, so their
    // host is set back to the fixture's window first.
    panels.Host = window.get();
}

TEST_F(MainWindowMenusTest, FormulaErrorsAreShownAndTheTimerRunsOn) {
    // The missing bracket makes the engine report an error. The running flag must fall on this way
    // out too, since a press during a run does not start a new one.
    Box("txtMAct")->setText("(2+3");
    QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Ошибка в формуле");
    EXPECT_FALSE(window->CalculationRunning);
    // An empty formula line does nothing.
    Box("txtMAct")->clear();
    QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(MainWindowMenusTest, FunctionListInsertsTheNameAtTheCaret) {
    auto* formula = Box("txtMAct");
    auto* list = Combo("cboMathFunction");
    formula->setText("2+");
    // The name goes in at the caret, so it is set explicitly after the 2 and the plus.
    formula->setCursorPosition(2);
    list->setCurrentIndex(27);  // sin
    // Setting the index from code does not send activated, which Qt keeps for a choice made by the
    // user, so the test sends it.
    emit list->activated(27);
    EXPECT_EQ(formula->text(), "2+sin()");
    // The first entry is the caption of the list and not a function, so choosing it inserts
    // nothing.
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ(formula->text(), "2+sin()");
}

// ---- trigonometry ----

TEST_F(MainWindowMenusTest, TrigonometryPageReadsDegreesMinutesAndSeconds) {
    auto* angle = Combo("cboTrigAngle");
    // The call also sets the kind through this variable. It starts as radians so that the change
    // to degrees can be seen.
    numcore::fnDegreezType kind = numcore::fvRadians;
    angle->setCurrentIndex(1);
    // Empty boxes count as zero and not as an error.
    EXPECT_EQ(window->GetTrigArgument(kind), "0");
    EXPECT_EQ(kind, numcore::fvDegreez);
    Box("txtGrade")->setText("30");
    Box("txtMinute")->setText("30");
    // 30 minutes are 30/60 of a degree, so the result is 30.5. The 36 seconds added next are
    // 36/3600 = 0.01 and make it 30.51.
    EXPECT_EQ(window->GetTrigArgument(kind), "30.5");
    Box("txtSecund")->setText("36");
    Box("txtMiliSecund")->setText("0");
    EXPECT_EQ(window->GetTrigArgument(kind), "30.51");

    Box("txtGrade")->setText("30");
    Box("txtMinute")->clear();
    Box("txtSecund")->clear();
    Box("txtMiliSecund")->clear();
    Combo("cboTrigFunc")->setCurrentIndex(0);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdTrigCalc"), Qt::LeftButton);
    // The first check compares the text with the engine's own sine of 30 degrees; the second holds
    // the number against 0.5, so an error common to both sides of the first would still show.
    EXPECT_EQ(panels.DisplayText, panels.Engine().SinusIn("30", numcore::fvDegreez));
    EXPECT_NEAR(platform::Val(panels.DisplayText), 0.5, 1e-9);
}

TEST_F(MainWindowMenusTest, SwitchingTheAngleKindConvertsIntoEmptyBoxes) {
    auto* angle = Combo("cboTrigAngle");
    angle->setCurrentIndex(0);
    Box("txtRadians")->setText("1");
    // One radian is about 57.2958 degrees: 0.2958 * 60 is about 17.75 minutes, and 0.75 * 60 is
    // about 44.8 seconds, of which the seconds box takes the whole 44.
    angle->setCurrentIndex(1);
    EXPECT_EQ(Box("txtGrade")->text(), "57");
    EXPECT_EQ(Box("txtMinute")->text(), "17");
    EXPECT_EQ(Box("txtSecund")->text(), "44");
    EXPECT_TRUE(Box("txtRadians")->isHidden());
    angle->setCurrentIndex(0);
    // The radians box still holds its 1, and only an empty box is filled on a switch, so the value
    // the user typed is not replaced by a rounded one.
    EXPECT_EQ(Box("txtRadians")->text(), "1");
    EXPECT_TRUE(Box("txtGrade")->isHidden());
    // From degrees into an empty radians box.
    Box("txtRadians")->clear();
    Box("txtGrade")->setText("180");
    Box("txtMinute")->setText("0");
    Box("txtSecund")->setText("0");
    Box("txtMiliSecund")->setText("0");
    // Radians are chosen at this point, so the test goes to degrees and back to set off the
    // conversion. The degree boxes are already filled and keep their 180.
    angle->setCurrentIndex(1);
    angle->setCurrentIndex(0);
    EXPECT_NEAR(platform::Val(Box("txtRadians")->text().toStdString()), 3.14159265, 1e-6);
}

// ---- captions ----

// Every caption, tooltip and list entry the language table sets, by control.
std::map<std::string, QString> Captions(frmMain& w) {
    std::map<std::string, QString> out;
    for (QAction* a : w.findChildren<QAction*>()) {
        // Left out are separators, actions without a name, and two named kinds of item that are
        // not compared between languages.
        if (a->isSeparator() || a->objectName().isEmpty() || a->objectName() == "mnuPanelName" ||
            a->objectName() == "mnuMem")
            continue;
        // The Key property marks a toolbar action, and for that the tooltip is read instead of the
        // text.
        if (a->property("Key").isValid()) out["tip:" + a->objectName().toStdString()] = a->toolTip();
        else out[a->objectName().toStdString() + "#" + std::to_string(a->property("Index").toInt())] = a->text();
    }
    for (const char* name : {"lblMathFunction", "lblVariables", "lblVarValue", "lblGrades", "lblGrade", "lblMinute",
                             "lblSecund", "lblMiliSecund", "lblTrigFunc"})
        out[name] = w.findChild<QLabel*>(name)->text();
    for (const char* name : {"cmdCalc", "cmdAddVariable", "cmdDelVariable", "cmdTrigCalc"})
        out[name] = w.findChild<QPushButton*>(name)->text();
    auto* tabs = w.findChild<QTabWidget*>("sstMain");
    for (int i = 0; i < 3; ++i) out["tab" + std::to_string(i)] = tabs->tabText(i);
    for (const char* name : {"cboTrigFunc", "cboTrigAngle"}) {
        auto* c = w.findChild<QComboBox*>(name);
        for (int i = 0; i < c->count(); ++i) out[std::string(name) + std::to_string(i)] = c->itemText(i);
    }
    out["cboMathFunction0"] = w.findChild<QComboBox*>("cboMathFunction")->itemText(0);
    return out;
}

TEST_F(MainWindowMenusTest, SwitchingTheLanguageTableChangesEveryCaption) {
    g.LanguageTable = Language("english.lng");
    window->LoadLanguageCaptions();
    const auto english = Captions(*window);
    EXPECT_EQ(english.at("mnuNumber#0"), "&Number");
    EXPECT_EQ(english.at("mnuSaveCalc#0"), "&Load saved calculation");
    EXPECT_EQ(english.at("mnuXResult#0"), "Equation solving");
    EXPECT_EQ(english.at("mnuPluginsEdit#0"), "Edit the list");
    EXPECT_EQ(english.at("mnuComponents#0"), "Components");
    EXPECT_EQ(english.at("mnuMemsComment#0"), "Comment...");
    EXPECT_EQ(english.at("mnuVarAddMems#0"), "Number from the memory cells");
    // The index in the key is 1 and the caption says 2, as cells are numbered from 1 for the user.
    EXPECT_EQ(english.at("mnuVarAddMemIndex#1"), "Cell 2");
    EXPECT_EQ(english.at("tip:Copy"), "Copy");
    EXPECT_EQ(english.at("tab0"), "Panel");
    EXPECT_EQ(english.at("cboTrigFunc5"), "Cosecant");
    EXPECT_EQ(english.at("cboTrigAngle0"), "Radians");

    g.LanguageTable = Language("russian.lng");
    window->LoadLanguageCaptions();
    const auto russian = Captions(*window);
    // Both maps must cover the same controls, because at() below throws for a key that is missing.
    ASSERT_EQ(russian.size(), english.size());
    // The one text both tables spell alike.
    const std::set<std::string> same = {"mnuLanguages#0"};
    // A caption that the second load did not touch would still hold its English text and fail
    // here, and so would one the tables leave empty.
    for (const auto& [control, text] : english) {
        EXPECT_FALSE(text.isEmpty()) << control;
        if (!same.count(control)) EXPECT_NE(russian.at(control), text) << control;
    }
    EXPECT_EQ(russian.at("tab0"), "Панель");
}

TEST_F(MainWindowMenusTest, MenuKeysNameControlsByTheirFirstTwoNumbers) {
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    // The caption comes first and the key second. The 5 does not matter here: 0,2 is enough to
    // reach mnuSaveCalc.
    table->MainMenu()->Add("Resume", "0,2,5");
    table->MainMenu()->Add("Parts", "3,7");
    // Blanks after the commas are allowed. The third number does count under 3,7: without it the
    // key means mnuComponents, with 2 it means mnuXResult.
    table->MainMenu()->Add("Solve", "3, 7, 2");
    table->MainMenu()->Add("List", "3,6,0");
    // No control has this key, and the entry is passed over without disturbing the others.
    table->MainMenu()->Add("Nothing", "9,9");
    table->MainMenu()->Add("Separator", "0,1");
    g.LanguageTable = table;
    window->LoadLanguageCaptions();
    EXPECT_EQ(window->MenuAction("mnuSaveCalc")->text(), "Resume");
    EXPECT_EQ(window->MenuAction("mnuComponents")->text(), "Parts");
    EXPECT_EQ(window->MenuAction("mnuXResult")->text(), "Solve");
    EXPECT_EQ(window->MenuAction("mnuPluginsEdit")->text(), "List");
    // A short MainTexts table leaves the captions it lacks empty.
    EXPECT_EQ(window->findChild<QPushButton*>("cmdCalc")->text(), "");
}

}  // namespace

// ---- themed menus ----

TEST_F(MainWindowMenusTest, MenuBarPopupsFollowTheMenuThemeSetting) {
    auto* bar = window->findChild<QMenuBar*>("mnuBar");
    ASSERT_NE(bar, nullptr);
    QMenu* file = bar->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    QAction* first = nullptr;
    // The first visible item that is no separator is measured, since a separator has a height of
    // its own.
    for (QAction* a : file->actions())
        if (!a->isSeparator() && a->isVisible()) {
            first = a;
            break;
        }
    ASSERT_NE(first, nullptr);
    // The row heights in pixels are indexed by the theme number, so their order must match the
    // values of XPMenu.
    const int expected[] = {20, 22};  // classic, XP
    for (int theme : {0, 1}) {
        g.XPMenu = theme;
        // The setting takes effect when the menus are loaded, so it has to be changed before this
        // call.
        window->LoadBitmapMenu();
        file->popup(window->mapToGlobal(QPoint(10, 24)));
        // The items are measured only once the popup is really on the screen, when its layout is
        // settled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        EXPECT_NE(file->style(), QApplication::style()) << "drawn by the themed menus";
        EXPECT_EQ(file->actionGeometry(first).height(), expected[theme]) << theme;
        // The popup is closed so that the next theme opens and lays it out afresh.
        file->hide();
    }
}

TEST_F(MainWindowMenusTest, TableEditorItemStartsGridpadFromTheProgramFolder) {
    // The shipped machine settings name "gridpad" with an empty Path: the program folder.
    Program("gridpad");
    Trigger("mnuGridPad");
    ASSERT_EQ(launcherSeen->starts.size(), 1u);
    EXPECT_EQ(launcherSeen->starts[0].program, (g.ProgramFolder / "gridpad").string());
    EXPECT_TRUE(launcherSeen->starts[0].args.empty());
    EXPECT_TRUE(messages.Messages().empty());
}
