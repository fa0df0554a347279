#pragma once
// The rules of the menu windows: the XP colours, the selection blend, the space kept for the
// drop shadow, the one-pixel growth of a menu window, and the shadow's darkening per pixel.
#include <cstdint>

#include "winbridge/Miscellaneous.h"

namespace winbridge {

inline constexpr std::int32_t kXPMenuBackground = RGB(249, 248, 247);
inline constexpr std::int32_t kXPImageColumn = RGB(219, 216, 209);
inline constexpr std::int32_t kXPCheckCellLight = RGB(212, 213, 216);
inline constexpr std::int32_t kXPCheckCellSelected = RGB(133, 146, 181);
inline constexpr std::int32_t kXPRaisedShadow = RGB(136, 141, 157);

// Width of the shadow strips inside the right and bottom edges of an XP menu window.
inline constexpr std::int32_t kShadowStrip = 5;

// Seven tenths of the window colour and three tenths of the highlight, per channel.
std::int32_t SelectionBlend(std::int32_t window, std::int32_t highlight);

// Theme resolution: AUTO (-1) gives the XP look only with flat menus on a system of XP or later,
// 0 and 1 stay, any other value is XP on XP or later and classic before.
std::int32_t ResolveMenuTheme(std::int32_t value, bool xpOrLater, bool flatMenus);

// The darkening factor (in 1/255) of the shadow at pixel (x, y) of a w x h menu window: 0 where
// the pixel is copied unchanged, -1 outside the strips.
std::int32_t ShadowFactor(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
// One colour channel darkened by f/255, rounded towards the lighter side.
std::int32_t ShadowChannel(std::int32_t v, std::int32_t f);
// A colour (0x00BBGGRR) darkened by f.
std::int32_t ShadowColour(std::int32_t colour, std::int32_t f);

struct WindowPos {
    std::int32_t X = 0, Y = 0, Cx = 0, Cy = 0;
};
// A menu window grows by one pixel each way where it has a size.
void GrowMenuWindow(WindowPos& pos);

}  // namespace winbridge
