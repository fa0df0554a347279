/*
 * Moves the display's number to and from the clipboard through the shared PanelGlobals. A paste is
 * checked in full before anything changes, so a refused text leaves both display and panel alone.
 * The outcome it returns is what TellPasteRefused turns into a message.
 */
#include "tallixp/app/DisplayCommands.h"

#include <cmath>

#include "commonkit/lang/UserMessages.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "tallixp/app/MenuCommands.h"
#include "panelkit/program/ShellHelpers.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

void CopyDisplay(PanelGlobals& panels, const ClipboardWriter& clipboard) {
    if (panels.DisplayText.empty() || !clipboard) return;
    clipboard(panels.DisplayText);
}

void CutDisplay(PanelGlobals& panels, const ClipboardWriter& clipboard) {
    if (panels.DisplayText.empty()) return;
    CopyDisplay(panels, clipboard);
    panels.DisplayText.clear();
}

Paste PasteDisplay(PanelGlobals& panels, GroupPanel* panel, std::string text) {
    const std::optional<std::string> number = ReadNumberText(std::move(text));
    if (!number || !numcore::NumCore::IsNumber(*number)) return Paste::NoNumber;
    const std::string& pasted = *number;
    // An ordinary number is a double: one past its range would only be refused by the next
    // calculation.
    if (panels.TypeNum == numcore::Normal && !std::isfinite(platform::Val(pasted))) return Paste::PastLimit;
    // Taken from the number as read and given to the panel and to PanelGlobals alike, so both
    // agree on whether a point was entered.
    const bool point = pasted.find('.') != std::string::npos;
    if (panel) {
        panel->CheckNewNum();
        panel->ForgetRepeat();
        panel->PointIs(point);
    }
    // A pasted .5 goes into the display as 0.5.
    panels.DisplayText = WithLeadingZero(pasted);
    panels.DisplayTyped = true;
    panels.PointEntered = point;
    return Paste::Pasted;
}

// An outcome of Pasted matches neither branch and shows nothing, so a caller can pass on the
// outcome untested.
void TellPasteRefused(Paste outcome, commonkit::LanguageTable* table, const std::string& pasted) {
    if (outcome == Paste::PastLimit) {
        platform::ShowMessage(commonkit::NormalLimitMessage());
    } else if (outcome == Paste::NoNumber) {
        ShowTableMessage(table, "paste_nonumber", "Paste", "The clipboard holds no number:", pasted);
    }
}

}  // namespace tallixp
