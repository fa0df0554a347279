// The title of a skin drawn from one body picture, as the calculator and the editor both lay it.
#include <gtest/gtest.h>

#include "skinkit/editing/EditableSkin.h"
#include "skinkit/OneBodySkin.h"

namespace {

TEST(OneBodySkin, TheTitleAcrossTheTopIsAsHighAsTheSkinDrawsItsLeftPart) {
    struct Case {
        commonkit::EnumSkinView view;
        const char* titleLeftSize;
        bool oneBody;
        int height;
    };
    for (const Case& c : {Case{commonkit::skinSingleds, "40,28", true, 28}, Case{commonkit::skinSingleds, "40,27.6", true, 28},
                          Case{commonkit::skinSingleds, ",", true, 0}, Case{commonkit::skinWithParts, "40,28", false, 28}}) {
        SCOPED_TRACE(c.titleLeftSize);
        skinforge::EditableSkin skin;
        skin.SkinView(c.view);
        skin.Panels()->TitleLeftSize()->All(c.titleLeftSize);
        EXPECT_EQ(skinkit::DrawnFromOneBody(skin), c.oneBody);
        EXPECT_EQ(skinkit::TitleAcrossHeight(skin), c.height);
    }
}

}  // namespace
