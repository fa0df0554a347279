#pragma once
// The memory list in the classic look: the number list on the memory-list file, with Insert
// (the chosen number to the display), Clear (after asking) and Cancel. Insert only hides the
// window, so a later showing finds the list as the user left it; Cancel unloads it, and the
// next showing reads the file again.
#include <QDialog>
#include <memory>

#include "panelkit/program/Global.h"

class QPushButton;

namespace commonkit {
class TallixErrorsControl;
}

namespace tallixp {

class PanelGlobals;
class TP_NumList;

class frmMemList : public QDialog {
    Q_OBJECT
public:
    frmMemList(Global& g, PanelGlobals& panels, QWidget* owner = nullptr);
    ~frmMemList() override;

    // Loads the list on the first showing, then shows the dialog modally.
    void ShowModal();
    // True once Cancel or the window's close has unloaded the dialog; the opener drops it.
    bool Unloaded() const { return unloaded_; }
    TP_NumList* List() const { return nmlMain_; }

    void Form_Load();
    void cmdOK_Click();
    void cmdClear_Click();
    void cmdCancel_Click();

    // Ends the program after a load failure the user chose to end on; the default quits.
    std::function<void()> ExitApp;

    // Esc and the window's close unload the dialog like Cancel.
    void reject() override;

private:
    Global& g_;
    PanelGlobals& panels_;
    std::unique_ptr<commonkit::TallixErrorsControl> errGo_;
    TP_NumList* nmlMain_;
    QPushButton* cmdClear_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    bool loaded_ = false;
    bool unloaded_ = false;
};

}  // namespace tallixp
