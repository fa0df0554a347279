#include "tallixp/gui/frmSplash.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <cstring>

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

// The window's backing image while `painter` paints `w` into it at one device pixel a pixel.
QImage* BackingImage(const QWidget& w, QPainter& painter) {
    QBackingStore* store = w.window()->backingStore();
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!store || !device || device != store->paintDevice() || device->devType() != QInternal::Image ||
        w.devicePixelRatioF() != 1.0)
        return nullptr;
    return static_cast<QImage*>(device);
}

// The pixels a repaint covers are the same in both images.
bool SameIn(const QImage& now, const QImage& before, const QRegion& region) {
    if (now.size() != before.size() || now.format() != before.format() || now.depth() % 8 != 0) return false;
    const int bytes = now.depth() / 8;
    for (const QRect& r : region.intersected(QRect(QPoint(0, 0), now.size())))
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (std::memcmp(now.constScanLine(y) + r.left() * bytes, before.constScanLine(y) + r.left() * bytes,
                            static_cast<std::size_t>(r.width() * bytes)) != 0)
                return false;
    return true;
}

bool SameLook(const QStyleOption& a, const QStyleOption& b) {
    return a.rect == b.rect && a.state == b.state && a.direction == b.direction && a.palette == b.palette &&
           a.palette.resolveMask() == b.palette.resolveMask();
}

// One drawing of a control, kept with the option it was drawn with and the window's pixels it was
// drawn over. Drawn pixels depend only on those two, so a drawing with the same option over the
// same pixels is the kept one's pixels.
struct KeptDrawing {
    QStyleOptionProgressBar option;
    QImage under, drawn;
};

// Draws into `w` with `draw`, or copies a kept drawing back when `same` says its option matches
// and the pixels under the repaint are those it was drawn over; a drawing of the whole control is
// kept.
template <class Same, class Draw>
void DrawKept(const QWidget& w, QPainter& painter, const QRegion& region, KeptDrawing& kept,
              const QStyleOptionProgressBar& option, Same same, Draw draw) {
    QImage* surface = BackingImage(w, painter);
    const QRect area(w.mapTo(w.window(), QPoint(0, 0)), w.size());
    if (!surface || !surface->rect().contains(area)) return draw();
    const QImage under = surface->copy(area);
    if (!kept.drawn.isNull() && same(option, kept.option) && SameIn(under, kept.under, region)) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), kept.drawn);
        painter.restore();
        return;
    }
    draw();
    if (!region.contains(w.rect())) return;
    kept.option = option;
    kept.under = under;
    kept.drawn = surface->copy(area);
}

// The splash's bar. Fusion's rounded bar is costly and drawn at every step. The state line's
// rectangle overlaps the bar's top row, so each new state text draws the bar again for the same
// value: the whole bar's last drawing is copied back instead. The groove under the bar's value is
// the same at every step: its last drawing is copied back, and only the value is drawn.
class SplashBar : public QProgressBar {
public:
    explicit SplashBar(QWidget* parent) : QProgressBar(parent) {
        // The style itself when an application style sheet wraps it.
        if (QStyle* base = qApp->styleSheet().isEmpty() ? QStyleFactory::create(style()->name()) : nullptr) {
            auto* own = new Style(base);
            own->setParent(this);
            setStyle(own);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        QPainter painter(this);
        region_ = event->region();
        // QProgressBar repaints a new value only when it differs from the one it last painted: a
        // copy stands for the value last painted only.
        auto same = [this](const QStyleOptionProgressBar& a, const QStyleOptionProgressBar& b) {
            return SameLook(a, b) && a.minimum == b.minimum && a.maximum == b.maximum && a.progress == b.progress &&
                   b.progress == basePainted_ && a.text == b.text && a.textAlignment == b.textAlignment &&
                   a.textVisible == b.textVisible && a.invertedAppearance == b.invertedAppearance &&
                   a.bottomToTop == b.bottomToTop && font() == barFont_;
        };
        DrawKept(*this, painter, region_, bar_, option, same, [&] {
            painter.end();
            QProgressBar::paintEvent(event);
            basePainted_ = value();
            barFont_ = font();
        });
    }

private:
    class Style : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const override {
            auto* bar = dynamic_cast<const SplashBar*>(widget);
            auto* barOption = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
            if (element != CE_ProgressBarGroove || !bar || !barOption || barOption->rect != bar->rect())
                return QProxyStyle::drawControl(element, option, painter, widget);
            auto* self = const_cast<SplashBar*>(bar);
            DrawKept(*bar, *painter, self->region_, self->groove_, *barOption,
                     [](const QStyleOptionProgressBar& a, const QStyleOptionProgressBar& b) { return SameLook(a, b); },
                     [&] { QProxyStyle::drawControl(element, option, painter, widget); });
        }
    };

    QRegion region_;
    KeptDrawing bar_, groove_;
    int basePainted_ = -1;
    QFont barFont_;
};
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

    pbrSplash = new SplashBar(this);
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
