#pragma once
// The number-set window ("/c"): an aggregate of a set of numbers read from a file or typed,
// shown and handed back to the calculator; a formula over each number of a file; the list of
// powers of a number. Four tab pages, the "frx" frames, over one result line.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "commonkit/strings/StringList.h"
#include "components/fracto/calc/NumberSet.h"
#include "components/fracto/gui/FileChooser.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTimer;

namespace fracto {

struct Program;

class frmCalcMoreNum : public QWidget {
    Q_OBJECT
public:
    explicit frmCalcMoreNum(Program& program, QWidget* parent = nullptr);
    ~frmCalcMoreNum() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void tabMain_Click();
    void ForgetResult();
    void cmdBrowse_Click();
    void cmdCalc_Click();
    void cmdCalcList_Click();
    void cmdSaveList_Click();
    void cmdNumType_Click();
    void tmrMain_Timer();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBrowseMore_Click();
    void cmdCalcMore_Click();
    void cmdSaveResultMore_Click();
    void cmdStepFile_Click();
    void cmdStepGenerate_Click();

    // The dialogs and the end of the program, which tests replace.
    FileChooser ChooseOpenFile;
    FileChooser ChooseSaveFile;
    std::function<void()> ShowNumType;
    std::function<void()> EndProcess;

    const std::string& ResultText() const { return result_; }
    const commonkit::StringList& NumberSet() const { return set_; }
    const commonkit::StringList& FormulaNumbers() const { return formulaNumbers_; }
    const commonkit::StringList& FormulaResults() const { return formulaResults_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildWindow();
    void SetCaptions();
    void CalcOperation(int index);
    void WriteResult();
    // The common text n of the window's language section.
    std::string Text(long long n) const;
    void ShowError(long long textItem, long long titleItem);
    void TellFile(long long textItem, const std::string& file);
    bool SaveText(const std::string& file, const std::string& text);
    void SetProgress(QProgressBar* bar, int value);
    using FileReader = std::function<SetRead(const std::filesystem::path&, commonkit::StringList&,
                                                    const std::function<void()>&, bool ordinary)>;
    // The open dialog, then the chosen file read into `into` with its name and count shown;
    // false when nothing usable was read.
    bool ReadChosenFile(QLineEdit* name, QLabel* count, commonkit::StringList& into, const FileReader& read);

    Program& p_;
    std::string result_;
    commonkit::StringList set_;
    commonkit::StringList formulaNumbers_;
    commonkit::StringList formulaResults_;
    bool unloaded_ = false;
    // A file is being read: the reading lets the window answer after each number.
    bool reading_ = false;

    QTabBar* tabMain_;
    QWidget *frxOneResult_, *frxResultMore_, *frxStep_, *frxList_;
    QGroupBox *fraBrowse_, *fraAction_, *fraListEdit_;
    QLineEdit* txtBrowse_;
    QPushButton *cmdBrowse_, *cmdCalc_, *cmdCalcList_, *cmdSaveList_;
    QLabel *lblNumCountTo_, *lblNumCount_;
    QComboBox *cboAction_, *cboActionList_;
    QPlainTextEdit* txtValueText_;
    QGroupBox *fraBrowseMore_, *fraFormulaMore_, *fraStepFile_, *fraStepStop_;
    QLineEdit *txtBrowseMore_, *txtFormulaMore_, *txtStepFile_, *txtStepNum_, *txtStepMax_;
    QPushButton *cmdBrowseMore_, *cmdCalcMore_, *cmdSaveResultMore_, *cmdStepFile_, *cmdStepGenerate_;
    QLabel *lblNumCountMoreTo_, *lblNumCountMore_, *lblStepNum_, *lblStepMax_;
    QLineEdit* txtResult_;
    QScrollBar* hscResult_;
    QProgressBar *prbMain_, *prbExtNum_;
    QPushButton *cmdNumType_, *cmdOK_, *cmdCancel_, *cmdApply_;
    QTimer* tmrMain_;
};

}  // namespace fracto
