// The open menus of the skinned window in the classic and the XP look, on a virtual X server.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <set>

#include "../support/Screenshot.h"
#include "SkinnedWindowFixture.h"

namespace {

class SkinnedMenuScreenshot : public tallixp_test::SkinnedWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkinnedMenuScreenshot, OpenMenus) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Open();
    g.XPMenu = GetParam();
    menu.LoadBitmapMenu();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    // The submenus are themed once the main menu has opened.
    menu.mnuMain()->popup(QPoint(60, 60));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.mnuMain()));
    menu.mnuMain()->hide();
    for (const char* name : {"mnuNumber1", "mnuEdit1", "mnuComponents", "mnuHelp1"}) {
        QMenu* popup = menu.Popup(QString::fromLatin1(name));
        ASSERT_NE(popup, nullptr);
        popup->popup(QPoint(60, 60));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        QTest::qWait(150);
        const QRect area = popup->frameGeometry().adjusted(-4, -4, 8, 8);
        const QImage shot = popup->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const std::string file = std::string("tallixp-skinned-menu-") + (GetParam() ? "xp-" : "classic-") + name + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((out / file).string())));
        // The first item's picture shows: its square holds more than one colour.
        const QRect row = popup->actionGeometry(popup->actions().front()).translated(popup->pos() - area.topLeft());
        std::set<QRgb> colours;
        for (int x = row.left() + 2; x < row.left() + 24; ++x) colours.insert(shot.pixel(x, row.center().y()));
        EXPECT_GT(colours.size(), 2u) << name;
        popup->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, SkinnedMenuScreenshot, ::testing::Values(0, 1));

}  // namespace
