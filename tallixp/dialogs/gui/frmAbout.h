#pragma once
// The about window of the classic look: the about box and an OK button that Enter and Esc press.
#include <QDialog>

#include "panelkit/program/Global.h"
#include "tallixp/dialogs/AboutLinks.h"

class QPushButton;

namespace tallixp {

class TP_AboutBox;

// The program name the about windows put for "%" in their caption.
inline constexpr const char* kAboutProgramName = "Tallix Pro 0.1";

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Global& g, QWidget* owner = nullptr);

    TP_AboutBox* AboutBox() const { return TP_AboutBox1_; }

private:
    TP_AboutBox* TP_AboutBox1_;
    QPushButton* cmdOK_;
};

// The links of the machine settings, none without settings.
AboutLinks AboutLinksOf(Global& g);

}  // namespace tallixp
