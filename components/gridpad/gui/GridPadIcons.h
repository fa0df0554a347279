#pragma once
// gridpad's pictures, drawn as the components' flat tiles: the program, the tree's nodes
// (1 a table, 2 the closed root, 3 the open root) and the toolbar keys by name.
#include <QIcon>

namespace gridpad {

QIcon ProgramIcon();
QIcon TreeIcon(int image);
QIcon ToolbarIcon(const char* key);

}  // namespace gridpad
