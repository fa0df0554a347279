#pragma once
// The display's clipboard commands, the same in both main windows.
#include <functional>
#include <string>

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

class GroupPanel;
class PanelGlobals;

using ClipboardWriter = std::function<void(const std::string&)>;

// The display text onto the clipboard; nothing for an empty display.
void CopyDisplay(PanelGlobals& panels, const ClipboardWriter& clipboard);
// The same, then the display is emptied.
void CutDisplay(PanelGlobals& panels, const ClipboardWriter& clipboard);
// The pasted text, read as a number ("," as the point, exponents spelled out), becomes the
// display's number being typed. The display is kept for a text that is no number and for a
// number past the limit of the number mode (1e999 in the ordinary mode).
enum class Paste { Pasted, NoNumber, PastLimit };
Paste PasteDisplay(PanelGlobals& panels, GroupPanel* panel, std::string pasted);
// Tells the user why a paste did not come in.
void TellPasteRefused(Paste outcome, commonkit::LanguageTable* table, const std::string& pasted);

}  // namespace tallixp
