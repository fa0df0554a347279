// The dialogs the classic window opens from its menus and toolbar: print, the script-function
// list, running a script, plug-ins and calculation histories.
#include <QDialog>

#include "commonkit/lang/LanguageTable.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "tallixp/app/FileTypes.h"
#include "tallixp/dialogs/gui/frmHistories.h"
#include "tallixp/dialogs/gui/frmPlugins.h"
#include "tallixp/dialogs/gui/frmPrint.h"
#include "tallixp/dialogs/gui/frmRunScript.h"
#include "tallixp/dialogs/gui/frmScripts.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/PanelGlobals.h"

namespace tallixp {

namespace {

void ShowModal(QDialog& dialog, const std::function<void(QWidget&)>& shown) {
    dialog.setModal(true);
    if (shown) shown(dialog);
    dialog.exec();
}

}  // namespace

void frmMain::BuildDialogOpeners() {
    SetDialogOpener(QStringLiteral("Print"), [this] {
        frmPrint dialog(this, panels_.DisplayText, panel_ ? panel_->HistoryItem() : nullptr, g_.LanguageTable.get());
        ShowModal(dialog, DialogShown);
    });
    SetDialogOpener(QStringLiteral("Scripts"), [this] {
        const std::string folder = g_.ScriptsFolder.empty() ? platform::DataDir().string() : g_.ScriptsFolder;
        frmScripts dialog(this, panels_, g_.LanguageTable.get(), folder);
        ShowModal(dialog, DialogShown);
    });
    SetDialogOpener(QStringLiteral("RunScript"), [this] {
        frmRunScript dialog(this, panels_, g_.LanguageTable.get());
        dialog.OpenLog = [this](const std::string& log) {
            const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
            if (!settings || !OpenWithAssociation(*settings, *launcher_, log, "", ProgramFolder()))
                LogProblem("The script error log " + log + " could not be opened");
        };
        ShowModal(dialog, DialogShown);
    });
    SetDialogOpener(QStringLiteral("Plugins"), [this] {
        const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
        if (!settings) return;
        frmPlugins dialog(this, *settings, *launcher_, g_.LanguageTable.get(), g_.PluginsFolder);
        ShowModal(dialog, DialogShown);
    });
    SetDialogOpener(QStringLiteral("Histories"), [this] {
        frmHistories dialog(this, panels_, panel_.get(), g_.LanguageTable.get(), DataFolder().string());
        ShowModal(dialog, DialogShown);
    });
}

}  // namespace tallixp
