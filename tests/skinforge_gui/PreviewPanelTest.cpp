// The preview's panel, toolbar strip, resize handle, title drag and title-button pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "commonkit/registry/Registries.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/mdiMain.h"
#include "skinkit/editing/EditableSkin.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"

namespace {

namespace fs = std::filesystem;
using commonkit::HKEY_CURRENT_USER;

// The event goes straight to `to` and is handled before this returns, so a test can check the
// result on the next line. No hit test is made: `at` is in the widget's own coordinates, and the
// global point is worked out from where the widget stands at that moment, which matters once a
// drag has moved it.
void Send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}
// A press counts its own button among those held, while the release below reports none held, as Qt
// does for a single button.
void Press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { Send(w, QEvent::MouseButtonPress, at, b, b); }
// Passing Qt::NoButton as `held` turns the drag into a plain hover, which the tests use for hover
// pictures and for picking a resize edge.
void Drag(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
    Send(w, QEvent::MouseMove, at, Qt::NoButton, held);
}
void Release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    Send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
// Sends the four events Qt gives for a real double click, so the handlers for a single press and
// release run too and must leave the part where it is.
void DoubleClick(QWidget* w, QPoint at) {
    Press(w, at);
    Release(w, at);
    Send(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Release(w, at);
}

// Pictures are compared as QImage because its equality looks at the pixels, while QPixmap has no
// equality operator.
QImage Shown(const QLabel* l) { return l->pixmap().toImage(); }
QImage Held(const imagectl::PictureRef& p) { return imagectl::PixmapOf(p).toImage(); }

// Each test gets its own home folder, settings store and loaded main window. The members are
// declared in the order they depend on each other: the store needs the home folder, and the
// message recorder already exists when the constructor body loads the window.
class PreviewPanel : public ::testing::Test {
protected:
    // The shared settings store is replaced before the window is made, and the one it replaces is
    // kept for the destructor. The language is a parameter because it has to be chosen before the
    // window loads.
    explicit PreviewPanel(const char* language = "english.lng")
        : home_("skinforge-panel", language),
          store_(std::make_shared<platform::SettingsStore>(home_.home, TALLIX_SOURCE_RESOURCES)),
          previous_(platform::SettingsStore::SetShared(store_)),
          settings_(store_) {
        panels_ = home_.home / "panels";
        fs::create_directories(panels_);
        // Exactly two panels are copied, and the tests count on it: in name order finance.pnl
        // comes first and standard.pnl second.
        for (const char* name : {"standard.pnl", "finance.pnl"})
            fs::copy_file(fs::path(TALLIX_SOURCE_RESOURCES) / "Panels" / name, panels_ / name);
        // The panel folder, the default panel and the home folder are written to the settings
        // before MDIForm_Load runs, so the window starts with them in place.
        settings_.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Panels", "", panels_.string());
        settings_.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Panels", "Default", "standard.pnl");
        settings_.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Settings", "", home_.home.string());
        window_ = std::make_unique<skinforge::mdiMain>(store_);
        window_->MDIForm_Load();
        window_->show();
    }
    // Members are destroyed after this body has run, so the window is reset by hand first;
    // otherwise it would close down with the previous store already shared again.
    ~PreviewPanel() override {
        window_.reset();
        platform::SettingsStore::SetShared(previous_);
    }

    skinforge::frmMainSkins* Preview() { return window_->Preview(); }
    // Looks the child up by object name and type, and gives null when either does not match. Ask
    // for QWidget when only geometry or visibility matters, and for the exact class when its own
    // methods are needed.
    template <class T = QLabel>
    T* Part(const char* name) {
        return Preview()->findChild<T*>(name);
    }
    // The folder and the file share the skin's name: "Graphite" opens Skins/Graphite/Graphite.tsk
    // from the source resources.
    void Open(const std::string& skin) {
        ASSERT_TRUE(window_->OpenSkinFile((fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / skin / (skin + ".tsk")).string()));
        ASSERT_TRUE(Preview());
    }
    // A toolbar file of `count` buttons with drawn pictures.
    void Toolbar(int count) {
        // Calling this again replaces test.xml, so Toolbar(2) after Toolbar(6) leaves two entries,
        // although the pictures of the other four stay in the folder. A preview that is already
        // open needs RefreshSkin to follow the new file.
        const fs::path folder = home_.home / "Toolbar";
        fs::create_directories(folder / "pics");
        std::ofstream xml(folder / "test.xml");
        xml << "<toolbar folder=\"pics\">\n";
        for (int i = 0; i < count; ++i) {
            const std::string file = "b" + std::to_string(i) + ".png";
            QPixmap p(16, 16);
            p.fill(QColor(255, 0, 255));
            // The temporary painter ends with this statement, so the pixmap is free to be saved on
            // the next one. The square leaves a 3 pixel magenta border (3 + 10 + 3 = 16), and the
            // hue steps by 36 degrees, giving ten different colours before they repeat.
            QPainter(&p).fillRect(3, 3, 10, 10, QColor::fromHsv(i * 36 % 360, 180, 200));
            p.save(QString::fromStdString((folder / "pics" / file).string()));
            // Only the first button names a mask colour, the same magenta its picture is filled
            // with, so the file holds entries both with and without a mask.
            xml << "<b name=\"K" << i << "\" file=\"" << file << "\"" << (i == 0 ? " maskcolor=\"FF00FF\"" : "")
                << "/>\n";
        }
        xml << "</toolbar>\n";
        settings_.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "ToolbarFile", "test.xml");
    }

    tallix_test::ComponentHome home_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<platform::SettingsStore> previous_;
    commonkit::Registries settings_;
    fs::path panels_;
    platform::MessageRecorder messages_;
    std::unique_ptr<skinforge::mdiMain> window_;
};

TEST_F(PreviewPanel, TheDefaultPanelStandsWhereTheCalculatorPutsIt) {
    Open("Graphite");
    const auto* panel = Preview()->Panel();
    ASSERT_TRUE(panel);
    const auto& buttons = Preview()->PanelButtons();
    // UpperButton is the highest index, counted from 0, hence one more button than its value.
    ASSERT_EQ(static_cast<int>(buttons.size()), panel->UpperButton() + 1);
    EXPECT_EQ(buttons[1]->Core().Caption(), panel->Item(1)->Caption());
    const int columns = panel->WidthPanel();
    // At the skin's ButtonsPositions (32,120 pixels), below the calculator's tabs (375 + 200
    // twips) as the machine's settings put them above the panel.
    EXPECT_DOUBLE_EQ(Preview()->PanelLeft, 480);
    EXPECT_DOUBLE_EQ(Preview()->PanelTop, 1800 + 575);
    // Checks both ends of the first row, the start of the second and the last button. Twips are
    // summed first and rounded once, at 15 twips to a pixel: button 0 stands at y 2375 / 15 =
    // 158.33, so 158, and the button below it at (2375 + 495) / 15 = 191.33, so 191.
    for (int i : {0, 1, columns - 1, columns, static_cast<int>(buttons.size()) - 1}) {
        const QPoint want(qRound((480 + (i % columns) * 59 * 15) / 15.0), qRound((2375 + (i / columns) * 33 * 15) / 15.0));
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->pos(), want) << "button " << i;
    }
    EXPECT_EQ(buttons[0]->size(), QSize(55, 29)) << "the grid less 4 pixels, as in the calculator";
    EXPECT_EQ(static_cast<int>(Preview()->MemoryLabels().size()), panel->MemCount());
    EXPECT_EQ(Part<QWidget>("fraMemory")->y(), buttons[0]->y());
    // The display right under the toolbar, its scroll bar 490 twips below it; no history line.
    const auto* toolbar = Preview()->ToolbarButtons().front();
    const auto* scroll = Part<QScrollBar>("hscResult");
    EXPECT_EQ(Part<QLineEdit>("txtResult")->y(), toolbar->y() + toolbar->height());
    // 490 twips are 32.67 pixels, rounded to 33.
    EXPECT_EQ(scroll->y(), Part<QLineEdit>("txtResult")->y() + 33);
    EXPECT_FALSE(Part<QLineEdit>("txtActionHistory")->isVisible());
    EXPECT_TRUE(window_->findChild<QMenu*>("mnuPanels")->isEnabled());
    EXPECT_TRUE(messages_.Messages().empty());
    // No default skin was set: the calculator's default is named in the user's settings only.
    EXPECT_EQ(settings_.GetSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Skins", "Default"), "VistaSkin");
    EXPECT_EQ(settings_.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Pro\\Skins", "Default"), "");
}

TEST_F(PreviewPanel, ThePanelsMenuChangesThePanelAndTheListDoesNotGrow) {
    Open("Graphite");
    // A lambda, so that each call counts the list as it is then, after the menu choice and again
    // after the refreshes.
    const auto files = [this] { return window_->Panels().Item()->FileNames()->Count(); };
    EXPECT_EQ(files(), 2u);
    // finance.pnl is first in name order.
    window_->findChild<QMenu*>("mnuPanels")->actions().first()->trigger();
    // Lets events posted by the menu choice run before the buttons are counted.
    QApplication::processEvents();
    ASSERT_EQ(Preview()->PanelButtons().size(), 40u);
    EXPECT_EQ(Preview()->Panel()->WidthPanel(), 5);
    Preview()->RefreshSkin();
    Preview()->RefreshSkin();
    EXPECT_EQ(files(), 2u);
    EXPECT_EQ(window_->findChild<QMenu*>("mnuPanels")->actions().size(), 2);
    EXPECT_EQ(Preview()->PanelButtons().size(), 40u) << "a refresh keeps the panel";
    // Menu indices start at 0, so 1 is standard.pnl, the second in name order, with its 30
    // buttons.
    window_->mnuPanelName_Click(1);
    EXPECT_EQ(Preview()->PanelButtons().size(), 30u);
}

TEST_F(PreviewPanel, ABadPanelFileIsToldOnceAndNeverEndsTheEditor) {
    // The temporary streams close at the end of their statements, so both files are complete on
    // disk before LoadPanelsList reads the folder.
    std::ofstream(panels_ / "broken.pnl") << "Tallix Pro Function Group Panel\nVersion=1\nName=B\nCaption=B\n"
                                            "TextLen=x\n";
    std::ofstream(panels_ / "other.txt") << "not a panel\n";
    window_->LoadPanelsList();
    Open("Graphite");
    Preview()->RefreshSkin();
    Preview()->RefreshSkin();
    EXPECT_EQ(messages_.Messages().size(), 1u) << "the text file, told once";
    const auto before = Preview()->PanelButtons().size();
    // broken.pnl passes the head check and is listed; its body is damaged.
    ASSERT_EQ(window_->Panels().Item()->FileNames()->Item(1), (panels_ / "broken.pnl").string());
    // Drops the message about the text file, so that the count below covers the damaged panel
    // alone.
    messages_.Clear();
    window_->mnuPanelName_Click(0);
    EXPECT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(Preview()->PanelButtons().size(), before) << "the panel shown stays";
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(PreviewPanel, TheToolbarStripFollowsItsFileAndLosesExtraButtons) {
    Toolbar(6);
    Open("VistaSkin");
    const auto& strip = Preview()->ToolbarButtons();
    ASSERT_EQ(strip.size(), 6u);
    EXPECT_FALSE(imagectl::PixmapOf(strip[0]->Core().BackPicture()).isNull());
    EXPECT_TRUE(strip[0]->isVisible());
    for (std::size_t i = 1; i < strip.size(); ++i) {
        EXPECT_EQ(strip[i]->y(), strip[0]->y());
        // The next button must start at or after the end of the one before: with x 10 and width 24
        // the next x has to be at least 34. A gap is allowed, an overlap is not.
        EXPECT_GT(strip[i]->x(), strip[i - 1]->x() + strip[i - 1]->width() - 1);
    }
    // English toolbar texts start at slot 1; slot 0 is empty.
    EXPECT_EQ(strip[1]->Core().ToolTip(), "Number manager");
    EXPECT_EQ(strip[2]->Core().ToolTip(), "Cut");
    Preview()->RefreshSkin();
    EXPECT_EQ(Preview()->ToolbarButtons().size(), 6u);
    Toolbar(2);
    Preview()->RefreshSkin();
    EXPECT_EQ(Preview()->ToolbarButtons().size(), 2u);
    // Counts the widgets themselves by object name, so a button dropped from the list but left
    // behind as a child of the preview would show up here.
    EXPECT_EQ(Preview()->findChildren<imagectl::ImageXButton*>("imxToolbar").size(), 2);
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window_, "skinforge_preview_panel"));
}

TEST_F(PreviewPanel, ADoubleClickSelectsAPartAndTheHandleResizesIt) {
    Open("Graphite");
    window_->findChild<QAction*>("mnuViewEdit")->trigger();
    QLabel* icon = Part("imgTitleRight");
    const QRect start = icon->geometry();
    DoubleClick(icon, QPoint(3, 3));
    ASSERT_TRUE(Preview()->PartSelected);
    EXPECT_EQ(Preview()->SelectedPart, "imgTitleRight");
    QLabel* handle = Part("imgSize");
    EXPECT_TRUE(handle->isVisible());
    EXPECT_EQ(handle->geometry(), start);

    // While a part is selected nothing is dragged.
    Press(icon, QPoint(2, 2));
    Release(icon, QPoint(12, 7));
    EXPECT_EQ(icon->geometry(), start);

    // The right edge, dragged 20 pixels further out; the height stays.
    const int w = handle->width(), h = handle->height();
    // The zone under the pointer is chosen by a move with no button held, so this hover comes
    // before the press. Halfway down the last column gives the right edge.
    Drag(handle, QPoint(w - 1, h / 2), Qt::NoButton);
    EXPECT_EQ(Preview()->Edge(), skinforge::ResizeEdge::Right);
    Press(handle, QPoint(w - 1, h / 2));
    EXPECT_TRUE(Preview()->Resizing());
    // The pointer goes to 30 pixels below the handle, far outside the edge zone, to show that the
    // zone stays as pressed and the height is left alone.
    Drag(handle, QPoint(w + 19, h + 30));
    EXPECT_EQ(Preview()->Edge(), skinforge::ResizeEdge::Right) << "a resize keeps its zone";
    // Cleared after the move and before the release, so the flag checked next can only have been
    // set by the release.
    window_->PreviewModified = false;
    Release(handle, QPoint(w + 19, h + 30));
    EXPECT_TRUE(window_->PreviewModified);
    // The new width is the pointer's x in the handle, not the old width plus the distance dragged:
    // from w - 1 to w + 19 is 20 pixels of travel, but the width becomes w + 19.
    EXPECT_EQ(handle->size(), QSize(w + 19, h));
    EXPECT_EQ(icon->geometry(), start) << "the part waits for the double click";

    // The corner, then the double click gives the part the handle's rectangle.
    Drag(handle, QPoint(w + 18, h - 1), Qt::NoButton);
    EXPECT_EQ(Preview()->Edge(), skinforge::ResizeEdge::Corner);
    Press(handle, QPoint(w + 18, h - 1));
    Drag(handle, QPoint(w + 10, h + 6));
    Release(handle, QPoint(w + 10, h + 6));
    DoubleClick(handle, QPoint(2, 2));
    EXPECT_FALSE(Preview()->PartSelected);
    EXPECT_FALSE(handle->isVisible());
    EXPECT_EQ(icon->geometry(), QRect(start.topLeft(), QSize(w + 10, h + 6)));

    // Written back with the update, in pixels.
    window_->findChild<QAction*>("mnuReLoad")->trigger();
    EXPECT_EQ(icon->geometry().topLeft(), start.topLeft());
}

TEST_F(PreviewPanel, PartsAndTheFirstPanelButtonAreDragged) {
    Open("Graphite");
    window_->findChild<QAction*>("mnuViewEdit")->trigger();
    // The skin's own parts move; the display, its scroll bar and the memory column follow the
    // toolbar and the panel in every skin file, so they stay and the user is told.
    const struct {
        // `press` and `release` are points inside the part, and their difference is the expected
        // move: imgIcon goes by (10, 5) and lblTitle by (-7, 2). `kept` tells whether the part
        // stays at its new place or goes back to where it was with one message.
        const char* part;
        QPoint press, release;
        bool kept;
    } cases[] = {{"imgIcon", {2, 2}, {12, 7}, true},      {"lblTitle", {3, 3}, {-4, 5}, true},
                 {"txtResult", {5, 5}, {25, 9}, false},   {"fraMemory", {3, 3}, {-7, 13}, false},
                 {"imgHScroll", {4, 2}, {10, 2}, false}};
    for (const auto& c : cases) {
        auto* part = Part<QWidget>(c.part);
        ASSERT_TRUE(part && part->isVisible()) << c.part;
        const QPoint start = part->pos();
        messages_.Clear();
        Press(part, c.press);
        // This move serves to bring up the frame shown during a drag. It differs from the release
        // point, so the final place has to come from the release.
        Drag(part, c.press + QPoint(3, 3));
        EXPECT_TRUE(Part<QWidget>("shpFrame")->isVisible());
        Release(part, c.release);
        EXPECT_EQ(part->pos(), c.kept ? start + c.release - c.press : start) << c.part;
        EXPECT_FALSE(Part<QWidget>("shpFrame")->isVisible());
        // Stops the test when the count is wrong, so the text of message 0 is read only when there
        // is one.
        ASSERT_EQ(messages_.Messages().size(), c.kept ? 0u : 1u) << c.part;
        if (!c.kept) EXPECT_NE(messages_.Messages()[0].text.find("version 6"), std::string::npos);
    }
    // The panel follows its first button.
    auto* first = Preview()->PanelButtons()[0];
    auto* second = Preview()->PanelButtons()[1];
    // Positions are copied as values, since the widgets behind the pointers are about to move.
    const QPoint firstAt = first->pos(), secondAt = second->pos();
    const double top = Preview()->PanelTop;
    auto* memory = Part<QWidget>("fraMemory");
    const QPoint memoryAt = memory->pos();
    Press(first, {4, 4});
    Release(first, {34, 24});
    EXPECT_EQ(first->pos(), firstAt + QPoint(30, 20));
    EXPECT_EQ(second->pos(), secondAt + QPoint(30, 20));
    // The memory column moves with the panel and no button covers it.
    EXPECT_EQ(memory->pos(), memoryAt + QPoint(30, 20));
    for (const QWidget* b : Preview()->PanelButtons()) EXPECT_LE(b->geometry().right(), memory->x());
    EXPECT_DOUBLE_EQ(Preview()->PanelLeft, (firstAt.x() + 30) * 15.0);
    // The top starts at 2375 twips and 20 pixels add 300, giving 2675. Going through whole pixels
    // would give 158 * 15 + 300 = 2670 and lose 5 twips.
    EXPECT_DOUBLE_EQ(Preview()->PanelTop, top + 20 * 15.0) << "kept in twips, not rounded to pixels";
}

TEST_F(PreviewPanel, TheTitleDragsTheWindowAndActivationBringsItBack) {
    Open("Graphite");
    QWidget* frame = Preview()->parentWidget();
    QLabel* title = Part("imgTitleMiddle");
    const QPoint start = frame->pos();
    // The press is with the right button, but the move that follows reports the left one as held,
    // so the title has to remember which button started the drag.
    Press(title, {5, 5}, Qt::RightButton);
    Drag(title, {25, 15});
    EXPECT_EQ(frame->pos(), start) << "only the left button drags";
    Press(title, {5, 5});
    Drag(title, {25, 15});
    EXPECT_EQ(frame->pos(), start + QPoint(20, 10));
    EXPECT_TRUE(Preview()->TitleMoved);
    // The title has moved along with the window, so its own point (5, 5) is again the spot where
    // it was gripped, and the distance to move is zero.
    Drag(title, {5, 5});
    EXPECT_EQ(frame->pos(), start + QPoint(20, 10)) << "no move: nothing changes";
    Release(title, {5, 5});
    EXPECT_FALSE(Preview()->TitleMoved);
    EXPECT_DOUBLE_EQ(Preview()->SavedLeft, (start.x() + 20) * 15.0);
    // FormPosition puts the window somewhere else. That is checked before Form_Activate runs, so
    // coming back to the dragged place proves the saved position was used.
    window_->FormPosition();
    EXPECT_NE(frame->pos(), start + QPoint(20, 10));
    Preview()->Form_Activate();
    EXPECT_EQ(frame->pos(), start + QPoint(20, 10));
}

TEST_F(PreviewPanel, TitleButtonsShowTheirPicturesUnderTheMouse) {
    Open("VistaSkin");
    const auto& holder = window_->Images;
    QLabel* close = Part("imgClose");
    QLabel* min = Part("imgMin");
    // Two null images compare equal, so the hover picture must exist or the comparisons below
    // could pass with nothing shown.
    ASSERT_FALSE(Held(holder.imgClose[2]).isNull());
    Drag(close, {2, 2}, Qt::NoButton);
    EXPECT_EQ(Shown(close), Held(holder.imgClose[2]));
    Press(close, {2, 2});
    EXPECT_EQ(Shown(close), Held(holder.imgClose[1]));
    Release(close, {2, 2});
    Drag(close, {3, 3}, Qt::NoButton);
    // The picture at index 1, set by the press, outlasts both the release and the next hover. It
    // gives way to index 0 once the mouse moves over the title, which resets both buttons at once.
    EXPECT_EQ(Shown(close), Held(holder.imgClose[1])) << "after a click no hover picture";
    Drag(min, {2, 2}, Qt::NoButton);
    EXPECT_EQ(Shown(min), Held(holder.imgMin[2]));
    Drag(Part("imgTitleMiddle"), {5, 5}, Qt::NoButton);
    EXPECT_EQ(Shown(close), Held(holder.imgClose[0]));
    EXPECT_EQ(Shown(min), Held(holder.imgMin[0]));
    EXPECT_EQ(min->toolTip(), QStringLiteral("Minimize"));
}

}  // namespace

namespace {

// Changes three parts in different ways: imgTitleRight is moved by (5, 0), imgClose by (-4, 1),
// and imgBottomRight is resized through the handle. Their rectangles are recorded before the
// update and must come out the same after the skin is laid out again.
TEST_F(PreviewPanel, PartsMovedAndResizedStayPutThroughTheUpdateAndARefresh) {
    Open("Graphite");
    window_->findChild<QAction*>("mnuViewEdit")->trigger();
    QLabel* right = Part("imgTitleRight");
    QLabel* corner = Part("imgBottomRight");
    QLabel* close = Part("imgClose");
    Press(right, {2, 2});
    Release(right, {7, 2});
    Press(close, {1, 1});
    Release(close, {-3, 2});
    DoubleClick(corner, {1, 1});
    QLabel* handle = Part("imgSize");
    const QSize size = handle->size();
    Drag(handle, {size.width() - 1, size.height() - 1}, Qt::NoButton);
    Press(handle, {size.width() - 1, size.height() - 1});
    Drag(handle, {size.width() + 4, size.height() + 2});
    Release(handle, {size.width() + 4, size.height() + 2});
    DoubleClick(handle, {1, 1});
    const QRect rightAt = right->geometry(), cornerAt = corner->geometry(), closeAt = close->geometry();
    const int wide = Preview()->width();

    // The update has to come before the refresh: the refresh lays the preview out from the skin,
    // so changes not yet written there would not be in it.
    window_->findChild<QAction*>("mnuReLoad")->trigger();
    const auto view = window_->Skin()->Panels();
    // The three stored values are joined into one text, so a single comparison after the second
    // update covers them all.
    const std::string written = view->TitleRightPosition()->All() + ";" + view->BottomRightSize()->All() + ";" +
                                view->CloseButtonPosition()->All();
    Preview()->RefreshSkin();
    EXPECT_EQ(right->geometry(), rightAt);
    EXPECT_EQ(corner->geometry(), cornerAt);
    EXPECT_EQ(close->geometry(), closeAt) << "where the preview showed it, in the wider window";
    // The window grows by the same 5 pixels that imgTitleRight was moved to the right.
    EXPECT_EQ(Preview()->width(), wide + 5);
    window_->findChild<QAction*>("mnuReLoad")->trigger();
    EXPECT_EQ(view->TitleRightPosition()->All() + ";" + view->BottomRightSize()->All() + ";" +
                  view->CloseButtonPosition()->All(),
              written)
        << "a second update changes nothing";
}

// The preview shows the calculator's tabs over the panel, its memory cells in
// the skin's text colour, and after the panel is dragged a window as wide as the calculator's.
void ThePreviewShowsTheCalculatorsTabsCellsAndWidth(skinforge::frmMainSkins& preview, QWidget& window, const std::vector<std::string>& captions,
                                                    const char* shot) {
    const auto& tabs = preview.PageTabs();
    ASSERT_EQ(tabs.size(), 3u);
    const QWidget* first = preview.PanelButtons()[0];
    const QWidget* memory = preview.findChild<QWidget*>("fraMemory");
    // Run before and after the drag. It reads the widgets' positions anew on each call, so the
    // same relations are tested at both places; `when` tells the two apart in a failure.
    const auto check = [&](const char* when) {
        // The machine's settings put the tabs above the panel: in the band at the panel's origin,
        // 375 + 200 twips over the first row.
        EXPECT_EQ(tabs[0]->x(), first->x()) << when;
        // As opened this is (2375 - 575) / 15 = 120, the skin's own panel position. After the 30
        // pixel drag PanelTop is 2825, which gives 150.
        EXPECT_EQ(tabs[0]->y(), qRound((preview.PanelTop - 575) / 15.0)) << when;
        EXPECT_EQ(tabs[0]->height(), 25) << when;
        EXPECT_LT(tabs[0]->geometry().bottom(), first->y()) << when;
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_TRUE(tabs[i]->isVisible()) << when;
            EXPECT_EQ(tabs[i]->Core().Caption(), captions[i]) << when;
            EXPECT_EQ(tabs[i]->y(), tabs[0]->y()) << when;
            // QRect's right() is the last pixel inside the rectangle, so one more is where the
            // next tab begins: the tabs touch, with no gap and no overlap.
            if (i > 0) EXPECT_EQ(tabs[i]->x(), tabs[i - 1]->geometry().right() + 1) << when;
            // Measured in the tab's own font, so a caption too long for its tab fails here. The
            // Russian captions make this check stricter than the English ones.
            const QFontMetrics metrics(imagectl::ToQFont(tabs[i]->Core().Font()));
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(captions[i])), tabs[i]->width()) << "whole";
        }
        EXPECT_LT(tabs[2]->geometry().right(), memory->x()) << when;
        // The memory column stands inside the window's right frame.
        const QWidget* right = preview.findChild<QWidget*>("imgRight");
        EXPECT_LT(memory->geometry().right(), right->x()) << when;
        EXPECT_LE(right->geometry().right(), preview.width()) << when;
    };
    check("as opened");
    // The cells' boxes and texts in the skin's light text colour on the dark body, not black.
    const QColor box = preview.MemoryLabels().front()->palette().color(QPalette::WindowText);
    // Lightness runs from 0 to 255, so 128 parts light from dark without tying the test to exact
    // colours.
    EXPECT_GT(box.lightness(), 128) << box.name().toStdString();
    EXPECT_LT(memory->palette().color(QPalette::Window).lightness(), 128);

    const int wide = preview.width();
    const QPoint rightAt = preview.findChild<QWidget*>("imgRight")->pos();
    const QPoint titleRightAt = preview.findChild<QWidget*>("imgTitleRight")->pos();
    const QPoint leftAt = preview.findChild<QWidget*>("imgLeft")->pos();
    auto* button = preview.PanelButtons()[0];
    Press(button, {4, 4});
    Release(button, {34, 34});
    // The calculator lays the frame out beyond the panel: 30 pixels further and 30 wider.
    EXPECT_EQ(preview.width(), wide + 30);
    EXPECT_EQ(preview.findChild<QWidget*>("imgRight")->pos(), rightAt + QPoint(30, 0));
    EXPECT_EQ(preview.findChild<QWidget*>("imgTitleRight")->pos(), titleRightAt + QPoint(30, 0));
    EXPECT_EQ(preview.findChild<QWidget*>("imgLeft")->pos(), leftAt) << "the left frame stays";
    check("after the drag");
    // Events still waiting in the queue are delivered first, so that the frame's size is compared
    // after it has followed the preview.
    QApplication::sendPostedEvents();
    EXPECT_EQ(preview.parentWidget()->size(), preview.size()) << "the editor's frame of the preview grows with it";
    EXPECT_TRUE(tallix_test::SaveScreenshot(window, shot));
}

TEST_F(PreviewPanel, TheTabsTheCellsAndTheWidthAreTheCalculators) {
    Open("Graphite");
    ThePreviewShowsTheCalculatorsTabsCellsAndWidth(*Preview(), *window_, {"Panel", "Formula", "Trigonometry"},
                                                   "skinforge-preview-dragged-panel-en");
}

// The language goes in through the base constructor, so the window is loaded in Russian from the
// start and not switched afterwards.
class RussianPreviewPanel : public PreviewPanel {
protected:
    RussianPreviewPanel() : PreviewPanel("russian.lng") {}
};

TEST_F(RussianPreviewPanel, TheTabsTheCellsAndTheWidthAreTheCalculators) {
    Open("Graphite");
    ThePreviewShowsTheCalculatorsTabsCellsAndWidth(*Preview(), *window_, {"Панель", "Формула", "Тригонометрия"},
                                                   "skinforge-preview-dragged-panel-ru");
}

}  // namespace

namespace {

// The shipped panel's buttons carry the captions and tips the calculator shows in the interface's
// language (the language table's panel texts), not the panel file's own English ones.
void ThePanelSpeaksTheLanguage(skinforge::frmMainSkins& preview, const std::vector<std::string>& captions,
                               const std::string& tip0) {
    const auto& buttons = preview.PanelButtons();
    ASSERT_GT(buttons.size(), 28u);
    // Zero-based button numbers, in the same order as `captions`. The check above guarantees that
    // the largest of them, 28, exists.
    const int indices[] = {22, 23, 28};
    for (std::size_t k = 0; k < std::size(indices); ++k)
        EXPECT_EQ(buttons[static_cast<std::size_t>(indices[k])]->Core().Caption(), captions[k]) << indices[k];
    EXPECT_EQ(buttons[0]->Core().ToolTip(), tip0);
}

}  // namespace

TEST_F(PreviewPanel, ThePanelShowsTheCalculatorsCaptions) {
    Open("Graphite");
    ThePanelSpeaksTheLanguage(*Preview(), {"Cells", "Units", "Setup"}, "Clear all");
}

TEST_F(RussianPreviewPanel, ThePanelShowsTheCalculatorsCaptions) {
    Open("Graphite");
    ThePanelSpeaksTheLanguage(*Preview(), {"Ячейки", "Ед.изм", "Настр."}, "Очистить всё");
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window_, "skinforge-preview-panel-captions-ru"));
}


// The update writes the preview's layout into the skin and a refresh lays the skin out again: the
// window keeps the size the preview showed, as opened and after the panel was dragged (the skin
// then names the panel's new place), however often the two follow each other.
TEST_F(PreviewPanel, UpdateAndRefreshKeepTheWindowsSize) {
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "panel dragged" : "as opened");
        // A fresh window for each pass, so the second does not start from the first one's open
        // preview. The new window is built before the assignment destroys the old one, and
        // pointers from the earlier pass must not be used after it.
        window_ = std::make_unique<skinforge::mdiMain>(store_);
        window_->MDIForm_Load();
        window_->show();
        Open("Graphite");
        if (dragged) {
            auto* button = Preview()->PanelButtons()[0];
            Press(button, {4, 4});
            Release(button, {34, 34});
        }
        // Taken once, after the drag and before the first update. All three rounds are compared
        // with this one size, so even a single pixel gained per round is caught and cannot become
        // the new measure.
        const QSize size = Preview()->size();
        const QRect corner = Part("imgBottomRight")->geometry();
        for (int round = 0; round < 3; ++round) {
            window_->findChild<QAction*>("mnuReLoad")->trigger();
            Preview()->RefreshSkin();
            EXPECT_EQ(Preview()->size(), size) << "round " << round;
            EXPECT_EQ(Part("imgBottomRight")->geometry(), corner) << "round " << round;
        }
    }
}
