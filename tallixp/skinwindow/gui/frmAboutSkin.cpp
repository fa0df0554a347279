#include "tallixp/skinwindow/gui/frmAboutSkin.h"

#include <QLabel>

#include "commonkit/lang/LanguageTable.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "skinkit/SkinColours.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/dialogs/gui/TP_AboutBox.h"
#include "tallixp/dialogs/gui/frmAbout.h"

namespace tallixp {

using imagectl::Px;

namespace {

// RULED: OK stands just below the about box's separator (the box 50 twips under a title of 500)
// and the window ends 195 twips below OK, as in the design; the design's height of 5610 with OK
// at 5040 left an empty band of 1420 twips above OK.
constexpr int kOkTop = 550 + TP_AboutBox::kSeparatorTop + TP_AboutBox::kButtonGap;
constexpr int kOkHeight = 375;
constexpr int kHeight = kOkTop + kOkHeight + 195;

}  // namespace

frmAboutSkin::frmAboutSkin(Global& g, SkinObjects& skins, frmMenu& menu, QWidget* owner)
    : SkinDialog("frmAboutSkin", 6705, kHeight, skinkit::FrameStyle::About(), skins, menu, owner) {
    abMain_ = new TP_AboutBox(&g.EditionInfo, g.LanguageTable.get(), AboutLinksOf(g), this);
    abMain_->setObjectName(QStringLiteral("abMain"));
    abMain_->setGeometry(Px(360), Px(480), Px(6135), Px(kOkTop - 480));
    imbOK_ = AddButton("imbOK", 4200, kOkTop, 2295, kOkHeight, "OK", 9.75, 57, 261);
    // Title left, middle, right; the sides; bottom left, middle, right; the title text; close.
    AddFrame({{0, 0, 1185, 450}, {1440, 0, 4935, 495}, {6360, 0, 255, 495},
              {0, 360, 90, 5175}, {6600, 240, 90, 5415},
              {0, 5280, 375, 495}, {360, 5400, 1575, 255}, {4200, 5280, 735, 375},
              {240, 75, 5175, 360}, {6180, 120, 255, 255}});
    imbOK_->raise();
    connect(imbOK_, &imagectl::PictureButtonWidget::Click, this, [this] { imbOK_Click(); });
    connect(abMain_, &TP_AboutBox::MouseMove, this,
            [this] { imbOK_->Core().ViewState(imagectl::imb_ButtonOff); });
    Form_Load(g);
    Centre();
}

void frmAboutSkin::Form_Load(Global& g) {
    const commonkit::StringList* texts = g.LanguageTable ? g.LanguageTable->AboutBox().get() : nullptr;
    const QString caption =
        ReplacePercent(SectionText(texts, 1, "О программе %"), QString::fromLatin1(kAboutProgramName));
    QLabel* title = frame_->Piece("lblTitle");
    title->setText(caption);
    frame_->Colours();
    frame_->BuildFrame();
    QLabel* titleLeft = frame_->Piece("imgTitleLeft");
    abMain_->move(abMain_->x(), Px(imagectl::Twips(titleLeft->height()) + 50));
    imbOK_->move(imbOK_->x(), abMain_->y() + Px(TP_AboutBox::kSeparatorTop + TP_AboutBox::kButtonGap));
    frame_->SingleTitleStep();
    frame_->SkinButtonsSized(true);
    setWindowTitle(caption);
    const commonkit::StringList* buttons = g.LanguageTable ? g.LanguageTable->Buttons().get() : nullptr;
    frame_->Piece("imgClose")->setToolTip(SectionText(buttons, 7, "Закрыть"));
    if (const commonkit::TallixSkins* s = frame_->Skin()) {
        const QColor text = SkinQColor(skinkit::SkinTextColor(*s, s->StandartColor()));
        abMain_->SkinForeColor = text;
        abMain_->BackColor(SkinQColor(s->StandartColor()));
        abMain_->ForeColor(text);
    }
    imbOK_->raise();
    title->raise();
    frame_->Piece("imgClose")->raise();
}

}  // namespace tallixp
