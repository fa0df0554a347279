/*
 * Dresses a dialog in picture labels and answers the mouse over them. AddPieces creates the labels
 * and installs the frame as their event filter; later methods find them again by object name. Once
 * a skin is set, BuildFrame loads and places the border pictures, and SingleTitleStep,
 * PlaceCloseButton and the button methods complete the look; without a skin they do nothing. Sizes
 * are reckoned in twips and become pixels in Place. In eventFilter, title pieces feed the shared
 * FormDrag, the close picture tracks its own click, and moves over the dialog itself undo
 * highlights.
 */
#include "skinkit/gui/SkinDialogFrame.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/LogSink.h"
#include "platform/Twips.h"
#include "platform/gui/SystemColors.h"
#include "skinkit/SkinColours.h"
#include "skinkit/gui/FormDrag.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/RezForm.h"
#include "skinkit/gui/SkinPictures.h"

namespace skinkit {

namespace {

// The shaped frame's constants.
constexpr float kBlockWidth = 2000;
constexpr float kBlockHeight = 500;
constexpr float kTitleEnd = 400;
constexpr float kTitleHeight = 500;
constexpr float kLeftBorderGap = 260;
constexpr float kRightBorderGap = 10;
// The plain frame's border thickness.
constexpr float kPlainBorder = 100;

// Pressing any of these drags the dialog; TitleEvent handles them all.
const char* const kTitlePieces[] = {"imgTitleLeft", "imgTitleMiddle", "imgTitleRight", "lblTitle"};

QColor ColourOf(commonkit::SkinColor c) { return platform::SettingColor(c); }

void Paint(QWidget* w, QPalette::ColorRole role, commonkit::SkinColor c) {
    QPalette p = w->palette();
    p.setColor(role, ColourOf(c));
    w->setPalette(p);
}

}  // namespace

// With a single-title skin this style leaves the title pieces where AddPieces put them, and for
// skins above version 2 it loads no separate title pictures. The labels get the skin's background
// only in the plain frame.
FrameStyle FrameStyle::MemoryList() {
    FrameStyle s;
    s.TitleBarWithSingleTitle = false;
    s.VersionTitlesWithSingleTitle = false;
    s.LabelsBack = LabelBack::PlainOnly;
    return s;
}

FrameStyle FrameStyle::Options() { return FrameStyle{}; }

// Moves the left border in and the bottom row up by 22 twips, which is one pixel at 15 twips per
// pixel (22 / 15 = 1.47). The bottom right corner takes its height from its own picture instead of
// the bottom middle's.
FrameStyle FrameStyle::About() {
    FrameStyle s;
    s.LeftBorderLeft = 22;
    s.BottomInset = 22;
    s.BottomRightOwnSize = true;
    s.LabelsBack = LabelBack::Always;
    return s;
}

// The dialog is the QObject parent, so Qt deletes the frame along with it. The drag object is
// borrowed and has to outlive the frame.
SkinDialogFrame::SkinDialogFrame(QWidget& dialog, FrameStyle style, RezForm& shaper, FormDrag& drag,
                                 SkinPictures& cached)
    : QObject(&dialog), dialog_(dialog), style_(style), shaper_(shaper), drag_(drag), cached_(cached) {
    TwipsPerPixel([] { return double(platform::kTwipsPerPixel); }, [] { return double(platform::kTwipsPerPixel); });
}

SkinDialogFrame::~SkinDialogFrame() = default;

void SkinDialogFrame::TwipsPerPixel(commonkit::UpdateSkin::TwipsSource across,
                                    commonkit::UpdateSkin::TwipsSource down) {
    across_ = std::move(across);
    down_ = std::move(down);
}

// The frame passes itself as the filter, which is how the label's mouse events reach eventFilter.
// The dialog owns the label.
QLabel* SkinDialogFrame::AddPiece(const char* name, const PieceRect& at) {
    QLabel* l = NewPictureLabel(dialog_, name, this);
    Place(l, at.Left, at.Top, at.Width, at.Height);
    return l;
}

// Call once per dialog: a second call would add labels with the same names, and Piece returns just
// one of them. The labels are not shown explicitly, so on a dialog that is already visible they
// stay hidden until something shows them.
void SkinDialogFrame::AddPieces(const FramePlaces& p) {
    AddPiece("imgTitleLeft", p.TitleLeft);
    AddPiece("imgTitleMiddle", p.TitleMiddle);
    AddPiece("imgTitleRight", p.TitleRight);
    AddPiece("imgLeft", p.Left);
    AddPiece("imgRight", p.Right);
    AddPiece("imgBottomLeft", p.BottomLeft);
    AddPiece("imgBottomMiddle", p.BottomMiddle);
    AddPiece("imgBottomRight", p.BottomRight);
    QLabel* title = AddPiece("lblTitle", p.Title);
    title->setScaledContents(false);
    title->setAttribute(Qt::WA_TranslucentBackground);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(12);
    f.setBold(true);
    title->setFont(f);
    Paint(title, QPalette::WindowText, 0x00FFFF);
    QLabel* close = AddPiece("imgClose", p.Close);
    // The design tooltip until the dialog sets the language's.
    close->setToolTip(QString::fromUtf8("Закрыть"));
    // Without tracking, Qt reports moves only while a button is held, and the highlights would not
    // be reset when the pointer merely passes over the dialog.
    dialog_.setMouseTracking(true);
    dialog_.installEventFilter(this);
    WatchButtons();
    // The caption and the close picture overlap the title pictures, so they go on top once all
    // pieces exist.
    title->raise();
    close->raise();
}

// Connects the buttons that exist now, so the dialog creates its buttons before AddPieces. Each
// call connects again. A move over one button puts the others back to their normal picture, as the
// pointer can pass from one to the next without crossing the dialog.
void SkinDialogFrame::WatchButtons() {
    for (imagebtn::ImageButton* b : Buttons()) {
        connect(b, &imagectl::PictureButtonWidget::MouseMove, this,
                [this, b](imagectl::MouseArgs&) { ResetButtonPictures(b); });
    }
}

// Searches direct children only, so a label of the same name inside a nested container is not
// taken. Null when the dialog lacks the piece; Place and the Twips methods accept that.
QLabel* SkinDialogFrame::Piece(const char* name) const {
    return dialog_.findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// The "imb" name prefix marks the buttons the frame skins; other image buttons keep their own
// look.
std::vector<imagebtn::ImageButton*> SkinDialogFrame::Buttons() const {
    std::vector<imagebtn::ImageButton*> out;
    for (auto* b : dialog_.findChildren<imagebtn::ImageButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->objectName().startsWith(QLatin1String("imb"))) out.push_back(b);
    return out;
}

float SkinDialogFrame::W() const { return static_cast<float>(dialog_.width() * Across()); }
float SkinDialogFrame::H() const { return static_cast<float>(dialog_.height() * Down()); }

// Rounds each value to the nearest pixel on its own: 400 twips at 15 per pixel are 26.67, so 27
// pixels. A negative width or height, as a very small dialog can produce, becomes 0.
void SkinDialogFrame::Place(QWidget* piece, float left, float top, float width, float height) const {
    if (!piece) return;
    const double a = Across(), d = Down();
    piece->setGeometry(static_cast<int>(std::lround(left / a)), static_cast<int>(std::lround(top / d)),
                       std::max(0, static_cast<int>(std::lround(width / a))),
                       std::max(0, static_cast<int>(std::lround(height / d))));
}

// Reads back the size in whole pixels, so it can differ from the twips given to Place: 500 twips
// become 33 pixels and return as 495.
float SkinDialogFrame::TwipsWidth(const QWidget* piece) const {
    return piece ? static_cast<float>(piece->width() * Across()) : 0;
}
float SkinDialogFrame::TwipsHeight(const QWidget* piece) const {
    return piece ? static_cast<float>(piece->height() * Down()) : 0;
}
float SkinDialogFrame::TwipsTop(const QWidget* piece) const {
    return piece ? static_cast<float>(piece->y() * Down()) : 0;
}

// The picture's natural size, not the size of the label that shows it; 0 without a picture, which
// collapses the piece laid out from it.
float SkinDialogFrame::PictureWidth(const imagectl::PictureRef& picture) const {
    const QPixmap p = imagectl::PixmapOf(picture);
    return p.isNull() ? 0 : static_cast<float>(p.width() * Across());
}
float SkinDialogFrame::PictureHeight(const imagectl::PictureRef& picture) const {
    const QPixmap p = imagectl::PixmapOf(picture);
    return p.isNull() ? 0 : static_cast<float>(p.height() * Down());
}

// An empty path means the skin has no such picture and gives an empty one silently. A path that
// cannot be read is logged and also gives an empty picture, so one bad file does not stop the
// frame.
imagectl::PictureRef SkinDialogFrame::Direct(const std::string& path) const {
    if (path.empty()) return imagectl::MakePicture(QPixmap());
    const QPixmap pixmap = ReadSkinPicture(path);
    if (pixmap.isNull())
        platform::LogProblem(dialog_.objectName().toStdString(),
                             "The frame picture " + path + " could not be read; that piece stays empty");
    return imagectl::MakePicture(pixmap);
}

void SkinDialogFrame::Show(const char* name, const imagectl::PictureRef& picture) const {
    if (QLabel* l = Piece(name)) SetPictureOf(l, picture);
}

// Uses skin_ unchecked; BuildFrame calls it only after its own test for a skin.
void SkinDialogFrame::LabelsBack() const {
    for (QWidget* w : dialog_.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(QLatin1String("lbl"))) Paint(w, QPalette::Window, skin_->StandartColor());
}

void SkinDialogFrame::Colours() {
    if (!skin_) return;
    if (QLabel* t = Piece("lblTitle")) Paint(t, QPalette::WindowText, skin_->ColorCaption());
    dialog_.setAutoFillBackground(true);
    Paint(&dialog_, QPalette::Window, skin_->StandartColor());
}

// Works from the dialog's current size and the skin, so it runs again after either changes. A skin
// that is not circular gets the plain frame of four pieces and returns early; the others get the
// full set of corner and border pictures.
void SkinDialogFrame::BuildFrame() {
    if (!skin_) return;
    const commonkit::TallixSkins& s = *skin_;
    const float w = W(), h = H();
    if (!s.Circular()) {
        QLabel* middle = Piece("imgTitleMiddle");
        Show("imgTitleMiddle", Direct(s.TitleActiveMiddle()));
        // Only the left edge and width change; the strip keeps its top and height, and that height
        // is where the side borders begin.
        if (middle) Place(middle, 0, TwipsTop(middle), w, TwipsHeight(middle));
        const float titleHeight = TwipsHeight(middle);
        Show("imgLeft", Direct(s.LeftFrame()));
        // The border is as tall as the whole dialog though it starts below the title, so its lower
        // end runs past the edge, where Qt clips it.
        Place(Piece("imgLeft"), 0, titleHeight, kPlainBorder, h);
        Show("imgBottomMiddle", Direct(s.BottomFrame()));
        Place(Piece("imgBottomMiddle"), 0, h - kPlainBorder, w, kPlainBorder);
        Show("imgRight", Direct(s.RightFrame()));
        // For a dialog of 6000 twips the border starts at 5900, pixel 393, and its 7 pixels end
        // exactly at the right edge, 400.
        Place(Piece("imgRight"), w - kPlainBorder, titleHeight, kPlainBorder, h);
        Paint(&dialog_, QPalette::Window, s.StandartColor());
        if (style_.LabelsBack != FrameStyle::LabelBack::Never) LabelsBack();
        return;
    }
    // Hands the shaper the dialog's present size, so the dialog must have its final size by now.
    // The dialog counts as not resizable.
    shaper_.MakeWindow(dialog_, false, kBlockWidth, kBlockHeight);
    // Version 2 skins keep their title in the active-title pictures, later ones in the
    // standard-title pictures. For lower versions the title labels keep what they show.
    if (s.Version() == 2) {
        Show("imgTitleLeft", Direct(s.TitleActiveLeft()));
        Show("imgTitleMiddle", Direct(s.TitleActiveMiddle()));
        Show("imgTitleRight", Direct(s.TitleActiveRight()));
    } else if (s.Version() > 2 && (style_.VersionTitlesWithSingleTitle || !s.SingleTitle())) {
        Show("imgTitleLeft", Direct(s.StandartTitleLeft()));
        Show("imgTitleMiddle", Direct(s.StandartTitleMiddle()));
        Show("imgTitleRight", Direct(s.StandartTitleRight()));
    }
    const imagectl::PictureRef left = Direct(s.StandartLeft()), bottomLeft = Direct(s.StandartBottomLeft()),
                               bottomMiddle = Direct(s.StandartBottomMiddle()),
                               bottomRight = Direct(s.StandartBottomRight()), right = Direct(s.StandartRight());
    Show("imgLeft", left);
    Show("imgBottomLeft", bottomLeft);
    Show("imgBottomMiddle", bottomMiddle);
    Show("imgBottomRight", bottomRight);
    Show("imgRight", right);

    // The ends have a fixed width and the middle takes the rest: at 6000 twips the middle runs
    // from 400 for 5200 and the right end starts at 5600.
    if (style_.TitleBarWithSingleTitle || !s.SingleTitle()) {
        Place(Piece("imgTitleLeft"), 0, 0, kTitleEnd, kTitleHeight);
        Place(Piece("imgTitleMiddle"), kTitleEnd, 0, w - 2 * kTitleEnd, kTitleHeight);
        Place(Piece("imgTitleRight"), w - kTitleEnd, 0, kTitleEnd, kTitleHeight);
    }
    const float inset = style_.BottomInset;
    // Read from the label, not from kTitleHeight, because the title pieces may not have been
    // placed above and their height is rounded to pixels.
    const float titleHeight = TwipsHeight(Piece("imgTitleLeft"));
    Place(Piece("imgLeft"), style_.LeftBorderLeft, titleHeight, PictureWidth(left), h - titleHeight - kLeftBorderGap);
    const float blWidth = PictureWidth(bottomLeft), blHeight = PictureHeight(bottomLeft);
    Place(Piece("imgBottomLeft"), 0, h - blHeight - inset, blWidth, blHeight);
    // The left corner's width is taken off twice, so the right corner starts at w minus that width
    // whatever its own width is. With w 6000 and a corner of 300 the middle is 5400 wide and the
    // right corner starts at 5700.
    const float bmHeight = PictureHeight(bottomMiddle), bmWidth = w - 2 * blWidth;
    const float bmTop = h - bmHeight - inset;
    Place(Piece("imgBottomMiddle"), blWidth, bmTop, bmWidth, bmHeight);
    float brHeight = bmHeight, brTop = bmTop;
    if (style_.BottomRightOwnSize) {
        brHeight = PictureHeight(bottomRight);
        brTop = h - brHeight - inset;
    }
    Place(Piece("imgBottomRight"), blWidth + bmWidth, brTop, PictureWidth(bottomRight), brHeight);
    // Takes its top from imgLeft, so the left border has to be placed first. With h 4500, a title
    // of 495 and a corner of 300 the height is 3705, which ends at 4200, the top of the corner
    // when there is no inset.
    const float rightWidth = PictureWidth(right);
    Place(Piece("imgRight"), w - rightWidth - kRightBorderGap, TwipsTop(Piece("imgLeft")), rightWidth,
          h - brHeight - TwipsHeight(Piece("imgTitleRight")));
    Paint(&dialog_, QPalette::Window, s.StandartColor());
    if (style_.LabelsBack == FrameStyle::LabelBack::Always) LabelsBack();
    // Keeps the caption, close picture and icon above the border pictures. The search is for any
    // QWidget, as imgIcon is not created by AddPieces and need not be a label.
    for (const char* name : {"lblTitle", "imgClose", "imgIcon"})
        if (QWidget* top = dialog_.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            top->raise();
}

// Stretches imgTitleLeft into one title strip and hides the other two pieces. It runs after
// BuildFrame, which may set imgTitleLeft back to its narrow end width.
void SkinDialogFrame::SingleTitleStep() {
    if (!skin_ || !skin_->SingleTitle()) return;
    QLabel* left = Piece("imgTitleLeft");
    if (!left) return;
    SetPictureOf(left, cached_.LoadSkinPicture(skin_->TitleMain()));
    Place(left, static_cast<float>(left->x() * Across()), TwipsTop(left), W(), TwipsHeight(left));
    left->show();
    if (QLabel* m = Piece("imgTitleMiddle")) m->hide();
    if (QLabel* r = Piece("imgTitleRight")) r->hide();
}

void SkinDialogFrame::PlaceCloseButton() {
    if (!skin_) return;
    const commonkit::TallixSkins& s = *skin_;
    QLabel* close = Piece("imgClose");
    if (!close) return;
    SetPictureOf(close, cached_.LoadSkinPicture(s.CloseButtonState()));
    const double a = Across(), d = Down();
    // The skin gives the button in pixels, with its left value counted from the dialog's right
    // edge to the button's right edge. In a dialog 400 pixels wide, a left of 10 and a width of 20
    // put the button at pixel 370.
    Place(close, static_cast<float>(W() - (s.CloseButtonLeft() + s.CloseButtonWidth()) * a),
          static_cast<float>(s.CloseButtonTop() * d), static_cast<float>(s.CloseButtonWidth() * a),
          static_cast<float>(s.CloseButtonHeight() * d));
    close->raise();
}

// For buttons whose face follows ViewState. The three pictures are read once, bypassing the cache,
// and shared by all the buttons.
void SkinDialogFrame::SkinButtonsAligned() {
    if (!skin_) return;
    const commonkit::TallixSkins& s = *skin_;
    const imagectl::PictureRef up = Direct(s.StandartButtonUp()), down = Direct(s.StandartButtonDown()),
                               state = Direct(s.StandartButtonState());
    for (imagebtn::ImageButton* b : Buttons()) {
        auto& c = b->Core();
        c.HorizontalAlignment(imagectl::kAlignCenter);
        c.VerticalAligment(imagectl::kAlignCenter);
        c.TypeState(imagectl::cn_imbAligment);
        c.PictureUp(up);
        c.PictureDown(down);
        c.PictureState(state);
        c.ViewState(imagectl::imb_ButtonOff);
        c.CaptionColor(SkinButtonTextColor(s));
        b->update();
    }
}

// For buttons whose face is set through Picture. Caption and image areas are both set to the
// button's full size, so this has to run again after a button is resized.
void SkinDialogFrame::SkinButtonsSized(bool cached) {
    if (!skin_) return;
    const commonkit::TallixSkins& s = *skin_;
    auto load = [&](const std::string& path) { return cached ? cached_.LoadSkinPicture(path) : Direct(path); };
    const imagectl::PictureRef state = load(s.StandartButtonState()), up = load(s.StandartButtonUp()),
                               down = load(s.StandartButtonDown());
    for (imagebtn::ImageButton* b : Buttons()) {
        auto& c = b->Core();
        c.Picture(state);
        c.PictureUp(up);
        c.PictureDown(down);
        const float width = TwipsWidth(b), height = TwipsHeight(b);
        c.CaptionHeight(height);
        c.ImageHeight(height);
        c.CaptionWidth(width);
        c.ImageWidth(width);
        // Remembered apart from the shown Picture, because ResetButtonPictures copies it back when
        // the pointer leaves a button.
        c.PictureState(state);
        c.CaptionColor(SkinButtonTextColor(s));
        b->update();
    }
}

void SkinDialogFrame::ResetButtonPictures(const QObject* except) {
    for (imagebtn::ImageButton* b : Buttons()) {
        if (b == except) continue;
        b->Core().Picture(b->Core().PictureState());
        b->update();
    }
}

// The counterpart of ResetButtonPictures for buttons set up by SkinButtonsAligned.
void SkinDialogFrame::ResetButtonViews() {
    for (imagebtn::ImageButton* b : Buttons()) {
        b->Core().ViewState(imagectl::imb_ButtonOff);
        b->update();
    }
}

void SkinDialogFrame::CloseNormal() {
    if (!closePictures_) return;
    if (QLabel* close = Piece("imgClose")) SetPictureOf(close, (*closePictures_)[0]);
}

// Element 0 of closePictures_ is the normal picture, 1 the pressed one and 2 the one under the
// pointer. The event must be a mouse event, which eventFilter has checked.
bool SkinDialogFrame::CloseEvent(QEvent* event) {
    QLabel* close = Piece("imgClose");
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto element = [this](std::size_t i) {
        return closePictures_ ? (*closePictures_)[i] : imagectl::PictureRef();
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            SetPictureOf(close, element(1));
            // Set for any mouse button, so moves do not replace the pressed picture while one is
            // held; only a left press can become a click.
            closePressed_ = true;
            closeDownInside_ = mouse->button() == Qt::LeftButton;
            return true;
        case QEvent::MouseMove:
            if (!closePressed_) SetPictureOf(close, element(2));
            return true;
        case QEvent::MouseButtonRelease: {
            closePressed_ = false;
            // A click needs a left press and a left release, both on the picture; releasing
            // outside cancels it.
            const bool click = closeDownInside_ && mouse->button() == Qt::LeftButton &&
                               close->rect().contains(mouse->position().toPoint());
            // Cleared before CloseClick runs, so the handler, which may close the dialog, starts
            // with the press already finished.
            closeDownInside_ = false;
            if (click && CloseClick) CloseClick();
            return true;
        }
        default: return false;
    }
}

bool SkinDialogFrame::TitleEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const float x = static_cast<float>(mouse->position().x() * Across());
    const float y = static_cast<float>(mouse->position().y() * Down());
    // On a release Qt no longer lists the released button in buttons(), so it is added back for
    // EndFormDrag.
    const std::int16_t button = imagectl::ButtonOf(mouse->buttons() | mouse->button());
    const std::int16_t shift = imagectl::ShiftOf(mouse->modifiers());
    switch (event->type()) {
        case QEvent::MouseButtonPress: drag_.BeginFormDrag(dialog_, x, y); return true;
        case QEvent::MouseMove: {
            // Title moves are consumed here and do not reach the dialog's own handling, so the
            // close picture is reset in this place too. Comparing cache keys avoids setting the
            // picture again on every move.
            if (closePictures_) {
                QLabel* close = Piece("imgClose");
                const auto shown = PictureOf(close);
                const QPixmap now = shown ? imagectl::PixmapOf(*shown) : QPixmap();
                const QPixmap normal = imagectl::PixmapOf((*closePictures_)[0]);
                if (now.cacheKey() != normal.cacheKey()) CloseNormal();
            }
            // Passes only the buttons held during the move, as DragForm acts for the left button
            // alone.
            drag_.DragForm(dialog_, imagectl::ButtonOf(mouse->buttons()), shift, x, y);
            return true;
        }
        case QEvent::MouseButtonRelease: drag_.EndFormDrag(dialog_, button, shift, x, y); return true;
        default: return false;
    }
}

bool SkinDialogFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    // Everything but press, move and release goes on untouched. Qt reports the second press of a
    // double click as another event type, so it is not treated as a press.
    if (!mouse) return QObject::eventFilter(watched, event);
    if (watched == &dialog_) {
        if (type == QEvent::MouseMove) {
            CloseNormal();
            ResetButtonPictures();
        }
        // The dialog's own events are only observed, so it still receives them.
        return false;
    }
    const QString name = watched->objectName();
    if (name == QLatin1String("imgClose")) return CloseEvent(event);
    for (const char* title : kTitlePieces)
        if (name == QLatin1String(title)) return TitleEvent(event);
    // Events on the border pieces are not consumed; the labels ignore them and Qt passes them up
    // to the dialog, whose moves reset the highlights.
    return false;
}

}  // namespace skinkit
