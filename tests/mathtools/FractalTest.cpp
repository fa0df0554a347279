// The nine maps at known picture points (the colour rule by step count), the picture's size,
// the settings that cannot be drawn, and the offsets moving the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/mathtools/fractal/FractalMaps.h"

using namespace mathtools;

namespace {

// The expected colours follow from the step count k: red is 25*k, green 24*k and blue 23*k, each
// modulo 255. For k = 96 that is 2400, 2304 and 2208, leaving 105, 9 and 168. Modulo 256 would
// give other values here but the same ones for 2 and 3, so the large count is the one that tells
// them apart.
TEST(Fractal, ColourRule) {
    EXPECT_EQ(FractalRenderer::Colour(96), (105u << 16) | (9u << 8) | 168u);
    EXPECT_EQ(FractalRenderer::Colour(2), (50u << 16) | (48u << 8) | 46u);
    EXPECT_EQ(FractalRenderer::Colour(3), (75u << 16) | (72u << 8) | 69u);
}

// Step counts at the window's initial settings, each point drawn first (the angle starts at 0).
TEST(Fractal, KnownPointsOfEachMap) {
    struct Case {
        int map;
        long long px, py;
        int k;
    } cases[] = {
        {0, 0, 0, 3},     {0, 250, 250, 20}, {0, 300, 200, 7},  {0, 260, 240, 43}, {1, 0, 0, 2},
        {1, 250, 250, 5}, {1, 400, 100, 2},  {2, 0, 0, 3},      {2, 250, 250, 96}, {2, 300, 200, 8},
        {3, 0, 0, 3},     {3, 250, 250, 3},  {3, 300, 200, 2},  {4, 0, 0, 2},      {4, 300, 200, 8},
        {5, 250, 250, 96}, {5, 300, 200, 4}, {5, 0, 0, 2},      {6, 300, 200, 96}, {6, 400, 100, 2},
        {7, 250, 250, 9}, {7, 300, 200, 10}, {7, 400, 100, 4},  {8, 250, 250, 10}, {8, 300, 200, 9},
        {8, 400, 100, 3},
    };
    for (const Case& c : cases) {
        // Settings and renderer are made anew for each point, so nothing carried over from an
        // earlier point can change the count.
        FractalSettings s;
        s.map = c.map;
        FractalRenderer r(s);
        EXPECT_EQ(r.Iterations(c.px, c.py), c.k) << "map " << c.map << " at " << c.px << "," << c.py;
    }
}

TEST(Fractal, APointThatNeverEscapesAndOneThatEscapesAtOnce) {
    FractalSettings s;
    // With the constant at zero the middle point stays put in these four maps, so the repetition
    // runs to its limit of 96.
    s.c = {0, 0};
    for (int map : {0, 1, 2, 3}) {
        s.map = map;
        EXPECT_EQ(FractalRenderer(s).Iterations(250, 250), 96) << map;
    }
    s.map = 0;
    s.c = {-0.053, 0.85};
    s.scale = 1;
    EXPECT_EQ(FractalRenderer(s).Iterations(0, 0), 2);
}

TEST(Fractal, PictureSpansBothLimitsIncluded) {
    FractalSettings s;
    EXPECT_EQ(FractalRenderer(s).Columns(), 501);
    EXPECT_EQ(FractalRenderer(s).Rows(), 501);
    // A limit of n gives the points 0 to n, so the size is the limit rounded down, plus one: 10.5
    // gives 11 and -1 gives 0. Rounding must go down and not towards zero, or -0.5 would give one
    // row instead of none.
    s.xMax = -1;
    EXPECT_EQ(FractalRenderer(s).Columns(), 0);
    s.xMax = 10.5;
    s.yMax = -0.5;
    EXPECT_EQ(FractalRenderer(s).Columns(), 11);
    EXPECT_EQ(FractalRenderer(s).Rows(), 0);
}

TEST(Fractal, AZeroOrOverflowingScaleIsNotDrawn) {
    FractalSettings s;
    EXPECT_TRUE(FractalRenderer::Drawable(s));
    for (double scale : {0.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        s.scale = scale;
        EXPECT_FALSE(FractalRenderer::Drawable(s)) << scale;
    }
    // The scale is made good again, so map 9, one past the last map 8, is the only reason left to
    // refuse.
    s.scale = 100;
    s.map = 9;
    EXPECT_FALSE(FractalRenderer::Drawable(s));
}

// Settings this large drive the powers out of a double's range. Each map must still stop with a
// count from 2 to 96, as the colour rule is fed with it.
TEST(Fractal, PowersTooLargeForADoubleEndTheRepetition) {
    FractalSettings s;
    s.n = 32767;
    s.A = 32767;
    s.B = -32768;
    for (int map = 0; map < FractalRenderer::kMaps; ++map) {
        s.map = map;
        FractalRenderer r(s);
        for (long long p : {0LL, 250LL, 500LL}) {
            const int k = r.Iterations(p, p);
            EXPECT_GE(k, 2);
            EXPECT_LE(k, 96);
        }
    }
}

TEST(Fractal, OffsetsMoveThePicture) {
    FractalSettings s;
    FractalSettings moved = s;
    // Adding to y0 and taking from x0 shifts the picture the same way: what stood at (200, 180) is
    // now at (193, 190). Both renderers visit their points in the same order, so anything kept
    // between points stays equal too.
    moved.y0 += 10;
    moved.x0 -= 7;
    FractalRenderer a(s), b(moved);
    for (long long px : {200LL, 260LL, 310LL})
        for (long long py : {180LL, 250LL, 330LL}) EXPECT_EQ(b.Iterations(px - 7, py + 10), a.Iterations(px, py));
}

TEST(Fractal, AColumnIsItsPointsInRowOrder) {
    FractalSettings s;
    s.yMax = 40;
    // Two renderers are needed, because one used twice would start its second pass with what the
    // first left behind. The single points are taken from row 0 upwards for the same reason.
    FractalRenderer column(s), single(s);
    // RenderColumn gets a bare pointer, so the caller has to provide one element for each row,
    // here 41.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(column.Rows()));
    column.RenderColumn(260, out.data());
    for (long long py = 0; py < single.Rows(); ++py)
        EXPECT_EQ(out[static_cast<std::size_t>(py)], FractalRenderer::Colour(single.Iterations(260, py)));
}

}  // namespace
