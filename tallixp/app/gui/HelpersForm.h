#pragma once
// Window-wide font change, shared by the main program's windows and the splash window.
#include <QString>

class QWidget;

namespace tallixp {

// Gives the window and every control in it the font family `fontName`, keeping each control's
// size and style. Controls that keep their own font are passed over silently.
void SetFormFont(QWidget* window, const QString& fontName);

}  // namespace tallixp
