#include "skinkit/SkinColours.h"

#include <cmath>

namespace skinkit {

namespace {

// Relative luminance of an sRGB channel byte.
double Linear(std::uint32_t byte) {
    const double c = static_cast<double>(byte & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(commonkit::SkinColor c) {
    return 0.2126 * Linear(c) + 0.7152 * Linear(c >> 8) + 0.0722 * Linear(c >> 16);
}

// Skin files carry text colours from version 6 on; an older skin's model holds 0 (black) unless it
// was given a colour.
bool Carries(const commonkit::TallixSkins& skin, commonkit::SkinColor colour) {
    return skin.Version() >= 6 || colour != 0;
}

}  // namespace

commonkit::SkinColor ContrastingText(commonkit::SkinColor back) {
    const double l = Luminance(back);
    // Contrast ratios (lighter + 0.05) / (darker + 0.05) against white and black.
    const double onWhite = 1.05 / (l + 0.05);
    const double onBlack = (l + 0.05) / 0.05;
    return onWhite > onBlack ? 0xFFFFFFu : 0x000000u;
}

commonkit::SkinColor SkinTextColor(const commonkit::TallixSkins& skin, commonkit::SkinColor back) {
    return Carries(skin, skin.StandartForeColor()) ? skin.StandartForeColor() : ContrastingText(back);
}

commonkit::SkinColor SkinButtonTextColor(const commonkit::TallixSkins& skin) {
    return Carries(skin, skin.StandartButtonColor()) ? skin.StandartButtonColor() : ContrastingText(skin.StandartColor());
}

}  // namespace skinkit
