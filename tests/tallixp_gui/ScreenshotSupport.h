#pragma once
// Window pictures of the screenshot tests: saved to the build folder's screenshots, and checked to
// show more than a blank surface.
#include <gtest/gtest.h>

#include <QImage>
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

}  // namespace tallixp_test
