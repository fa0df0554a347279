// The chooser's OK between the main windows: classic to skinned and back without ending the
// program, and a new skin applied to the running skinned window.
#include <QApplication>
#include <QLineEdit>

#include "ChooserFixture.h"
#include "skinkit/model/TallixSkins.h"
#include "skinkit/gui/PictureControls.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/numlist/gui/frmOpenSave.h"
#include "tallixp/skinwindow/gui/MainWindows.h"

using namespace skinwindow_test;

namespace {

// Runs the real MainWindows with its outward hooks replaced, so that a test can drive the
// chooser's OK and read the result in windows, g, panels and the stored settings.
class WindowSwitchTest : public ChooserTest {
protected:
    WindowSwitchTest() {
        // The hooks are in place before a test opens a window. EndProcess just counts, so exits
        // staying 0 is the proof that a switch kept the program running.
        windows.PrepareClassic = [this](tallixp::frmMain& w) { w.EndProcess = [this] { ++exits; }; };
        windows.PrepareSkinned = [this](tallixp::frmMainSkins& w) {
            w.EndProcess = [this] { ++exits; };
            w.PumpEvents = [] {};
        };
    }
    // The chooser as a user leaves it: the box ticked or not, the skin chosen, OK.
    void Choose(bool useSkins, const QString& caption) {
        // This lambda holds references to Choose's own parameters, so it may run only until Choose
        // returns. A test that opens the chooser by another way sets its own RunChooser first.
        windows.RunChooser = [&](tallixp::frmSkins& c) {
            c.findChild<QCheckBox*>(QStringLiteral("chkSkins"))->setChecked(useSkins);
            // setChecked sends toggled but not clicked, so the click handler is called by hand, as
            // a user's click would do.
            c.chkSkins_Click();
            Select(c, caption);
            c.cmdOK_Click();
        };
        windows.ShowSkinChooser();
        // The replaced window goes once the event loop has left its handlers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Built on the same g and panels that the tests read, which is how a switch shows in
    // g.IsSkinned and panels.WindowStyle (1 skinned, 0 classic).
    tallixp::MainWindows windows{g, panels};
    int exits = 0;
};

TEST_F(WindowSwitchTest, OkSwitchesClassicToSkinnedAndBack) {
    Set("Skins", "No", tallixp::kProKey);
    ASSERT_TRUE(windows.OpenClassic());
    ASSERT_TRUE(windows.Classic()->isVisible());

    Choose(true, "Graphite");
    // ASSERT rather than EXPECT, because the lines below dereference the window.
    ASSERT_NE(windows.Skinned(), nullptr);
    EXPECT_EQ(windows.Classic(), nullptr);
    EXPECT_TRUE(windows.Skinned()->isVisible());
    EXPECT_FALSE(windows.Skinned()->isMinimized());
    EXPECT_EQ(windows.Skins().Skin->DefaultSkin(), "Graphite");
    EXPECT_EQ(Value("Skins", tallixp::kProKey), "Yes");
    EXPECT_EQ(panels.WindowStyle, 1);
    EXPECT_TRUE(g.SkinsToggled);
    EXPECT_EQ(exits, 0);

    Choose(false, "Graphite");
    ASSERT_NE(windows.Classic(), nullptr);
    EXPECT_EQ(windows.Skinned(), nullptr);
    // Shown as any start shows it, also in a program that a language change restarted.
    EXPECT_TRUE(windows.Classic()->isVisible());
    EXPECT_FALSE(windows.Classic()->isMinimized());
    EXPECT_EQ(Value("Skins", tallixp::kProKey), "No");
    EXPECT_EQ(panels.WindowStyle, 0);
    EXPECT_FALSE(g.IsSkinned);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(WindowSwitchTest, OkAppliesANewSkinToTheRunningSkinnedWindow) {
    Set("Skins", "Yes", tallixp::kProKey);
    Set("Default", "VistaSkin");
    ASSERT_TRUE(windows.OpenSkinned());
    // Kept to show that a change of skin reuses the window: only the pictures may differ
    // afterwards, not the object.
    tallixp::frmMainSkins* before = windows.Skinned();
    // Looks the label up afresh at each call and gives null when it has no picture. The check for
    // non-null below keeps the later comparison from passing on an empty first value.
    auto picture = [&](const char* name) {
        return skinkit::PictureOf(before->findChild<QLabel*>(QString::fromLatin1(name))).value_or(nullptr);
    };
    const auto vistaTitle = picture("imgTitleLeft");
    ASSERT_TRUE(vistaTitle);

    Choose(true, "Graphite");
    EXPECT_EQ(windows.Skinned(), before);
    EXPECT_EQ(windows.Skins().Skin->DefaultSkin(), "Graphite");
    EXPECT_NE(picture("imgTitleLeft"), vistaTitle);
    EXPECT_EQ(Value("Default"), "Graphite");
    EXPECT_EQ(exits, 0);
}

TEST_F(WindowSwitchTest, TheClassicWindowsSkinsCommandOpensTheChooser) {
    ASSERT_TRUE(windows.OpenClassic());
    int shown = 0;
    // A chooser that touches nothing and returns stands for Cancel.
    windows.RunChooser = [&](tallixp::frmSkins&) { ++shown; };
    QAction* item = windows.Classic()->findChild<QAction*>(QStringLiteral("mnuSkins"));
    ASSERT_NE(item, nullptr);
    // Checked on its own because trigger() goes past the menu, where a user could not pick a
    // disabled item.
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(shown, 1);
    // Cancel changes nothing.
    EXPECT_NE(windows.Classic(), nullptr);
}

}  // namespace

namespace {

TEST_F(WindowSwitchTest, ANumberFileOnTheCommandLineOpensInTheSkinnedWindowsNumberManager) {
    Set("Skins", "Yes", tallixp::kProKey);
    const fs::path file = Home() / "numbers.num";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // window opens. Binary mode keeps the "\r\n" as written.
    std::ofstream(file, std::ios::binary) << "42\r\n";
    windows.CommandLine = [&] { return file.string(); };
    ASSERT_TRUE(windows.OpenSkinned());
    // The number manager may appear only after OpenSkinned has returned, so the event loop runs
    // for up to 10 seconds. The pointer is fetched again on each try, as it can be null until
    // then.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* m = windows.Skinned()->NumberManager();
            return m && m->isVisible();
        },
        10000));
    tallixp::frmOpenSave* manager = windows.Skinned()->NumberManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_FALSE(windows.Skinned()->isVisible());
    EXPECT_EQ(manager->Pane().FileName(), file.string());
    // Cancel brings the main window back and ends the pending start-up file.
    manager->cmdCancel_Click();
    EXPECT_TRUE(windows.Skinned()->isVisible());
    EXPECT_FALSE(windows.Skinned()->CommandLinePending);
}

TEST_F(WindowSwitchTest, AMissingCommandLineFileIsToldAndNothingIsCreated) {
    Set("Skins", "Yes", tallixp::kProKey);
    const fs::path file = Home() / "gone.num";
    windows.CommandLine = [&] { return file.string(); };
    ASSERT_TRUE(windows.OpenSkinned());
    // No wait here, unlike the test above: the message must already be there when OpenSkinned
    // returns.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("gone.num"), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(windows.Skinned()->CommandLinePending);
    EXPECT_TRUE(windows.Skinned()->isVisible());
}

}  // namespace
