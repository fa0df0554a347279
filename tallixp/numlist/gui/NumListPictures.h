#pragma once
// The pictures of the number list, drawn in one flat style: the tree's number, closed and open
// folder, and the six toolbar buttons by their keys.
#include <QIcon>
#include <QString>

namespace tallixp {

// By the tree's picture numbers: 2 number, 7 closed folder, 8 open folder.
QIcon NumListTreePicture(int image);
// "Del", "folder", "number", "ren", "edit", "update".
QIcon NumListToolbarPicture(const QString& key);

}  // namespace tallixp
