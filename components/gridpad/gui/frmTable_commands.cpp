// The main window's file commands, remembered databases and table commands.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>
#include <QMenu>
#include <QProgressBar>
#include <QShortcut>
#include <QTemporaryFile>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <set>

#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/GridPadIcons.h"
#include "components/gridpad/gui/SmallDialogs.h"
#include "components/gridpad/gui/TableGridModel.h"
#include "components/gridpad/gui/frmStatictics.h"
#include "components/gridpad/gui/frmTable.h"
#include "components/shared/gui/frmAbout.h"
#include "components/shared/gui/frmNumType.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"

namespace gridpad {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

using platform::toQt;
// A cancelled open, or one whose failure was told already, has no reason left to tell.
void ErrorOpenDatabase(const std::string& path, const std::string& why) {
    if (why.empty()) return;
    platform::ShowMessage(commonkit::TableMessage("gridpad_database_not_opened", "Table editor",
                                                  "The database %1 could not be opened:\r\n%2", {path, why},
                                                  MessageButtons::OK, MessageIcon::Critical));
}

}  // namespace

// One dialog object serves every file question, so each property is set again here before it is
// shown; whatever the previous question left behind would otherwise carry over into this one.
FileAnswer frmTable::Ask(FileQuestion q) {
    auto& d = *dialog_;
    d.DialogTitle(q.Title);
    d.Filter(q.Filter);
    d.FilterIndex(q.FilterIndex);
    d.DefaultExt(q.DefaultExt);
    // The answer is read back from this same property after the dialog closes. Cleared first, it
    // cannot hand the path of an earlier question to a command whose dialog was cancelled.
    d.FileName({});
    // Set for opening as well, to 0, so that the overwrite prompt of an earlier save does not stay
    // switched on.
    d.flags(q.Save ? commonkit::cdlOFNOverwritePrompt : 0);
    // The program folder holds only the shipped files: the dialogs start where the user was last.
    if (d.InitDir().empty()) d.InitDir(QDir::homePath().toStdString());
    if (q.Save) d.ShowSave();
    else d.ShowOpen();
    FileAnswer a{d.FileName(), d.FilterIndex()};
    // The next question starts in the folder of the file just chosen. A cancelled dialog has no
    // path and leaves the start folder as it was.
    if (!a.Path.empty()) d.InitDir(std::filesystem::path(a.Path).parent_path().string());
    return a;
}

// The index is the dialog's filter position, counted from 1, so the cases must stay in the order
// of the filter text Common(3) that mnuOpen_Click and mnuSave_Click share. Any other index, 0
// included, gives an empty separator.
std::string frmTable::SeparatorOfFilter(int index) const {
    switch (index) {
        case 1: return ",";
        case 2: return "\t";
        case 3: return TextFileSeparator;
        // "All files": the comma, as for text files.
        case 4: return ",";
        default: return {};
    }
}

std::string PictureFilter() {
    // The formats the image reader of this installation opens, not a fixed list.
    QStringList patterns;
    // Lower case comes before the duplicates are removed, so formats that differ only in case
    // become one pattern.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format).toLower();
    patterns.removeDuplicates();
    patterns.sort();
    const QString list = patterns.join(';');
    // The filter is a caption and its patterns with a bar between them. With the formats png and
    // bmp the sorted list is "*.bmp;*.png", and the result is "All pictures
    // (*.bmp;*.png)|*.bmp;*.png".
    return commonkit::TableText("gridpad_pictures", "All pictures") + " (" + list.toStdString() + ")|" +
           list.toStdString();
}

// ---- databases ----

void frmTable::LoadRecentDatabases() {
    recent_.Load();
    // Clearing also deletes the entries the menu owns, and their connections with them, so loading
    // again does not double the list.
    mnuDBReopen_->clear();
    const auto& list = recent_.List();
    if (list.Count() == 0) {
        QAction* empty = mnuDBReopen_->addAction(toQt(Common(6).empty() ? "Empty" : Common(6)));
        empty->setObjectName("mnuDBReopenFile");
        // The placeholder is disabled and has no handler; OpenDatabaseFile clears it when the
        // first database is added.
        empty->setEnabled(false);
        return;
    }
    for (long long i = 1; i <= static_cast<long long>(list.Count()); ++i) {
        QAction* a = mnuDBReopen_->addAction(toQt(list.Item(i)));
        a->setObjectName("mnuDBReopenFile");
        std::error_code ec;
        // The error code overload does not throw: a path that cannot be checked, such as one on a
        // missing drive, counts as absent and its entry is greyed out.
        a->setEnabled(std::filesystem::exists(list.Key(i), ec));
        // The entry remembers its position, not its path, so menu and list must keep the same
        // order. The list counts from 1 and the handler from 0: entry 1 calls it with 0, which
        // reads Key(1) again.
        connect(a, &QAction::triggered, this, [this, i] { mnuDBReopenFile_Click(static_cast<int>(i - 1)); });
    }
}

// The database is opened before anything on screen changes, so after a failure the tree, the grids
// and the remembered list are as before. With remember false the list is not touched, as for a
// path that was picked from it.
bool frmTable::OpenDatabaseFile(const std::string& path, bool remember) {
    if (!program_.DataBase().OpenDataBase(path)) {
        ErrorOpenDatabase(path, program_.DataBase().LastError());
        return false;
    }
    if (remember) {
        const auto added = recent_.Add(path);
        if (added == RecentDatabases::Added::NotStored)
            platform::ShowMessage(commonkit::TableMessage("gridpad_recent_not_stored", "Table editor",
                                                          "The database %1 could not be remembered: the settings "
                                                          "cannot be written.",
                                                          {path}, MessageButtons::OK, MessageIcon::Warning));
        // For an already listed path the menu has its entry. Otherwise the last item of the list
        // is taken as the new one and appended, which keeps menu positions equal to list positions
        // without a reload.
        if (added != RecentDatabases::Added::AlreadyListed) {
            // The list shows the new entry at once (the "Empty" entry goes).
            const auto& list = recent_.List();
            // A count of 1 means the list was empty until now, so the menu still holds the
            // disabled placeholder.
            if (list.Count() == 1) mnuDBReopen_->clear();
            const long long i = static_cast<long long>(list.Count());
            QAction* a = mnuDBReopen_->addAction(toQt(list.Item(i)));
            a->setObjectName("mnuDBReopenFile");
            connect(a, &QAction::triggered, this, [this, i] { mnuDBReopenFile_Click(static_cast<int>(i - 1)); });
        }
    }
    FillTableTree();
    ShowTable(program_.DataBase().Tables()->Item(1));
    DataBaseOpen(true);
    return true;
}

void frmTable::mnuOpenDataBase_Click() {
    const FileAnswer a = ChooseFile({false, Common(11), Common(12), {}, 0});
    if (!a.Path.empty()) OpenDatabaseFile(a.Path, true);
}

void frmTable::mnuDBReopenFile_Click(int index) {
    const auto& list = recent_.List();
    // The index counts from 0, so with three databases 0 to 2 pass and are read as Key(1) to
    // Key(3).
    if (index < 0 || index >= static_cast<int>(list.Count())) return;
    OpenDatabaseFile(list.Key(index + 1), false);
}

// The dialog itself creates and opens the database; this method only checks afterwards that it was
// accepted, left no error and that a database is open, and then brings the window into line with
// it.
void frmTable::mnuDataBaseCreate_Click() {
    frmNewDataBase dialog(this, program_);
    dialog.Form_Load();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    dialog_->hOwner(this);
    XDataBase& db = program_.DataBase();
    // The new database is open: show it as an opened one.
    if (!accepted || !db.LastError().empty() || !db.IsOpen()) return;
    // The dialog does not hand its path back, so it is read from the open database.
    const std::string path = db.data().File().string();
    if (recent_.Add(path) == RecentDatabases::Added::NotStored)
        platform::ShowMessage(commonkit::TableMessage("gridpad_recent_not_stored", "Table editor",
                                                      "The database %1 could not be remembered: the settings "
                                                      "cannot be written.",
                                                      {path}, MessageButtons::OK, MessageIcon::Warning));
    LoadRecentDatabases();
    FillTableTree();
    ShowTable({});
    DataBaseOpen(true);
}

// ---- table files ----

void frmTable::ImportFile(const std::string& path) {
    XDataBase& db = program_.DataBase();
    // The text, HTML, XML commands all come through here and pass only the path, not the format.
    // When the import fails, the tree stays as it is; when it succeeds, AddedTable holds the name
    // the table was given.
    if (!db.OpenTable(path)) return;
    AddTableNode(db.AddedTable);
    // The new node hangs under the root, so a collapsed root would hide it.
    if (QTreeWidgetItem* root = Node("__main")) root->setExpanded(true);
}

void frmTable::mnuOpen_Click() {
    const FileAnswer a = ChooseFile({false, Common(2), Common(3), {}, 0});
    if (a.Path.empty()) return;
    // ImportFile takes no separator, so it has to be in place on the database before the call.
    program_.DataBase().DefaultSeparator = SeparatorOfFilter(a.FilterIndex);
    ImportFile(a.Path);
}

void frmTable::mnuOpenHTML_Click() {
    const FileAnswer a = ChooseFile({false, Common(21), "HTML (*.html;*.htm)|*.html;*.htm", {}, 0});
    if (!a.Path.empty()) ImportFile(a.Path);
}

void frmTable::mnuOpenXML_Click() {
    const FileAnswer a = ChooseFile({false, Common(22), "XML (*.xml)|*.xml", {}, 0});
    if (!a.Path.empty()) ImportFile(a.Path);
}

void frmTable::mnuSave_Click() {
    const FileAnswer a = ChooseFile({true, Common(5), Common(3), {}, 0});
    if (a.Path.empty()) return;
    std::string path = a.Path;
    // A name that still ends in the pattern ".*" loses it: "report.*" has 8 characters and is cut
    // to 6, "report".
    if (path.size() >= 2 && path.compare(path.size() - 2, 2, ".*") == 0) path.resize(path.size() - 2);
    program_.DataBase().SaveTable(path, SeparatorOfFilter(a.FilterIndex));
    setWindowTitle(toQt(Common(1)));
}

void frmTable::mnuSaveHTML_Click() {
    const FileAnswer a = ChooseFile({true, Common(5) + " HTML", "HTML (*.htm;*.html)|*.htm;*.html", "htm", 0});
    if (!a.Path.empty()) program_.DataBase().SaveTableHTML(a.Path);
}

void frmTable::mnuSaveXML_Click() {
    const FileAnswer a = ChooseFile({true, Common(5) + " XML", "XML (*.xml)|*.xml", "xml", 0});
    if (!a.Path.empty()) program_.DataBase().SaveTableXML(a.Path);
}

// ---- table commands ----

std::optional<std::string> frmTable::FieldOfColumn(int column) const {
    // Grid columns count from 0 and fields from 1, so column 0 asks for field 1. The exception for
    // a field that does not exist becomes an empty answer, which callers must check before they
    // use the name.
    try {
        return program_.DataBase().CaptionOfField(column + 1);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

void frmTable::mnuTableCreate_Click() {
    // RULED: an empty name is told and asked for again; the question does not end with it.
    auto name = AskText(Common(7), Common(8), {});
    // A cancelled question has no value and ends the loop, while a name of blanks alone keeps it
    // going. Trimming serves this test only: the table is created with the name as typed.
    while (name && QString::fromStdString(*name).trimmed().isEmpty()) {
        platform::ShowMessage(commonkit::TableMessage("gridpad_table_name_empty", "Table editor",
                                                      "The table name must not be empty.", {}, MessageButtons::OK,
                                                      MessageIcon::Warning));
        // The rejected text is proposed again, so the user goes on from what was typed.
        name = AskText(Common(7), Common(8), *name);
    }
    if (!name) return;
    XDataBase& db = program_.DataBase();
    if (!db.CreateTable(*name)) {
        platform::ShowMessage(commonkit::TableMessage("gridpad_table_not_created", "Table editor",
                                                      "The table %1 could not be created:\r\n%2",
                                                      {*name, db.LastError()}, MessageButtons::OK,
                                                      MessageIcon::Critical));
        return;
    }
    // The new table is listed and shown like every other.
    db.Tables()->Add(db.CurrentTable());
    AddTableNode(db.CurrentTable());
    // Tree keys are the table name after two underscores. Going through the click handler shows
    // the new table just as a click on its node would.
    if (QTreeWidgetItem* node = Node("__" + db.CurrentTable())) tvwTable_NodeClick(node);
}

void frmTable::mnuDelTable_Click() {
    XDataBase& db = program_.DataBase();
    if (db.CurrentTable().empty()) return;
    std::string question = Common(20);
    // The question text marks its line breaks with a bar. One character becomes two, so the search
    // goes on two places further: a bar at 7 is replaced at 7 and 8, and the next search starts at
    // 9.
    for (std::size_t at = question.find('|'); at != std::string::npos; at = question.find('|', at + 2))
        question.replace(at, 1, "\r\n");
    if (platform::ShowMessage(question, Common(19), MessageButtons::YesNo, MessageIcon::Warning) != MessageAnswer::Yes)
        return;
    db.DeleteTable(db.CurrentTable());
    FillTableTree();
    ShowTable(db.Tables()->Item(1));
}

void frmTable::mnuCopy_Click() {
    std::string text;
    try {
        // The whole text is built before the clipboard is touched, so a selection that no longer
        // fits the table leaves the clipboard's old content in place.
        text = program_.DataBase().SelectFromTable(CellSelection.Ranges(), program_.State.CellSeparator);
    } catch (const db::DbError&) {
        return;  // the selection reaches past the table shown now
    }
    QApplication::clipboard()->setText(toQt(text));
}

void frmTable::mnuStrikeAdd_Click() {
    if (program_.DataBase().AddNewLine()) RefreshGrid();
}

void frmTable::mnuStrikeDelete_Click() {
    const QModelIndex at = VisibleGrid()->currentIndex();
    if (!at.isValid()) return;
    // Only the row of the current cell goes, however many are selected. Grid rows count from 0 and
    // records from 1, so row 0 is record 1.
    if (program_.DataBase().DeleteRecord(at.row() + 1)) RefreshGrid();
}

void frmTable::DeleteSelectedRows() {
    QTableView* grid = VisibleGrid();
    std::set<int> rows;
    // A row with several selected cells must be deleted only once; the set drops the repeats and
    // also sorts the rows for the loop below.
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes()) rows.insert(i.row());
    // With nothing selected, the row of the current cell stands in.
    if (rows.empty() && grid->currentIndex().isValid()) rows.insert(grid->currentIndex().row());
    if (rows.empty()) return;
    // From the last, so the numbers of the rows still to go stay the same.
    bool deleted = false;
    // Rows 1, 3 and 5 are deleted as records 6, 4 and 2. The first failure ends the loop, but the
    // records already gone stay deleted, so the grid is still refreshed if at least one went.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (program_.DataBase().DeleteRecord(*it + 1)) deleted = true;
        else break;
    if (deleted) RefreshGrid();
}

void frmTable::mnuColumnAdd_Click() {
    frmAddField dialog(this, program_);
    dialog.Form_Load();
    dialog.exec();
    // The outcome comes through the program's state, not through the dialog's return value.
    if (program_.State.FieldAdded) RefreshGrid();
}

void frmTable::mnuColumnDelete_Click() {
    const QModelIndex at = VisibleGrid()->currentIndex();
    if (!at.isValid()) return;
    if (platform::ShowMessage(Common(10), Common(9), MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    XDataBase& db = program_.DataBase();
    // The database deletes by field name, so the column is translated first; a column outside the
    // table gives no name and nothing is deleted.
    const auto field = FieldOfColumn(at.column());
    if (field && !db.DeleteField(*field))
        platform::ShowMessage(commonkit::TableMessage("gridpad_column_not_deleted", "Table editor",
                                                      "The column %1 could not be deleted:\r\n%2",
                                                      {*field, db.LastError()}, MessageButtons::OK,
                                                      MessageIcon::Critical));
    RefreshGrid();
}

void frmTable::mnuNumberType_Click() {
    auto mode = static_cast<numcore::fnNumberType>(program_.State.CurrentTypeNum);
    components::frmNumType dialog(this, *program_.Language.NumberType(), *program_.Language.Buttons(), mode,
                                  program_.Settings);
    dialog.exec();
    // The chosen type is kept in two places that must agree: the state, from which the dialog
    // starts next time, and the function object of the database.
    program_.State.CurrentTypeNum = mode;
    program_.DataBase().func().NumberType(mode);
}

// ---- calculations ----

void frmTable::RunCalculation(int index) {
    XDataBase& db = program_.DataBase();
    // This is a copy, because events run during the calculation and the user may mark other cells
    // meanwhile.
    const auto ranges = CellSelection.Ranges();
    // Only a sum and a product have a value over no cells; the others would divide by zero.
    if (!db.CurrentTable().empty() && index != 7 && index != 9) {
        long long cells = 0;
        // Both ends of a range are included: rows 2 to 4 and columns 1 to 2 give 3 * 2 = 6 cells.
        // A range that ends before it starts counts as 0; without the lower bound two negative
        // factors would multiply to a positive count.
        for (const auto& r : ranges)
            cells += std::max(0LL, r.FinishRow - r.StartRow + 1) * std::max(0LL, r.FinishColumn - r.StartColumn + 1);
        if (cells == 0) {
            platform::ShowMessage(commonkit::TableMessage("gridpad_no_cells", "Table editor",
                                                          "Select the cells to calculate over first.", {},
                                                          MessageButtons::OK, MessageIcon::Warning));
            return;
        }
    }
    // The engine lets events run while it works: a second command waits for the first.
    if (calculating_) return;
    // The flag goes up before the engine starts, since commands can arrive from inside Calculate.
    // It also decides whether CancelCalculation has something to stop.
    calculating_ = true;
    prbCalculate_->setValue(0);
    cancelCalculation_->setEnabled(true);
    tmrMain_->start();
    const std::string result = db.Calculate(ranges, index);
    tmrMain_->stop();
    cancelCalculation_->setEnabled(false);
    calculating_ = false;
    prbCalculate_->setValue(0);
    // The outcomes are checked in order: cancelled, no numbers found, error. Each returns before
    // CalcResult is assigned, so the last result and the line at the foot stay as they were.
    if (db.LastCalculationCancelled()) return;
    if (db.LastGathered() == 0 && index != 7 && index != 9 && !db.CurrentTable().empty()) {
        platform::ShowMessage(commonkit::TableMessage("gridpad_no_numbers", "Table editor",
                                                      "The selected cells hold no numbers.", {},
                                                      MessageButtons::OK, MessageIcon::Warning));
        return;
    }
    if (db.LastCalculationError() != 0) {
        const QString what = calculations_.count(index) ? calculations_[index]->text().remove('&') : QString();
        platform::ShowMessage(commonkit::CalculationErrorMessage(what.toStdString(), db.LastCalculationError()));
        return;
    }
    // The caption is reused as the name of the calculation, without the mark of its shortcut
    // letter: "&Sum" becomes "Sum". The count check matters because the map's index operator would
    // add a null action for an unknown index.
    const std::string what = calculations_.count(index) ? calculations_[index]->text().remove('&').toStdString() : "";
    const std::string leftOut =
        db.LastLeftOut() == 0 ? std::string()
                              : "   " + commonkit::TableText("gridpad_cells_left_out",
                                                             "Cells left out (empty or no number): %1",
                                                             {std::to_string(db.LastLeftOut())});
    // RULED: the standard deviation, too, is the last result: Insert the result writes the
    // result the foot shows, never an older one it no longer shows.
    CalcResult = result;
    if (index == 13) {
        QApplication::clipboard()->setText(toQt(result));
        ShowResult(commonkit::TableText("gridpad_result_copied", "%1: %2 (copied to the clipboard)", {what, result}) +
                   leftOut);
    } else {
        // An empty result clears the line at the foot.
        ShowResult(result.empty() ? std::string()
                                  : commonkit::TableText("gridpad_result", "%1: %2", {what, result}) + leftOut);
    }
}

void frmTable::CancelCalculation() {
    // This runs from an event while RunCalculation is still inside Calculate. It only passes the
    // request on; RunCalculation sees the cancellation once Calculate has returned.
    if (calculating_) program_.DataBase().CancelCalculation();
}

void frmTable::mnuInsertResult_Click() {
    if (CalcResult.empty()) {
        platform::ShowMessage(Common(13), Common(1), MessageButtons::OK, MessageIcon::Critical);
        return;
    }
    // The far corner of the marked block, as the grid reports it.
    QTableView* grid = VisibleGrid();
    // The current cell is the fallback when nothing is selected. Otherwise the lower right cell of
    // the last selected range wins: with rows 2 to 4 and columns 1 to 3 marked, the result goes to
    // row 4, column 3.
    QModelIndex at = grid->currentIndex();
    const auto selected = grid->selectionModel()->selection();
    if (!selected.isEmpty()) at = model_->index(selected.last().bottom(), selected.last().right());
    if (!at.isValid()) return;
    const auto field = FieldOfColumn(at.column());
    if (!field) return;
    program_.DataBase().AddValue(*field, at.row() + 1, CalcResult);
    RefreshGrid();
    // The column widens to show the number whole: an elided number ("2…") reads as another one.
    const int column = at.column();
    // Both grids are widened, so the number is also whole after a switch between viewing and
    // editing.
    for (QTableView* g : {dtgMain_, frdMain_}) {
        const int before = g->columnWidth(column);
        g->resizeColumnToContents(column);
        // Fitting to the contents can also narrow a column, so the earlier width is the lower
        // limit: 120 stays 120 when the contents need 80, and becomes 150 when they need 150.
        g->setColumnWidth(column, std::max(before, g->columnWidth(column)));
    }
}

// ---- statistics window and tables from pictures ----

frmStatictics& frmTable::OpenStatistics(const std::string& picture) {
    if (statistics_) statistics_->close();
    // The assignment destroys the previous window, so a reference returned earlier is no longer
    // valid after this. The caller has to show the new window itself, after the hook has run.
    statistics_ = std::make_unique<frmStatictics>(program_, picture, this);
    if (PrepareStatistics) PrepareStatistics(*statistics_);
    return *statistics_;
}

void frmTable::mnuStatisics_Click() {
    // An open window (or one a picture import waits for) is brought forward, not made anew.
    if (statistics_ && (statistics_->isVisible() || waitingForBuild_)) {
        // A new window here would destroy the one mnuPicOpen_Click still holds a reference to
        // while it waits. The window may be hidden during that wait, hence the call to show.
        statistics_->show();
        statistics_->raise();
        statistics_->activateWindow();
        return;
    }
    OpenStatistics({}).show();
}

void frmTable::mnuPicOpen_Click() {
    // The command can be chosen again while the first import sits in its event loop. A second pass
    // would nest another loop and replace the window the first one is waiting for.
    if (waitingForBuild_) {
        mnuStatisics_Click();
        return;
    }
    const FileAnswer a = ChooseFile({false, Common(16), PictureFilter(), {}, 0});
    if (a.Path.empty()) return;
    frmStatictics& window = OpenStatistics(a.Path);
    // Menus, toolbar and tree stay usable while the window works.
    QEventLoop wait;
    // Connected before the window is shown, so the signal cannot come before there is a receiver.
    connect(&window, &frmStatictics::BuildFinished, &wait, &QEventLoop::quit);
    waitingForBuild_ = true;
    window.show();
    // Quitting a loop that is not yet running has no effect. If the build finished before this
    // point, the signal is already spent and the loop would wait for good, so the flag is checked
    // first.
    if (!window.BuildDone) wait.exec();
    waitingForBuild_ = false;
    window.BuildDone = false;
    // Only a table written by this build is imported; its file goes when the import is over.
    const std::unique_ptr<QTemporaryFile> table = window.TakeBuiltTable();
    // A cancelled build is not imported even if it left a table. The early return destroys the
    // temporary file as well.
    if (!table || window.BuildCancelled) return;
    XDataBase& db = program_.DataBase();
    // The name must be set before OpenTable, which is given only the path of a temporary file.
    db.NewTableName = window.BuiltTableName;
    if (db.OpenTable(table->fileName().toStdString())) AddTableNode(db.AddedTable);
}

void frmTable::mnuOptionsTable_Click() {
    frmTableOptions dialog(this, program_);
    dialog.Form_Load();
    dialog.exec();
    // Taken over however the dialog was closed. SeparatorOfFilter returns this copy for the third
    // filter, while mnuCopy_Click reads the state directly.
    TextFileSeparator = program_.State.CellSeparator;
}

void frmTable::mnuCHM_Click() {
    // The path of the help page is itself a translatable text, so a language can point to its own
    // page; the English one is the default.
    const std::filesystem::path file =
        platform::FindReadable(commonkit::TableText("gridpad_help_file", "Help/gridpad_en.html"));
    std::error_code ec;
    // The tests run from left to right: the viewer is called only if the file exists and a handler
    // is set. A failure at any of the three gives the same message.
    if (!std::filesystem::is_regular_file(file, ec) || !OpenDocument || !OpenDocument(file.string()))
        platform::ShowMessage(commonkit::TableMessage("gridpad_help_failed", "Table editor",
                                                      "The help could not be opened:\r\n%1", {file.string()},
                                                      MessageButtons::OK, MessageIcon::Warning));
}

void frmTable::mnuAbout_Click() {
    components::AboutInfo info;
    info.Title = toQt(Common(1));
    info.Major = 0;
    info.Minor = 1;
    info.Revision = 0;
    info.Description = toQt(Common(26));
    info.Icon = ProgramIcon();
    info.OkText = toQt(program_.Language.Buttons()->Item(1));
    components::frmAbout::Show(this, info);
}

void frmTable::mnuExit_Click() {
    // Calling an empty std::function throws, so without a handler the command does nothing.
    if (EndProgram) EndProgram();
}

}  // namespace gridpad
