#pragma once
// The shipped pictures of the classic window's commands: <key>.png and <key>@2x.png of the
// program folder's Toolbar folder, for its toolbar keys and the menu items that have none.
#include <QIcon>
#include <string>

namespace tallixp {

// The picture of `key`; a null icon when neither file is there.
QIcon ToolbarPicture(const std::string& key);

// The picture key of a classic-window menu item that has a picture (its toolbar key where it
// has one); empty for the other items.
std::string MenuPictureKey(const std::string& item);

}  // namespace tallixp
