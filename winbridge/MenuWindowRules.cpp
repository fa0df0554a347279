/*
 * Integer arithmetic for the look of menu windows: blending, theme choice, shadow strength and
 * growth. ShadowFactor grades a pixel by its place, and ShadowColour applies such a factor channel
 * by channel through ShadowChannel. Callers have to filter out a factor of -1 first, because
 * ShadowChannel would take it as an ordinary number.
 */
#include "winbridge/MenuWindowRules.h"

#include "winbridge/OwnerDrawnMenu.h"

namespace winbridge {

std::int32_t SelectionBlend(std::int32_t window, std::int32_t highlight) {
    const auto mix = [](std::int32_t w, std::int32_t h) { return MulDiv(w, 7, 10) + MulDiv(h, 3, 10); };
    return RGB(mix(RedOf(window), RedOf(highlight)), mix(GreenOf(window), GreenOf(highlight)),
               mix(BlueOf(window), BlueOf(highlight)));
}

std::int32_t ResolveMenuTheme(std::int32_t value, bool xpOrLater, bool flatMenus) {
    if (value == -1) return xpOrLater && flatMenus ? 1 : 0;
    if (value == 0 || value == 1) return value;
    return xpOrLater ? 1 : 0;
}

std::int32_t ShadowFactor(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return -1;
    const std::int32_t i = w - x;  // 1..5 in the right strip
    // Tested before the bottom strip, so the corner where both meet follows the right strip's
    // fade.
    if (i >= 1 && i <= kShadowStrip) {
        if (y <= 3) return 0;
        // Ramps up to the full 15 * i: with i = 5, y = 4 gives 15 and y = 7 gives 60.
        if (y <= 7) return 3 * i * (y - 3);
        if (y <= h - 5) return 15 * i;
        return 3 * i * (h - y);
    }
    const std::int32_t j = h - y;  // 1..5 in the bottom strip
    if (j >= 1 && j <= kShadowStrip) {
        if (x <= 3) return 0;
        if (x <= 7) return 3 * j * (x - 3);
        return 15 * j;  // up to w - 6, where the right strip begins
    }
    return -1;
}

std::int32_t ShadowChannel(std::int32_t v, std::int32_t f) { return v - (v * f) / 255; }

std::int32_t ShadowColour(std::int32_t colour, std::int32_t f) {
    return RGB(ShadowChannel(RedOf(colour), f), ShadowChannel(GreenOf(colour), f), ShadowChannel(BlueOf(colour), f));
}

void GrowMenuWindow(WindowPos& pos) {
    if (pos.Cx != 0) ++pos.Cx;
    if (pos.Cy != 0) ++pos.Cy;
}

}  // namespace winbridge
