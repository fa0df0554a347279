// Label and button-caption colours of skins: a skin without a text colour gets black or white to
// stand out on its back colour; a skin that carries one keeps it.
#include <gtest/gtest.h>

#include "skinkit/model/TallixSkins.h"
#include "skinkit/SkinColours.h"

namespace {

class Skin : public commonkit::TallixSkins {
public:
    Skin(std::uint8_t version, commonkit::SkinColor fore, commonkit::SkinColor back = 0x403833) {
        VersionField() = version;
        StandartForeColor(fore);
        StandartButtonColor(fore);
        StandartColorField() = back;
    }
};

TEST(SkinColours, BlackOrWhiteByTheBack) {
    const struct {
        commonkit::SkinColor back, text;
    } rows[] = {
        {0x403833, 0xFFFFFF},  // the dark body of a graphite skin (51.56.64)
        {0xEFF3EE, 0x000000},  // a light classic body
        {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000},
        {0x808080, 0x000000},  // mid grey reads better in black
        {0x0000FF, 0x000000},  // pure red too
        {0xFF0000, 0xFFFFFF},  // pure blue takes white
    };
    for (const auto& row : rows) EXPECT_EQ(skinkit::ContrastingText(row.back), row.text) << std::hex << row.back;
}

TEST(SkinColours, OnlyASkinThatCarriesATextColourKeepsIt) {
    EXPECT_EQ(skinkit::SkinTextColor(Skin(6, 0x3A2A1E), 0x403833), 0x3A2A1Eu);
    EXPECT_EQ(skinkit::SkinTextColor(Skin(5, 0), 0x403833), 0xFFFFFFu);
    EXPECT_EQ(skinkit::SkinTextColor(Skin(5, 0), 0xEFF3EE), 0x000000u);
    EXPECT_EQ(skinkit::SkinTextColor(Skin(2, 0), 0x403833), 0xFFFFFFu);
    EXPECT_EQ(skinkit::SkinTextColor(Skin(5, 0x404040), 0x403833), 0x404040u);  // given to the model
    // Button captions likewise, on the dialogs' colour.
    EXPECT_EQ(skinkit::SkinButtonTextColor(Skin(6, 0x3A2A1E)), 0x3A2A1Eu);
    EXPECT_EQ(skinkit::SkinButtonTextColor(Skin(5, 0)), 0xFFFFFFu);
    EXPECT_EQ(skinkit::SkinButtonTextColor(Skin(5, 0x404040)), 0x404040u);
    EXPECT_EQ(skinkit::SkinButtonTextColor(Skin(2, 0, 0xEFF3EE)), 0x000000u);
}

}  // namespace
