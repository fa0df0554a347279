#pragma once
// One owner-drawn menu item: what it shows (caption, shortcut, picture, flags), its size in the
// classic and the XP look, and the rectangle rule every drawing step goes through.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "winbridge/Trays.h"

namespace winbridge {

class Menu;
class System;
class MenuHost;

// A rectangle as the menus use it: right and bottom exclusive.
struct ItemRect {
    std::int32_t L = 0, T = 0, R = 0, B = 0;
    bool operator==(const ItemRect&) const = default;
};

// Keeps `rect` from starting left of or above `item`, and from being larger than it. The sizes
// compared are those the rectangle came in with, so one that is not larger keeps its right and
// bottom edges even beyond the item's.
void ClampToItemRect(ItemRect& rect, const ItemRect& item);

// a * b / c rounded to the nearest, halves away from zero; -1 when c is 0.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// Draw actions and item states of a draw request.
inline constexpr std::uint32_t ODA_DRAWENTIRE = 0x1;
inline constexpr std::uint32_t ODA_SELECT = 0x2;
inline constexpr std::uint32_t ODS_SELECTED = 0x1;
inline constexpr std::uint32_t ODS_DISABLED = 0x4;
inline constexpr std::uint32_t ODS_CHECKED = 0x8;
inline constexpr std::uint32_t ODS_NOACCEL = 0x100;

// The window commands that bring a picture of their own to a window-menu item.
inline constexpr std::int32_t SC_MOVE = 0xF010;
inline constexpr std::int32_t SC_MINIMIZE = 0xF020;
inline constexpr std::int32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::int32_t SC_NEXTWINDOW = 0xF040;
inline constexpr std::int32_t SC_PREVWINDOW = 0xF050;
inline constexpr std::int32_t SC_CLOSE = 0xF060;
inline constexpr std::int32_t SC_RESTORE = 0xF120;
// The key of the picture of a window command in the glyph list, empty for none.
std::string CommandPictureKey(std::int32_t itemIdentifier);

struct DrawRequest {
    std::uint32_t Action = ODA_DRAWENTIRE;
    std::uint32_t State = 0;
    std::int32_t ItemIdentifier = 0;  // the item's command; window commands get pictures
    std::int32_t ItemData = -1;       // the record's ItemID
    ItemRect Item;
};

// Action exactly "draw entire" or "select", with the selected state.
bool Selected(const DrawRequest& r);
bool DrawEntire(const DrawRequest& r);
bool Checked(const DrawRequest& r);

struct TextSize {
    std::int32_t Width = 0, Height = 0;
    bool operator==(const TextSize&) const = default;
};

// A font as the items ask for it: a face, a height in pixels (negative: character height) and a
// weight (400 normal, 700 bold).
struct FontSpec {
    std::string Face;
    std::int32_t Height = 0;
    std::int32_t Weight = 400;
    bool operator==(const FontSpec&) const = default;
};

// A menu command of the client's form: its caption and its check state.
class MenuControl {
public:
    virtual ~MenuControl();
    // False for anything that is not a menu command of a form.
    virtual bool IsMenuControl() const { return true; }
    virtual std::string Caption() const = 0;
    virtual void SetChecked(bool value) = 0;
};

class OwnerDrawnMenu {
public:
    OwnerDrawnMenu() = default;
    ~OwnerDrawnMenu();
    OwnerDrawnMenu(const OwnerDrawnMenu&) = delete;
    OwnerDrawnMenu& operator=(const OwnerDrawnMenu&) = delete;

    std::int32_t ItemID() const { return itemID_; }
    void ItemID(std::int32_t v) { itemID_ = v; }
    const std::shared_ptr<MenuControl>& FormMenu() const { return formMenu_; }
    void FormMenu(std::shared_ptr<MenuControl> v) { formMenu_ = std::move(v); }
    Picture ImageHandle() const { return imageHandle_; }
    void ImageHandle(Picture v) { imageHandle_ = v; }
    const std::string& ShortcutText() const { return shortcutText_; }
    void ShortcutText(std::string v) { shortcutText_ = std::move(v); }
    bool IsDefault() const { return isDefault_; }
    void IsDefault(bool v) { isDefault_ = v; }
    bool IsSystemMenu() const { return isSystemMenu_; }
    void IsSystemMenu(bool v) { isSystemMenu_ = v; }
    bool HasSubMenu() const { return hasSubMenu_; }
    void HasSubMenu(bool v) { hasSubMenu_ = v; }
    bool IsSeparator() const { return isSeparator_; }
    void IsSeparator(bool v) { isSeparator_ = v; }
    const std::string& CaptionText() const { return captionText_; }
    void CaptionText(std::string v) { captionText_ = std::move(v); }
    void StoredCaption(std::string v) { storedCaption_ = std::move(v); }
    bool IsSideBar() const { return isSideBar_; }
    void IsSideBar(bool v) { isSideBar_ = v; }
    std::intptr_t OwnerWindowHandle() const { return ownerWindowHandle_; }
    void OwnerWindowHandle(std::intptr_t v) { ownerWindowHandle_ = v; }
    std::int32_t ItemTheme() const { return itemTheme_; }
    void ItemTheme(std::int32_t v) { itemTheme_ = v; }
    std::shared_ptr<winbridge::System> ParentSystem() const { return parentSystem_.lock(); }
    void ParentSystem(const std::shared_ptr<winbridge::System>& v) { parentSystem_ = v; }
    std::shared_ptr<Menu> ParentMenu() const { return parentMenu_.lock(); }
    void ParentMenu(const std::shared_ptr<Menu>& v) { parentMenu_ = v; }

    // The control's current caption when the item stands for one, otherwise the stored caption.
    std::string Caption() const;
    // The face of the owner window's font at 8 points, bold for the default item; made on the
    // first call and kept, so a later change of the default item keeps the font.
    const FontSpec& MenuFont(const MenuHost& host);
    // The small font of separator captions.
    static FontSpec SeparatorFont();

    // Width and height for a measure request, in the look of ItemTheme.
    TextSize MeasureItem(const MenuHost& host);
    // The common size of the entries of the owner window's window menu.
    TextSize MeasureSystemMenuItem(const MenuHost& host);

private:
    static std::string MeasuredText(const std::string& caption, const std::string& shortcut, std::int32_t theme);

    std::int32_t itemID_ = 0;
    std::shared_ptr<MenuControl> formMenu_;
    Picture imageHandle_ = 0;
    std::string shortcutText_;
    bool isDefault_ = false;
    bool isSystemMenu_ = false;
    bool hasSubMenu_ = false;
    bool isSeparator_ = false;
    std::string captionText_;
    bool isSideBar_ = false;
    std::intptr_t ownerWindowHandle_ = 0;
    bool haveMenuFont_ = false;
    FontSpec menuFont_;
    std::string storedCaption_;
    std::int32_t itemTheme_ = 0;
    std::weak_ptr<winbridge::System> parentSystem_;
    std::weak_ptr<Menu> parentMenu_;
};

// The parts of an item text: the caption before the first Tab and the shortcut after it; a
// text without a caption before a Tab is the caption as a whole, trimmed, without a shortcut.
struct ItemTextParts {
    std::string Caption;
    std::string Shortcut;
};
ItemTextParts SplitItemText(const std::string& text);

}  // namespace winbridge
