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
#include "tallixp/app/HandBack.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/panel/ButtonItem.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/PanelGlobals.h"

namespace tallixp {

namespace {

constexpr int kScrollMax = 32767;

}  // namespace

void frmMain::tmrMain_Timer() {
    if (CalculationRunning || panels_.CalculationRunning) return;
    std::string& display = panels_.DisplayText;
    if (display.empty()) display = "0";
    if (g_.IsSkinned) {
        tmrMain_->stop();
        close();
        return;
    }
    const int len = static_cast<int>(std::min<std::size_t>(display.size(), std::numeric_limits<int>::max()));
    const int visible = panel_ && panel_->TextLen() > 0 ? panel_->TextLen() : std::max<int>(1, g_.VisibleTextLen);
    if (len <= visible) {
        hscResult_->setMaximum(0);
        txtResult_->setText(QString::fromStdString(display));
    } else if (len <= kScrollMax) {
        hscResult_->setMaximum(len - visible);
        txtResult_->setText(QString::fromStdString(display.substr(static_cast<std::size_t>(hscResult_->value()),
                                                                  static_cast<std::size_t>(visible))));
    } else {
        hscResult_->setMaximum(kScrollMax);
        if (hscResult_->value() != kScrollMax)
            txtResult_->setText(QString::fromStdString(display.substr(static_cast<std::size_t>(hscResult_->value()),
                                                                      static_cast<std::size_t>(visible))));
        return;
    }
    // A point just typed, and the sign of a number not yet typed, must survive the trimming.
    if (display.back() != '.' && display != "-") display = numcore::NumCore::DelNullLeft(display);
    // One zero before a leading point: "0.5", "-0.5", and a typed "0." stays "0.".
    if (const std::string shown = WithLeadingZero(display); shown != display) {
        display = shown;
        txtResult_->setText(QString::fromStdString(display));
    }
    PickUpResult();
    PickUpUnits();
    // Hidden only where the notification area can bring the window back.
    if (isMinimized() && g_.MinTray && cstMain_ && cstMain_->TrayAvailable()) {
        hide();
        cstMain_->InTray(true);
    }
}

void frmMain::PickUpResult() {
    const auto bytes = TakeHandBackFile(DataFolder() / "calcs.ini");
    if (!bytes) return;
    // Taken either way: a damaged file must neither reach the display nor block later hand-backs.
    const auto value = HandBackResult(*bytes);
    if (!value) {
        LogProblem("calcs.ini held no number result and was removed");
        return;
    }
    panels_.DisplayText = *value;
}

void frmMain::PickUpUnits() {
    const auto bytes = TakeHandBackFile(DataFolder() / "tunits.ini");
    if (!bytes) return;
    std::string why;
    const auto units = HandBackUnits(*bytes, &why);
    if (!units) {
        LogProblem(why + " and was removed");
        return;
    }
    std::string result;
    try {
        result = panels_.Engine().UnitsTrans(panels_.DisplayText, units->kind, units->from, units->to);
    } catch (const platform::RuntimeError&) {
        result.clear();
    }
    // An unknown kind or unit keeps the value the user had.
    if (result.empty()) {
        LogProblem("tunits.ini named a unit conversion that does not exist: " + units->kind);
        return;
    }
    panels_.DisplayText = result;
}

}  // namespace tallixp
