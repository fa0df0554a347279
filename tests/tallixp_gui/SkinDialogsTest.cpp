// The skinned window's dialogs: the options dialog reached by the panel reply and the menu,
// the skinned memory list and the skinned about box, on the shipped skins.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include "SkinnedWindowFixture.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/Files.h"
#include "skinkit/gui/PictureControls.h"
#include "tallixp/dialogs/gui/TP_AboutBox.h"
#include "tallixp/numlist/gui/TP_NumList.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/skinwindow/gui/SkinDialogs.h"
#include "tallixp/skinwindow/gui/frmAboutSkin.h"
#include "tallixp/skinwindow/gui/frmMemListSkin.h"
#include "tallixp/skinwindow/gui/frmOptionsSkin.h"
#include "OptionsCaptions.h"

namespace tallixp_test {
namespace {

using tallixp::SkinDialogs;

// The clear test compares the size of the file on disk with the size of this text, so it must
// reach the file byte for byte, line ends included.
const std::string kList =
    "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"m\">\r\n"
    "\t<number id=\"e\" text=\"2.72\"/>\r\n\t<number id=\"g\" text=\"9.81\"/>\r\n</numbers>";

// The tests share one pattern: OnShow registers what to do with the next dialog, a call through
// Dialogs() opens it, and the registered act checks it and closes it. The opening call returns
// only after that, so the lines below it see the results. An act that leaves its dialog open would
// keep the test waiting.
class SkinDialogsTest : public SkinnedWindowTest {
protected:
    SkinDialogsTest() {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        EXPECT_TRUE(table->LanguageLoad("english.lng"));
        g.LanguageTable = table;
        // The starting value the options tests compare with: 12 must be shown first and must
        // survive a cancelled edit.
        g.DevCount = 12;
        list = g.DataFolder / "mem.xml";
        EXPECT_TRUE(platform::WriteFileAtomic(list, kList));
        g.MemListFile = list.string();
    }
    // Needs an open window, since it dereferences the pointer. A hook set through one call is used
    // by the next, which relies on Of giving the same object for the same window.
    SkinDialogs& Dialogs() { return SkinDialogs::Of(*window, g, panels, skins, menu); }
    // Runs `act` on the dialog once it shows.
    void OnShow(std::function<void(QWidget&)> act) {
        // The hook stays in place until the next OnShow replaces it, so a test that opens several
        // dialogs registers an act before each one.
        Dialogs().DialogShown = [this, act](QWidget& d) {
            shown.push_back(d.objectName().toStdString());
            // The zero timer puts the act off until the dialog's event loop runs; called directly,
            // it would close a dialog that is not yet waiting. With the dialog as context object,
            // the timer is dropped if the dialog dies first. The act is captured by value because
            // OnShow has returned by then.
            QTimer::singleShot(0, &d, [&d, act] { act(d); });
        };
    }
    template <class T>
    static T* In(QWidget& d, const char* name) {
        // A missing control is recorded as a failure with its name, and null is returned.
        // ASSERT_NE cannot be used here, as it needs a function returning void.
        T* c = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void ClickNumber(QWidget& d, const QString& text) {
        auto* tree = In<QTreeView>(d, "tvwNumbers");
        // Searches from the first row down into the folders for an exact text and stops at the
        // first hit.
        const auto found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                Qt::MatchRecursive | Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        tree->setCurrentIndex(found.front());
        // Setting the current index does not send clicked, so the signal is sent by hand for
        // whatever listens to a mouse choice.
        emit tree->clicked(found.front());
    }

    std::filesystem::path list;
    // Object names in order of showing, gathered over the whole test; an act may add marks of its
    // own.
    std::vector<std::string> shown;
};

TEST_F(SkinDialogsTest, PanelReplyOpensTheSkinnedOptionsAndOkAppliesTheEdits) {
    Open();
    OnShow([this](QWidget& d) {
        // The cast is unchecked; the comparison of the shown names after the dialog closes
        // confirms which class was opened.
        auto& dialog = static_cast<tallixp::frmOptionsSkin&>(d);
        EXPECT_EQ(In<QLineEdit>(d, "txtDev")->text(), "12");
        EXPECT_EQ(In<QLabel>(d, "lblTitle")->text(), dialog.Options()->TitleCaption());
        // RULED: the desktop's name of the window is its title, not a placeholder.
        EXPECT_EQ(d.windowTitle(), dialog.Options()->TitleCaption());
        EXPECT_FALSE(d.windowTitle().isEmpty());
        EXPECT_EQ(QString::fromStdString(In<imagebtn::ImageButton>(d, "imbOK")->Core().Caption()), "OK");
        // The skin's close button from the right edge: CloseLeft 36, width 28, top 5, height 20.
        EXPECT_EQ(In<QLabel>(d, "imgClose")->geometry(),
                  QRect(d.width() - (36 + 28), 5, 28, 20));
        EXPECT_FALSE(d.mask().isEmpty());
        In<QLineEdit>(d, "txtDev")->setText("45");
        dialog.imbOK_Click();
    });
    EXPECT_TRUE(Dialogs().PanelReply("OPTIONSSHOW"));
    EXPECT_EQ(shown, std::vector<std::string>{"frmOptionsSkin"});
    EXPECT_EQ(g.DevCount, 45);
    // The default is an empty string, so a value that was never written fails here instead of
    // passing by chance.
    EXPECT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProKey, "DevCount", ""), "45");
    // A reply that opens no dialog is answered with false, which leaves it to the caller.
    EXPECT_FALSE(Dialogs().PanelReply("TEXT_ADD"));
}

TEST_F(SkinDialogsTest, TheSkinnedOptionsShowEveryRussianCaptionWhole) {
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(table->LanguageLoad("russian.lng"));
    // The table is replaced before Open, so the window and the dialog both take their texts from
    // the Russian one.
    g.LanguageTable = table;
    Open();
    OnShow([](QWidget& d) {
        auto& dialog = static_cast<tallixp::frmOptionsSkin&>(d);
        ExpectCaptionsWhole(*dialog.Options());
        EXPECT_EQ(d.windowTitle(), dialog.Options()->TitleCaption());
        EXPECT_NE(d.windowTitle(), QString::fromUtf8("Форма1"));
        for (const char* name : {"cobMain", "imbOK", "imbCancel"})
            EXPECT_TRUE(d.rect().contains(In<QWidget>(d, name)->geometry())) << name;
        // QRect::right() is the last column inside the rectangle, hence the extra 1: a button 28
        // wide starting at width - 64 ends at width - 64 + 28 - 1 = width - 37.
        EXPECT_EQ(In<QLabel>(d, "imgClose")->geometry().right(), d.width() - 36 - 1);
        dialog.imbCancel_Click();
    });
    EXPECT_TRUE(Dialogs().PanelReply("OPTIONSSHOW"));
}

TEST_F(SkinDialogsTest, TheDragModeChosenInTheOptionsHoldsForTheNextDrag) {
    Open();
    // Both values are tried in turn, so whatever the setting was at the start, at least one round
    // really changes it.
    for (const bool live : {true, false}) {
        OnShow([live](QWidget& d) {
            In<QCheckBox>(d, "chkIsShowMove")->setChecked(live);
            static_cast<tallixp::frmOptionsSkin&>(d).imbOK_Click();
        });
        EXPECT_TRUE(Dialogs().PanelReply("OPTIONSSHOW"));
        EXPECT_EQ(g.IsShowingMove, live);
        // The drag object has its own view of the mode, so the changed global alone would not
        // prove that the next drag obeys it.
        EXPECT_EQ(skins.Drag.IsShowingMove(), live);
    }
}

TEST_F(SkinDialogsTest, MovingTheTabsInTheOptionsLaysTheWindowOutAtOnce) {
    Open();
    // Looks the control up afresh on each call, so no pointer is held across the new layout.
    // value(0) gives null for an empty list, where indexing would not be allowed.
    auto first = [this](const char* name) { return window->findChildren<QWidget*>(QString::fromLatin1(name)).value(0); };
    ASSERT_NE(first("imbPages"), nullptr);
    ASSERT_NE(first("imbButtons"), nullptr);
    const bool up = g.PageOrientationUp;
    // A smaller y is higher up, so the comparison is true exactly when the tabs lie above the
    // buttons, and it can be held against the flag in either state.
    EXPECT_EQ(first("imbPages")->y() < first("imbButtons")->y(), up);
    OnShow([&](QWidget& d) {
        // The box is set to the opposite of the present state, so the test does not depend on the
        // default.
        In<QCheckBox>(d, "chkPageOrient")->setChecked(!up);
        static_cast<tallixp::frmOptionsSkin&>(d).imbOK_Click();
    });
    Dialogs().PanelReply("OPTIONSSHOW");
    ASSERT_EQ(g.PageOrientationUp, !up);
    EXPECT_EQ(first("imbPages")->y() < first("imbButtons")->y(), !up);
    for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("imbPages")))
        EXPECT_TRUE(window->rect().contains(w->geometry())) << w->geometry().y();
}

TEST_F(SkinDialogsTest, CancelledEditsNeverComeBackAndTheCloseButtonUnloads) {
    Open();
    // Remembers the first dialog's address over three openings: cancelling keeps the instance, so
    // the second opening must show the same one, while Unload drops it, so the third must show
    // another. After the first act the pointer is only compared.
    tallixp::frmOptionsSkin* first = nullptr;
    OnShow([&](QWidget& d) {
        first = static_cast<tallixp::frmOptionsSkin*>(&d);
        In<QLineEdit>(d, "txtDev")->setText("77");
        first->imbCancel_Click();
    });
    Dialogs().PanelReply("OPTIONSSHOW");
    EXPECT_EQ(g.DevCount, 12);
    OnShow([&](QWidget& d) {
        EXPECT_EQ(&d, first);
        // The same instance had 77 typed into it, so 12 here means that the fields are filled
        // again at each opening.
        EXPECT_EQ(In<QLineEdit>(d, "txtDev")->text(), "12");
        static_cast<tallixp::frmOptionsSkin&>(d).Unload();
    });
    Dialogs().PanelReply("OPTIONSSHOW");
    EXPECT_EQ(g.DevCount, 12);
    OnShow([&](QWidget& d) {
        EXPECT_NE(&d, first);
        static_cast<tallixp::frmOptionsSkin&>(d).imbCancel_Click();
    });
    Dialogs().PanelReply("OPTIONSSHOW");
}

TEST_F(SkinDialogsTest, SkinColoursReachTheOptionsControl) {
    Open();
    OnShow([this](QWidget& d) {
        const QColor fore = tallixp::SkinQColor(skins.Skin->StandartForeColor());
        const QColor back = tallixp::SkinQColor(skins.Skin->StandartColor());
        // In has already recorded a failure if the label is missing; the fallback to fore only
        // avoids reading through null.
        EXPECT_EQ(In<QLabel>(d, "lblDev") ? In<QLabel>(d, "lblDev")->palette().color(QPalette::WindowText) : fore,
                  fore);
        auto* pi = d.findChild<QWidget*>("txtPiNum");
        ASSERT_NE(pi, nullptr);
        // An entry field paints its background with Base and its writing with Text, while a label
        // writes with WindowText, so the roles are checked separately.
        EXPECT_EQ(pi->palette().color(QPalette::Base), back);
        EXPECT_EQ(pi->palette().color(QPalette::Text), fore);
        static_cast<tallixp::frmOptionsSkin&>(d).imbCancel_Click();
    });
    Dialogs().PanelReply("OPTIONSSHOW");
}

TEST_F(SkinDialogsTest, MenuCommandsPaintTheTitleInactiveAndStartAfresh) {
    Open();
    int afterOptions = 0;
    Dialogs().AfterMenuOptions = [&] { ++afterOptions; };
    QLabel* title = Child<QLabel>("lblTitle");
    // Taken before a dialog opens, as the title must have the inactive colour while the options
    // show and return to exactly this one afterwards.
    const QColor active = title->palette().color(QPalette::WindowText);
    tallixp::frmOptionsSkin* first = nullptr;
    OnShow([&](QWidget& d) {
        first = static_cast<tallixp::frmOptionsSkin*>(&d);
        EXPECT_EQ(title->palette().color(QPalette::WindowText), tallixp::SkinQColor(skins.Skin->DeTitleColor()));
        first->imbCancel_Click();
    });
    Dialogs().mnuOptions_Click();
    EXPECT_EQ(title->palette().color(QPalette::WindowText), active);
    EXPECT_EQ(afterOptions, 1);
    OnShow([&](QWidget& d) {
        // This mark falls between the dialogs' names in the final comparison, which proves that
        // the act ran, and ran in its turn.
        shown.push_back("again");
        // Closes through QDialog itself, not through a button of the form; the menu command must
        // return after that as well.
        static_cast<QDialog&>(d).reject();
    });
    Dialogs().mnuMemList_Click();
    OnShow([&](QWidget& d) { static_cast<tallixp::frmAboutSkin&>(d).imbOK_Click(); });
    Dialogs().mnuAbout_Click();
    EXPECT_EQ(shown, (std::vector<std::string>{"frmOptionsSkin", "frmMemListSkin", "again", "frmAboutSkin"}));
}

TEST_F(SkinDialogsTest, MemoryListInsertsTheChosenNumberAndClearsAfterAsking) {
    Open();
    OnShow([](QWidget& d) {
        ClickNumber(d, "g");
        static_cast<tallixp::frmMemListSkin&>(d).imbOK_Click();
    });
    EXPECT_TRUE(Dialogs().PanelReply("MEMLIST"));
    EXPECT_EQ(Shown(), "9.81");
    EXPECT_TRUE(messages.Messages().empty());

    // The same instance after Insert: clear answered No, then Yes.
    OnShow([this](QWidget& d) {
        auto& dialog = static_cast<tallixp::frmMemListSkin&>(d);
        EXPECT_EQ(QString::fromStdString(In<imagebtn::ImageButton>(d, "imbClear")->Core().Caption()), "Clear");
        EXPECT_EQ(QString::fromStdString(In<imagebtn::ImageButton>(d, "imbOK")->Core().Caption()), "Insert");
        EXPECT_EQ(In<QLabel>(d, "lblTitle")->text(), "Number list");
        // The recorder replies in place of a user, so the answer has to be set before the click
        // that asks.
        messages.SetAnswer(platform::MessageAnswer::No);
        dialog.imbClear_Click();
        EXPECT_EQ(std::filesystem::file_size(list), kList.size());
        messages.SetAnswer(platform::MessageAnswer::Yes);
        dialog.imbClear_Click();
        // Emptied: the file that is read again afresh holds nothing.
        EXPECT_EQ(std::filesystem::file_size(list), 0u);
        EXPECT_TRUE(d.isVisible());
        // Clearing leaves the dialog open, so it still has to be closed for the opening call to
        // return.
        dialog.imbCancel_Click();
    });
    Dialogs().PanelReply("MEMLIST");
    // One question for each of the two clicks on clear; the insert before them added none.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Clear the whole list of numbers?");
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNo);
}

TEST_F(SkinDialogsTest, AFailedSaveDuringInsertIsReported) {
    // The list lies under a file, so it can be neither read nor written.
    ASSERT_TRUE(platform::WriteFileAtomic(g.DataFolder / "blocker", "x"));
    g.MemListFile = (g.DataFolder / "blocker" / "mem.xml").string();
    Open();
    OnShow([](QWidget& d) { static_cast<tallixp::frmMemListSkin&>(d).imbOK_Click(); });
    Dialogs().PanelReply("MEMLIST");
    bool reported = false;
    // Looks through all messages, not just the last, because reading the unreachable list may
    // report something too.
    for (const auto& m : messages.Messages()) reported |= m.text == "Error of saving xml list of numbers!";
    EXPECT_TRUE(reported);
}

TEST_F(SkinDialogsTest, AboutBoxSitsUnderTheTitleInTheSkinsColours) {
    Open();
    // Built directly and never shown, so the positions below must already be right when the
    // constructor ends.
    tallixp::frmAboutSkin about(g, skins, menu, window.get());
    QLabel* titleLeft = about.findChild<QLabel*>("imgTitleLeft");
    // In pixels the box starts 50 / 15, about 3.3, below the title: a title 20 high gives (300 +
    // 50) / 15 = 23.3, and the tolerance of 1 accepts 23 or 24.
    EXPECT_NEAR(about.AboutBox()->y(), (titleLeft->height() * 15 + 50) / 15.0, 1);
    EXPECT_EQ(about.findChild<QLabel*>("lblTitle")->text(), "About Tallix Pro 0.1");
    EXPECT_EQ(about.windowTitle(), "About Tallix Pro 0.1");
    EXPECT_EQ(about.AboutBox()->ForeColor(), tallixp::SkinQColor(skins.Skin->StandartForeColor()));
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->palette().color(QPalette::WindowText),
              tallixp::SkinQColor(skins.Skin->StandartForeColor()));
    auto* ok = about.findChild<imagebtn::ImageButton*>("imbOK");
    // The caption width is kept in units of 15 to the pixel, so a button 80 pixels wide needs
    // 1200.
    EXPECT_FLOAT_EQ(ok->Core().CaptionWidth(), ok->width() * 15);
    // OK follows the about box's separator closely: no empty band above it.
    const QWidget* line = about.AboutBox()->findChild<QWidget*>("Line1_0");
    ASSERT_NE(line, nullptr);
    // The line lies inside the about box, so its position is mapped to the window before it is
    // compared with the button's.
    const int lineInWindow = line->mapTo(&about, QPoint(0, 0)).y();
    EXPECT_GT(ok->y(), lineInWindow);
    EXPECT_LE(ok->y() - lineInWindow, 20);
    EXPECT_LE(about.height() - ok->geometry().bottom(), 16);
    EXPECT_FALSE(imagectl::PixmapOf(ok->Core().PictureState()).isNull());
}

}  // namespace
}  // namespace tallixp_test
