#pragma once
// Menu captions from the language table, the same in both main windows: the main menu by key
// paths ("3,7,5") and the pop-ups by item number.
#include <QString>
#include <map>
#include <string>
#include <vector>

class QAction;

namespace commonkit {
class MenuItem;
}

namespace tallixp {

// The item a main-menu key names: "a" a top-level menu, "a,b" an item (the first two numbers
// decide), "3,6,c" and "3,7,c" an item of the plug-ins and components submenus. Each part counts
// by its leading digits (none: 0); empty when a part is not a whole number.
std::string MenuCaptionKey(const std::string& key);

// Every pair of `section` whose key names an item of `items` (keys as MenuCaptionKey gives them)
// gives it its caption; separators and keys of no item are passed over. Top-level menus (keys of
// one number) get `topSuffix` after the caption.
void ApplyMainMenuCaptions(const commonkit::MenuItem& section, const std::map<std::string, QAction*>& items,
                           const QString& topSuffix = {});
// The pairs of a pop-up's section: the key read as a number chooses the item of `items`.
void ApplyPopupCaptions(const commonkit::MenuItem& section, const std::vector<QAction*>& items);

}  // namespace tallixp
