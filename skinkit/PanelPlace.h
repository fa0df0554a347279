#pragma once
// Where a skinned calculator window puts what the skin does not place itself: the panel of
// buttons at the layout's buttons origin, the memory column beside the panel and the display
// with its scroll bar under the toolbar. The calculator's window and the skin editor's preview
// both place these from here, so a skin laid out in the editor stands the same in the calculator.
#include <string>

#include "skinkit/ShapePlan.h"

namespace commonkit {
class TallixSkins;
class UpdateSkin;
}  // namespace commonkit

namespace skinkit {

// A place in twips.
struct PanelPoint {
    double x = 0;
    double y = 0;
};

// What the window shows of a panel: its grid (steps in pixels) and its memory cells.
struct PanelShape {
    int columns = 1;
    int rows = 0;
    double gridX = 0;
    double gridY = 0;
    int memoryCells = 0;
    // The page tabs stand above the panel (else below it).
    bool tabsAbove = false;
};

// Twips of the parts placed here.
inline constexpr double kFixedPanelLeft = 480;
inline constexpr double kFixedPanelTop = 1800;
inline constexpr double kMemoryCellPitch = 375 + 50;
inline constexpr double kMemoryWidth = 495;
inline constexpr double kMemoryGap = 200;
inline constexpr double kPageTabHeight = 375;
inline constexpr double kDisplayHeight = 420;
inline constexpr double kDisplayToScroll = 490;

// The panel's area the layout measures the skin from (its PanelsSize): the grid across; down,
// its rows, or the memory column beside it where that reaches further (less the tab row under
// the panel when the tabs stand below).
PanelPoint PanelArea(const PanelShape& panel);

// The panel's area for the layout of `skin`, made shorter where the skin's own bottom would leave
// an empty band under the panel: the window's bottom frame then starts as far below the panel and
// its memory column as the column stands right of the panel. Runs the layout's full view.
PanelPoint FittedPanelArea(commonkit::UpdateSkin& layout, const commonkit::TallixSkins* skin,
                           const PanelShape& panel);

// The panel's top left corner: the layout's buttons origin for skins that place their parts
// (versions 5 and 6); the window's own fixed place for version 2 skins and without a skin.
PanelPoint PanelOrigin(commonkit::UpdateSkin& layout, const commonkit::TallixSkins* skin);

// The top of the first row of buttons: the origin, below the tabs when they stand above.
double ButtonsTop(const PanelPoint& origin, const PanelShape& panel);

// The left edge of the memory column: beside the panel's grid.
double MemoryLeft(const PanelPoint& origin, const PanelShape& panel);

// The size in pixels of every panel button: at least 495 x 375 twips; a wider grid gives wider
// buttons, 4 pixels apart, so captions fit.
PixelSize PanelButtonSize(const PanelShape& panel);

// The panel's origin read back from where its first button stands (the reverse of ButtonsTop).
PanelPoint OriginOfFirstButton(double left, double top, const PanelShape& panel);

}  // namespace skinkit
