#pragma once
// Showing the number manager for either main window: made on first use, modal over the window,
// or, for a number file named on the command line, standing alone once the start is over.
#include <functional>
#include <memory>
#include <string>

#include "tallixp/numlist/gui/frmOpenSave.h"

class QWidget;

namespace tallixp {

class Global;
class PanelGlobals;

// The values a main window shares with its number manager: the display, the open mode, the
// pending command-line `file`, the settings and tables, and the window itself to hide and show.
NumberManagerShared MainWindowShares(Global& g, PanelGlobals& panels, bool& openMode, bool& pending,
                                     const std::string& file, std::filesystem::path dataFolder, QWidget& main);

// `make` gives the window the first time. With `pending` set the command-line `file` is
// opened; a file that does not exist is not created empty: `tellMissing` tells the user, and
// the pending flag and the open mode are cleared.
void ShowNumberManager(std::shared_ptr<frmOpenSave>& manager, const std::function<std::shared_ptr<frmOpenSave>()>& make,
                       bool& pending, bool& openMode, const std::string& file,
                       const std::function<void()>& tellMissing);

}  // namespace tallixp
