#include "tallixp/gui/frmSplash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace tallixp {

namespace {
// The window's design unit: 15 twips to a pixel.
constexpr int Px(int twips) { return twips / 15; }

QFont DesignFont(double points, bool bold) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
}  // namespace

frmSplash::frmSplash(Global& g, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), g_(g) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Px(5430), Px(3825));
    setAttribute(Qt::WA_DeleteOnClose, false);

    lblProductName = new QLabel(QStringLiteral("0.1.15"), this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setGeometry(Px(4140), Px(840), Px(780), Px(345));
    lblProductName->setAlignment(Qt::AlignCenter);
    lblProductName->setFont(DesignFont(14.25, false));
    lblProductName->setAttribute(Qt::WA_TranslucentBackground);
    {
        QPalette p = lblProductName->palette();
        p.setColor(QPalette::WindowText, Qt::white);  // it sits on the artwork's band
        lblProductName->setPalette(p);
    }

    lblState = new QLabel(QStringLiteral("STATE LOAD"), this);
    lblState->setObjectName(QStringLiteral("lblState"));
    // As wide as the progress bar below it, so every state text fits.
    lblState->setGeometry(Px(120), Px(3120), Px(5175), Px(255));
    lblState->setAlignment(Qt::AlignCenter);
    lblState->setFont(DesignFont(9.75, true));
    lblState->setAttribute(Qt::WA_TranslucentBackground);

    pbrSplash = new QProgressBar(this);
    pbrSplash->setObjectName(QStringLiteral("pbrSplash"));
    pbrSplash->setGeometry(Px(120), Px(3360), Px(5175), Px(375));
    pbrSplash->setRange(0, 100);
    pbrSplash->setValue(0);
    pbrSplash->setTextVisible(false);
    pbrSplash->setFocusPolicy(Qt::NoFocus);

    tmrSplash = new QTimer(this);
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    tmrSplash->setInterval(450);
    connect(tmrSplash, &QTimer::timeout, this, [this] { tmrSplash_Timer(); });

    // The form sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    Form_Load();
    tmrSplash->start();
}

void frmSplash::Form_Load() {
    // Version text, then the user's splash font on every control, keeping each one's size.
    lblProductName->setText(QString::fromStdString(g_.EditionInfo.Version()));
    lblProductName->adjustSize();
    QApplication::processEvents();
    if (!g_.SplashFont.Name.empty()) {
        const QString family = QString::fromStdString(g_.SplashFont.Name);
        for (QWidget* child : findChildren<QWidget*>()) {
            QFont f = child->font();
            f.setFamily(family);
            child->setFont(f);
        }
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

// No message loop runs during the start, so a change is painted at once; only the control that
// changed, not the artwork around it. The bar paints itself at once when the change shows.
void frmSplash::SetProgress(int value) { pbrSplash->setValue(value); }

void frmSplash::SetState(const QString& text) {
    lblState->setText(text);
    if (!closed_ && isVisible()) lblState->repaint();
}

void frmSplash::tmrSplash_Timer() {
    if (closed_) return;
    update();
    if (g_.SkinsMode && MoveProxyOffScreen) MoveProxyOffScreen();
    if (g_.MainLoaded) {
        Unload();
        g_.SplashClosed = true;
    }
}

void frmSplash::Unload() {
    closed_ = true;
    tmrSplash->stop();
    hide();
}

void frmSplash::keyPressEvent(QKeyEvent*) { Unload(); }

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        Unload();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::PaintArtwork(QPainter& painter) const {
    painter.fillRect(rect(), Qt::white);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0x1f, 0x3c, 0x88));
    band.setColorAt(1, QColor(0x5b, 0x8d, 0xd9));
    painter.fillRect(QRect(0, 0, width(), Px(2400)), band);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSizeF(26);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(Px(360), Px(300), width() - Px(720), Px(1200)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tallix Pro"));
    QFont sub(QStringLiteral("Tahoma"));
    sub.setPointSizeF(9.75);
    painter.setFont(sub);
    painter.drawText(QRect(Px(360), Px(1500), width() - Px(720), Px(600)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("calculator"));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Every repaint of a control on the artwork paints the artwork under it again: the artwork is
// laid out and drawn once, then copied.
void frmSplash::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (artwork_.isNull() || artwork_.devicePixelRatio() != ratio || artwork_.deviceIndependentSize() != size()) {
        artwork_ = QPixmap(size() * ratio);
        artwork_.setDevicePixelRatio(ratio);
        QPainter painter(&artwork_);
        PaintArtwork(painter);
    }
    // The paint event's region clips the copy.
    QPainter(this).drawPixmap(0, 0, artwork_);
}

}  // namespace tallixp
