#pragma once
// gridpad's main window: the open database's tables as a tree, the current table in a view grid
// (read-only, cells marked with the mouse) or an edit grid (cells edited in place), both over one
// model, the toolbar, menus and progress bar. Every command becomes calls on the table model.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "components/gridpad/model/CellSelection.h"
#include "components/gridpad/model/RecentDatabases.h"

class QAction;
class QShortcut;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QTableView;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace commonkit {
class CommonDialogExtention;
}

namespace gridpad {

struct Program;
class TableGridModel;
class frmStatictics;

// The picture files the statistics window can read: every format of the image reader here.
std::string PictureFilter();

// What a file command asks of the file dialog, and what it answers.
struct FileQuestion {
    bool Save = false;
    std::string Title, Filter, DefaultExt;
    int FilterIndex = 0;
};
struct FileAnswer {
    std::string Path;  // empty when cancelled
    int FilterIndex = 0;
};

class frmTable : public QMainWindow {
    Q_OBJECT
public:
    explicit frmTable(Program& program, QWidget* parent = nullptr);
    ~frmTable() override;

    // The questions the window asks; tests replace them.
    std::function<FileAnswer(const FileQuestion&)> ChooseFile;
    // title, prompt, proposed answer; none when cancelled.
    std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> AskText;
    // Opens a document (the help page) in the desktop's viewer; false when it could not.
    std::function<bool(const std::string&)> OpenDocument;
    // Exit: ends the program at once.
    std::function<void()> EndProgram;
    // Runs on every statistics window the main window opens, before it is shown.
    std::function<void(frmStatictics&)> PrepareStatistics;

    bool DataBaseOpen() const { return dataBaseOpen_; }
    void DataBaseOpen(bool value);

    void Form_Load();
    void ApplyTableTexts();
    void LayoutControls();

    // Tree and grids.
    void FillTableTree();
    void ShowTable(const std::string& name);
    void RefreshGrid();
    void ToggleEditView(bool fromToolbar = false);
    void tvwTable_NodeClick(QTreeWidgetItem* node);
    QTreeWidgetItem* Node(const std::string& key) const;
    // The grid on show and its current cell (record and field from 0; -1 without one).
    QTableView* VisibleGrid() const;

    // File commands and remembered databases.
    void mnuOpenDataBase_Click();
    bool OpenDatabaseFile(const std::string& path, bool remember);
    void mnuDBReopenFile_Click(int index);
    void LoadRecentDatabases();
    void mnuOpen_Click();
    void mnuOpenHTML_Click();
    void mnuOpenXML_Click();
    void mnuSave_Click();
    void mnuSaveHTML_Click();
    void mnuSaveXML_Click();
    // Open picture: the statistics window reads a table out of the chosen picture; the window
    // waits for it and imports the table it built.
    void mnuPicOpen_Click();

    // Table commands.
    void mnuDataBaseCreate_Click();
    void mnuTableCreate_Click();
    void mnuDelTable_Click();
    void mnuCopy_Click();
    void mnuStrikeAdd_Click();
    void mnuStrikeDelete_Click();
    void DeleteSelectedRows();
    void mnuColumnAdd_Click();
    void mnuColumnDelete_Click();
    void mnuSelString_Click();
    void mnuSelColumn_Click();
    void mnuStatisics_Click();
    frmStatictics* Statistics() const { return statistics_.get(); }
    void mnuNumberType_Click();
    void mnuOptionsTable_Click();
    void mnuCHM_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    // Calculations over the selected cells: the result becomes the last result (13, the
    // standard deviation, goes to the clipboard instead).
    void RunCalculation(int index);
    // Esc while a calculation runs: it stops and leaves the last result as it was.
    void CancelCalculation();
    // The line at the window's foot that shows the last calculation's result.
    void ShowResult(const std::string& text);
    void mnuInsertResult_Click();
    std::string CalcResult;

    // A drag from the press to the release cell, marked in the view grid (grid rows and columns
    // from 1).
    void GridPress(long long row, long long column);
    void GridRelease(long long row, long long column);

    bool EditViewOn = false;
    bool Activated = false;
    bool SelectionStarted = false;
    std::shared_ptr<Rows_Selection> CurrentRange = std::make_shared<Rows_Selection>();
    Table_Selection CellSelection;
    std::string TextFileSeparator;

    QAction* Action(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
    TableGridModel& GridModel() { return *model_; }
    const RecentDatabases& Recent() const { return recent_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void BuildMenus();
    void BuildToolbar();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& keys,
                     void (frmTable::*handler)());
    void AddTableNode(const std::string& name);
    void SelectRange(long long r1, long long c1, long long r2, long long c2);
    // CellSelection from the cells the view grid shows selected, and back after a reload.
    void TakeShownSelection();
    void ShowSelection();
    FileAnswer Ask(FileQuestion q);
    std::string Common(long long n) const;
    std::string SeparatorOfFilter(int index) const;
    // The name of the field shown in a grid column (from 0); none outside the table.
    std::optional<std::string> FieldOfColumn(int column) const;
    void ImportFile(const std::string& path);
    frmStatictics& OpenStatistics(const std::string& picture);

    Program& program_;
    std::unique_ptr<TableGridModel> model_;
    std::unique_ptr<commonkit::CommonDialogExtention> dialog_;
    RecentDatabases recent_;
    bool dataBaseOpen_ = false;

    QFrame* clbMain_;
    QToolBar* tlbMain_;
    QTreeWidget* tvwTable_;
    QTableView *dtgMain_, *frdMain_;
    QProgressBar* prbCalculate_;
    QLabel* lblResult_;
    std::map<int, QAction*> calculations_;
    QTimer* tmrMain_;
    QShortcut* cancelCalculation_;
    bool calculating_ = false;
    bool showingSelection_ = false;
    std::unique_ptr<frmStatictics> statistics_;
    bool waitingForBuild_ = false;
    QMenu* mnuDBReopen_ = nullptr;
    // Menus and entries by control name, with their caption keys.
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, QAction*> byKey_;
};

}  // namespace gridpad
