// The graph builder's number-type dialog, the reference the other programs' dialogs are held to:
// its texts in both languages and the mode the picked entry stores.
#include "GraphWindowFixture.h"
#include "support/NumTypeDialogCheck.h"

namespace {

class RozovezNumType : public rozovez_test::GraphWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    RozovezNumType() : GraphWindowTest(GetParam() ? "russian.lng" : "english.lng") {}
};

}  // namespace

TEST_P(RozovezNumType, TheDialogNamesTheModesAndStoresThePickedOne) {
    const bool russian = GetParam();
    {
        DialogScript script({tallix_test::PickNumType(russian, 0, 2, "rozovez-number-type")});
        Item("mnuNumType")->trigger();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(program->CurrentNumberType, numcore::Extrem256);
    EXPECT_EQ(tallix_test::StoredTypeNum(*settings), "2");
    EXPECT_TRUE(messages.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, RozovezNumType, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Russian" : "English"; });
