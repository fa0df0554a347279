#pragma once
// The plot dialog: every column of the current table with its largest and smallest value; the
// user gives columns a line colour and a line type and ticks those to draw (a ticked column
// without a colour takes the one shown). OK hands on the configured rows (those with a colour)
// in list order, or tells why they cannot be drawn and stays open.
#include <QColor>
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "components/gridpad/stats/ColumnPlot.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace gridpad {

struct Program;

// A colour value 0x00BBGGRR as a colour, and back.
QColor ColorOfValue(std::uint32_t value);
std::uint32_t ValueOfColor(const QColor& colour);

// Asks for a colour, offering current; the answer is current again when the user cancels.
using ColorRequest = std::function<std::uint32_t(QWidget* owner, std::uint32_t current)>;
// The colour dialog of the desktop.
std::uint32_t AskColor(QWidget* owner, std::uint32_t current);

// Tells the user why a plot is refused and what to do.
void TellRefusal(PlotRefusal why);

class frmGraphPlot : public QDialog {
    Q_OBJECT
public:
    frmGraphPlot(QWidget* owner, Program& program, ColorRequest chooseColor);
    void Form_Load();
    void lvwTable_Click();
    void cmdLineColor_Click();
    void cboLineType_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    // Why the configured rows cannot be drawn; OK keeps the dialog open while it refuses them.
    std::function<PlotRefusal(const std::vector<PlotColumn>&)> Check;
    // The configured rows of the last OK; PlotCancelled unless the dialog ended with OK.
    std::vector<PlotColumn> Plot;
    bool PlotCancelled = true;

    QTreeWidget* List() const { return lvwTable_; }

protected:
    void reject() override;

private:
    // The first plot colour no configured column has.
    std::uint32_t FreeColour() const;
    void ShowColor(std::uint32_t colour);
    // Gives the row a colour and the line type chosen now.
    void Configure(QTreeWidgetItem* row, std::uint32_t colour);

    Program& program_;
    ColorRequest chooseColor_;
    std::uint32_t colour_ = 0xFF0000;  // pure blue
    QGroupBox *fraTable_, *fraLine_;
    QTreeWidget* lvwTable_;
    QPushButton *cmdLineColor_, *cmdOK_, *cmdCancel_;
    QComboBox* cboLineType_;
};

}  // namespace gridpad
