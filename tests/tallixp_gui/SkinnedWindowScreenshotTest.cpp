// Each view of each shipped skin on a virtual X server, as the screen shows the shaped window.
#include <QGuiApplication>
#include <QScreen>

#include "../support/Screenshot.h"
#include "SkinnedWindowFixture.h"

namespace {

class SkinnedWindowScreenshot : public tallixp_test::SkinnedWindowTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinnedWindowScreenshot, EachView) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Open(GetParam());
    ASSERT_TRUE(skins.Skin);
    ASSERT_EQ(skins.Skin->DefaultSkin(), GetParam());
    panels.DisplayText = "3.14159265358979";
    window->tmrMain_Timer();
    window->move(40, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const char* views[] = {"full", "mini", "extramini"};
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    for (const char* view : views) {
        QTest::qWait(150);
        const QRect area = window->frameGeometry().adjusted(-10, -10, 10, 10);
        const QImage shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const std::string name = std::string("tallixp-skinned-") + GetParam() + "-" + view + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((out / name).string())));
        // The skin shows: the middle of the title is not the desktop's background.
        const QPoint title = window->findChild<QLabel*>("imgTitleMiddle")->geometry().center() + QPoint(10, 10);
        EXPECT_NE(shot.pixel(title), shot.pixel(2, 2)) << view;
        window->ChangeViewMode();
    }
    EXPECT_EQ(window->ViewMode(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinnedWindowScreenshot, ::testing::Values("VistaSkin", "Graphite", "Classic"));

}  // namespace
