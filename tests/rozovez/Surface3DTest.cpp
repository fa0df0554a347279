/*
 * Takes a surface through its stages: PrepareSurface sizes the grid from the settings,
 * ComputeSurface fills the heights, ProjectSurface turns them into screen positions and
 * MeshSegments lists the lines to draw. The stages share one SurfaceGrid and must run in that
 * order. Its arrays count from 1 and are indexed by row (y) first, then column (x).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "components/rozovez/model/GraphSettings.h"
#include "components/rozovez/plot/Surface3D.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/MessageSink.h"

using namespace rozovez;

namespace {

// Both axes get the same bounds and step, so the grid is square. The formula set here matters only
// to code that reads it; the tests hand ComputeSurface their own function.
GraphSettings Grid(const char* from, const char* to, const char* step) {
    GraphSettings g;
    g.Ordinate("z=");
    g.TextFormula("x*y");
    for (auto* p : {g.BeginCoord().get()}) p->X(from), p->Y(from);
    g.EndCoord()->X(to);
    g.EndCoord()->Y(to);
    g.Trace()->X(step);
    g.Trace()->Y(step);
    return g;
}

}  // namespace

// 10 / 0.5 + 1 = 21 nodes a side. The last one is x = y = 5 with height 25, and each of the 21
// mesh lines in a direction has 20 segments.
TEST(Surface3D, AGridOfHalfStepsComputesAndDrawsEveryNode) {
    auto g = Grid("-5", "5", "0.5");
    SurfaceGrid grid;
    ASSERT_EQ(PrepareSurface(g, grid), SurfaceEnd::Computed);
    int nodes = 0, columns = 0, events = 0;
    SurfaceHooks hooks;
    hooks.processEvents = [&] { ++events; };
    hooks.progress = [&](int) { ++columns; };
    ASSERT_EQ(ComputeSurface(grid, [&](double x, double y) { ++nodes; return x * y; }, hooks), SurfaceEnd::Computed);
    EXPECT_EQ(nodes, 21 * 21);
    EXPECT_EQ(columns, 21);
    EXPECT_EQ(events, 21);  // no column reaches the 25th
    EXPECT_DOUBLE_EQ(grid.z[21][21], 25);
    ASSERT_TRUE(ProjectSurface(grid, 0, 0, 0));
    EXPECT_EQ(MeshSegments(grid, true).size(), 21u * 20);
    EXPECT_EQ(MeshSegments(grid, false).size(), 21u * 20);
}

// A node that overflows is stored as 0 and must not spoil the ones after it. Row 1, column 6 is
// 170! * 1 and row 2, column 11 is 165! * 2. The ratio is compared because an absolute tolerance
// means nothing at 1e306.
TEST(Surface3D, NodesAfterOneThatOverflowsHaveTheirValues) {
    platform::MessageRecorder messages;
    numcore::EquationCalc calc;
    calc.LoadEquation("factorial(175-x)*(y+1)", false);
    auto g = Grid("0", "10", "1");
    SurfaceGrid grid;
    ASSERT_EQ(PrepareSurface(g, grid), SurfaceEnd::Computed);
    // x = 0 to 4 are factorials past the doubles; 170! and 165! by mpmath.
    ASSERT_EQ(ComputeSurface(grid, SurfaceFormula(calc), {}), SurfaceEnd::Computed);
    EXPECT_EQ(grid.z[1][1], 0);
    EXPECT_NEAR(grid.z[1][6] / 7.25741561530799896739672821113e306, 1, 1e-13);      // x = 5, y = 0
    EXPECT_NEAR(grid.z[2][11] / 1.08478213322631775499689900284e296, 1, 1e-13);     // x = 10, y = 1
    // A build after it starts afresh.
    calc.LoadEquation("x*y", false);
    ComputeSurface(grid, SurfaceFormula(calc), {});
    EXPECT_EQ(grid.z[11][11], 100);
}

// From 0 to 10.5 the nodes are 0 to 10, eleven a side; the remaining half step gets no node.
TEST(Surface3D, AFractionalCountDrawsTheWholeColumnsOnly) {
    auto g = Grid("0", "10.5", "1");
    SurfaceGrid grid;
    ASSERT_EQ(PrepareSurface(g, grid), SurfaceEnd::Computed);
    int nodes = 0;
    ComputeSurface(grid, [&](double, double) { ++nodes; return 0.0; }, {});
    EXPECT_EQ(nodes, 11 * 11);
    ASSERT_TRUE(ProjectSurface(grid, 0, 0, 0));
    EXPECT_EQ(MeshSegments(grid, true).size(), 11u * 10);
}

TEST(Surface3D, FlatSurfaceWithoutAnglesIsTheUndistortedGrid) {
    auto g = Grid("-2", "2", "1");
    SurfaceGrid grid;
    ASSERT_EQ(PrepareSurface(g, grid), SurfaceEnd::Computed);
    ComputeSurface(grid, [](double, double) { return 0.0; }, {});
    ASSERT_TRUE(ProjectSurface(grid, 0, 0, 0));
    for (std::size_t iy = 1; iy <= 5; ++iy)
        for (std::size_t ix = 1; ix <= 5; ++ix) {
            EXPECT_NEAR(grid.screenX[iy][ix], -2.0 + (ix - 1), 1e-5);
            EXPECT_NEAR(grid.screenY[iy][ix], -2.0 + (iy - 1), 1e-5);
        }
}

TEST(Surface3D, PerspectivePushesHighNodesOutwards) {
    // k = 0.98^-z: a node at depth 10 lies 1.2226 times further from the centre.
    auto g = Grid("-2", "2", "1");
    SurfaceGrid grid;
    PrepareSurface(g, grid);
    ComputeSurface(grid, [](double, double) { return 10.0; }, {});
    ProjectSurface(grid, 0, 0, 0);
    EXPECT_NEAR(grid.screenX[1][1], -2 * std::pow(0.98, -10.0), 1e-4);
    // A field ending at x = 0 with a step under 0.5 has no perspective.
    auto h = Grid("-1", "0", "0.2");
    SurfaceGrid flat;
    PrepareSurface(h, flat);
    ComputeSurface(flat, [](double, double) { return 10.0; }, {});
    ProjectSurface(flat, 0, 0, 0);
    EXPECT_NEAR(flat.screenX[1][1], -1, 1e-5);
}

// The angle is in radians, about pi / 2. Row 2, column 3 holds y = 0, x = 1.
TEST(Surface3D, AQuarterTurnSwapsTheAxes) {
    auto g = Grid("-1", "1", "1");
    SurfaceGrid grid;
    PrepareSurface(g, grid);
    ComputeSurface(grid, [](double, double) { return 0.0; }, {});
    ProjectSurface(grid, 1.5707964f, 0, 0);
    // The node (1, 0) turns to (0, 1).
    EXPECT_NEAR(grid.screenX[2][3], 0, 1e-5);
    EXPECT_NEAR(grid.screenY[2][3], 1, 1e-5);
}

TEST(Surface3D, StopEndsAfterTheCurrentColumn) {
    auto g = Grid("-5", "5", "0.5");
    SurfaceGrid grid;
    PrepareSurface(g, grid);
    int nodes = 0;
    SurfaceHooks hooks;
    // 63 nodes are exactly three full columns of 21, so one node more would mean that a fourth
    // column was begun.
    hooks.stopRequested = [&] { return nodes >= 21 * 3; };
    EXPECT_EQ(ComputeSurface(grid, [&](double, double) { ++nodes; return 0.0; }, hooks), SurfaceEnd::Stopped);
    EXPECT_EQ(nodes, 21 * 3);
}

TEST(Surface3D, UnusableStepsAreRefused) {
    // The last case asks for 1E6 / 0.0001 = 1E10 steps a side. The first entry fixes the tuple
    // type, to which the bare braces after it convert.
    for (auto [from, to, step] : {std::tuple{"-5", "5", "0"}, {"-5", "5", "-1"}, {"0", "1E6", "0.0001"}}) {
        auto g = Grid(from, to, step);
        SurfaceGrid grid;
        EXPECT_EQ(PrepareSurface(g, grid), SurfaceEnd::BadStep) << step;
    }
}
