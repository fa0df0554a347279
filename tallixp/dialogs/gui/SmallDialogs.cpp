/*
 * Runs each dialog as a local object: it is built, shown through ShowModal and asked for its
 * outcome before it is destroyed on return. No dialog outlives its call, so the shown hook must
 * not keep the reference it gets.
 */
#include "tallixp/dialogs/gui/SmallDialogs.h"

#include <QCoreApplication>

#include "tallixp/app/FileTypes.h"
#include "panelkit/program/Global.h"
#include "tallixp/dialogs/gui/frmColors.h"
#include "tallixp/dialogs/gui/frmLanguages.h"
#include "tallixp/dialogs/gui/frmMantice.h"
#include "tallixp/dialogs/gui/frmNumInfo.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

void ShowModal(QDialog& dialog, const DialogShownHook& shown) {
    dialog.setModal(true);
    // The hook must run before exec, which blocks until the dialog closes.
    if (shown) shown(dialog);
    dialog.exec();
}

bool ShowColorsDialog(QWidget* owner, Global& g, const DialogShownHook& shown) {
    frmColors dialog(owner, g.Colors, g.LanguageTable.get());
    ShowModal(dialog, shown);
    // ShowModal drops the value of exec, but the dialog still holds its result.
    return dialog.result() == QDialog::Accepted;
}

void ShowManticeDialog(QWidget* owner, Global& g, PanelGlobals& panels, const DialogShownHook& shown) {
    frmMantice dialog(owner, panels, g.LanguageTable.get());
    ShowModal(dialog, shown);
}

void ShowNumInfoDialog(QWidget* owner, Global& g, PanelGlobals& panels, const DialogShownHook& shown) {
    frmNumInfo dialog(owner, panels, g.NumInfoFont, g.LanguageTable.get());
    ShowModal(dialog, shown);
}

bool ShowLanguagesDialog(QWidget* owner, Global& g, PanelGlobals& panels, const DialogShownHook& shown) {
    frmLanguages dialog(owner, panels.Settings ? panels.Settings : g.RegistrySettings, g.LanguageTable.get());
    ShowModal(dialog, shown);
    // The answer comes from the dialog's own flag, not from its result code.
    return dialog.ChangeLanguage();
}

bool RestartProgram(Launcher& launcher) {
    // No arguments are passed on, so the new instance does not get this one's command line.
    return launcher.StartProgram(QCoreApplication::applicationFilePath().toStdString(), {});
}

}  // namespace tallixp
