// The fixed layouts of skin version 2: every part at a fixed place in twips, grown by the panel's
// size, in a framed design with rounded corners (Circular) or a flat rectangular one. Only the
// title buttons come from the skin, at 20 twips per skin unit whatever the screen.
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"

namespace commonkit {

namespace {

constexpr float kTwipsPerSkinUnit = 20;

// The flat design is the panel's width and 1900 twips wide.
constexpr double kFlatWidthBeyondPanel = 1900;

}  // namespace

void UpdateSkin::SortingV2(View view) {
    const bool full = view == View::Full;
    const bool extraMini = view == View::ExtraMini;
    const TallixSkins& skin = *skins_;
    const double px = XOf(*PanelsSize());
    const double py = YOf(*PanelsSize());
    double buttonOffset = 0;
    const char* outline = nullptr;

    if (skin.Circular()) {
        SetTwips(*TitleLeftPosition(), 0, 0);
        SetTwips(*TitleLeftSize(), 600, 600);
        SetTwips(*TitleMiddlePosition(), 600, 0);
        SetTwips(*TitleMiddleSize(), px + 700, 600);
        TitleRightPosition()->x(SkinNumberText(XOf(*TitleMiddlePosition()) + XOf(*TitleMiddleSize())));
        SetTwips(*TitleRightSize(), 600, 600);
        SetTwips(*LeftPosition(), 0, 100);
        SetTwips(*LeftSize(), 600, full ? py + 2100 : 1800);
        SetTwips(*LeftBottomSize(), 600, 600);
        SetTwips(*LeftBottomPosition(), 0, full ? YOf(*LeftPosition()) + YOf(*LeftSize()) : 1900);
        SetTwips(*MiddleBottomSize(), px + (full ? 1480 : 1550), 600);
        SetTwips(*MiddleBottomPosition(), 600, YOf(*LeftBottomPosition()));
        SetTwips(*RightBottomSize(), 800, 600);
        SetTwips(*RightBottomPosition(), XOf(*MiddleBottomPosition()) + XOf(*MiddleBottomSize()) - 957,
                 YOf(*MiddleBottomPosition()));
        SetTwips(*RightSize(), 600, YOf(*LeftSize()) + (full ? 250 : 150));
        SetTwips(*WindowSize(), XOf(*TitleRightPosition()) + XOf(*TitleRightSize()),
                 extraMini ? YOf(*TitleLeftSize()) : YOf(*LeftBottomPosition()) + YOf(*LeftBottomSize()));
        const double w = XOf(*WindowSize());
        if (full) SetTwips(*RightPosition(), w - XOf(*RightSize()), YOf(*LeftPosition()) - 60);
        else SetTwips(*RightPosition(), w - XOf(*RightSize()) + 50, 100);
        SetTwips(*ButtonsPosition(), 400, 300);
        outline = "RoundForm=0,0,24,24";
    } else {
        SetTwips(*WindowSize(), px + kFlatWidthBeyondPanel, full ? py + 2700 : extraMini ? 600 : 2600);
        const double w = XOf(*WindowSize());
        const double h = YOf(*WindowSize());
        SetTwips(*TitleLeftPosition(), 30, 3);
        SetTwips(*TitleLeftSize(), w, 600);
        SetTwips(*TitleMiddlePosition(), 0, 0);
        SetTwips(*TitleMiddleSize(), 0, 0);
        SetTwips(*TitleRightSize(), 0, 0);
        TitleRightPosition()->x(SkinNumberText(0));
        if (!extraMini) {
            SetTwips(*LeftPosition(), 10, 0);
            SetTwips(*LeftSize(), 100, h);
            SetTwips(*LeftBottomSize(), w, 150);
            SetTwips(*LeftBottomPosition(), 0, h - 150);
            for (const auto& part : {MiddleBottomSize(), MiddleBottomPosition(), RightBottomSize(), RightBottomPosition()})
                SetTwips(*part, 0, 0);
            SetTwips(*RightSize(), 150, h);
            SetTwips(*RightPosition(), w - 150, 0);
        }
        SetTwips(*ButtonsPosition(), 300, 300);
        buttonOffset = 100;
        outline = "RoundForm=0,0,0,0";
    }
    SetTwips(*ToolbarPosition(), 100, 580);
    SetTwips(*IconPosition(), 150, 100);
    SetTwips(*CaptionPosition(), 900, 200);

    const double w = XOf(*WindowSize());
    const struct {
        std::shared_ptr<Position> size, position;
        float width, height, left, top;
    } buttons[] = {
        {CloseButtonSize(), CloseButtonPosition(), skin.CloseButtonWidth(), skin.CloseButtonHeight(),
         skin.CloseButtonLeft(), skin.CloseButtonTop()},
        {MaxButtonSize(), MaxButtonPosition(), skin.MaxButtonWidth(), skin.MaxButtonHeight(), skin.MaxButtonLeft(),
         skin.MaxButtonTop()},
        {MinButtonSize(), MinButtonPosition(), skin.MinButtonWidth(), skin.MinButtonHeight(), skin.MinButtonLeft(),
         skin.MinButtonTop()},
    };
    for (const auto& b : buttons) {
        SetTwips(*b.size, b.width * kTwipsPerSkinUnit, b.height * kTwipsPerSkinUnit);
        SetTwips(*b.position, w - b.left * kTwipsPerSkinUnit - buttonOffset, b.top * kTwipsPerSkinUnit);
    }

    Regions()->Clear();
    Regions()->Add(outline);
    // After a version 5 or 6 layout the held combine list is the skin's own: leave that one as
    // the skin wrote it and keep a list of this layout's own.
    if (Arifmetics() == skinArifmetics_.lock()) Arifmetics_ = std::make_shared<StringList>();
    Arifmetics()->Clear();
    Arifmetics()->Add("Summ=1");
}

}  // namespace commonkit
