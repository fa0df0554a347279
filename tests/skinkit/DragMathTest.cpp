/*
 * Checks the arithmetic of dragging: rectangles in pixels, places in twips and the conversion
 * between them, where values are rounded to whole numbers, halves to even, before an integer
 * division.
 */
#include <gtest/gtest.h>

#include "support/RuntimeErrorOf.h"
#include "skinkit/DragMath.h"

using namespace skinkit;

namespace {

TEST(DragRect, GrowAndShrinkMoveEveryEdgeOnePixel) {
    DragRect r{10, 20, 30, 40};
    ShrinkRect(r);
    EXPECT_EQ(r, (DragRect{11, 21, 29, 39}));
    GrowRect(r);
    GrowRect(r);
    EXPECT_EQ(r, (DragRect{9, 19, 31, 41}));
}

TEST(DragMath, PixelsByWholeNumberDivision) {
    EXPECT_EQ(PixelsOf(1799, 15), 119);
    EXPECT_EQ(PixelsOf(1800, 15), 120);
    EXPECT_EQ(PixelsOf(-1799, 15), -119);
    EXPECT_EQ(PixelsOf(1799.5, 15), 120);  // 1800 after rounding
    EXPECT_EQ(PixelsOf(1798.5, 15), 119);  // 1798: the half goes to the even neighbour
    EXPECT_EQ(PixelsOf(25, 12.5), 2);      // 25 \ 12
    // 0.4 rounds to a divisor of 0, which gives error 11; 1E12 does not fit 32 bits and gives
    // error 6.
    EXPECT_EQ(RuntimeErrorOf([] { PixelsOf(100, 0.4); }), 11);
    EXPECT_EQ(RuntimeErrorOf([] { PixelsOf(1E12, 15); }), 6);
}

TEST(DragMath, NewPlaceIsThePointersWayFromThePress) {
    // Start plus pointer less press: 1500 + 450 - 150 = 1800 and 3000 + 300 - 75 = 3225.
    EXPECT_EQ(NewPlace(1500, 3000, 450, 300, 150, 75), (TwipsPoint{1800, 3225}));
    EXPECT_EQ(NewPlace(1500, 3000, 150, 75, 150, 75), (TwipsPoint{1500, 3000}));
    EXPECT_EQ(NewPlace(0, 0, 0.5, 1.5, 0, 0), (TwipsPoint{0, 2}));
    EXPECT_EQ(WholeTwips(22.5), 22);
    EXPECT_EQ(WholeTwips(23.5), 24);
}

TEST(DragMath, OutlineEdgesFromIntegerDivision) {
    EXPECT_EQ(OutlineOf({1799, 1500}, 3000, 4500, 15, 15), (DragRect{119, 100, 319, 400}));
    EXPECT_EQ(OutlineOf({1799, 1500}, 3000, 4500, 12, 15), (DragRect{149, 100, 399, 400}));
}

}  // namespace
