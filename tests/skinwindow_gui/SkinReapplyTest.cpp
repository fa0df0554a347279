// Another skin applied to the running skinned window: the picture toolbar and the panels menu
// come out as in a window opened with that skin.
#include <QMenu>
#include <filesystem>

#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "panelkit/program/Global.h"
#include "panelkit/PanelFile.h"
#include "panelkit/program/SkinStart.h"

namespace {

class SkinReapplyTest : public tallixp_test::SkinnedWindowTest {
protected:
    // The shown toolbar buttons' places, in toolbar order.
    std::vector<QRect> Toolbar() {
        std::map<int, QRect> at;
        for (auto* b : window->findChildren<imagectl::ImageXButton*>("imxToolbar"))
            if (b->isVisibleTo(window.get())) at[b->property("Index").toInt()] = b->geometry();
        std::vector<QRect> out;
        for (const auto& [index, place] : at) out.push_back(place);
        return out;
    }
    int PanelItems() { return static_cast<int>(menu.mnuPanelsName()->actions().size()); }
};

TEST_F(SkinReapplyTest, TheToolbarAndThePanelsMenuFollowTheNewSkin) {
    // The shipped panels in a folder of the test's own.
    const std::filesystem::path panelFolder = g.DataFolder / "panels";
    std::filesystem::create_directories(panelFolder);
    for (const auto& e : std::filesystem::directory_iterator(tallixp::PanelFolder(*env.settings)))
        if (e.path().extension() == ".pnl") std::filesystem::copy_file(e.path(), panelFolder / e.path().filename());
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "", panelFolder.string());
    Open("Graphite");
    const std::vector<QRect> expected = Toolbar();
    const int panelItems = PanelItems();
    ASSERT_GT(expected.size(), 1u);
    ASSERT_GT(panelItems, 0);
    window.reset();
    menu.Unload();

    skins.Skin.reset();
    Open("VistaSkin");
    ASSERT_NE(Toolbar(), expected);
    std::string error;
    auto next = tallixp::LoadSkinChecked(g.RegistrySettings, g.LanguageTable, "Graphite", &error);
    ASSERT_NE(next, nullptr) << error;
    next->DefaultSkin("Graphite");
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProSkinsKey, "Default", "Graphite");
    skins.UseSkin(std::move(next));
    // The panels menu is read from the panel folder afresh.
    const std::filesystem::path first = panelFolder / std::filesystem::path(menu.PanelFiles().at(0)).filename();
    std::filesystem::copy_file(first, panelFolder / ("copy-" + first.filename().string()));
    window->ReapplySkin();
    EXPECT_EQ(Toolbar(), expected);
    EXPECT_EQ(PanelItems(), panelItems + 1);
}

}  // namespace
