#pragma once
// The definite-integral window: a formula of one variable (page 0) or two (page 1), its limits
// and steps, the sum computed with progress, and the result handed back to the calculator.
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace mathtools {

struct Program;
struct IntegralResult;

class frmIntegrals : public QWidget {
    Q_OBJECT
public:
    explicit frmIntegrals(Program& program, QWidget* parent = nullptr);

    void Form_Load();
    void cmdCalculateOne_Click();
    void cmdCalculateTwo_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // How many times the progress bar moved during the last calculation.
    int ProgressMoves() const { return progressMoves_; }

    // Ends the program; tests record it instead.
    std::function<void()> EndProgram;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show(const IntegralResult& result, const std::string& formula);
    // The limits of one frame read as numbers, begin <= end; otherwise told by name, false.
    bool CheckLimits(QGroupBox* frame, int labels, QLineEdit* begin, QLineEdit* end);
    bool CheckFormula(const QLineEdit* formula);
    // variable: the step's variable, named where there are two.
    bool CheckStep(QGroupBox* frame, QLineEdit* step, const QLineEdit* variable);

    Program& p_;
    QTabWidget* sstMain_;
    QGroupBox *fraFormulaOne_, *fraVarOne_, *fraLimitsOne_, *fraStepOne_;
    QGroupBox *fraFormulaTwo_, *fraVarTwo_, *fraLimitsTwo1_, *fraLimitsTwo2_, *fraStepTwo1_, *fraStepTwo2_;
    QLineEdit *txtFormulaOne_, *txtVarOne_, *txtBeginLimitOne_, *txtEndsLimitOne_, *txtStepOne_;
    QLineEdit *txtFormulaTwo_, *txtVarTwo1_, *txtVarTwo2_, *txtBeginLimitTwo1_, *txtEndsLimitTwo1_,
        *txtBeginLimitTwo2_, *txtEndsLimitTwo2_, *txtStepTwo1_, *txtStepTwo2_;
    QLabel *lblBegin_[3], *lblEnd_[3];
    QLabel *lblAngleOne_, *lblAngleTwo_;  // the angle unit the formula's functions take
    QPushButton *cmdCalculateOne_, *cmdCalculateTwo_;
    QProgressBar* prbMain_;
    QLineEdit* txtResult_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdApply_;
    bool calculating_ = false;
    bool closing_ = false;
    int progressMoves_ = 0;
};

}  // namespace mathtools
