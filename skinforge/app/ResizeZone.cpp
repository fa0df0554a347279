/*
 * Finds which edge band of the handle the pointer is in and turns a drag of that edge into a new
 * size.
 */
#include "skinforge/app/ResizeZone.h"

#include <algorithm>

namespace skinforge {

ResizeEdge ResizeZone(double x, double y, double width, double height) {
    // Both ends count: a handle 100 wide has its right band from x = 60 to x = 100.
    const bool right = width - kResizeZoneTwips <= x && x <= width;
    const bool bottom = height - kResizeZoneTwips <= y && y <= height;
    // The corner goes first, as its points lie in both bands.
    if (right && bottom) return ResizeEdge::Corner;
    if (right) return ResizeEdge::Right;
    if (bottom) return ResizeEdge::Bottom;
    return ResizeEdge::None;
}

HandleSize ResizedHandle(ResizeEdge edge, double x, double y, double width, double height) {
    HandleSize size{width, height};
    if (edge == ResizeEdge::Right || edge == ResizeEdge::Corner) size.width = x;
    if (edge == ResizeEdge::Bottom || edge == ResizeEdge::Corner) size.height = y;
    size.width = std::max(0.0, size.width);
    size.height = std::max(0.0, size.height);
    return size;
}

}  // namespace skinforge
