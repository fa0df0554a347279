#pragma once
// The outline of a skinned window from the layout's region lines and combine lines, worked out
// without a window: one slot per region line (plus one empty slot after the last), each holding
// the pixel shape its line describes or nothing, and the combine steps that fold the shapes into
// slot 1, whose content is the window's shape. The GUI side turns a plan into a region.
//
// Region line: kind "=" values, the values split at ","; each read as a leading number (blanks
// ignored) and rounded half to even. Points arrive in twips and become pixels of their axis.
//   Rect=x1,y1,x2,y2            rectangle
//   Elliptic=x1,y1,x2,y2        ellipse inscribed in that rectangle
//   Round=x1,y1,x2,y2,cw,ch     rounded rectangle, corner ellipse cw x ch pixels
//   RoundForm=x,y,cw,ch         rounded rectangle from (x, y) to the window's pixel size
//   Polygon=x,y,count,fill      a single vertex: no area, an empty slot
//   PolyPolygon=x,y,c,n,fill    likewise
//   any other kind              an empty slot
// Combine line: "Summ=i,..." unites slot 1 with slot i (counted from 1); "Minus=i,..." takes
// slot i + 1 away from slot 1 (counted from 0); other verbs are ignored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/geometry/Position.h"
#include "commonkit/strings/StringList.h"
#include "platform/RuntimeError.h"

namespace skinkit {

// A shape in pixels; right and bottom edges are exclusive.
struct PixelShape {
    enum class Kind { Rectangle, Ellipse, RoundedRectangle };
    Kind kind = Kind::Rectangle;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Width and height of the corner ellipse of a rounded rectangle.
    std::int32_t cornerWidth = 0, cornerHeight = 0;

    bool operator==(const PixelShape&) const = default;
};

// A shape with no area is no shape: its slot stays empty.
std::optional<PixelShape> Built(PixelShape shape);

struct CombineStep {
    enum class Op { Unite, Subtract };
    Op op = Op::Unite;
    std::size_t slot = 0;  // from 0; the last slot is the empty one after the last region

    bool operator==(const CombineStep&) const = default;
};

struct ShapePlan {
    std::vector<std::optional<PixelShape>> shapes;
    std::vector<CombineStep> steps;
};

// The window's size in pixels: width WindowSize.x / across (+ 1 pixel when extraWidthPixel),
// height WindowSize.Y / down, each rounded.
struct PixelSize {
    std::int32_t width = 0, height = 0;
};
PixelSize WindowPixels(const commonkit::Position& windowSize, double across, double down, bool extraWidthPixel);

// What is wrong with a line. Errors 9 (a line's form, a count or an index) and 13 (a "Minus"
// index that is not a number).
class ShapeError : public platform::RuntimeError {
public:
    enum class Fault { NoValues, TooFewValues, IndexOutOfRange, IndexNotNumber };
    ShapeError(Fault fault, bool combineLine, std::size_t line, const std::string& text);
    Fault Which() const { return fault_; }
    bool CombineLine() const { return combineLine_; }
    // 1 for the first line of its list.
    std::size_t Line() const { return line_; }

private:
    Fault fault_;
    bool combineLine_;
    std::size_t line_;
};

// The plan of the lines, or ShapeError for the first line that is wrong (nothing is applied
// then); a number beyond 32 bits is error 6.
ShapePlan PlanShape(const commonkit::StringList& regions, const commonkit::StringList& arifmetics, PixelSize window,
                    double across, double down);

}  // namespace skinkit
