#pragma once
// Moving top-level windows where the window system allows it.
#include <QWidget>
#include <functional>

namespace skinkit {

// Hands the move of a window to the window system, which follows the mouse until the button is
// released; false where it cannot.
using SystemMove = std::function<bool(QWidget&)>;
bool StartSystemMove(QWidget& window);

// Whether the program may place its top-level windows itself (not on Wayland).
bool ClientPlacesWindows();

}  // namespace skinkit
