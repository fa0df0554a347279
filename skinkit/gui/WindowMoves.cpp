/*
 * Hands window moves to the window system and tells by Qt's platform name whether programs may
 * place windows.
 */
#include "skinkit/gui/WindowMoves.h"

#include <QGuiApplication>
#include <QWindow>

namespace skinkit {

bool StartSystemMove(QWidget& window) {
    // The handle is null until the top-level widget has a native window, and the move is then
    // refused.
    QWindow* handle = window.window()->windowHandle();
    return handle && handle->startSystemMove();
}

bool ClientPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace skinkit
