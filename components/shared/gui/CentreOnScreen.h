#pragma once
// Places a top-level window in the middle of the screen's available area (the desktop without
// its panels), as a dialog without an owner is placed, or in the middle of its owner; plain
// windows get no place otherwise and the window manager puts them in a corner.
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace components {

// The window's outer size (with its frame), its size fixed as showing it would fix it.
inline QSize OuterSize(QWidget& window) {
    // A window not sized yet takes the size its layout asks for, as showing it would.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    // Made now, the window knows its frame where the platform tells it before the window shows.
    window.winId();
    const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    return {window.width() + frame.left() + frame.right(), window.height() + frame.top() + frame.bottom()};
}

inline void CentreOnScreen(QWidget& window) {
    const QSize outer = OuterSize(window);
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window.move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

// Places a window over the middle of its owner's frame, kept on the owner's screen; a hidden
// owner gives the middle of the screen.
inline void CentreOnOwner(QWidget& window, const QWidget& ownerWidget) {
    const QWidget& owner = *ownerWidget.window();
    if (!owner.isVisible()) return CentreOnScreen(window);
    const QSize outer = OuterSize(window);
    const QRect over = owner.frameGeometry();
    QRect place(QPoint(over.center().x() - outer.width() / 2, over.center().y() - outer.height() / 2), outer);
    if (const QScreen* screen = owner.screen()) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - outer.width())));
        place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - outer.height())));
    }
    window.move(place.topLeft());
}

}  // namespace components
