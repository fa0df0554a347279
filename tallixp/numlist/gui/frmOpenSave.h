#pragma once
// The classic number manager: the number file pane on its "numbers" page, a search of the
// number files below a folder on its "search" page, and Browse, Open, Save and Cancel. The
// window is made once and hidden and shown again.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "commonkit/log/TallixErrorsControl.h"
#include "tallixp/numlist/gui/TP_OpenSaveControl.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace imagectl {
class XPFrame;
}

namespace tallixp {

using imagectl::XPFrame;

// The main program's values the manager shares: the list's (display, IsOpenMode as
// NumberManagerOpen, StartupFilePending as CommandLinePending, PastPath), the command-line file
// and the main window to hide and show.
struct NumberManagerShared {
    NumListShared list;
    const std::string* StartupFile = nullptr;
    std::filesystem::path DataFolder;
    std::function<void()> ShowMain;
    std::function<void()> HideMain;
};

class frmOpenSave : public QDialog {
    Q_OBJECT
public:
    explicit frmOpenSave(NumberManagerShared shared, QWidget* parent = nullptr);
    ~frmOpenSave() override;

    TP_OpenSaveControl& Pane() { return *oscMain_; }

    void cmdBrowse_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void optType_Click(int index);
    void cmdSearch_Click();
    void tvwResult_DblClick();
    bool Searching() const { return searching_; }
    // Stops a running search after the file it is reading.
    void CancelSearch() { cancelSearch_ = true; }

    // The file dialog: save, title, filter ("text|pattern"), folder and default extension; the
    // chosen path, empty when cancelled. Tests replace it.
    std::function<std::string(bool save, const std::string& title, const std::string& filter,
                              const std::string& folder, const std::string& defaultExt)>
        FileDialog;
    // The folder chooser of the search page: title and start folder; the chosen folder, empty
    // when cancelled. Tests replace it.
    std::function<std::string(const std::string& title, const std::string& start)> ChooseFolder;
    // The skinned manager chooses the folder its own way.
    virtual void cmdBrowsePath_Click();
    // Ends the program after a confirmed error report.
    std::function<void()> EndProgram;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { cmdCancel_Click(); }
    bool event(QEvent* event) override;

    // Runs at every showing and activation.
    virtual void Form_Activate();

    void Form_Load();
    // Places the file-type boxes after their label's text.
    void FitFileTypes();
    std::string Text(int index) const;
    void Browse();
    void ShowMain();
    bool& OpenMode() { return *shared_.list.IsOpenMode; }
    bool& Pending() { return *shared_.list.StartupFilePending; }

    NumberManagerShared shared_;
    // The window named in error reports.
    const char* moduleName_ = "frmOpenSave";
    bool ownOpenMode_ = false, ownPending_ = false;
    std::unique_ptr<commonkit::TallixErrorsControl> errGo_;
    // The command-line file has been opened once; later activations leave the list alone.
    bool startupOpened_ = false;
    bool searching_ = false;
    bool cancelSearch_ = false;

    QPushButton* optType_[2];
    TP_OpenSaveControl* oscMain_;
    XPFrame* fraSearch_;
    QPushButton* cmdBrowse_;
    QPushButton* cmdCancel_;
    QPushButton* cmdOpen_;
    QPushButton* cmdSave_;
    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    QLabel* lblParams_;
    QLabel* lblPathInfo_;
    QLabel* lblPath_;
    QPushButton* cmdBrowsePath_;
    QLabel* lblTypesFiles_;
    QCheckBox* chkTypesNum_;
    QCheckBox* chkTypesTSC_;
    QCheckBox* chkTypesXML_;
    QCheckBox* chkSingleWord_;
    QTreeWidget* tvwResult_;
    QLabel* lblSearchInfo_;
};

}  // namespace tallixp
