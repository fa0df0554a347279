#pragma once
// The closed-form dialog: the coefficients of a linear, quadratic or exponential equation (the
// kind the main window chose), Solve shows the roots in two read-only fields, OK adds the solved
// equation with its roots to the document and reports it through Added. A solve without a root disables
// OK until a coefficient changes, so a refused equation is never stored.
#include <QDialog>
#include <functional>

#include "components/solver/closed/ClosedForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace solver {

struct Program;

class frmXresults : public QDialog {
    Q_OBJECT
public:
    frmXresults(Program& program, QWidget* owner);

    void Form_Load();
    void cmdCalc_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Called with each equation OK adds to the document.
    std::function<void(const XResultSettings&)> Added;

private:
    FormInputs Inputs() const;
    void Tell(long long textItem, const char* design, const std::string& field = {});
    // The roots held (empty: none; the fields then show "X1" and "X2") and whether OK may add.
    void ShowRoots(const std::string& x1, const std::string& x2, bool canAdd);

    Program& p_;
    FormKind kind_ = FormKind::Quadratic;
    std::string x1_, x2_;
    QFrame *fraLineX_, *fraExpX_;
    QLabel *lblLineX_, *lblQuadro_, *lblExpX_;
    QLineEdit *lblX1_, *lblX2_;
    QLineEdit *txtLineA_, *txtLineB_, *txtQuadroA_, *txtQuadroB_, *txtQuadroC_, *txtExpXA_, *txtExpXB_;
    QPushButton *cmdCalc_, *cmdOK_, *cmdCancel_;
};

}  // namespace solver
