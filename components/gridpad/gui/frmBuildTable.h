#pragma once
// The build-table dialog: the columns of the table to read out of a picture, each with the
// colour of its line, the start, end and step of the scan and the new table's name.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "components/gridpad/gui/frmGraphPlot.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace gridpad {

struct Program;

class frmBuildTable : public QDialog {
    Q_OBJECT
public:
    frmBuildTable(QWidget* owner, Program& program, ColorRequest chooseColor);
    void Form_Load();
    void cmdAddColumn_Click();
    void cmdColumnColor_Click();
    void cmdDelColumn_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The answers of the last OK.
    std::vector<std::string> BuildColumns;
    std::vector<std::uint32_t> BuildColors;
    double BeginValue = 0, EndsValue = 0, StepValue = 0;
    std::string NewTable;
    bool BuildConfirmed = false;
    bool BuildCancelled = false;

    QTreeWidget* List() const { return lvwBuildTable_; }

protected:
    void reject() override;

private:
    Program& program_;
    ColorRequest chooseColor_;
    std::uint32_t colour_ = 0;
    QGroupBox *fraColumns_, *fraValues_, *fraNewTable_;
    QTreeWidget* lvwBuildTable_;
    QLineEdit *txtColumn_, *txtBeginValue_, *txtEndsValue_, *txtStepValue_, *txtNewTable_;
    QLabel *lblBegin_, *lblEnds_, *lblStep_;
    QPushButton *cmdAddColumn_, *cmdColumnColor_, *cmdDelColumn_, *cmdOK_, *cmdCancel_;
};

}  // namespace gridpad
