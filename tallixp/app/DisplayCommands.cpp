#include "tallixp/app/DisplayCommands.h"

#include "numcore/engine/NumCore.h"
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

bool PasteDisplay(PanelGlobals& panels, GroupPanel* panel, std::string text) {
    const std::optional<std::string> number = ReadNumberText(std::move(text));
    if (!number || !numcore::NumCore::IsNumber(*number)) return false;
    const std::string& pasted = *number;
    const bool point = pasted.find('.') != std::string::npos;
    if (panel) {
        panel->CheckNewNum();
        panel->ForgetRepeat();
        panel->PointIs(point);
    }
    panels.DisplayText = WithLeadingZero(pasted);
    panels.PointEntered = point;
    return true;
}

}  // namespace tallixp
