#pragma once
// The preview's geometry written back into the skin: the twips that the preview's parts have
// after the user moved and resized them, held in the layout's outputs, become the coordinate
// texts of the skin's view positions. Each axis gets the form the layout reads on it: "*+n" or
// "*-n" pixels from its reference where the layout reads it relatively, plain pixels elsewhere,
// and the title buttons keep their anchor letter. Right after a write-back the layout puts every
// written part where the preview showed it; a second write-back of the same geometry changes
// nothing.
#include <memory>
#include <string>

#include "commonkit/geometry/Position.h"
#include "platform/Twips.h"

namespace commonkit {
class UpdateSkin;
}

namespace skinforge {

class EditableSkin;

struct TwipsPerPixel {
    double x = platform::kTwipsPerPixel;
    double y = platform::kTwipsPerPixel;
};

// The layout's outputs hold the preview's geometry as the preview's load step leaves it: every
// part's place and size in twips, WindowSize the preview window's size, each title button's x as
// its distance from the window's right edge and its y as its top. The layout must work on
// `skin` with the same twips per pixel. Versions other than 5 and 6 keep no geometry: nothing is
// written. The layout is run again at the end, so its outputs then follow the skin.
void ChangeSkin(commonkit::UpdateSkin& layout, EditableSkin& skin, TwipsPerPixel tpp = {});
void ChangeSkin5_6(commonkit::UpdateSkin& layout, EditableSkin& skin, TwipsPerPixel tpp = {});

// Whether the update keeps a preview part (by its object name) where the user put it, or at the
// size the user gave it, in a skin file of the skin's version: version 2 keeps no places at all;
// versions 5 and 6 keep the skin's own parts but not the display, its scroll bar and the memory
// column (they follow the toolbar and the panel), the title middle's size (it follows the panel)
// nor, in body-picture view, the title's left piece.
bool KeepsPart(const EditableSkin& skin, const std::string& part, bool size);

// How an axis of a position is written: plain pixels (kind 1); relative to the panel size
// (kind 0); relative to the panel size plus the buttons' origin (kind 2). `relativeX` and
// `relativeY` tell which axes the layout reads relatively; the others are plain pixels whatever
// the kind. Any other kind gives a position with both texts empty.
std::shared_ptr<commonkit::Position> ToSkinPosition(const commonkit::Position& twips, int kind,
                                                    const commonkit::Position& panelsSize,
                                                    const commonkit::Position& buttonsPosition, bool relativeX,
                                                    bool relativeY, TwipsPerPixel tpp = {});

}  // namespace skinforge
