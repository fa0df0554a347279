#pragma once
// Saves a window's picture as build/screenshots/<name>.png.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

namespace tallix_test {

inline bool SaveScreenshot(QWidget& window, const std::string& name) {
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    return window.grab().toImage().save(QString::fromStdString((out / (name + ".png")).string()));
}

}  // namespace tallix_test
