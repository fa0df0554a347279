#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/KeyMap.h"

using tallixp_test::PanelTest;

TEST_F(PanelTest, TypedKeysBecomeTheCurrentPanelsCommands) {
    tallixp::Global program;
    EXPECT_EQ(tallixp::KeyToAction(program, *panel, U'7'), "TEXT_ADD:7");
    EXPECT_EQ(tallixp::KeyToAction(program, *panel, U'.'), "TEXT_ADD:.");
    EXPECT_TRUE(panel->PointIs());
    EXPECT_EQ(tallixp::KeyToAction(program, *panel, U'.'), "");
    EXPECT_EQ(tallixp::KeyToAction(program, *panel, 27), "TEXT_CLEAR");
    EXPECT_EQ(tallixp::KeyToAction(program, *panel, U'q'), "");
    EXPECT_FALSE(program.KeyBusy);
}
