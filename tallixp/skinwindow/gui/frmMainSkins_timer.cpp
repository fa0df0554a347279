// The display timer of the skinned window: every 10 ms it shows the visible part of the display
// text, trims the text, and takes the values other programs hand back.
#include <QLineEdit>
#include <QScrollBar>

#include "tallixp/app/DisplayTick.h"
#include "tallixp/gui/MainDisplay.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"

namespace tallixp {

void frmMainSkins::tmrMain_Timer() {
    if (Busy || panels_.CalculationRunning) return;
    DisplayString& display = panels_.DisplayText;
    if (!ShowDisplayText(display, displayLength_, *txtResult_, *hscResult_)) return;
    // The options may have changed the unit, a view the display's size.
    ShowAngleUnit(*lblAngleUnit_, *txtResult_, g_.DegreezType, g_.LanguageTable.get());
    // The number type is one setting of the suite: a change made in another program is followed
    // at once, its mark with it.
    if (const auto stored = StoredTypeNum((panels_.Settings ? panels_.Settings : g_.RegistrySettings).get(), g_.TypeNum);
        stored != g_.TypeNum) {
        g_.TypeNum = stored;
        panels_.TypeNum = stored;
    }
    ShowNumberMode(*txtResult_, *lblAngleUnit_, g_.TypeNum, g_.LanguageTable.get());
    const auto log = [this](const std::string& text) { LogProblem(text); };
    PickUpHandBacks(DataFolder(), display, panels_.Engine(), log);
}

}  // namespace tallixp
