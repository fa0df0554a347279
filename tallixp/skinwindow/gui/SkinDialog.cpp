#include "tallixp/skinwindow/gui/SkinDialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/gui/SystemColors.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

using imagectl::Px;

QColor SkinQColor(std::uint32_t c) { return platform::SettingColor(c); }

SkinDialog::SkinDialog(const char* name, int widthTwips, int heightTwips, skinkit::FrameStyle style,
                       SkinObjects& skins, frmMenu& menu, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), skins_(skins), menu_(menu) {
    setObjectName(QString::fromLatin1(name));
    resize(Px(static_cast<float>(widthTwips)), Px(static_cast<float>(heightTwips)));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(207, 207, 207));
    setPalette(p);
    frame_ = new skinkit::SkinDialogFrame(*this, style, skins.Shaper, skins.Drag, skins.Pictures);
    frame_->Skin(skins.Skin);
    frame_->ClosePictures(&menu.imgClose);
    frame_->CloseClick = [this] { Unload(); };
}

imagebtn::ImageButton* SkinDialog::AddButton(const char* name, int x, int y, int w, int h, const char* caption,
                                             double fontSize, float captionTop, float captionHeight) {
    return MakeSkinButton(this, name, x, y, w, h, caption, fontSize, captionTop, captionHeight);
}

imagebtn::ImageButton* MakeSkinButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                                      const char* caption, double fontSize, float captionTop, float captionHeight) {
    auto* b = new imagebtn::ImageButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(Px(static_cast<float>(x)), Px(static_cast<float>(y)), Px(static_cast<float>(w)),
                   Px(static_cast<float>(h)));
    auto& c = b->Core();
    c.Caption(caption);
    imagectl::FontSpec f;
    f.Size = fontSize;
    c.Font(f);
    c.CaptionTop(captionTop);
    c.CaptionLeft(0);
    c.CaptionWidth(static_cast<float>(w));
    c.CaptionHeight(captionHeight);
    c.ImageWidth(static_cast<float>(w));
    c.ImageHeight(static_cast<float>(h));
    c.HorizontalAlignment(imagectl::kAlignCenter);
    c.VerticalAligment(imagectl::kAlignCenter);
    // The system's button-text colour.
    c.CaptionColor(0x80000012u);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void SkinDialog::AddFrame(const skinkit::FramePlaces& places) { frame_->AddPieces(places); }

void SkinDialog::Unload() {
    unloaded_ = true;
    reject();
}

void SkinDialog::Centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

bool SkinDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

void SkinDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

}  // namespace tallixp
