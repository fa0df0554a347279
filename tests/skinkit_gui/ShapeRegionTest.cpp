/*
 * Turns region lines and combine lines into a QRegion and compares it with regions built directly
 * in Qt, without any window. Every test goes through Shape(), which plans the lines and then
 * builds the result. That result either holds a mask or does not, and noArea tells a shape that
 * was cut away from one that never existed. The first region line is the base, and the combine
 * steps run over it in order. Minus counts the regions from zero, so Minus=0 is the base itself
 * and Minus=1 the second line.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "skinkit/gui/ShapeRegion.h"

using skinkit::BuildShape;
using skinkit::BuiltShape;

namespace {

// The shape of a window of 3000 x 4500 twips at 15 twips per pixel (201 x 300 pixels).
BuiltShape Shape(const std::vector<std::string>& regions, const std::vector<std::string>& combine) {
    // The window size goes in as pixels with the extra column already added, while the region
    // lines are divided by the two values of 15.
    commonkit::StringList r, c;
    for (const auto& s : regions) r.Add(s);
    for (const auto& s : combine) c.Add(s);
    return BuildShape(skinkit::PlanShape(r, c, {201, 300}, 15, 15));
}

TEST(BuildShape, RoundFormReachesOnePixelPastTheWindowWidth) {
    const BuiltShape s = Shape({"RoundForm=0,0,24,24"}, {"Summ=1"});
    ASSERT_TRUE(s.mask);
    EXPECT_EQ(s.mask->boundingRect(), QRect(0, 0, 201, 300));
    EXPECT_TRUE(s.mask->contains(QPoint(200, 150)));
    EXPECT_FALSE(s.mask->contains(QPoint(201, 150)));
    EXPECT_TRUE(s.mask->contains(QPoint(100, 299)));
    // The corners are cut by ellipses of 24 x 24.
    for (const QPoint corner : {QPoint(0, 0), QPoint(200, 0), QPoint(0, 299), QPoint(200, 299), QPoint(2, 2)})
        EXPECT_FALSE(s.mask->contains(corner)) << corner.x() << "," << corner.y();
    // A corner ellipse of 24 reaches 12 pixels along each edge, so at 14 the edge is already
    // straight.
    EXPECT_TRUE(s.mask->contains(QPoint(14, 0)));
    EXPECT_TRUE(s.mask->contains(QPoint(0, 14)));
    EXPECT_GT(s.mask->rectCount(), 1);
}

TEST(BuildShape, RoundFormWithoutCornersIsThePlainRectangle) {
    const BuiltShape s = Shape({"RoundForm=0,0,0,0"}, {"Summ=1"});
    ASSERT_TRUE(s.mask);
    EXPECT_EQ(*s.mask, QRegion(0, 0, 201, 300));
    // A rounded rectangle with corners of 0 must come out as one rectangle, not as a stack of
    // strips covering the same area.
    EXPECT_EQ(s.mask->rectCount(), 1);
}

TEST(BuildShape, SquareAndCircle) {
    // The square ends at pixel 99 and the circle is centred on (100, 100) with a radius of 50.
    // They share only the square's lower right quarter.
    const QRegion square(0, 0, 100, 100), circle(QRect(50, 50, 100, 100), QRegion::Ellipse);
    const BuiltShape united = Shape({"Rect=0,0,1500,1500", "Elliptic=750,750,2250,2250"}, {"Summ=1,2"});
    ASSERT_TRUE(united.mask);
    EXPECT_EQ(*united.mask, square.united(circle));
    EXPECT_TRUE(united.mask->contains(QPoint(140, 100)));
    EXPECT_TRUE(united.mask->contains(QPoint(5, 5)));

    const BuiltShape cut = Shape({"Rect=0,0,1500,1500", "Elliptic=750,750,2250,2250"}, {"Minus=1"});
    ASSERT_TRUE(cut.mask);
    EXPECT_EQ(*cut.mask, square.subtracted(circle));
    EXPECT_TRUE(cut.mask->contains(QPoint(5, 5)));
    EXPECT_FALSE(cut.mask->contains(QPoint(90, 90)));   // the circle's quarter inside the square
    EXPECT_FALSE(cut.mask->contains(QPoint(140, 100)));  // the circle outside the square
    EXPECT_TRUE(cut.mask->contains(QPoint(99, 5)));
}

TEST(BuildShape, EmptySlotsChangeNothing) {
    const QRegion square(0, 0, 100, 100);
    // A kind that is not known, such as Star, is no error: it takes up its slot and leaves it
    // empty. A number past the last line and a rectangle without area behave the same.
    EXPECT_EQ(*Shape({"Rect=0,0,1500,1500", "Star=1"}, {"Summ=2"}).mask, square);
    EXPECT_EQ(*Shape({"Rect=0,0,1500,1500"}, {"Summ=2", "Minus=1"}).mask, square);
    EXPECT_EQ(*Shape({"Rect=0,0,1500,1500", "Rect=0,0,0,0"}, {"Minus=1"}).mask, square);
    EXPECT_EQ(*Shape({"Rect=0,0,1500,1500"}, {"Summ=1"}).mask, square);
}

TEST(BuildShape, WithoutSlotOneThereIsNoShapeAndTheStepsDoNothing) {
    // In the second case the rectangle is in the second slot. It does not move up to become the
    // base, so neither uniting nor cutting can bring out a shape.
    for (const auto& [regions, combine] : std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
             {{}, {"Summ=1"}}, {{"Star=1", "Rect=0,0,1500,1500"}, {"Summ=1", "Summ=2", "Minus=0"}}}) {
        const BuiltShape s = Shape(regions, combine);
        EXPECT_FALSE(s.mask);
        EXPECT_FALSE(s.noArea);
    }
}

TEST(BuildShape, ShapeLeftWithoutAreaIsNoShape) {
    const BuiltShape self = Shape({"Rect=0,0,1500,1500"}, {"Minus=0"});
    EXPECT_FALSE(self.mask);
    EXPECT_TRUE(self.noArea);
    // 3000 twips are 200 pixels, so the second square covers the first one of 100 completely.
    const BuiltShape covered = Shape({"Rect=0,0,1500,1500", "Rect=0,0,3000,3000"}, {"Minus=1"});
    EXPECT_FALSE(covered.mask);
    EXPECT_TRUE(covered.noArea);
}

TEST(BuildShape, SlotOneAsOperandIsTheShapeCombinedSoFar) {
    // Unite the circle, then cut slot 1 from itself: nothing is left, circle included.
    const BuiltShape s = Shape({"Rect=0,0,1500,1500", "Elliptic=750,750,2250,2250"}, {"Summ=2", "Minus=0"});
    EXPECT_TRUE(s.noArea);
}

}  // namespace
