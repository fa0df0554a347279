#include "components/fracto/gui/FileChooser.h"

#include "commonkit/gui/CommonDialogExtention.h"
#include "platform/LogSink.h"

namespace fracto {

std::string CommonFileDialog(QWidget* owner, bool save, const std::string& title, const std::string& filter,
                             const std::string& initDir) {
    commonkit::CommonDialogExtention dialog;
    dialog.hOwner(owner);
    dialog.InitDir(initDir);
    dialog.DialogTitle(title);
    dialog.Filter(filter);
    try {
        if (save) {
            dialog.flags(commonkit::cdlOFNOverwritePrompt);
            dialog.ShowSave();
        } else {
            dialog.ShowOpen();
        }
    } catch (const std::exception& e) {
        platform::LogProblem("fracto", std::string("the file dialog failed: ") + e.what());
        return {};
    }
    return dialog.FileName();
}

FileChooser CommonChooser(QWidget* owner, bool save) {
    return [owner, save](const std::string& t, const std::string& f, const std::string& d) {
        return CommonFileDialog(owner, save, t, f, d);
    };
}

}  // namespace fracto
