#pragma once
// The frame of a skinned dialog: eight picture pieces round the client area (three title
// pieces, two sides, three bottom pieces) whose places MakeWindow records from the dialog's size
// and the size of a corner block, and the rounded outline a skin may ask the dialog to take.
// All frame values are twips in single precision.
#include <optional>
#include <string_view>

#include "skinkit/ShapePlan.h"

namespace skinkit {

// The frame values, in the shaping object's order.
#define TALLIX_FRAME_PROPERTIES(X)                                                                   \
    X(LeftWindowLeft) X(LeftWindowTop) X(RightWindowHeight) X(RightWindowLeft) X(RightWindowTop)     \
    X(MiddleWindowBottomHeight) X(LeftWindowBottomHeight) X(RightWindowBottomLeft)                   \
    X(RightWindowBottomTop) X(MiddleWindowBottomWidth) X(MiddleWindowBottomTop)                      \
    X(MiddleWindowBottomLeft) X(LeftWindowBottomTop) X(LeftWindowBottomLeft) X(TitleMiddleTop)       \
    X(TitleMiddleLeft) X(TitleRightLeft) X(TitleRightTop) X(LeftTitleLeft) X(LeftTitleTop)           \
    X(BottomTop) X(TitleTop) X(WindowBottomWidth) X(TitleMiddleWidth)

struct FrameProperties {
#define TALLIX_FRAME_FIELD(Name) float Name = 0;
    TALLIX_FRAME_PROPERTIES(TALLIX_FRAME_FIELD)
#undef TALLIX_FRAME_FIELD
};

// Block sizes of 0 stand for these.
inline constexpr float kDefaultBlockWidth = 19;
inline constexpr float kDefaultBlockHeight = 30;

// Records the pieces of a width x height dialog with corner blocks of blockWidth x blockHeight
// (0: the default). The right pieces start at width - 2 x blockWidth. Values it does not place
// (LeftWindowLeft, TitleTop, the bottom heights, the right bottom piece, WindowBottomWidth) keep
// what they held.
void PlaceFrame(FrameProperties& frame, float width, float height, float blockWidth, float blockHeight);

// The outline of a dialog of w x h pixels: for a version 2 skin a rounded rectangle with
// corners of 24 x 24; for version 3 or more, when the skin is circular and Round is not empty,
// the rounded rectangle from Round's first two numbers to (w, h) with its third and fourth as
// the corner (missing numbers are 0, numbers after the fourth are ignored); otherwise none.
std::optional<PixelShape> DialogShape(int version, bool circular, std::string_view round, std::int32_t w,
                                      std::int32_t h);

}  // namespace skinkit
