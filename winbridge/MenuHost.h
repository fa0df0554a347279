#pragma once
// The menus of one form as the themed menus reach them: the window system's side of Menu. The Qt
// side (gui/) supplies it for a widget with a menu bar; tests supply their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "winbridge/OwnerDrawnMenu.h"

namespace winbridge {

class MenuHost {
public:
    virtual ~MenuHost();

    // From now on every popup of the form's menu bar is themed by `menu` as it opens.
    virtual void Attach(const std::shared_ptr<Menu>& menu) = 0;
    // Converts the first item not yet converted, depth first from the menu bar's popups (each
    // item before its submenu, the bar's own items never), whose caption matches the control's
    // (Menu::ConvertItem decides); false when none does.
    virtual bool ConvertByControl(Menu& menu, const std::shared_ptr<MenuControl>& control, Picture image,
                                  bool separator, bool sideBar) = 0;
    // The close command of the form's window menu and the window's close button.
    virtual void SetCloseButtonEnabled(bool enabled) = 0;
    // The raw texts (caption, Tab, shortcut) of the form's window menu; empty where it has none.
    virtual std::vector<std::string> WindowMenuTexts() const = 0;

    // What the desktop offers and how the form's texts measure.
    virtual bool FlatMenus() const = 0;
    virtual bool XPOrLater() const { return true; }
    // Access keys always underlined.
    virtual bool KeyboardCues() const { return false; }
    virtual std::string OwnerFontFace() const = 0;
    virtual std::int32_t OwnerDpi() const { return 96; }
    // Width and height in whole pixels of one line of text in the font.
    virtual TextSize MeasureText(const FontSpec& font, const std::string& text) const = 0;
    // Two captions, trimmed of spaces, equal without regard to letter case.
    virtual bool SameCaption(const std::string& a, const std::string& b) const { return SameCaptionAscii(a, b); }
    static bool SameCaptionAscii(const std::string& a, const std::string& b);
    // The picture of a window command ("close", "maximize", ...; see CommandPictureKey).
    virtual Picture GlyphPicture(const std::string& key) const = 0;
};

}  // namespace winbridge
