/*
 * Shows a picture button core as a Qt widget and feeds it the mouse. Qt events are matched to an
 * element, converted to twips relative to that element and passed to the core, whose events come
 * back as this widget's signals. A pressed element stays captured until no button is down, and a
 * separate flag decides whether the release also counts as a click. The core's layout must match
 * the widget's size before any rectangle is used, which is why painting and hit testing call
 * SyncSize first.
 */
#include "controls/imagectl/gui/PictureButtonWidget.h"

#include <QBitmap>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "controls/imagectl/gui/QtBridge.h"

namespace imagectl {

PictureButtonWidget::PictureButtonWidget(std::unique_ptr<PictureButtonCore> core, QWidget* parent)
    : QWidget(parent), core_(std::move(core)) {
    // Without tracking, Qt sends moves only while a button is held, and the core would not hear of
    // a pointer that merely passes over.
    setMouseTracking(true);
    core_->AmbientFont = ToFontSpec(font());
    core_->Events.Click = [this] { emit Click(); };
    core_->Events.DblClick = [this] { emit DblClick(); };
    core_->Events.MouseDown = [this](MouseArgs& a) { emit MouseDown(a); };
    core_->Events.MouseMove = [this](MouseArgs& a) { emit MouseMove(a); };
    core_->Events.MouseUp = [this](MouseArgs& a) { emit MouseUp(a); };
    core_->Events.PropertyChanged = [this](const std::string& name) {
        update();
        emit PropertyChanged(QString::fromStdString(name));
    };
    // Runs after the ambient font and the handlers are in place, so the core can use the font and
    // any report it raises is heard.
    core_->InitProperties();
    resize(Px(PictureButtonCore::kDesignWidth), Px(PictureButtonCore::kDesignHeight));
    SyncSize();
}

PictureButtonWidget::~PictureButtonWidget() {
    // The handlers hold this widget's pointer; clearing them keeps the core from signalling
    // through a widget that is being destroyed.
    core_->Events = {};
}

void PictureButtonWidget::Refresh() {
    core_->Refresh();
    update();
}

void PictureButtonWidget::ReadProperties(const PropertyBag& bag) {
    core_->AmbientFont = ToFontSpec(font());
    core_->ReadProperties(bag);
    update();
}

std::optional<Element> PictureButtonWidget::ElementAt(const QPoint& pos) const {
    SyncSize();
    // The tests run from front to back, the reverse of the painting order, so where rectangles
    // overlap the element seen on top wins.
    if (BackAt(pos)) return Element::Back;
    if (core_->CaptionEnabled() && PxRect(core_->CaptionRect()).contains(pos)) return Element::Caption;
    if (core_->MainEnabled() && PxRect(core_->MainRect()).contains(pos)) return Element::Main;
    return std::nullopt;
}

// With the pointer at pixel 20 and an element starting at 60 twips, x is 20 * 15 - 60 = 240. An
// element without a rectangle gets widget coordinates, and a captured one can get negative values
// once the pointer leaves it.
QPointF PictureButtonWidget::InElement(Element e, const QPointF& pos) const {
    const Rect* r = core_->ElementRect(e);
    return {Twips(pos.x()) - (r ? r->Left : 0), Twips(pos.y()) - (r ? r->Top : 0)};
}

QPixmap PictureButtonWidget::Face() const {
    QPixmap face = PixmapOf(core_->Picture());
    if (face.isNull() || !core_->UseTransparentColor()) return face;
    const OleColor colour = core_->TransparentColor();
    // Building the mask means going through the whole picture, so it is redone only when the
    // pixmap's cache key or the transparent colour changes. The mask is set on a copy, which
    // leaves the core's picture whole.
    if (face.cacheKey() != maskedKey_ || colour != maskedColor_) {
        maskedFace_ = face;
        maskedFace_.setMask(face.createMaskFromColor(ToQColor(colour, palette()), Qt::MaskInColor));
        maskedKey_ = face.cacheKey();
        maskedColor_ = colour;
    }
    return maskedFace_;
}

void PictureButtonWidget::paintEvent(QPaintEvent*) {
    SyncSize();
    QPainter painter(this);
    PaintSurface(painter);
    DrawPicture(painter, PxRect(core_->MainRect()), Face(), core_->Stretch());
    if (!core_->Caption().empty()) {
        painter.setFont(ToQFont(core_->Font()));
        painter.setPen(core_->CaptionEnabled() ? ToQColor(core_->CaptionColor(), palette())
                                               : palette().color(QPalette::Disabled, QPalette::WindowText));
        Qt::Alignment align = Qt::AlignTop;
        switch (core_->HorizontalAlignment()) {
        case kAlignBottomRight: align |= Qt::AlignRight; break;
        case kAlignCenter: align |= Qt::AlignHCenter; break;
        default: align |= Qt::AlignLeft; break;
        }
        painter.drawText(PxRect(core_->CaptionRect()), static_cast<int>(align | Qt::TextWordWrap),
                         QString::fromStdString(core_->Caption()));
    }
    PaintFront(painter);
}

void PictureButtonWidget::SyncSize() const {
    // The comparison avoids a new layout on every call. A widget 100 pixels wide is 1500 twips to
    // the core.
    if (core_->Width() != Twips(width()) || core_->Height() != Twips(height()))
        core_->Resize(Twips(width()), Twips(height()));
}

void PictureButtonWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SyncSize();
    update();
}

bool PictureButtonWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string& caption = core_->ToolTipText();
        const bool overCaption = PxRect(core_->CaptionRect()).contains(help->pos()) && !caption.empty();
        // Over the caption its own tip is shown if it has one; everywhere else, and for an empty
        // caption tip, the button's tip is used.
        const std::string& text = overCaption ? caption : core_->ToolTip();
        if (text.empty()) {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer the tip request to the parent widget.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void PictureButtonWidget::mousePressEvent(QMouseEvent* event) {
    // A second button pressed during a capture goes to the element that took the first, wherever
    // the pointer is now.
    const auto e = captured_ ? captured_ : ElementAt(event->position().toPoint());
    if (!e) return;
    captured_ = e;
    // Set anew by every press, so pressing the right button while the left is held cancels the
    // pending click.
    clickArmed_ = event->button() == Qt::LeftButton;
    const QPointF p = InElement(*e, event->position());
    core_->MouseDown(*e, ButtonOf(event->button()), ShiftOf(event->modifiers()), p.x(), p.y());
    update();
}

void PictureButtonWidget::mouseMoveEvent(QMouseEvent* event) {
    const auto e = captured_ ? captured_ : ElementAt(event->position().toPoint());
    if (!e) return;
    const QPointF p = InElement(*e, event->position());
    core_->MouseMove(*e, ButtonOf(event->buttons()), ShiftOf(event->modifiers()), p.x(), p.y());
    update();
}

void PictureButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    const auto e = captured_ ? captured_ : ElementAt(event->position().toPoint());
    // On a release, buttons() no longer includes the button just let go, so this is true for the
    // last one. The element was copied above and still receives its MouseUp.
    if (event->buttons() == Qt::NoButton) captured_.reset();
    if (!e) return;
    const QPointF p = InElement(*e, event->position());
    core_->MouseUp(*e, ButtonOf(event->button()), ShiftOf(event->modifiers()), p.x(), p.y());
    // An element reports a click for a left press released over it.
    const bool click = clickArmed_ && event->button() == Qt::LeftButton && ElementAt(event->position().toPoint()) == e;
    // Cleared before Click is raised, so the flag is already down if a handler causes further
    // mouse events. Click follows MouseUp.
    clickArmed_ = false;
    if (click) core_->Click(*e);
    update();
}

void PictureButtonWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press as a double click; it is no press of its own.
    const auto e = ElementAt(event->position().toPoint());
    if (!e) return;
    // Captured so that the release that follows reaches the same element. As the click is not
    // armed, that release raises MouseUp but no second Click.
    captured_ = e;
    clickArmed_ = false;
    core_->DblClick(*e);
    update();
}

}  // namespace imagectl
