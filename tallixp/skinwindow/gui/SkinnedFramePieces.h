#pragma once
// The frame pieces of a skinned dialog (the number manager, the progress window) placed and
// given their pictures from the current skin.
#include <QLabel>
#include <array>

#include "tallixp/skinwindow/SkinnedFrame.h"

namespace commonkit {
class TallixSkins;
}
namespace skinkit {
class SkinPictures;
}

namespace tallixp {

using FramePieces = std::array<QLabel*, kFramePieces>;

// Makes the nine pieces (imgTitleLeft ... imgClose) at their design places; `filter` sees their
// mouse events.
FramePieces MakeFramePieces(QWidget& window, const FrameStyle& style, QObject* filter);

// Places the pieces for a window of W x H twips and shows the skin's pictures in them (the close
// picture is the caller's); returns the plan.
FramePlan ApplySkinnedFrame(FramePieces& pieces, const FrameStyle& style, const commonkit::TallixSkins& skin,
                            skinkit::SkinPictures& pictures, float W, float H);

// A picture file into a label; an empty name clears it.
void ShowSkinPicture(QLabel* control, skinkit::SkinPictures& pictures, const std::string& file);

}  // namespace tallixp
