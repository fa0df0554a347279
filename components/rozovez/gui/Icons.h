#pragma once
// The graph builder's toolbar and tree pictures, drawn in the suite's flat style.
#include <QIcon>
#include <QString>

namespace rozovez {

// Toolbar keys: "construct", "New", "Open", "Save", "Copy", "Del", "Cut", "Go", "Stop", "Cancel".
QIcon ToolbarIcon(const QString& key);
// Tree images: 1 a graph, 2 a 2D field, 3 a 3D field.
QIcon TreeIcon(int image);

}  // namespace rozovez
