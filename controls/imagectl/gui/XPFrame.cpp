#include "controls/imagectl/gui/XPFrame.h"

#include <QLabel>
#include <QPainter>

#include "controls/imagectl/gui/QtBridge.h"

namespace imagectl {

XPFrame::XPFrame(QWidget* parent)
    : SurfaceWidget(std::make_unique<XPFrameCore>(), XPFrameCore::kDesignWidth, XPFrameCore::kDesignHeight, parent),
      lblTitle_(new QLabel(this)) {
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAutoFillBackground(true);
    setAutoFillBackground(true);
    for (const char* name : {"BackColor", "ForeColor", "Font", "Caption", "CaptionVisible", "Enabled"}) Sync(name);
}

void XPFrame::BorderColor(const QColor& c) { Core().BorderColor(ToOleColor(c)); }
void XPFrame::BackColor(const QColor& c) { Core().BackColor(ToOleColor(c)); }
void XPFrame::ForeColor(const QColor& c) { Core().ForeColor(ToOleColor(c)); }

void XPFrame::ReadProperties(const PropertyBag& bag) {
    Core().AmbientFont = ToFontSpec(font());
    Core().ReadProperties(bag);
    for (const char* name : {"BackColor", "ForeColor", "Font", "Caption", "CaptionVisible", "Enabled"}) Sync(name);
    update();
}

void XPFrame::Sync(const std::string& name) {
    const XPFrameCore& c = Core();
    if (name == "BackColor") {
        QPalette p = palette();
        p.setColor(QPalette::Window, ToQColor(c.BackColor(), p));
        setPalette(p);
        QPalette lp = lblTitle_->palette();
        lp.setColor(QPalette::Window, ToQColor(c.CaptionBackColor(), lp));
        lblTitle_->setPalette(lp);
    } else if (name == "ForeColor") {
        QPalette lp = lblTitle_->palette();
        lp.setColor(QPalette::WindowText, ToQColor(c.ForeColor(), lp));
        lblTitle_->setPalette(lp);
    } else if (name == "Font") {
        lblTitle_->setFont(ToQFont(c.Font()));
        Layout();
    } else if (name == "Caption") {
        lblTitle_->setText(QString::fromStdString(c.Caption()));
        Layout();
    } else if (name == "CaptionVisible") {
        lblTitle_->setVisible(c.CaptionVisible());
    } else if (name == "Enabled") {
        setEnabled(c.Enabled());
    }
}

QRect XPFrame::OutlineRect() const { return PxRect(Core().OutlineRect()); }

void XPFrame::Layout() {
    lblTitle_->adjustSize();
    lblTitle_->move(Px(XPFrameCore::kCaptionLeft), Px(XPFrameCore::kCaptionTop));
}

void XPFrame::resizeEvent(QResizeEvent* event) {
    SurfaceWidget::resizeEvent(event);
    Layout();
}

void XPFrame::paintEvent(QPaintEvent*) {
    const XPFrameCore& c = Core();
    if (!c.OutlineShown()) return;
    static const Qt::PenStyle kStyles[] = {Qt::NoPen,       Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    QPainter painter(this);
    QPen pen(ToQColor(c.BorderColor(), palette()), std::max<int>(1, c.BorderWidth()), kStyles[c.BorderStyle()]);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    QRect r = OutlineRect();
    if (c.BorderStyle() == SolidInside) {
        // The line's outer edge is the rectangle's edge.
        const int half = pen.width() / 2;
        r.adjust(half, half, -half - 1, -half - 1);
    } else {
        r.adjust(0, 0, -1, -1);
    }
    painter.drawRect(r);
}

}  // namespace imagectl
