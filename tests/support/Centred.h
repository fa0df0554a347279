#pragma once
// Checks that a shown top-level window stands in the middle of its screen's available area.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace tallix_test {

inline void ExpectCentredOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1)
        << window.objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " in " << area.width() << "x"
        << area.height();
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1)
        << window.objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " in " << area.width() << "x"
        << area.height();
}

// Shows the window and checks its place.
inline void ShowAndExpectCentred(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectCentredOnScreen(window);
}

}  // namespace tallix_test
