// The classic window's number manager: made on first use over the window's shared values.
#include "tallixp/gui/frmMain.h"
#include "tallixp/numlist/gui/NumberManagerStart.h"
#include "tallixp/panel/PanelGlobals.h"

namespace tallixp {

void frmMain::ShowNumberManager() {
    auto make = [this] {
        NumberManagerShared shared;
        shared.list.DisplayText = &panels_.DisplayText;
        shared.list.IsOpenMode = &NumberManagerOpen;
        shared.list.StartupFilePending = &CommandLinePending;
        shared.list.MemListUpdate = &g_.MemListUpdate;
        shared.list.PastPath = &g_.PastPath;
        shared.list.Settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
        shared.list.Language = g_.LanguageTable;
        shared.StartupFile = &CommandLineFile;
        shared.DataFolder = DataFolder();
        shared.ShowMain = [this] { show(); };
        shared.HideMain = [this] { hide(); };
        return shared;
    };
    tallixp::ShowNumberManager(numManager_, make, CommandLinePending, NumberManagerOpen, CommandLineFile, [this] {
        ShowLanguageMessage("file_noexist", "Tallix Pro", "This file does not exist:", CommandLineFile);
    });
}

}  // namespace tallixp
