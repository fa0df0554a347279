#pragma once
// The event arguments of the number manager's controls: mouse buttons and shift
// keys as bit sets, places in twips.
#include <QMouseEvent>
#include <QRect>
#include <Qt>
#include <cstdint>

namespace tallixp {

inline int ButtonOf(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

inline int ShiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// Twips of the design to pixels (15 twips a pixel).
inline QRect Twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

// Places in twips, as the event arguments give them.
inline float TwipsOf(qreal pixels) { return static_cast<float>(pixels * 15); }

// Raises a mouse event (button, shift, x, y) of sender from a Qt event: a move reports every
// pressed button, a press or release the one that changed.
template <class Sender, class Signal>
void RaiseMouse(Sender* sender, Signal signal, const QMouseEvent* event, bool move) {
    (sender->*signal)(ButtonOf(move ? event->buttons() : event->button()), ShiftOf(event->modifiers()),
                      TwipsOf(event->position().x()), TwipsOf(event->position().y()));
}

}  // namespace tallixp
