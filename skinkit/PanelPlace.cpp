#include "skinkit/PanelPlace.h"

#include <algorithm>
#include <cmath>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"
#include "platform/Conversions.h"
#include "platform/Twips.h"

namespace skinkit {

namespace {

double TabsShift(const PanelShape& panel) { return panel.tabsAbove ? kPageTabHeight + 200 : 0; }

}  // namespace

PanelPoint PanelArea(const PanelShape& panel) {
    const double tpp = platform::kTwipsPerPixel;
    const double rows = panel.rows * panel.gridY * tpp;
    const double cells = kMemoryCellPitch * panel.memoryCells - (panel.tabsAbove ? 0 : kPageTabHeight);
    return {panel.columns * panel.gridX * tpp, std::max(rows, cells)};
}

PanelPoint FittedPanelArea(commonkit::UpdateSkin& layout, const commonkit::TallixSkins* skin,
                           const PanelShape& panel) {
    PanelPoint area = PanelArea(panel);
    if (!skin || layout.Skins().get() != skin || (skin->Version() != 5 && skin->Version() != 6)) return area;
    commonkit::SetTwips(*layout.PanelsSize(), static_cast<float>(area.x), static_cast<float>(area.y));
    layout.SortingSkin();
    const PanelPoint origin = PanelOrigin(layout, skin);
    const double tpp = platform::kTwipsPerPixel;
    const double below = std::max(panel.rows * panel.gridY * tpp, kMemoryCellPitch * panel.memoryCells) +
                         (panel.tabsAbove ? 0 : kPageTabHeight);
    const double wanted = ButtonsTop(origin, panel) + below + kMemoryGap + commonkit::YOf(*layout.LeftBottomSize());
    const double excess = commonkit::YOf(*layout.WindowSize()) - wanted;
    if (excess > 0) area.y = std::max(0.0, area.y - excess);
    return area;
}

PanelPoint PanelOrigin(commonkit::UpdateSkin& layout, const commonkit::TallixSkins* skin) {
    // RULED: the calculator once put every panel at 480, 1800 twips whatever the skin said, so a
    // panel moved in the editor's preview stood elsewhere in the calculator. Skins that place
    // their parts now place the panel too (the shipped ones name 32,120 pixels, the same place);
    // a version 2 layout is fixed around the window's own place of the panel.
    if (!skin || (skin->Version() != 5 && skin->Version() != 6)) return {kFixedPanelLeft, kFixedPanelTop};
    const commonkit::Position& at = *layout.ButtonsPosition();
    return {commonkit::XOf(at), commonkit::YOf(at)};
}

double ButtonsTop(const PanelPoint& origin, const PanelShape& panel) { return origin.y + TabsShift(panel); }

double MemoryLeft(const PanelPoint& origin, const PanelShape& panel) {
    const double across = platform::RoundHalfEven(panel.columns * panel.gridX * platform::kTwipsPerPixel);
    return origin.x + across + kMemoryGap;
}

PixelSize PanelButtonSize(const PanelShape& panel) {
    const auto px = [](double twips) { return static_cast<int>(std::lround(twips / platform::kTwipsPerPixel)); };
    return {std::max(px(495), static_cast<int>(panel.gridX) - 4), std::max(px(375), static_cast<int>(panel.gridY) - 4)};
}

PanelPoint OriginOfFirstButton(double left, double top, const PanelShape& panel) {
    return {left, top - TabsShift(panel)};
}

}  // namespace skinkit
