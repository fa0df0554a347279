// The preview's geometry written back into the skin.
#include <gtest/gtest.h>

#include <random>

#include "SkinHomeFixture.h"
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinforge/app/GeometryWriteBack.h"
#include "skinkit/editing/EditableSkin.h"

namespace {

using commonkit::Position;
using commonkit::UpdateSkin;
using commonkit::XOf;
using commonkit::YOf;
using skinforge::EditableSkin;

// Version 5 matters: a version 2 skin keeps no geometry, so a write-back into it would show
// nothing.
std::shared_ptr<EditableSkin> NewSkin() {
    auto s = std::make_shared<EditableSkin>();
    s->Version(5);
    skinforge::FillNewSkinDefaults(*s);
    return s;
}

// The size has to be set before SortingSkin, which lays the parts out for it. At 15 twips to a
// pixel, 3600 by 2700 is 240 by 180 pixels.
void LaidOut(UpdateSkin& layout) {
    layout.PanelsSize()->x("3600");
    layout.PanelsSize()->Y("2700");
    layout.SortingSkin();
}

// The view positions a write-back may change.
const char* const kWritten[] = {
    "TitleLeftSize",       "TitleLeftPosition",   "TitleMiddlePosition", "TitleRightSize",    "TitleRightPosition",
    "LeftSize",            "LeftPosition",        "BottomLeftSize",      "BottomLeftPosition", "BottomMiddleSize",
    "BottomMiddlePosition", "BottomRightSize",    "BottomRightPosition", "RightSize",         "RightPosition",
    "ButtonsPositions",    "IconPosition",        "InstrumentsPosition", "CaptionPosition",   "CloseButtonPosition",
    "MaxButtonPosition",   "MinButtonPosition",   "CloseButtonSize",     "MaxButtonSize",     "MinButtonSize"};

void Set(const std::shared_ptr<Position>& p, double x, double y) { commonkit::SetTwips(*p, x, y); }

TEST(GeometryWriteBack, SpecimenAxes) {
    auto skin = NewSkin();
    // These two positions are set before the layout is built. One has a bare number on x, the
    // other has both axes empty, and the write-back must leave that number and both empty axes as
    // they are.
    skin->Panels()->MaxButtonPosition()->All("40,u8");
    skin->Panels()->MinButtonPosition()->All(",");
    UpdateSkin layout(skin);
    LaidOut(layout);
    Set(layout.TitleRightSize(), 600, 375);
    Set(layout.LeftPosition(), 391, 540);
    Set(layout.IconPosition(), 150, 90);
    // This size is changed in the layout as well, but it is not among the written positions, so
    // the skin still has "*+73,40" afterwards.
    layout.TitleMiddleSize()->All("9999,9999");
    skinforge::ChangeSkin(layout, *skin);

    const auto p = skin->Panels();
    // Twips are divided by 15 on the way into the skin: 600 / 15 = 40 and 375 / 15 = 25.
    EXPECT_EQ(p->TitleRightSize()->All(), "40,25");
    // 391 / 15 does not come out even, so the text carries the full fraction. Rounding to 26 would
    // give 390 twips when read back and move the part by one.
    EXPECT_EQ(p->LeftPosition()->x(), "26.066666666666666");
    EXPECT_EQ(XOf(*layout.LeftPosition()), 391) << "the fraction brings the same twips back";
    EXPECT_EQ(p->IconPosition()->All(), "10,6");
    EXPECT_EQ(p->TitleMiddleSize()->All(), "*+73,40");
    // Only the start of the text is compared, because the anchor must survive while the number
    // after it depends on the layout.
    EXPECT_EQ(p->CloseButtonPosition()->x().substr(0, 1), "r");
    EXPECT_EQ(p->MaxButtonPosition()->x(), "40") << "a bare number is no anchor";
    EXPECT_EQ(p->MinButtonPosition()->All(), ",");
    EXPECT_EQ(p->LeftSize()->Y().substr(0, 2), "*+");
    EXPECT_EQ(p->RightSize()->x(), "40");
}

TEST(GeometryWriteBack, KindsOfPositions) {
    // Kind 1 gives plain pixels: 900 / 15 = 60 and 300 / 15 = 20. Kind 0 counts from the panels:
    // (900 - 600) / 15 = +20 and (300 - 450) / 15 = -10. Kind 2 counts from the panels and buttons
    // together: (900 - 600 - 150) / 15 = +10 and (300 - 450 - 30) / 15 = -12. Kind 3 gives an
    // empty position.
    Position twips, panels, buttons;
    commonkit::SetTwips(twips, 900, 300);
    commonkit::SetTwips(panels, 600, 450);
    commonkit::SetTwips(buttons, 150, 30);
    const struct {
        int kind;
        // The flags choose per axis whether the relative form is used. With rx false, kind 2 gives
        // the plain 60 on x and still "*-12" on y.
        bool rx, ry;
        const char* all;
    } kCases[] = {{1, true, true, "60,20"}, {0, true, true, "*+20,*-10"}, {2, true, true, "*+10,*-12"},
                  {2, false, true, "60,*-12"}, {0, false, false, "60,20"}, {3, true, true, ","}};
    for (const auto& c : kCases)
        EXPECT_EQ(skinforge::ToSkinPosition(twips, c.kind, panels, buttons, c.rx, c.ry)->All(), c.all) << c.kind;
}

TEST(GeometryWriteBack, Version2KeepsNoGeometry) {
    auto skin = std::make_shared<EditableSkin>();
    skin->Version(2);
    UpdateSkin layout(skin);
    LaidOut(layout);
    Set(layout.LeftPosition(), 391, 540);
    // The layout holds 391,540 at this point, yet the skin's position stays ",", with neither axis
    // set.
    skinforge::ChangeSkin(layout, *skin);
    EXPECT_EQ(skin->Panels()->LeftPosition()->All(), ",");
}

TEST(GeometryWriteBack, BodyPictureViewLeavesTheTitleLeftAlone) {
    auto skin = NewSkin();
    skin->SkinView(commonkit::skinSingleds);
    UpdateSkin layout(skin);
    LaidOut(layout);
    // Written back, 300 twips would become "20,20"; in this view the skin must keep "0,0".
    Set(layout.TitleLeftPosition(), 300, 300);
    skinforge::ChangeSkin(layout, *skin);
    EXPECT_EQ(skin->Panels()->TitleLeftPosition()->All(), "0,0");
}

// Random moves of every written part of each version 5 and 6 skin: right after the write-back
// the layout puts each part where the preview had it, and writing the same geometry again
// changes nothing.
class GeometryRoundTrip : public skinforge_test::SkinHome {};

TEST_F(GeometryRoundTrip, TheLayoutReproducesThePreview) {
    // The fixed seed repeats the same moves on each run of a build, so a reported part and round
    // can be found again. Shifts are whole twips up to 20 pixels either way, and many are no
    // multiple of 15, which brings fractions into the skin.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> shift(-300, 300);
    std::vector<std::shared_ptr<EditableSkin>> skins{NewSkin()};
    for (const char* name : {"Graphite", "VistaSkin"}) {
        auto s = std::make_shared<EditableSkin>();
        s->LoadSkinFile(Shipped(name).string());
        // ErrorsLoad() is true when the skin was loaded, in spite of its name.
        ASSERT_TRUE(s->ErrorsLoad()) << name;
        skins.push_back(s);
    }
    for (const auto& skin : skins) {
        // The skin is kept between rounds, so each round starts from the geometry written by the
        // one before, while the layout is built anew.
        for (int round = 0; round < 25; ++round) {
            UpdateSkin layout(skin);
            LaidOut(layout);
            // The preview: each part moved and sized at random.
            std::vector<std::shared_ptr<Position>> parts = {
                layout.TitleMiddlePosition(), layout.TitleRightSize(), layout.TitleRightPosition(),
                layout.LeftSize(), layout.LeftPosition(), layout.LeftBottomSize(), layout.LeftBottomPosition(),
                layout.MiddleBottomSize(), layout.MiddleBottomPosition(), layout.RightBottomSize(),
                layout.RightBottomPosition(), layout.RightSize(), layout.RightPosition(), layout.IconPosition(),
                layout.ToolbarPosition(), layout.CaptionPosition(), layout.CloseButtonSize(),
                layout.MaxButtonSize(), layout.MinButtonSize(), layout.ButtonsPosition()};
            // The left title part is written back only in the view with parts; with one body
            // picture it would not come back where it was put.
            if (skin->SkinView() == commonkit::skinWithParts) {
                parts.push_back(layout.TitleLeftPosition());
                parts.push_back(layout.TitleLeftSize());
            }
            // The wanted values are read back after Set and kept as numbers. The parts are shared
            // with the layout, so after ChangeSkin they show the new layout and no longer the
            // preview.
            std::vector<std::pair<double, double>> wanted;
            for (const auto& part : parts) {
                Set(part, XOf(*part) + shift(random), YOf(*part) + shift(random));
                wanted.emplace_back(XOf(*part), YOf(*part));
            }
            const double width = XOf(*layout.WindowSize());
            // The layout gives a button's x from the left edge, but the preview holds it as a
            // distance from the right edge, so it is stored as width - left. With a width of 3600,
            // a left of 3000 is stored as 600. After the write-back x counts from the left again
            // and is compared with left itself.
            std::vector<std::pair<double, double>> buttons;
            for (const auto& b : {layout.CloseButtonPosition(), layout.MaxButtonPosition(), layout.MinButtonPosition()}) {
                const double left = XOf(*b) + shift(random), top = YOf(*b) + shift(random);
                buttons.emplace_back(left, top);
                Set(b, width - left, top);
            }
            // Puts the layout back into the state of the preview, with the button positions turned
            // round again, because ChangeSkin leaves it laid out anew. The window width is
            // restored too, since the button distances were taken from it.
            const auto preview = [&] {
                for (std::size_t i = 0; i < parts.size(); ++i) Set(parts[i], wanted[i].first, wanted[i].second);
                layout.WindowSize()->x(commonkit::SkinNumberText(width));
                const std::shared_ptr<Position> b[] = {layout.CloseButtonPosition(), layout.MaxButtonPosition(),
                                                       layout.MinButtonPosition()};
                for (int i = 0; i < 3; ++i) Set(b[i], width - buttons[i].first, buttons[i].second);
            };
            const auto saved = layout.WindowSize()->All();
            skinforge::ChangeSkin(layout, *skin);
            // The tolerance covers the way through pixel text and back; it is far below one twip.
            for (std::size_t i = 0; i < parts.size(); ++i) {
                EXPECT_NEAR(XOf(*parts[i]), wanted[i].first, 1e-6) << "part " << i << " round " << round;
                EXPECT_NEAR(YOf(*parts[i]), wanted[i].second, 1e-6) << "part " << i << " round " << round;
            }
            const std::shared_ptr<Position> b[] = {layout.CloseButtonPosition(), layout.MaxButtonPosition(),
                                                   layout.MinButtonPosition()};
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(XOf(*b[i]), buttons[i].first, 1e-6) << "button " << i;
                EXPECT_NEAR(YOf(*b[i]), buttons[i].second, 1e-6) << "button " << i;
            }

            // The texts of the first write are kept so that the second can be compared with them
            // exactly. Equal texts show that repeated writes of one geometry do not drift.
            std::vector<std::string> first;
            for (const char* n : kWritten)
                first.push_back(skin->Panels()->Part(n)->All());
            layout.WindowSize()->All(saved);
            preview();
            skinforge::ChangeSkin(layout, *skin);
            // The counter runs in step with kWritten, which is the order in which the first texts
            // were collected.
            std::size_t k = 0;
            for (const char* n : kWritten)
                EXPECT_EQ(skin->Panels()->Part(n)->All(), first[k++]) << n;
        }
    }
}

}  // namespace
