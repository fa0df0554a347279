/*
 * Connects a surface control to a Qt widget in both directions. Mouse and key events are converted
 * to twips and numeric codes and handed to the control, whose events are then emitted as signals.
 * A property report first goes through Sync, where a derived widget applies it to itself, then
 * causes a repaint and only then reaches the host. Mouse events over a child and keys without
 * focus are not treated as the surface's own.
 */
#include "controls/imagectl/gui/SurfaceWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "controls/imagectl/gui/QtBridge.h"

namespace imagectl {

SurfaceWidget::SurfaceWidget(std::unique_ptr<SurfaceControl> surface, float widthTwips, float heightTwips,
                             QWidget* parent)
    : QWidget(parent), surface_(std::move(surface)) {
    surface_->AmbientFont = ToFontSpec(font());
    ControlEvents& ev = surface_->Events;
    ev.Click = [this] { emit Click(); };
    ev.DblClick = [this] { emit DblClick(); };
    ev.KeyDown = [this](std::int16_t& k, std::int16_t& s) { emit KeyDown(k, s); };
    ev.KeyPress = [this](std::int16_t& k) { emit KeyPress(k); };
    ev.KeyUp = [this](std::int16_t& k, std::int16_t& s) { emit KeyUp(k, s); };
    ev.MouseDown = [this](MouseArgs& a) { emit MouseDown(a); };
    ev.MouseMove = [this](MouseArgs& a) { emit MouseMove(a); };
    ev.MouseUp = [this](MouseArgs& a) { emit MouseUp(a); };
    ev.PropertyChanged = [this](const std::string& name) {
        Sync(name);
        update();
        emit PropertyChanged(QString::fromStdString(name));
    };
    resize(Px(widthTwips), Px(heightTwips));
    // Qt holds back the resize event of a hidden widget, so the control is told its size here
    // directly.
    SyncSize();
}

// The handlers capture this widget, so they are dropped before the control itself is destroyed.
SurfaceWidget::~SurfaceWidget() { surface_->Events = {}; }

bool SurfaceWidget::OwnEvent(QMouseEvent* event) {
    // What a child control passed on is not the surface's own; it goes on to the parent.
    if (childAt(event->position().toPoint()) == nullptr) return true;
    // Qt accepts mouse events by default; without this the event would end here.
    event->ignore();
    return false;
}

void SurfaceWidget::SyncSize() const {
    if (surface_->Width() != Twips(width()) || surface_->Height() != Twips(height()))
        surface_->Resize(Twips(width()), Twips(height()));
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SyncSize();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    // Comes before the report so that a handler reading the control's size sees the current one.
    SyncSize();
    if (!OwnEvent(event)) return;
    clickArmed_ = event->button() == Qt::LeftButton;
    surface_->MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers()), Twips(event->position().x()),
                       Twips(event->position().y()));
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    SyncSize();
    if (!OwnEvent(event)) return;
    // A move has no button of its own, so it reports all those held; press and release report the
    // one that changed.
    surface_->MouseMove(ButtonOf(event->buttons()), ShiftOf(event->modifiers()), Twips(event->position().x()),
                       Twips(event->position().y()));
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    SyncSize();
    if (!OwnEvent(event)) return;
    surface_->MouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers()), Twips(event->position().x()),
                     Twips(event->position().y()));
    // A click needs a left press followed by a left release inside the widget. It is worked out
    // after MouseUp, so Click is raised last.
    const bool click = clickArmed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    clickArmed_ = false;
    if (click) surface_->Click();
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!OwnEvent(event)) return;
    // The release after a double click then raises MouseUp without another Click.
    clickArmed_ = false;
    surface_->DblClick();
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    // Keys a focused child left unhandled travel up to this widget; they go to Qt's default
    // handling and are not reported.
    if (!hasFocus()) return QWidget::keyPressEvent(event);
    surface_->KeyDown(KeyCodeOf(event->key()), ShiftOf(event->modifiers()));
    const QString text = event->text();
    // KeyPress follows KeyDown and only for keys that produce text, so an arrow key raises KeyDown
    // alone. The limit keeps the character positive in 16 bits. It is taken from the Qt event, so
    // a KeyDown handler that alters its arguments does not change it.
    if (!text.isEmpty() && text.at(0).unicode() < 0x8000) surface_->KeyPress(static_cast<std::int16_t>(text.at(0).unicode()));
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!hasFocus()) return QWidget::keyReleaseEvent(event);
    // A held key makes Qt send repeated releases; dropping them leaves one KeyUp when it is really
    // let go, while the repeated presses still raise KeyDown.
    if (event->isAutoRepeat()) return;
    surface_->KeyUp(KeyCodeOf(event->key()), ShiftOf(event->modifiers()));
}

}  // namespace imagectl
