#pragma once
// The menus of the two main windows, the classic window and the skinned window's menu, as one
// table: the same items in the same places, each under the name its window gives it.

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>

class QAction;
class QMenu;

namespace tallixp {

enum class MenuRowKind { Menu, Item, Separator, End };

// Which window a row is in.
enum MenuWindows : unsigned { kClassicMenus = 1, kSkinnedMenus = 2, kBothMenus = 3 };

struct MainMenuRow {
    MenuRowKind kind;
    const char* key;      // caption key of the language table's menu section; nullptr: none
    const char* classic;  // name in the classic window (nullptr: an unnamed separator)
    const char* skinned;  // name in the skinned window's menu
    const char* caption = nullptr;   // design caption (the language table replaces it)
    const char* shortcut = nullptr;
    const char* skinnedCaption = nullptr;   // nullptr: as caption
    const char* skinnedShortcut = nullptr;  // nullptr: as shortcut; "": none
    unsigned windows = kBothMenus;

    const char* Name(MenuWindows w) const { return w == kClassicMenus ? classic : skinned; }
    const char* Caption(MenuWindows w) const {
        return w == kSkinnedMenus && skinnedCaption ? skinnedCaption : caption;
    }
    const char* Shortcut(MenuWindows w) const {
        if (w != kSkinnedMenus || !skinnedShortcut) return shortcut;
        return *skinnedShortcut ? skinnedShortcut : nullptr;
    }
};

// The five menus of the bar, depth first: a Menu row opens a menu that its End row closes.
std::span<const MainMenuRow> MainMenuRows();
// The items of the memory-cell pop-up and of the variable button's pop-up.
std::span<const MainMenuRow> MemListsMenuRows();
std::span<const MainMenuRow> VarAddMenuRows();

// How a window makes its menus and items; `parent` is null for a menu of the bar.
struct MenuMaker {
    std::function<QMenu*(QMenu* parent, const MainMenuRow& row)> menu;
    std::function<QAction*(QMenu* menu, const MainMenuRow& row)> item;
};
// Builds the bar's menus of one window below `root` (null: the window's bar) and keeps each
// row's action under its caption key.
void BuildMainMenus(MenuWindows window, QMenu* root, const MenuMaker& make,
                    std::map<std::string, QAction*>& captionKeys);

}  // namespace tallixp
