/*
 * Connects a number manager to its main window and shows it either at once or after start-up.
 * MainWindowShares hands over addresses and references rather than copies of the flags, the file
 * name and the window, so these must outlive the manager. ShowNumberManager then picks the way by
 * the pending flag.
 */
#include "tallixp/numlist/gui/NumberManagerStart.h"

#include <QTimer>
#include <filesystem>
#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "platform/Files.h"
#include "tallixp/numlist/NumListModel.h"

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
    // The panel's own settings come first; the registry ones stand in when it has none.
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
        // Modality is set before show, because Qt does not apply a change to a window already
        // visible.
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        // For a window already open show does nothing, and these two calls bring it to the front.
        window->raise();
        window->activateWindow();
        return;
    }
    // A pipe or a device is told as what it is, not as a missing file; a file past the bound is
    // refused by the manager's own reading.
    const platform::FileRefusal why = platform::RegularFileRefusal(file, kNumberFileLimit);
    if (why != platform::FileRefusal::None && why != platform::FileRefusal::TooLarge) {
        // With both flags cleared, the next call takes the modal branch above; the window stays
        // made but hidden.
        pending = false;
        openMode = false;
        if (why != platform::FileRefusal::NotRegular) {
            if (tellMissing) tellMissing();
        } else {
            platform::ShowMessage(commonkit::TableMessage(
                "file_notregular", "Tallix Pro", "Это не обычный файл (папка, устройство или канал), он не прочитан:\r\n%1",
                {file}, platform::MessageButtons::OK, platform::MessageIcon::Critical));
        }
        return;
    }
    // Once the start-up has shown the main window: the manager then stands alone and hides it.
    QTimer::singleShot(0, window, [window] {
        // The window is also the timer's context object, so if it is destroyed first this never
        // runs on a dead pointer.
        window->setWindowModality(Qt::NonModal);
        window->show();
    });
}

}  // namespace tallixp
