// Pictures of the options, memory-list and about dialogs on a real X server (Xvfb): the classic
// ones, and the skinned ones with each shipped skin.
#include <QGuiApplication>

#include "ScreenshotSupport.h"
#include "SkinnedWindowFixture.h"
#include "platform/Files.h"
#include "tallixp/dialogs/gui/frmAbout.h"
#include "tallixp/dialogs/gui/frmMemList.h"
#include "tallixp/skinwindow/gui/frmAboutSkin.h"
#include "tallixp/skinwindow/gui/frmMemListSkin.h"
#include "tallixp/skinwindow/gui/frmOptionsSkin.h"

namespace tallixp_test {
namespace {

// Prepares what the dialogs read before a test builds them: an English language table and a number
// list file with two entries, so that the list pictures are not empty.
class SkinDialogsScreenshot : public SkinnedWindowTest {
protected:
    SkinDialogsScreenshot() {
        // LanguageLoad below gets a bare file name, so the folder has to be in the settings first.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        EXPECT_TRUE(table->LanguageLoad("english.lng"));
        g.LanguageTable = table;
        const auto list = g.DataFolder / "mem.xml";
        EXPECT_TRUE(platform::WriteFileAtomic(
            list, "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"m\">\r\n"
                  "\t<number id=\"e\" text=\"2.718281828\"/>\r\n\t<number id=\"g\" text=\"9.81\"/>\r\n</numbers>"));
        g.MemListFile = list.string();
    }
};

TEST_F(SkinDialogsScreenshot, ClassicDialogs) {
    // GTEST_SKIP leaves the test body at once, so on another Qt platform no dialog is built and no
    // picture is taken.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    tallixp::frmMemList memList(g, panels);
    memList.Form_Load();
    Shoot(memList, "memlist-classic.png");
    tallixp::frmAbout about(g);
    Shoot(about, "about-classic.png");
}

TEST_F(SkinDialogsScreenshot, SkinnedDialogsWithEveryShippedSkin) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    // The names are copied into std::string: the file names are joined with +, and the comparison
    // with "Graphite" must compare text, not pointers.
    for (const std::string skin : {"VistaSkin", "Graphite", "Classic"}) {
        SCOPED_TRACE(skin);
        skins.Skin.reset();
        Open(skin);
        {
            // Each dialog lives in a block of its own and is given the window, so it is gone
            // before window.reset() at the end of the round.
            tallixp::frmOptionsSkin options(g, skins, menu, window.get());
            options.Form_Load();
            Shoot(options, "options-skinned-" + skin + ".png");
        }
        {
            tallixp::frmMemListSkin memList(g, panels, skins, menu, window.get());
            memList.Form_Load();
            Shoot(memList, "memlist-skinned-" + skin + ".png");
            if (skin == "Graphite") {
                // The skin names no text colour: the list's caption is drawn light on its dark body.
                memList.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&memList));
                const QImage shot = memList.grab().toImage();
                const QLabel* info = memList.findChild<QLabel*>("lblInfo");
                ASSERT_NE(info, nullptr);
                // The label's corner is mapped into the dialog's coordinates because the grabbed
                // picture covers the whole dialog.
                const QRect at(info->mapTo(&memList, QPoint(0, 0)), info->size());
                // One pixel just inside the label's top right corner stands for the background.
                // Lightness runs from 0 to 255, so below 90 is dark; the light pixels counted next
                // can then only be drawn on top of it.
                EXPECT_LT(shot.pixelColor(at.topRight() + QPoint(-2, 1)).lightness(), 90);
                EXPECT_GT(LightPixels(shot, at), 10);
                memList.hide();
            }
        }
        {
            tallixp::frmAboutSkin about(g, skins, menu, window.get());
            Shoot(about, "about-skinned-" + skin + ".png");
        }
        window.reset();
    }
    // Checked once after the loop, so a message from a dialog of any of the three skins fails the
    // test.
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
}  // namespace tallixp_test
