/*
 * Wraps a QWidget as the library's window object: it answers questions about the window, reports
 * input to a listener, and animates or restyles the widget. Install and Remove work as a pair on
 * two filter slots, one for the form, which also arms the themed menus, and one on the whole
 * application for mouse and menu keys. The widget is not owned and may die first, so the methods
 * test the pointer before they use it. Animations run on their own after Animate returns and clean
 * up in a shared finishing step.
 */
#include "winbridge/gui/QtWindowObject.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <atomic>
#include <cmath>

#include "winbridge/gui/QtMenuHost.h"

namespace winbridge::gui {

namespace {

// Counted by FilterBase's constructor and destructor, so LiveFilters shows whether each Install
// was matched by a Remove.
std::atomic<int> liveFilters{0};

// Whether a widget belongs to the form: the form itself, a child, or a popup opened from it.
bool BelongsTo(QObject* receiver, const QWidget* form) {
    // parentWidget also crosses window borders, so a popup menu parented inside the form is found.
    // A receiver that is not a widget gives false.
    for (auto* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget())
        if (w == form) return true;
    return false;
}

class FilterBase : public QObject {
public:
    FilterBase() { ++liveFilters; }
    ~FilterBase() override { --liveFilters; }
};

// In place of the form's window procedure: the menus of the form attach here.
class FormWindowFilter : public FilterBase {
public:
    explicit FormWindowFilter(FormListener&) {}
};

// In place of the thread hooks: mouse activity and keys pressed in the form's popup menus.
class HooksFilter : public FilterBase {
public:
    // The listener is held by reference and must outlive the filter; the form may go first, after
    // which events are ignored.
    HooksFilter(FormListener& listener, QWidget* form) : listener_(listener), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                if (form_ && BelongsTo(watched, form_)) listener_.MouseActivity();
                break;
            case QEvent::KeyPress:
                if (form_ && qobject_cast<QMenu*>(watched) && BelongsTo(watched, form_)) listener_.MenuKeyDown();
                break;
            default: break;
        }
        // Events are only watched, so each one goes on to its receiver.
        return false;
    }

private:
    FormListener& listener_;
    QPointer<QWidget> form_;
};

std::size_t Slot(FormFilter kind) { return kind == FormFilter::Form ? 0 : 1; }

}  // namespace

QEvent::Type TrayMessageEvent::EventType() {
    // Registered once, on the first call; later calls return the same number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QtWindowObject::QtWindowObject(QWidget* widget) : widget_(widget) {}

// The hooks filter sits on the application and has no parent, so without this it would go on
// calling the listener.
QtWindowObject::~QtWindowObject() {
    Remove(FormFilter::Form);
    Remove(FormFilter::Hooks);
}

MenuHost* QtWindowObject::Menus() { return QtMenus(); }

QtMenuHost* QtWindowObject::QtMenus() {
    // Made on first use and for the top-level window, so a control gets a host for its form.
    // Remove only disarms it, and a later Install uses it again.
    if (!menus_ && widget_) menus_ = std::make_unique<QtMenuHost>(widget_->window());
    return menus_.get();
}

int QtWindowObject::LiveFilters() { return liveFilters.load(); }

bool QtWindowObject::IsForm() const { return widget_ && (widget_->isWindow() || IsMDIChild()); }

WindowHandle QtWindowObject::Handle() const {
    if (!widget_) return 0;
    // Only a window gives its native id, because winId would turn a child into a native window. A
    // child is identified by its address, which is no handle for platform calls.
    if (widget_->isWindow()) return static_cast<WindowHandle>(widget_->winId());
    return reinterpret_cast<WindowHandle>(widget_.data());
}

WindowHandle QtWindowObject::RootHandle() const {
    if (!widget_) return 0;
    return static_cast<WindowHandle>(widget_->window()->winId());
}

bool QtWindowObject::IsMDIParent() const {
    if (!widget_) return false;
    if (qobject_cast<QMdiArea*>(widget_)) return true;
    auto* main = qobject_cast<QMainWindow*>(widget_);
    // Only an area that is itself the central widget counts, not one nested deeper.
    return main && qobject_cast<QMdiArea*>(main->centralWidget());
}

bool QtWindowObject::IsMDIChild() const {
    return widget_ && qobject_cast<QMdiSubWindow*>(widget_->parentWidget()) != nullptr;
}

std::string QtWindowObject::Name() const { return widget_ ? widget_->objectName().toStdString() : std::string(); }

ScreenRect QtWindowObject::Rect() const {
    if (!widget_) return {};
    // The client area without the window frame; right and bottom lie just past the last pixel. A
    // 200 by 30 widget at (100, 50) gives 100, 50, 300, 80.
    const QPoint p = widget_->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y(), p.x() + widget_->width(), p.y() + widget_->height()};
}

void QtWindowObject::Install(FormFilter kind, FormListener& listener) {
    auto& slot = filters_[Slot(kind)];
    // A second Install of the same kind is ignored, so the first listener stays until Remove.
    if (slot || !widget_) return;
    if (kind == FormFilter::Form) {
        slot = new FormWindowFilter(listener);
        widget_->installEventFilter(slot);
        if (QtMenuHost* menus = QtMenus()) menus->Arm();
    } else {
        slot = new HooksFilter(listener, widget_);
        // Installed on the application because events of child widgets and popup menus do not pass
        // through a filter on the form.
        qApp->installEventFilter(slot);
    }
}

void QtWindowObject::Remove(FormFilter kind) {
    auto& slot = filters_[Slot(kind)];
    if (!slot) return;
    if (kind == FormFilter::Form && widget_) widget_->removeEventFilter(slot);
    if (kind == FormFilter::Form && menus_) menus_->Disarm();
    // The application may already be gone when a late destructor gets here.
    if (kind == FormFilter::Hooks && qApp) qApp->removeEventFilter(slot);
    delete slot.data();
    slot = nullptr;
}

QRect AnimationMask(std::uint32_t flags, double progress, int w, int h) {
    using namespace winbridge::animation;
    double p = std::clamp(progress, 0.0, 1.0);
    // Hiding runs the showing backwards: at progress 0.25 the visible share is 0.75.
    if (flags & kHide) p = 1.0 - p;
    const int sw = static_cast<int>(std::lround(w * p));
    const int sh = static_cast<int>(std::lround(h * p));
    // Centre wins over the directions: 200 by 100 at 0.25 gives a 50 by 25 rectangle at (75, 37).
    if (flags & kCenter) return QRect((w - sw) / 2, (h - sh) / 2, sw, sh);
    // Showing from the right keeps the right edge; hiding towards the left keeps the left one.
    const bool hide = (flags & kHide) != 0;
    int x = 0, y = 0, cw = w, ch = h;
    if (flags & (kHorizontalPositive | kHorizontalNegative)) {
        cw = sw;
        // With width 200 at progress 0.25, showing in the negative direction gives x 150 and width
        // 50; hiding in it gives x 0 and width 150. Hiding in the positive direction gives x 50
        // and width 150.
        if (((flags & kHorizontalNegative) != 0) != hide) x = w - sw;
    }
    if (flags & (kVerticalPositive | kVerticalNegative)) {
        ch = sh;
        if (((flags & kVerticalNegative) != 0) != hide) y = h - sh;
    }
    return QRect(x, y, cw, ch);
}

void QtWindowObject::Animate(std::uint32_t flags, std::int32_t milliseconds) {
    using namespace winbridge::animation;
    if (!widget_) return;
    QWidget* w = widget_;
    const bool hide = (flags & kHide) != 0;
    if (!hide) {
        w->show();
        if (flags & kActivate) w->activateWindow();
    } else if (!w->isVisible()) {
        return;
    }
    const int duration = std::max(0, milliseconds);
    // Clears the mask and opacity before hiding, so the next show is not cut or faded. The guarded
    // pointer covers a widget deleted meanwhile.
    auto finish = [w = QPointer<QWidget>(w), hide] {
        if (!w) return;
        w->clearMask();
        if (w->isWindow()) w->setWindowOpacity(1.0);
        if (hide) w->hide();
    };
    // Zero or negative time skips the animation but still shows or hides.
    if (duration == 0) {
        finish();
        return;
    }
    // Blend takes precedence; direction and centre flags are not looked at here.
    if (flags & kBlend) {
        auto* a = new QPropertyAnimation(w->window(), "windowOpacity", w);
        a->setDuration(duration);
        a->setStartValue(hide ? 1.0 : 0.0);
        a->setEndValue(hide ? 0.0 : 1.0);
        QObject::connect(a, &QAbstractAnimation::finished, w, finish);
        a->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    auto* a = new QVariantAnimation(w);
    a->setDuration(duration);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    // The size is read at each step, so a resize during the run is followed.
    QObject::connect(a, &QVariantAnimation::valueChanged, w, [w = QPointer<QWidget>(w), flags](const QVariant& v) {
        if (w) w->setMask(QRegion(AnimationMask(flags, v.toDouble(), w->width(), w->height())));
    });
    QObject::connect(a, &QAbstractAnimation::finished, w, finish);
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void QtWindowObject::SetOpacity(std::uint8_t alpha) {
    if (widget_) widget_->window()->setWindowOpacity(alpha / 255.0);
}

void QtWindowObject::SetStaysOnTop(bool onTop) {
    if (!widget_) return;
    QWidget* w = widget_->window();
    // Leaves early when nothing changes, which spares a shown window the hide and show below.
    if (bool(w->windowFlags() & Qt::WindowStaysOnTopHint) == onTop) return;
    const bool visible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing the flag hides a shown window; it comes back where it was.
    if (visible) w->show();
}

void QtWindowObject::TrayMessage(std::uint32_t callbackMessage, std::uint32_t mouseMessage) {
    // Posted, not sent: the call returns before the widget handles it, and Qt's queue owns the
    // event.
    if (widget_) QCoreApplication::postEvent(widget_, new TrayMessageEvent(callbackMessage, mouseMessage));
}

QString ClassNameOf(const QWidget* window) {
    return window ? QString::fromLatin1(window->metaObject()->className()) : QString();
}

}  // namespace winbridge::gui
