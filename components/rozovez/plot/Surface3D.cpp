/*
 * Computes a surface over a rectangular grid, turns it by three angles and lists the line segments
 * of its mesh. PrepareSurface must come first, as it sizes the arrays; ComputeSurface then fills
 * the heights, ProjectSurface derives screen positions from them, and MeshSegments joins
 * neighbouring positions. The two middle steps walk the grid through ForEachNode, so they agree on
 * which node has which index. Node indices start at 1, with rows along y and columns along x.
 * Projection leaves the heights alone, so new angles need no new evaluation.
 */
#include "components/rozovez/plot/Surface3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <memory>

#include "commonkit/strings/StringList.h"
#include "components/rozovez/model/GraphSettings.h"
#include "components/rozovez/plot/Plot2D.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"

namespace rozovez {

namespace {

constexpr float kPi = 3.14159265358979f;

float AngleOf(float u, float v) {
    if (u != 0) return std::atan(v / u) + (u < 0 ? kPi : 0.0f);
    return v >= 0 ? 1.5707964f : 4.712389f;
}

// Leaves room for the unused index 0 and the closing node: a count of 10 gives size 12, with nodes
// at 1 to 11.
std::size_t Bound(float count) { return static_cast<std::size_t>(platform::RoundHalfEven(count + 1.0)) + 1; }

// A falling range has a negative step, so the comparison turns round with its sign.
bool Inside(double value, double limit, double step) { return step > 0 ? value <= limit : value >= limit; }

}  // namespace

SurfaceEnd PrepareSurface(GraphSettings& graph, SurfaceGrid& grid) {
    grid.beginX = static_cast<float>(platform::Val(graph.BeginCoord()->X()));
    grid.beginY = static_cast<float>(platform::Val(graph.BeginCoord()->Y()));
    grid.endX = static_cast<float>(platform::Val(graph.EndCoord()->X()));
    grid.endY = static_cast<float>(platform::Val(graph.EndCoord()->Y()));
    const double stepX = platform::Val(graph.Trace()->X()), stepY = platform::Val(graph.Trace()->Y());
    if (stepX == 0 || stepY == 0) return SurfaceEnd::BadStep;
    const double countX = (grid.endX - grid.beginX) / stepX, countY = (grid.endY - grid.beginY) / stepY;
    // A negative count means the step points away from the end. The node limit is tested in double
    // before anything is allocated, because three arrays of this size follow.
    if (!std::isfinite(countX) || !std::isfinite(countY) || countX < 0 || countY < 0 ||
        (countX + 2) * (countY + 2) > kMaxSurfaceNodes)
        return SurfaceEnd::BadStep;
    grid.countX = static_cast<float>(countX);
    grid.countY = static_cast<float>(countY);
    const std::vector<double> row(Bound(grid.countX), 0.0);
    grid.z.assign(Bound(grid.countY), row);
    grid.screenX = grid.z;
    grid.screenY = grid.z;
    return SurfaceEnd::Computed;
}

bool ForEachNode(const SurfaceGrid& grid, const std::function<void(std::size_t, std::size_t, double, double)>& node,
                 const std::function<bool(std::size_t)>& afterColumn) {
    const float stepX = (grid.endX - grid.beginX) / grid.countX, stepY = (grid.endY - grid.beginY) / grid.countY;
    // Equal bounds pass PrepareSurface with a count of 0, and the step here becomes 0/0. The walk
    // then visits no node and still counts as finished.
    if (!std::isfinite(stepX) || !std::isfinite(stepY) || stepX == 0 || stepY == 0) return true;
    // The slack of a fifth of a step keeps the end node when repeated addition overshoots
    // slightly: 0 to 1 by 0.1 has limit 1.02, which admits 1.0000001 but not 1.1.
    const double limitX = grid.endX + 0.2 * stepX, limitY = grid.endY + 0.2 * stepY;
    std::size_t ix = 1;
    for (double x = grid.beginX; Inside(x, limitX, stepX); x += stepX) {
        std::size_t iy = 1;
        for (double y = grid.beginY; Inside(y, limitY, stepY); y += stepY) {
            if (iy < grid.z.size() && ix < grid.z[iy].size()) node(iy, ix, x, y);
            ++iy;
        }
        ++ix;
        // ix has already moved on, so ix - 1 is the number of columns done. A false answer ends
        // the walk, and finished columns keep their values.
        if (afterColumn && !afterColumn(ix - 1)) return false;
    }
    return true;
}

SurfaceEnd ComputeSurface(SurfaceGrid& grid, const std::function<double(double, double)>& evaluate,
                          const SurfaceHooks& hooks) {
    // A countX of 10 gives 11 columns, so the bar reads 1000 after the eleventh.
    const double columns = std::floor(grid.countX + 0.2) + 1;
    const bool finished = ForEachNode(
        grid, [&](std::size_t iy, std::size_t ix, double x, double y) { grid.z[iy][ix] = evaluate(x, y); },
        [&](std::size_t done) {
            if (hooks.progress) hooks.progress(static_cast<int>(std::min(1.0, done / columns) * 1000));
            // Events after every column but every 25th.
            if ((done + 1) % 25 != 0 && hooks.processEvents) hooks.processEvents();
            return !(hooks.stopRequested && hooks.stopRequested());
        });
    return finished ? SurfaceEnd::Computed : SurfaceEnd::Stopped;
}

// The returned function refers to calc, which must outlive it and already hold the formula, since
// only variables are passed on. Its copies share one variable list, where item 1 is x and item 2
// is y.
std::function<double(double, double)> SurfaceFormula(numcore::EquationCalc& calc) {
    auto variables = std::make_shared<commonkit::StringList>();
    variables->Add("0", "x");
    variables->Add("0", "y");
    return [&calc, variables](double x, double y) {
        variables->Item(1, ArgumentText(x));
        variables->Item(2, ArgumentText(y));
        // RULED: every node starts with the engine's word cleared. A node that stops the engine
        // (a factorial past the doubles) would leave the word behind, and every later node, of
        // this build and the next, would be "interrupted" and read 0. The user's stop of a build
        // is the window's own request, looked at between columns.
        calc.Engine().Active("");
        return platform::Val(calc.CalcMultiExpression(*variables));
    };
}

bool ProjectSurface(SurfaceGrid& grid, float rotate, float tilt, float rotateY, const std::function<bool()>& stopRequested) {
    const float cx = (grid.endX + grid.beginX) / 2, cy = (grid.endY + grid.beginY) / 2;
    const float stepX = (grid.endX - grid.beginX) / grid.countX;
    const double rounded = platform::RoundHalfEven(stepX);
    // A step that is not finite counts as 0, and others are held to the 16-bit range. The result
    // only decides whether depth scaling applies: endX 0 with step 0.5 rounds to 0 and turns it
    // off.
    const float n = std::isfinite(rounded) ? static_cast<float>(std::clamp(rounded, -32768.0, 32767.0)) : 0.0f;
    const bool perspective = grid.endX + 0.4f * n != 0;
    return ForEachNode(
        grid,
        [&](std::size_t iy, std::size_t ix, double x, double y) {
            float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            float z = static_cast<float>(grid.z[iy][ix]);
            // Three turns about the grid's centre follow, in the xy, yz and xz planes, with angles
            // in radians. Each works on the previous one's result, so their order affects the
            // picture.
            float phi = AngleOf(dx, dy), r = std::sqrt(dx * dx + dy * dy);
            dx = r * std::cos(rotate + phi);
            dy = r * std::sin(rotate + phi);
            phi = AngleOf(z, dy);
            r = std::sqrt(dy * dy + z * z);
            dy = r * std::sin(tilt + phi);
            z = r * std::cos(tilt + phi);
            phi = AngleOf(dx, z);
            r = std::sqrt(dx * dx + z * z);
            z = r * std::sin(rotateY + phi);
            dx = r * std::cos(rotateY + phi);
            if (perspective) {
                // Depth scales a node about the centre: z 10 enlarges it by about 1.22, z -10
                // shrinks it to about 0.82.
                const float k = std::pow(0.98f, -z);
                dx *= k;
                dy *= k;
            }
            grid.screenX[iy][ix] = dx + cx;
            grid.screenY[iy][ix] = dy + cy;
        },
        [&](std::size_t) { return !(stopRequested && stopRequested()); });
}

std::vector<std::array<double, 4>> MeshSegments(const SurfaceGrid& grid, bool alongY) {
    std::vector<std::array<double, 4>> out;
    auto node = [&](std::size_t iy, std::size_t ix, std::size_t iy2, std::size_t ix2) {
        // Testing the second end is enough, as its indices are never below the first's and the
        // rows are equally long.
        if (iy2 >= grid.screenX.size() || ix2 >= grid.screenX[iy2].size()) return;
        out.push_back({grid.screenX[iy][ix], grid.screenY[iy][ix], grid.screenX[iy2][ix2], grid.screenY[iy2][ix2]});
    };
    if (alongY) {
        // Counts of 2 and 2 give three lines of two segments in either direction.
        for (std::size_t ix = 1; ix <= grid.countX + 1; ++ix)
            for (std::size_t iy = 1; iy <= grid.countY; ++iy) node(iy, ix, iy + 1, ix);
    } else {
        for (std::size_t iy = 1; iy <= grid.countY + 1; ++iy)
            for (std::size_t ix = 1; ix <= grid.countX; ++ix) node(iy, ix, iy, ix + 1);
    }
    return out;
}

}  // namespace rozovez
