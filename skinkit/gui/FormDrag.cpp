/*
 * Moves a skinned window with the mouse, either by following the pointer or by showing an outline
 * and moving once at the end. BeginFormDrag stores where the window was gripped, and DragForm and
 * EndFormDrag compute the new place from that, so it must come first. Where the program may not
 * place its own windows, the move is handed over at the start and the later calls do nothing.
 */
#include "skinkit/gui/FormDrag.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>

#include "platform/Twips.h"

namespace skinkit {

namespace {

// Right and Bottom lie just outside: 10, 20, 110, 70 becomes 100 by 50 pixels.
QRect RectOf(const DragRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

}  // namespace

DragOutline::DragOutline() : QRubberBand(QRubberBand::Rectangle) {
    setObjectName(QStringLiteral("DragOutline"));
    // The outline lies under the pointer during a drag and must not take the mouse events from the
    // window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void DragOutline::Show(const DragRect& outer) {
    const QRect rect = RectOf(outer);
    if (rect.width() <= 0 || rect.height() <= 0) {
        hide();
        return;
    }
    setGeometry(rect);
    FrameMask();
    show();
}

void DragOutline::FrameMask() {
    // The band draws itself again on resizing and showing; only its frame may stay.
    const QRect all = rect();
    // Cuts out all but a border two pixels wide: a 100 by 50 band loses its inner 96 by 46.
    setMask(QRegion(all).subtracted(QRegion(all.adjusted(2, 2, -2, -2))));
}

void DragOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole area is filled; the mask leaves just the frame visible.
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
}

void DragOutline::resizeEvent(QResizeEvent* event) {
    // The base handler goes first, as it may set a mask of its own that would replace the frame.
    QRubberBand::resizeEvent(event);
    FrameMask();
}

void DragOutline::showEvent(QShowEvent* event) {
    QRubberBand::showEvent(event);
    FrameMask();
}

FormDrag::FormDrag() : clientPlacement_(ClientPlacesWindows()) {
    TwipsPerPixel([] { return double(platform::kTwipsPerPixel); }, [] { return double(platform::kTwipsPerPixel); });
}

FormDrag::~FormDrag() = default;

// The sources are asked again at each use, so a changed scale takes effect during a drag.
void FormDrag::TwipsPerPixel(commonkit::UpdateSkin::TwipsSource across, commonkit::UpdateSkin::TwipsSource down) {
    across_ = std::move(across);
    down_ = std::move(down);
}

void FormDrag::BeginFormDrag(QWidget& window, float X, float Y) {
    dragOffsetX_ = WholeTwips(X);
    dragOffsetY_ = WholeTwips(Y);
    // The button must still be down, and be the only one, when the move is handed over.
    if (!clientPlacement_ && QGuiApplication::mouseButtons() == Qt::LeftButton) systemMove_(window);
}

TwipsPoint FormDrag::Target(const QWidget& window, float X, float Y) const {
    return NewPlace(window.x() * across_(), window.y() * down_(), X, Y, dragOffsetX_, dragOffsetY_);
}

void FormDrag::MoveTo(QWidget& window, TwipsPoint place) const {
    window.move(PixelsOf(place.x, across_()), PixelsOf(place.y, down_()));
}

void FormDrag::DragForm(QWidget& window, std::int16_t Button, std::int16_t, float X, float Y) {
    if (Button != 1 || !clientPlacement_) return;
    const double across = across_(), down = down_();
    const double width = window.width() * across, height = window.height() * down;
    const TwipsPoint place = Target(window, X, Y);
    if (isShowingMove_) {
        MoveTo(window, place);
        return;
    }
    lastDragRect_ = OutlineOf(place, width, height, across, down);
    // Created on the first outline drag and reused afterwards.
    if (!outline_) outline_ = std::make_unique<DragOutline>();
    outline_->Show(lastDragRect_);
}

void FormDrag::EndFormDrag(QWidget& window, std::int16_t, std::int16_t, float X, float Y) {
    if (!clientPlacement_) return;
    const TwipsPoint place = Target(window, X, Y);
    if (isShowingMove_) {
        MoveTo(window, place);
        return;
    }
    // The outline goes before the window moves, and the immediate repaint shows the window at its
    // new place.
    if (outline_) outline_->hide();
    lastDragRect_ = {};
    MoveTo(window, place);
    window.repaint();
}

}  // namespace skinkit
