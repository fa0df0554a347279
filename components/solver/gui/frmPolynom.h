#pragma once
// The polynomial wizard: the polynomial, the interval and the number of halvings; the first
// Next finds the roots and shows how many, the second hands the equation with its roots to the
// main window (PolynomAccepted, PolynomResult) and closes.
#include <QDialog>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace solver {

struct Program;

class frmPolynom : public QDialog {
    Q_OBJECT
public:
    frmPolynom(Program& program, QWidget* owner);

    void Form_Load();
    void cmdNext_Click();
    void cmdCancel_Click();

    const std::vector<std::string>& Roots() const { return roots_; }

private:
    void GoToLevel();

    Program& p_;
    int step_ = 0;
    std::vector<std::string> roots_;
    QGroupBox *fraXRes_, *fraResult_;
    QLineEdit *txtXRes_, *txtBegin_, *txtEnd_, *txtExact_;
    QLabel *lblBegin_, *lblEnd_, *lblExact_, *lblResult_;
    QString resultCaption_;
    QPushButton *cmdNext_, *cmdCancel_;
};

}  // namespace solver
