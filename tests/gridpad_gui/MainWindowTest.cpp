// The table window offscreen: databases opened and remembered, the tree, selection and Copy,
// edits in place, rows and columns, table files through the file commands, layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "components/gridpad/app/Program.h"
#include "components/gridpad/db/Connection.h"
#include "components/gridpad/gui/SmallDialogs.h"
#include "components/gridpad/gui/TableGridModel.h"
#include "components/gridpad/gui/frmTable.h"
#include "components/gridpad/model/RecentDatabases.h"
#include "commonkit_gui/DialogScript.h"
#include "components/shared/gui/TwipsRect.h"
#include "gridpad/GridPadHome.h"
#include "platform/MessageSink.h"
#include "platform/TextCodec.h"
#include "support/Screenshot.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the table window by its actions, keys and mouse, and checks what it shows and what
// reaches the SQLite file, the settings, the clipboard and the recorded messages. The fixture
// replaces the window's file question, text question and program end with callbacks; the two
// questions take prepared replies from the front of a queue, so a test fills answers or texts
// before it triggers an action. OpenDb goes through the menu action, while Stored reads the file
// by its own connection. FreshStart covers starting without a user language or with a broken
// language file.
class TableWindow : public gridpad_test::GridPadHome {
protected:
    explicit TableWindow(const char* language = "english.lng") : GridPadHome(language) {
        program = std::make_unique<gridpad::Program>(settings);
        program->Main();
        window = std::make_unique<gridpad::frmTable>(*program);
        // Set before Form_Load and before any action runs, so no real file dialog can block the
        // test. With nothing queued the reply is a default FileAnswer, and the question is
        // recorded either way.
        window->ChooseFile = [this](const gridpad::FileQuestion& q) {
            asked.push_back(q);
            return answers.empty() ? gridpad::FileAnswer{} : Take(answers);
        };
        // No queued text means no value at all, which the window can tell from an empty text that
        // was typed. That difference ends the repeated asking for a table name.
        window->AskText = [this](const std::string&, const std::string&, const std::string&) {
            return texts.empty() ? std::optional<std::string>() : std::optional<std::string>(Take(texts));
        };
        // Counts the request instead of quitting, since ending the application would end the test
        // run with it.
        window->EndProgram = [this] { ++ended; };
        window->Form_Load();
        window->show();
        window->activateWindow();
        // Shortcuts and keyboard focus work only in an active window, and several tests send keys
        // such as F1, F4 or Ctrl+R.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the window never became active";
    }
    // Removes the first element and returns it. The vector must not be empty, because front() has
    // no meaning then; both callbacks check that first.
    template <class T>
    static T Take(std::vector<T>& v) {
        T first = v.front();
        v.erase(v.begin());
        return first;
    }
    // A database with the table "people" (3 records, fields name and age) and the table "zoo".
    std::string MakeDb(const char* file = "d.sqlite") {
        gridpad::db::Connection c;
        c.Create(home / file);
        c.Execute("CREATE TABLE people (name TEXT, age TEXT)");
        // The insertion order gives the rowids, so Ann, Bob and Cy are records 1, 2 and 3 wherever
        // a test orders by rowid.
        c.ExecuteEach("INSERT INTO people VALUES (?, ?)", {{"Ann", "31"}, {"Bob", "42"}, {"Cy", "27"}});
        c.Execute("CREATE TABLE zoo (animal TEXT)");
        c.Close();
        return (home / file).string();
    }
    // Queues the reply first, because the action asks for the file while trigger() is still
    // running.
    void OpenDb(const std::string& path) {
        answers.push_back({path, 1});
        window->Action("mnuOpenDataBase")->trigger();
    }
    QTableView* Grid(const char* name) { return window->findChild<QTableView*>(name); }
    QTreeWidget* Tree() { return window->findChild<QTreeWidget*>("tvwTable"); }
    // Row and column count from 0 as in the model, whereas GridPress and GridRelease count from 1:
    // Cell(1, 0) is the name in record 2.
    std::string Cell(int row, int column) {
        return window->GridModel().index(row, column).data().toString().toStdString();
    }
    // Returns all values in one flat list, row after row, so one record of two fields gives two
    // entries. A NULL shows as "(null)", which keeps it apart from an empty text. Without a file
    // name it reads d.sqlite.
    Strings Stored(const std::string& sql, const std::string& file = {}) {
        gridpad::db::Connection c;
        c.Open(file.empty() ? home / "d.sqlite" : std::filesystem::path(file));
        Strings out;
        for (auto& r : c.Query(sql))
            for (auto& v : r) out.push_back(v.value_or("(null)"));
        return out;
    }
    // Marks disabled entries with " (off)", so that one comparison covers both the text and the
    // state of the list.
    Strings ReopenEntries() {
        Strings out;
        for (QAction* a : window->Menu("mnuDBReopen")->actions())
            out.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (off)"));
        return out;
    }

    // File > New > Table with an empty (or blank) name: a warning that names the name, no table.
    void ExpectAnEmptyTableNameRefused(const std::string& title, const std::string& text) {
        OpenDb(MakeDb());
        for (const char* typed : {"", "   "}) {
            messages.Clear();
            // One text only: after the warning the window asks again, finds the queue empty and
            // takes that as giving up.
            texts = {typed};
            window->Action("NewTable")->trigger();
            ASSERT_EQ(messages.Messages().size(), 1u) << '"' << typed << '"';
            EXPECT_EQ(messages.Messages()[0].title, title);
            EXPECT_EQ(messages.Messages()[0].text, text);
            EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
        }
        // The two tables are people and zoo. The file and the model are checked apart, since a
        // refused name must leave no trace in either.
        EXPECT_EQ(Stored("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), Strings{"2"});
        EXPECT_EQ(program->DataBase().Tables()->Count(), 2u);
        // RULED: the name is asked for again after the message, not dropped with it.
        messages.Clear();
        // The empty name costs one message, then "fresh" is taken at the second asking and becomes
        // the third table.
        texts = {"", "fresh"};
        window->Action("NewTable")->trigger();
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(program->DataBase().Tables()->Count(), 3u);
    }
    // RULED: a cell of a column of numbers takes a number read whole, or is refused by name
    // ("abc" in a DOUBLE column was stored).
    void ExpectNoNumberRefusedInNumberColumns(bool russian) {
        gridpad::db::Connection c;
        c.Create(home / "n.sqlite");
        c.Execute("CREATE TABLE m (name TEXT, weight DOUBLE, count INTEGER)");
        c.ExecuteEach("INSERT INTO m VALUES (?, ?, ?)", {{"a", "1.5", "2"}});
        c.Close();
        OpenDb((home / "n.sqlite").string());
        window->tvwTable_NodeClick(window->Node("__m"));
        // The value "1a" shows that a number at the start is not enough, and "2.5" that a
        // whole-number column refuses what the weight column beside it could hold.
        const struct {
            int column;
            const char* text;
            const char* english;
            const char* inRussian;
        } cases[] = {
            {1, "abc", "The column \"weight\" holds numbers: \"abc\" is none.", "Столбец «weight» содержит числа: «abc» не число."},
            {1, "1a", "The column \"weight\" holds numbers: \"1a\" is none.", "Столбец «weight» содержит числа: «1a» не число."},
            {2, "2.5", "The column \"count\" holds whole numbers: \"2.5\" is none.",
             "Столбец «count» содержит целые числа: «2.5» не целое число."},
            {2, "x", "The column \"count\" holds whole numbers: \"x\" is none.",
             "Столбец «count» содержит целые числа: «x» не целое число."},
        };
        auto& model = window->GridModel();
        for (const auto& c : cases) {
            messages.Clear();
            // A refusal is reported twice: false to the caller of setData and one message to the
            // user.
            EXPECT_FALSE(model.setData(model.index(0, c.column), QString(c.text), Qt::EditRole)) << c.text;
            ASSERT_EQ(messages.Messages().size(), 1u) << c.text;
            EXPECT_EQ(messages.Messages()[0].text, russian ? c.inRussian : c.english);
        }
        // After all the refusals the record still holds the values it was created with.
        EXPECT_EQ(Stored("SELECT weight, count FROM m", (home / "n.sqlite").string()), (Strings{"1.5", "2"}));
        messages.Clear();
        // Blanks around the number are dropped and a decimal comma is read like a point, so " 2,25
        // " is stored as 2.25.
        EXPECT_TRUE(model.setData(model.index(0, 1), QString(" 2,25 "), Qt::EditRole));
        EXPECT_TRUE(model.setData(model.index(0, 2), QString("-7"), Qt::EditRole));
        EXPECT_TRUE(model.setData(model.index(0, 0), QString("abc"), Qt::EditRole));  // a text column
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(Stored("SELECT name, weight, count FROM m", (home / "n.sqlite").string()), (Strings{"abc", "2.25", "-7"}));
    }

    // The order of these members matters: the window keeps using the program, so it is declared
    // after it and destroyed before it, and the recorder outlives both.
    platform::MessageRecorder messages;
    std::unique_ptr<gridpad::Program> program;
    std::unique_ptr<gridpad::frmTable> window;
    std::vector<gridpad::FileAnswer> answers;
    // Every file question in the order asked, so a test can look at the title or filter of the
    // last one with back().
    std::vector<gridpad::FileQuestion> asked;
    std::vector<std::string> texts;
    int ended = 0;
};

TEST_F(TableWindow, StartsWithoutADatabaseAndOpensOneFromTheFileMenu) {
    EXPECT_EQ(window->windowTitle(), "Table editor");
    EXPECT_FALSE(window->DataBaseOpen());
    for (const char* off : {"mnuSave", "mnuOpen", "mnuCopy", "mnuTable", "Copy", "EditView", "DelColumn"})
        EXPECT_FALSE(window->Action(off)->isEnabled()) << off;
    for (const char* on : {"mnuOpenDataBase", "mnuDataBaseCreate", "NewDB", "OpenDB", "mnuEdit", "mnuHelp"})
        EXPECT_TRUE(window->Action(on)->isEnabled()) << on;
    // An empty list still has one entry, a disabled placeholder.
    EXPECT_EQ(ReopenEntries(), Strings{"Empty (off)"});

    const std::string db = MakeDb();
    OpenDb(db);
    ASSERT_TRUE(window->DataBaseOpen());
    EXPECT_TRUE(window->Action("mnuCopy")->isEnabled());
    // One root item holds a child for each table, and opening a database makes the first table,
    // people, the current one.
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Tables");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(1)->text(0), "zoo");
    EXPECT_EQ(program->DataBase().CurrentTable(), "people");
    EXPECT_EQ(Cell(1, 0), "Bob");
    EXPECT_EQ(Grid("frdMain")->model()->headerData(1, Qt::Horizontal).toString(), "age");
    EXPECT_EQ(ReopenEntries(), Strings{db});
    // Opening it again keeps one entry and one stored value.
    OpenDb(db);
    EXPECT_EQ(ReopenEntries(), Strings{db});
    // Remembered files are stored under the names "1", "2" and so on, so nothing under "2" means
    // that opening the same file again added no second value.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kUsesFilesKey, "2", ""), "");

    // Fetched again because opening the database a second time may have rebuilt the tree, which
    // would leave the earlier pointer dangling.
    root = Tree()->topLevelItem(0);
    window->tvwTable_NodeClick(root->child(1));
    EXPECT_EQ(program->DataBase().CurrentTable(), "zoo");
    // Bold marks the current table, so the mark must also leave the table that was current before.
    EXPECT_TRUE(root->child(1)->font(0).bold());
    EXPECT_FALSE(root->child(0)->font(0).bold());
}

TEST_F(TableWindow, RememberedDatabasesAreListedAndReopened) {
    const std::string db = MakeDb();
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kUsesFilesKey, "1", (home / "gone.sqlite").string());
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kUsesFilesKey, "2", db);
    // The window read the list when it was loaded, before these two values were saved, so it has
    // to be told to read it again. The first file was never created and is therefore listed as
    // off.
    window->LoadRecentDatabases();
    EXPECT_EQ(ReopenEntries(), (Strings{(home / "gone.sqlite").string() + " (off)", db}));
    window->Menu("mnuDBReopen")->actions()[1]->trigger();
    EXPECT_TRUE(window->DataBaseOpen());
    EXPECT_EQ(program->DataBase().CurrentTable(), "people");
    // A file that is no database is told, and nothing changes.
    Write(home / "junk.sqlite", "not a database");
    OpenDb((home / "junk.sqlite").string());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The database " + (home / "junk.sqlite").string() +
                                               " could not be opened:\r\nThe file is neither a SQLite database "
                                               "nor an Access file.");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(program->DataBase().CurrentTable(), "people");
    // A file that failed to open is not added to the list.
    EXPECT_EQ(ReopenEntries().size(), 2u);
    // A remembered file that is gone since says so.
    messages.Clear();
    // Called directly, because triggering a disabled action does nothing. This is the case of a
    // file that vanishes after the list was built.
    window->mnuDBReopenFile_Click(0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("The file cannot be read: No such file or directory"),
              std::string::npos);
}

TEST_F(TableWindow, HelpOpensTheShippedPageInTheViewer) {
    std::vector<std::string> opened;
    bool opens = true;
    // Captures by reference, so changing opens further down changes what the same viewer reports.
    window->OpenDocument = [&](const std::string& file) {
        opened.push_back(file);
        return opens;
    };
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1u);
    // Compares the files themselves, not the spelling of their paths.
    EXPECT_TRUE(std::filesystem::equivalent(opened[0], std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Help/gridpad_en.html"))
        << opened[0];
    EXPECT_NE(ReadAll(opened[0]).find("<h1>Table editor</h1>"), std::string::npos);
    EXPECT_TRUE(messages.Messages().empty());
    // A viewer that fails is told, with the page it was to show.
    opens = false;
    window->Action("mnuCHM")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The help could not be opened:\r\n" + opened[0]);
}

TEST_F(TableWindow, TheOpenPictureFilterOffersWhatTheImageReaderReads) {
    OpenDb(MakeDb());
    // No answer is queued, so no picture is opened; the recorded question is all this test needs.
    window->Action("mnuPicOpen")->trigger();
    ASSERT_FALSE(asked.empty());
    const std::string filter = asked.back().Filter;
    // Searching backwards from position 0 can match only at the start, which makes this a "begins
    // with" check.
    EXPECT_EQ(filter.rfind("All pictures (", 0), 0u) << filter;
    for (const char* offered : {"*.png", "*.bmp", "*.jpg", "*.gif"})
        EXPECT_NE(filter.find(offered), std::string::npos) << offered << " in " << filter;
    for (const char* refused : {"*.emf", "*.wmf"}) EXPECT_EQ(filter.find(refused), std::string::npos) << refused;
    // Every pattern offered is a format the reader here knows.
    const auto bar = filter.find('|');
    ASSERT_NE(bar, std::string::npos);
    // What follows the bar is one list such as "*.png;*.bmp". Dropping the first two characters of
    // a pattern leaves the bare format name the image reader lists, here png.
    for (const QString& pattern : QString::fromStdString(filter.substr(bar + 1)).split(';'))
        EXPECT_TRUE(QImageReader::supportedImageFormats().contains(pattern.mid(2).toLatin1())) << pattern.toStdString();
}

TEST_F(TableWindow, ADraggedBlockIsCopiedColumnByColumn) {
    OpenDb(MakeDb());
    program->State.CellSeparator = ";";
    // From record 3, field 2 up to record 2, field 1: the same block as the other way round.
    window->GridPress(3, 2);
    window->GridRelease(2, 1);
    window->Action("mnuCopy")->trigger();
    // Each field becomes a line and the records stand side by side in it, so the two names come
    // first and the two ages below them.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Bob;Cy\r\n42;27\r\n");
    // The drag ran upwards from record 3, but the stored block starts at record 2: the corners are
    // put in order. Item counts from 1.
    ASSERT_EQ(window->CellSelection.Count(), 1);
    EXPECT_EQ(window->CellSelection.Item(1)->Start().Row, 2);

    // The select commands switch to the view grid and take its current cell.
    window->ToggleEditView();
    ASSERT_FALSE(Grid("dtgMain")->isHidden());
    Grid("dtgMain")->setCurrentIndex(window->GridModel().index(0, 1));
    // The current cell is record 1, field 2. This marks the whole record, so each copied line
    // holds a single value without a separator; TableVR below marks the whole field of that cell
    // and gives one line of three ages.
    window->Action("mnuSelString")->trigger();
    EXPECT_TRUE(Grid("dtgMain")->isHidden());
    EXPECT_FALSE(window->EditViewOn);
    window->Action("Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Ann\r\n31\r\n");
    window->Action("TableVR")->trigger();
    window->Action("mnuCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "31;42;27\r\n");
}

TEST_F(TableWindow, TheMouseMarksCellsInTheViewGrid) {
    OpenDb(MakeDb());
    QTableView* grid = Grid("frdMain");
    // Lets the layout settle before the cell rectangles are read. They are in viewport
    // coordinates, so the mouse events go to the viewport and not to the grid.
    QTest::qWait(10);
    const QRect from = grid->visualRect(window->GridModel().index(0, 0));
    const QRect to = grid->visualRect(window->GridModel().index(1, 0));
    // A drag: the press, the move with the button down, the release; the grid shows the two
    // cells selected and Copy takes them.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from.center());
    // A move changes no button, so the event's own button is NoButton and the held one goes into
    // the buttons argument. Without it the grid would see a plain hover and mark nothing.
    QMouseEvent move(QEvent::MouseMove, to.center(), grid->viewport()->mapToGlobal(to.center()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to.center());
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 2);
    window->Action("mnuCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Ann" + program->State.CellSeparator + "Bob\r\n");
}

TEST_F(TableWindow, EditsInTheEditGridReachTheTable) {
    OpenDb(MakeDb());
    QTest::keyClick(window.get(), Qt::Key_F4);
    ASSERT_TRUE(window->EditViewOn);
    EXPECT_TRUE(window->Action("mnuEditView")->isChecked());
    // Calculations are off while the edit grid is shown.
    EXPECT_FALSE(window->Action("mnuCalc")->isEnabled());
    QTableView* grid = Grid("dtgMain");
    ASSERT_FALSE(grid->isHidden());
    // Row 2, column 1 is the age of Cy, 27 before. The new value is read back from the file
    // straight away, so an edit needs no separate save.
    ASSERT_TRUE(window->GridModel().setData(window->GridModel().index(2, 1), "28"));
    EXPECT_EQ(Stored("SELECT age FROM people ORDER BY rowid"), (Strings{"31", "42", "28"}));
    // Typing into a cell of the view grid changes nothing.
    EXPECT_EQ(Grid("frdMain")->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(TableWindow, RowsAndColumnsGoWhereTheVisibleGridPoints) {
    OpenDb(MakeDb());
    // In the view grid, the record and field the user sees are the ones deleted.
    Grid("frdMain")->setCurrentIndex(window->GridModel().index(1, 1));
    // The hidden edit grid points at another record on purpose. Bob goes and Ann stays, so the
    // command followed the visible grid.
    Grid("dtgMain")->setCurrentIndex(window->GridModel().index(0, 0));
    QTest::keyClick(window.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Stored("SELECT name FROM people ORDER BY rowid"), (Strings{"Ann", "Cy"}));
    Grid("frdMain")->setCurrentIndex(window->GridModel().index(0, 1));
    messages.SetAnswer(platform::MessageAnswer::Yes);
    window->Action("DelColumn")->trigger();
    // The recorder has not been cleared since the row was deleted, so a count of one also shows
    // that deleting a row asks nothing.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(window->GridModel().columnCount(), 1);
    EXPECT_EQ(window->GridModel().headerData(0, Qt::Horizontal).toString(), "name");
    // No keeps the column.
    messages.SetAnswer(platform::MessageAnswer::No);
    window->Action("mnuColumnDelete")->trigger();
    EXPECT_EQ(window->GridModel().columnCount(), 1);
    // The last column cannot go: the user is told so.
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::Yes);
    Grid("frdMain")->setCurrentIndex(window->GridModel().index(0, 0));
    window->Action("mnuColumnDelete")->trigger();
    // The first message is the question answered with Yes, the second tells that the column could
    // not be deleted and names it.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].icon, platform::MessageIcon::Critical);
    EXPECT_NE(messages.Messages()[1].text.find("name"), std::string::npos);
    EXPECT_EQ(window->GridModel().columnCount(), 1);

    // The add-row key adds a row like the menu does; the delete-rows key removes the marked rows.
    window->Action("InsertRIAD")->trigger();
    QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ControlModifier);
    // Two records were left, the action added one and Ctrl+Insert another.
    EXPECT_EQ(window->GridModel().rowCount(), 4);
    QTableView* grid = Grid("frdMain");
    // Marks rows 1 and 2 by their first cell only, which is enough for both whole records to go.
    // Ann and the last added row remain.
    grid->selectionModel()->select(QItemSelection(window->GridModel().index(1, 0), window->GridModel().index(2, 0)),
                                   QItemSelectionModel::ClearAndSelect);
    window->Action("DelStroke")->trigger();
    EXPECT_EQ(window->GridModel().rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Ann");
}

TEST_F(TableWindow, TablesAreCreatedImportedExportedAndDeleted) {
    OpenDb(MakeDb());
    texts = {"notes"};
    window->Action("NewTable")->trigger();
    // A tree node is found by two underscores and the table name; the root has the key "__main".
    ASSERT_NE(window->Node("__notes"), nullptr);
    EXPECT_EQ(program->DataBase().CurrentTable(), "notes");
    // A new table has one column of its own that numbers its rows, from the first row on.
    EXPECT_EQ(window->GridModel().headerData(0, Qt::Horizontal).toString(), "No");
    EXPECT_EQ(window->GridModel().columnCount(), 1);
    window->Action("InsertRIAD")->trigger();
    window->Action("InsertRIAD")->trigger();
    // Only two rows were added, so a new table starts with one row. The cells 1, 2 and 3 joined
    // together read "123".
    ASSERT_EQ(window->GridModel().rowCount(), 3);
    EXPECT_EQ(Cell(0, 0) + Cell(1, 0) + Cell(2, 0), "123");

    // The first line gives the column names and the file name without its ending gives the table
    // name, here list.
    Write(home / "list.tsv", "a\tb\r\n1\t2\r\n");
    answers = {{(home / "list.tsv").string(), 2}};
    window->Action("Open")->trigger();
    EXPECT_EQ(asked.back().Title, "Open a table");
    ASSERT_NE(window->Node("__list"), nullptr);
    EXPECT_EQ(Stored("SELECT b FROM list"), Strings{"2"});

    window->tvwTable_NodeClick(window->Node("__people"));
    // The pattern ending is taken off the chosen name, so the table is written to a file called
    // just "out", with tabs between fields and the column names on top.
    answers = {{(home / "out.*").string(), 2}};
    window->Action("Save")->trigger();
    EXPECT_EQ(ReadAll(home / "out"), "name\tage\r\nAnn\t31\r\nBob\t42\r\nCy\t27\r\n");
    answers = {{(home / "out.xml").string(), 1}};
    window->Action("mnuSaveXML")->trigger();
    EXPECT_EQ(asked.back().Title, "Save the table XML");
    // Reads back the file just saved. The new table is named after it, and the names come back in
    // their old order.
    answers = {{(home / "out.xml").string(), 1}};
    window->Action("mnuOpenXML")->trigger();
    ASSERT_NE(window->Node("__out"), nullptr);
    EXPECT_EQ(Stored("SELECT name FROM out ORDER BY rowid"), (Strings{"Ann", "Bob", "Cy"}));

    messages.SetAnswer(platform::MessageAnswer::Yes);
    // Deleting acts on the current table, so zoo is made current first. Seeing its node now makes
    // the missing node below mean something.
    window->tvwTable_NodeClick(window->Node("__zoo"));
    ASSERT_NE(window->Node("__zoo"), nullptr);
    // Drops whatever the steps above may have recorded, so that the count covers the deletion
    // alone.
    messages.Clear();
    window->Action("mnuDelTable")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Delete the table");
    EXPECT_EQ(window->Node("__zoo"), nullptr);
    EXPECT_EQ(program->DataBase().LastError(), "");
    EXPECT_EQ(Stored("SELECT count(*) FROM sqlite_schema WHERE name = 'zoo'"), Strings{"0"});
}

TEST_F(TableWindow, ANewDatabaseIsOpenedAtOnce) {
    OpenDb(MakeDb());
    const auto file = home / "new.sqlite";
    // The dialog runs its own event loop inside trigger(), so nothing after that call can reach
    // it. A timer of zero milliseconds fires within that loop and fills in the dialog from there.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>("txtName")->setText("new");
        d->findChild<QLineEdit*>("txtFile")->setText(QString::fromStdString(file.string()));
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    window->Action("NewDB")->trigger();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(program->DataBase().Tables()->Count(), 0u);
    ASSERT_NE(window->Node("__main"), nullptr);
    // The root stays in the tree for a database without tables; it just has no children.
    EXPECT_EQ(window->Node("__main")->childCount(), 0);
    EXPECT_EQ(window->GridModel().rowCount(), 0);
    // The new file is remembered like an opened one and stands last in the list.
    EXPECT_EQ(ReopenEntries().back(), file.string());
}

TEST_F(TableWindow, LayoutFollowsTheWindowSizeAndIsRemembered) {
    using components::TwipsRect;
    window->Activated = true;
    // An outer size of 6750 x 5265 twips.
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(QSize(450, 351) - frame);
    QTest::qWait(10);
    ASSERT_EQ(window->frameGeometry().size(), QSize(450, 351));
    window->LayoutControls();
    // The result line at the foot takes its height from the grids.
    const int status = window->statusBar()->sizeHint().height();
    // Only the lower edge moves up by the height of the status bar. Before that the grid ends at
    // 480 + 3815 = 4295 twips, exactly where the progress bar begins.
    const QRect grid = TwipsRect(2400, 480, 4210, 3815).adjusted(0, 0, 0, -status);
    EXPECT_EQ(Grid("dtgMain")->geometry(), grid);
    EXPECT_EQ(Grid("frdMain")->geometry(), grid);
    EXPECT_EQ(Tree()->geometry().height(), grid.height());
    auto* bar = window->findChild<QProgressBar*>("prbCalculate");
    // The bar keeps its height and moves up as a whole, by the same amount the grids lost, so the
    // two still meet.
    EXPECT_EQ(bar->geometry(), TwipsRect(0, 4295, 6630, 230).translated(0, -status));
    // The lower edge of the bar, turned into window coordinates, must not reach into the status
    // bar.
    EXPECT_LE(bar->mapTo(window.get(), QPoint(0, bar->height())).y(), window->statusBar()->geometry().top());
    // The outer size is stored in twips, not pixels: 450 times 15 and 351 times 15.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kGridPadKey, "WinX", ""), "6750");
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kGridPadKey, "WinY", ""), "5265");
    window->Action("mnuExit")->trigger();
    EXPECT_EQ(ended, 1);
}

TEST_F(TableWindow, MenuCaptionsAndTooltipsComeFromTheTable) {
    // The & marks the letter that opens the menu from the keyboard and is part of the caption.
    EXPECT_EQ(window->Menu("mnuFile")->title(), "&File");
    EXPECT_EQ(window->Action("mnuDataBaseCreate")->text(), "Database");
    EXPECT_EQ(window->Action("mnuMaxCrat")->text(), "Greatest common divisor");
    EXPECT_EQ(window->Action("mnuAbout")->text(), "&About");
    EXPECT_EQ(window->Action("DelStroke")->toolTip(), "Delete rows");
    EXPECT_EQ(window->Action("mnuMaxCrat")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
}

TEST_F(TableWindow, TheAboutBoxNamesTheProgram) {
    std::string caption, version;
    // Runs inside the modal loop of the about box. The texts are copied out as plain strings,
    // because the dialog may be gone once trigger() returns, and Escape is what lets it return.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        caption = d->windowTitle().toStdString();
        version = d->findChild<QLabel*>("lblVersion")->text().toStdString();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    window->Action("mnuAbout")->trigger();
    EXPECT_EQ(caption, "About Table editor");
    EXPECT_EQ(version, "Version 0.1.0");
}

TEST_F(TableWindow, TheBuiltProgramStartsAndRuns) {
    QProcess p;
    // Starts from the environment of the test itself, so the program still finds its libraries;
    // the two values added give it the test's home and a platform that needs no display.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("TALLIX_HOME", QString::fromStdString(home.string()));
    e.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(e);
    p.start(QString::fromStdString((std::filesystem::path(TALLIX_BIN_DIR) / "gridpad").string()), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    // It shows its window and waits for the user, instead of ending at once.
    EXPECT_FALSE(p.waitForFinished(1500));
    // The second wait lets the killed process really end before the QProcess object is destroyed.
    p.kill();
    p.waitForFinished(5000);
}

TEST_F(TableWindow, TheWorkingCopyOfAnAccessFileGoesWhereTheUserChooses) {
    const auto offered = home / "shop.sqlite";
    const auto chosen = home / "elsewhere.sqlite";
    std::string proposed;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), "dlgWorkingCopy");
        EXPECT_EQ(d->windowTitle(), "Where to put the working database of the Access file");
        // value(0) gives an empty string for an empty list, where an index would fail.
        proposed = d->selectedFiles().value(0).toStdString();
        DialogScript::ChooseFile(d, QString::fromStdString(chosen.string()));
        // accept() is protected in QFileDialog, so it is called by name through the meta object.
        QMetaObject::invokeMethod(d, "accept");
    });
    // The dialog is answered while this call runs, and the result must be the file chosen there,
    // not the one offered.
    EXPECT_EQ(gridpad::AskWorkingCopy(window.get(), *program, offered), chosen);
    EXPECT_EQ(proposed, offered.string());
    // Closing the dialog without a choice gives no path at all, so a caller can tell giving up
    // from accepting the offer.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(gridpad::AskWorkingCopy(window.get(), *program, offered), std::nullopt);
}

TEST_F(TableWindow, CtrlCInTheViewGridCopiesTheMarkedBlock) {
    OpenDb(MakeDb());
    program->State.CellSeparator = ";";
    window->GridPress(1, 1);
    window->GridRelease(2, 2);
    QTableView* grid = Grid("frdMain");
    grid->setFocus();
    // Sent to the grid and not to the window: a QTableView with the focus answers Ctrl+C itself by
    // copying its current cell, and the marked block has to win over that.
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Ann;Bob\r\n31;42\r\n");
}

TEST_F(TableWindow, CalculationsRunOverTheMarkedCellsAndTheResultGoesIntoACell) {
    OpenDb(MakeDb());
    // Nothing calculated yet: inserting tells so and writes nothing.
    window->Action("InsertRES")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
    messages.Clear();

    window->GridPress(1, 2);
    window->GridRelease(3, 2);  // the ages 31, 42, 27
    const struct {
        const char* command;
        const char* result;
    } cases[] = {{"mnuSumm", "100"}, {"mnuMax", "42"}, {"mnuMin", "27"}, {"mnuMaxCrat", "1"}, {"mnuMedian", "31"}};
    // RULED: each result shows at the window's foot at once, not only once it is inserted.
    auto* shown = window->findChild<QLabel*>("lblResult");
    ASSERT_NE(shown, nullptr);
    for (const auto& c : cases) {
        window->Action(c.command)->trigger();
        EXPECT_EQ(window->CalcResult, c.result) << c.command;
        // The foot shows the caption of the command without its &, then the result, as in "Median:
        // 31".
        EXPECT_EQ(shown->text(), window->Action(c.command)->text().remove('&') + ": " + c.result) << c.command;
    }
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), "Median: 31");
    // RULED: the standard deviation goes to the clipboard and is the last result, as the foot
    // shows it (Insert the result wrote the median shown before it).
    window->Action("mnuSquareDivisor")->trigger();
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(shown->text(),
              "Population standard deviation: " + QApplication::clipboard()->text() + " (copied to the clipboard)");
    // The number itself is not written down here; the foot, the clipboard and the last result are
    // held against each other.
    EXPECT_EQ(window->CalcResult, QApplication::clipboard()->text().toStdString());
    // Calculated again so that the value to insert is a known one, 31.
    window->Action("mnuMedian")->trigger();

    Grid("frdMain")->setCurrentIndex(window->GridModel().index(2, 0));
    // Clearing the selection leaves the current cell where it is, and that cell, the name in
    // record 3, receives the result: Cy becomes 31.
    Grid("frdMain")->clearSelection();
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Stored("SELECT name FROM people ORDER BY rowid"), (Strings{"Ann", "Bob", "31"}));
    EXPECT_EQ(Cell(2, 0), "31");

    // Over no cells a mean has no value: a message, and the last result stays.
    window->CellSelection.ClearSelection();
    window->Action("mnuMid")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(window->CalcResult, "31");
    // A sum over no cells is 0 and a product is 1, the values that change nothing when added or
    // multiplied. Unlike the mean, they count as results and replace the last one.
    window->Action("mnuSumm")->trigger();
    EXPECT_EQ(window->CalcResult, "0");
    window->Action("mnuMuch")->trigger();
    EXPECT_EQ(window->CalcResult, "1");
    EXPECT_EQ(shown->text(), "Product: 1");
}

// A first start: no language of the user's own, or a language file cut short or damaged.
class FreshStart : public gridpad_test::GridPadHome {
protected:
    // A null name instead of a language file leaves the user without a language setting.
    FreshStart() : GridPadHome(nullptr) {}
    // Starts the program and its window as main does; the window's title.
    std::string Start() {
        // Program and window live only for this call, so one test can start afresh with many
        // language files. The title is copied out before both are destroyed.
        gridpad::Program p(settings);
        p.Main();
        gridpad::frmTable w(p);
        w.Form_Load();
        w.show();
        return w.windowTitle().toStdString();
    }
    platform::MessageRecorder messages;
};

TEST_F(FreshStart, WithoutAUserLanguageTheMachinesDefaultIsRead) {
    EXPECT_EQ(Start(), "Table editor");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FreshStart, AShortOrDamagedLanguageFileIsAMessageNeverAnAbort) {
    const auto lines =
        platform::SplitLines(ReadAll(std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages/english.lng"));
    // Positions of the markers that bound the sections: a slash opens one and a backslash closes
    // it. Zero stands for "not found", and the checks below also make sure of the order.
    std::size_t table = 0, tableEnd = 0, end = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "/Table" && !table) table = i;
        if (lines[i] == "\\TableOptions") tableEnd = i;
        if (lines[i] == "\\AddField") end = i;
    }
    ASSERT_GT(table, 0u);
    ASSERT_GT(tableEnd, table);
    ASSERT_GT(end, tableEnd);
    // Cut after every line of the editor's own sections and after every fifth section marker
    // elsewhere; then each line of the editor's sections damaged in turn.
    std::vector<std::pair<std::string, std::string>> files;
    std::size_t markers = 0;
    for (std::size_t n = 0; n < end; ++n) {
        const bool marker = !lines[n].empty() && (lines[n][0] == '/' || lines[n][0] == '\\');
        // The counter sits behind the two tests, so it moves only for markers outside the editor's
        // sections, and the 5th, 10th and so on of those give a cut.
        if ((n >= table && n <= tableEnd) || (marker && ++markers % 5 == 0)) {
            std::string cut;
            for (std::size_t i = 0; i < n; ++i) cut += lines[i] + "\r\n";
            files.push_back({"cut before line " + std::to_string(n + 1), cut});
        }
    }
    // Takes every third line of the range. The file keeps its full length; only the one line is
    // replaced by an entry that breaks off after its bracket.
    for (std::size_t n = table; n <= tableEnd; n += 3) {
        std::string damaged;
        for (std::size_t i = 0; i < lines.size(); ++i) damaged += (i == n ? "Item(" : lines[i]) + "\r\n";
        files.push_back({"line " + std::to_string(n + 1) + " damaged", damaged});
    }
    const auto file = home / "short.lng";
    // Set once, since the path stays the same and only the contents of the file change from pass
    // to pass.
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                file.string());
    for (const auto& [what, bytes] : files) {
        Write(file, bytes);
        messages.Clear();
        EXPECT_NO_THROW(Start()) << what;
        // One warning for each start, however many texts the file lacks.
        ASSERT_EQ(messages.Messages().size(), 1u) << what;
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning) << what;
    }
}

class RussianTableWindow : public TableWindow {
protected:
    // Keeps the hooks and helpers of the base, so a shared check can run in both languages with
    // only the expected texts changed.
    RussianTableWindow() : TableWindow("russian.lng") {}
};

TEST_F(TableWindow, ANewTableWithoutANameIsRefusedByName) {
    ExpectAnEmptyTableNameRefused("Table editor", "The table name must not be empty.");
}

TEST_F(TableWindow, ANumberColumnRefusesWhatIsNoNumber) { ExpectNoNumberRefusedInNumberColumns(false); }
TEST_F(RussianTableWindow, ANumberColumnRefusesWhatIsNoNumber) { ExpectNoNumberRefusedInNumberColumns(true); }

TEST_F(RussianTableWindow, ANewTableWithoutANameIsRefusedByName) {
    ExpectAnEmptyTableNameRefused("Редактор таблиц", "Имя таблицы не может быть пустым.");
}

TEST_F(RussianTableWindow, ErrorsNameTheirCauseInRussian) {
    Write(home / "junk.sqlite", "not a database");
    OpenDb((home / "junk.sqlite").string());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Редактор таблиц");
    EXPECT_EQ(messages.Messages()[0].text, "Не удалось открыть базу данных " + (home / "junk.sqlite").string() +
                                               ":\r\nФайл не является ни базой данных SQLite, ни файлом Access.");
    messages.Clear();
    OpenDb(MakeDb());
    ASSERT_TRUE(window->DataBaseOpen());
    // This folder is never created, so the table cannot be written there.
    answers = {{(home / "no such folder" / "out.csv").string(), 1}};
    window->Action("Save")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string& text = messages.Messages()[0].text;
    EXPECT_EQ(text.rfind("Не удалось записать таблицу в " + (home / "no such folder" / "out.csv").string() + ":\r\n", 0), 0u)
        << text;
    // Something must follow the line break, but the wording of the cause is left open.
    EXPECT_GT(text.size(), text.find("\r\n") + 2);  // and why
    // Help in the window's language.
    std::string opened;
    window->OpenDocument = [&](const std::string& file) {
        opened = file;
        return true;
    };
    window->mnuCHM_Click();
    // The language of the window picks the page; the English window opens gridpad_en.html.
    EXPECT_EQ(std::filesystem::path(opened).filename(), "gridpad_ru.html");
    EXPECT_NE(ReadAll(opened).find("<h1>Редактор таблиц</h1>"), std::string::npos);
}

TEST_F(RussianTableWindow, CaptionsAreRussian) {
    EXPECT_EQ(window->windowTitle(), "Редактор таблиц");
    EXPECT_EQ(window->Menu("mnuDBReopen")->title(), "Использованные базы данных");
    EXPECT_EQ(window->Action("Stat")->toolTip(), "Статистика");
}

TEST_F(RussianTableWindow, TheAboutBoxGivesTheVersionInRussian) {
    std::string caption, version;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        caption = d->windowTitle().toStdString();
        version = d->findChild<QLabel*>("lblVersion")->text().toStdString();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    window->Action("mnuAbout")->trigger();
    EXPECT_EQ(caption, "О программе «Редактор таблиц»");
    EXPECT_EQ(version, "Версия 0.1.0");
}

TEST_F(RussianTableWindow, Screenshot) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    OpenDb(MakeDb());
    Tree()->topLevelItem(0)->setExpanded(true);
    window->tvwTable_NodeClick(window->Node("__people"));
    window->GridPress(1, 1);
    window->GridRelease(2, 2);
    // Highlights in the grid the block just marked in the window: records and fields 1 to 2 there
    // are the indexes 0 to 1 here.
    Grid("frdMain")->selectionModel()->select(
        QItemSelection(window->GridModel().index(0, 0), window->GridModel().index(1, 1)), QItemSelectionModel::Select);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(100);
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, "gridpad-main"));
    // The same table is pictured a second time with the edit grid in place of the view grid.
    window->ToggleEditView();
    QTest::qWait(50);
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, "gridpad-main-edit"));
}

}  // namespace
