#pragma once
// The unit chooser ("/t"): a kind of unit and a source and a target unit of it. OK hands the
// choice to the calculator in tunits.ini and ends the program; the calculator converts.
#include <QWidget>
#include <functional>

#include "commonkit/strings/StringList.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace fracto {

struct Program;

class frmTransUnit : public QWidget {
    Q_OBJECT
public:
    explicit frmTransUnit(Program& program, QWidget* parent = nullptr);

    void Form_Load();
    void cboTypeUnits_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    std::function<void()> EndProcess;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Program& p_;
    commonkit::StringList keys_;
    QGroupBox *fraTypeUnits_, *fraUnits_;
    QComboBox *cboTypeUnits_, *cboUnitsFrom_, *cboUnitsTo_;
    QPushButton *cmdOK_, *cmdCancel_;
};

}  // namespace fracto
