/*
 * Computes where the frame pieces of a skinned dialog stand and which rounded outline, if any, the
 * dialog takes. The two functions share no state and can be called in either order.
 */
#include "skinkit/FrameGeometry.h"

#include <array>

#include "skinkit/layout/SkinCoordinates.h"
#include "platform/Conversions.h"

namespace skinkit {

void PlaceFrame(FrameProperties& f, float width, float height, float blockWidth, float blockHeight) {
    const float bw = blockWidth == 0 ? kDefaultBlockWidth : blockWidth;
    const float bh = blockHeight == 0 ? kDefaultBlockHeight : blockHeight;
    // Two block widths are taken off across but one block height down: 400 x 300 with the default
    // block gives right 362 and bottom 270.
    const float right = width - 2 * bw;
    const float bottom = height - bh;
    f.LeftTitleLeft = 0;
    f.LeftTitleTop = 0;
    f.TitleMiddleLeft = bw;
    f.TitleMiddleTop = 0;
    f.TitleMiddleWidth = right;
    f.TitleRightLeft = right;
    f.TitleRightTop = 0;
    f.LeftWindowTop = bh;
    f.RightWindowLeft = right;
    f.RightWindowTop = bh;
    f.RightWindowHeight = height - 2 * bh;
    f.LeftWindowBottomLeft = 0;
    f.LeftWindowBottomTop = bottom;
    f.MiddleWindowBottomLeft = bw;
    f.MiddleWindowBottomTop = bottom;
    f.MiddleWindowBottomWidth = right;
    f.BottomTop = bottom;
}

std::optional<PixelShape> DialogShape(int version, bool circular, std::string_view round, std::int32_t w,
                                      std::int32_t h) {
    using Kind = PixelShape::Kind;
    if (version == 2) return Built({Kind::RoundedRectangle, 0, 0, w, h, 24, 24});
    if (version < 3 || !circular || round.empty()) return std::nullopt;
    std::array<std::int32_t, 4> n{};
    std::size_t from = 0;
    for (auto& number : n) {
        // After the last number, from is one past the end, and substr would throw there. A
        // trailing comma leaves from equal to the size, which still reads as an empty number.
        if (from > round.size()) break;
        const auto comma = round.find(',', from);
        number = platform::ToInt32(commonkit::SkinNumber(round.substr(from, comma - from)));
        from = comma == std::string_view::npos ? round.size() + 1 : comma + 1;
    }
    return Built({Kind::RoundedRectangle, n[0], n[1], w, h, n[2], n[3]});
}

}  // namespace skinkit
