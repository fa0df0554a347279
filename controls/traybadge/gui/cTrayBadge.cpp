#include "controls/traybadge/gui/cTrayBadge.h"

#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QSystemTrayIcon>

namespace traybadge {

namespace {

cTrayBadge::BackendFactory& Factory() {
    static cTrayBadge::BackendFactory factory;
    return factory;
}

std::unique_ptr<TrayBackend> MakeBackend(cTrayBadge& owner) {
    if (Factory()) return Factory()(owner);
    return std::make_unique<QtTrayBackend>(owner);
}

QPixmap DrawDefaultIcon(int side) {
    QPixmap p(side, side);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal m = side / 8.0;
    painter.setPen(QPen(QColor(0x20, 0x40, 0x80), side / 16.0 + 0.5));
    painter.setBrush(QColor(0x40, 0x80, 0xd0));
    painter.drawRoundedRect(QRectF(m, m, side - 2 * m, side - 2 * m), m, m);
    painter.setBrush(QColor(0xff, 0xd0, 0x40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(side * 0.55, side * 0.55, side * 0.3, side * 0.3));
    return p;
}

}  // namespace

cTrayBadge::BackendFactory cTrayBadge::SetBackendFactory(BackendFactory factory) {
    BackendFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

QIcon cTrayBadge::DefaultIcon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int side : {16, 32, 48}) i.addPixmap(DrawDefaultIcon(side));
        return i;
    }();
    return icon;
}

cTrayBadge::cTrayBadge(QWidget* parent) : QWidget(parent) {
    core_.Backend(MakeBackend(*this));
    setFixedSize(kSidePixels, kSidePixels);
    TrayIcon(DefaultIcon());
    core_.TrayTip(TrayBadgeCore::kDefaultTip);
    core_.PropertyChanged = [this](const std::string& name) { emit PropertyChanged(QString::fromStdString(name)); };
    core_.Event = [this](TrayEvent event, std::int16_t button, std::int32_t id) {
        switch (event) {
            case TrayEvent::MouseMove: emit MouseMove(id); break;
            case TrayEvent::MouseDown: emit MouseDown(button, id); break;
            case TrayEvent::MouseUp: emit MouseUp(button, id); break;
            case TrayEvent::MouseDblClick: emit MouseDblClick(button, id); break;
        }
    };
}

cTrayBadge::~cTrayBadge() {
    core_.PropertyChanged = nullptr;
    core_.Event = nullptr;
    // Out of the tray while the widget the backend looks at still stands.
    core_.InTray(false);
}

QIcon cTrayBadge::IconOf(IconKey key) const {
    if (key != 0 && key == pendingKey_) return pending_;
    if (key == iconKey_) return icon_;
    return {};
}

void cTrayBadge::TrayIcon(const QIcon& icon) {
    if (icon.isNull()) return;
    pending_ = icon;
    pendingKey_ = ++nextKey_;
    // The tray may be told before the icon is stored: IconOf finds it in pending_.
    if (core_.TrayIcon(pendingKey_)) {
        icon_ = icon;
        iconKey_ = pendingKey_;
    }
    pending_ = QIcon();
    pendingKey_ = 0;
    update();
}

void cTrayBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    icon_.paint(&p, r.adjusted(1, 1, -1, -1));
    // A raised outer edge with soft corners, drawn over the picture.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    p.setPen(light);
    p.drawLine(r.left() + 1, r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1);
    p.setPen(dark);
    p.drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
    p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
}

void cTrayBadge::resizeEvent(QResizeEvent* event) {
    if (event->size() != QSize(kSidePixels, kSidePixels)) resize(kSidePixels, kSidePixels);
    QWidget::resizeEvent(event);
}

// ---- QtTrayBackend ----

QtTrayBackend::QtTrayBackend(cTrayBadge& owner) : owner_(owner) {}

QtTrayBackend::~QtTrayBackend() { delete icon_; }

bool QtTrayBackend::Available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTrayBackend::Apply(const TrayRecord& record) {
    if (!icon_) return;
    if (record.Flags & kFlagTip) icon_->setToolTip(QString::fromStdString(record.Tip));
    if (record.Flags & kFlagIcon) icon_->setIcon(owner_.IconOf(record.Icon));
    // Qt refuses to show an icon without a picture; it appears once it has one.
    if (added_ && !icon_->icon().isNull() && !icon_->isVisible()) icon_->show();
}

void QtTrayBackend::Add(const TrayRecord& record) {
    added_ = true;
    if (!Available()) return;
    if (!icon_) {
        icon_ = new QSystemTrayIcon();
        QObject::connect(icon_, &QSystemTrayIcon::activated, icon_, [this](QSystemTrayIcon::ActivationReason why) {
            std::uint32_t message = 0;
            switch (why) {
                case QSystemTrayIcon::Trigger: message = kLeftDown; break;
                case QSystemTrayIcon::Context: message = kRightDown; break;
                case QSystemTrayIcon::DoubleClick: message = kLeftDoubleClick; break;
                default: return;  // the middle button raises nothing
            }
            const auto notify = Notify;
            if (notify) notify(message, 0);
        });
    }
    icon_->setToolTip(QString());
    Apply(record);
}

void QtTrayBackend::Modify(const TrayRecord& record) { Apply(record); }

void QtTrayBackend::Delete(const TrayRecord&) {
    added_ = false;
    if (icon_) icon_->hide();
}

}  // namespace traybadge
