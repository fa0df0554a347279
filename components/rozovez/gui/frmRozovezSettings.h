#pragma once
// The graph builder's settings dialog: whether the points of a 2D graph are joined by lines.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace rozovez {

struct Program;

class frmRozovezSettings : public QDialog {
    Q_OBJECT
public:
    // Opening loads the stored choice into the program's PointLines flag and shows it.
    frmRozovezSettings(QWidget* owner, Program& program);

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Program& p_;
    QCheckBox* chkPointLines_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace rozovez
