// Colour settings: plain 0x00BBGGRR values, and system colours taken from the palette.
#include <gtest/gtest.h>

#include "platform/gui/SystemColors.h"

namespace {

TEST(SystemColors, PlainAndSystemColours) {
    QPalette p(QColor(10, 20, 30), QColor(40, 50, 60));  // button, window
    p.setColor(QPalette::Base, QColor(1, 2, 3));
    p.setColor(QPalette::ButtonText, QColor(4, 5, 6));
    p.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
    p.setColor(QPalette::Text, QColor(11, 12, 13));
    p.setColor(QPalette::Dark, QColor(14, 15, 16));
    const struct {
        std::int32_t value;
        QColor want;
    } rows[] = {
        {0x0000FF, QColor(255, 0, 0)},     // red in the low byte
        {0xFF0000, QColor(0, 0, 255)},
        {0xFFFFFF, QColor(255, 255, 255)},
        {0, QColor(0, 0, 0)},
        {platform::kButtonFace, QColor(10, 20, 30)},
        {platform::kButtonText, QColor(4, 5, 6)},
        {platform::kWindowBackground, QColor(1, 2, 3)},
        {platform::kWindowText, QColor(11, 12, 13)},
        {platform::SystemColor(0x02), QColor(7, 8, 9)},     // active title bar
        {platform::SystemColor(0x10), QColor(14, 15, 16)},  // button shadow
        {0x7F0000FF, QColor(255, 0, 0)},                   // the high byte below the flag is no colour
    };
    for (const auto& row : rows) {
        const auto got = platform::ColorFromSetting(row.value, p);
        ASSERT_TRUE(got) << row.value;
        EXPECT_EQ(*got, row.want) << row.value;
    }
    EXPECT_FALSE(platform::ColorFromSetting(platform::SystemColor(0x40), p));  // no such index
    EXPECT_EQ(platform::SettingColor(0x80000040u, p), QColor(40, 50, 60));     // the window's colour then
    EXPECT_EQ(platform::SettingColor(0x563412u, p), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(platform::kButtonFace, -2147483633);                           // as the settings store it
}

}  // namespace
