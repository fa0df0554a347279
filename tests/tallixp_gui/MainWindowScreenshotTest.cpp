// The classic window with the standard panel on a real X server (Xvfb): its picture is written
// to the build folder and must show the white display and the panel's buttons. Outside an X
// server the test skips; CTest runs it under xvfb-run.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <set>

#include "../tallixp/PanelFixture.h"
#include "ScreenshotSupport.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/MessageSink.h"
#include "tallixp/dialogs/gui/frmColors.h"
#include "tallixp/gui/frmMain.h"

using namespace tallixp;
using tallixp_test::ScopedPanelEnvironment;

// Makes a real frmMain on settings of its own, shows it, and then judges the grabbed picture by
// pixels: single points must have the palette's field colour, and the area of a button must hold
// several colours. The widgets are found by object name, so renaming one in the window breaks the
// lookups here.
TEST(MainWindowScreenshot, StandardPanel) {
    // GTEST_SKIP returns from the test body at once, so this stands before any window or settings
    // object is made.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    Global g;
    PanelGlobals panels;
    panels.Settings = env.settings;
    // The panel and the language folder have to be in the settings before Form_Load and
    // LanguageLoad run, because neither is handed a folder: the one takes no argument here and the
    // other a bare file name.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", "standard.pnl");
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(g.LanguageTable->LanguageLoad("english.lng"));
    // The colours of the shipped machine settings.
    g.Colors = ResetColors();
    // The window works on g and panels while it lives. It is declared after them, so it is
    // destroyed first.
    frmMain window(g, panels);
    // An empty callback, so that a window asking for the end of the program leaves the test
    // process running.
    window.EndProcess = [] {};
    ASSERT_TRUE(window.Form_Load());
    panels.DisplayText = "1234567";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A new DisplayText reaches the display widget only with a tick of the main timer. Calling the
    // tick directly means the picture does not depend on when the timer next fires.
    window.tmrMain_Timer();
    // Runs the event loop for a moment, so that pending layout and paint events are done before
    // the picture is taken.
    QTest::qWait(100);

    const QImage shot = window.grab().toImage();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    // Saving does not make folders. This call does, and it is no error when the folder is already
    // there from an earlier test.
    std::filesystem::create_directories(out);
    ASSERT_TRUE(shot.save(QString::fromStdString((out / "classic-standard.png").string())));

    // The picture is measured in device pixels and the window in logical ones. At a ratio of 2, a
    // window 300 wide gives a picture 600 wide.
    EXPECT_EQ(shot.size(), window.size() * shot.devicePixelRatio());
    auto* display = window.findChild<QLineEdit*>("txtResult");
    // Between the angle unit on the left and the number on the right.
    const QPoint inDisplay = display->geometry().topLeft() + QPoint(display->width() / 3, display->height() / 2);
    // The expected colour is the palette's Base role, not a literal white, so the check follows
    // the palette the test runs under. The sampled point must stay clear of text, since a glyph
    // pixel would have another colour.
    EXPECT_EQ(shot.pixelColor(inDisplay), QApplication::palette().color(QPalette::Base));
    EXPECT_FALSE(window.findChild<QLabel*>("lblAngleUnit")->text().isEmpty());
    // The buttons carry their captions: the panel area is not one flat colour.
    const auto buttons = window.findChildren<QPushButton*>("cmdButton");
    // The buttons all share one object name, so the count is that of the whole panel. A wrong
    // count ends the test here, before front() is called on what could be an empty list.
    ASSERT_EQ(buttons.size(), 30);
    // A button's own position is relative to its parent inside the tab page. mapTo turns it into
    // window coordinates, which are those of the picture.
    const QRect first(buttons.front()->mapTo(&window, QPoint(0, 0)), buttons.front()->size());
    std::set<QRgb> colours;
    // QRect's bottom() and right() are the last rows and columns inside the rectangle, hence the
    // <=. A button at y 27 with height 25 has bottom() 51, and rows 27 to 51 are read.
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x <= first.right(); ++x) colours.insert(shot.pixel(x, y));
    // A blank rectangle would give one colour. At least four are asked for, which a face, an edge
    // and smoothed caption text supply together.
    EXPECT_GT(colours.size(), 3u);

    // The other two pages: each shows its white entry field, its captions and a drawn button.
    auto* tabs = window.findChild<QTabWidget*>("sstMain");
    // One row for each further page: the picture's file name, then the object names of the entry
    // field, the caption label and the button to look up.
    struct Page {
        const char *file, *field, *caption, *button;
    };
    const Page pages[] = {{"classic-formula.png", "txtMAct", "lblMathFunction", "cmdCalc"},
                          {"classic-trigonometry.png", "txtGrade", "lblGrades", "cmdTrigCalc"}};
    // Tab 0 is the panel already checked above, so the tabs run from 1 while the table starts at
    // 0: tab 2 reads pages[1].
    for (int page = 1; page <= 2; ++page) {
        const Page& p = pages[page - 1];
        // Adds the picture's name to failure messages, which would otherwise not tell the two
        // passes apart.
        SCOPED_TRACE(p.file);
        tabs->setCurrentIndex(page);
        QTest::qWait(50);
        const QImage pageShot = window.grab().toImage();
        EXPECT_TRUE(pageShot.save(QString::fromStdString((out / p.file).string())));
        EXPECT_EQ(pageShot.size(), shot.size());
        auto* field = window.findChild<QWidget*>(p.field);
        ASSERT_NE(field, nullptr);
        // A widget on a hidden tab page is not visible, so this also proves that the index opened
        // the page the field belongs to.
        ASSERT_TRUE(field->isVisible());
        // The middle of the field shows its plain ground as long as the field has no text there.
        const QPoint inField = field->mapTo(&window, QPoint(field->width() / 2, field->height() / 2));
        EXPECT_EQ(pageShot.pixelColor(inField), QApplication::palette().color(QPalette::Base));
        EXPECT_FALSE(window.findChild<QLabel*>(p.caption)->text().isEmpty());
        auto* button = window.findChild<QPushButton*>(p.button);
        ASSERT_TRUE(button && button->isVisible());
        EXPECT_FALSE(button->text().isEmpty());
        const QRect area(button->mapTo(&window, QPoint(0, 0)), button->size());
        std::set<QRgb> drawn;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) drawn.insert(pageShot.pixel(x, y));
        EXPECT_GT(drawn.size(), 3u);
    }
    // The recorder was made before the window, so a message raised while loading, painting or
    // changing pages is counted.
    EXPECT_TRUE(messages.Messages().empty());
}

// Under a dark desktop theme the shipped system colours follow it: dark window, buttons, memory
// cells and display, with light text on the display.
TEST(MainWindowScreenshot, DarkDesktopPalette) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    // Made before the window and left outside the inner block, so the dark palette is in place for
    // the window's whole life, its destruction included.
    tallixp_test::DarkDesktop dark;
    {
        ScopedPanelEnvironment env;
        platform::MessageRecorder messages;
        Global g;
        PanelGlobals panels;
        panels.Settings = env.settings;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", "standard.pnl");
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad("english.lng"));
        g.Colors = ResetColors();
        frmMain window(g, panels);
        window.EndProcess = [] {};
        ASSERT_TRUE(window.Form_Load());
        panels.DisplayText = "1234567";
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.tmrMain_Timer();
        QTest::qWait(100);
        const QImage shot = window.grab().toImage();
        const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(out);
        EXPECT_TRUE(shot.save(QString::fromStdString((out / "classic-dark.png").string())));
        // Samples 3 pixels in from a widget's top left corner, past a thin border and before a
        // centred caption. The point is scaled because the picture is in device pixels. Lightness
        // runs from 0 to 255 and is the mean of the largest and smallest channel: (40, 41, 42)
        // gives 41, well under the limits used below.
        auto lightness = [&](QWidget* w) {
            const QPoint at = w->mapTo(&window, QPoint(3, 3)) * shot.devicePixelRatio();
            return shot.pixelColor(at).lightness();
        };
        EXPECT_LT(lightness(&window), 90);
        const auto buttons = window.findChildren<QPushButton*>("cmdButton");
        ASSERT_FALSE(buttons.empty());
        EXPECT_LT(lightness(buttons.front()), 110);
        const auto cells = window.findChildren<QLabel*>("lblMem");
        ASSERT_FALSE(cells.empty());
        EXPECT_LT(lightness(cells.front()), 110);
        auto* display = window.findChild<QLineEdit*>("txtResult");
        EXPECT_EQ(shot.pixelColor(display->geometry().topLeft() + QPoint(display->width() / 3, display->height() / 2)),
                  dark.Palette().color(QPalette::Base));
        // The number at the display's right end is drawn light on the dark ground.
        EXPECT_GT(tallixp_test::LightPixels(shot, display->geometry().adjusted(display->width() / 2, 2, -2, -2)), 20);
    }
}

// Every shipped panel in both languages, for the eye; each picture shows its buttons.
TEST(MainWindowScreenshot, EveryPanelInBothLanguages) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    // Eight runs, two languages by four panels. Settings, globals and window are made anew in
    // each, so no panel or text carries over from the run before.
    for (const char* language : {"english", "russian"})
    for (const char* name : {"standard", "scientific", "statistics", "finance"}) {
        SCOPED_TRACE(std::string(name) + " " + language);
        ScopedPanelEnvironment env;
        platform::MessageRecorder messages;
        Global g;
        PanelGlobals panels;
        panels.Settings = env.settings;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", std::string(name) + ".pnl");
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad(std::string(language) + ".lng"));
        g.Colors = ResetColors();
        frmMain window(g, panels);
        window.EndProcess = [] {};
        ASSERT_TRUE(window.Form_Load());
        panels.DisplayText = "-0.5";
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.tmrMain_Timer();
        QTest::qWait(50);
        const QImage shot = window.grab().toImage();
        // Panel and language are both in the name, as in panel-finance-russian.png, so no run
        // overwrites the picture of another.
        const std::string file = "panel-" + std::string(name) + "-" + language + ".png";
        EXPECT_TRUE(shot.save(QString::fromStdString((out / file).string())));
        // A floor that all four panels must pass; the exact count is checked only for the standard
        // panel, in the first test.
        EXPECT_GT(window.findChildren<QPushButton*>("cmdButton").size(), 20);
        EXPECT_TRUE(messages.Messages().empty());
        // The other pages on the narrowest panel, where long captions would be cut first.
        if (std::string(name) == "finance") {
            auto* tabs = window.findChild<QTabWidget*>("sstMain");
            // The test checks only that these two pictures are saved. Cut captions have to be
            // spotted by looking at them.
            for (int page : {1, 2}) {
                tabs->setCurrentIndex(page);
                QTest::qWait(50);
                const std::string pageFile = "page" + std::to_string(page) + "-finance-" + language + ".png";
                EXPECT_TRUE(window.grab().toImage().save(QString::fromStdString((out / pageFile).string())));
            }
        }
    }
}
