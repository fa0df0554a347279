// The dialogs the classic window opens from its menus and toolbar: print, the script-function
// list, running a script, plug-ins, calculation histories, colours, the number as mantissa, the
// number information and the language chooser.
#include <QDialog>

#include "commonkit/lang/LanguageTable.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/FileTypes.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/dialogs/gui/frmHistories.h"
#include "tallixp/dialogs/gui/frmPlugins.h"
#include "tallixp/dialogs/gui/frmPrint.h"
#include "tallixp/dialogs/gui/frmRunScript.h"
#include "tallixp/dialogs/gui/frmScripts.h"
#include "tallixp/dialogs/gui/SmallDialogs.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/PanelGlobals.h"

namespace tallixp {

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
    // The window applies the colours itself once the dialog is closed (RunDialog).
    SetDialogOpener(QStringLiteral("Colors"), [this] { ShowColorsDialog(this, g_, DialogShown); });
    SetDialogOpener(QStringLiteral("Mantice"), [this] { ShowManticeDialog(this, g_, panels_, DialogShown); });
    SetDialogOpener(QStringLiteral("NumInfo"), [this] { ShowNumInfoDialog(this, g_, panels_, DialogShown); });
    SetDialogOpener(QStringLiteral("Languages"), [this] {
        if (!ShowLanguagesDialog(this, g_, panels_, DialogShown)) return;
        // The language is read at start only: a new instance takes over, this one ends.
        if (RestartProgram(*launcher_)) {
            ExitApplication();
            return;
        }
        // Without the new instance this one stays; the language comes with the next start.
        LogProblem("The program could not be started again in the new language");
        const commonkit::StringList* texts = g_.LanguageTable ? g_.LanguageTable->Language().get() : nullptr;
        platform::ShowMessage(SectionText(texts, 4, "The new language is used after a restart.").toStdString(),
                              SectionText(texts, 1, "Languages").toStdString(), platform::MessageButtons::OK,
                              platform::MessageIcon::Information);
    });
}

}  // namespace tallixp
