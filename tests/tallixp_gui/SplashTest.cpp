/*
 * Checks the start-up splash from its layout to its closing, then the two Qt classes used around
 * it. The splash tests build a window on their own Global and steer it through that object's
 * flags, which the splash polls with a 450 ms timer; the waits are chosen around that tick.
 * Painting is tested by comparing what is on screen with a full repaint after each step. The last
 * tests cover opening windows through registered callbacks and starting another program with its
 * arguments intact.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tallixp/gui/QtLauncher.h"
#include "tallixp/gui/QtStartupUi.h"
#include "tallixp/gui/frmSplash.h"

using namespace tallixp;

namespace {
// EXPECT lets the test run on with a null result, so tests that use the control repeatedly assert
// the pointer themselves.
template <class T>
T* Child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
}  // namespace

TEST(frmSplash, ControlsSitAtTheirDesignedPlaces) {
    Global g;
    // Only the name is set; the checks below show that it replaces the family on the labels while
    // their designed sizes stay.
    g.SplashFont.Name = "DejaVu Sans";
    frmSplash splash(g);
    EXPECT_EQ(splash.size(), QSize(362, 255));
    auto* state = Child<QLabel>(splash, "lblState");
    auto* version = Child<QLabel>(splash, "lblProductName");
    auto* bar = Child<QProgressBar>(splash, "pbrSplash");
    ASSERT_TRUE(state && version && bar);
    // The label covers rows 208 to 224 and the bar starts at row 224, so they share one row.
    // Repainting one therefore touches the other, which the painting test below exercises.
    EXPECT_EQ(state->geometry(), QRect(8, 208, 345, 17));
    EXPECT_EQ(bar->geometry(), QRect(8, 224, 345, 25));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(version->text(), QString::fromStdString(g.EditionInfo.Version()));
    EXPECT_EQ(state->text(), "STATE LOAD");
    // The user's splash font name on every control, each keeping its own size.
    EXPECT_EQ(state->font().family(), "DejaVu Sans");
    EXPECT_TRUE(state->font().bold());
    EXPECT_DOUBLE_EQ(state->font().pointSizeF(), 9.75);
    EXPECT_EQ(version->font().family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(version->font().pointSizeF(), 14.25);
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(Child<QTimer>(splash, "tmrSplash")->interval(), 450);
}

// Every state text of both languages fits the state line whole, in the splash's own font.
TEST(frmSplash, EveryStateTextFitsInBothLanguages) {
    Global g;
    frmSplash splash(g);
    auto* state = Child<QLabel>(splash, "lblState");
    ASSERT_TRUE(state);
    const QFontMetrics metrics(state->font());
    for (const char* language : {"english.lng", "russian.lng"}) {
        std::ifstream in(std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / language);
        ASSERT_TRUE(in) << language;
        std::string line;
        bool inside = false;
        int texts = 0;
        while (std::getline(in, line)) {
            // getline removes only the \n, and a \r left behind would keep the section markers
            // from matching.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A slash opens the section and a backslash closes it; entries outside it belong to
            // other parts of the program and are not measured.
            if (line == "/SplashLoad") inside = true;
            else if (line == "\\SplashLoad") break;
            else if (inside && line.find('=') != std::string::npos) {
                // Cuts at the first equals sign, so a further one stays part of the text.
                const QString text = QString::fromStdString(line.substr(line.find('=') + 1));
                EXPECT_LE(metrics.horizontalAdvance(text), state->width()) << language << ": " << line;
                ++texts;
            }
        }
        // Guards the loop itself: with the section missing or renamed nothing would be measured
        // and the test would pass without checking a single text.
        EXPECT_EQ(texts, 8) << language;
    }
}

TEST(frmSplash, AKeyClosesItForTheRestOfTheStart) {
    Global g;
    frmSplash splash(g);
    splash.show();
    // The window must really be up before the key is sent, or the later check that it is hidden
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.Closed());
    splash.SetProgress(80);
    splash.SetState("later step");
    EXPECT_FALSE(splash.isVisible()) << "progress after the key does not bring it back";
    // The bar still takes the value after closing, so the start code need not ask whether the
    // splash is there.
    EXPECT_EQ(Child<QProgressBar>(splash, "pbrSplash")->value(), 80);
}

TEST(frmSplash, ClosesWithinOneTickOnceTheMainWindowHasLoaded) {
    Global g;
    int proxyMoves = 0;
    frmSplash splash(g);
    splash.MoveProxyOffScreen = [&] { ++proxyMoves; };
    splash.show();
    // Longer than one 450 ms tick, so the timer has already looked at MainLoaded and left the
    // splash open.
    QTest::qWait(500);
    EXPECT_TRUE(splash.isVisible());
    g.MainLoaded = true;
    // 700 ms leaves room for one full tick of 450 ms plus some delay, but not for two.
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 700);
    EXPECT_TRUE(g.SplashClosed);
    EXPECT_EQ(proxyMoves, 0) << "the classic window has no proxy to move";
}

TEST(frmSplash, KeepsTheSkinnedProxyOutOfSight) {
    Global g;
    g.SkinsMode = true;
    int proxyMoves = 0;
    frmSplash splash(g);
    splash.MoveProxyOffScreen = [&] { ++proxyMoves; };
    splash.show();
    // MainLoaded stays false here, so the proxy is moved while the splash is still up and not as
    // part of its closing.
    QTRY_VERIFY_WITH_TIMEOUT(proxyMoves >= 1, 1000);
}

// What the splash shows after each step, progress or state text (whose line overlaps the bar's top
// row), is what painting the whole window afresh in the application's style gives.
TEST(frmSplash, ShowsEachStepAsAFreshPaintWould) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "reads what shows from the offscreen platform's window image";
    Global g;
    frmSplash splash(g);
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    // Paints at once, so the first comparison starts from a complete image.
    splash.repaint();
    // Reads the pixels the window already shows and causes no painting, so whatever a step failed
    // to refresh stays visible in the image.
    auto shown = [&] {
        return splash.screen()->grabWindow(splash.winId(), 0, 0, splash.width(), splash.height()).toImage();
    };
    auto* bar = Child<QProgressBar>(splash, "pbrSplash");
    ASSERT_TRUE(bar);
    // Renders the whole splash anew with the bar in the application's style, then gives the bar
    // its own style back for the next step. The image is converted to the format of the screen
    // grab so that only pixels can differ.
    auto fresh = [&] {
        QStyle* own = bar->style();
        bar->setStyle(QApplication::style());
        const QImage image = splash.grab().toImage().convertToFormat(shown().format());
        bar->setStyle(own);
        return image;
    };
    // A null text changes the progress alone. The steps cover growing and shrinking values, a new
    // text at an unchanged value, letters that reach below the line, and a long row of dashes
    // replaced by something shorter.
    const std::vector<std::pair<int, const char*>> steps = {
        {10, "Loading the settings..."}, {45, nullptr},     {45, "Загрузка таблиц ядра..."},
        {45, "Ready"},                   {65, "jjjjyyyy"}, {65, "————————————————————————————————————"},
        {90, nullptr},                   {90, "Готово"},   {100, "Applying the skin..."},
        {30, nullptr},                   {30, "Ready"},    {100, nullptr}};
    for (const auto& [value, text] : steps) {
        splash.SetProgress(value);
        if (text) splash.SetState(QString::fromUtf8(text));
        EXPECT_EQ(shown(), fresh()) << value << " " << (text ? text : "");
    }
}

TEST(QtStartupUi, ShowsTheSplashAndOpensRegisteredWindows) {
    Global g;
    QtStartupUi ui(g);
    EXPECT_FALSE(ui.ShowClassicWindow()) << "no window registered";
    ui.ShowSplash();
    ASSERT_NE(ui.Splash(), nullptr);
    EXPECT_TRUE(ui.Splash()->isVisible());
    ui.SplashProgress(45);
    ui.SplashState("Загрузка");
    EXPECT_EQ(Child<QProgressBar>(*ui.Splash(), "pbrSplash")->value(), 45);
    EXPECT_EQ(Child<QLabel>(*ui.Splash(), "lblState")->text(), QString::fromUtf8("Загрузка"));
    bool opened = false;
    // The assignment yields true, so the lambda both notes the call and reports success.
    ui.SetClassicWindowOpener([&] { return opened = true; });
    EXPECT_TRUE(ui.ShowClassicWindow());
    EXPECT_TRUE(opened);
}

TEST(QtLauncher, StartsAProgramWithTheFileAsOneArgument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("arg.txt");
    const QString script = dir.filePath("record.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments, a bar and the first argument, so a name
        // split into several would show as a count above 1.
        f.write(QString("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(out).toUtf8());
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QtLauncher launcher;
    // The space and the semicolon would split the name or start a second command if it passed
    // through a shell.
    const std::string file = "/tmp/my doc; echo injected.num";
    ASSERT_TRUE(launcher.StartProgram(script.toStdString(), {file}));
    // The shell creates the output file before printf fills it, so existence alone would be too
    // early to read.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && QFile(out).size() > 0, 5000);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "1|" + file);
    // A program that does not exist is reported by the return value of the call itself.
    EXPECT_FALSE(launcher.StartProgram(dir.filePath("missing").toStdString(), {}));
}
