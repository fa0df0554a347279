#include "tallixp/gui/SharedDialogs.h"

#include <QDialog>

#include "commonkit/lang/LanguageTable.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/FileTypes.h"
#include "panelkit/program/Global.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/dialogs/gui/SmallDialogs.h"
#include "tallixp/dialogs/gui/frmHistories.h"
#include "tallixp/dialogs/gui/frmPlugins.h"
#include "tallixp/dialogs/gui/frmPrint.h"
#include "tallixp/dialogs/gui/frmRunScript.h"
#include "tallixp/dialogs/gui/frmScripts.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

const std::vector<QString>& SharedDialogNames() {
    static const std::vector<QString> names = {
        QStringLiteral("Print"),  QStringLiteral("Scripts"), QStringLiteral("RunScript"),
        QStringLiteral("Plugins"), QStringLiteral("Histories"), QStringLiteral("Colors"),
        QStringLiteral("Mantice"), QStringLiteral("NumInfo"), QStringLiteral("Languages"),
    };
    return names;
}

std::function<void()> SharedDialogOpener(const QString& name, SharedDialogContext c) {
    auto shown = [s = c.shown]() -> DialogShownHook { return s ? *s : DialogShownHook{}; };
    auto panel = [p = c.panel]() -> GroupPanel* { return p ? p() : nullptr; };
    if (name == QLatin1String("Print"))
        return [c, shown, panel] {
            const MenuCommandContext m = c.commands();
            GroupPanel* p = panel();
            frmPrint dialog(c.owner, m.panels.DisplayText, p ? p->HistoryItem() : nullptr, m.g.LanguageTable.get());
            ShowModal(dialog, shown());
        };
    if (name == QLatin1String("Scripts"))
        return [c, shown] {
            const MenuCommandContext m = c.commands();
            const std::string folder = m.g.ScriptsFolder.empty() ? platform::DataDir().string() : m.g.ScriptsFolder;
            frmScripts dialog(c.owner, m.panels, m.g.LanguageTable.get(), folder);
            ShowModal(dialog, shown());
        };
    if (name == QLatin1String("RunScript"))
        return [c, shown] {
            const MenuCommandContext m = c.commands();
            frmRunScript dialog(c.owner, m.panels, m.g.LanguageTable.get());
            dialog.OpenLog = [m](const std::string& log) {
                commonkit::Registries* settings = m.Settings();
                if (!settings || !OpenWithAssociation(*settings, m.launcher, log, "", m.programFolder))
                    platform::LogProblem(m.source, "The script error log " + log + " could not be opened");
            };
            ShowModal(dialog, shown());
        };
    if (name == QLatin1String("Plugins"))
        return [c, shown] {
            const MenuCommandContext m = c.commands();
            commonkit::Registries* settings = m.Settings();
            if (!settings) return;
            frmPlugins dialog(c.owner, *settings, m.launcher, m.g.LanguageTable.get(), m.g.PluginsFolder);
            ShowModal(dialog, shown());
        };
    if (name == QLatin1String("Histories"))
        return [c, shown, panel] {
            const MenuCommandContext m = c.commands();
            frmHistories dialog(c.owner, m.panels, panel(), m.g.LanguageTable.get(), c.dataFolder.string());
            ShowModal(dialog, shown());
        };
    // The window applies the colours itself once the dialog is closed.
    if (name == QLatin1String("Colors"))
        return [c, shown] { ShowColorsDialog(c.owner, c.commands().g, shown()); };
    if (name == QLatin1String("Mantice"))
        return [c, shown] {
            const MenuCommandContext m = c.commands();
            ShowManticeDialog(c.owner, m.g, m.panels, shown());
        };
    if (name == QLatin1String("NumInfo"))
        return [c, shown] {
            const MenuCommandContext m = c.commands();
            ShowNumInfoDialog(c.owner, m.g, m.panels, shown());
        };
    if (name == QLatin1String("Languages"))
        return [c, shown] {
            const MenuCommandContext m = c.commands();
            if (!ShowLanguagesDialog(c.owner, m.g, m.panels, shown())) return;
            // The language is read at start only: a new instance takes over, this one ends.
            if (RestartProgram(m.launcher)) {
                if (c.exitForRestart) c.exitForRestart();
                return;
            }
            // Without the new instance this one stays; the language comes with the next start.
            platform::LogProblem(m.source, "The program could not be started again in the new language");
            const commonkit::StringList* texts = m.g.LanguageTable ? m.g.LanguageTable->Language().get() : nullptr;
            platform::ShowMessage(SectionText(texts, 4, "The new language is used after a restart.").toStdString(),
                                  SectionText(texts, 1, "Languages").toStdString(), platform::MessageButtons::OK,
                                  platform::MessageIcon::Information);
        };
    return {};
}

}  // namespace tallixp
