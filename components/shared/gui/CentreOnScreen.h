#pragma once
// Places a top-level window in the middle of the screen's available area (the desktop without
// its panels), as a dialog without an owner is placed; plain windows get no place otherwise and
// the window manager puts them in a corner.
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace components {

inline void CentreOnScreen(QWidget& window) {
    // A window not sized yet takes the size its layout asks for, as showing it would.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    // Made now, the window knows its frame where the platform tells it before the window shows.
    window.winId();
    const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int width = window.width() + frame.left() + frame.right();
    const int height = window.height() + frame.top() + frame.bottom();
    window.move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2);
}

}  // namespace components
