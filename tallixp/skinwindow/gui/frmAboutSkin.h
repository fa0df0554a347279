#pragma once
// The about window of the skinned window: the about box inside the skinned frame, recoloured to
// the skin, with one skinned OK button. Each opening makes and loads a new window.
#include "panelkit/program/Global.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"

namespace tallixp {

class TP_AboutBox;

class frmAboutSkin : public SkinDialog {
    Q_OBJECT
public:
    frmAboutSkin(Global& g, SkinObjects& skins, frmMenu& menu, QWidget* owner = nullptr);

    TP_AboutBox* AboutBox() const { return abMain_; }
    void imbOK_Click() { Unload(); }

protected:
    void Form_Activate() override { frame_->PlaceCloseButton(); }

private:
    void Form_Load(Global& g);

    TP_AboutBox* abMain_;
    imagebtn::ImageButton* imbOK_;
};

}  // namespace tallixp
