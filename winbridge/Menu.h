#pragma once
// The themed menus of one Window: the classic look (theme 0) or the XP look (theme 1), with
// pictures, check marks, separators with captions and a side bar. It keeps one OwnerDrawnMenu
// record per converted item, answers measure and draw requests from them, and keeps how the
// user is moving through an open menu (by mouse or by keyboard).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winbridge/Enums.h"
#include "winbridge/KeyedCollection.h"
#include "winbridge/MenuPaintPlan.h"
#include "winbridge/OwnerDrawnMenu.h"
#include "winbridge/SystemChild.h"

namespace winbridge {

class Window;
class MenuHost;
struct WindowPos;

// A platform menu item as the conversion reads it.
struct MenuItemInfo {
    std::string Text;  // caption, Tab, shortcut
    bool Separator = false;
    bool Default = false;
    bool HasSubMenu = false;
};

// What a draw request paints: the item's steps, and whether the menu window gets the XP frame.
struct ItemPaint {
    std::shared_ptr<OwnerDrawnMenu> Item;  // null: no record, nothing painted
    std::vector<PaintStep> Steps;
    std::uint32_t State = 0;  // the request's state as it goes back (ODS_NOACCEL cleared with cues)
    std::int32_t Theme = 0;
    bool FrameWindow = false;
};

class Menu : public SystemChild, public std::enable_shared_from_this<Menu> {
public:
    Menu() = default;
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    std::shared_ptr<winbridge::Window> ParentWindow() const { return parent_.lock(); }

    // ---- members of the client ----
    // True turns the control's item into a separator that shows its caption.
    void MenuSeperator(const std::shared_ptr<MenuControl>& FormSeperatorMenu, bool value);
    void BitmapImage(const std::shared_ptr<MenuControl>& FormMenu, Picture picture);
    void Checked(const std::shared_ptr<MenuControl>& FormMenu, bool value, Picture CheckedBitmap = 0);
    void Include(const std::shared_ptr<MenuControl>& FormMenu, bool value);
    // A real toggle: false disables the window's close command and button, true enables them again.
    void SystemCloseButtonEnabled(bool value);
    void SideBar(const std::shared_ptr<MenuControl>& FormMenu, bool value);
    MENU_THEME Theme();
    void Theme(MENU_THEME value);
    bool MonochromeDisable() const { return monochromeDisable_; }
    void MonochromeDisable(bool value) { monochromeDisable_ = value; }
    void SetCustomMenuBackGround(std::int16_t Red, std::int16_t Green, std::int16_t Blue);
    std::int32_t CustomMenuBackGround() const { return customBackground_; }

    // ---- for the rest of the library ----
    bool MouseNavigation() const { return mouseNavigation_; }
    void SetMouseNavigation(bool value) { mouseNavigation_ = value; }
    bool KeyboardNavigation() const { return keyboardNavigation_; }
    void SetKeyboardNavigation(bool value) { keyboardNavigation_ = value; }

    // The form's menus through its window; null before Init or where there are none.
    MenuHost* Host() const;
    // Makes a record for a platform item when it is eligible: always when taken over from a
    // popup, otherwise when its caption matches the control's (trimmed, without regard to
    // letter case). Gives the record's ItemID, or nothing.
    std::optional<std::int32_t> ConvertItem(const MenuItemInfo& item, const std::shared_ptr<MenuControl>& control,
                                            Picture image, bool separator, bool sideBar, bool byPopup,
                                            bool windowMenu);
    bool ItemExists(std::int32_t id) const;
    std::shared_ptr<OwnerDrawnMenu> Item(std::int32_t id) const;
    std::size_t ItemCount() const { return items_.Count(); }
    // Size of the item whose record has this ItemID; nothing without a record.
    std::optional<TextSize> MeasureMenuItem(std::int32_t itemData);
    // The paint of a draw request. popupHeight: the heights of the popup's items together.
    ItemPaint DrawMenuItem(const DrawRequest& request, std::int32_t popupHeight = 0);
    // A proposed menu-window position: grown by a pixel each way, its place remembered.
    void TrackMenuWindowPos(WindowPos& pos);
    std::int32_t LastMenuX() const { return lastMenuX_; }
    std::int32_t LastMenuY() const { return lastMenuY_; }

private:
    friend class Window;
    void ApplyToFormMenu(const std::shared_ptr<MenuControl>& control, Picture picture, bool separator, bool sideBar);
    std::int32_t Resolve(std::int32_t value) const;

    KeyedCollection<OwnerDrawnMenu> items_;
    bool keyboardNavigation_ = false;
    std::weak_ptr<winbridge::Window> parent_;
    std::int32_t theme_ = -1;
    bool mouseNavigation_ = false;
    bool monochromeDisable_ = false;
    std::int32_t customBackground_ = 0;
    std::int32_t lastMenuX_ = 0;
    std::int32_t lastMenuY_ = 0;
};

}  // namespace winbridge
