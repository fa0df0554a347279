// The table editor's number-type dialog: the texts of the graph builder's dialog in both
// languages, and the picked entry stored and used by the table's calculations.
#include <QTest>

#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/frmTable.h"
#include "numcore/engine/NumCore.h"
#include "gridpad/GridPadHome.h"
#include "platform/MessageSink.h"
#include "support/NumTypeDialogCheck.h"
#include "support/Screenshot.h"

namespace {

// Runs each test once per language: the bool parameter is true for Russian and false for English.
class GridPadNumType : public gridpad_test::GridPadHome, public ::testing::WithParamInterface<bool> {
protected:
    // GetParam is static in GoogleTest, so it can already be called here, while the base classes
    // are still being constructed.
    GridPadNumType() : GridPadHome(GetParam() ? "russian.lng" : "english.lng") {}
    platform::MessageRecorder messages;
};

}  // namespace

TEST_P(GridPadNumType, TheDialogNamesTheModesAndStoresThePickedOne) {
    const bool russian = GetParam();
    gridpad::Program program(settings);
    program.Main();
    gridpad::frmTable window(program);
    window.EndProgram = [] {};
    window.Form_Load();
    window.show();
    {
        // The script has to exist before the trigger opens the dialog. It picks entry 2, which is
        // stored as "2" and read back as Extrem256.
        DialogScript script({tallix_test::PickNumType(russian, 0, 2, "gridpad-number-type")});
        window.Action("mnuNumberType")->trigger();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(program.State.CurrentTypeNum, numcore::Extrem256);
    // The engine behind the table's calculations must have switched too, not just the program's
    // state and the stored setting.
    EXPECT_EQ(program.DataBase().func().NumberType(), numcore::Extrem256);
    EXPECT_EQ(tallix_test::StoredTypeNum(*settings), "2");
    {
        // The second run passes 2, the entry left by the first, and picks 1, so a later choice
        // must replace an earlier one.
        DialogScript script({tallix_test::PickNumType(russian, 2, 1)});
        window.Action("mnuNumberType")->trigger();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(program.State.CurrentTypeNum, numcore::Extrem10);
    EXPECT_EQ(tallix_test::StoredTypeNum(*settings), "1");
    EXPECT_TRUE(messages.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, GridPadNumType, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Russian" : "English"; });
