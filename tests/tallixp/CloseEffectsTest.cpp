// The close effects without a window: which effect a setting runs, where the outline ends, and
// how the steps are paced.
#include <gtest/gtest.h>

#include "skinkit/mainwindow/CloseEffects.h"

using namespace tallixp;

namespace {

TEST(CloseEffects, EachSettingRunsItsEffect) {
    struct Case {
        int setting;
        CloseEffectKind kind;
        int direction;
    };
    const Case cases[] = {{0, CloseEffectKind::None, 0},          {1, CloseEffectKind::ShrinkToClose, 0},
                          {2, CloseEffectKind::ShrinkToIcon, 0},  {3, CloseEffectKind::Fade, 0},
                          {4, CloseEffectKind::ShrinkToSide, 0},  {7, CloseEffectKind::ShrinkToSide, 3},
                          {11, CloseEffectKind::ShrinkToSide, 7}, {12, CloseEffectKind::None, 0},
                          {-1, CloseEffectKind::None, 0}};
    for (const Case& c : cases) {
        const CloseEffectChoice choice = ChooseCloseEffect(c.setting);
        EXPECT_EQ(choice.kind, c.kind) << c.setting;
        EXPECT_EQ(choice.direction, c.direction) << c.setting;
    }
    EXPECT_EQ(FadeMilliseconds(ChooseCloseEffect(3).duration), 625);
}

TEST(CloseEffects, AControlAtTheTopEdgeEndsAfterOneStep) {
    ShrinkEffect e = ShrinkEffect::ToControl(300, 0, 240, 240, 6000, 4500, 15, 15);
    EXPECT_TRUE(e.Step(0));
    EXPECT_TRUE(e.Ended());
    EXPECT_EQ(e.Steps(), 1);
    EXPECT_FALSE(e.Step(1));
}

TEST(CloseEffects, TheOutlineShrinksTowardTheControl) {
    // A close button at (5400, 75) twips, 420 x 300, in a 6000 x 4500 window.
    ShrinkEffect e = ShrinkEffect::ToControl(5400, 75, 420, 300, 6000, 4500, 15, 15);
    while (e.Step(0)) {
    }
    EXPECT_EQ(e.Steps(), 100);
    const auto r = e.Rounded();
    EXPECT_EQ(r.left, 360);
    EXPECT_EQ(r.top, 5);
    // The far edges stop once they have passed the control's.
    EXPECT_LE(r.right, 388);
    EXPECT_LE(r.bottom, 25);
}

TEST(CloseEffects, EveryDirectionEndsAtItsSide) {
    for (int d = 0; d < 8; ++d) {
        ShrinkEffect e = ShrinkEffect::ToSide(d, 1500, 1500, 15, 15);
        std::int64_t guard = 0;
        while (e.Step(0) && ++guard < 100000) {
        }
        // 100 px at 15 twips per pixel: 1500 steps.
        EXPECT_NEAR(static_cast<double>(e.Steps()), 1500, 1) << d;
        const EffectEdges& g = e.Edges();
        switch (d) {
            case 0: case 4: case 6: EXPECT_LE(g.right, 0.01f) << d; break;
            case 1: EXPECT_GE(g.left, 99.99f) << d; break;
            case 2: case 5: EXPECT_LE(g.bottom, 0.01f) << d; break;
            default: EXPECT_GE(g.top, 99.99f) << d; break;
        }
    }
    // A window without size has nothing to shrink.
    EXPECT_TRUE(ShrinkEffect::ToSide(0, 0, 1500, 15, 15).Ended());
}

TEST(CloseEffects, FastStepsArePaced) {
    ShrinkEffect side = ShrinkEffect::ToSide(0, 1500, 1500, 15, 15);
    for (int i = 0; i < 9; ++i) side.Step(100);
    EXPECT_EQ(side.PauseNow(100), 0u);
    side.Step(100);
    EXPECT_EQ(side.PauseNow(105), 10u);  // ten steps in under 10 ms
    EXPECT_EQ(side.PauseNow(111), 0u);
    EXPECT_TRUE(side.YieldNow());

    ShrinkEffect control = ShrinkEffect::ToControl(5400, 750, 420, 300, 6000, 4500, 15, 15);
    for (int i = 0; i < 10; ++i) control.Step(200);
    EXPECT_EQ(control.PauseNow(204), 30u);  // the last five steps in under 5 ms
    EXPECT_EQ(control.PauseNow(205), 0u);
    EXPECT_FALSE(control.YieldNow());
    for (int i = 0; i < 25; ++i) control.Step(300);
    EXPECT_TRUE(control.YieldNow());  // every 35th step lets events run
}

}  // namespace
