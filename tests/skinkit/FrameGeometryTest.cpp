/*
 * Checks two calculations for a skinned dialog. PlaceFrame takes the window's size and the size of
 * a corner block and writes the places of the frame's pieces into a struct the caller owns,
 * leaving some of its fields alone. DialogShape picks the window's outline from the skin's
 * version, its circular flag and its Round text, or gives none. The two share no state.
 */
#include <gtest/gtest.h>

#include "skinkit/FrameGeometry.h"

using skinkit::DialogShape;
using skinkit::FrameProperties;
using skinkit::PixelShape;
using Kind = PixelShape::Kind;

namespace {

TEST(PlaceFrame, DialogWithTheDialogsBlocks) {
    FrameProperties f;
    // With blocks of 2000 x 500 the middle title is 6705 - 2 * 2000 = 2705 wide, the sides are
    // 5610 - 2 * 500 = 4610 high and the bottom row starts at 5610 - 500 = 5110.
    skinkit::PlaceFrame(f, 6705, 5610, 2000, 500);
    EXPECT_EQ(f.TitleMiddleLeft, 2000);
    EXPECT_EQ(f.TitleMiddleWidth, 2705);
    EXPECT_EQ(f.TitleRightLeft, 2705);
    EXPECT_EQ(f.RightWindowLeft, 2705);
    EXPECT_EQ(f.LeftWindowTop, 500);
    EXPECT_EQ(f.RightWindowTop, 500);
    EXPECT_EQ(f.RightWindowHeight, 4610);
    EXPECT_EQ(f.BottomTop, 5110);
    EXPECT_EQ(f.LeftWindowBottomTop, 5110);
    EXPECT_EQ(f.MiddleWindowBottomTop, 5110);
    EXPECT_EQ(f.MiddleWindowBottomLeft, 2000);
    EXPECT_EQ(f.MiddleWindowBottomWidth, 2705);
    EXPECT_EQ(f.TitleMiddleTop, 0);
    EXPECT_EQ(f.LeftTitleLeft, 0);
    EXPECT_EQ(f.LeftTitleTop, 0);
    EXPECT_EQ(f.TitleRightTop, 0);
    EXPECT_EQ(f.LeftWindowBottomLeft, 0);
}

TEST(PlaceFrame, BlocksOfZeroAreNineteenByThirty) {
    FrameProperties f;
    // A block size of 0 is replaced by 19 x 30 before anything is placed, so the bottom row starts
    // at 2000 - 30 = 1970.
    skinkit::PlaceFrame(f, 3000, 2000, 0, 0);
    EXPECT_EQ(f.TitleMiddleLeft, 19);
    EXPECT_EQ(f.TitleMiddleWidth, 3000 - 38);
    EXPECT_EQ(f.LeftWindowTop, 30);
    EXPECT_EQ(f.RightWindowHeight, 2000 - 60);
    EXPECT_EQ(f.BottomTop, 1970);
}

TEST(PlaceFrame, ValuesItDoesNotPlaceKeepWhatTheyHeld) {
    // A caller that reuses a struct finds its old values in these seven fields; each gets a
    // different number so that a mix-up would show.
    FrameProperties f;
    f.LeftWindowLeft = 1;
    f.TitleTop = 2;
    f.MiddleWindowBottomHeight = 3;
    f.LeftWindowBottomHeight = 4;
    f.RightWindowBottomLeft = 5;
    f.RightWindowBottomTop = 6;
    f.WindowBottomWidth = 7;
    f.TitleMiddleTop = 99;  // placed: back to 0
    skinkit::PlaceFrame(f, 6705, 5610, 2000, 500);
    EXPECT_EQ(f.LeftWindowLeft, 1);
    EXPECT_EQ(f.TitleTop, 2);
    EXPECT_EQ(f.MiddleWindowBottomHeight, 3);
    EXPECT_EQ(f.LeftWindowBottomHeight, 4);
    EXPECT_EQ(f.RightWindowBottomLeft, 5);
    EXPECT_EQ(f.RightWindowBottomTop, 6);
    EXPECT_EQ(f.WindowBottomWidth, 7);
    EXPECT_EQ(f.TitleMiddleTop, 0);
}

// An empty shape means that the dialog gets no outline.
struct DialogCase {
    const char* name;
    int version;
    bool circular;
    const char* round;
    std::optional<PixelShape> shape;
};

// Version 2 has fixed corners of 24; from version 3 on, the cases need both the circular flag and
// a Round text. Round holds left, top, corner width and corner height, with missing numbers read
// as 0. In " 1 ,2.5,x,7.5px" 2.5 becomes 2, x becomes 0 and 7.5 becomes 8, halves going to even.
TEST(DialogShape, FromTheSkinsVersionCircularAndRound) {
    const std::vector<DialogCase> cases = {
        {"version 2 whatever Round holds", 2, false, "3,4,5,6", PixelShape{Kind::RoundedRectangle, 0, 0, 447, 374, 24, 24}},
        {"version 6 circular, Round empty", 6, true, "", std::nullopt},
        {"version 6 not circular", 6, false, "0,0,16,16", std::nullopt},
        {"version 6 circular", 6, true, "0,0,16,16", PixelShape{Kind::RoundedRectangle, 0, 0, 447, 374, 16, 16}},
        {"two numbers: offsets, square corners", 5, true, "5,6", PixelShape{Kind::RoundedRectangle, 5, 6, 447, 374, 0, 0}},
        {"numbers past the fourth are ignored", 5, true, "1,2,10,12,99",
         PixelShape{Kind::RoundedRectangle, 1, 2, 447, 374, 10, 12}},
        {"numbers read leniently and rounded", 3, true, " 1 ,2.5,x,7.5px",
         PixelShape{Kind::RoundedRectangle, 1, 2, 447, 374, 0, 8}},
        {"version 1", 1, true, "0,0,16,16", std::nullopt},
        {"an offset past the window leaves no area", 6, true, "447,0,16,16", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogShape(c.version, c.circular, c.round, 447, 374), c.shape);
    }
}

}  // namespace
