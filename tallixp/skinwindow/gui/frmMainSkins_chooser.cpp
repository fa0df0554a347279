// The skinned window's side of the skin chooser (the new skin applied to the running window)
// and of the skinned progress window.
#include "commonkit/skinlayout/UpdateSkin.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmProgressSkins.h"

namespace tallixp {

void frmMainSkins::ReapplySkin() {
    if (!skins_.Skin) return;
    skins_.Layout->SortingSkin();
    skins_.Shaper.UnTransparency(*this);
    ApplySkinToMenu();
    ButtonsToFont();
    toSkin();
    toSkinCurrent();
    skins_.Shaper.CreateTransparency(*this);
    update();
}

void frmMainSkins::ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) {
    if (windowStyle != 1) return PanelHost::ShowProgressWindow(panel, windowStyle);
    ApplySkinToMainCached();
    frmProgressSkins::ShowProgressWindow(g_, panels_, panel, *this, skins_, menu_);
    ApplySkinToMain();
}

}  // namespace tallixp
