/*
 * Draws a tooltip as a plain rectangle or a stemmed balloon and decides when it appears and goes.
 * QtTipWindow holds the text, title, colours, flags and delays and pushes them into its
 * ToolTipPopup through Refresh, which also resizes the popup. For a hovered tool, an event filter
 * starts the show timer on entry; its timeout leads to Show, then to ShowAt, and a second timer
 * ends the display. A tracked tool has no filter and is shown and hidden by TrackActivate alone.
 * One tool is held at a time, so RemoveTool must come before another AddTool takes effect.
 */
#include "winbridge/gui/ToolTipPopup.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QStyle>

#include "winbridge/Miscellaneous.h"
#include "winbridge/gui/QtWindowObject.h"

namespace winbridge::gui {

namespace {

constexpr int kPadding = 6;
constexpr int kIconSide = 16;
// Limits the wrapped text only; a title is measured on one line and can make the tip wider than
// this.
constexpr int kMaxTextWidth = 320;
constexpr int kRadius = 8;

// The tooltip colours of the system: info background and info text.
constexpr std::int32_t kInfoBack = RGB(255, 255, 225);
constexpr std::int32_t kInfoText = RGB(0, 0, 0);

QColor ColourOf(std::int32_t c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Other values give a null icon, which paints nothing, though any value except NONE still reserves
// the icon's space in the layout.
QIcon TitleIconOf(ICON icon) {
    QStyle* s = QApplication::style();
    switch (icon) {
        case ICON::INFO: return s->standardIcon(QStyle::SP_MessageBoxInformation);
        case ICON::WARN: return s->standardIcon(QStyle::SP_MessageBoxWarning);
        case ICON::CRITICAL: return s->standardIcon(QStyle::SP_MessageBoxCritical);
        default: return {};
    }
}

// Used both for measuring and for drawing the title, so that the bold text fits the width reserved
// for it.
QFont TitleFont(const QFont& base) {
    QFont f = base;
    f.setBold(true);
    return f;
}

}  // namespace

// ---- ToolTipPopup ----

ToolTipPopup::ToolTipPopup(QWidget* owner, bool balloon)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), balloon_(balloon) {
    setObjectName(QStringLiteral("ToolTipPopup"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetColours(kInfoBack, kInfoText);
}

void ToolTipPopup::SetContent(const QString& title, ICON icon, const QString& text) {
    title_ = title;
    icon_ = icon;
    text_ = text;
    resize(sizeHint());
    // A resize to the same size brings no repaint, so changed content of equal size needs this.
    update();
}

void ToolTipPopup::SetColours(std::int32_t back, std::int32_t text) {
    back_ = ColourOf(back);
    fore_ = ColourOf(text);
    update();
}

void ToolTipPopup::SetRightToLeft(bool value) {
    rtl_ = value;
    update();
}

// Must reserve the same paddings, title line and gaps that paintEvent consumes. A balloon with a
// text of 100 x 15 and no title gets 100 + 2 * 10 = 120 wide and 15 + 2 * 10 + 12 = 47 high, the
// last 12 being the stem.
QSize ToolTipPopup::sizeHint() const {
    const QFontMetrics fm(font());
    const QRect text = fm.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, text_);
    int w = text.width();
    int h = text.height();
    // A title (or a title icon) stands on a line of its own above the text.
    if (!title_.isEmpty() || icon_ != ICON::NONE) {
        const QFontMetrics tm(TitleFont(font()));
        const int iconPart = icon_ != ICON::NONE ? kIconSide + 4 : 0;
        w = std::max(w, iconPart + tm.horizontalAdvance(title_));
        h += std::max(kIconSide, tm.height()) + 4;
    }
    const int pad = balloon_ ? kPadding + 4 : kPadding;
    QSize s(w + 2 * pad, h + 2 * pad);
    if (balloon_) s.setHeight(s.height() + kStemHeight);
    // Short balloons are widened to 20 + 2 * 8 = 36, because the stem's base reaches x = 32.
    s.setWidth(std::max(s.width(), balloon_ ? kStemOffset + 2 * kRadius : 16));
    return s;
}

QRect ToolTipPopup::BodyRect() const {
    QRect r = rect();
    if (balloon_) r.setTop(kStemHeight);
    return r;
}

QPainterPath ToolTipPopup::Outline() const {
    QPainterPath path;
    // The half-pixel inset centres the one-pixel border on the pixels, so it isn't cut off at the
    // widget's edge.
    const QRectF body = QRectF(BodyRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!balloon_) {
        path.addRect(body);
        return path;
    }
    path.addRoundedRect(body, kRadius, kRadius);
    QPainterPath stem;
    stem.moveTo(kStemOffset, 0);
    // The base goes one pixel below the body's top, so the two shapes overlap and unite into one
    // outline without a line between them.
    stem.lineTo(kStemOffset + kStemHeight, kStemHeight + 1);
    stem.lineTo(kStemOffset - 2, kStemHeight + 1);
    stem.closeSubpath();
    return path.united(stem);
}

void ToolTipPopup::resizeEvent(QResizeEvent* event) {
    // The balloon's shape, so that the desktop shows through around it.
    if (balloon_) setMask(QRegion(Outline().toFillPolygon().toPolygon()));
    else clearMask();
    QWidget::resizeEvent(event);
}

void ToolTipPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, balloon_);
    p.setPen(QPen(fore_.lighter(200).darker(250), 1));
    p.setBrush(back_);
    p.drawPath(Outline());

    // The same padding as in sizeHint: 10 for a balloon, 6 for a rectangle.
    const int pad = balloon_ ? kPadding + 4 : kPadding;
    QRect inner = BodyRect().adjusted(pad, pad, -pad, -pad);
    const Qt::Alignment side = rtl_ ? Qt::AlignRight : Qt::AlignLeft;
    p.setPen(fore_);
    if (!title_.isEmpty() || icon_ != ICON::NONE) {
        const QFontMetrics tm(TitleFont(font()));
        const int line = std::max(kIconSide, tm.height());
        QRect titleRect(inner.left(), inner.top(), inner.width(), line);
        if (icon_ != ICON::NONE) {
            // QRect::right() is the last pixel inside the rectangle, hence the + 1 that keeps the
            // icon flush with the right edge.
            const QRect iconRect = rtl_ ? QRect(titleRect.right() - kIconSide + 1, titleRect.top(), kIconSide, kIconSide)
                                        : QRect(titleRect.left(), titleRect.top(), kIconSide, kIconSide);
            TitleIconOf(icon_).paint(&p, iconRect);
            if (rtl_) titleRect.setRight(iconRect.left() - 4);
            else titleRect.setLeft(iconRect.right() + 5);
        }
        p.setFont(TitleFont(font()));
        p.drawText(titleRect, side | Qt::AlignVCenter, title_);
        p.setFont(font());
        inner.setTop(inner.top() + line + 4);
    }
    p.drawText(inner, side | Qt::AlignTop | Qt::TextWordWrap, text_);
}

// Absolute wins over centred, and centred over the stem offset. With the anchor at x = 500 and a
// width of 120, the left edge is at 500, 440 or, for a balloon with neither flag, 480, which puts
// the stem's tip back on 500.
void ToolTipPopup::ShowAt(QPoint anchor, bool centred, bool absolute, bool fade) {
    resize(sizeHint());
    QPoint topLeft = anchor;
    if (absolute) topLeft = anchor;
    else if (centred) topLeft = anchor - QPoint(width() / 2, 0);
    else if (balloon_) topLeft = anchor - QPoint(kStemOffset, 0);
    move(topLeft);
    // A tip already on screen is moved without fading again, which would make it blink.
    if (fade && !isVisible()) {
        setWindowOpacity(0.0);
        auto* a = new QPropertyAnimation(this, "windowOpacity", this);
        a->setDuration(150);
        a->setStartValue(0.0);
        a->setEndValue(1.0);
        a->start(QAbstractAnimation::DeleteWhenStopped);
    }
    show();
    raise();
}

// ---- QtTipWindow ----

class QtTipWindow::HoverFilter : public QObject {
public:
    explicit HoverFilter(QtTipWindow& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Enter: owner_.Entered(); break;
            case QEvent::Leave:
            case QEvent::MouseButtonPress:
            case QEvent::Hide: owner_.Hide(); break;
            default: break;
        }
        // The events are only watched; the widget still has to handle them itself.
        return false;
    }

private:
    QtTipWindow& owner_;
};

QtTipWindow::QtTipWindow(QWidget* owner, std::uint32_t style)
    : popup_(new ToolTipPopup(owner, (style & static_cast<std::uint32_t>(TOOLTIP_STYLE::BALLOON)) != 0)),
      style_(style),
      back_(kInfoBack),
      fore_(kInfoText) {
    showTimer_.setSingleShot(true);
    popTimer_.setSingleShot(true);
    // The cursor is read when the delay ends, not on entry, so the tip appears 20 pixels below
    // where the pointer is by then.
    QObject::connect(&showTimer_, &QTimer::timeout, [this] { Show(QCursor::pos() + QPoint(0, 20)); });
    QObject::connect(&popTimer_, &QTimer::timeout, [this] { Hide(); });
}

QtTipWindow::~QtTipWindow() {
    RemoveTool();
    delete popup_.data();
}

// Compares widgets rather than wrapper objects, so a different QtWindowObject for the same widget
// matches too. Once the widget is destroyed the answer is false.
bool QtTipWindow::HasTool(const WindowObject& control) const {
    const auto* qt = dynamic_cast<const QtWindowObject*>(&control);
    return tool_ && qt && toolWidget_ && qt->Widget() == toolWidget_;
}

void QtTipWindow::AddTool(std::shared_ptr<WindowObject> control, std::uint32_t flags, const std::string& text) {
    auto* qt = dynamic_cast<QtWindowObject*>(control.get());
    // Ignored without a report if the control has no live Qt widget or a tool is already held.
    if (!qt || !qt->Widget() || tool_) return;
    tool_ = std::move(control);
    toolWidget_ = qt->Widget();
    flags_ = flags;
    text_ = QString::fromStdString(text);
    if (!(flags_ & static_cast<std::uint32_t>(BEHAVIOR::TRACKING))) {
        hover_ = std::make_unique<HoverFilter>(*this);
        toolWidget_->installEventFilter(hover_.get());
    }
    if (popup_) popup_->SetRightToLeft((flags_ & static_cast<std::uint32_t>(BEHAVIOR::RIGHT_TO_LEFT_READING)) != 0);
    Refresh();
}

void QtTipWindow::RemoveTool() {
    // Runs first so that no timer stays pending for a tool that is gone.
    Hide();
    if (hover_ && toolWidget_) toolWidget_->removeEventFilter(hover_.get());
    hover_.reset();
    tool_.reset();
    toolWidget_ = nullptr;
}

void QtTipWindow::SetTitle(ICON icon, const std::string& title) {
    icon_ = icon;
    title_ = QString::fromStdString(title);
    Refresh();
}

std::string QtTipWindow::Text() const { return text_.toStdString(); }

void QtTipWindow::SetText(const std::string& text) {
    text_ = QString::fromStdString(text);
    Refresh();
}

std::int32_t QtTipWindow::Delay(DELAYTIME which) const {
    switch (which) {
        case DELAYTIME::RESHOW: return reshow_;
        case DELAYTIME::AUTOPOPUP: return autopop_;
        default: return initial_;
    }
}

void QtTipWindow::SetDelay(DELAYTIME which, std::int32_t ms) {
    // A negative value gives back the system's delay.
    switch (which) {
        // Derives all three delays from one value: 1000 gives 1000 initial, 10000 display and 200
        // reshow; a negative value gives 500, 5000 and 100.
        case DELAYTIME::AUTOMATIC: {
            const std::int32_t base = ms < 0 ? kInitialDefault : ms;
            initial_ = base;
            autopop_ = 10 * base;
            reshow_ = base / 5;
            break;
        }
        case DELAYTIME::INITIAL: initial_ = ms < 0 ? kInitialDefault : ms; break;
        case DELAYTIME::AUTOPOPUP: autopop_ = ms < 0 ? 10 * kInitialDefault : ms; break;
        case DELAYTIME::RESHOW: reshow_ = ms < 0 ? kInitialDefault / 5 : ms; break;
    }
}

void QtTipWindow::SetBackColor(std::int32_t colour) {
    back_ = colour;
    Refresh();
}

void QtTipWindow::SetTextColor(std::int32_t colour) {
    fore_ = colour;
    Refresh();
}

void QtTipWindow::Refresh() {
    if (!popup_) return;
    popup_->SetColours(back_, fore_);
    popup_->SetContent(title_, icon_, text_);
}

// Only stores the point; a visible tip moves at the next TrackActivate(true).
void QtTipWindow::TrackPosition(std::int32_t x, std::int32_t y) { track_ = QPoint(x, y); }

void QtTipWindow::TrackActivate(bool show) {
    if (show) Show(track_);
    else Hide();
}

void QtTipWindow::Entered() {
    if (!popup_ || popup_->isVisible()) return;
    // Back on the tool soon after its tip went: the shorter reshow delay.
    const bool soon = sinceHidden_.isValid() && sinceHidden_.elapsed() < initial_;
    showTimer_.start(std::max(0, soon ? reshow_ : initial_));
}

void QtTipWindow::Show(QPoint anchor) {
    if (!popup_ || !tool_) return;
    showTimer_.stop();
    const bool noFade = style_ & (static_cast<std::uint32_t>(TOOLTIP_STYLE::NOFADE) |
                                  static_cast<std::uint32_t>(TOOLTIP_STYLE::NOANIMATION));
    popup_->ShowAt(anchor, (flags_ & static_cast<std::uint32_t>(BEHAVIOR::CENTER_POSITIONING)) != 0,
                   (flags_ & static_cast<std::uint32_t>(BEHAVIOR::ABSOLUTE_POSITIONING)) != 0, !noFade);
    // A tracked tip stays until it is told to go.
    if (!(flags_ & static_cast<std::uint32_t>(BEHAVIOR::TRACKING)) && autopop_ > 0) popTimer_.start(autopop_);
}

void QtTipWindow::Hide() {
    // Leaving before the delay has run out cancels the pending tip here.
    showTimer_.stop();
    popTimer_.stop();
    if (popup_ && popup_->isVisible()) {
        popup_->hide();
        // Started only when a visible tip goes, so a cancelled hover doesn't earn the shorter
        // reshow delay.
        sinceHidden_.start();
    }
}

}  // namespace winbridge::gui
