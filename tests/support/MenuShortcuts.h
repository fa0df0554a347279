#pragma once
// The items of a menu tree that show a key beside them, depth first, the key pressed on a widget
// as a user presses it, and the keys both main windows give where their tables differed.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <map>
#include <vector>

namespace tallix_test {

inline void ShortcutItems(QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) ShortcutItems(a->menu(), out);
        else if (!a->shortcut().isEmpty()) out.push_back(a);
    }
}

inline void PressShortcut(QWidget* on, const QAction* item) {
    const QKeyCombination k = item->shortcut()[0];
    QTest::keyClick(on, k.key(), k.keyboardModifiers());
}

// The classic window's keys, in both windows: Ctrl+P prints, Ctrl+Q shows the number's
// information, Ctrl+F5 runs a script function.
inline void ExpectTheClassicKeys(const std::vector<QAction*>& items) {
    std::map<QString, QString> keys;
    for (const QAction* a : items) keys[a->objectName()] = a->shortcut().toString();
    EXPECT_EQ(keys["mnuPrint"], "Ctrl+P");
    EXPECT_EQ(keys["mnuNumProperties"], "Ctrl+Q");
    EXPECT_EQ(keys["mnuRunScript"], "Ctrl+F5");
}

}  // namespace tallix_test
