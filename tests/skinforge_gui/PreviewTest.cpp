// The preview of the open skin: laid out like the calculator's window, dressed with the skin's
// pictures, and edited with the mouse in edit mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <fstream>
#include <sstream>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/mdiMain.h"
#include "skinkit/editing/EditableSkin.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a main window of its own over its own home folder, with a settings store that is
// the shared one while the test lasts. Messages the window raises land in messages_.
class Preview : public ::testing::Test {
protected:
    // Initialisers run in member order: the store is built from home_, and it must be the shared
    // one before window_ exists, so that the window and whatever asks for the shared store see the
    // same settings.
    Preview()
        : home_("skinforge-preview"),
          store_(std::make_shared<platform::SettingsStore>(home_.home, TALLIX_SOURCE_RESOURCES)),
          previous_(platform::SettingsStore::SetShared(store_)),
          window_(store_) {
        window_.MDIForm_Load();
        window_.show();
    }
    // Runs before the members are destroyed, so the earlier store is shared again while window_
    // still exists.
    ~Preview() override { platform::SettingsStore::SetShared(previous_); }

    // Needs a preview, so a skin must be opened or created first.
    QLabel* Part(const char* name) { return window_.Preview()->findChild<QLabel*>(name); }
    fs::path Shipped(const std::string& skin) const {
        return fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / skin / (skin + ".tsk");
    }

    tallix_test::ComponentHome home_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<platform::SettingsStore> previous_;
    platform::MessageRecorder messages_;
    skinforge::mdiMain window_;
};

TEST_F(Preview, PartsStandWhereTheLayoutPutsThem) {
    ASSERT_TRUE(window_.OpenSkinFile(Shipped("Graphite").string()));
    ASSERT_TRUE(window_.Preview());
    auto& layout = window_.Preview()->Layout();
    const QRect right = Part("imgTitleRight")->geometry();
    // The layout counts in twips and the label in pixels, 15 twips each; the cast drops the
    // fraction, so 1799 twips would give 119.
    EXPECT_EQ(right.x(), static_cast<int>(commonkit::XOf(*layout.TitleRightPosition()) / 15));
    EXPECT_EQ(right.width(), static_cast<int>(commonkit::XOf(*layout.TitleRightSize()) / 15));
    EXPECT_EQ(window_.Preview()->width(), static_cast<int>(commonkit::XOf(*layout.WindowSize()) / 15));
    EXPECT_FALSE(Part("imgTitleLeft")->pixmap().isNull());
    EXPECT_FALSE(window_.Preview()->mask().isEmpty()) << "cut to the skin's regions";
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_TRUE(tallix_test::SaveScreenshot(window_, "skinforge_preview"));
}

TEST_F(Preview, APartDraggedInEditModeReachesTheSkinWithTheUpdate) {
    window_.NewSkin(5);
    QLabel* icon = Part("imgIcon");
    const QPoint start = icon->pos();

    // Outside edit mode a drag moves nothing.
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(12, 7));
    EXPECT_EQ(icon->pos(), start);
    EXPECT_FALSE(window_.PreviewModified);

    window_.findChild<QAction*>("mnuViewEdit")->trigger();
    ASSERT_TRUE(window_.EditMode);
    EXPECT_EQ(icon->frameShape(), QFrame::Box);
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(2, 2));
    // The points are relative to the label. Had this step already moved it by 6,3, the release
    // would land at 16,8 from the start; the expected 10,5 is release less press, 12,7 - 2,2.
    QTest::mouseMove(icon, QPoint(8, 5));
    QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(12, 7));
    EXPECT_EQ(icon->pos(), start + QPoint(10, 5));
    EXPECT_TRUE(window_.PreviewModified);
    EXPECT_EQ(window_.Skin()->Panels()->IconPosition()->All(), "10,6") << "not before the update";

    // The update writes the dragged place into the skin, so the preview's flag falls and the
    // skin's own rises.
    window_.findChild<QAction*>("mnuReLoad")->trigger();
    EXPECT_FALSE(window_.PreviewModified);
    EXPECT_TRUE(window_.Modified());
    EXPECT_EQ(window_.Skin()->Panels()->IconPosition()->All(),
              std::to_string(start.x() + 10) + "," + std::to_string(start.y() + 5));
    // The relative and anchored forms survive an update of unmoved parts.
    EXPECT_EQ(window_.Skin()->Panels()->TitleMiddleSize()->All(), "*+73,40");
    EXPECT_EQ(window_.Skin()->Panels()->CloseButtonPosition()->x().substr(0, 1), "r");

    window_.findChild<QAction*>("mnuViewEdit")->trigger();
    // The pointer still dates from before the update, which therefore has to keep the label and
    // not build a new one.
    EXPECT_EQ(icon->frameShape(), QFrame::NoFrame);
}

TEST_F(Preview, ANewSkinReplacesThePicturesOfTheOldOne) {
    ASSERT_TRUE(window_.OpenSkinFile(Shipped("Graphite").string()));
    // Without a picture here the check after NewSkin would prove nothing.
    ASSERT_FALSE(Part("imgLeft")->pixmap().isNull());
    window_.NewSkin(5);
    EXPECT_TRUE(Part("imgLeft")->pixmap().isNull()) << "an empty picture clears the part";
}

TEST_F(Preview, ABodyPictureSkinSpreadsTheTitleAcrossTheTop) {
    // The shipped version-6 skin drawn from its body picture instead of its frame pictures.
    const fs::path folder = home_.home / "BodyView";
    // The copy takes the pictures along and leaves the shipped skin untouched by the edit below.
    fs::copy(Shipped("VistaSkin").parent_path(), folder);
    std::stringstream text;
    text << std::ifstream(folder / "VistaSkin.tsk").rdbuf();
    std::string skin = text.str();
    const auto at = skin.find("SkinView=0");
    ASSERT_NE(at, std::string::npos);
    // Both texts are 10 characters long, so only the digit changes and the rest of the file keeps
    // its place.
    skin.replace(at, 10, "SkinView=1");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // skin is opened.
    std::ofstream(folder / "VistaSkin.tsk", std::ios::binary | std::ios::trunc) << skin;

    ASSERT_TRUE(window_.OpenSkinFile((folder / "VistaSkin.tsk").string()));
    ASSERT_EQ(window_.Skin()->Version(), 6);
    ASSERT_EQ(window_.Skin()->SkinView(), commonkit::skinSingleds);
    skinforge::frmMainSkins* preview = window_.Preview();
    const QRect whole(QPoint(0, 0), preview->size());
    EXPECT_EQ(Part("imgTitleLeft")->geometry(), QRect(0, 0, whole.width(), 30)) << "as high as the skin's 40,30";
    // A window no wider than the skin's own 40 could not show that the title was stretched.
    EXPECT_GT(whole.width(), 40);
    EXPECT_EQ(Part("imgBody")->geometry(), whole);
    EXPECT_FALSE(Part("imgBody")->pixmap().isNull());
    EXPECT_FALSE(Part("imgTitleLeft")->pixmap().isNull());
    EXPECT_FALSE(Part("imgTitleMiddle")->isVisibleTo(preview));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_TRUE(tallix_test::SaveScreenshot(window_, "skinforge_preview_body"));

    // Laid out again: the height from the skin, the width still the window's.
    window_.Skin()->Panels()->TitleLeftSize()->All("60,34");
    preview->RefreshSkin();
    EXPECT_EQ(Part("imgTitleLeft")->geometry(), QRect(0, 0, preview->width(), 34));
}

TEST_F(Preview, TheTitleShowsTheBuiltInWindowIcon) {
    // No skin file is opened, so the icon's picture does not come from a skin folder.
    window_.NewSkin(5);
    EXPECT_FALSE(Part("imgIcon")->pixmap().isNull());
    EXPECT_FALSE(imagectl::PixmapOf(window_.Images.imgIcon).isNull());
}

}  // namespace
