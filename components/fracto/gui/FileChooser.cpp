#include "components/fracto/gui/FileChooser.h"

#include "commonkit/gui/CommonDialogExtention.h"
#include "components/shared/gui/DialogFolder.h"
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

FileChooser CommonChooser(QWidget* owner, bool save, std::string* lastFolder) {
    return [owner, save, lastFolder](const std::string& t, const std::string& f, const std::string& d) {
        // RULED: a dialog opens where the user last chose a file or in the documents folder; the
        // program's folder (its resources) is no place for the user's files.
        const std::string file = CommonFileDialog(owner, save, t, f, components::DialogFolder(d));
        if (lastFolder) components::KeepDialogFolder(*lastFolder, file);
        return file;
    };
}

}  // namespace fracto
