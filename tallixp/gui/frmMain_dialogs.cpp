// The dialogs the classic window opens from its menus and toolbar: print, the script-function
// list, running a script, plug-ins, calculation histories, colours, the number as mantissa, the
// number information and the language chooser.
#include "tallixp/dialogs/gui/frmAbout.h"
#include "tallixp/dialogs/gui/frmMemList.h"
#include "tallixp/dialogs/gui/SmallDialogs.h"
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
    // One memory-list dialog stays while it is only hidden; Cancel unloads it.
    SetDialogOpener(QStringLiteral("MemList"), [this] {
        if (!memList_) memList_ = std::make_unique<frmMemList>(g_, panels_, this);
        if (DialogShown) DialogShown(*memList_);
        memList_->ShowModal();
        if (memList_->Unloaded()) memList_.reset();
    });
    SetDialogOpener(QStringLiteral("About"), [this] {
        frmAbout dialog(g_, this);
        ShowModal(dialog, DialogShown);
    });
}

}  // namespace tallixp
