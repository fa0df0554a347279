/*
 * Checks how a skin's region lines and combine lines become a ShapePlan. Every region line yields
 * one slot, empty when it encloses nothing or its kind is unknown, and one more empty slot follows
 * the last. Combine lines then become unite and subtract steps that name slots by index. Malformed
 * lines end in a ShapeError that tells the list and line, and numbers that are too large end in an
 * overflow error. WindowPixels, checked first, turns the window's twips into the pixels a plan is
 * drawn for.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/RuntimeErrorOf.h"
#include "skinkit/ShapePlan.h"

namespace skinkit {
// GoogleTest finds these printers through the argument's namespace, so they must stay in skinkit;
// without them a failed comparison shows the structs as raw bytes.
void PrintTo(const PixelShape& s, std::ostream* os) {
    *os << "kind " << int(s.kind) << " (" << s.left << "," << s.top << ")-(" << s.right << "," << s.bottom
        << ") corner " << s.cornerWidth << "x" << s.cornerHeight;
}
void PrintTo(const CombineStep& s, std::ostream* os) {
    *os << (s.op == CombineStep::Op::Unite ? "unite " : "subtract ") << s.slot;
}
}  // namespace skinkit

using skinkit::CombineStep;
using skinkit::PixelShape;
using skinkit::PlanShape;
using skinkit::ShapeError;
using skinkit::ShapePlan;
using Kind = PixelShape::Kind;
using Op = CombineStep::Op;

namespace {

// Keeps the order of the lines, on which slot indexes and reported line numbers depend.
commonkit::StringList Lines(const std::vector<std::string>& lines) {
    commonkit::StringList l;
    for (const auto& s : lines) l.Add(s);
    return l;
}

// The plan of a window of 3000 x 4500 twips (201 x 300 pixels at 15 twips per pixel).
ShapePlan Plan(const std::vector<std::string>& regions, const std::vector<std::string>& combine,
               double across = 15, double down = 15) {
    // 201 is 3000 / 15 plus the extra pixel of width that WindowPixels adds. RoundForm takes its
    // right and bottom edges from this size.
    return PlanShape(Lines(regions), Lines(combine), {201, 300}, across, down);
}

TEST(WindowPixels, WidthCarriesOnePixelMoreUnlessTheEditorAsks) {
    commonkit::Position size;
    size.All("3000,4500");
    EXPECT_EQ(skinkit::WindowPixels(size, 15, 15, true).width, 201);
    EXPECT_EQ(skinkit::WindowPixels(size, 15, 15, true).height, 300);
    EXPECT_EQ(skinkit::WindowPixels(size, 15, 15, false).width, 200);
    size.All("3007.5,4507.5");  // 200.5 + 1 and 300.5: halves go to the even neighbour
    // The extra pixel is added before rounding: 200.5 + 1 = 201.5 goes to 202, whereas rounding
    // first would give 200 + 1 = 201.
    EXPECT_EQ(skinkit::WindowPixels(size, 15, 15, true).width, 202);
    EXPECT_EQ(skinkit::WindowPixels(size, 15, 15, true).height, 300);
    size.All(" 3 000 ,x");  // blanks inside a number are skipped; no number reads as 0
    EXPECT_EQ(skinkit::WindowPixels(size, 15, 15, false).width, 200);
    EXPECT_EQ(skinkit::WindowPixels(size, 15, 15, false).height, 0);
}

// shapes lists the slots in line order, the trailing empty one included. across and down are twips
// per pixel and stand last so that most cases can leave them out.
struct PlanCase {
    const char* name;
    std::vector<std::string> regions;
    std::vector<std::string> combine;
    std::vector<std::optional<PixelShape>> shapes;
    std::vector<CombineStep> steps;
    double across = 15, down = 15;
};

// Summ counts slots from 1 and Minus from 0, so "Summ=2" and "Minus=1" name the same slot. Summ
// takes one off before rounding: 1.5 becomes 0.5 and then slot 0, and 2x reads as 2 and gives slot
// 1. Verbs are matched by case, so "summ" yields no step.
TEST(PlanShape, RegionSlotsAndCombineSteps) {
    const PixelShape square{Kind::Rectangle, 0, 0, 100, 100};
    // The twips of the cases at 15 per pixel: 750 / 15 = 50 and 2250 / 15 = 150.
    const PixelShape circle{Kind::Ellipse, 50, 50, 150, 150};
    const std::vector<PlanCase> cases = {
        {"version 2 outline", {"RoundForm=0,0,24,24"}, {"Summ=1"},
         {PixelShape{Kind::RoundedRectangle, 0, 0, 201, 300, 24, 24}, std::nullopt}, {{Op::Unite, 0}}},
        {"version 2 square outline", {"RoundForm=0,0,0,0"}, {"Summ=1"},
         {PixelShape{Kind::RoundedRectangle, 0, 0, 201, 300, 0, 0}, std::nullopt}, {{Op::Unite, 0}}},
        {"no region lines", {}, {"Summ=1"}, {std::nullopt}, {{Op::Unite, 0}}},
        {"square and circle united", {"Rect=0,0,1500,1500", "Elliptic=750,750,2250,2250"}, {"Summ=1,2"},
         {square, circle, std::nullopt}, {{Op::Unite, 0}, {Op::Unite, 1}}},
        {"circle cut from the square", {"Rect=0,0,1500,1500", "Elliptic=750,750,2250,2250"}, {"Minus=1"},
         {square, circle, std::nullopt}, {{Op::Subtract, 1}}},
        {"slot 1 cut from itself", {"Rect=0,0,1500,1500"}, {"Minus=0"}, {square, std::nullopt}, {{Op::Subtract, 0}}},
        {"the last index names the empty slot", {"Rect=0,0,1500,1500"}, {"Summ=2", "Minus=1"},
         {square, std::nullopt}, {{Op::Unite, 1}, {Op::Subtract, 1}}},
        {"a kind not in the table", {"Rect=0,0,1500,1500", "Star=1,2,3"}, {"Summ=2"},
         {square, std::nullopt, std::nullopt}, {{Op::Unite, 1}}},
        {"other verbs are ignored", {"Rect=0,0,1500,1500"}, {"Xor=1", "summ=1"}, {square, std::nullopt}, {}},
        {"rounded rectangle with pixel corners", {"Round=15,30,300,450,8,6"}, {},
         {PixelShape{Kind::RoundedRectangle, 1, 2, 20, 30, 8, 6}, std::nullopt}, {}},
        {"RoundForm from a point", {"RoundForm=150,300,10,12"}, {},
         {PixelShape{Kind::RoundedRectangle, 10, 20, 201, 300, 10, 12}, std::nullopt}, {}},
        {"each axis its own twips per pixel", {"Rect=24,30,60,75"}, {},
         {PixelShape{Kind::Rectangle, 2, 2, 5, 5}, std::nullopt}, {}, 12, 15},
        // 30/12 = 2.5 and 42/12 = 3.5: halves to the even neighbour; 22.5 twips are 22 first.
        {"halves go to the even neighbour", {"Rect=30,22.5,42,37.5"}, {},
         {PixelShape{Kind::Rectangle, 2, 1, 4, 3}, std::nullopt}, {}, 12, 15},
        {"swapped corners", {"Rect=1500,1500,0,0"}, {}, {square, std::nullopt}, {}},
        {"values past the kind's are ignored", {"Rect=0,0,1500,1500,1E300,x"}, {}, {square, std::nullopt}, {}},
        {"values that are no numbers read as 0", {"Rect=a,b,1500,1500"}, {}, {square, std::nullopt}, {}},
        {"a rectangle without area", {"Rect=0,0,0,1500", "Elliptic=0,0,1500,7"}, {},
         {std::nullopt, std::nullopt, std::nullopt}, {}},
        {"polygons of one vertex enclose nothing", {"Polygon=150,150,3,1", "PolyPolygon=150,150,3,1,1"}, {},
         {std::nullopt, std::nullopt, std::nullopt}, {}},
        {"Summ index read leniently and rounded", {"Rect=0,0,1500,1500", "Rect=0,0,15,15"}, {"Summ=1.5,2x, 3"},
         {square, PixelShape{Kind::Rectangle, 0, 0, 1, 1}, std::nullopt},
         {{Op::Unite, 0}, {Op::Unite, 1}, {Op::Unite, 2}}},
        {"Minus index of number text", {"Rect=0,0,1500,1500", "Rect=0,0,15,15"}, {"Minus= 1 ,0.5,1E0"},
         {square, PixelShape{Kind::Rectangle, 0, 0, 1, 1}, std::nullopt},
         {{Op::Subtract, 1}, {Op::Subtract, 0}, {Op::Subtract, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShapePlan plan = Plan(c.regions, c.combine, c.across, c.down);
        // Holds for unknown kinds too: a line without a shape still takes its slot, so later
        // indexes do not shift.
        EXPECT_EQ(plan.shapes.size(), c.regions.size() + 1);
        EXPECT_EQ(plan.shapes, c.shapes);
        EXPECT_EQ(plan.steps, c.steps);
    }
}

// line counts from 1 within its own list; combineLine tells whether that is the combine list or
// the region list. number is the runtime error number the exception carries.
struct ErrorCase {
    const char* name;
    std::vector<std::string> regions;
    std::vector<std::string> combine;
    ShapeError::Fault fault;
    bool combineLine;
    std::size_t line;
    int number;
};

TEST(PlanShape, WrongLinesAreTypedErrors) {
    using F = ShapeError::Fault;
    // The two verbs read bad indexes differently. Summ reads x as 0, which lies below its first
    // index and is out of range, while Minus insists on a whole number text and reports 13 for x,
    // 1x or an empty index. With one region line there are two slots, so Summ may go up to 2 and
    // Minus up to 1.
    const std::vector<ErrorCase> cases = {
        {"region line without =", {"Rect=0,0,15,15", "Rect"}, {}, F::NoValues, false, 2, 9},
        {"region line with nothing after =", {"RoundForm="}, {}, F::NoValues, false, 1, 9},
        {"a line of unknown kind still needs =", {"Star"}, {}, F::NoValues, false, 1, 9},
        {"Rect with three values", {"Rect=0,0,10"}, {}, F::TooFewValues, false, 1, 9},
        {"Round with five values", {"Round=0,0,10,10,5"}, {}, F::TooFewValues, false, 1, 9},
        {"RoundForm with three values", {"RoundForm=0,0,24"}, {}, F::TooFewValues, false, 1, 9},
        {"PolyPolygon with four values", {"PolyPolygon=1,2,3,4"}, {}, F::TooFewValues, false, 1, 9},
        {"combine line without =", {"Rect=0,0,15,15"}, {"Summ=1", "Summ"}, F::NoValues, true, 2, 9},
        {"unknown verb without =", {"Rect=0,0,15,15"}, {"Xor"}, F::NoValues, true, 1, 9},
        {"Summ below 1", {"Rect=0,0,15,15"}, {"Summ=0"}, F::IndexOutOfRange, true, 1, 9},
        {"Summ past the empty slot", {"Rect=0,0,15,15"}, {"Summ=1,3"}, F::IndexOutOfRange, true, 1, 9},
        {"Summ of no number", {"Rect=0,0,15,15"}, {"Summ=x"}, F::IndexOutOfRange, true, 1, 9},
        {"Minus below 0", {"Rect=0,0,15,15"}, {"Minus=-1"}, F::IndexOutOfRange, true, 1, 9},
        {"Minus past the empty slot", {"Rect=0,0,15,15"}, {"Minus=2"}, F::IndexOutOfRange, true, 1, 9},
        {"Minus of no number", {"Rect=0,0,15,15"}, {"Minus=x"}, F::IndexNotNumber, true, 1, 13},
        {"Minus of a number with a tail", {"Rect=0,0,15,15"}, {"Minus=1x"}, F::IndexNotNumber, true, 1, 13},
        {"Minus of an empty index", {"Rect=0,0,15,15"}, {"Minus=1,"}, F::IndexNotNumber, true, 1, 13},
        {"Summ with no region lines", {}, {"Summ=2"}, F::IndexOutOfRange, true, 1, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Plan(c.regions, c.combine);
            // Reached only when Plan returns normally; an exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const ShapeError& e) {
            EXPECT_EQ(e.Which(), c.fault);
            EXPECT_EQ(e.CombineLine(), c.combineLine);
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Number(), c.number);
        }
    }
}

// Corner sizes are already pixels and are not divided, yet they must fit as well: 1E12 fails. Only
// values a kind uses are converted, which is why 1E300 behind the four values of a Rect passes in
// the cases above.
TEST(PlanShape, NumbersBeyondThirtyTwoBitsAreOverflow) {
    EXPECT_EQ(RuntimeErrorOf([] { Plan({"Rect=0,0,1E300,15"}, {}); }), 6);
    EXPECT_EQ(RuntimeErrorOf([] { Plan({"Round=0,0,15,15,1E12,1"}, {}); }), 6);
    EXPECT_EQ(RuntimeErrorOf([] { Plan({"Polygon=1E300,0,1,1"}, {}); }), 6);
}

}  // namespace
