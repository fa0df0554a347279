// The skinned window's side of the skin chooser: the new skin applied to the running window.
#include "commonkit/skinlayout/UpdateSkin.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"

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

}  // namespace tallixp
