#pragma once
// The room a button's caption needs, and a button grown to it.
#include <QPushButton>
#include <QStyle>
#include <initializer_list>
#include <vector>

namespace components {

// The width the button's text needs inside its frame.
inline int ButtonTextRoom(const QPushButton& button) {
    return button.fontMetrics().horizontalAdvance(button.text()) +
           2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
}

// Widens the button to the room its text needs, keeping its right edge; a wide enough one stays.
inline void WidenToText(QPushButton& button) {
    const int need = ButtonTextRoom(button);
    if (need <= button.width()) return;
    const QRect g = button.geometry();
    button.setGeometry(g.right() + 1 - need, g.y(), need, g.height());
}

// Widens the buttons of a row, given left to right, to their texts: the last keeps its right edge,
// and each one before it moves left, by the gap it had, where the one after it grew into it.
inline void WidenRowToText(std::initializer_list<QPushButton*> row) {
    const std::vector<QPushButton*> buttons(row);
    std::vector<int> gaps(buttons.size(), 0);
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i) gaps[i] = buttons[i + 1]->x() - buttons[i]->geometry().right() - 1;
    for (std::size_t i = buttons.size(); i-- > 0;) {
        QPushButton& b = *buttons[i];
        WidenToText(b);
        if (i + 1 == buttons.size()) continue;
        const int limit = buttons[i + 1]->x() - gaps[i];
        if (b.geometry().right() + 1 > limit) b.move(limit - b.width(), b.y());
    }
}

}  // namespace components
