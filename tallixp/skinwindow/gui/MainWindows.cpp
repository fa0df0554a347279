#include "tallixp/skinwindow/gui/MainWindows.h"

#include <QObject>

#include "panelkit/program/Global.h"
#include "tallixp/gui/QtLauncher.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMenu.h"
#include "tallixp/skinwindow/gui/frmSkins.h"

namespace tallixp {

MainWindows::MainWindows(Global& g, PanelGlobals& panels) : g_(g), panels_(panels) {}

MainWindows::~MainWindows() {
    skinned_.reset();
    classic_.reset();
}

std::string MainWindows::TakeCommandLine() {
    // Marked taken once a window has loaded with it.
    if (commandLineTaken_ || !CommandLine) return {};
    return CommandLine();
}

template <class W>
void MainWindows::Retire(std::unique_ptr<W>& window) {
    if (!window) return;
    window->hide();
    // The chooser was opened from one of its handlers, which are still on the stack.
    window.release()->deleteLater();
}

bool MainWindows::OpenClassic() {
    classic_ = std::make_unique<frmMain>(g_, panels_);
    classic_->SplashStep = SplashStep;
    classic_->SetDialogOpener(QStringLiteral("Skins"), [this] { ShowSkinChooser(); });
    if (PrepareClassic) PrepareClassic(*classic_);
    classic_->Form_Initialize(TakeCommandLine());
    // Without a panel that loads the program has already been ended by the panel loader.
    if (!classic_->Form_Load()) {
        classic_.reset();
        return false;
    }
    commandLineTaken_ = true;
    classic_->show();
    g_.MainLoaded = true;
    return true;
}

bool MainWindows::OpenSkinned() {
    menu_ = std::make_unique<frmMenu>();
    skinned_ = std::make_unique<frmMainSkins>(g_, panels_, skins_, *menu_);
    skinned_->SplashStep = SplashStep;
    skinned_->OpenSkinChooser = [this] { ShowSkinChooser(); };
    if (PrepareSkinned) PrepareSkinned(*skinned_);
    skinned_->Form_Initialize(TakeCommandLine());
    // No skin that loads: the user has been told, and the classic window opens instead.
    if (!skinned_->Form_Load()) {
        skinned_.reset();
        panels_.WindowStyle = 0;
        return false;
    }
    commandLineTaken_ = true;
    skinned_->show();
    g_.IsSkinned = g_.SkinsMode = true;
    return true;
}

void MainWindows::ShowSkinChooser() {
    const bool skinnedRunning = skinned_ != nullptr;
    QWidget* owner = skinnedRunning ? static_cast<QWidget*>(skinned_.get()) : static_cast<QWidget*>(classic_.get());
    QtLauncher ownLauncher;
    Launcher& launcher = classic_ ? classic_->ProgramLauncher() : static_cast<Launcher&>(ownLauncher);
    frmSkins chooser(g_, skins_, skinnedRunning, launcher, owner);
    if (PrepareChooser) PrepareChooser(chooser);
    if (RunChooser) RunChooser(chooser);
    else chooser.exec();
    switch (chooser.Result()) {
        case frmSkins::Outcome::None:
            break;
        case frmSkins::Outcome::Reapply:
            if (skinned_) skinned_->ReapplySkin();
            break;
        case frmSkins::Outcome::ToSkinned:
            if (classic_) classic_->WindowSwitching = true;
            if (OpenSkinned()) {
                Retire(classic_);
            } else if (classic_) {
                // The skinned window could not come up: the classic one stays the main window.
                classic_->WindowSwitching = false;
                panels_.Host = classic_.get();
            }
            break;
        case frmSkins::Outcome::ToClassic: {
            std::unique_ptr<frmMainSkins> old = std::move(skinned_);
            old->hide();
            if (menu_) menu_->Unload();
            g_.IsSkinned = g_.SkinsMode = false;
            if (OpenClassic()) {
                old.release()->deleteLater();
                if (menu_) menu_.release()->deleteLater();
            } else {
                skinned_ = std::move(old);
                skinned_->show();
                g_.IsSkinned = g_.SkinsMode = true;
            }
            break;
        }
    }
}

}  // namespace tallixp
