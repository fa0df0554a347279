// The skinned main window: the start with the shipped default skin, the display through the
// timer, the hand-backs of other processes, the three views, the close effects and the skin
// fallbacks.
#include <QAction>
#include <QBitmap>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>
#include <fstream>

#include "SkinnedWindowFixture.h"
#include "skinkit/layout/SkinCoordinates.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "traybadge/RecordingTray.h"
#include "skinkit/layout/UpdateSkin.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/frmMain.h"

using namespace tallixp;
using tallixp_test::SkinnedWindowTest;

namespace {

// Checks the skinned window from program start to close by clicking its widgets and reading back
// what they show. OpenerUi passes the window openings that Main asks for to lambdas, and an unset
// lambda counts as a window that did not open. Most tests open the window through the fixture,
// change the shared Global and PanelGlobals objects and let a timer tick carry the change to the
// display. The closing tests read the fixture's record of exits, pauses and shape steps, so no
// real process ends.
class OpenerUi : public StartupUi {
public:
    std::function<bool()> skinned, classic;
    bool ShowSkinnedWindow() override { return skinned && skinned(); }
    bool ShowClassicWindow() override { return classic && classic(); }
};

// Builds the program's objects by hand instead of using the fixture, because the start through
// Main is itself under test.
TEST(SkinnedStartup, SkinsOnStartsTheDefaultSkinAndCalculates) {
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    Global g;
    g.RegistrySettings = env.settings;
    g.AttachLanguage(std::make_shared<commonkit::LanguageTable>(g.RegistrySettings));
    g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
    CopyDefaultSettings(g);
    // Saved after the defaults are copied, so this value stands whatever the defaults hold.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "Skins", "Yes");
    PanelGlobals panels;
    panels.Settings = g.RegistrySettings;
    // The panels share the settings and the engine with the Global object, so both sides calculate
    // with the same state.
    panels.ProgramEngine = g.Func;
    g.Panels = &panels;
    SkinObjects skins;
    frmMenu menu;
    // Declared after the objects it is built from, so it is destroyed before them.
    std::unique_ptr<frmMainSkins> window;
    std::vector<int> splash;
    OpenerUi ui;
    ui.skinned = [&] {
        window = std::make_unique<frmMainSkins>(g, panels, skins, menu);
        // Set before Form_Load, so that nothing during loading or closing can end the test
        // process.
        window->EndProcess = [] {};
        window->SplashStep = [&](int p, int) { splash.push_back(p); };
        // False tells Main that the skinned window did not open.
        if (!window->Form_Load()) return false;
        window->show();
        return true;
    };
    ASSERT_EQ(Main(g, ui), MainWindowKind::Skinned);
    // The first start names no skin yet: the default one is recorded and loaded.
    EXPECT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, kProSkinsKey, "Default", ""), "VistaSkin");
    ASSERT_TRUE(skins.Skin);
    EXPECT_EQ(skins.Skin->NameOf(), "VistaSkin");
    EXPECT_TRUE(g.MainLoaded);
    EXPECT_EQ(panels.WindowStyle, 1);
    // Cut to the skin's rounded outline: the corner pixel is outside, the middle inside.
    EXPECT_FALSE(window->mask().isEmpty());
    // A mask that is not empty could still be a plain rectangle; the missing corner shows that the
    // outline is really cut.
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window->mask().contains(QPoint(window->width() / 2, window->height() / 2)));
    EXPECT_FALSE(window->findChild<QLabel*>("imgTitleLeft")->pixmap().isNull());
    EXPECT_FALSE(window->findChild<QLabel*>("imgIcon")->pixmap().isNull());
    // The listed steps must occur somewhere in the record; their order and further steps are not
    // checked.
    for (int p : {65, 75, 80, 90, 100}) EXPECT_NE(std::find(splash.begin(), splash.end(), p), splash.end()) << p;

    // Finds a button by its caption, so the test does not depend on where a skin places it. The
    // first match is clicked; a caption without a button records a failure but does not stop the
    // test.
    auto press = [&](const char* caption) {
        for (auto* b : window->findChildren<imagebtn::ImageButton*>("imbButtons"))
            if (b->Core().Caption() == caption) return QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        ADD_FAILURE() << caption;
    };
    // The keys enter 12 + 30, hence the 42 below.
    for (const char* c : {"1", "2", "+", "3", "0", "="}) press(c);
    window->tmrMain_Timer();
    EXPECT_EQ(window->findChild<QLineEdit*>("txtResult")->text(), "42");
    // A clean start reports nothing, so each recorded message becomes a failure that prints its
    // text.
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

TEST_F(SkinnedWindowTest, TheDisplayFollowsTheDisplayTextWithinItsLength) {
    Open();
    panels.DisplayText = "0005";
    // Surplus leading zeros go, but the zero before a point stays, and ".5" gains one.
    EXPECT_EQ(Shown(), "5");
    panels.DisplayText = "0.";
    EXPECT_EQ(Shown(), "0.");
    panels.DisplayText = ".5";
    EXPECT_EQ(Shown(), "0.5");
    g.TextSize = 0;
    // The 8 marks the end of 101 digits, so it can come into view only when the display is
    // scrolled fully to the right.
    panels.DisplayText = std::string(100, '7') + "8";
    // This reading is for its tick: the scroll bar gets its range from the long text before the
    // range is checked.
    Shown();
    auto* scroll = Child<QScrollBar>("hscResult");
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    EXPECT_TRUE(Shown().endsWith('8'));
}

TEST_F(SkinnedWindowTest, PicksUpAResultAnotherProgramHandsBack) {
    Open();
    panels.DisplayText = "7";
    const std::filesystem::path folder = platform::DataDir();
    // Written by another process the way the components write it: a whole file put in place.
    QProcess writer;
    // The relative names in the script land in the data folder, and the rename stays within that
    // folder, so the window never meets a half-written file.
    writer.setWorkingDirectory(QString::fromStdString(folder.string()));
    writer.start("/bin/sh", {"-c", "printf 'Type=FromPlugins\\r\\nResult=42\\r\\n' > calcs.new && mv calcs.new calcs.ini"});
    // The exit code means something only once the process has finished; the wait gives up after
    // ten seconds.
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_EQ(writer.exitCode(), 0);
    EXPECT_EQ(Shown(), "7");  // the tick that takes the file shows it on the next one
    EXPECT_EQ(Shown(), "42");
    // The file is removed once taken, so the same result is not taken again by a later tick.
    EXPECT_FALSE(std::filesystem::exists(folder / "calcs.ini"));

    // A file without a number never reaches the display and blocks nothing.
    std::ofstream(folder / "calcs.ini", std::ios::binary) << "Type=FromPlugins\r\nResult=rm -rf\r\n";
    std::ofstream(folder / "tunits.ini", std::ios::binary) << "0\r\n1\r\nNOSUCHKIND\r\n";
    // One tick takes the files and the next would show a result, so only the second reading proves
    // that 42 stayed.
    Shown();
    EXPECT_EQ(Shown(), "42");
    // Refused files are removed as well; left in place, they would be met again on each tick.
    EXPECT_FALSE(std::filesystem::exists(folder / "calcs.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder / "tunits.ini"));
}

TEST_F(SkinnedWindowTest, NextViewGoesFullMiniExtraMiniAndBackToFull) {
    Open();
    auto* display = Child<QLineEdit>("txtResult");
    auto* memory = Child<QWidget>("fraMemory");
    // isHidden() asks whether the button itself was hidden, not whether the whole window is on the
    // screen.
    auto buttonsShown = [&] {
        for (auto* b : window->findChildren<imagebtn::ImageButton*>("imbButtons"))
            if (!b->isHidden()) return true;
        return false;
    };
    // Size, display geometry and font are kept here, because the return to the full view must
    // restore them exactly.
    const QSize full = window->size();
    const QRect fullDisplay = display->geometry();
    const double fullFont = display->font().pointSizeF();
    ASSERT_TRUE(buttonsShown());

    // The three changes take three routes: the menu item, the title button and the direct call.
    // All must step through the same cycle.
    auto* next = menu.Item("mnuMaxin");
    ASSERT_TRUE(next && next->isEnabled());
    next->trigger();
    EXPECT_EQ(window->ViewMode(), 1);
    EXPECT_LT(window->height(), full.height());
    EXPECT_FALSE(buttonsShown());
    EXPECT_TRUE(memory->isHidden());
    const int mini = window->height();

    QTest::mouseClick(Child<QLabel>("imgMax"), Qt::LeftButton);
    EXPECT_EQ(window->ViewMode(), 2);
    EXPECT_LT(window->height(), mini);
    // The display fills the title strip right of the icon (a test of every skin is in
    // SkinnedViewsTest); the caption makes room.
    EXPECT_GT(display->x(), Child<QLabel>("imgIcon")->geometry().right());
    EXPECT_TRUE(window->rect().contains(display->geometry()));
    EXPECT_TRUE(Child<QLabel>("lblTitle")->isHidden());
    EXPECT_FALSE(window->mask().isEmpty());

    // The step after view 2 wraps round to 0.
    window->ChangeViewMode();
    EXPECT_EQ(window->ViewMode(), 0);
    EXPECT_EQ(window->size(), full);
    EXPECT_EQ(display->geometry(), fullDisplay);
    EXPECT_DOUBLE_EQ(display->font().pointSizeF(), fullFont);
    EXPECT_FALSE(Child<QLabel>("lblTitle")->isHidden());
    EXPECT_TRUE(buttonsShown());
    EXPECT_FALSE(memory->isHidden());

    // Storing a view shows the one after it.
    window->ViewMode(1);
    // The setter's argument names the view to leave, so 1 ends in 2 even though the window stood
    // in view 0.
    EXPECT_EQ(window->ViewMode(), 2);
}

// Each close effect, on a clock that only the effect's own pauses move.
class CloseEffectTest : public SkinnedWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(CloseEffectTest, ClosingRunsTheEffectOnceAndEndsTheProgram) {
    const int effect = GetParam();
    g.UseEffects = true;
    g.CloseEffect = static_cast<std::int16_t>(effect);
    std::vector<std::string> sounds;
    g.PlaySound = [&](const std::string& f) { sounds.push_back(f); };
    g.CloseEffectSoundFile = "close.wav";
    Open();
    // Taken before the click, because the effect changes the window's shape and ends by hiding it.
    const QRect closeButton = Child<QLabel>("imgClose")->geometry();
    const QSize size = window->size();
    // The whole effect runs inside this click, as its pauses only add to the recorded time; the
    // checks can follow at once.
    QTest::mouseClick(Child<QLabel>("imgClose"), Qt::LeftButton);

    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(window->Busy);
    EXPECT_FALSE(window->DisplayTimerActive());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(sounds, std::vector<std::string>{"close.wav"});
    // The effect's kind decides what to expect: None and Fade leave the shape alone, the others
    // must record steps.
    const CloseEffectChoice choice = ChooseCloseEffect(effect);
    if (choice.kind == CloseEffectKind::None || choice.kind == CloseEffectKind::Fade) {
        EXPECT_TRUE(steps.empty());
        if (choice.kind == CloseEffectKind::Fade) {
            // The fade's pauses add up to at least 625 and less than 700 milliseconds.
            EXPECT_GE(slept, 625u);
            EXPECT_LT(slept, 700u);
            EXPECT_EQ(window->windowOpacity(), 0.0);
        } else {
            EXPECT_EQ(slept, 0u);
        }
    } else {
        ASSERT_FALSE(steps.empty());
        EXPECT_GE(slept, 1000u);  // the window stays a second in its last shape
        const auto& last = steps.back();
        const auto& first = steps.front();
        // The first shape must not reach past the window's right or bottom edge.
        EXPECT_TRUE(first.right <= size.width() && first.bottom <= size.height());
        // Each number is checked by where its last shape ends: 1 level with the close button, 4, 8
        // and 10 at the left edge, 5 at the right, 6 and 9 at the top, 7 and 11 at the bottom. The
        // remaining numbers have no end position checked.
        switch (effect) {
            case 1: EXPECT_LE(std::abs(last.top - closeButton.top()), 1); break;
            case 4: case 8: case 10: EXPECT_LE(last.right, 0); break;
            case 5: EXPECT_GE(last.left, size.width()); break;
            case 6: case 9: EXPECT_LE(last.bottom, 0); break;
            case 7: case 11: EXPECT_GE(last.top, size.height()); break;
            default: break;
        }
        // Paced: the shrinking toward a side takes 100 steps per twip of a pixel.
        if (choice.kind == CloseEffectKind::ShrinkToSide) EXPECT_NEAR(double(steps.size()), 1500, 2);
    }
    // The end that follows runs nothing a second time.
    const std::size_t ran = steps.size();
    // Both further ways of ending are tried on the closed window; neither may count another exit
    // or add a step.
    window->AllUnload();
    window->close();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(steps.size(), ran);
}

// The upper bound is left out, so the effects run from 0 to 11.
INSTANTIATE_TEST_SUITE_P(AllEffects, CloseEffectTest, ::testing::Range(0, 12));

TEST_F(SkinnedWindowTest, WithoutEffectsClosingPlaysNothing) {
    std::vector<std::string> sounds;
    g.PlaySound = [&](const std::string& f) { sounds.push_back(f); };
    g.CloseEffectSoundFile = "close.wav";
    // Effect 5 moves the shape when effects are on, so the empty record shows that the switch
    // below is what stops it.
    g.CloseEffect = 5;
    g.UseEffects = false;
    Open();
    menu.Item("mnuExit1")->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(SkinnedWindowTest, WhileBusyTheTitleButtonsIgnoreTheMouse) {
    Open();
    // Set by hand in place of a running effect or view change, during which a second click must
    // not start another.
    window->Busy = true;
    QTest::mouseClick(Child<QLabel>("imgClose"), Qt::LeftButton);
    QTest::mouseClick(Child<QLabel>("imgMax"), Qt::LeftButton);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(window->ViewMode(), 0);
    window->Busy = false;
}

TEST_F(SkinnedWindowTest, AMoveOverTheTitlePutsTheRestingPicturesBack) {
    Open();
    auto* close = Child<QLabel>("imgClose");
    QMouseEvent over(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event goes straight to the label and is handled before the call returns, so no real
    // pointer is needed.
    QCoreApplication::sendEvent(close, &over);
    // Cache keys compare the identity of the pictures: the label must hold the menu's own picture
    // 2, not merely one that looks alike.
    EXPECT_EQ(close->pixmap().cacheKey(), imagectl::PixmapOf(menu.imgClose[2]).cacheKey());
    QMouseEvent title(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The close label gets no leave event here, so the move over the title alone must restore its
    // picture 0.
    QCoreApplication::sendEvent(Child<QLabel>("imgTitleMiddle"), &title);
    EXPECT_EQ(close->pixmap().cacheKey(), imagectl::PixmapOf(menu.imgClose[0]).cacheKey());
    EXPECT_TRUE(window->ReshowWindow);
}

class SkinnedTrayTest : public SkinnedWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SkinnedTrayTest, MinimisingHidesOnlyWhereTheTrayCanBringTheWindowBack) {
    const bool available = GetParam();
    std::vector<traybadge_test::TrayCall> calls;
    // The factory is shared by the whole process. It is replaced before the window opens, so that
    // the window's badge uses the recording tray.
    auto old = traybadge::cTrayBadge::SetBackendFactory([&](traybadge::cTrayBadge&) {
        return std::make_unique<traybadge_test::RecordingTray>(calls, available);
    });
    g.MinTray = true;
    Open();
    QTest::mouseClick(Child<QLabel>("imgMin"), Qt::LeftButton);
    auto* badge = Child<traybadge::cTrayBadge>("cstMain");
    EXPECT_TRUE(window->HideOnMinimize);
    // Without a tray the window must stay, since no icon could bring it back; the wish to hide is
    // recorded either way.
    EXPECT_EQ(window->isHidden(), available);
    EXPECT_EQ(badge->InTray(), available);
    if (available) {
        // Button 2 leaves the window hidden; button 1 shows it and takes the badge out of the
        // tray.
        emit badge->MouseDown(2, 0);
        EXPECT_TRUE(window->isHidden());
        emit badge->MouseDown(1, 0);
        EXPECT_FALSE(window->isHidden());
        EXPECT_FALSE(badge->InTray());
    }
    // The window and its badge go first, while the recorded calls still exist.
    window.reset();
    // The replaced factory refers to local variables, so it must not outlive this test.
    traybadge::cTrayBadge::SetBackendFactory(std::move(old));
}

INSTANTIATE_TEST_SUITE_P(Tray, SkinnedTrayTest, ::testing::Bool());

TEST_F(SkinnedWindowTest, ADamagedSkinFallsBackToTheDefaultSkin) {
    const std::filesystem::path skinDir = platform::DataDir() / "Skins" / "Broken";
    std::filesystem::create_directories(skinDir);
    std::ofstream(skinDir / "Broken.tsk", std::ios::binary) << "Tallix Skin\r\nVersion=9\r\nName=Broken\r\n";
    Open("Broken");
    ASSERT_TRUE(skins.Skin);
    EXPECT_EQ(skins.Skin->NameOf(), "VistaSkin");
    // The replacement is also stored, so the next start does not try the damaged skin again.
    EXPECT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, kProSkinsKey, "Default", ""), "VistaSkin");
    ASSERT_FALSE(messages.Messages().empty());
    // The last message must name both the skin that failed and the one used instead.
    EXPECT_NE(messages.Messages().back().text.find("Broken"), std::string::npos);
    EXPECT_NE(messages.Messages().back().text.find("VistaSkin"), std::string::npos);
}

TEST_F(SkinnedWindowTest, WithNoSkinThatLoadsTheClassicWindowOpens) {
    // A skins folder without any skin: even the default one cannot be read.
    const std::filesystem::path empty = platform::DataDir() / "NoSkins";
    std::filesystem::create_directories(empty);
    // With an empty skins folder both tries fail: first the skin named in the settings, then the
    // default one.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kSkinsKey, "", empty.string());
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "Skins", "Yes");
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProSkinsKey, "Default", "Missing");
    std::unique_ptr<frmMain> classic;
    OpenerUi ui;
    ui.skinned = [&] {
        window = std::make_unique<frmMainSkins>(g, panels, skins, menu);
        // Counts exits, because a skinned window that fails to load must not end the program while
        // the classic one can still open.
        window->EndProcess = [this] { ++exits; };
        return window->Form_Load();
    };
    ui.classic = [&] {
        classic = std::make_unique<frmMain>(g, panels);
        classic->EndProcess = [] {};
        return classic->Form_Load();
    };
    EXPECT_EQ(Main(g, ui), MainWindowKind::Classic);
    EXPECT_EQ(exits, 0);
    // One message per failure, in order: the first names the missing skin, the second announces
    // the classic window.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Messages()[0].text.find("Missing"), std::string::npos);
    EXPECT_NE(messages.Messages()[1].text.find("classic"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SkinnedWindowTest, AViewChangeThatFailsLeavesTheWindowUsable) {
    Open();
    // A layout that throws half-way: a region line beyond 32 bits.
    skins.Skin->RegionForm("min")->Regions()->Add("Rect=0,0,99999999999,10");
    EXPECT_ANY_THROW(window->ChangeViewMode());
    // Busy must be released on the way out of the exception too; left set, it would make the title
    // buttons ignore the mouse and the window could not be closed by them.
    EXPECT_FALSE(window->Busy);
    QTest::mouseClick(Child<QLabel>("imgClose"), Qt::LeftButton);
    EXPECT_EQ(exits, 1);
}

}  // namespace
