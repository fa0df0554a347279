#pragma once
// Switches the pages of a window: every child whose name begins with "frx" is hidden, and the
// one called name is shown.
#include <QString>

class QWidget;

namespace fracto {

void ShowFrame(const QString& name, QWidget& window);

}  // namespace fracto
