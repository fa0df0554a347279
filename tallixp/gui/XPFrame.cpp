#include "tallixp/gui/XPFrame.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>

namespace tallixp {

namespace {
constexpr int kTwipsPerPixel = 15;
int Px(int twips) { return twips / kTwipsPerPixel; }
}  // namespace

XPFrame::XPFrame(QWidget* parent) : QFrame(parent), lblTitle_(new QLabel(QStringLiteral("Title"), this)) {
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAutoFillBackground(true);
    borderColor_ = palette().color(QPalette::Active, QPalette::Highlight);
    resize(Px(4800), Px(3600));
    Layout();
}

QString XPFrame::Caption() const { return lblTitle_->text(); }

void XPFrame::Caption(const QString& text) {
    lblTitle_->setText(text);
    Layout();
}

void XPFrame::CaptionVisible(bool v) {
    captionVisible_ = v;
    lblTitle_->setVisible(v);
}

void XPFrame::FrameVisible(bool v) {
    frameVisible_ = v;
    update();
}

void XPFrame::BorderStyle(std::int32_t style) {
    borderStyle_ = static_cast<std::int16_t>(style);
    update();
}

void XPFrame::BorderWidth(std::int16_t pixels) {
    borderWidth_ = pixels;
    update();
}

void XPFrame::BorderColor(const QColor& c) {
    borderColor_ = c;
    update();
}

void XPFrame::BackColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    setAutoFillBackground(true);
    QPalette lp = lblTitle_->palette();
    lp.setColor(QPalette::Window, c);
    lblTitle_->setPalette(lp);
}

void XPFrame::ForeColor(const QColor& c) {
    QPalette lp = lblTitle_->palette();
    lp.setColor(QPalette::WindowText, c);
    lblTitle_->setPalette(lp);
}

QRect XPFrame::OutlineRect() const {
    const int m = Px(50);
    return QRect(m, m, width() - 2 * m, height() - 2 * m);
}

void XPFrame::Layout() {
    lblTitle_->adjustSize();
    // Centred on the outline's top line, so the opaque band breaks it.
    lblTitle_->move(Px(100), Px(50) - lblTitle_->height() / 2);
}

void XPFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Layout();
}

void XPFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!frameVisible_ || borderStyle_ <= Hidden || borderStyle_ > SolidInside) return;
    static const Qt::PenStyle kStyles[] = {Qt::NoPen,      Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    QPainter painter(this);
    QPen pen(borderColor_, std::max<int>(1, borderWidth_), kStyles[borderStyle_]);
    painter.setPen(pen);
    QRect r = OutlineRect();
    if (borderStyle_ == SolidInside) {
        // The line's outer edge is the rectangle's edge.
        const int half = pen.width() / 2;
        r.adjust(half, half, -half - 1, -half - 1);
    } else {
        r.adjust(0, 0, -1, -1);
    }
    painter.drawRect(r);
}

}  // namespace tallixp
