#pragma once
// The zones of the preview's resize handle: a band 40 twips deep along its right and its bottom
// edge, both at once in the corner, whatever the handle's size.
namespace skinforge {

enum class ResizeEdge { None, Right, Bottom, Corner };

inline constexpr double kResizeZoneTwips = 40;

// The zone under the pointer at (x, y), twips relative to a handle of width x height twips.
ResizeEdge ResizeZone(double x, double y, double width, double height);

struct HandleSize {
    double width = 0;
    double height = 0;
};

// The size a resize in `edge` gives the handle for the pointer at (x, y) relative to the handle:
// the dragged edges follow the pointer, the others keep the handle's size; never below 0.
HandleSize ResizedHandle(ResizeEdge edge, double x, double y, double width, double height);

}  // namespace skinforge
