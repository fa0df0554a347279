#include "tallixp/numlist/gui/NumberManagerStart.h"

#include <QTimer>
#include <filesystem>
#include <system_error>

namespace tallixp {

void ShowNumberManager(std::shared_ptr<frmOpenSave>& manager, const std::function<NumberManagerShared()>& make,
                       bool& pending, bool& openMode, const std::string& file,
                       const std::function<void()>& tellMissing) {
    if (!manager) manager = std::make_shared<frmOpenSave>(make());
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
