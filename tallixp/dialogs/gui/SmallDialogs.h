#pragma once
// The small dialogs both main windows open from their menus: colours, the number as mantissa, the
// number information and the language chooser. Each is shown modally over `owner`; `shown` (when
// set) sees the dialog just before it shows. The opener applies what it must afterwards: the
// colours to its controls, a restart for a new language (RestartProgram, then its own exit).
#include <QDialog>
#include <functional>

namespace tallixp {

class Global;
class Launcher;
class PanelGlobals;

using DialogShownHook = std::function<void(QWidget&)>;

void ShowModal(QDialog& dialog, const DialogShownHook& shown);

// True when OK stored new colours in g's colour settings.
bool ShowColorsDialog(QWidget* owner, Global& g, const DialogShownHook& shown = {});
// The display text of panels may change (OK with a number).
void ShowManticeDialog(QWidget* owner, Global& g, PanelGlobals& panels, const DialogShownHook& shown = {});
void ShowNumInfoDialog(QWidget* owner, Global& g, PanelGlobals& panels, const DialogShownHook& shown = {});
// True when a new language was chosen: the program is to start again.
bool ShowLanguagesDialog(QWidget* owner, Global& g, PanelGlobals& panels, const DialogShownHook& shown = {});

// Starts this program's own executable again; false when it could not be started.
// RULED: the new instance shows its window as any start does, not minimised: a minimised restart
// left nothing on screen (and minimised the classic window on a later switch of windows).
bool RestartProgram(Launcher& launcher);

}  // namespace tallixp
