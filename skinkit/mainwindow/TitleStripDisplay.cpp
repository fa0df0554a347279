#include "skinkit/mainwindow/TitleStripDisplay.h"

#include <algorithm>

namespace tallixp {

namespace {

constexpr int kGap = 6;  // to the icon and to the buttons
constexpr int kSmallestFont = 9;
constexpr int kLargestFont = 16;

}  // namespace

StripDisplay DisplayInTitleStrip(int stripHeight, int iconRight, int buttonsLeft) {
    StripDisplay d;
    const int margin = std::max(2, stripHeight / 7);
    d.top = margin;
    d.height = std::max(0, stripHeight - 2 * margin);
    d.left = iconRight + kGap;
    d.width = std::max(0, buttonsLeft - kGap - d.left);
    // The line edit's frame and padding take the rest of the height.
    d.fontPixels = std::clamp(d.height * 11 / 20, kSmallestFont, kLargestFont);
    return d;
}

}  // namespace tallixp
