// The display timer of the skinned window: every 10 ms it shows the visible part of the display
// text, trims the text, and takes the values other programs hand back.
#include <QLineEdit>
#include <QScrollBar>

#include "tallixp/app/DisplayTick.h"
#include "tallixp/panel/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"

namespace tallixp {

void frmMainSkins::tmrMain_Timer() {
    if (Busy || panels_.CalculationRunning) return;
    std::string& display = panels_.DisplayText;
    if (display.empty()) display = "0";
    const DisplaySlice slice = SliceDisplay(display, displayLength_, hscResult_->value());
    hscResult_->setMaximum(slice.scrollMax);
    if (!slice.keep) txtResult_->setText(QString::fromStdString(slice.shown));
    if (slice.overLong) return;
    if (NormaliseDisplay(display)) txtResult_->setText(QString::fromStdString(display));
    const auto log = [this](const std::string& text) { LogProblem(text); };
    PickUpResult(DataFolder(), display, log);
    PickUpUnits(DataFolder(), display, panels_.Engine(), log);
}

}  // namespace tallixp
