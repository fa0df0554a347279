#pragma once
// The solver's main window: the equations of the document on the left, the roots of the
// selected one on the right with a 65-character view of the root last clicked, the commands in
// menus and a toolbar, and OK, Cancel and Apply, which hand the root back to the calculator.
#include <QMainWindow>
#include <functional>
#include <string>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolBar;

namespace solver {

struct Program;

class frmXResult : public QMainWindow {
    Q_OBJECT
public:
    explicit frmXResult(Program& program, QWidget* parent = nullptr);
    ~frmXResult() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void lstXResults_Click(int row);
    void lstResult_Click(int row);
    void tmrMain_Timer();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void tlbMain_ButtonClick(const std::string& key);

    void NewDocument();
    void AddEquation();
    void EditEquation();
    void DeleteEquation();
    void Solve();
    void ShowNumType();
    void ShowClosedForm(const char* kind);
    void AddPolynomEquation();

    const std::string& CurrentResult() const { return currentResult_; }
    bool WorkChanged() const { return workChanged_; }

    // Shows a dialog modally (tests fill and close it instead); the file dialogs of open and save
    // (title -> file, empty when cancelled); the end of the program at once.
    std::function<void(QDialog&)> RunDialog;
    std::function<std::string(const std::string& title)> ChooseOpenFile;
    std::function<std::string(const std::string& title)> ChooseSaveFile;
    std::function<void()> EndProcess;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The folder of the last file chosen in a file dialog; empty before the first.
    std::string lastFolder_;
    void BuildWindow();
    void SetCaptions();
    void AddLine(const std::string& formula);
    // The chosen root, else the chosen equation's formula, to the clipboard.
    void CopyChosen();
    bool Ask(long long textItem, long long titleItem, const char* design, const char* designTitle);
    bool HandBack();
    void ShowResult(std::string root);
    bool Save();
    // Asks before unsaved equations are dropped: Yes saves them, No drops them, Cancel keeps the
    // window open. True when the window may close.
    bool MayDropWork();

    Program& p_;
    std::string currentResult_;
    bool shown_ = false;
    bool unloaded_ = false;
    bool solving_ = false;
    bool workChanged_ = false;  // the document differs from the file last opened or saved
    QToolBar* tlbMain_;
    QGroupBox *fraXResultsList_, *fraResult_;
    QListWidget *lstXResults_, *lstResult_;
    QLineEdit* txtResult_;
    QScrollBar* hscResult_;
    QLabel *lblNSize_, *lblSize_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdApply_;
    QProgressBar* pbrMain_;
    QTimer* tmrMain_;
};

}  // namespace solver
