#include "tallixp/numlist/gui/NumberManagerStart.h"

#include <QTimer>
#include <filesystem>
#include <system_error>

#include "panelkit/program/Global.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

NumberManagerShared MainWindowShares(Global& g, PanelGlobals& panels, bool& openMode, bool& pending,
                                     const std::string& file, std::filesystem::path dataFolder, QWidget& main) {
    NumberManagerShared shared;
    shared.list.DisplayText = &panels.DisplayText;
    shared.list.IsOpenMode = &openMode;
    shared.list.StartupFilePending = &pending;
    shared.list.MemListUpdate = &g.MemListUpdate;
    shared.list.PastPath = &g.PastPath;
    shared.list.Settings = panels.Settings ? panels.Settings : g.RegistrySettings;
    shared.list.Language = g.LanguageTable;
    shared.StartupFile = &file;
    shared.DataFolder = std::move(dataFolder);
    shared.ShowMain = [&main] { main.show(); };
    shared.HideMain = [&main] { main.hide(); };
    return shared;
}

void ShowNumberManager(std::shared_ptr<frmOpenSave>& manager, const std::function<std::shared_ptr<frmOpenSave>()>& make,
                       bool& pending, bool& openMode, const std::string& file,
                       const std::function<void()>& tellMissing) {
    if (!manager) manager = make();
    frmOpenSave* window = manager.get();
    if (!pending) {
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        pending = false;
        openMode = false;
        if (tellMissing) tellMissing();
        return;
    }
    // Once the start-up has shown the main window: the manager then stands alone and hides it.
    QTimer::singleShot(0, window, [window] {
        window->setWindowModality(Qt::NonModal);
        window->show();
    });
}

}  // namespace tallixp
