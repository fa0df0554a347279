// The skinned window's panel in the interface's language: its buttons' words and tooltips and
// the panel names of its menu come from the language table.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "SkinnedWindowFixture.h"

namespace {

// Loads one language, opens the window on the standard panel and checks that the button tooltips
// and the menu's panel names are in that language. A single Cyrillic letter makes a text count as
// Russian, while digits or an empty text do not. The settings and g.LanguageTable have to be in
// place before Open, as the panel takes its words from them.
bool Cyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Cyrillic) return true;
    return false;
}

class SkinnedPanelLanguage : public tallixp_test::SkinnedWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinnedPanelLanguage, ButtonsAndPanelNamesFollowTheLanguage) {
    const bool russian = std::string(GetParam()) == "russian.lng";
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "Default", "standard.pnl");
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(table->LanguageLoad(GetParam()));
    g.LanguageTable = table;
    Open();
    std::map<std::string, std::string> tips;
    for (auto* b : window->findChildren<imagebtn::ImageButton*>("imbButtons")) {
        // Keyed by caption, so buttons with equal captions share one entry and the size below
        // counts distinct captions.
        tips[b->Core().Caption()] = b->Core().ToolTip();
        EXPECT_EQ(Cyrillic(QString::fromStdString(b->Core().ToolTip())), russian) << b->Core().ToolTip();
    }
    ASSERT_GT(tips.size(), 20u);
    if (russian) {
        // count is used because the index operator would add the missing captions to the map.
        EXPECT_EQ(tips.count("Cells") + tips.count("Units") + tips.count("Setup"), 0u);
        EXPECT_EQ(tips["Ячейки"], "Список ячеек памяти");
        EXPECT_EQ(tips["7"], "Цифра 7");
    } else {
        EXPECT_EQ(tips["Cells"], "List of the memory cells");
    }
    ASSERT_EQ(menu.mnuPanelsName()->actions().size(), 4);
    for (const QAction* a : menu.mnuPanelsName()->actions()) EXPECT_EQ(Cyrillic(a->text()), russian) << a->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, SkinnedPanelLanguage, ::testing::Values("english.lng", "russian.lng"));

}  // namespace
