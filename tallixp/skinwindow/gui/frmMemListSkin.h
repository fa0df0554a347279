#pragma once
// The memory list of the skinned window: the number list on the memory-list file inside the
// skinned frame, with skinned Insert, Clear and Cancel buttons. The frame, the colours and the
// buttons' looks are rebuilt at every activation, so a skin chosen meanwhile shows at once.
// Insert only hides the window (the list stays as the user left it); Cancel and the close
// button unload it, and the next showing reads the file again.
#include <functional>
#include <memory>

#include "panelkit/program/Global.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"

namespace commonkit {
class TallixErrorsControl;
}

namespace tallixp {

class PanelGlobals;
class TP_NumList;

class frmMemListSkin : public SkinDialog {
    Q_OBJECT
public:
    frmMemListSkin(Global& g, PanelGlobals& panels, SkinObjects& skins, frmMenu& menu, QWidget* owner = nullptr);
    ~frmMemListSkin() override;

    TP_NumList* List() const { return nmlMain_; }
    // Loads the list on the first showing, then shows the dialog modally.
    void ShowModal();

    void Form_Load();
    void imbOK_Click();
    void imbClear_Click();
    void imbCancel_Click();

    // Ends the program after a load failure the user chose to end on; the default quits.
    std::function<void()> ExitApp;

protected:
    void Form_Activate() override;

private:
    Global& g_;
    PanelGlobals& panels_;
    std::unique_ptr<commonkit::TallixErrorsControl> errGo_;
    TP_NumList* nmlMain_;
    imagebtn::ImageButton* imbClear_;
    imagebtn::ImageButton* imbOK_;
    imagebtn::ImageButton* imbCancel_;
    bool loaded_ = false;
};

}  // namespace tallixp
