// The skinned window's number manager: opened from the menu, a number saved through the picture
// buttons, the pages and the search folder, the caption by mode, the frame from the skin, and the
// close picture with a command-line file pending.
#include <QPointer>
#include <QTest>
#include <cmath>

#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "platform/Files.h"
#include "tallixp/numlist/gui/NumberManagerStart.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"
#include "tallixp/skinwindow/gui/frmOpenSaveSkin.h"

using namespace tallixp;

namespace {

// Drives the number manager with synthesized clicks and key presses, then checks its widgets, the
// shared panel state, the recorded messages and the file written. The dialog is reached in two
// ways: Manager() gives the one the main window holds, opened from the menu, by Ctrl+S or for a
// command-line file, while Own() builds a separate one from the same shares. Callbacks set on the
// dialog answer its file, folder and input prompts, so a test never waits for a user. Open() has
// to come first, since both ways need the main window.
class SkinnedNumberManagerTest : public tallixp_test::SkinnedWindowTest {
protected:
    SkinnedNumberManagerTest() {
        // The folder goes into the settings before the table is loaded, because LanguageLoad is
        // given a bare file name.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        EXPECT_TRUE(table->LanguageLoad("english.lng"));
        g.LanguageTable = table;
    }
    // Null while no manager exists. A later opening makes a new window, so call this again instead
    // of keeping the pointer.
    frmOpenSaveSkin* Manager() { return dynamic_cast<frmOpenSaveSkin*>(window->NumberManager()); }
    template <class T>
    T* Find(const char* name) {
        // Manager() must not be null here; open the dialog first.
        T* found = Manager()->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Click(const char* name) {
        QWidget* b = Find<QWidget>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void OpenFromMenu() {
        menu.Item(QStringLiteral("mnuOpen1"))->trigger();
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_NE(Manager(), nullptr);
    }
    // A window of its own over the skinned one, in open or save mode.
    std::unique_ptr<frmOpenSaveSkin> Own(bool open) {
        // Set before the shares are built, so the dialog is constructed in the mode asked for.
        openMode = open;
        return std::make_unique<frmOpenSaveSkin>(
            MainWindowShares(g, panels, openMode, pending, file, g.DataFolder, *window), skins, menu);
    }
    bool openMode = true, pending = false;
    std::string file;
};

TEST_F(SkinnedNumberManagerTest, TheMenuOpensItAndItsPictureButtonsSaveTheDisplay) {
    Open("VistaSkin");
    panels.DisplayText = "12.5";
    QLabel* title = Child<QLabel>("lblTitle");
    // Read before the dialog opens: the caption takes the skin's DeTitleColor while the manager is
    // up and must return to this colour after the save.
    const QColor active = title->palette().color(QPalette::WindowText);
    OpenFromMenu();
    EXPECT_EQ(title->palette().color(QPalette::WindowText), SkinQColor(skins.Skin->DeTitleColor()));
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_TRUE(Manager()->isModal());
    EXPECT_TRUE(Manager()->windowFlags() & Qt::FramelessWindowHint);
    const auto list = g.DataFolder / "new.num";
    Manager()->FileDialog = [&](bool, const std::string&, const std::string&, const std::string&, const std::string&) {
        return list.string();
    };
    Click("imbBrowse");
    EXPECT_EQ(Manager()->Pane().FileName(), list.string());
    // The answer names the number "half"; its value is the display text, 12.5. Together they make
    // the line "half 12.5" with a CR LF end that is read back from the file below.
    Manager()->Pane().List().InputBox = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>("half");
    };
    Manager()->Pane().List().tlbMain_ButtonClick("number");
    Click("imbSave");
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), active);
    EXPECT_EQ(*platform::ReadFileBytes(list), "half 12.5\r\n");

    // The next opening starts with a new window on its numbers page.
    QPointer<frmOpenSaveSkin> last = Manager();
    // The window hidden by the save is still held. It is left on its search page so that the next
    // opening shows whether that page carries over.
    QTest::mouseClick(Find<QWidget>("imbType1"), Qt::LeftButton);
    OpenFromMenu();
    // A QPointer turns null when its object is destroyed, so this proves the old window is gone
    // and not merely hidden.
    EXPECT_TRUE(last.isNull());
    EXPECT_FALSE(Find<QWidget>("fraSearch")->isVisible());
    Click("imbCancel");
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_TRUE(Manager()->Unloaded());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SkinnedNumberManagerTest, TheCaptionFollowsTheModeWhileTheTitleReadsAsForOpening) {
    Open("VistaSkin");
    // Item 1 is the text for opening and item 2 the one for saving. The window title and the save
    // button's tooltip follow the mode, while the label drawn in the frame keeps item 1 in both
    // passes.
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        auto m = Own(open);
        m->show();
        EXPECT_EQ(m->windowTitle().toStdString(), g.LanguageTable->OpenSave()->Item(open ? 1 : 2));
        EXPECT_EQ(m->findChild<QLabel*>("lblTitle")->text().toStdString(), g.LanguageTable->OpenSave()->Item(1));
        EXPECT_EQ(m->findChild<QWidget*>("imbSave")->toolTip(), m->windowTitle());
        m->hide();
    }
    // With equal texts the checks in the loop could not tell the two modes apart.
    EXPECT_NE(g.LanguageTable->OpenSave()->Item(1), g.LanguageTable->OpenSave()->Item(2));
}

TEST_F(SkinnedNumberManagerTest, PageButtonsSwitchPagesAndTheFolderButtonPicksTheSearchFolder) {
    Open("Graphite");
    auto m = Own(true);
    m->show();
    auto* search = m->findChild<imagectl::XPFrame*>("fraSearch");
    auto* browse = m->findChild<QWidget*>("imbBrowse");
    auto* numbers = m->findChild<imagectl::ImageXButton*>("imbType0");
    auto* find = m->findChild<imagectl::ImageXButton*>("imbType1");
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(browse->isVisible());
    // A press without a release is enough: the page changes on the press.
    QTest::mousePress(find, Qt::LeftButton, {}, find->rect().center());
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(browse->isVisible());
    // An activation rebuilds the look; the page buttons still show the open page.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m.get(), &activate);
    // The values read the other way round from what one may expect: the button of the open page
    // holds imb_ButtonNo and the other one imb_ButtonYes.
    EXPECT_EQ(find->Core().Value(), imagectl::imb_ButtonNo);
    EXPECT_EQ(numbers->Core().Value(), imagectl::imb_ButtonYes);

    auto* path = m->findChild<QLabel*>("lblPath");
    std::string offered;
    // Records the folder the dialog is asked to start from, then answers with the data folder.
    m->FolderDialog = [&](const std::string& from) {
        offered = from;
        return g.DataFolder.string();
    };
    const QString before = path->text();
    QTest::mouseClick(m->findChild<QWidget*>("cmdBrowsePath"), Qt::LeftButton);
    // The label shows native separators while the dialog is offered forward slashes, so the
    // label's text is converted before comparing.
    EXPECT_EQ(offered, QDir::fromNativeSeparators(before).toStdString());
    EXPECT_EQ(QDir::fromNativeSeparators(path->text()).toStdString(), g.DataFolder.string());
    // A cancelled choice keeps the folder.
    m->FolderDialog = [](const std::string&) { return std::string(); };
    QTest::mouseClick(m->findChild<QWidget*>("cmdBrowsePath"), Qt::LeftButton);
    EXPECT_EQ(QDir::fromNativeSeparators(path->text()).toStdString(), g.DataFolder.string());

    QTest::mousePress(numbers, Qt::LeftButton, {}, numbers->rect().center());
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(browse->isVisible());
}

TEST_F(SkinnedNumberManagerTest, TheFrameAndTheClosePictureFollowEachShippedSkin) {
    for (const std::string skin : {"VistaSkin", "Graphite", "Classic"}) {
        SCOPED_TRACE(skin);
        // With the previous pass's skin dropped, the skin read below can only be the one this pass
        // opened.
        skins.Skin.reset();
        Open(skin);
        auto m = Own(true);
        m->show();
        const FramePlan& plan = m->Frame();
        EXPECT_EQ(plan.shaped, skins.Skin->Circular());
        // The plan is divided by 15 and rounded to give pixels: a left of 450 puts the label at x
        // = 30. One piece each of the title strip, the side and the buttons is compared.
        for (const auto& [name, piece] : {std::pair{"imgTitleMiddle", TitleMiddle}, std::pair{"imgLeft", SideLeft},
                                          std::pair{"imgClose", ClosePicture}}) {
            const QRect at = m->findChild<QLabel*>(name)->geometry();
            EXPECT_EQ(at.x(), static_cast<int>(std::lround(plan.place[piece].left / 15))) << name;
            EXPECT_EQ(at.width(), static_cast<int>(std::lround(plan.place[piece].width / 15))) << name;
        }
        m->hide();
        // The dialog was built on *window, so it is destroyed before the window is.
        m.reset();
        window.reset();
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SkinnedNumberManagerTest, TheClosePictureWithACommandLineFileShowsTheMainWindowAgain) {
    Open("VistaSkin");
    const auto start = g.DataFolder / "start.num";
    ASSERT_TRUE(platform::WriteFileAtomic(start, "pi 3.14\r\n"));
    window->CommandLineFile = start.string();
    window->CommandLinePending = true;
    // True asks for the open mode; after Ctrl+S the same flag is false.
    window->NumberManagerOpen = true;
    window->ShowNumberManager();
    // The manager need not be up when ShowNumberManager returns, so the test waits up to ten
    // seconds. The predicate tests for null first, as Manager() may have nothing to give yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Manager() && Manager()->isVisible(); }, 10000));
    ASSERT_NE(Manager(), nullptr);
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Manager()->Pane().FileName(), start.string());
    // The main window has been hidden all this time, so closing the manager must show it again as
    // well as clear the pending mark; otherwise no window would be left on the screen.
    QTest::mouseClick(Find<QLabel>("imgClose"), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(Manager()->Unloaded());
    EXPECT_FALSE(Manager()->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->CommandLinePending);
}

TEST_F(SkinnedNumberManagerTest, CtrlSOpensItToSaveOrSaysThereIsNothingToSave) {
    Open("VistaSkin");
    auto* display = Child<QLineEdit>("txtResult");
    // With an empty display Ctrl+S stops at the message, and no manager is even created.
    panels.DisplayText.clear();
    QTest::keyClick(display, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Saving failed");
    EXPECT_EQ(messages.Messages()[0].text, "Nothing to save!");
    EXPECT_EQ(Manager(), nullptr);
    // Emptied so that the last check counts only messages from the second key press.
    messages.Clear();
    panels.DisplayText = "12.5";
    QTest::keyClick(display, Qt::Key_S, Qt::ControlModifier);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_FALSE(window->NumberManagerOpen);
    EXPECT_TRUE(messages.Messages().empty());
    Manager()->close();
}

}  // namespace
