#pragma once
// The arithmetic of dragging a borderless window by one of its pictures. Positions are twips of
// the screen; the drag outline is in screen pixels, found by whole-number division (both sides
// rounded first, the remainder dropped) so that it lands where the window will.
#include <cstdint>

namespace skinkit {

struct DragRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const DragRect&) const = default;
};

// Every edge one pixel out, or one pixel in.
void GrowRect(DragRect& r);
void ShrinkRect(DragRect& r);

// A twips value rounded half to even (error 6 beyond 32 bits).
std::int32_t WholeTwips(double twips);

// twips \ twipsPerPixel: both rounded, then divided without the remainder (error 11 when the
// twips per pixel round to 0).
std::int32_t PixelsOf(double twips, double twipsPerPixel);

struct TwipsPoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const TwipsPoint&) const = default;
};

// Where the window goes: its place plus the pointer's way from the pressed point.
TwipsPoint NewPlace(double left, double top, double x, double y, std::int32_t offsetX, std::int32_t offsetY);

// The outline in pixels of a width x height window (twips) placed at `place`.
DragRect OutlineOf(TwipsPoint place, double width, double height, double across, double down);

}  // namespace skinkit
