#pragma once
// Where the display goes in the extra-mini view, where the window is its title strip alone: in
// the strip between the icon and the title buttons, centred on the strip's height, with a font
// as large as that height holds. The caption makes room for it. All values are pixels.
namespace tallixp {

struct StripDisplay {
    int left = 0, top = 0, width = 0, height = 0;
    // The font's height in pixels.
    int fontPixels = 0;
    bool operator==(const StripDisplay&) const = default;
};

// stripHeight: the extra-mini window's height; iconRight: the right edge of the icon; buttonsLeft:
// the left edge of the leftmost title button.
StripDisplay DisplayInTitleStrip(int stripHeight, int iconRight, int buttonsLeft);

}  // namespace tallixp
