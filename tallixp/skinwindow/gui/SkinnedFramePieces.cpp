/*
 * Builds the nine picture labels of a skinned dialog's frame, fits them to a window size and a
 * skin, and handles the mouse on them. ApplySkinnedFrame collects the skin's measures into a
 * FrameSkin, lets PlanFrame work out places, visibility and the kind of title, and then carries
 * that plan out on the labels. FrameMouse works on the same array of pieces: it sorts events into
 * close picture and title, and passes title drags on to FormDrag. Lengths stay in twips until
 * PxRect turns them into pixels.
 */
#include "tallixp/skinwindow/gui/SkinnedFramePieces.h"

#include <QMouseEvent>
#include <cmath>

#include "skinkit/model/TallixSkins.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/Twips.h"
#include "skinkit/gui/FormDrag.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/SkinPictures.h"

namespace tallixp {

namespace {

// Rounds to the nearest pixel, halves away from zero, instead of cutting the fraction off.
int P(float twips) { return static_cast<int>(std::lround(twips / platform::kTwipsPerPixel)); }
// Position and size are rounded separately, so a right edge can miss the rounded sum by a pixel:
// left 10.4 and width 10.4 pixels end at 20, not at 21.
QRect PxRect(const TwipsRect& r) { return {P(r.left), P(r.top), P(r.width), P(r.height)}; }

// The order must follow the FramePiece values, because one index picks the name, the design place
// and the label.
constexpr const char* kPieceNames[kFramePieces] = {"imgTitleLeft",    "imgTitleMiddle", "imgTitleRight",
                                                   "imgLeft",         "imgRight",       "imgBottomLeft",
                                                   "imgBottomMiddle", "imgBottomRight", "imgClose"};

}  // namespace

FramePieces MakeFramePieces(QWidget& window, const FrameStyle& style, QObject* filter) {
    FramePieces pieces{};
    for (std::size_t i = 0; i < kFramePieces; ++i) {
        QLabel* l = skinkit::NewPictureLabel(window, kPieceNames[i], filter);
        l->setGeometry(PxRect(style.design[i]));
        pieces[i] = l;
    }
    return pieces;
}

void ShowSkinPicture(QLabel* control, skinkit::SkinPictures& pictures, const std::string& file) {
    if (file.empty()) control->clear();
    else skinkit::SetPictureOf(control, pictures.LoadSkinPicture(file));
}

FramePlan ApplySkinnedFrame(FramePieces& pieces, const FrameStyle& style, const commonkit::TallixSkins& s,
                            skinkit::SkinPictures& pictures, float W, float H) {
    // Held for the whole function, because the side and bottom files of a circular skin are loaded
    // twice: once to be measured and once to be shown.
    skinkit::SkinPictures::OneReportPerPath once(pictures);
    // Pieces sized by their pictures take the pixel size times the twips per pixel.
    auto pixels = [&](const std::string& file) {
        // An empty name gives a null pixmap and so a size of 0 x 0.
        const QPixmap px = file.empty() ? QPixmap() : imagectl::PixmapOf(pictures.LoadSkinPicture(file));
        return FrameSkin::Size{static_cast<float>(px.width()), static_cast<float>(px.height())};
    };
    FrameSkin f;
    f.circular = s.Circular();
    f.singleTitle = s.SingleTitle();
    f.version = s.Version();
    if (f.circular) {
        f.left = pixels(s.StandartLeft());
        f.right = pixels(s.StandartRight());
        f.bottomLeft = pixels(s.StandartBottomLeft());
        f.bottomMiddle = pixels(s.StandartBottomMiddle());
        f.bottomRight = pixels(s.StandartBottomRight());
    }
    f.closeLeft = s.CloseButtonLeft();
    f.closeTop = s.CloseButtonTop();
    f.closeWidth = s.CloseButtonWidth();
    f.closeHeight = s.CloseButtonHeight();
    constexpr float tpp = platform::kTwipsPerPixel;
    const FramePlan plan = PlanFrame(style, f, W, H, tpp, tpp);
    for (std::size_t i = 0; i < kFramePieces; ++i) {
        pieces[i]->setGeometry(PxRect(plan.place[i]));
        pieces[i]->setVisible(plan.visible[i]);
    }
    auto show = [&](FramePiece piece, const std::string& file) { ShowSkinPicture(pieces[piece], pictures, file); };
    switch (plan.title) {
        case TitlePictures::Active:
            // For a skin that is not circular both title ends are cleared further down, so only
            // the middle is loaded.
            if (f.circular) {
                show(TitleLeft, s.TitleActiveLeft());
                show(TitleRight, s.TitleActiveRight());
            }
            show(TitleMiddle, s.TitleActiveMiddle());
            break;
        case TitlePictures::Standard:
            show(TitleLeft, s.StandartTitleLeft());
            show(TitleMiddle, s.StandartTitleMiddle());
            show(TitleRight, s.StandartTitleRight());
            break;
        case TitlePictures::Single:
            show(TitleLeft, s.TitleMain());
            break;
        case TitlePictures::None:
        case TitlePictures::Unchanged:
            break;
    }
    if (f.circular) {
        show(SideLeft, s.StandartLeft());
        show(SideRight, s.StandartRight());
        show(BottomLeft, s.StandartBottomLeft());
        show(BottomMiddle, s.StandartBottomMiddle());
        show(BottomRight, s.StandartBottomRight());
    } else {
        show(SideLeft, s.LeftFrame());
        show(BottomMiddle, s.BottomFrame());
        show(SideRight, s.RightFrame());
        for (FramePiece none : {TitleLeft, TitleRight, BottomLeft, BottomRight}) pieces[none]->clear();
    }
    // Each lower() puts a label beneath all its siblings, so the first piece ends up above the
    // later ones, and all of them lie under the dialog's other controls. The close picture is then
    // raised, or it would be covered too.
    for (QLabel* l : pieces) l->lower();
    pieces[ClosePicture]->raise();
    return plan;
}

// The pieces and the close pictures are kept by reference, so the caller's arrays must outlive
// this object and later changes to them are seen here.
FrameMouse::FrameMouse(QWidget& window, const FramePieces& pieces, QLabel* title, skinkit::FormDrag& drag,
                       const std::array<imagectl::PictureRef, 3>& closePictures)
    : window_(window), pieces_(pieces), title_(title), drag_(drag), closePictures_(closePictures) {}

void FrameMouse::CloseNormal() { skinkit::SetPictureOf(pieces_[ClosePicture], closePictures_[0]); }

bool FrameMouse::Handle(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // A double click is an event type of its own and is left to the caller.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QLabel* close = pieces_[ClosePicture];
    if (watched == close) {
        if (type == QEvent::MouseButtonPress) {
            skinkit::SetPictureOf(close, closePictures_[1]);
            closePressed_ = true;
        } else if (type == QEvent::MouseMove) {
            // While the button is held the pressed look stays, even when the pointer moves.
            if (!closePressed_) skinkit::SetPictureOf(close, closePictures_[2]);
        } else {
            // Qt sends the release to the label that got the press, even when the pointer has left
            // it, so the place is tested: letting go outside cancels the click.
            const bool over = close->rect().contains(mouse->position().toPoint());
            closePressed_ = false;
            if (over && mouse->button() == Qt::LeftButton && CloseClick) CloseClick();
        }
        // Taken here: passed on, the window's own move would reset the look at once.
        return true;
    }
    // The title label may be null; the test keeps a null watched object from matching it.
    const bool title = (title_ && watched == title_) || watched == pieces_[TitleLeft] ||
                       watched == pieces_[TitleMiddle] || watched == pieces_[TitleRight];
    if (!title) return false;
    // The position is relative to the watched label, not to the window, and the drag takes it in
    // twips.
    const QPointF at = mouse->position() * platform::kTwipsPerPixel;
    const auto x = static_cast<float>(at.x()), y = static_cast<float>(at.y());
    const auto shift = imagectl::ShiftOf(mouse->modifiers());
    if (type == QEvent::MouseButtonPress) {
        closePressed_ = false;
        drag_.BeginFormDrag(window_, x, y);
    } else if (type == QEvent::MouseMove) {
        if (TitleMove) TitleMove();
        drag_.DragForm(window_, imagectl::ButtonOf(mouse->buttons()), shift, x, y);
    } else {
        // At a release buttons() no longer holds the button that went up, so it is added back for
        // the drag to know which one ended.
        drag_.EndFormDrag(window_, imagectl::ButtonOf(mouse->buttons() | mouse->button()), shift, x, y);
    }
    return true;
}

}  // namespace tallixp
