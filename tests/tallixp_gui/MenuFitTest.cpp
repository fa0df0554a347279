// Every item of the themed menus of both main windows shows its caption and shortcut whole, in
// both languages and both looks: the item is as wide as its texts measured in the font the item
// is drawn in, from where the look draws the caption.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <set>

#include "../support/Screenshot.h"
#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace {

// A caption as drawn with its access key: "&x" is x.
QString Drawn(const QString& caption) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

struct Fit {
    bool xp = false;
    std::string where;
    int items = 0;
    std::set<const QMenu*> seen;

    // Opens the popup (which themes it), checks its items and goes on into its submenus.
    void Check(QMenu* popup, const std::string& path) {
        if (!popup || seen.count(popup)) return;
        seen.insert(popup);
        popup->popup(QPoint(20, 20));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup)) << path;
        for (QAction* a : popup->actions()) {
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty()) continue;
            QFont font = popup->font();
            if (popup->defaultAction() == a) font.setBold(true);
            const QFontMetrics fm(font);
            const QString caption = Drawn(a->text().section(QLatin1Char('\t'), 0, 0));
            QString shortcut = a->text().section(QLatin1Char('\t'), 1);
            if (shortcut.isEmpty() && !a->shortcut().isEmpty()) shortcut = a->shortcut().toString(QKeySequence::NativeText);
            // The caption starts 23 (classic) or 33 (XP) pixels into the item, its embossed copy one
            // further; a shortcut ends 20 pixels before the item's right edge.
            int need = (xp ? 34 : 24) + fm.horizontalAdvance(caption);
            if (!shortcut.isEmpty()) need += fm.horizontalAdvance(QLatin1Char(' ')) + fm.horizontalAdvance(shortcut) + 20;
            const int width = popup->actionGeometry(a).width();
            EXPECT_GE(width, need) << where << " " << path << " > " << caption.toStdString() << " (" << shortcut.toStdString()
                                   << ")";
            ++items;
        }
        tallix_test::SaveScreenshot(*popup, "tallixp-menu-fit-" + where + "-" + path);
        popup->hide();
        for (QAction* a : popup->actions())
            if (a->menu()) Check(a->menu(), path + "-" + a->menu()->objectName().toStdString());
    }
};

using LanguageAndLook = std::tuple<const char*, int>;

class ClassicMenuFit : public tallixp_test::MainWindowTest, public ::testing::WithParamInterface<LanguageAndLook> {};

TEST_P(ClassicMenuFit, EveryItemShowsItsTextsWhole) {
    const auto [file, look] = GetParam();
    g.LanguageTable = Language(file);
    g.XPMenu = look;
    g.PluginCommands.Add("/opt/plugins/sampleplug", "SamplePlug");
    g.PluginTitles.Add(std::string(file) == std::string("russian.lng") ? "Пример подключаемого модуля" : "Sample plug-in",
                       "SamplePlug");
    window->LoadLanguageCaptions();
    window->LoadPluginsMenuList();
    window->LoadBitmapMenu();
    Fit fit{look == 1, std::string("classic-") + (look ? "xp-" : "2k-") + file};
    for (QAction* top : window->findChild<QMenuBar*>()->actions())
        if (top->menu()) fit.Check(top->menu(), top->menu()->objectName().toStdString());
    for (const char* name : {"mnuMemLists", "mnuBtnVarAdd", "mnuMemNum"}) fit.Check(window->PopupMenu(name), name);
    EXPECT_GT(fit.items, 50);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndLooks, ClassicMenuFit,
                         ::testing::Combine(::testing::Values("english.lng", "russian.lng"), ::testing::Values(0, 1)));

class SkinnedMenuFit : public tallixp_test::SkinnedWindowTest, public ::testing::WithParamInterface<LanguageAndLook> {};

TEST_P(SkinnedMenuFit, EveryItemShowsItsTextsWhole) {
    const auto [file, look] = GetParam();
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(table->LanguageLoad(file));
    g.LanguageTable = table;
    g.PluginCommands.Add("/opt/plugins/sampleplug", "SamplePlug");
    g.PluginTitles.Add("Sample plug-in", "SamplePlug");
    Open();
    g.XPMenu = look;
    menu.LoadBitmapMenu();
    Fit fit{look == 1, std::string("skinned-") + (look ? "xp-" : "2k-") + file};
    fit.Check(menu.mnuMain(), "mnuMain");
    for (QMenu* popup : {menu.mnuMemLists(), menu.mnuBtnVarAdd(), menu.mnuMemNum1()})
        fit.Check(popup, popup->objectName().toStdString());
    EXPECT_GT(fit.items, 50);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndLooks, SkinnedMenuFit,
                         ::testing::Combine(::testing::Values("english.lng", "russian.lng"), ::testing::Values(0, 1)));

}  // namespace
