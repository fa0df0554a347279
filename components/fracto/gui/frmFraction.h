#pragma once
// The fraction projects window ("/d"): the tasks of one fraction project, the items and the
// result of the selected task, commands to make, open and save projects and to add and save
// tasks, and Calculate, which opens the fraction wizard on the selected task. OK and Apply hand
// the numerator, the denominator or the decimal value back to the calculator.
#include <QDialog>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "components/fracto/fractions/ProjectFile.h"
#include "components/fracto/gui/FileChooser.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolBar;

namespace fracto {

struct Program;

// The kind of a new project: "Дроби в файле проекта" or "Дроби во внешних файлах".
class frmNewFraction : public QDialog {
    Q_OBJECT
public:
    frmNewFraction(Program& program, QWidget* owner);
    void cmdOK_Click();
    void cmdCancel_Click();
    bool OK() const { return ok_; }
    // "SingleFile" or "MultiFractions", as chosen.
    std::string ChosenType() const;

private:
    bool ok_ = false;
    QGroupBox* fraType_;
    QComboBox* cboType_;
    QPushButton *cmdOK_, *cmdCancel_;
};

class frmFraction : public QMainWindow {
    Q_OBJECT
public:
    explicit frmFraction(Program& program, QWidget* parent = nullptr);
    ~frmFraction() override;

    void Form_Load();
    void lstFraction_Click();
    void mnuNewFile_Click();
    void mnuOpenFile_Click();
    void mnuSaveFile_Click();
    void mnuExit_Click();
    void mnuFractionNew_Click();
    void mnuFractionOpen_Click();
    void mnuFractionSave_Click();
    void mnuNumType_Click();
    void mnuCalculate_Click();
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();

    // The dialogs and the end of the program, which tests replace.
    FileChooser ChooseOpenFile;
    FileChooser ChooseSaveFile;
    // (prompt, title, default) -> the answer; empty for Cancel.
    std::function<std::string(const std::string&, const std::string&, const std::string&)> AskName;
    // The new-project dialog: the chosen kind, nothing when cancelled.
    std::function<std::optional<std::string>()> AskProjectType;
    std::function<void()> ShowNumType;
    // Opens the wizard on the current task; gives true when it was cancelled.
    std::function<bool()> RunWizard;
    std::function<void()> EndProcess;

    const FractionProject& Project() const { return project_; }
    std::size_t CurrentTask() const { return current_; }
    bool WorkChanged() const { return workChanged_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildWindow();
    void SetCaptions();
    std::string Text(long long n) const;
    void EnableTaskCommands(bool on);
    void OpenProject(const std::string& file);
    void ShowTask();
    void SelectTask(std::size_t task);
    void AddTask(const std::string& name, std::shared_ptr<FractionItem> task);
    void TellFiles(long long text, const std::vector<std::string>& files);
    void WriteResult();
    void Run(const QString& key);
    // Saves the project through the save dialog; false when cancelled or not written.
    bool SaveProject();
    // With unsaved work: asks whether to save it; false when the window is to stay.
    bool MayDropWork();

    Program& p_;
    FractionProject project_;
    std::size_t current_ = 0;
    int nameCounter_ = 0;
    // Outside task files the user chose or confirmed in this run: only these are written.
    std::set<std::string> allowedFiles_;
    bool ended_ = false;
    // Tasks added or calculated since the project was made, opened or saved.
    bool workChanged_ = false;

    QListWidget *lstFraction_, *lstFractionItem_;
    QGroupBox *fraFractionItem_, *fraResult_;
    QLineEdit *txtFractionUp_, *txtFractionDown_, *txtFractionResult_;
    QComboBox* cboTypeInsert_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdApply_;
    QToolBar* tlbMain_;
    QMenu *mnuFile_, *mnuFraction_, *mnuResultation_, *mnuTools_;
    QAction *mnuNewFile_, *mnuOpenFile_, *mnuSaveFile_, *mnuExit_, *mnuFractionNew_, *mnuFractionOpen_,
        *mnuFractionSave_, *mnuCalculate_, *mnuNumType_;
};

}  // namespace fracto
