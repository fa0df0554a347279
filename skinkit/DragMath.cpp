/*
 * Moves a dragged window in whole twips and derives its pixel outline from that already rounded
 * place.
 */
#include "skinkit/DragMath.h"

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace skinkit {

void GrowRect(DragRect& r) {
    --r.Left;
    --r.Top;
    ++r.Right;
    ++r.Bottom;
}

void ShrinkRect(DragRect& r) {
    ++r.Left;
    ++r.Top;
    --r.Right;
    --r.Bottom;
}

std::int32_t WholeTwips(double twips) { return platform::ToInt32(twips); }

std::int32_t PixelsOf(double twips, double twipsPerPixel) {
    // The divisor is rounded before the zero test, so 0.4 twips per pixel also raises the error
    // instead of reaching an integer division by zero.
    const std::int32_t divisor = platform::ToInt32(twipsPerPixel);
    if (divisor == 0) throw platform::RuntimeError(platform::errDivisionByZero);
    return platform::ToInt32(twips) / divisor;
}

TwipsPoint NewPlace(double left, double top, double x, double y, std::int32_t offsetX, std::int32_t offsetY) {
    return {WholeTwips(left + x - offsetX), WholeTwips(top + y - offsetY)};
}

DragRect OutlineOf(TwipsPoint place, double width, double height, double across, double down) {
    // Far edges divide place plus size: at 15 twips per pixel, place 10 and width 20 give edges 0
    // and 2.
    return {PixelsOf(place.x, across), PixelsOf(place.y, down), PixelsOf(place.x + width, across),
            PixelsOf(place.y + height, down)};
}

}  // namespace skinkit
