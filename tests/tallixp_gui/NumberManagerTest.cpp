// The classic number manager from the main window: the display saved into a new list and put
// back, a number file named on the command line, the search page and the recent files.
#include <fstream>
#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "platform/Files.h"
#include "tallixp/numlist/gui/frmOpenSave.h"

namespace {

using tallixp::frmOpenSave;
using tallixp::TP_NumList;

// The helpers reach the manager through the main window, and the list inside it through the
// manager's pane. A test opens the manager first, from the menu, the toolbar or a command line
// file, and then uses Find, Press and ClickNode on it.
class NumberManagerTest : public tallixp_test::MainWindowTest {
protected:
    // Set in the constructor so that the table is there before the test body opens anything. The
    // constructors of the derived fixtures run after this one and put their own language in its
    // place.
    NumberManagerTest() { g.LanguageTable = Language("english.lng"); }

    frmOpenSave* Manager() { return window->NumberManager(); }
    template <class T>
    T* Find(const char* name) {
        // A fatal ASSERT needs a function returning void, so a wrong name is reported with EXPECT
        // and the null pointer still goes back to the caller.
        T* found = Manager()->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Press(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    TP_NumList& List() { return Manager()->Pane().List(); }
    QModelIndex Node(const QString& text) {
        auto* tree = List().findChild<QTreeView*>("tvwNumbers");
        // The search starts at the first top row, goes down into folders and stops at the first
        // hit. The match is on the whole text, so "pi" does not find "sum(pi)". In an empty tree
        // the start index is invalid and nothing is found.
        const auto found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                Qt::MatchRecursive | Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    void ClickNode(const QString& text) {
        auto* tree = List().findChild<QTreeView*>("tvwNumbers");
        const QModelIndex index = Node(text);
        ASSERT_TRUE(index.isValid()) << text.toStdString();
        // Making a node current does not emit clicked(), so the signal is sent by hand after the
        // selection, as a real click would do both. The ASSERT above leaves this helper alone; the
        // test that called it goes on.
        tree->setCurrentIndex(index);
        emit tree->clicked(index);
    }
    // Opens the manager and lets Browse pick `file`.
    void OpenWithFile(const std::filesystem::path& file) {
        Trigger("mnuOpen");
        ASSERT_NE(Manager(), nullptr);
        // Stands in for the file dialog, so no real one blocks the test. It captures the file by
        // value and stays installed, so a later press of Browse in the same test gets the same
        // answer after this function has returned.
        Manager()->FileDialog = [this, file](bool save, const std::string& title, const std::string& filter,
                                             const std::string&, const std::string& ext) {
            dialogs.push_back((save ? "save|" : "open|") + title + "|" + filter + "|" + ext);
            return file.string();
        };
        Press("cmdBrowse");
    }

    // One entry for each dialog asked for, its parts joined by bars and beginning with "open|" or
    // "save|". The tests compare whole entries, so a changed title, filter or extension shows up.
    std::vector<std::string> dialogs;
};

TEST_F(NumberManagerTest, SavesTheDisplayIntoANewListAndPutsTheNumberBack) {
    panels.DisplayText = "12.5";
    const std::filesystem::path list = data / "new.num";
    OpenWithFile(list);
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_TRUE(Manager()->isModal());
    EXPECT_EQ(Manager()->windowTitle(), "Number manager");
    ASSERT_EQ(dialogs.size(), 1u);
    // Reads as the mode, the title "Number file", the filter pairs from "Number lists" to "*.*",
    // and last the default extension "num".
    EXPECT_EQ(dialogs[0], "open|Number file|Number lists|*.num;*.tsc;*.xml|All files|*.*|num");
    // Nothing in the test wrote new.num: naming a missing file through Browse has created it.
    EXPECT_TRUE(std::filesystem::exists(list));

    // Answers the question for the entry's name with "half", and has to be in place before the
    // toolbar click that asks it.
    List().InputBox = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>("half");
    };
    List().tlbMain_ButtonClick("number");
    Press("cmdSave");
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_FALSE(window->NumberManagerOpen);
    // A .num line is the name, a space, the value and CRLF. The value 12.5 came from the display
    // when the entry was added.
    EXPECT_EQ(*platform::ReadFileBytes(list), "half 12.5\r\n");

    // The display is changed first, so that the 12.5 expected below can come from the list and not
    // be left over.
    panels.DisplayText = "0";
    EXPECT_EQ(Shown(), "0");
    Trigger("mnuOpen");
    EXPECT_TRUE(window->NumberManagerOpen);
    // The name is given to the pane directly this time, without going through Browse.
    Manager()->Pane().FileName(list.string());
    ClickNode("half");
    Press("cmdOpen");
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_EQ(panels.DisplayText, "12.5");
    EXPECT_EQ(Shown(), "12.5");
    EXPECT_FALSE(window->NumberManagerOpen);
}

TEST_F(NumberManagerTest, TheToolbarKeyOpensItAndSaveModeBrowsesWithTheSaveFilter) {
    window->tblMain_ButtonClick("ManagerNumbers");
    ASSERT_NE(Manager(), nullptr);
    EXPECT_TRUE(Manager()->isVisible());
    // With this flag false Browse asks for a name to save under: the entry recorded below begins
    // with "save|", where the menu's open mode gives "open|".
    window->NumberManagerOpen = false;
    Manager()->FileDialog = [this](bool save, const std::string&, const std::string& filter, const std::string&,
                                   const std::string& ext) {
        dialogs.push_back((save ? "save|" : "open|") + filter + "|" + ext);
        // An empty answer names no file, and the manager stays open until Cancel.
        return std::string();
    };
    Press("cmdBrowse");
    ASSERT_EQ(dialogs.size(), 1u);
    // The title is left out of this entry. It ends in a bar because save mode passes an empty
    // default extension, where open mode passes "num".
    EXPECT_EQ(dialogs[0], "save|Plain number list|*.num|Saved numbers|*.tsc|XML number list|*.xml|");
    Press("cmdCancel");
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_TRUE(window->isVisible());
}

// A language table without the dialog's texts: the program's own title and filters, and no
// error report.
TEST_F(NumberManagerTest, WithoutTheLanguageTextsBrowseUsesTheProgramsOwnFilters) {
    // Takes the dialog's texts out of a table that is otherwise loaded, before the manager is
    // opened.
    g.LanguageTable->Messages()->Item("SaveNum", nullptr);
    const std::filesystem::path list = data / "own.num";
    OpenWithFile(list);
    EXPECT_TRUE(std::filesystem::exists(list));
    Press("cmdCancel");
    window->tblMain_ButtonClick("ManagerNumbers");
    window->NumberManagerOpen = false;
    Press("cmdBrowse");
    ASSERT_EQ(dialogs.size(), 2u);
    // The built-in texts are Russian although the table loaded is the English one, which shows
    // that they do not come from the table.
    EXPECT_EQ(dialogs[0], "open|Файл чисел|Списки чисел|*.num;*.tsc;*.xml|Все файлы|*.*|num");
    EXPECT_EQ(dialogs[1], "save|Файл чисел|Список чисел|*.num|Сохранённые числа|*.tsc|Список чисел XML|*.xml|");
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(exits, 0);
}

TEST_F(NumberManagerTest, ACommandLineFileOpensOnceInTheManagerStandingAlone) {
    Write("start.num", "pi 3.14\r\ne 2.72\r\n");
    // The path is passed as the program's command line would be. The short wait after it lets the
    // event loop run before the manager is looked at.
    window->Form_Initialize((data / "start.num").string());
    QTest::qWait(20);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_FALSE(Manager()->isModal());
    EXPECT_FALSE(window->isVisible());
    // Stays true while the manager stands alone in front of a hidden main window. Open or Cancel
    // ends that state: the flag falls and the main window appears.
    EXPECT_TRUE(window->CommandLinePending);
    ASSERT_TRUE(Node("pi").isValid());
    ASSERT_TRUE(Node("e").isValid());
    // The box under "Contained in the file" names the file.
    auto* files = Manager()->findChild<QComboBox*>("cboFiles");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->currentText().toStdString(), (data / "start.num").string());

    // A later activation keeps the list as the user left it.
    List().InputBox = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>("tau");
    };
    List().tlbMain_ButtonClick("number");
    // Hiding and showing gives the manager a second showing. If the start file were loaded afresh
    // then, "tau" would be lost.
    Manager()->hide();
    Manager()->show();
    QTest::qWait(20);
    EXPECT_TRUE(Node("tau").isValid());

    ClickNode("pi");
    Press("cmdOpen");
    EXPECT_EQ(panels.DisplayText, "3.14");
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->CommandLinePending);
}

// "tallixp bad.num" with a file of bytes that are no list: what is no number is named in the
// user's language and never listed, and the file stays as it was.
struct GarbageCase {
    const char* language;
    // The beginning of the message, not all of it: the refused entries follow it.
    const char* text;
};

// The base fixture is already a test class, so the parameter comes in through WithParamInterface.
// The parameter can be read in the constructor, and the language is in place before the body runs.
class NumberManagerGarbageTest : public NumberManagerTest, public ::testing::WithParamInterface<GarbageCase> {
protected:
    NumberManagerGarbageTest() { g.LanguageTable = Language(GetParam().language); }
};

TEST_P(NumberManagerGarbageTest, ACommandLineFileOfGarbageIsRefusedWithAMessage) {
    // The last line has the shape of a good entry, a name and a value, but 12abc merely begins
    // like a number. A reader that stopped at the letters would list "key" as 12, which the check
    // on the node rules out.
    const std::string garbage = "\x01\x9f z\xfe\xff\r\n\x7f\x80 \xc3\x28 ?? \r\nkey 12abc\r\n";
    Write("bad.num", garbage);
    panels.DisplayText = "5";
    window->Form_Initialize((data / "bad.num").string());
    QTest::qWait(20);
    ASSERT_NE(Manager(), nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    // rfind from position 0 can match at the start alone, so a result of 0 means that the message
    // begins with the expected text.
    EXPECT_EQ(messages.Messages()[0].text.rfind(GetParam().text, 0), 0u) << messages.Messages()[0].text;
    EXPECT_NE(messages.Messages()[0].text.find("\"12abc\""), std::string::npos);
    EXPECT_FALSE(Node("key").isValid());
    EXPECT_EQ(panels.DisplayText, "5");
    Press("cmdCancel");
    // Read in binary mode and after Cancel, so that the CRLF ends are compared byte for byte and
    // closing the manager is covered too.
    std::ifstream in(data / "bad.num", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

INSTANTIATE_TEST_SUITE_P(Languages, NumberManagerGarbageTest,
                         ::testing::Values(GarbageCase{"english.lng", "These entries hold no number"},
                                           GarbageCase{"russian.lng", "Эти записи не содержат чисел"}));

// Open or Save before a file is chosen, and Open before a number is, say what is missing in the
// user's language; the window stays and the display keeps its number.
struct NothingChosenCase {
    const char* language;
    // Expected from both cmdOpen and cmdSave while no file is named.
    const char* noFile;
    // Expected from cmdOpen once a file is loaded but no entry in it is chosen.
    const char* noNumber;
};

class NumberManagerNothingChosenTest : public NumberManagerTest,
                                       public ::testing::WithParamInterface<NothingChosenCase> {
protected:
    NumberManagerNothingChosenTest() { g.LanguageTable = Language(GetParam().language); }
};

TEST_P(NumberManagerNothingChosenTest, OpenOrSaveWithNothingChosenSaysWhatToChoose) {
    panels.DisplayText = "5";
    Trigger("mnuOpen");
    ASSERT_NE(Manager(), nullptr);
    for (const char* button : {"cmdOpen", "cmdSave"}) {
        // Cleared before each press, so that the count of one belongs to this button and not to
        // the one before.
        messages.Clear();
        Press(button);
        ASSERT_EQ(messages.Messages().size(), 1u) << button;
        EXPECT_EQ(messages.Messages()[0].text, GetParam().noFile) << button;
        EXPECT_TRUE(Manager()->isVisible()) << button;
    }
    // With a file named, Open gets past the first check and stops at the second. No node is
    // clicked before the press, so the display must stay at "5".
    Write("list.num", "pi 3.14\r\n");
    Manager()->Pane().FileName((data / "list.num").string());
    messages.Clear();
    Press("cmdOpen");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, GetParam().noNumber);
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_EQ(panels.DisplayText, "5");
    // Once a number is chosen, Open takes it.
    messages.Clear();
    ClickNode("pi");
    Press("cmdOpen");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(panels.DisplayText, "3.14");
    EXPECT_FALSE(Manager()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, NumberManagerNothingChosenTest,
                         ::testing::Values(NothingChosenCase{"english.lng", "Choose a number file first.",
                                                             "Choose a number in the list first."},
                                           NothingChosenCase{"russian.lng", "Сначала выберите файл чисел.",
                                                             "Сначала выберите число в списке."}));

TEST_F(NumberManagerTest, CancelWithACommandLineFileShowsTheMainWindowAgain) {
    Write("start.num", "pi 3.14\r\n");
    window->Form_Initialize((data / "start.num").string());
    QTest::qWait(20);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(window->isVisible());
    // No number is chosen here. Cancel alone has to bring the main window back, or the user would
    // be left without a window.
    Press("cmdCancel");
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->CommandLinePending);
    EXPECT_TRUE(messages.Messages().empty());
}

struct SearchFolderCase {
    const char* language;
    const char* title;
};

// Unlike the other parametrised fixtures it keeps the English table of its base; the test body
// replaces it before opening the manager.
class NumberManagerSearchFolderTest : public NumberManagerTest,
                                      public ::testing::WithParamInterface<SearchFolderCase> {};

// It may stand before its TEST_P, since GoogleTest combines cases and tests when it starts up, not
// where they are declared.
INSTANTIATE_TEST_SUITE_P(Languages, NumberManagerSearchFolderTest,
                         ::testing::Values(SearchFolderCase{"english.lng", "Folder to search in"},
                                           SearchFolderCase{"russian.lng", "Папка для поиска"}));

TEST_F(NumberManagerTest, SearchPageFindsNumberFilesAndOpensAResult) {
    // Two number files hold "pi" inside a name, one of them in a subfolder. c.txt holds it as well
    // but must not be counted, because of its type.
    const std::filesystem::path tree = data / "tree";
    std::filesystem::create_directories(tree / "sub");
    ASSERT_TRUE(platform::WriteFileAtomic(tree / "sub" / "a.num", "sum(pi) 1\r\n"));
    ASSERT_TRUE(platform::WriteFileAtomic(tree / "b.num", "pie 2\r\n"));
    ASSERT_TRUE(platform::WriteFileAtomic(tree / "c.txt", "pi 2\r\n"));
    Trigger("mnuOpen");
    EXPECT_EQ(Find<QLabel>("lblPath")->text(), QDir::toNativeSeparators(QDir::homePath()));
    // The search takes its folder from this label, so writing the text is enough to point it at
    // the test's tree.
    Find<QLabel>("lblPath")->setText(QString::fromStdString(tree.string()));
    Press("optType1");
    EXPECT_TRUE(Find<QWidget>("fraSearch")->isVisible());
    Find<QLineEdit>("txtSearch")->setText("pi");
    Press("cmdSearch");
    auto* results = Find<QTreeWidget>("tvwResult");
    ASSERT_EQ(results->topLevelItemCount(), 1);
    QTreeWidgetItem* root = results->topLevelItem(0);
    EXPECT_EQ(root->text(0), "SEARCH RESULT");
    ASSERT_EQ(root->childCount(), 2);
    // A result reads as the file in angle brackets, a colon and the entry's name. The file in the
    // subfolder comes before b.num in the folder above it.
    EXPECT_EQ(root->child(0)->text(0).toStdString(), "<" + (tree / "sub" / "a.num").string() + ">:sum(pi)");
    EXPECT_EQ(Find<QLabel>("lblSearchInfo")->text(), "Files found: 2");
    EXPECT_TRUE(Find<QPushButton>("cmdSearch")->isEnabled());

    // As a single word "pi" still matches "sum(pi)", where brackets bound it, but not "pie", where
    // a letter follows. The count goes from 2 to 1.
    Find<QCheckBox>("chkSingleWord")->setChecked(true);
    Press("cmdSearch");
    EXPECT_EQ(results->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(Find<QLabel>("lblSearchInfo")->text(), "Files found: 1");

    // The root opens nothing; a result loads its file and the search page stays.
    results->setCurrentItem(results->topLevelItem(0));
    // The handler is called directly in place of a double click and works on the current item,
    // which is why that is set first.
    Manager()->tvwResult_DblClick();
    EXPECT_NE(List().FileName(), (tree / "sub" / "a.num").string());
    results->setCurrentItem(results->topLevelItem(0)->child(0));
    Manager()->tvwResult_DblClick();
    EXPECT_EQ(List().FileName(), (tree / "sub" / "a.num").string());
    EXPECT_TRUE(Find<QWidget>("fraSearch")->isVisible());
    // Going back to the list page hides the search page, and the entry of the file opened from the
    // results is there.
    Press("optType0");
    EXPECT_FALSE(Find<QWidget>("fraSearch")->isVisible());
    EXPECT_TRUE(Node("sum(pi)").isValid());
}

// RULED: Browse on the search page opens a folder chooser, which starts at the folder shown; the
// search runs in the folder chosen. A cancelled chooser keeps the folder.
TEST_P(NumberManagerSearchFolderTest, BrowseChoosesTheFolderTheSearchRunsIn) {
    g.LanguageTable = Language(GetParam().language);
    const std::filesystem::path tree = data / "chosen";
    std::filesystem::create_directories(tree / "deep");
    ASSERT_TRUE(platform::WriteFileAtomic(tree / "deep" / "a.num", "pi 1\r\n"));
    Trigger("mnuOpen");
    ASSERT_NE(Manager(), nullptr);
    // Keeps the title and start folder of each call, in order. The answer is captured by
    // reference, so the test can change it between two presses.
    std::vector<std::pair<std::string, std::string>> asked;
    std::string answer;
    Manager()->ChooseFolder = [&](const std::string& title, const std::string& start) {
        asked.emplace_back(title, start);
        return answer;
    };
    Press("optType1");
    const QString home = Find<QLabel>("lblPath")->text();
    // The answer is still empty here, which stands for a cancelled chooser, so the label must keep
    // the home folder.
    Press("cmdBrowsePath");
    EXPECT_EQ(Find<QLabel>("lblPath")->text(), home);
    answer = tree.string();
    Press("cmdBrowsePath");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, GetParam().title);
    // The label shows the folder with the platform's separators, while the chooser is given
    // forward slashes: C:\Users would be passed as C:/Users. On Linux the two are the same.
    EXPECT_EQ(asked[1].second, QDir::fromNativeSeparators(home).toStdString());
    EXPECT_EQ(Find<QLabel>("lblPath")->text(), QDir::toNativeSeparators(QString::fromStdString(tree.string())));
    Find<QLineEdit>("txtSearch")->setText("pi");
    // a.num lies one level below the chosen folder, so it is found only if the search starts there
    // and goes down.
    Press("cmdSearch");
    auto* results = Find<QTreeWidget>("tvwResult");
    ASSERT_EQ(results->topLevelItemCount(), 1);
    ASSERT_EQ(results->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(results->topLevelItem(0)->child(0)->text(0).toStdString(), "<" + (tree / "deep" / "a.num").string() + ">:pi");
    Press("cmdBrowsePath");
    // After a choice the next chooser starts at the chosen folder and no longer at home.
    EXPECT_EQ(asked.back().second, tree.string());
}

TEST_F(NumberManagerTest, RecentFilesAreRecordedAndShownOnceAfterEveryShowing) {
    Write("one.num", "a 1\r\n");
    Write("two.num", "b 2\r\n");
    OpenWithFile(data / "one.num");
    // The second file is named without Browse and must be recorded just the same.
    Manager()->Pane().FileName((data / "two.num").string());
    Press("cmdCancel");
    // The newest file comes first, the names are parted by CRLF and none follows the last.
    EXPECT_EQ(*platform::ReadFileBytes(data / "nummanager.lst"),
              (data / "two.num").string() + "\r\n" + (data / "one.num").string());
    // Two more showings follow. If each one added the recent files to the box again, the count
    // below would exceed 2.
    Trigger("mnuOpen");
    Press("cmdCancel");
    Trigger("mnuOpen");
    auto* files = Manager()->Pane().findChild<QComboBox*>("cboFiles");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->itemText(1).toStdString(), (data / "one.num").string());
    files->setCurrentIndex(1);
    // Choosing in the box loads the file into the list, through the handler called directly. Index
    // 1 is the older file, one.num.
    Manager()->Pane().cboFiles_Click();
    EXPECT_EQ(List().FileName(), (data / "one.num").string());
    // The pane's own name stays the one last given.
    EXPECT_EQ(Manager()->Pane().FileName(), (data / "two.num").string());
}

TEST_F(NumberManagerTest, TheFileTypeBoxesStandClearOfTheirLabelInEitherLanguage) {
    for (const char* file : {"russian.lng", "english.lng"}) {
        SCOPED_TRACE(file);
        // The manager is built here without the main window, anew for each language. Its block
        // points to these locals, so they are declared before it.
        tallixp::DisplayString display{"1"};
        bool openMode = false, pending = false;
        tallixp::NumberManagerShared shared;
        shared.list.DisplayText = &display;
        shared.list.IsOpenMode = &openMode;
        shared.list.StartupFilePending = &pending;
        shared.list.Settings = env.settings;
        shared.list.Language = Language(file);
        shared.DataFolder = data;
        frmOpenSave manager(shared);
        auto* label = manager.findChild<QLabel*>("lblTypesFiles");
        auto* page = manager.findChild<QWidget*>("fraSearch");
        ASSERT_NE(label, nullptr);
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(label->width(), label->sizeHint().width());
        // The first column free for the next box. A label at 10 that needs 80 gives 90; a box at
        // 90 with width 50 has its right edge at 139, so the next may start at 140.
        int left = label->x() + label->sizeHint().width();
        for (const char* name : {"chkTypesNum", "chkTypesTSC", "chkTypesXML"}) {
            auto* box = manager.findChild<QCheckBox*>(name);
            ASSERT_NE(box, nullptr) << name;
            EXPECT_GE(box->x(), left) << name;
            EXPECT_GE(box->width(), box->sizeHint().width()) << name;
            // QRect's right edge is the last column inside it, so the limit is the page's width
            // less one.
            EXPECT_LE(box->geometry().right(), page->width() - 1) << name;
            left = box->geometry().right() + 1;
        }
    }
}

}  // namespace
