// The skin on the skinned window: the pictures and colours of every part (toSkin), the active and
// the inactive look, the menu form's title-button pictures, and the places of the parts for the
// current view from the layout object's outputs (toSkinCurrent).
#include <QFileInfo>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <exception>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/Conversions.h"
#include "platform/Twips.h"
#include "skinkit/OneBodySkin.h"
#include "skinkit/SkinColours.h"
#include "skinkit/gui/PictureControls.h"
#include "panelkit/GroupPanel.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

using commonkit::TallixSkins;
using imagectl::Px;

namespace {

// Changes one colour role and keeps the others of the widget's palette. For a child widget the
// Window role shows only when autoFillBackground is on, which the callers switch on for the
// frames.
void Paint(QWidget* w, QPalette::ColorRole role, commonkit::SkinColor c) {
    QPalette p = w->palette();
    p.setColor(role, SkinQColor(c));
    w->setPalette(p);
}

// False for an empty path and for a folder.
bool FileExists(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile(); }

// Every view other than skinWithParts is treated as drawn over one body picture.
bool BodyStyle(const TallixSkins& s) { return s.SkinView() != commonkit::skinWithParts; }

// Left, top, width and height in twips to the widget, each given (the others kept).
void Place(QWidget* w, const commonkit::Position* at, const commonkit::Position* size) {
    QRect r = w->geometry();
    // moveTo keeps the size and setSize keeps the top left corner, so a null argument leaves its
    // half of the geometry untouched.
    if (at) r.moveTo(Px(static_cast<float>(commonkit::XOf(*at))), Px(static_cast<float>(commonkit::YOf(*at))));
    if (size) r.setSize(QSize(Px(static_cast<float>(commonkit::XOf(*size))), Px(static_cast<float>(commonkit::YOf(*size)))));
    w->setGeometry(r);
}

}  // namespace

// The flag only chooses the loader, skins_.Pictures or skins_.DirectPictures; the label is filled
// the same way from both.
void frmMainSkins::SetPicture(QLabel* control, const std::string& file, bool cached) {
    skinkit::SkinPictures& from = cached ? skins_.Pictures : skins_.DirectPictures;
    skinkit::SetPictureOf(control, from.LoadSkinPicture(file));
}

// When the skin's file is not on disk, imgMax_ keeps the picture it has.
void frmMainSkins::SetMaxPicture(const std::string& file, bool cached) {
    if (FileExists(file)) SetPicture(imgMax_, file, cached);
}

// With a single title one picture goes to the left label and the other two are hidden. With three
// parts the pictures are set but nothing is shown, so a caller that may have hidden the middle and
// right labels must show them before the call.
void frmMainSkins::ShowTitle(bool active, bool single, bool cached) {
    const TallixSkins& s = *skins_.Skin;
    if (single) {
        SetPicture(imgTitleLeft_, active ? s.TitleMain() : s.DeTitleMain(), cached);
        imgTitleMiddle_->hide();
        imgTitleRight_->hide();
        return;
    }
    SetPicture(imgTitleLeft_, active ? s.TitleActiveLeft() : s.TitleDeActiveLeft(), cached);
    SetPicture(imgTitleRight_, active ? s.TitleActiveRight() : s.TitleDeActiveRight(), cached);
    SetPicture(imgTitleMiddle_, active ? s.TitleActiveMiddle() : s.TitleDeActiveMiddle(), cached);
}

void frmMainSkins::ActiveTitleButtons() {
    const TallixSkins& s = *skins_.Skin;
    SetPicture(imgMin_, s.MinButtonState(), false);
    SetMaxPicture(s.MaxButtonState(), false);
    SetPicture(imgClose_, s.CloseButtonState(), false);
    Paint(lblTitle_, QPalette::WindowText, s.ColorCaption());
}

// A shaped skin fills five labels. Otherwise there are three pictures, the whole bottom frame goes
// to imgBottomLeft_, and the middle and right bottom labels keep what they had.
void frmMainSkins::FramePictures(bool shaped) {
    const TallixSkins& s = *skins_.Skin;
    if (shaped) {
        SetPicture(imgLeft_, s.WindowLeft());
        SetPicture(imgBottomLeft_, s.BottomLeft());
        SetPicture(imgBottomMiddle_, s.BottomMiddle());
        SetPicture(imgBottomRight_, s.BottomRight());
        SetPicture(imgRight_, s.WindowRight());
        return;
    }
    SetPicture(imgLeft_, s.LeftFrame());
    SetPicture(imgBottomLeft_, s.BottomFrame());
    SetPicture(imgRight_, s.RightFrame());
}

QSize frmMainSkins::ButtonSize() const {
    // Twips turned into pixels, used while no panel is loaded; the size asked from the panel's
    // shape below is in pixels already.
    if (!panel_) return QSize(Px(495), Px(375));
    const skinkit::PixelSize size = skinkit::PanelButtonSize(PanelShapeNow());
    return QSize(size.width, size.height);
}

// Sets pictures and colours and shows or hides the parts, but leaves most places to toSkinCurrent.
// The body picture takes the window's present size, so a resize has to come before this call, as
// in RelayoutPanel.
void frmMainSkins::toSkin() {
    if (!skins_.Skin) return;
    const TallixSkins& s = *skins_.Skin;
    skinkit::SkinPictures::OneReportPerPath once(skins_.Pictures);
    setAutoFillBackground(true);
    Paint(this, QPalette::Window, s.BackColor());
    SetPicture(imgMin_, s.MinButtonState());
    SetMaxPicture(s.MaxButtonState(), false);
    SetPicture(imgClose_, s.CloseButtonState());

    // Counts the window's direct children of every kind, not just the buttons, and serves only as
    // the divisor of the splash progress below.
    const int controls = static_cast<int>(children().size());
    int done = 0;
    for (imagebtn::ImageButton* b : imbButtons_) {
        if (!b) continue;
        // One button that cannot take its look must not stop the others.
        try {
            b->Core().PictureDown(skins_.Pictures.LoadSkinPicture(s.ButtonDown()));
            b->Core().PictureUp(skins_.Pictures.LoadSkinPicture(s.ButtonUp()));
            b->Core().PictureState(skins_.Pictures.LoadSkinPicture(s.ButtonState()));
            // Back to the resting state once the three pictures are in, so no button keeps a hover
            // or pressed look from the previous skin.
            b->Core().ViewState(0);
            b->Core().CaptionColor(s.ButtonCaptionColor());
            b->show();
            b->resize(ButtonSize());
            b->Core().HorizontalAlignment(2);
            b->Core().VerticalAligment(2);
            b->update();
        } catch (const std::exception& e) {
            LogProblem(std::string("a panel button did not take the skin: ") + e.what());
        }
        // Counted after the catch, so a button that failed still moves the progress on; null
        // entries were skipped above.
        ++done;
        // Only while the program is starting. With 50 children the 20th button reports 80 + 10 *
        // 20 / 50 = 84, in whole numbers; the test of controls keeps the division from zero.
        if (!g_.MainLoaded && SplashStep && controls > 0) SplashStep(80 + 10 * done / controls, 0);
    }

    Paint(lblTitle_, QPalette::WindowText, s.ColorCaption());
    Paint(this, QPalette::Window, s.BackColor());
    // Without this the frame would not paint the Window colour set on the next line.
    fraMemory_->setAutoFillBackground(true);
    Paint(fraMemory_, QPalette::Window, s.BackColor());
    // The cells' boxes and marks in the skin's text colour, so they show on a dark body too.
    Paint(fraMemory_, QPalette::WindowText, skinkit::SkinTextColor(s, s.BackColor()));

    const bool shaped = s.Circular();
    if (!BodyStyle(s)) {
        imgBody_->hide();
        // Shown before ShowTitle, which hides them again when the skin has a single title. The
        // other order would bring two unwanted strips back.
        imgTitleMiddle_->show();
        imgTitleRight_->show();
        imgTitleLeft_->move(0, 0);
        for (QLabel* l : {imgLeft_, imgRight_, imgBottomLeft_, imgBottomMiddle_, imgBottomRight_}) l->show();
        if (shaped) {
            ShowTitle(true, s.SingleTitle());
            FramePictures(true);
        } else {
            // An unshaped skin has its title drawn by the middle strip's picture alone, put in the
            // left label.
            SetPicture(imgTitleLeft_, s.TitleActiveMiddle());
            FramePictures(false);
        }
    } else {
        SetPicture(imgBody_, s.BodyPicture());
        imgBody_->setGeometry(0, 0, width(), height());
        imgBody_->show();
        ShowTitle(true, s.SingleTitle());
        // The one body picture covers the whole window, so the separate side and bottom labels are
        // put away.
        for (QLabel* l : {imgLeft_, imgRight_, imgBottomLeft_, imgBottomMiddle_, imgBottomRight_}) l->hide();
    }
    fraCalculations_->setAutoFillBackground(true);
    Paint(fraCalculations_, QPalette::Window, s.BackColor());
}

// The active look: title, body and title buttons are read through the direct loader. Sizes come
// from the window as it stands, and no part other than the body is placed.
void frmMainSkins::ApplySkinToMain() {
    if (!skins_.Skin) return;
    const TallixSkins& s = *skins_.Skin;
    if (BodyStyle(s)) {
        SetPicture(imgBody_, s.BodyPicture(), false);
        imgBody_->setGeometry(0, 0, width(), height());
        // A body skin gets the single title here whatever SingleTitle says, so the middle and
        // right labels end up hidden.
        ShowTitle(true, true, false);
    } else {
        imgTitleMiddle_->show();
        imgTitleRight_->show();
        imgTitleLeft_->show();
        if (s.Circular()) ShowTitle(true, s.SingleTitle(), false);
        else SetPicture(imgTitleLeft_, s.TitleActiveMiddle(), false);
        FramePictures(s.Circular());
    }
    ActiveTitleButtons();
}

// Despite its name this is the inactive look: the title, the three title buttons and the caption
// colour are taken from the skin's De... values.
void frmMainSkins::ApplySkinToMainCached() {
    if (!skins_.Skin) return;
    const TallixSkins& s = *skins_.Skin;
    if (BodyStyle(s)) {
        SetPicture(imgBody_, s.BodyPicture());
        imgBody_->setGeometry(0, 0, width(), height());
        ShowTitle(false, s.SingleTitle());
    } else {
        imgTitleMiddle_->show();
        imgTitleRight_->show();
        if (s.Circular()) ShowTitle(false, s.SingleTitle());
        else SetPicture(imgTitleLeft_, s.TitleDeActiveMiddle());
        // The frames have no inactive pictures, so they get the same ones as in the active look.
        FramePictures(s.Circular());
    }
    SetPicture(imgMin_, s.DeMin());
    SetMaxPicture(s.DeMax(), true);
    SetPicture(imgClose_, s.DeClose());
    Paint(lblTitle_, QPalette::WindowText, s.DeTitleColor());
}

// Refreshes the colours, the title buttons and then, for most skins, the title and frame pictures
// of the active look.
void frmMainSkins::TitleUpdate() {
    if (!skins_.Skin) return;
    const TallixSkins& s = *skins_.Skin;
    Paint(this, QPalette::Window, s.BackColor());
    ActiveTitleButtons();
    Paint(fraMemory_, QPalette::Window, s.BackColor());
    // These skins get only the colours and the buttons; their title and frame pictures stay as
    // they are.
    if (s.Version() == 2 && !s.Circular()) return;
    if (BodyStyle(s)) {
        SetPicture(imgBody_, s.BodyPicture(), false);
        imgBody_->setGeometry(0, 0, width(), height());
        ShowTitle(true, true, false);
        return;
    }
    imgTitleMiddle_->show();
    imgTitleRight_->show();
    if (s.Circular()) ShowTitle(true, false, false);
    else SetPicture(imgTitleLeft_, s.TitleActiveMiddle(), false);
    FramePictures(s.Circular());
}

// Fills the menu form's picture sets, from which the title handlers take the looks of the buttons.
// Until this has run for a new skin, moving the mouse would bring back the pictures of the
// previous one.
void frmMainSkins::ApplySkinToMenu() {
    if (!skins_.Skin) return;
    const TallixSkins& s = *skins_.Skin;
    skinkit::SkinPictures::OneReportPerPath once(skins_.Pictures);
    Paint(lblTitle_, QPalette::WindowText, s.ColorCaption());
    setAutoFillBackground(true);
    Paint(this, QPalette::Window, s.BackColor());
    auto three = [&](std::array<imagectl::PictureRef, 3>& to, const std::string& rest, const std::string& down,
                     const std::string& up) {
        // The order is fixed by the readers in the title handlers: 0 is the button at rest, 1
        // pressed, 2 under the pointer.
        to = {skins_.Pictures.LoadSkinPicture(rest), skins_.Pictures.LoadSkinPicture(down),
              skins_.Pictures.LoadSkinPicture(up)};
    };
    three(menu_.imgClose, s.CloseButtonState(), s.CloseButtonDown(), s.CloseButtonUp());
    // A skin without this file leaves the earlier set in place; RestButtons makes a like test
    // before it shows one of them.
    if (FileExists(s.MaxButtonState())) three(menu_.imgMax, s.MaxButtonState(), s.MaxButtonDown(), s.MaxButtonUp());
    three(menu_.imgMin, s.MinButtonState(), s.MinButtonDown(), s.MinButtonUp());
}

// Only carries the layout object's results over to the widgets, so one of the Sorting calls must
// have run before it for the wanted view. A position or size the layout does not give leaves that
// part of the widget as it was.
void frmMainSkins::toSkinCurrent() {
    if (!skins_.Skin) return;
    const TallixSkins& s = *skins_.Skin;
    commonkit::UpdateSkin& u = *skins_.Layout;
    // One pixel more across than the layout's window, as the shaping object cuts it.
    resize(Px(static_cast<float>(commonkit::XOf(*u.WindowSize()))) + 1,
           Px(static_cast<float>(commonkit::YOf(*u.WindowSize()))));
    Place(imgTitleLeft_, u.TitleLeftPosition().get(), u.TitleLeftSize().get());
    Place(imgTitleMiddle_, u.TitleMiddlePosition().get(), u.TitleMiddleSize().get());
    Place(imgTitleRight_, u.TitleRightPosition().get(), u.TitleRightSize().get());
    Place(imgLeft_, u.LeftPosition().get(), u.LeftSize().get());
    Place(imgRight_, u.RightPosition().get(), u.RightSize().get());
    Place(imgBottomLeft_, u.LeftBottomPosition().get(), u.LeftBottomSize().get());
    Place(imgBottomMiddle_, u.MiddleBottomPosition().get(), u.MiddleBottomSize().get());
    Place(imgBottomRight_, u.RightBottomPosition().get(), u.RightBottomSize().get());
    // The icon, the caption and the toolbar get a position only and keep their own size.
    Place(imgIcon_, u.IconPosition().get(), nullptr);
    Place(lblTitle_, u.CaptionPosition().get(), nullptr);
    Place(imxToolbar0_, u.ToolbarPosition().get(), nullptr);
    Place(imgClose_, u.CloseButtonPosition().get(), u.CloseButtonSize().get());
    Place(imgMax_, u.MaxButtonPosition().get(), u.MaxButtonSize().get());
    Place(imgMin_, u.MinButtonPosition().get(), u.MinButtonSize().get());
    PlaceButtons();

    txtResult_->move(imxToolbar0_->x(), txtResult_->y());
    hscResult_->move(imxToolbar0_->x(), hscResult_->y());
    // A skin that gives no size leaves the caption's font alone.
    if (s.CaptionFontSize() > 0) {
        QFont f = lblTitle_->font();
        f.setPointSizeF(s.CaptionFontSize());
        lblTitle_->setFont(f);
    }
    // After the font change, so that the label is measured with the font it will show.
    lblTitle_->adjustSize();
    // The display sits directly under the toolbar and the scroll bar 490 twips below the display's
    // top. The toolbar must have been placed by now, and the display moved before the scroll bar
    // that reads its y.
    txtResult_->move(txtResult_->x(), imxToolbar0_->y() + imxToolbar0_->height());
    hscResult_->move(hscResult_->x(), txtResult_->y() + Px(490));
    const QWidget* button0 = imbButtons_.empty() || !imbButtons_.front() ? nullptr : imbButtons_.front();
    if (button0 && panel_) {
        // Across the panel and the memory cells.
        const int w = MemoryFrameLeft() + Px(495) - txtResult_->x();
        txtResult_->resize(w, txtResult_->height());
        hscResult_->resize(w, hscResult_->height());
    }
    skins_.Pictures.LoadPictureOrDefault(s.Icon(), imgIcon_, menu_.imgIcon);

    // Overrides the place given to the left title part above: here one strip spans the whole
    // window, so this has to follow the Place calls.
    if (skinkit::DrawnFromOneBody(s) || s.SingleTitle()) {
        if (skinkit::DrawnFromOneBody(s)) imgBody_->setGeometry(0, 0, width(), height());
        imgTitleLeft_->setGeometry(0, 0, width(), skinkit::TitleAcrossHeight(*skins_.Skin));
        imgTitleLeft_->show();
    }
    // The title strip lies over the side frames, its icon, text and buttons over the strip.
    for (QLabel* l : {imgTitleLeft_, imgTitleMiddle_, imgTitleRight_}) l->raise();
    // raise() puts a widget above all its siblings, so this loop must come second. Otherwise the
    // strips would cover the buttons and take their mouse events.
    for (QWidget* w : {static_cast<QWidget*>(imgIcon_), static_cast<QWidget*>(lblTitle_),
                       static_cast<QWidget*>(imgClose_), static_cast<QWidget*>(imgMax_),
                       static_cast<QWidget*>(imgMin_)})
        w->raise();
}

}  // namespace tallixp
