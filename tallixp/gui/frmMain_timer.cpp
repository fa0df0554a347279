// The display timer of the classic window: it shows and scrolls the display text, trims its
// leading zeros, takes the values other programs hand back and hides the window into the tray.
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "controls/traybadge/gui/cTrayBadge.h"
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"
#include "tallixp/app/DisplayTick.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

void frmMain::tmrMain_Timer() {
    if (CalculationRunning || panels_.CalculationRunning) return;
    DisplayString& display = panels_.DisplayText;
    if (display.empty()) display = "0";
    if (g_.IsSkinned) {
        tmrMain_->stop();
        close();
        return;
    }
    const int visible = panel_ && panel_->TextLen() > 0 ? panel_->TextLen() : std::max<int>(1, g_.VisibleTextLen);
    if (!ShowDisplayText(display, visible, *txtResult_, *hscResult_)) return;
    // The options may have changed the unit.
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
    // Hidden only where the notification area can bring the window back.
    if (isMinimized() && g_.MinTray && cstMain_ && cstMain_->TrayAvailable()) {
        hide();
        cstMain_->InTray(true);
    }
}

}  // namespace tallixp
