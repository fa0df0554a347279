// The frame of the skinned number manager and progress window.
#include <gtest/gtest.h>

#include "skinkit/mainwindow/SkinnedFrame.h"

using namespace tallixp;

namespace {

FrameSkin Shaped(int version) {
    FrameSkin s;
    s.circular = true;
    s.version = version;
    s.left = {10, 40};
    s.right = {8, 40};
    s.bottomLeft = {20, 12};
    s.bottomMiddle = {30, 9};
    s.bottomRight = {16, 11};
    s.closeLeft = 5;
    s.closeWidth = 16;
    s.closeTop = 5;
    s.closeHeight = 14;
    return s;
}

struct PieceCase {
    const char* what;
    const FrameStyle& (*style)();
    FrameSkin skin;
    FramePiece piece;
    TwipsRect expected;
};

class SkinnedFramePieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(SkinnedFramePieces, Place) {
    const PieceCase& k = GetParam();
    const FrameStyle& style = k.style();
    const float W = style.design[TitleRight].left > 5000 ? 9015 : 6330;
    const float H = W == 9015 ? 5250 : 1350;
    EXPECT_EQ(PlanFrame(style, k.skin, W, H, 15, 15).place[k.piece], k.expected) << k.what;
}

FrameSkin Plain() {
    FrameSkin s = Shaped(6);
    s.circular = false;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SkinnedFramePieces,
    ::testing::Values(
        // The number manager, 9015 x 5250.
        PieceCase{"manager title left", NumberManagerFrame, Shaped(6), TitleLeft, {0, 0, 500, 500}},
        PieceCase{"manager title middle", NumberManagerFrame, Shaped(6), TitleMiddle, {500, 0, 8025, 500}},
        // It ends 10 twips past the window's right edge.
        PieceCase{"manager title right", NumberManagerFrame, Shaped(6), TitleRight, {8525, 0, 500, 500}},
        // A picture 10 pixels wide gives 150 twips at 15 twips per pixel.
        PieceCase{"manager left", NumberManagerFrame, Shaped(6), SideLeft, {0, 500, 150, 4490}},
        PieceCase{"manager bottom left", NumberManagerFrame, Shaped(6), BottomLeft, {0, 5048, 300, 180}},
        PieceCase{"manager bottom middle", NumberManagerFrame, Shaped(6), BottomMiddle, {300, 5093, 8415, 135}},
        PieceCase{"manager bottom right", NumberManagerFrame, Shaped(6), BottomRight, {8715, 5093, 240, 135}},
        PieceCase{"manager right", NumberManagerFrame, Shaped(6), SideRight, {8885, 500, 120, 4615}},
        PieceCase{"manager close", NumberManagerFrame, Shaped(6), ClosePicture, {8700, 75, 240, 210}},
        PieceCase{"manager plain left", NumberManagerFrame, Plain(), SideLeft, {120, 450, 100, 5250}},
        PieceCase{"manager plain right", NumberManagerFrame, Plain(), SideRight, {8915, 450, 100, 5250}},
        PieceCase{"manager plain bottom", NumberManagerFrame, Plain(), BottomMiddle, {0, 5150, 9015, 100}},
        PieceCase{"manager plain title", NumberManagerFrame, Plain(), TitleMiddle, {0, 0, 9015, 450}},
        PieceCase{"manager plain close", NumberManagerFrame, Plain(), ClosePicture, {8700, 75, 240, 210}},
        PieceCase{"manager plain bottom left keeps", NumberManagerFrame, Plain(), BottomLeft, {0, 4560, 615, 255}},
        // The progress window, 6330 x 1350.
        PieceCase{"progress title left", ProgressFrame, Shaped(6), TitleLeft, {0, 0, 400, 300}},
        PieceCase{"progress title middle", ProgressFrame, Shaped(6), TitleMiddle, {400, 0, 5530, 300}},
        PieceCase{"progress title right", ProgressFrame, Shaped(6), TitleRight, {5930, 0, 400, 300}},
        PieceCase{"progress version 0", ProgressFrame, Shaped(0), TitleMiddle, {400, 0, 5530, 300}},
        PieceCase{"progress left", ProgressFrame, Shaped(6), SideLeft, {0, 300, 150, 790}},
        PieceCase{"progress bottom left", ProgressFrame, Shaped(6), BottomLeft, {0, 1145, 300, 180}},
        PieceCase{"progress bottom middle", ProgressFrame, Shaped(6), BottomMiddle, {300, 1190, 5730, 135}},
        PieceCase{"progress right", ProgressFrame, Shaped(6), SideRight, {6200, 300, 120, 915}},
        PieceCase{"progress close", ProgressFrame, Shaped(6), ClosePicture, {6015, 75, 240, 210}},
        // The plain form keeps the close picture's design place.
        PieceCase{"progress plain close", ProgressFrame, Plain(), ClosePicture, {6000, 45, 255, 255}},
        PieceCase{"progress plain left", ProgressFrame, Plain(), SideLeft, {0, 255, 100, 1350}},
        PieceCase{"progress plain right", ProgressFrame, Plain(), SideRight, {6230, 255, 100, 1350}}));

TEST(SkinnedFrame, TitlePicturesFollowTheVersion) {
    struct Case {
        const FrameStyle& (*style)();
        int version;
        bool circular, single;
        TitlePictures title;
        bool middleShown;
    };
    const Case cases[] = {
        {NumberManagerFrame, 2, true, false, TitlePictures::Active, true},
        {NumberManagerFrame, 6, true, false, TitlePictures::Standard, true},
        {NumberManagerFrame, 1, true, false, TitlePictures::Unchanged, true},
        {NumberManagerFrame, 6, false, false, TitlePictures::Active, true},
        {NumberManagerFrame, 2, true, true, TitlePictures::Single, false},
        {NumberManagerFrame, 6, false, true, TitlePictures::Single, false},
        {ProgressFrame, 2, true, false, TitlePictures::Active, true},
        {ProgressFrame, 5, true, false, TitlePictures::Standard, true},
        {ProgressFrame, 0, true, false, TitlePictures::None, true},
        {ProgressFrame, 6, true, true, TitlePictures::Single, false},
        {ProgressFrame, 2, true, true, TitlePictures::Active, true},
        {ProgressFrame, 6, false, true, TitlePictures::Active, true},
    };
    for (const Case& k : cases) {
        FrameSkin s = Shaped(k.version);
        s.circular = k.circular;
        s.singleTitle = k.single;
        const FramePlan plan = PlanFrame(k.style(), s, 6330, 1350, 15, 15);
        EXPECT_EQ(plan.title, k.title) << k.version << k.circular << k.single;
        EXPECT_EQ(plan.visible[TitleMiddle], k.middleShown) << k.version << k.circular << k.single;
        if (k.title == TitlePictures::Single) EXPECT_EQ(plan.place[TitleLeft].width, 6330);
    }
}

TEST(SkinnedFrame, EachAxisHasItsOwnTwipsPerPixel) {
    const FramePlan plan = PlanFrame(NumberManagerFrame(), Shaped(6), 9015, 5250, 12, 20);
    EXPECT_EQ(plan.place[SideLeft].width, 120);
    EXPECT_EQ(plan.place[BottomLeft].height, 240);
    EXPECT_EQ(plan.place[ClosePicture], (TwipsRect{9015 - 21 * 12, 100, 192, 280}));
}

}  // namespace
