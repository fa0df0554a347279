#pragma once
// The new-equation dialog: the formula f(x) of f(x) = 0, the interval's start and end, the scan
// step and the stop tolerance. In edit mode it rewrites the selected equation's five texts (its
// roots stay); otherwise OK appends a new equation and sets EquationAdded. Texts are stored as
// typed.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace solver {

struct Program;

class frmNewXResult : public QDialog {
    Q_OBJECT
public:
    frmNewXResult(Program& program, QWidget* owner);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Program& p_;
    QGroupBox* fraXRes_;
    QLineEdit *txtXRes_, *txtBegin_, *txtEnd_, *txtStepSearch_, *txtStopPoint_;
    QLabel *lblBegin_, *lblEnd_, *lblStepSearch_, *lblStopPoint_;
    QPushButton *cmdOK_, *cmdCancel_;
};

}  // namespace solver
