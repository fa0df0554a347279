/*
 * Runs the options control as a modal dialog in the skinned frame and reports whether the user
 * confirmed. The constructor places the widgets at their design positions in twips. The first
 * ShowModal goes through Form_Load, which sets colours, captions and the final width; later
 * showings only reload the control. ShowModal and the button handlers share confirmed_, which is
 * cleared before the event loop starts, set by OK and read once the loop has ended.
 */
#include "tallixp/skinwindow/gui/frmOptionsSkin.h"

#include <QLabel>
#include <algorithm>

#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/lang/LanguageTable.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "skinkit/SkinColours.h"
#include "skinkit/gui/PictureControls.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/options/gui/OptionsPictures.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"

namespace tallixp {

using imagectl::Px;

frmOptionsSkin::frmOptionsSkin(Global& g, SkinObjects& skins, frmMenu& menu, QWidget* owner)
    : SkinDialog("frmOptionsSkin", 10245, 6915, skinkit::FrameStyle::Options(), skins, menu, owner), g_(g) {
    cobMain_ = new TP_OptionsBox(g, this);
    cobMain_->setObjectName(QStringLiteral("cobMain"));
    cobMain_->setGeometry(Px(240), Px(600), Px(9855), Px(5535));
    imbOK_ = AddButton("imbOK", 6240, 6360, 1815, 375, "OK", 12, 27, 321);
    imbCancel_ = AddButton("imbCancel", 8160, 6360, 1695, 375, "Отмена", 12, 27, 321);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setGeometry(Px(120), 0, Px(480), Px(480));
    icon->setScaledContents(true);
    icon->setPixmap(OptionsTreePictures()[1].pixmap(32, 32));
    // Title left, middle, right; the sides; bottom left, middle, right; the title text; close.
    AddFrame({{-480, 0, 1425, 450}, {1920, 0, 1935, 495}, {6840, 0, 2055, 495},
              {0, 600, 90, 2535}, {10080, 240, 90, 5535},
              {0, 6600, 855, 255}, {1080, 6720, 4095, 135}, {6600, 6600, 1095, 255},
              {720, 75, 1695, 375}, {7380, 120, 255, 255}});
    frame_->Piece("lblTitle")->setText(QString::fromUtf8("Настройки"));
    // The frame pieces were created after the icon, so they stack above it as later siblings;
    // raising the icon keeps it visible where they overlap.
    icon->raise();
    connect(imbOK_, &imagectl::PictureButtonWidget::Click, this, [this] { imbOK_Click(); });
    connect(imbCancel_, &imagectl::PictureButtonWidget::Click, this, [this] { imbCancel_Click(); });
    // The signal passes non-const references, which a queued call could not carry, so the lambda
    // has to run inside the emit. It ignores the arguments and uses the move only as a sign that
    // the pointer has left the frame's buttons.
    connect(cobMain_, &TP_OptionsBox::MouseMove, this,
            [this](std::int16_t&, std::int16_t&, float&, float&) { frame_->ResetButtonViews(); }, Qt::DirectConnection);
}

void frmOptionsSkin::Form_Load() {
    loaded_ = true;
    const commonkit::TallixSkins* s = frame_->Skin();
    if (s) {
        cobMain_->SkinForeColor = SkinQColor(skinkit::SkinTextColor(*s, s->StandartColor()));
        cobMain_->SkinBackColor = SkinQColor(s->StandartColor());
    }
    cobMain_->ExecLoad();
    // Captions longer than the design's widen the window, so none is cut.
    const int grow = std::max(0, cobMain_->WidthNeeded(Px(9855)) - Px(9855));
    resize(Px(10245) + grow, height());
    cobMain_->resize(Px(9855) + grow, cobMain_->height());
    imbOK_->move(Px(6240) + grow, imbOK_->y());
    imbCancel_->move(Px(8160) + grow, imbCancel_->y());
    imbOK_->Core().Caption(cobMain_->OKCaption().toStdString());
    imbCancel_->Core().Caption(cobMain_->CancelCaption().toStdString());
    if (s) cobMain_->BackColor(SkinQColor(s->StandartColor()));
    QLabel* title = frame_->Piece("lblTitle");
    title->setText(cobMain_->TitleCaption());
    title->adjustSize();
    // RULED: the window's own caption (shown where the desktop lists windows) is the title the
    // dialog shows, in the interface's language, not a designer's placeholder.
    setWindowTitle(cobMain_->TitleCaption());
    Centre();
    const commonkit::StringList* buttons = g_.LanguageTable ? g_.LanguageTable->Buttons().get() : nullptr;
    frame_->Piece("imgClose")->setToolTip(SectionText(buttons, 7, "Закрыть"));
    if (s) skinkit::SetPictureOf(frame_->Piece("imgClose"), skins_.Pictures.LoadSkinPicture(s->CloseButtonState()));
    frame_->Colours();
    // Comes after the resize and the new title text, so the frame is built on the final width.
    frame_->BuildFrame();
    if (s) {
        QPalette p = title->palette();
        p.setColor(QPalette::WindowText, SkinQColor(s->ColorCaption()));
        title->setPalette(p);
        // The dereference relies on the first skin branch above, which gave SkinForeColor its
        // value under the same test of s.
        cobMain_->ForeColor(*cobMain_->SkinForeColor);
    }
}

// The answer comes from confirmed_, not from exec(). Clearing it before each run keeps an earlier
// OK from counting when the dialog is closed by other means.
bool frmOptionsSkin::ShowModal() {
    if (!loaded_) Form_Load();
    else cobMain_->ExecLoad();
    confirmed_ = false;
    exec();
    return confirmed_;
}

void frmOptionsSkin::Form_Activate() {
    SetFormFont(this, QStringLiteral("Tahoma"));
    cobMain_->Dialogs().hOwner(this);
    frame_->SkinButtonsSized(false);
    frame_->PlaceCloseButton();
    frame_->SingleTitleStep();
}

// hide() tells the loop in exec() to end, but exec() returns only after this handler does.
// ShowModal's caller therefore continues with confirmed_ set and ExecOK finished.
void frmOptionsSkin::imbOK_Click() {
    hide();
    confirmed_ = true;
    cobMain_->ExecOK();
    setResult(QDialog::Accepted);
}

// Leaves confirmed_ at the false that ShowModal stored, so cancelling needs no flag of its own.
void frmOptionsSkin::imbCancel_Click() {
    hide();
    setResult(QDialog::Rejected);
}

}  // namespace tallixp
