#pragma once
// The frame of the skinned number manager and the skinned progress window: where the three
// title pieces, the two sides, the three bottom pieces and the close picture go for a window of
// W x H twips, in the shaped (nine-piece) or the plain form, and which title pictures they show.
// A piece sized by its picture takes the picture's pixel size times the twips per pixel.
#include <array>
#include <cstdint>
#include <string>

namespace tallixp {

struct TwipsRect {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

enum FramePiece : std::size_t {
    TitleLeft,
    TitleMiddle,
    TitleRight,
    SideLeft,
    SideRight,
    BottomLeft,
    BottomMiddle,
    BottomRight,
    ClosePicture,
    kFramePieces
};

// What differs between the windows that use the frame.
struct FrameStyle {
    // The design places of every piece (kept where the layout does not move a piece).
    std::array<TwipsRect, kFramePieces> design{};
    // The width and height of the outer title pieces in the shaped form.
    float titleBlockWidth = 0, titleBlockHeight = 0;
    // Added to the middle title piece's width.
    float titleMiddleExtra = 0;
    // The bottom pieces' distance from the lower edge.
    float bottomGap = 0;
    // The plain form places the close picture from the skin too.
    bool plainPlacesClose = false;
    // A single title piece needs a version above 2 (else the version does not matter).
    bool singleTitleNeedsVersion = false;
};

// The skinned number manager and the skinned progress window.
const FrameStyle& NumberManagerFrame();
const FrameStyle& ProgressFrame();

struct FrameSkin {
    bool circular = false;
    bool singleTitle = false;
    int version = 0;
    // Pixel sizes of the side and bottom pictures (StandartLeft, StandartRight,
    // StandartBottomLeft, StandartBottomMiddle, StandartBottomRight); 0 x 0 for none.
    struct Size {
        float width = 0, height = 0;
    };
    Size left, right, bottomLeft, bottomMiddle, bottomRight;
    // The close picture in pixels; left counts from the window's right edge.
    float closeLeft = 0, closeTop = 0, closeWidth = 0, closeHeight = 0;
};

// Which title pictures the title pieces show: as they were, none, the skin's active title
// pieces (in the plain form only the middle one, the other four pieces then show nothing), its
// standard dialog title pieces, or its one-piece title in the left piece.
enum class TitlePictures { Unchanged, None, Active, Standard, Single };

struct FramePlan {
    std::array<TwipsRect, kFramePieces> place{};
    std::array<bool, kFramePieces> visible{};
    TitlePictures title = TitlePictures::Unchanged;
    bool shaped = false;
};

FramePlan PlanFrame(const FrameStyle& style, const FrameSkin& skin, float W, float H, float twipsAcross,
                    float twipsDown);

}  // namespace tallixp
