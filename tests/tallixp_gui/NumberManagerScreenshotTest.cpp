// The number manager on a real X server (Xvfb), in open mode and in save mode with a list, and
// on its search page: the pictures go to the build folder and must show the list and the page.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "tallixp/numlist/gui/frmOpenSave.h"

using namespace tallixp;

namespace {

// Samples every third pixel in both directions and counts the distinct values through the set. A
// blank picture of one colour gives 1 and a null image gives 0, so the bound of more than 8 in the
// test needs something really drawn.
std::size_t Colours(const QImage& shot) {
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
    return colours.size();
}

}  // namespace

TEST(NumberManagerScreenshot, OpenSaveAndSearchPages) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    // The folder of language files goes into the settings first, because LanguageLoad is given a
    // bare file name and the table is built on these settings.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    auto language = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(language->LanguageLoad("english.lng"));
    const std::filesystem::path home = std::getenv("TALLIX_HOME");
    const std::filesystem::path list = home / "constants.xml";
    ASSERT_TRUE(platform::WriteFileAtomic(
        list, "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"constants\">\r\n"
              "\t<folder id=\"Physics\">\r\n\t\t<number id=\"c\" text=\"299792458\"/>\r\n\t</folder>\r\n"
              "\t<number id=\"Pi\" text=\"3.14159265358979\"/>\r\n\t<number id=\"e\" text=\"2.71828182845905\"/>\r\n"
              "</numbers>\r\n"));
    tallixp::DisplayString display{"42"};
    // The shared block holds plain pointers to these locals. They are declared before the window,
    // so they are destroyed after it.
    bool openMode = true, pending = false;
    NumberManagerShared shared;
    shared.list.DisplayText = &display;
    shared.list.IsOpenMode = &openMode;
    shared.list.StartupFilePending = &pending;
    shared.list.Settings = env.settings;
    shared.list.Language = language;
    shared.DataFolder = home;
    frmOpenSave window(shared);
    window.Pane().FileName(list.string());
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);

    // Shows the window, waits until the X server has exposed it and gives it 150 ms more to paint
    // before grabbing. The grab is in device pixels, so a 400x300 window at ratio 2 must give
    // 800x600.
    auto shoot = [&](const char* name) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(150);
        const QImage shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromStdString((out / name).string())));
        EXPECT_EQ(shot.size(), window.size() * shot.devicePixelRatio());
        EXPECT_GT(Colours(shot), 8u) << name;
        return shot;
    };
    shoot("numbermanager-open.png");
    // show() does nothing on a visible window, so it is hidden before the mode changes and the
    // next shoot really shows it again.
    window.hide();
    openMode = false;
    shoot("numbermanager-save.png");
    QTest::mouseClick(window.findChild<QPushButton*>("optType1"), Qt::LeftButton);
    window.findChild<QLineEdit*>("txtSearch")->setText("Pi");
    // The search text is typed but cmdSearch is not pressed, so this picture is of the page before
    // a search.
    shoot("numbermanager-search.png");
    EXPECT_TRUE(window.findChild<QWidget*>("fraSearch")->isVisible());
    EXPECT_TRUE(messages.Messages().empty());
}
