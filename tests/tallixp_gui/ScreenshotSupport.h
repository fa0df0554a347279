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
#include <set>
#include <string>

namespace tallixp_test {

inline std::size_t DistinctColours(const QImage& shot) {
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) colours.insert(shot.pixel(x, y));
    return colours.size();
}

inline std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    return out;
}

// Shows the window, saves its picture under `name` and hides it again.
inline void Shoot(QWidget& window, const std::string& name) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(150);
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((ScreenshotFolder() / name).string())));
    EXPECT_GT(DistinctColours(shot), 8u) << name;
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

// How many pixels of `area` are lighter than `lightness`: text drawn light on a dark ground.
inline int LightPixels(const QImage& shot, const QRect& area, int lightness = 180) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += shot.pixelColor(x, y).lightness() > lightness;
    return n;
}

}  // namespace tallixp_test
