// A long number on the skinned display stays clear of the display's angle mark, in both
// languages: the text starts past the mark with a gap, and the mark covers what lies under it.
#include <gtest/gtest.h>

#include <QLabel>

#include "SkinnedWindowFixture.h"

namespace tallixp_test {
namespace {

class SkinnedDisplayMarks : public SkinnedWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinnedDisplayMarks, ALongNumberStaysClearOfTheAngleMark) {
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(g.LanguageTable->LanguageLoad(GetParam()));
    g.TypeNum = panels.TypeNum = 1;
    Open("Graphite");
    panels.DisplayText = std::string(5000, '7');
    Shown();
    auto* display = Child<QLineEdit>("txtResult");
    auto* mark = display->findChild<QLabel*>("lblAngleUnit");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->text().isEmpty());
    EXPECT_GE(display->textMargins().left(), mark->x() + mark->width() + 4) << mark->text().toStdString();
    EXPECT_TRUE(mark->autoFillBackground());
    EXPECT_EQ(mark->palette().color(QPalette::Window), display->palette().color(QPalette::Base));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SkinnedDisplayMarks, ::testing::Values("english.lng", "russian.lng"));

}  // namespace
}  // namespace tallixp_test
