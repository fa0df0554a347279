#pragma once
// Window pictures of the screenshot tests: saved to the build folder's screenshots, and checked to
// show more than a blank surface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>

#include "support/Screenshot.h"

namespace tallixp_test {

using tallix_test::DistinctColours;
using tallix_test::LightPixels;
using tallix_test::ScreenshotFolder;

// Shows the window, saves its picture under `name` and hides it again.
inline void Shoot(QWidget& window, const std::string& name) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(150);
    EXPECT_GT(DistinctColours(tallix_test::SavedShot(window, name)), 8u) << name;
    window.hide();
}

// A dark desktop theme while the object lives; the palette before it comes back after.
class DarkDesktop {
public:
    DarkDesktop() : before_(QApplication::palette()), dark_(QColor(53, 53, 53), QColor(40, 40, 40)) {  // button, window
        dark_.setColor(QPalette::WindowText, Qt::white);
        dark_.setColor(QPalette::ButtonText, Qt::white);
        dark_.setColor(QPalette::Base, QColor(30, 30, 30));
        dark_.setColor(QPalette::Text, Qt::white);
        QApplication::setPalette(dark_);
    }
    ~DarkDesktop() { QApplication::setPalette(before_); }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;
    const QPalette& Palette() const { return dark_; }

private:
    QPalette before_, dark_;
};

}  // namespace tallixp_test
