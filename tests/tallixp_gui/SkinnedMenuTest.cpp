// The menu form of the skinned window: every item by name, its captions from both language
// tables, the programs it starts, the memory cells, edit and history, the saved calculation
// and the themed menus.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <fstream>
#include <set>

#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "commonkit/lang/UserMessages.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

using namespace tallixp;
using tallixp_test::RecordingLauncher;

namespace {

// Runs the menu form's named actions and checks what they do to the launcher, the message list,
// the memory cells, the display and the clipboard. The fixture puts recorders in place of the
// launcher and the input box, so a start or a question can be read back as data. A typical test
// sets g and the language first, opens the window, calls Trigger and then looks at the shared
// state in g, panels, menu and the window's panel. Tests of captions alone work on the form
// without a window.
class SkinnedMenuTest : public tallixp_test::SkinnedWindowTest {
protected:
    SkinnedMenuTest() {
        programs = platform::DataDir() / "programs";
        std::filesystem::create_directories(programs);
        g.ProgramFolder = programs;
        auto l = std::make_unique<RecordingLauncher>();
        // The raw pointer is taken before the move, which leaves l empty. The menu owns the
        // recorder from then on, so launcher is good only while the menu keeps it.
        launcher = l.get();
        menu.SetLauncher(std::move(l));
        // Answers at once without a dialog. An empty optional means the box was cancelled, while
        // an empty string is a real answer.
        menu.InputBox = [this](const std::string& prompt, const std::string& title,
                               const std::string& answer) -> std::optional<std::string> {
            asked.push_back({prompt, title, answer});
            return nextAnswer;
        };
    }
    // The folder is stored in the settings first, because the load itself gets only a bare file
    // name. A failed load leaves this helper but not the calling test, and g.LanguageTable then
    // keeps its former value.
    void UseLanguage(const std::string& file) {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(table->LanguageLoad(file)) << file;
        g.LanguageTable = table;
    }
    void Program(const std::string& name) {
        const auto path = programs / name;
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before its permissions change. The script does nothing; it only has to exist and be
        // executable.
        std::ofstream(path) << "#!/bin/sh\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // A missing or disabled item fails the test here without being triggered, but the caller runs
    // on, so its later checks may fail as well.
    void Trigger(const char* name) {
        QAction* a = menu.Item(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // The cell labels share one object name and are told apart by their Index property. The result
    // is null when no label has the index.
    QLabel* MemLabel(int index) {
        for (QLabel* l : window->findChildren<QLabel*>("lblMem"))
            if (l->property("Index").toInt() == index) return l;
        return nullptr;
    }
    struct Asked {
        std::string prompt, title, answer;
    };
    std::filesystem::path programs;
    RecordingLauncher* launcher = nullptr;
    std::vector<Asked> asked;
    // Empty at the start, so a question counts as cancelled until a test sets an answer. The
    // answer stays for later questions too.
    std::optional<std::string> nextAnswer;

    // A message was shown that names `text`.
    bool MessageNames(const std::string& text) {
        for (const auto& m : messages.Messages())
            if (m.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SkinnedMenuTest, EveryItemExistsByItsNameAndRunsOrWaitsForItsWindow) {
    Open();
    // Every item runs: none waits for a window any more.
    const std::set<QString> waiting = {};
    for (const QString& name : frmMenu::ItemNames()) {
        QAction* a = menu.Item(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_EQ(a->objectName(), name);
        const bool submenu = a->menu() != nullptr;
        // Items that open a submenu are left out. As the set is empty, count gives 0 and each
        // remaining item has to be enabled.
        if (!submenu) EXPECT_EQ(a->isEnabled(), !waiting.count(name)) << name.toStdString();
    }
    // One cell item per memory cell of the panel, captions 1, 2, ...
    const auto cells = menu.mnuMemNum1()->actions();
    ASSERT_EQ(cells.size(), static_cast<qsizetype>(window->Panel()->MemCount()));
    // The last caption equals the cell count, which shows that numbering starts at 1 and not at
    // the index 0.
    EXPECT_EQ(cells.back()->text(), QString::number(window->Panel()->MemCount()));
    // One item per panel file of the panel folder.
    EXPECT_FALSE(menu.mnuPanelsName()->actions().isEmpty());
    // The memory commands are no entry of the form's bar.
    EXPECT_FALSE(menu.mnuMemLists()->menuAction()->isVisible());
}

TEST_F(SkinnedMenuTest, CaptionsComeFromBothTablesByTheirKeyPaths) {
    const QString nbsp2(2, QChar(0xA0));
    // A null caption means the item is not checked in that language.
    struct Case {
        const char* item;
        const char* english;
        const char* russian;
    } cases[] = {
        {"mnuNumber1", "&Number", nullptr},
        {"mnuServis1", "&Tools", "&Сервис"},
        {"mnuSavecalc1", "&Load saved calculation", "&Загрузить сохраненное вычисление"},
        {"mnuExit1", "E&xit", "В&ыход"},
        {"mnuCancel", "Undo", "Отмена"},
        {"mnuPanels", "Panels", "Панели"},
        {"mnuComponents", "Components", "Компоненты"},
        {"mnuGridPad", "Table editor", "Редактор таблиц"},
        {"mnuGenSimpleNum", "Prime number generator", "Генератор простых чисел"},
        {"mnuPluginEdit", "Edit the list", "Править список"},
        {"mnuCurrUseSetClear", "Clear the settings of the current user", "Очистить настройки для текущего пользователя"},
        {"mnuAbout1", "&About...", "&О программе..."},
        {"mnuMemsComment", "Comment...", "Комментарий..."},
        {"mnuVarAddMems", "Number from the memory cells", nullptr},
    };
    for (const char* file : {"english.lng", "russian.lng"}) {
        UseLanguage(file);
        menu.ApplyLanguage(*g.LanguageTable);
        const bool english = std::string(file) == "english.lng";
        for (const Case& c : cases) {
            const char* expected = english ? c.english : c.russian;
            if (!expected) continue;
            QString text = QString::fromUtf8(expected);
            // Two no-break spaces are expected only if the name ends in 1, the item has a popup
            // and it stands directly in the main menu. So mnuServis1 reads "&Tools" plus the two
            // spaces, while mnuComponents fails on its name and stays plain.
            if (QString::fromLatin1(c.item).endsWith("1") && menu.Popup(QString::fromLatin1(c.item)) &&
                menu.Popup("mnuMain")->actions().contains(menu.Item(QString::fromLatin1(c.item))))
                text += nbsp2;
            EXPECT_EQ(menu.Item(QString::fromLatin1(c.item))->text(), text) << file << " " << c.item;
        }
    }
}

TEST_F(SkinnedMenuTest, CaptionKeysThatNameNoItemChangeNothing) {
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    // Reads the caption at the moment of the call, so despite its name it also serves for the
    // checks after ApplyLanguage.
    const auto before = [&](const char* n) { return menu.Item(QString::fromLatin1(n))->text(); };
    const QString savecalc = before("mnuSavecalc1");
    // Each number between commas goes one level deeper: 3 is mnuServis1, 3,7 is mnuComponents
    // inside it and 3,7,5 is mnuGridPad inside that.
    table->MainMenu()->Add("Services", "3");
    table->MainMenu()->Add("Parts", "3,7");
    table->MainMenu()->Add("Grid", "3,7,5");
    table->MainMenu()->Add("Resume", "0,2,9");
    // Added after "Resume", yet the check on mnuSavecalc1 below requires that this fractional key
    // does not replace that caption.
    table->MainMenu()->Add("Half", "0,2.5");
    for (const char* k : {"0,1", "3,8", "5", "3,7,12"}) table->MainMenu()->Add("Nothing", k);
    menu.ApplyLanguage(*table);
    EXPECT_EQ(before("mnuServis1"), QString("Services") + QString(2, QChar(0xA0)));
    EXPECT_EQ(before("mnuComponents"), "Parts");
    EXPECT_EQ(before("mnuGridPad"), "Grid");
    EXPECT_EQ(before("mnuSavecalc1"), "Resume");
    // Goes through all actions under the form, not just those in the tests' tables, so a caption
    // that landed on an unexpected item is found.
    for (QAction* a : menu.findChildren<QAction*>())
        EXPECT_NE(a->text(), "Nothing") << a->objectName().toStdString();
    (void)savecalc;
}

TEST_F(SkinnedMenuTest, MemoryCellItemsOfTheVariablePopupFollowTheCellCount) {
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    // Thirty-one fillers make "Cell %" the 32nd text of the table. The order of the Add calls
    // therefore matters; the captions below show the cell number in place of the percent sign.
    for (int i = 1; i <= 31; ++i) table->MainTexts()->Add(std::to_string(i), "");
    table->MainTexts()->Add("Cell %", "");
    menu.LoadMemoryItems(8, table.get());
    const auto items = menu.Popup("mnuVarAddMems")->actions();
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0]->text(), "Cell 1");
    EXPECT_EQ(items[7]->text(), "Cell 8");
    // A second load has to replace the first one: after 8 and then 1 there is 1 item, not 9.
    menu.LoadMemoryItems(1, table.get());
    EXPECT_EQ(menu.Popup("mnuVarAddMems")->actions().size(), 1);
}

TEST_F(SkinnedMenuTest, ComponentItemsStartTheirProgramsFromTheProgramFolder) {
    Open();
    struct Case {
        const char* item;
        // The program's file name and its arguments, joined by single spaces.
        const char* started;
    } cases[] = {
        {"mnuMoreCalc1", "fracto /c"},        {"mnuGraphicBuild1", "rozovez"},   {"mnuXResult1", "solver /x"},
        {"mnuDrobs1", "fracto /d"},           {"mnuCalcS1", "quickcalc"},        {"mnuCalcTarifs", "fracto /tt"},
        {"mnuFractals", "mathtools /f"},      {"mnuIntegrals", "mathtools /i"},  {"mnuDecNumConverter", "mathtools /c"},
        {"mnuXMLEditor", "mathtools /x"},     {"mnuInspector", "inspector"},     {"mnuRandomizer1", "randomizer"},
        {"mnuGenSimpleNum", "fracto /gs"},    {"mnuGridPad", "gridpad"},
    };
    // The files have to exist before the items are triggered, since a program that is not found is
    // reported instead of started.
    for (const char* p : {"fracto", "rozovez", "solver", "quickcalc", "mathtools", "inspector", "randomizer", "gridpad"})
        Program(p);
    for (const Case& c : cases) {
        // Cleared for each case, so that starts[0] belongs to this item and a double start shows
        // as a size of 2.
        launcher->starts.clear();
        Trigger(c.item);
        ASSERT_EQ(launcher->starts.size(), 1u) << c.item;
        const auto& s = launcher->starts[0];
        EXPECT_EQ(std::filesystem::path(s.program).parent_path(), programs) << c.item;
        // Rebuilds the command in the table's form: a program path ending in fracto with the
        // argument /c gives "fracto /c".
        std::string line = std::filesystem::path(s.program).filename().string();
        for (const auto& a : s.args) line += " " + a;
        EXPECT_EQ(line, c.started) << c.item;
    }
    // The keys' and toolbar's commands without an item.
    for (const auto& [name, started] : {std::pair<const char*, const char*>{"mnuMoreAct1", "solver"},
                                        {"mnuTrigCalc", "mathtools"}, {"mnu3DGraph", "mathtools"}}) {
        launcher->starts.clear();
        menu.Launch(name);
        ASSERT_EQ(launcher->starts.size(), 1u) << name;
        // Only the program is compared here; the arguments are left open.
        EXPECT_EQ(launcher->starts[0].program, (programs / started).string());
    }
    // A start that also raised a message is a failure, and the message's own text is put in the
    // test's output.
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

TEST_F(SkinnedMenuTest, AMissingProgramIsReportedAndNothingStarts) {
    UseLanguage("english.lng");
    Open();
    // Neither program is in the test's program folder.
    Trigger("mnuCurrUseSetClear");
    Trigger("mnuXResult1");
    EXPECT_TRUE(launcher->starts.empty());
    ASSERT_EQ(messages.Messages().size(), 2u);
    // The messages come in the order of the triggers. Only the program's name is looked for, so
    // the wording around it may change.
    EXPECT_NE(messages.Messages()[0].text.find("setwiper"), std::string::npos);
    EXPECT_NE(messages.Messages()[1].text.find("solver"), std::string::npos);
}

// The clear-settings item starts the suite's settings wiper without arguments.
TEST_F(SkinnedMenuTest, TheClearSettingsItemStartsTheSettingsWiper) {
    Program("setwiper");
    UseLanguage("english.lng");
    Open();
    Trigger("mnuCurrUseSetClear");
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, (programs / "setwiper").string());
    EXPECT_TRUE(launcher->starts[0].args.empty());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SkinnedMenuTest, PluginItemsAndHelpDocuments) {
    Program("sampleplug");
    // The command and the title stand at the same place in two separate lists, and both are filled
    // before the window opens. The title becomes the item's caption, the command the program it
    // starts.
    g.PluginCommands.Add((programs / "sampleplug").string(), "");
    g.PluginTitles.Add("Sample", "");
    UseLanguage("english.lng");
    Open();
    QAction* plugin = menu.Item("mnuPluginItem");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->text(), "Sample");
    plugin->trigger();
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, (programs / "sampleplug").string());
    Trigger("mnuReadMe");
    Trigger("mnuProgHistory");
    // Documents are recorded apart from program starts, so the plugin's start above does not count
    // here.
    ASSERT_EQ(launcher->documents.size(), 2u);
    EXPECT_NE(launcher->documents[0].find("readme.htm"), std::string::npos);
    EXPECT_NE(launcher->documents[1].find("whatsnew_en.txt"), std::string::npos);
}

TEST_F(SkinnedMenuTest, HelpItemsThatCannotOpenSayWhy) {
    Open();
    launcher->documentWorks = false;
    for (const auto& [file, said] : {std::pair{"english.lng", "No program of this desktop can show this document:"},
                                     std::pair{"russian.lng", "Ни одна программа рабочего стола не может показать этот документ:"}}) {
        // The language changes while the window is open and ApplyLanguage is not called, so the
        // message has to take its words from the table in force at the click.
        UseLanguage(file);
        for (const char* item : {"mnuCHM1", "mnuProgHistory", "mnuReadMe"}) {
            messages.Clear();
            Trigger(item);
            ASSERT_EQ(messages.Messages().size(), 1u) << item << " " << file;
            // rfind with position 0 matches at the beginning only, so this is a test for a prefix;
            // the document's name may follow.
            EXPECT_EQ(messages.Messages()[0].text.rfind(said, 0), 0u) << messages.Messages()[0].text;
            // The recorder notes a document even when it refuses to open it, so the last entry is
            // the one the message has to name.
            EXPECT_TRUE(MessageNames(launcher->documents.back())) << item;
        }
    }
}

TEST_F(SkinnedMenuTest, MemoryCommandsWorkOnTheCurrentCell) {
    Open();
    GroupPanel& p = *window->Panel();
    ASSERT_GE(p.MemCount(), 2);
    // The cell choice makes the cell current and lets the pending command run.
    p.MemMenuClicker(false);
    menu.mnuMemNum1()->actions()[1]->trigger();
    EXPECT_EQ(p.CurrentMemIndex(), 1);
    EXPECT_TRUE(p.MemMenuClicker());

    // The steps build on each other in cell 1: empty plus 2 is 2, 2 minus 5 is -3, and -3 minus -3
    // is 0. The label tells the sign of the content, with M0 for zero, so the order must not
    // change.
    struct Step {
        const char* display;
        const char* command;
        const char* cell;
        const char* label;
    } steps[] = {{"2", "mnuMemsAdd", "2", "M+"}, {"5", "mnuMemsMinus", "-3", "M-"}, {"-3", "mnuMemsMinus", "0", "M0"}};
    for (const Step& s : steps) {
        panels.DisplayText = s.display;
        Trigger(s.command);
        EXPECT_EQ(p.MemoryItem(1), s.cell) << s.command;
        ASSERT_NE(MemLabel(1), nullptr);
        EXPECT_EQ(MemLabel(1)->text(), s.label) << s.command;
    }
    p.MemoryItem(1, "8");
    Trigger("mnuMemsShow");
    EXPECT_EQ(panels.DisplayText, "8");
    Trigger("mnuMemsDel");
    // A deleted cell is an empty string, which differs from a cell holding 0: its label is blank
    // and not M0.
    EXPECT_EQ(p.MemoryItem(1), "");
    EXPECT_EQ(MemLabel(1)->text(), "");
}

TEST_F(SkinnedMenuTest, TheCommentBoxStartsWithTheCommentAndCancelKeepsIt) {
    Open();
    GroupPanel& p = *window->Panel();
    p.CurrentMemIndex(0);
    // The cases run in order on one cell. The first stores "rent", the second is cancelled and
    // keeps it, and the third answers with an empty string, which removes it.
    struct Case {
        std::optional<std::string> answer;
        const char* shownFirst;
        const char* after;
    } cases[] = {{"rent", "", "rent"}, {std::nullopt, "rent", "rent"}, {"", "rent", ""}};
    for (const Case& c : cases) {
        asked.clear();
        nextAnswer = c.answer;
        Trigger("mnuMemsComment");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].answer, c.shownFirst);
        EXPECT_EQ(p.MemoryComment(0), c.after);
    }
}

TEST_F(SkinnedMenuTest, ClearAllAsksInTheLanguageOfTheTable) {
    UseLanguage("english.lng");
    Open();
    GroupPanel& p = *window->Panel();
    Trigger("mnuMemoryClear");
    EXPECT_TRUE(messages.Messages().empty()) << "all cells empty: nothing asked";
    p.MemoryItem(0, "5");
    Trigger("mnuMemoryClear");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Question!");
    EXPECT_EQ(messages.Messages()[0].text, "Do you really want to clear all memory cells?");
    // The cell is emptied only if the question was agreed to, so the fixture's message recorder
    // has to give that answer.
    EXPECT_EQ(p.MemoryItem(0), "");
}

TEST_F(SkinnedMenuTest, UndoRedoAndPaste) {
    Open();
    for (const char* c : {"1", "2", "+", "3", "="}) Press(c);
    const std::string result = panels.DisplayText;
    EXPECT_EQ(result, "15");
    GroupPanel& p = *window->Panel();
    // The undo has to come first to leave something to redo: the index goes to at - 1, back to at,
    // and stays there at the second redo.
    const int at = p.CurrentHistoryIndex();
    Trigger("mnuCancel");
    EXPECT_EQ(p.CurrentHistoryIndex(), at - 1);
    Trigger("mnuRedo");
    EXPECT_EQ(p.CurrentHistoryIndex(), at);
    Trigger("mnuRedo");
    EXPECT_EQ(p.CurrentHistoryIndex(), at) << "redo at the last action does nothing";

    // The blanks are dropped and the decimal comma becomes a point, so the display takes 1.5.
    QApplication::clipboard()->setText(" 1,5 ");
    Trigger("mnuPaste1");
    EXPECT_EQ(panels.DisplayText, "1.5");
    QApplication::clipboard()->setText("no number");
    Trigger("mnuPaste1");
    EXPECT_EQ(panels.DisplayText, "1.5");
    // The messages are not cleared between the pastes, so a count of 1 also shows that the good
    // paste raised none.
    EXPECT_EQ(messages.Messages().size(), 1u);
    // A number past the doubles' range is refused at the paste with the limit's message.
    QApplication::clipboard()->setText("1e999");
    Trigger("mnuPaste1");
    EXPECT_EQ(panels.DisplayText, "1.5");
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].text, commonkit::NormalLimitMessage().text);
    // The clipboard still holds the refused 1e999, so reading 1.5 back proves that the copy wrote
    // it.
    Trigger("mnuCopy1");
    EXPECT_EQ(QApplication::clipboard()->text(), "1.5");
    Trigger("mnuCut1");
    EXPECT_EQ(panels.DisplayText, "");
}

TEST_F(SkinnedMenuTest, ASavedCalculationIsResumedOnlyWhenAskedFor) {
    Open();
    std::vector<std::string> offered;
    // An empty file name is the dialog's way of saying it was cancelled.
    menu.OpenFileDialog = [&](const std::string&, const std::string&, const std::string&) {
        offered.push_back("asked");
        return std::string();
    };
    // The menu asks, whatever the command line named; cancelled, nothing runs.
    window->CommandLineFile = "stale.smc";
    Trigger("mnuSavecalc1");
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(window->Panel()->SaverCalcFile(), "");
    // The start-up resume takes the command line's file without asking: the file (missing here)
    // is told as one that cannot be resumed, and forgotten.
    messages.Clear();
    menu.mnuSavecalc1_Click(std::string("given.smc"));
    // Still 1 from the menu's question above: a file handed over directly opens no dialog.
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_TRUE(MessageNames("given.smc"));
    EXPECT_EQ(window->Panel()->SaverCalcFile(), "");
}

TEST_F(SkinnedMenuTest, AFormulaVariableReplacesWholeNumbersOnly) {
    Open();
    std::string formula;
    std::vector<std::string> names;
    // Starts from the links already attached and swaps just three, so the others stay connected.
    // The formula then lives in a local string that each case can set and read.
    frmMenu::WindowLinks links = menu.Links();
    links.formulaText = [&] { return formula; };
    links.setFormulaText = [&](const std::string& f) { formula = f; };
    links.addVariableName = [&](const std::string& n) { names.push_back(n); };
    menu.Attach(links);
    // With 12 on the display both 12s in 12+x*12 are replaced. With 1 only the last number of 12+1
    // is, as the 1 inside 12 is part of a longer number. A cancelled or empty name, or a display
    // that is no number, leaves the formula alone.
    struct Case {
        const char* display;
        const char* before;
        std::optional<std::string> name;
        const char* after;
    } cases[] = {
        {"12", "12+x*12", "a", "a+x*a"},
        {"1", "12+1", "b", "12+b"},
        {"12", "12+1", std::nullopt, "12+1"},
        {"12", "12+1", "", "12+1"},
        {"abc", "abc+1", "c", "abc+1"},
    };
    for (const Case& c : cases) {
        formula = c.before;
        panels.DisplayText = c.display;
        nextAnswer = c.name;
        Trigger("mnuVarAddTablo");
        EXPECT_EQ(formula, c.after) << c.display << " in " << c.before;
    }
    // Only the two accepted cases add a name; the refused ones must leave no trace in the list.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(g.VariableValues.CaptionFromKey("a"), "12");
    // The text-field item takes the display too.
    formula = "7*7";
    panels.DisplayText = "7";
    nextAnswer = "s";
    Trigger("mnuVarAddText");
    EXPECT_EQ(formula, "s*s");
}

TEST_F(SkinnedMenuTest, ThemedMenusGiveTheirItemsPictures) {
    Open();
    EXPECT_FALSE(menu.Item("mnuExit1")->icon().isNull());
    EXPECT_TRUE(menu.Item("mnuPrint")->icon().isNull());
    EXPECT_FALSE(menu.Item("mnuInspector")->icon().isNull());
    QMenu* main = menu.mnuMain();
    QMenu* number = menu.Popup("mnuNumber1");
    // Row heights in pixels, indexed by the theme number.
    const int expected[] = {20, 22};  // classic, XP
    for (int theme : {0, 1}) {
        // The look is read when the menus are loaded, so the setting has to come before
        // LoadBitmapMenu, which runs again for each theme.
        g.XPMenu = theme;
        menu.LoadBitmapMenu();
        // The submenus are themed once the main menu has opened.
        main->popup(QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        // A themed menu carries a style of its own, so a style equal to the application's would
        // mean the theme was not attached.
        EXPECT_NE(main->style(), QApplication::style());
        main->hide();
        number->popup(QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(number));
        EXPECT_NE(number->style(), QApplication::style()) << "drawn by the themed menus";
        EXPECT_EQ(number->actionGeometry(menu.Item("mnuOpen1")).height(), expected[theme]) << theme;
        number->hide();
    }
    // Unloading detaches the themed menus.
    menu.Unload();
    // Opening the popup once more is the check itself: it has to appear after the themed menus are
    // gone.
    number->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(number));
    number->hide();
}

}  // namespace

namespace {

TEST_F(SkinnedMenuTest, ASavedCalculationOnTheCommandLineIsResumedAtTheFirstShow) {
    bool asked = false;
    menu.OpenFileDialog = [&](const std::string&, const std::string&, const std::string&) {
        asked = true;
        return std::string();
    };
    // Built by hand instead of through Open, because the command line goes to Form_Initialize,
    // which comes before Form_Load and the first show.
    window = std::make_unique<frmMainSkins>(g, panels, skins, menu);
    // Replaced by an empty function so that the window cannot end the test's own process.
    window->EndProcess = [] {};
    // The blank in the path and the capital extension are deliberate: the whole string has to
    // arrive as one file name.
    window->Form_Initialize("/tmp/some calc.SMC");
    ASSERT_TRUE(window->Form_Load());
    window->show();
    // Runs the event loop briefly, so that work queued by the first show is done before the
    // checks.
    QTest::qWait(20);
    EXPECT_FALSE(asked);
    // The file does not exist, so the message naming it is the proof that the resume was tried.
    EXPECT_TRUE(MessageNames("/tmp/some calc.SMC"));
    EXPECT_EQ(window->Panel()->SaverCalcFile(), "");
    EXPECT_FALSE(window->CommandLinePending);
}

}  // namespace
