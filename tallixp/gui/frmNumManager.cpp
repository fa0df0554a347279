// The classic window's number manager: made on first use over the window's shared values.
#include "tallixp/gui/frmMain.h"
#include "tallixp/numlist/gui/NumberManagerStart.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

void frmMain::ShowNumberManager() {
    auto make = [this] {
        return std::make_shared<frmOpenSave>(
            MainWindowShares(g_, panels_, NumberManagerOpen, CommandLinePending, CommandLineFile, DataFolder(), *this));
    };
    tallixp::ShowNumberManager(numManager_, make, CommandLinePending, NumberManagerOpen, CommandLineFile, [this] {
        ShowLanguageMessage("file_noexist", "Tallix Pro", "This file does not exist:", CommandLineFile);
    });
}

}  // namespace tallixp
