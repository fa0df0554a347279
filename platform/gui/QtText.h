#pragma once
// Text between the logic code (UTF-8 std::string) and Qt (QString), converted in one place.
#include <QString>
#include <string>

namespace platform {

inline QString toQt(const std::string& text) { return QString::fromStdString(text); }
inline std::string fromQt(const QString& text) { return text.toStdString(); }

}  // namespace platform
