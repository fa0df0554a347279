// The coordinate layouts of skin versions 5 and 6. The mini and extra-mini views share the full
// view's rules but for the frame heights (fixed 1400 twips), the bottom row (hung 1400 twips
// below the left title piece), the window size, and the region block ("min" for "main").
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"

namespace commonkit {

namespace {

// Lets the layout read a coordinate entry the skin does not hold: a null pointer yields one shared
// default Position instead of being dereferenced. The reference is valid only while the held
// object lives.
const Position& Entry(const std::shared_ptr<Position>& held) {
    static const Position empty;
    return held ? *held : empty;
}


// Fixed numbers of twips, not scaled by the twips per pixel.
constexpr double kMiniFrameHeight = 1400;
constexpr double kFullMargin = 15;
constexpr double kSingleBodyBelowToolbar = 1800;
constexpr double kExtraMiniBelowTitle = 30;

}  // namespace

// Resolves the skin's entries into this object's positions and sizes, strictly in order, because
// later pieces read earlier results back through XOf and YOf. The buttons' position gives the
// panel's far edges, the left title and bottom pieces give the small views' bottom row, and the
// right title and left bottom pieces give the window size. skins_ and its Panels() must not be
// null.
void UpdateSkin::SortingV56(View view) {
    const bool full = view == View::Full;
    const bool withParts = skins_->SkinView() == skinWithParts;
    const std::shared_ptr<ViewPosition> parts = skins_->Panels();
    const double panelWidth = XOf(*PanelsSize());
    const double panelHeight = YOf(*PanelsSize());

    const auto plain = [this](const std::shared_ptr<Position>& entry, const std::shared_ptr<Position>& out) {
        const Position& e = Entry(entry);
        SetTwips(*out, PlainCoordinate(e.x(), Across()), PlainCoordinate(e.Y(), Down()));
    };
    // The base is what a relative entry is measured against: mostly the panel's width or height
    // for sizes, and its far edge for positions.
    const auto relativeX = [this](const std::shared_ptr<Position>& entry, double base) {
        return RelativeCoordinate(Entry(entry).x(), Across(), base);
    };
    const auto relativeY = [this](const std::shared_ptr<Position>& entry, double base) {
        return RelativeCoordinate(Entry(entry).Y(), Down(), base);
    };
    const auto plainX = [this](const std::shared_ptr<Position>& entry) {
        return PlainCoordinate(Entry(entry).x(), Across());
    };
    const auto plainY = [this](const std::shared_ptr<Position>& entry) {
        return PlainCoordinate(Entry(entry).Y(), Down());
    };

    // Without parts the left title piece keeps the place and size it already has, and the small
    // views still hang their bottom row from those values.
    if (withParts) {
        plain(parts->TitleLeftPosition(), TitleLeftPosition());
        plain(parts->TitleLeftSize(), TitleLeftSize());
    }
    plain(parts->ButtonsPositions(), ButtonsPosition());
    // The far edges need the buttons' resolved position, so this has to follow the line that sets
    // it. Buttons at x 300 with a panel 6000 wide give a right edge of 6300.
    const double rightEdge = XOf(*ButtonsPosition()) + panelWidth;
    const double lowerEdge = YOf(*ButtonsPosition()) + panelHeight;

    SetTwips(*TitleMiddleSize(), relativeX(parts->TitleMiddleSize(), panelWidth), plainY(parts->TitleMiddleSize()));
    plain(parts->TitleMiddlePosition(), TitleMiddlePosition());
    plain(parts->TitleRightSize(), TitleRightSize());
    SetTwips(*TitleRightPosition(), relativeX(parts->TitleRightPosition(), rightEdge),
             plainY(parts->TitleRightPosition()));

    SetTwips(*LeftSize(), plainX(parts->LeftSize()),
             full ? relativeY(parts->LeftSize(), panelHeight) : kMiniFrameHeight);
    plain(parts->LeftPosition(), LeftPosition());

    plain(parts->BottomLeftSize(), LeftBottomSize());
    // In the small views a left title piece at y 0 and 450 high puts this piece at 0 + 450 + 1400
    // = 1850, where the fixed-height left side also ends if it starts right under the title.
    SetTwips(*LeftBottomPosition(), plainX(parts->BottomLeftPosition()),
             full ? relativeY(parts->BottomLeftPosition(), panelHeight)
                  : YOf(*TitleLeftPosition()) + YOf(*TitleLeftSize()) + kMiniFrameHeight);
    SetTwips(*MiddleBottomSize(), relativeX(parts->BottomMiddleSize(), panelWidth), plainY(parts->BottomMiddleSize()));
    if (full) {
        SetTwips(*MiddleBottomPosition(), plainX(parts->BottomMiddlePosition()),
                 relativeY(parts->BottomMiddlePosition(), lowerEdge));
    } else {
        // The small views ignore the skin's entry here: the middle piece starts where the left one
        // ends and takes over its Y as text.
        MiddleBottomPosition()->x(SkinNumberText(XOf(*LeftBottomPosition()) + XOf(*LeftBottomSize())));
        MiddleBottomPosition()->Y(LeftBottomPosition()->Y());
    }
    plain(parts->BottomRightSize(), RightBottomSize());
    SetTwips(*RightBottomPosition(), relativeX(parts->BottomRightPosition(), rightEdge),
             full ? relativeY(parts->BottomRightPosition(), lowerEdge) : YOf(*LeftBottomPosition()));

    SetTwips(*RightSize(), plainX(parts->RightSize()),
             full ? relativeY(parts->RightSize(), panelHeight) : kMiniFrameHeight);
    SetTwips(*RightPosition(), relativeX(parts->RightPosition(), rightEdge), plainY(parts->RightPosition()));

    plain(parts->IconPosition(), IconPosition());
    plain(parts->InstrumentsPosition(), ToolbarPosition());
    plain(parts->CaptionPosition(), CaptionPosition());
    plain(parts->CloseButtonSize(), CloseButtonSize());
    plain(parts->MaxButtonSize(), MaxButtonSize());
    plain(parts->MinButtonSize(), MinButtonSize());

    // The window ends at the right title piece's far edge. With that piece at 6000 and 900 wide,
    // the small views are 6900 twips wide and the full view 6915. Without parts there is no bottom
    // row to measure by, so the mini view's height counts from the toolbar and the extra-mini
    // view's from the top of the left side.
    const double width = XOf(*TitleRightPosition()) + XOf(*TitleRightSize());
    const double bottom = YOf(*LeftBottomPosition()) + YOf(*LeftBottomSize());
    if (full)
        SetTwips(*WindowSize(), width + kFullMargin, bottom + kFullMargin);
    else if (view == View::Mini)
        SetTwips(*WindowSize(), width, withParts ? bottom : YOf(*ToolbarPosition()) + kSingleBodyBelowToolbar);
    else
        SetTwips(*WindowSize(), width,
                 withParts ? YOf(*TitleLeftSize()) + kExtraMiniBelowTitle : YOf(*LeftPosition()));

    // Has to come after WindowSize is set, since the buttons are anchored to the window's final
    // width and height.
    AnchorTitleButtons(*parts);
    RegionsFromBlock(full ? "main" : "min");
}

void UpdateSkin::AnchorTitleButtons(const ViewPosition& parts) {
    const double width = XOf(*WindowSize());
    const double height = YOf(*WindowSize());
    const std::pair<std::shared_ptr<Position>, std::shared_ptr<Position>> buttons[] = {
        {parts.CloseButtonPosition(), CloseButtonPosition()},
        {parts.MaxButtonPosition(), MaxButtonPosition()},
        {parts.MinButtonPosition(), MinButtonPosition()},
    };
    for (const auto& [entry, out] : buttons) {
        const Position& e = Entry(entry);
        // An empty result leaves that coordinate of the button as it was. The two axes are decided
        // separately, so a button can take a new x and keep its y.
        if (const auto x = AnchoredCoordinate(e.x(), 'l', 'r', Across(), width)) out->x(SkinNumberText(*x));
        if (const auto y = AnchoredCoordinate(e.Y(), 'u', 'd', Down(), height)) out->Y(SkinNumberText(*y));
    }
}

// Refills the outline's region lines from the named block, scaling each line to the current twips
// per pixel and panel size. The existing list is cleared and refilled rather than replaced, so
// holders of that list see the new lines.
void UpdateSkin::RegionsFromBlock(const char* blockName) {
    const std::shared_ptr<StringList> lines = Regions();
    lines->Clear();
    const std::shared_ptr<RegionItem> block = skins_->RegionForm(blockName);
    if (!block) {
        // No block of that name: no outline, and no combine lines naming regions that are not there.
        Arifmetics_ = std::make_shared<StringList>();
        return;
    }
    const double panelWidth = XOf(*PanelsSize());
    const double panelHeight = YOf(*PanelsSize());
    const std::shared_ptr<StringList> source = block->Regions();
    // Item counts from 1. Lines are converted one for one and in order, so each keeps its index.
    for (std::size_t i = 1; i <= source->Count(); ++i)
        lines->Add(ConvertRegionLine(source->Item(static_cast<long long>(i)), Across(), Down(), panelWidth, panelHeight));
    // Both members end up pointing at the block's own list, not at a copy, so a change made
    // through either of them also changes the skin's block.
    Arifmetics_ = block->Arifmetics();
    skinArifmetics_ = Arifmetics_;
}

}  // namespace commonkit
