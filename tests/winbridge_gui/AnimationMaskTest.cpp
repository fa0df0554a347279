/*
 * Checks which part of a 100 by 40 window an animation leaves visible at a given progress, as a
 * table of style, progress and expected rectangle.
 */
#include <gtest/gtest.h>

#include "winbridge/Enums.h"
#include "winbridge/gui/QtWindowObject.h"

using namespace winbridge;
using winbridge::gui::AnimationMask;

TEST(AnimationMask, GrowsFromTheNamedEdge) {
    struct Case {
        ANIMATION style;
        double progress;
        QRect shown;
    };
    // Rectangles are x, y, width, height. Activating styles grow with progress, deactivating ones
    // shrink: moving out to the left at 0.25 still shows 75 of 100 columns. From the centre at 0.5
    // both sides halve, giving 50 by 20 at (25, 10).
    const Case cases[] = {
        {ANIMATION::ACTIVATE_SLIDE_FROM_LEFT, 0.5, QRect(0, 0, 50, 40)},
        {ANIMATION::ACTIVATE_SLIDE_FROM_RIGHT, 0.5, QRect(50, 0, 50, 40)},
        {ANIMATION::ACTIVATE_SLIDE_FROM_TOP, 0.25, QRect(0, 0, 100, 10)},
        {ANIMATION::ACTIVATE_SLIDE_FROM_BOTTOM, 0.25, QRect(0, 30, 100, 10)},
        {ANIMATION::ACTIVATE_SLIDE_EXPAND_FROM_BOTTOM_RIGHT, 0.5, QRect(50, 20, 50, 20)},
        {ANIMATION::ACTIVATE_SLIDE_EXPAND_FROM_CENTER, 0.5, QRect(25, 10, 50, 20)},
        {ANIMATION::DEACTIVATE_SLIDE_TO_LEFT, 0.25, QRect(0, 0, 75, 40)},
        {ANIMATION::DEACTIVATE_SLIDE_TO_BOTTOM, 0.5, QRect(0, 20, 100, 20)},
        {ANIMATION::DEACTIVATE_SLIDE_SHRINK_TO_CENTER, 1.0, QRect(50, 20, 0, 0)},
        {ANIMATION::ACTIVATE_SLIDE_FROM_LEFT, 1.0, QRect(0, 0, 100, 40)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimationMask(static_cast<std::uint32_t>(c.style), c.progress, 100, 40), c.shown)
            << static_cast<std::uint32_t>(c.style) << " at " << c.progress;
}
