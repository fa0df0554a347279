// The classic window's number manager: made on first use over the window's shared values.
#include <QTimer>
#include <system_error>

#include "tallixp/gui/frmMain.h"
#include "tallixp/numlist/gui/frmOpenSave.h"
#include "tallixp/panel/PanelGlobals.h"

namespace tallixp {

void frmMain::ShowNumberManager() {
    if (!numManager_) {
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
        numManager_ = std::make_shared<frmOpenSave>(std::move(shared));
    }
    frmOpenSave* manager = numManager_.get();
    if (!CommandLinePending) {
        manager->setWindowModality(Qt::ApplicationModal);
        manager->show();
        manager->raise();
        manager->activateWindow();
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(CommandLineFile, ec)) {
        // A missing file is not created empty: the user is told and the window carries on.
        CommandLinePending = false;
        NumberManagerOpen = false;
        ShowLanguageMessage("file_noexist", "Tallix Pro", "This file does not exist:", CommandLineFile);
        return;
    }
    // Once the start-up has shown this window: the manager then stands alone and hides it.
    QTimer::singleShot(0, manager, [manager] {
        manager->setWindowModality(Qt::NonModal);
        manager->show();
    });
}

}  // namespace tallixp
