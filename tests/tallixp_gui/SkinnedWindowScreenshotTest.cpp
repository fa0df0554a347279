// Each view of each shipped skin on a virtual X server, as the screen shows the shaped window.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <tuple>

#include "../support/Screenshot.h"
#include "ScreenshotSupport.h"
#include "SkinnedWindowFixture.h"
#include "controls/imagectl/gui/ImageXButton.h"

namespace {

// Drives the skinned window on an X server, saves pictures of it and checks single pixels and
// widget positions in them. The base class adds a language table loaded from the source resources;
// the parameterised class pairs a skin with a language file. The tests keep one order: load the
// language, open the window, set the display text, run a timer tick by hand, wait for exposure,
// then take pictures. On a platform other than xcb the tests skip themselves.
class EnglishSkinnedWindowTest : public tallixp_test::SkinnedWindowTest {
protected:
    // A shipped table, so that the tabs and pages show their captions.
    void LoadLanguage(const char* file = "english.lng") {
        // The folder is saved before the table is created from the same settings, so the table can
        // find its file by the bare name.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        // A fatal assertion needs a function that returns void, so the helper hands back no
        // result.
        ASSERT_TRUE(g.LanguageTable->LanguageLoad(file));
    }
    void LoadEnglish() { LoadLanguage(); }
};

class SkinnedWindowScreenshot : public EnglishSkinnedWindowTest,
                                public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    const char* Skin() const { return std::get<0>(GetParam()); }
    // "en" or "ru", for the file names.
    std::string Language() const { return std::string(std::get<1>(GetParam())).substr(0, 2) == "ru" ? "ru" : "en"; }
};

TEST_P(SkinnedWindowScreenshot, EachView) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    LoadLanguage(std::get<1>(GetParam()));
    Open(Skin());
    ASSERT_TRUE(skins.Skin);
    // A skin that fails to load is replaced by the default one, and the pictures would then carry
    // the wrong skin's name.
    ASSERT_EQ(skins.Skin->DefaultSkin(), Skin());
    panels.DisplayText = "3.14159265358979";
    // The tick is called directly, so the text reaches the display without waiting for the real
    // timer.
    window->tmrMain_Timer();
    // The offset leaves room on the screen for the 10 pixel margin that is grabbed around the
    // window.
    window->move(40, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const char* views[] = {"full", "mini", "extramini"};
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    for (const char* view : views) {
        // The wait runs the event loop so that the changed view is painted before the grab.
        QTest::qWait(150);
        const QRect area = window->frameGeometry().adjusted(-10, -10, 10, 10);
        // Window 0 stands for the whole screen, so the places cut out by the window's mask show
        // what lies behind them.
        const QImage shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const std::string name = std::string("tallixp-skinned-") + Skin() + "-" + Language() + "-" + view + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((out / name).string())));
        // The skin shows: the middle of the title is not the desktop's background.
        const QPoint title = window->findChild<QLabel*>("imgTitleMiddle")->geometry().center() + QPoint(10, 10);
        // The picture starts 10 pixels left of and above the window, so a title centre at (150,
        // 12) is read at (160, 22). Pixel (2, 2) lies in the margin and gives the desktop's
        // colour.
        EXPECT_NE(shot.pixel(title), shot.pixel(2, 2)) << view;
        window->ChangeViewMode();
    }
    // Three changes, one after each picture, lead through mini and extramini back to full.
    EXPECT_EQ(window->ViewMode(), 0);
}

// The panel, formula and trigonometry pages of each shipped skin, opened by their tabs.
TEST_P(SkinnedWindowScreenshot, EachPage) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    LoadLanguage(std::get<1>(GetParam()));
    Open(Skin());
    panels.DisplayText = "0.5";
    window->tmrMain_Timer();
    window->move(40, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto tabs = window->findChildren<imagectl::ImageXButton*>("imbPages");
    ASSERT_EQ(tabs.size(), 3);
    // The three tabs share one object name, so their place from left to right decides which page
    // number each stands for.
    std::sort(tabs.begin(), tabs.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    // Every memory cell stands clear of the tabs.
    for (const QLabel* cell : window->findChildren<QLabel*>("lblMem")) {
        // The cell is mapped to window coordinates, because its own geometry counts from its
        // parent.
        const QRect at(cell->mapTo(window.get(), QPoint(0, 0)), cell->size());
        for (const auto* tab : tabs) EXPECT_FALSE(tab->geometry().intersects(at)) << cell->property("Index").toInt();
    }
    const char* pages[] = {"panel", "formula", "trigonometry"};
    for (int page = 0; page < 3; ++page) {
        QTest::mouseClick(tabs[page], Qt::LeftButton, {}, tabs[page]->rect().center());
        ASSERT_EQ(window->CurrentPage(), page);
        QTest::qWait(150);
        const QRect area = window->frameGeometry().adjusted(-10, -10, 10, 10);
        const QImage shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const std::string name =
            std::string("tallixp-skinned-") + Skin() + "-" + Language() + "-page-" + pages[page] + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((out / name).string())));
        // The page lies over the panel: its frame is shown inside the window.
        for (const char* frame : {"fraCalculations", "fraTrigonometry"}) {
            const QWidget* f = window->findChild<QWidget*>(frame);
            ASSERT_NE(f, nullptr) << frame;
            // The fourth letter tells the frames apart: C belongs to page 1 and T to page 2. On
            // page 0 both must be hidden.
            EXPECT_EQ(f->isVisible(), (page == 1 && frame[3] == 'C') || (page == 2 && frame[3] == 'T')) << frame;
            if (f->isVisible()) EXPECT_TRUE(window->rect().contains(f->geometry())) << frame;
        }
    }
}

// The dark Graphite skin under a dark desktop palette: the display takes the palette's dark ground
// with light digits, and the labels of the pages stand out light on the skin's dark body.
class DarkDesktopSkinnedWindowScreenshot : public EnglishSkinnedWindowTest {};

TEST_F(DarkDesktopSkinnedWindowScreenshot, GraphiteDisplayAndPages) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const tallixp_test::DarkDesktop dark;
    LoadEnglish();
    Open("Graphite");
    panels.DisplayText = "3.14159265358979";
    window->tmrMain_Timer();
    window->move(40, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const std::filesystem::path out = tallixp_test::ScreenshotFolder();
    using tallixp_test::LightPixels;
    auto in = [&](const QWidget* w) { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); };
    QTest::qWait(150);
    // This grab renders the window itself and not the screen, so window coordinates fit the
    // picture without the 10 pixel shift.
    QImage shot = window->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString((out / "tallixp-skinned-Graphite-dark.png").string())));
    const QWidget* display = Child<QLineEdit>("txtResult");
    // Four pixels in from the left edge at half height is read as bare ground and must match the
    // palette exactly.
    EXPECT_EQ(shot.pixelColor(in(display).topLeft() + QPoint(4, display->height() / 2)), dark.Palette().color(QPalette::Base));
    EXPECT_GT(LightPixels(shot, in(display)), 20);

    auto tabs = window->findChildren<imagectl::ImageXButton*>("imbPages");
    ASSERT_EQ(tabs.size(), 3);
    std::sort(tabs.begin(), tabs.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    const struct {
        int page;
        const char* label;
        const char* file;
    } pages[] = {{1, "lblVariables", "tallixp-skinned-Graphite-dark-formula.png"},
                 {2, "lblGrades", "tallixp-skinned-Graphite-dark-trigonometry.png"},
                 {2, "lblTrigFunc", "tallixp-skinned-Graphite-dark-trigonometry.png"}};
    for (const auto& p : pages) {
        // Page 2 comes twice because two of its labels are checked; the second round clicks the
        // open tab again and rewrites the same file.
        QTest::mouseClick(tabs[p.page], Qt::LeftButton, {}, tabs[p.page]->rect().center());
        QTest::qWait(150);
        shot = window->grab().toImage();
        ASSERT_TRUE(shot.save(QString::fromStdString((out / p.file).string())));
        const QLabel* label = Child<QLabel>(p.label);
        ASSERT_NE(label, nullptr) << p.label;
        ASSERT_FALSE(label->text().isEmpty()) << p.label;
        // A spot just inside the label's top right corner stands for the ground; lightness runs
        // from 0 to 255, so below 90 is dark.
        EXPECT_LT(shot.pixelColor(in(label).topRight() + QPoint(-2, 1)).lightness(), 90) << p.label;
        EXPECT_GT(LightPixels(shot, in(label)), 10) << p.label;
    }
    // The window goes before the dark palette does, since the fixture's member would otherwise
    // outlive the local object.
    window.reset();
}

// Three skins times two languages give six pairs, and both parameterised tests run for each pair.
INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinnedWindowScreenshot,
                         ::testing::Combine(::testing::Values("VistaSkin", "Graphite", "Classic"),
                                            ::testing::Values("english.lng", "russian.lng")));

}  // namespace
