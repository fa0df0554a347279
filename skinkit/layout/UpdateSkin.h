#pragma once
// Lays out the skinned main window for its full, mini and extra-mini views: every part's position
// and size in twips, the window size, and the outline's region and combine lines, computed from
// the current skin and the button panel's size. Skins of versions 5 and 6 place the parts by
// their coordinates (SkinCoordinates.h); version 2 skins get fixed layouts. No window is needed:
// the skinned window and the skin editor's preview read the outputs and apply them.
//
// Outputs keep their texts between layouts: a layout writes only what its rules compute, so a
// part a view leaves alone keeps the place the last layout gave it.
#include <functional>
#include <memory>

#include "commonkit/geometry/Position.h"
#include "commonkit/strings/StringList.h"

namespace commonkit {

class TallixSkins;
class ViewPosition;

// Position outputs, and the input PanelsSize, in interface order.
#define TALLIX_UPDATE_SKIN_POSITIONS(X)                                                                \
    X(TitleLeftPosition) X(TitleMiddlePosition) X(TitleRightPosition) X(LeftPosition) X(RightPosition) \
    X(LeftBottomPosition) X(MiddleBottomPosition) X(RightBottomPosition) X(CaptionPosition)            \
    X(IconPosition) X(ToolbarPosition) X(ButtonsPosition) X(WindowSize) X(PanelsSize)                  \
    X(TitleLeftSize) X(TitleMiddleSize) X(TitleRightSize) X(LeftSize) X(RightSize) X(LeftBottomSize)   \
    X(MiddleBottomSize) X(RightBottomSize) X(CloseButtonSize) X(CloseButtonPosition) X(MaxButtonSize) \
    X(MaxButtonPosition) X(MinButtonSize) X(MinButtonPosition)

class UpdateSkin {
public:
    // Twips per pixel of one axis, asked at every conversion (the screen may change between two).
    using TwipsSource = std::function<double()>;

    // Without a skin model the layouts do nothing until one is set.
    explicit UpdateSkin(std::shared_ptr<TallixSkins> skins = nullptr);

    // The skin model the layouts read; the skin chooser replaces it.
    const std::shared_ptr<TallixSkins>& Skins() const { return skins_; }
    void Skins(std::shared_ptr<TallixSkins> value) { skins_ = std::move(value); }

    // 15 across and down until set.
    void TwipsPerPixel(TwipsSource across, TwipsSource down);
    void TwipsPerPixel(double across, double down);

    // Lay out the extra-mini, mini and full view for the skin's version (2, 5 or 6); a model of
    // any other version, or none, changes nothing. PanelsSize must hold the panel's size first.
    void SortingXMin();
    void SortingMin();
    void SortingSkin();

    // Get creates an empty object when none is held; set shares the caller's object.
#define TALLIX_UPDATE_SKIN_POSITION_ACCESSORS(Name)          \
    void Name(std::shared_ptr<Position> value) { Name##_ = std::move(value); } \
    std::shared_ptr<Position> Name();
    TALLIX_UPDATE_SKIN_POSITIONS(TALLIX_UPDATE_SKIN_POSITION_ACCESSORS)
#undef TALLIX_UPDATE_SKIN_POSITION_ACCESSORS

    // Region lines of the outline in twips; rebuilt by every layout.
    void Regions(std::shared_ptr<StringList> value) { Regions_ = std::move(value); }
    std::shared_ptr<StringList> Regions();
    // Combine lines of the outline: for versions 5 and 6 the skin region block's own list.
    void Arifmetics(std::shared_ptr<StringList> value) { Arifmetics_ = std::move(value); }
    std::shared_ptr<StringList> Arifmetics();

private:
    enum class View { Full, Mini, ExtraMini };

    void Sorting(View view);
    void SortingSkinV56() { SortingV56(View::Full); }
    void SortingMinV56() { SortingV56(View::Mini); }
    void SortingXMinV56() { SortingV56(View::ExtraMini); }
    void SortingSkinV2() { SortingV2(View::Full); }
    void SortingMinV2() { SortingV2(View::Mini); }
    void SortingXMinV2() { SortingV2(View::ExtraMini); }
    // The views differ in a few rows only, so each version has one layout with the view's rows.
    void SortingV56(View view);
    void SortingV2(View view);

    double Across() const { return across_(); }
    double Down() const { return down_(); }
    // The three title buttons' anchored positions against the WindowSize just computed.
    void AnchorTitleButtons(const ViewPosition& parts);
    // Regions from the named region block, and Arifmetics shared with the block.
    void RegionsFromBlock(const char* blockName);

    std::shared_ptr<TallixSkins> skins_;
    TwipsSource across_;
    TwipsSource down_;

#define TALLIX_UPDATE_SKIN_POSITION_FIELD(Name) std::shared_ptr<Position> Name##_;
    TALLIX_UPDATE_SKIN_POSITIONS(TALLIX_UPDATE_SKIN_POSITION_FIELD)
#undef TALLIX_UPDATE_SKIN_POSITION_FIELD
    std::shared_ptr<StringList> Regions_;
    std::shared_ptr<StringList> Arifmetics_;
    // The skin's combine list last shared in, which a version 2 layout must not rewrite.
    std::weak_ptr<StringList> skinArifmetics_;
};

}  // namespace commonkit
