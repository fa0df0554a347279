#pragma once
// The options dialog of the skinned window: the options control inside the skinned frame, with
// skinned OK and Cancel buttons. Every showing loads the control afresh from the settings, so
// edits that were cancelled never come back; OK hides the window, then applies the edits.
#include "panelkit/program/Global.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"

namespace tallixp {

class TP_OptionsBox;

class frmOptionsSkin : public SkinDialog {
    Q_OBJECT
public:
    frmOptionsSkin(Global& g, SkinObjects& skins, frmMenu& menu, QWidget* owner = nullptr);

    TP_OptionsBox* Options() const { return cobMain_; }
    // Loads (first time) or reloads the control, then shows the dialog modally; true on OK.
    bool ShowModal();

    void Form_Load();
    void imbOK_Click();
    void imbCancel_Click();

protected:
    void Form_Activate() override;

private:
    Global& g_;
    TP_OptionsBox* cobMain_;
    imagebtn::ImageButton* imbOK_;
    imagebtn::ImageButton* imbCancel_;
    bool loaded_ = false;
    bool confirmed_ = false;
};

}  // namespace tallixp
