#pragma once
// The options dialog of the classic look: the options control and the OK and Cancel buttons in
// a fixed window. Every showing loads the control afresh from the settings, so edits that were
// cancelled never come back; OK hides the window and then applies the edits.
#include <QDialog>

#include "panelkit/program/Global.h"

class QPushButton;

namespace tallixp {

class TP_OptionsBox;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(Global& g, QWidget* owner = nullptr);

    TP_OptionsBox* Options() const { return copMain_; }
    // Loads the control, then shows the dialog modally; true when the user confirmed.
    bool ShowModal();
    // Loads the control and the window texts (done by ShowModal; for a non-modal show).
    void Form_Load();

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool event(QEvent* e) override;

private:
    Global& g_;
    TP_OptionsBox* copMain_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    bool confirmed_ = false;
    bool centred_ = false;
};

}  // namespace tallixp
