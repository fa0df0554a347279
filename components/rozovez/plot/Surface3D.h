#pragma once
// The 3D build: a surface z = f(x, y) sampled over a rectangular grid, every node turned by three
// angles about the grid's centre, given a depth-dependent perspective, and the grid laid out as
// mesh segments in the field's coordinates. Computing, projecting and the segments are separate
// steps, so the projection is a pure function of the grid and the angles.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace numcore {
class EquationCalc;
}  // namespace numcore

namespace rozovez {

class GraphSettings;

struct SurfaceGrid {
    float beginX = 0, endX = 0, beginY = 0, endY = 0;
    float countX = 0, countY = 0;  // steps along each axis, not rounded
    // Indexed [row iy][column ix], both from 1.
    std::vector<std::vector<double>> z, screenX, screenY;
};

struct SurfaceHooks {
    std::function<void(int permille)> progress;
    std::function<void()> processEvents;
    std::function<bool()> stopRequested;
};

enum class SurfaceEnd { Computed, Stopped, BadStep };

// Steps of 0, of the wrong sign, or more nodes than a build holds are refused.
inline constexpr double kMaxSurfaceNodes = 4'000'000;

// Reads the grid from the graph's begin, end and step texts and sizes the arrays.
SurfaceEnd PrepareSurface(GraphSettings& graph, SurfaceGrid& grid);

// Visits the nodes column by column (x outer, y inner), as computing and projecting both do.
// Gives false when the visit was stopped between columns.
bool ForEachNode(const SurfaceGrid& grid, const std::function<void(std::size_t iy, std::size_t ix, double x, double y)>& node,
                 const std::function<bool(std::size_t columnsDone)>& afterColumn);

// Fills grid.z with evaluate(x, y) at every node; progress and events after each column.
SurfaceEnd ComputeSurface(SurfaceGrid& grid, const std::function<double(double x, double y)>& evaluate,
                          const SurfaceHooks& hooks);

// The formula loaded in calc as the height over (x, y): x and y put in as number texts, the
// result read as a number (a node without a value reads 0).
std::function<double(double x, double y)> SurfaceFormula(numcore::EquationCalc& calc);

// Turns every node by rotate about the vertical axis, tilt and rotateY, with the perspective
// factor 0.98^-z, into grid.screenX/screenY. False when stopped.
bool ProjectSurface(SurfaceGrid& grid, float rotate, float tilt, float rotateY,
                    const std::function<bool()>& stopRequested = {});

// The mesh: first the lines along y, then the lines along x, as x1, y1, x2, y2 in field units.
std::vector<std::array<double, 4>> MeshSegments(const SurfaceGrid& grid, bool alongY);

}  // namespace rozovez
