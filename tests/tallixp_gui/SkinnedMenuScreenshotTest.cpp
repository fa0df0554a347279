// The open menus of the skinned window in the classic and the XP look, on a virtual X server.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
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

// The main menu open over the window, at the scale the run gives (its ctest runs it at twice
// the scale): the menu's shadow only darkens what lies under it, no piece of the window elsewhere.
// The window has its texts, as the program always loads a language.
class SkinnedMenuScaledScreenshot : public tallixp_test::SkinnedWindowTest {
protected:
    void SetUp() override {
        g.LanguageTable = env.Language("english.lng");
        ASSERT_TRUE(g.LanguageTable);
    }
};

TEST_F(SkinnedMenuScaledScreenshot, TheMainMenuOverTheWindow) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Open();
    g.XPMenu = 1;
    menu.LoadBitmapMenu();
    window->move(40, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(150);
    QScreen* screen = window->screen();
    const QRect area = window->frameGeometry().adjusted(0, 0, 200, 200);
    const QImage before = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    // Over the display and the tabs, as the window's menu button opens it.
    menu.mnuMain()->popup(window->mapToGlobal(QPoint(20, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.mnuMain()));
    QTest::qWait(200);
    const QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    const double scale = screen->devicePixelRatio();
    const std::string file = "tallixp-skinned-menu-over-window-x" + std::to_string(static_cast<int>(scale)) + ".png";
    ASSERT_TRUE(shot.save(QString::fromStdString((out / file).string())));
    // The shadow strip right of the menu: each point no lighter than the window under it.
    const QRect frame = menu.mnuMain()->frameGeometry().translated(-area.topLeft());
    const double ratio = static_cast<double>(shot.width()) / area.width();
    int lighter = 0;
    for (int y = frame.top() + 8; y < frame.bottom() - 8; ++y)
        for (int x = frame.right() - 4; x <= frame.right(); ++x) {
            const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
            if (!shot.rect().contains(at)) continue;
            if (qGray(shot.pixel(at)) > qGray(before.pixel(at)) + 8) ++lighter;
        }
    EXPECT_EQ(lighter, 0) << file;
    // Closed again, the window shows as it did before the menu: nothing of the menu stays.
    menu.mnuMain()->hide();
    QTest::qWait(200);
    const QImage after = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    ASSERT_TRUE(after.save(QString::fromStdString((out / ("closed-" + file)).string())));
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) ++changed;
    EXPECT_EQ(changed, 0) << file;
    // Each page tab shows its caption: dark strokes of text across the middle of its light picture.
    const auto tabs = window->findChildren<QWidget*>(QStringLiteral("imbPages"));
    ASSERT_EQ(tabs.size(), 3);
    for (const QWidget* tab : tabs) {
        const QRect r(tab->mapToGlobal(QPoint(0, 0)) - area.topLeft(), tab->size());
        int dark = 0;
        for (int y = r.top() + r.height() / 4; y < r.bottom() - r.height() / 4; ++y)
            for (int x = r.left() + 3; x < r.right() - 2; ++x) {
                const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
                if (after.rect().contains(at) && qGray(after.pixel(at)) < 150) ++dark;
            }
        EXPECT_GT(dark, 10) << file << ": no caption on tab " << tab->property("Index").toInt();
    }
}

}  // namespace
