// The skinned window's side of the skin chooser (the new skin applied to the running window),
// of the skinned progress window and of the skinned number manager.
#include "commonkit/lang/UserMessages.h"
#include "skinkit/layout/UpdateSkin.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "tallixp/numlist/gui/NumberManagerStart.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmOpenSaveSkin.h"
#include "tallixp/skinwindow/gui/frmProgressSkins.h"

namespace tallixp {

void frmMainSkins::ReapplySkin() {
    if (!skins_.Skin) return;
    // The new skin comes up as a start with it shows it: in the full view, every part of the
    // window given its look afresh.
    if (viewMode_ != 0) ViewMode(2);
    SetLayoutPanelArea();
    skins_.Layout->SortingSkin();
    skins_.Shaper.UnTransparency(*this);
    ApplySkinToMenu();
    toSkin();
    toSkinCurrent();
    // The toolbar is laid out from its first button, which the skin has just placed; the
    // buttons take the skin's look again once they have the panel's font, as at a start.
    ButtonsToFont();
    toSkin();
    toSkinCurrent();
    LoadPanelsMenu();
    PropertyPageLoad();
    skins_.Shaper.CreateTransparency(*this);
    update();
}

void frmMainSkins::ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) {
    if (windowStyle != 1) return PanelHost::ShowProgressWindow(panel, windowStyle);
    ApplySkinToMainCached();
    frmProgressSkins::ShowProgressWindow(g_, panels_, panel, *this, skins_, menu_);
    ApplySkinToMain();
}

void frmMainSkins::CloseProgressWindow() { frmProgress::WithdrawShown(); }

void frmMainSkins::ShowNumberManager() {
    // Each showing makes a new window: the last one went when it was closed or hidden.
    if (numManager_ && !numManager_->isVisible()) numManager_.reset();
    auto make = [this]() -> std::shared_ptr<frmOpenSave> {
        return std::make_shared<frmOpenSaveSkin>(
            MainWindowShares(g_, panels_, NumberManagerOpen, CommandLinePending, CommandLineFile, DataFolder(), *this),
            skins_, menu_);
    };
    const bool modal = !CommandLinePending;
    tallixp::ShowNumberManager(numManager_, make, CommandLinePending, NumberManagerOpen, CommandLineFile, [this] {
        platform::Message m = commonkit::TableMessageIn(g_.LanguageTable.get(), "file_noexist", "Tallix Pro",
                                                        "This file does not exist:", {}, platform::MessageButtons::OK,
                                                        platform::MessageIcon::Critical);
        m.text += "\r\n" + CommandLineFile;
        platform::ShowMessage(m);
    });
    // Over the window, its title shows inactive until the manager goes.
    auto* shown = dynamic_cast<frmOpenSaveSkin*>(numManager_.get());
    if (modal && shown && shown->isVisible()) {
        ApplySkinToMainCached();
        shown->Hidden = [this, shown] {
            shown->Hidden = nullptr;
            ApplySkinToMain();
        };
    }
}

void frmMainSkins::mnuSave1_Click() {
    NumberManagerOpen = false;
    if (panels_.DisplayText.empty()) {
        platform::ShowMessage(commonkit::TableMessageIn(g_.LanguageTable.get(), "nothing_to_save", "Ошибка сохранения",
                                              "Нечего сохранять !!!", {}, platform::MessageButtons::OK,
                                              platform::MessageIcon::Critical));
        return;
    }
    ShowNumberManager();
}

}  // namespace tallixp
