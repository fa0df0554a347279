#pragma once
// The display's clipboard commands, the same in both main windows.
#include <functional>
#include <string>

namespace tallixp {

class GroupPanel;
class PanelGlobals;

using ClipboardWriter = std::function<void(const std::string&)>;

// The display text onto the clipboard; nothing for an empty display.
void CopyDisplay(PanelGlobals& panels, const ClipboardWriter& clipboard);
// The same, then the display is emptied.
void CutDisplay(PanelGlobals& panels, const ClipboardWriter& clipboard);
// The pasted text, read as a number ("," as the point, exponents spelled out), becomes the
// display's number being typed; false, with the display kept, when it is no number.
bool PasteDisplay(PanelGlobals& panels, GroupPanel* panel, std::string pasted);

}  // namespace tallixp
