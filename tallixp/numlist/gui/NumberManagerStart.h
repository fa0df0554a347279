#pragma once
// Showing the number manager for either main window: made on first use, modal over the window,
// or, for a number file named on the command line, standing alone once the start is over.
#include <functional>
#include <memory>
#include <string>

#include "tallixp/numlist/gui/frmOpenSave.h"

namespace tallixp {

// `make` gives the shared values the first time. With `pending` set the command-line `file` is
// opened; a file that does not exist is not created empty: `tellMissing` tells the user, and
// the pending flag and the open mode are cleared.
void ShowNumberManager(std::shared_ptr<frmOpenSave>& manager, const std::function<NumberManagerShared()>& make,
                       bool& pending, bool& openMode, const std::string& file,
                       const std::function<void()>& tellMissing);

}  // namespace tallixp
