/*
 * Edits one attribute through an AttrExchange owned by the caller: in edit mode Form_Load copies
 * its name and value into the boxes, OK writes the boxes back, and cancelling leaves both texts as
 * they were. AttrAccepted tells the caller which way the dialog ended. Form_Load has to run before
 * the dialog is shown, since the constructor sets no captions and FitTitle needs the title to
 * choose the width.
 */
#include "components/mathtools/gui/frmXMLVariables.h"

#include <QGroupBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/mathtools/app/Program.h"
#include "components/mathtools/gui/WindowParts.h"
#include "components/shared/gui/TwipsRect.h"

namespace mathtools {

using components::TwipsRect;

// Room a title bar takes beside its caption: the icon, the close button and the margins.
constexpr int kTitleBarReserve = 140;

frmXMLVariables::frmXMLVariables(Program& program, AttrExchange& exchange, QWidget* parent)
    : QDialog(parent), p_(program), x_(exchange) {
    setObjectName("frmXMLVariables");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);
    fraXMLVariable_ = MakeFrame(this, "fraXMLVariable", 8, 6, 296, 72);
    auto label = [&](const char* name, int y) {
        auto* l = new QLabel(fraXMLVariable_);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(6, y, 70, 22);
        return l;
    };
    lblName_ = label("lblName", 20);
    lblValue_ = label("lblValue", 46);
    txtName_ = MakeBox(fraXMLVariable_, "txtName", "", 82, 19, 206);
    txtValue_ = MakeBox(fraXMLVariable_, "txtValue", "", 82, 45, 206);
    cmdOK_ = MakeButton(this, "cmdOK", 112, 86, 92, 26);
    cmdCancel_ = MakeButton(this, "cmdCancel", 212, 86, 92, 26);
    cmdOK_->setDefault(true);
    setFixedSize(TwipsRect(0, 0, 4680, 1800).size());
    connect(txtName_, &QLineEdit::textChanged, this, &frmXMLVariables::txtName_Change);
    connect(cmdOK_, &QPushButton::clicked, this, &frmXMLVariables::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmXMLVariables::cmdCancel_Click);
}

void frmXMLVariables::Form_Load() {
    if (x_.AttrEditMode) {
        txtName_->setText(toQt(x_.AttrName));
        txtValue_->setText(toQt(x_.AttrValue));
    }
    // Called directly because no textChanged arrives when the text stays the same: in add mode the
    // name box is still empty, and OK would otherwise start enabled.
    txtName_Change();
    const StringList& v = *p_.Language.xmlEditor()->Variables();
    const StringList& b = *p_.Language.Buttons();
    setWindowTitle(Text(v, x_.AttrEditMode ? 2 : 1));
    // Measures windowTitle(), so it has to follow setWindowTitle.
    FitTitle();
    fraXMLVariable_->setTitle(Text(v, 3));
    lblName_->setText(Text(v, 4));
    lblValue_->setText(Text(v, 5));
    cmdOK_->setText(Text(b, 1));
    cmdCancel_->setText(Text(b, 2));
}

void frmXMLVariables::FitTitle() {
    // The title bar holds the caption beside the window's icon and its close button: the dialog
    // widens (its frame, boxes and buttons with it) until the whole caption fits.
    const int needed = fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarReserve;
    const int w = std::max(TwipsRect(0, 0, 4680, 1800).width(), needed);
    if (w == width()) return;
    setFixedSize(w, height());
    // A caption 200 pixels wide needs 340: the boxes become 234 wide, Cancel moves to 240 and OK
    // to 140. At width 312 the same sums give the constructor's 212 and 112, so a change there
    // belongs here too.
    fraXMLVariable_->setGeometry(8, 6, w - 16, 72);
    txtName_->setGeometry(82, 19, w - 16 - 90, 24);
    txtValue_->setGeometry(82, 45, w - 16 - 90, 24);
    cmdCancel_->move(w - 8 - 92, 86);
    cmdOK_->move(w - 8 - 92 - 8 - 92, 86);
}

void frmXMLVariables::txtName_Change() { cmdOK_->setEnabled(!txtName_->text().isEmpty()); }

void frmXMLVariables::cmdOK_Click() {
    // The exchange is filled before accept() ends the dialog, so the caller finds it complete.
    x_.AttrAccepted = true;
    x_.AttrName = txtName_->text().trimmed().toStdString();
    x_.AttrValue = txtValue_->text().toStdString();
    accept();
}

// Goes through the override below, which also clears AttrAccepted.
void frmXMLVariables::cmdCancel_Click() { reject(); }

// Escape and the close box count as Cancel.
void frmXMLVariables::reject() {
    // Cleared explicitly, as an exchange used before may still hold true from an earlier OK.
    x_.AttrAccepted = false;
    QDialog::reject();
}

}  // namespace mathtools
