/*
 * Measures an owner-drawn menu item and supplies the helpers its drawing relies on: clamping,
 * rounding, state tests and picture keys. MeasureItem pads the caption and shortcut with spaces,
 * has the host measure them in the cached menu font, and then replaces parts of that size for
 * separators, side bars and window-menu items. For the last of these, the texts of the window menu
 * are split into caption and shortcut by SplitItemText.
 */
#include "winbridge/OwnerDrawnMenu.h"

#include <algorithm>
#include <cstdlib>

#include "winbridge/Menu.h"
#include "winbridge/MenuHost.h"
#include "winbridge/Miscellaneous.h"
#include "winbridge/System.h"

namespace winbridge {

void ClampToItemRect(ItemRect& rect, const ItemRect& item) {
    // The sizes are tested on this copy because moving L first would shrink the width. With an
    // item from 10 to 50 and a rect from 0 to 45, the width 45 exceeds 40, so R becomes 50.
    const ItemRect in = rect;
    if (in.L < item.L) rect.L = item.L;
    if (in.R - in.L > item.R - item.L) rect.R = item.R;
    if (in.T < item.T) rect.T = item.T;
    if (in.B - in.T > item.B - item.T) rect.B = item.B;
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    // Adding half the divisor to the magnitude rounds halves away from zero: -5 * 1 / 2 becomes (5
    // + 1) / 2 = 3, then -3.
    const std::int64_t q = std::llabs(p) + std::llabs(static_cast<std::int64_t>(c)) / 2;
    const std::int64_t r = q / std::llabs(static_cast<std::int64_t>(c));
    return static_cast<std::int32_t>(((p < 0) != (c < 0)) ? -r : r);
}

std::string CommandPictureKey(std::int32_t itemIdentifier) {
    // LoWord is signed, so 0xF060 would come out negative and match no case without the unsigned
    // cast.
    switch (static_cast<std::uint16_t>(LoWord(itemIdentifier))) {
        case SC_CLOSE: return "close";
        case SC_MAXIMIZE: return "maximize";
        case SC_MINIMIZE: return "minimize";
        case SC_NEXTWINDOW: return "next";
        case SC_PREVWINDOW: return "previous";
        case SC_RESTORE: return "restore";
        default: return {};
    }
}

bool Selected(const DrawRequest& r) {
    // Exact comparison, unlike the bit test in DrawEntire: an action with both bits set counts as
    // a full draw but not as selected.
    return (r.Action == ODA_DRAWENTIRE || r.Action == ODA_SELECT) && (r.State & ODS_SELECTED) != 0;
}
bool DrawEntire(const DrawRequest& r) { return (r.Action & ODA_DRAWENTIRE) != 0; }
bool Checked(const DrawRequest& r) { return (r.State & ODS_CHECKED) != 0; }

MenuControl::~MenuControl() = default;

OwnerDrawnMenu::~OwnerDrawnMenu() = default;

std::string OwnerDrawnMenu::Caption() const { return formMenu_ ? formMenu_->Caption() : storedCaption_; }

const FontSpec& OwnerDrawnMenu::MenuFont(const MenuHost& host) {
    if (!haveMenuFont_) {
        menuFont_.Face = host.OwnerFontFace();
        // Eight points at 96 DPI are 8 * 96 / 72 = 10.67, rounded to 11 and stored as -11.
        menuFont_.Height = -MulDiv(8, host.OwnerDpi(), 72);
        menuFont_.Weight = isDefault_ ? 700 : 400;
        haveMenuFont_ = true;
    }
    return menuFont_;
}

FontSpec OwnerDrawnMenu::SeparatorFont() { return {"Small Fonts", 11, 500}; }

std::string OwnerDrawnMenu::MeasuredText(const std::string& caption, const std::string& shortcut,
                                         std::int32_t theme) {
    const std::string edge(4, ' ');
    if (shortcut.empty()) return edge + caption + edge;
    return edge + caption + std::string(theme == 0 ? 6 : 9, ' ') + shortcut + edge;
}

TextSize OwnerDrawnMenu::MeasureItem(const MenuHost& host) {
    const TextSize text = host.MeasureText(MenuFont(host), MeasuredText(Caption(), shortcutText_, itemTheme_));
    TextSize size{text.Width, itemTheme_ == 0 ? 20 : 22};
    // Later checks override earlier ones, so a window-menu item that is no separator ends with the
    // common size whatever was set before.
    if (isSeparator_) size.Height = !captionText_.empty() ? 13 : (itemTheme_ == 0 ? 9 : 3);
    if (isSideBar_) size.Width = 8;
    if (isSystemMenu_ && !isSeparator_) size = MeasureSystemMenuItem(host);
    return size;
}

TextSize OwnerDrawnMenu::MeasureSystemMenuItem(const MenuHost& host) {
    TextSize most;
    for (const std::string& raw : host.WindowMenuTexts()) {
        ItemTextParts parts = SplitItemText(raw);
        // The shortcut is empty here too, since SplitItemText fills it only next to a caption.
        if (parts.Caption.empty()) parts.Caption = "Close  Alt+F4";
        const TextSize t = host.MeasureText(MenuFont(host), MeasuredText(parts.Caption, parts.Shortcut, itemTheme_));
        most.Width = std::max(most.Width, t.Width);
        most.Height = std::max(most.Height, t.Height);
    }
    return {most.Width + 32, most.Height + 4};
}

ItemTextParts SplitItemText(const std::string& raw) {
    // The texts end at their first NUL, as a buffer would give them.
    const std::string text = raw.substr(0, raw.find('\0')) + std::string(1, '\0');
    ItemTextParts parts;
    parts.Caption = TextBefore(text, "\t");
    if (!parts.Caption.empty()) {
        parts.Shortcut = TextAfterTab(text);
    } else {
        // TextBefore returns nothing when its delimiter is missing, so this relies on the NUL
        // appended above. The explicit length 1 is needed because a plain "\0" literal would
        // convert to an empty view.
        parts.Caption = TextBefore(text, std::string_view("\0", 1));
    }
    return parts;
}

}  // namespace winbridge
