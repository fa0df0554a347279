// The dialogs the classic window opens from its menus and toolbar: print, the script-function
// list, running a script, plug-ins, calculation histories, colours, the number as mantissa, the
// number information and the language chooser.
#include "tallixp/gui/SharedDialogs.h"
#include "tallixp/gui/frmMain.h"

namespace tallixp {

void frmMain::BuildDialogOpeners() {
    SharedDialogContext context;
    context.owner = this;
    context.commands = [this] { return CommandContext(); };
    context.panel = [this] { return panel_.get(); };
    context.dataFolder = DataFolder();
    context.shown = &DialogShown;
    context.exitForRestart = [this] { ExitApplication(); };
    for (const QString& name : SharedDialogNames()) SetDialogOpener(name, SharedDialogOpener(name, context));
}

}  // namespace tallixp
