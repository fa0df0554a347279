/*
 * Turns the twips held in a layout's outputs into the coordinate texts of a skin, using plain
 * pixels, signed offsets from a reference, or an anchor letter followed by pixels. The public
 * entry filters by skin version, then one routine does the writing in a fixed order: plain parts,
 * the table of panel parts, and last the title buttons. That order matters because the layout
 * object is both the source of the numbers and the thing rerun, so what is needed from its outputs
 * is taken before the first rerun replaces them.
 */
#include "skinforge/app/GeometryWriteBack.h"

#include <cmath>
#include <string>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/ViewPosition.h"
#include "skinkit/editing/EditableSkin.h"

namespace skinforge {

namespace {

using commonkit::Position;
using commonkit::SkinNumber;
using commonkit::SkinNumberText;
using commonkit::XOf;
using commonkit::YOf;

std::string Pixels(double twips, double tpp) { return SkinNumberText(twips / tpp); }

// The sign is part of the prefix, so the number is written from its absolute value and never
// brings a second minus. With 15 twips per pixel, -150 gives "*-" and 10; a difference of zero
// takes "*+".
std::string Relative(double difference, double tpp) {
    return (difference < 0 ? "*-" : "*+") + SkinNumberText(std::fabs(difference) / tpp);
}

void PlainPixels(Position& target, const Position& twips, TwipsPerPixel tpp) {
    target.x(Pixels(XOf(twips), tpp.x));
    target.Y(Pixels(YOf(twips), tpp.y));
}

// The anchor letter of a title button's text followed by the pixels that put it at `place`
// (twips from the near edge); a text with another first letter stays as it is.
std::string Anchored(const std::string& text, char nearLetter, char farLetter, double place, double extent,
                     double tpp) {
    // Guards the reads of text[0] below; an empty text stays empty.
    if (text.empty()) return text;
    if (text[0] == nearLetter) return nearLetter + Pixels(place, tpp);
    // The far anchor counts back from the opposite edge: place 2400 in an extent of 3300 leaves
    // 900 twips, which is 60 pixels at 15 twips each.
    if (text[0] == farLetter) return farLetter + Pixels(extent - place, tpp);
    return text;
}

}  // namespace

std::shared_ptr<Position> ToSkinPosition(const Position& twips, int kind, const Position& panelsSize,
                                         const Position& buttonsPosition, bool relativeX, bool relativeY,
                                         TwipsPerPixel tpp) {
    auto out = std::make_shared<Position>();
    // Returns the fresh position before either axis is written.
    if (kind < 0 || kind > 2) return out;
    const auto axis = [&](double value, double panel, double origin, bool relative, double perPixel) {
        if (kind == 1 || !relative) return Pixels(value, perPixel);
        // With value 4500, panel 3000, origin 300 and 15 twips per pixel, kind 0 gives 1500 twips
        // or "*+" 100, and kind 2 gives 1200 twips or "*+" 80.
        return Relative(value - panel - (kind == 2 ? origin : 0.0), perPixel);
    };
    out->x(axis(XOf(twips), XOf(panelsSize), XOf(buttonsPosition), relativeX, tpp.x));
    out->Y(axis(YOf(twips), YOf(panelsSize), YOf(buttonsPosition), relativeY, tpp.y));
    return out;
}

bool KeepsPart(const EditableSkin& skin, const std::string& part, bool size) {
    if (skin.Version() != 5 && skin.Version() != 6) return false;
    static const char* const kNeverKept[] = {"fraMemory", "txtActionHistory", "txtResult", "hscResult", "imgHScroll"};
    for (const char* never : kNeverKept)
        if (part == never) return false;
    // Decided before `size` is looked at, so the answer covers both place and size.
    if (part == "imgTitleLeft") return skin.SkinView() == commonkit::skinWithParts;
    // Parts the skin gives a place only.
    if (size) return part != "imgTitleMiddle" && part != "imgIcon" && part != "lblTitle" && part != "imbButtons";
    return true;
}

// Versions 5 and 6 share one routine. For any other version the layout is not rerun either, so its
// outputs stay as they were.
void ChangeSkin(commonkit::UpdateSkin& layout, EditableSkin& skin, TwipsPerPixel tpp) {
    if (skin.Version() == 5 || skin.Version() == 6) ChangeSkin5_6(layout, skin, tpp);
}

void ChangeSkin5_6(commonkit::UpdateSkin& layout, EditableSkin& skin, TwipsPerPixel tpp) {
    const auto p = skin.Panels();
    if (skin.SkinView() == commonkit::skinWithParts) {
        PlainPixels(*p->TitleLeftPosition(), *layout.TitleLeftPosition(), tpp);
        PlainPixels(*p->TitleLeftSize(), *layout.TitleLeftSize(), tpp);
    }
    // Stays plain because this position is itself the origin that the kind 2 rows below subtract.
    PlainPixels(*p->ButtonsPositions(), *layout.ButtonsPosition(), tpp);

    const Position& panels = *layout.PanelsSize();
    const Position& buttons = *layout.ButtonsPosition();
    using Set = void (commonkit::ViewPosition::*)(std::shared_ptr<Position>);
    struct Row {
        Set target;
        std::shared_ptr<Position> twips;
        int kind;
        bool relativeX, relativeY;
    };
    // The flags work per axis: a kind 2 row with only relativeY set still gets plain pixels on x.
    // Kind 0 with both flags false comes out the same as kind 1.
    const Row rows[] = {
        {&commonkit::ViewPosition::TitleMiddlePosition, layout.TitleMiddlePosition(), 0, false, false},
        {&commonkit::ViewPosition::TitleRightSize, layout.TitleRightSize(), 1, false, false},
        {&commonkit::ViewPosition::TitleRightPosition, layout.TitleRightPosition(), 2, true, false},
        {&commonkit::ViewPosition::LeftSize, layout.LeftSize(), 0, false, true},
        {&commonkit::ViewPosition::LeftPosition, layout.LeftPosition(), 1, false, false},
        {&commonkit::ViewPosition::BottomLeftSize, layout.LeftBottomSize(), 1, false, false},
        {&commonkit::ViewPosition::BottomLeftPosition, layout.LeftBottomPosition(), 0, false, true},
        {&commonkit::ViewPosition::BottomMiddleSize, layout.MiddleBottomSize(), 0, true, false},
        {&commonkit::ViewPosition::BottomMiddlePosition, layout.MiddleBottomPosition(), 2, false, true},
        {&commonkit::ViewPosition::BottomRightSize, layout.RightBottomSize(), 1, false, false},
        {&commonkit::ViewPosition::BottomRightPosition, layout.RightBottomPosition(), 2, true, true},
        {&commonkit::ViewPosition::RightSize, layout.RightSize(), 0, false, true},
        {&commonkit::ViewPosition::RightPosition, layout.RightPosition(), 2, true, false},
        {&commonkit::ViewPosition::IconPosition, layout.IconPosition(), 1, false, false},
        {&commonkit::ViewPosition::InstrumentsPosition, layout.ToolbarPosition(), 1, false, false},
        {&commonkit::ViewPosition::CaptionPosition, layout.CaptionPosition(), 1, false, false},
        {&commonkit::ViewPosition::CloseButtonSize, layout.CloseButtonSize(), 1, false, false},
        {&commonkit::ViewPosition::MaxButtonSize, layout.MaxButtonSize(), 1, false, false},
        {&commonkit::ViewPosition::MinButtonSize, layout.MinButtonSize(), 1, false, false},
    };
    // Every row is converted before SortingSkin runs, while the panel size and buttons' origin
    // still belong to the same geometry as the parts. Each setter receives a new Position, whereas
    // the title parts above are changed in place.
    for (const Row& row : rows)
        ((*p).*row.target)(ToSkinPosition(*row.twips, row.kind, panels, buttons, row.relativeX, row.relativeY, tpp));

    // The title buttons as the preview shows them, before the layout of the new geometry moves
    // the window's edges they are anchored to.
    const double oldWidth = XOf(*layout.WindowSize());
    struct Button {
        std::shared_ptr<Position> skin;
        double left, top;
    };
    // Turns the distance from the right edge into a left coordinate: a width of 3000 and a
    // distance of 600 give 2400.
    Button titleButtons[] = {
        {p->CloseButtonPosition(), oldWidth - XOf(*layout.CloseButtonPosition()), YOf(*layout.CloseButtonPosition())},
        {p->MaxButtonPosition(), oldWidth - XOf(*layout.MaxButtonPosition()), YOf(*layout.MaxButtonPosition())},
        {p->MinButtonPosition(), oldWidth - XOf(*layout.MinButtonPosition()), YOf(*layout.MinButtonPosition())},
    };
    // This first run yields the window size that follows from the texts just written, which the
    // far anchors need.
    layout.SortingSkin();
    const double width = XOf(*layout.WindowSize());
    const double height = YOf(*layout.WindowSize());
    for (Button& b : titleButtons) {
        if (!b.skin) continue;
        // The old text supplies the anchor letter, and only the number after it is replaced.
        b.skin->x(Anchored(b.skin->x(), 'l', 'r', b.left, width, tpp.x));
        b.skin->Y(Anchored(b.skin->Y(), 'u', 'd', b.top, height, tpp.y));
    }
    // Runs again so that the outputs also take in the button texts written since the first run.
    layout.SortingSkin();
}

}  // namespace skinforge
