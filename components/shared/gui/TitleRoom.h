#pragma once
// The width a window needs for its whole title in the title bar: the title's text in the title
// bar's font (taken as the window's font in bold) and the room of the icon and the buttons.
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace components {

inline int TitleRoom(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    // The icon, the close button and the margins of a typical title bar.
    constexpr int kFrameRoom = 120;
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kFrameRoom;
}

}  // namespace components
