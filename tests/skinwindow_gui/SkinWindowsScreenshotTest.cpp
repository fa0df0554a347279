// The skin chooser, the skin information window and the skinned progress window on a virtual X
// server.
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <tuple>

#include "../support/Screenshot.h"
#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "ChooserFixture.h"
#include "controls/imagectl/gui/ImageProgressBar.h"
#include "platform/Files.h"
#include "tallixp/numlist/gui/NumberManagerStart.h"
#include "tallixp/skinwindow/gui/frmOpenSaveSkin.h"
#include "tallixp/skinwindow/gui/frmProgressSkins.h"
#include "tallixp/skinwindow/gui/frmSkinAbout.h"

namespace {

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The screen around a shown window (a shaped window shows its outline), saved as `name`.
void SaveFromScreen(QWidget& w, const std::string& name) {
    const QRect area = w.frameGeometry().adjusted(-10, -10, 10, 10);
    const QImage shot = w.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(shot.save(QString::fromStdString((out / name).string())));
}

class SkinWindowsScreenshot : public skinwindow_test::ChooserTest {};

TEST_F(SkinWindowsScreenshot, ChooserAndInformation) {
    if (!OnX()) GTEST_SKIP() << "needs an X server";
    Set("Default", "VistaSkin");
    auto c = Chooser();
    c->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.get()));
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(*c, "tallixp-skin-chooser"));
    // The preview shows the skin: its middle is not the dialog's background.
    const QImage shot = c->grab().toImage();
    const QLabel* preview = c->findChild<QLabel*>("imgSkins");
    EXPECT_NE(shot.pixel(preview->geometry().center()), shot.pixel(2, 2));

    tallixp::frmSkinAbout about(c->Model(), QStringLiteral("Tallix Vista"), g.LanguageTable, launcher);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(about, "tallixp-skin-about"));

    // In Russian, with "Использовать скины" whole.
    g.AttachLanguage(Language("russian.lng"));
    auto ru = Chooser();
    ru->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ru.get()));
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(*ru, "tallixp-skin-chooser-ru"));
}

class SkinnedProgressScreenshot : public tallixp_test::SkinnedWindowTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinnedProgressScreenshot, EachShippedSkin) {
    if (!OnX()) GTEST_SKIP() << "needs an X server";
    Open(GetParam());
    tallixp::frmProgressSkins p(g, panels, *window->Panel(), *window, skins, menu);
    p.findChild<QLabel*>("lblProcent")->setText(tallixp::frmProgressSkins::PercentText(425));
    p.move(60, 60);
    // As while a run is on: the activation starts nothing and the window stays.
    panels.CalculationRunning = true;
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    QTest::qWait(150);
    // The bar at the percent the label shows, whichever bar the skin draws, painted at once: the
    // window's timer sets it from the idle panel again.
    p.findChild<QProgressBar*>("prbCalc")->setValue(425);
    p.findChild<imagectl::ImageProgressBar*>("ipbMain")->Core().Value(425);
    p.repaint();
    SaveFromScreen(p, std::string("tallixp-skinned-progress-") + GetParam() + ".png");
    panels.CalculationRunning = false;
    p.close();
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinnedProgressScreenshot, ::testing::Values("VistaSkin", "Graphite", "Classic"));

// Each shipped skin in English and, where the captions are longest, in Russian ("-ru").
class SkinnedNumberManagerScreenshot : public tallixp_test::SkinnedWindowTest,
                                       public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
protected:
    const char* Skin() const { return std::get<0>(GetParam()); }
    std::string Suffix() const { return std::get<1>(GetParam()) ? "-ru" : ""; }
};

TEST_P(SkinnedNumberManagerScreenshot, BothPagesWithEachShippedSkin) {
    if (!OnX()) GTEST_SKIP() << "needs an X server";
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(table->LanguageLoad(std::get<1>(GetParam()) ? "russian.lng" : "english.lng"));
    g.LanguageTable = table;
    Open(Skin());
    const auto list = g.DataFolder / "constants.num";
    ASSERT_TRUE(platform::WriteFileAtomic(list, "pi 3.14159265\r\ne 2.71828183\r\nphi 1.61803399\r\n"));
    bool open = true, pending = false;
    const std::string none;
    tallixp::frmOpenSaveSkin m(tallixp::MainWindowShares(g, panels, open, pending, none, g.DataFolder, *window), skins,
                               menu);
    m.Pane().FileName(list.string());
    if (auto* tree = m.findChild<QTreeView*>("tvwNumbers")) tree->expandAll();
    window->hide();
    m.move(60, 60);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    QTest::qWait(150);
    SaveFromScreen(m, std::string("tallixp-skinned-numbers-") + Skin() + Suffix() + ".png");
    m.imbType_MouseDown(1);
    QTest::qWait(100);
    SaveFromScreen(m, std::string("tallixp-skinned-numbers-search-") + Skin() + Suffix() + ".png");
    m.hide();
    EXPECT_TRUE(messages.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinnedNumberManagerScreenshot,
                         ::testing::Combine(::testing::Values("VistaSkin", "Graphite", "Classic"), ::testing::Bool()));

}  // namespace
