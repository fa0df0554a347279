/*
 * Shows the skinned options, memory-list and about dialogs modally over the main window. Panel
 * replies enter through PanelReply and menu commands through the mnu handlers; for options and
 * memory list both end in the same Show method, which creates the dialog if none is held,
 * announces it through DialogShown, runs it and drops it if it unloaded itself. What the options
 * dialog changed in Global is carried over to the window and the drag object only after a
 * confirmed close.
 */
#include "tallixp/skinwindow/gui/SkinDialogs.h"

#include "tallixp/options/OptionsValues.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "panelkit/GroupPanel.h"
#include "tallixp/skinwindow/gui/frmAboutSkin.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"
#include "tallixp/skinwindow/gui/frmMemListSkin.h"
#include "tallixp/skinwindow/gui/frmOptionsSkin.h"

namespace tallixp {

SkinDialogs::SkinDialogs(Global& g, PanelGlobals& panels, SkinObjects& skins, frmMenu& menu, frmMainSkins& window)
    : QObject(&window), g_(g), panels_(panels), skins_(skins), menu_(menu), window_(window) {
    setObjectName(QStringLiteral("SkinDialogs"));
    Bind();
}

void SkinDialogs::Bind() {
    menu_.Handle(QStringLiteral("mnuOptions1"), [this] { mnuOptions_Click(); });
    menu_.Handle(QStringLiteral("mnuMemList1"), [this] { mnuMemList_Click(); });
    menu_.Handle(QStringLiteral("mnuAbout1"), [this] { mnuAbout_Click(); });
}

SkinDialogs::~SkinDialogs() = default;

SkinDialogs& SkinDialogs::Of(frmMainSkins& window, Global& g, PanelGlobals& panels, SkinObjects& skins,
                             frmMenu& menu) {
    // Finds the instance by the object name the constructor sets, so the two names must stay equal
    // or each call would make another instance. When one is found, the other arguments are not
    // used.
    if (auto* existing = window.findChild<SkinDialogs*>(QStringLiteral("SkinDialogs"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SkinDialogs(g, panels, skins, menu, window);
}

bool SkinDialogs::PanelReply(const std::string& word) {
    if (word == "OPTIONSSHOW") ShowOptions();
    else if (word == "MEMLIST") ShowMemList();
    else return false;
    return true;
}

void SkinDialogs::ShowOptions() {
    if (!options_) {
        options_ = std::make_unique<frmOptionsSkin>(g_, skins_, menu_, &window_);
        // Asks the window for its panel at each call, so a dialog that is kept follows a change of
        // panel.
        options_->Options()->PanelLink = [this]() -> std::unique_ptr<OptionsPanelLink> {
            GroupPanel* panel = window_.Panel();
            if (!panel) return nullptr;
            return std::make_unique<GroupPanelOptionsLink>(*panel);
        };
    }
    if (DialogShown) DialogShown(*options_);
    // Copied before the dialog runs, so the panel is laid out again only when the tab side really
    // differs afterwards.
    const bool tabsUp = g_.PageOrientationUp;
    const bool confirmed = options_->ShowModal();
    if (options_->Unloaded()) options_.reset();
    if (confirmed && g_.PageOrientationUp != tabsUp) window_.RelayoutPanel();
    // The next drag of any skinned window moves it the way the options now say.
    if (confirmed) skins_.Drag.IsShowingMove(g_.IsShowingMove);
}

void SkinDialogs::ShowMemList() {
    if (!memList_) memList_ = std::make_unique<frmMemListSkin>(g_, panels_, skins_, menu_, &window_);
    if (DialogShown) DialogShown(*memList_);
    memList_->ShowModal();
    if (memList_->Unloaded()) memList_.reset();
}

void SkinDialogs::AroundModal(const std::function<void()>& show) {
    window_.ApplySkinToMainCached();
    show();
    window_.ApplySkinToMain();
}

void SkinDialogs::mnuOptions_Click() {
    AroundModal([this] { ShowOptions(); });
    if (AfterMenuOptions) AfterMenuOptions();
    options_.reset();
}

void SkinDialogs::mnuMemList_Click() {
    AroundModal([this] { ShowMemList(); });
    memList_.reset();
}

void SkinDialogs::mnuAbout_Click() {
    AroundModal([this] {
        // Lives only inside this lambda, so it is destroyed before AroundModal paints the title
        // active again.
        frmAboutSkin about(g_, skins_, menu_, &window_);
        if (DialogShown) DialogShown(about);
        about.exec();
    });
}

}  // namespace tallixp
