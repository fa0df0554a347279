// The editor's main window, its skin commands, the skin list commands and the small dialogs,
// driven offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <fstream>
#include <functional>

#include "commonkit_gui/DialogScript.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "skinforge/gui/SmallDialogs.h"
#include "skinforge/gui/mdiMain.h"
#include "skinkit/editing/EditableSkin.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using skinforge::mdiMain;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

DialogScript::Step ChooseFile(const fs::path& file) { return DialogScript::AcceptFile(Q(file)); }

// The key is captured by value, because the step runs later, once a dialog is open.
DialogScript::Step Key(Qt::Key key) {
    return [key](QWidget* w) { QTest::keyClick(w, key); };
}

// Members are built in the order they are declared: the window comes last because it takes the
// store, and the message recorder stands before it. In the same way the window is destroyed before
// the recorder and the store it was given.
class EditorWindow : public ::testing::Test {
protected:
    // The language file is a parameter so that a derived fixture can run the same setup in another
    // language.
    explicit EditorWindow(const char* language = "english.lng")
        : home_("skinforge-gui", language),
          store_(std::make_shared<platform::SettingsStore>(home_.home, TALLIX_SOURCE_RESOURCES)),
          previous_(platform::SettingsStore::SetShared(store_)),
          window_(store_) {
        // Loading is a separate step from construction; running it here gives every test a window
        // that has its texts, menus and panel list.
        window_.MDIForm_Load();
    }
    ~EditorWindow() override { platform::SettingsStore::SetShared(previous_); }

    // The search goes by object name through nested children too, and gives null for an unknown
    // name, so a misspelt name crashes the test at its first use.
    QAction* Item(const char* name) { return window_.findChild<QAction*>(name); }
    fs::path Shipped(const std::string& skin) const {
        return fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / skin / (skin + ".tsk");
    }
    std::string ListValue(const std::string& key, const char* name) {
        const auto v = store_->GetValue(platform::kCurrentUser, key, name);
        return v ? v->data : "<missing>";
    }

    tallix_test::ComponentHome home_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<platform::SettingsStore> previous_;
    platform::MessageRecorder messages_;
    mdiMain window_;
};

TEST_F(EditorWindow, StartsWithTheSkinCommandsOffAndThePanelsListed) {
    EXPECT_EQ(window_.windowTitle(), "Skinforge for Tallix Pro");
    // The expected size is given in twips and converted by TwipsRect, so the test compares pixels
    // with pixels.
    EXPECT_EQ(window_.size(), components::TwipsRect(0, 0, 14200, 8580).size());
    EXPECT_EQ(window_.Skin(), nullptr);
    // These commands work on an open skin, and none is open yet.
    for (const char* off : {"mnuSave", "mnuViewEdit", "mnuReLoad", "mnuAddSkin", "mnuDefaultSkin"})
        EXPECT_FALSE(Item(off)->isEnabled()) << off;
    for (const char* on : {"mnuSkinNew", "mnuSkinOpen", "mnuExit", "mnuRunTallixPro", "mnuHelpGo", "mnuAbout"})
        EXPECT_TRUE(Item(on)->isEnabled()) << on;
    auto* panels = window_.findChild<QMenu*>("mnuPanels");
    ASSERT_TRUE(panels);
    EXPECT_FALSE(panels->isEnabled());
    QStringList captions;
    for (QAction* a : panels->actions()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"Finance", "Scientific", "Standard", "Statistics"}));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(EditorWindow, ABadPanelFileIsReportedAndLeftOut) {
    const fs::path folder = home_.home / "MyPanels";
    fs::create_directories(folder);
    // The folder holds one valid panel, one file with no panel head and one whose head is right
    // but whose content is incomplete. The text file is tried as well, so the extension doesn't
    // filter it out.
    fs::copy_file(fs::path(TALLIX_SOURCE_RESOURCES) / "Panels" / "standard.pnl", folder / "a.pnl");
    std::ofstream(folder / "b.txt") << "just some text\r\n";
    std::ofstream(folder / "c.pnl") << "Tallix Pro Function Group Panel\r\nVersion=2\r\nName=X\r\nCaption=X\r\n";
    // The empty value name addresses the key's default value, which holds the panels folder.
    store_->SetValue(platform::kCurrentUser, "Software\\Tallix\\Settings\\Panels", "", platform::kSettingsString,
                     folder.string());
    // The fixture has already filled the menu with the four shipped panels, so this second load
    // must replace the entries. Ending with just "Standard" shows that none of the old ones stay.
    window_.LoadPanelsList();
    QStringList captions;
    for (QAction* a : window_.findChild<QMenu*>("mnuPanels")->actions()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"Standard"}));
    // Each of the two bad files gives one message, and neither stops the valid one from being
    // listed.
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_NE(messages_.Messages()[0].text.find("b.txt"), std::string::npos);
}

TEST_F(EditorWindow, NewAcceptsVersion5WithEnterAndCancelsWithEsc) {
    {
        // The script has to exist before the click, because the command stays inside its dialog
        // until a step closes it. The braces end each script before the next one is set up.
        DialogScript script({Key(Qt::Key_Escape)});
        window_.mnuSkinNew_Click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(window_.Skin(), nullptr);
    {
        // Return accepts the dialog as it opens, so this also checks that version 5 is the
        // preselected one.
        DialogScript script({Key(Qt::Key_Return)});
        window_.mnuSkinNew_Click();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_TRUE(window_.Skin());
    EXPECT_EQ(window_.Skin()->Version(), 5);
    EXPECT_EQ(window_.Skin()->Panels()->TitleMiddleSize()->All(), "*+73,40");
    EXPECT_TRUE(window_.Skin()->Circular());
    for (const char* on : {"mnuSave", "mnuViewEdit", "mnuReLoad", "mnuAddSkin", "mnuDefaultSkin"})
        EXPECT_TRUE(Item(on)->isEnabled()) << on;
    EXPECT_TRUE(window_.PreviewShown);

    DialogScript script({DialogScript::As<QDialog>([](QDialog* d) {
        // The first entry of the list is version 2.
        d->findChild<QComboBox*>("cboVersion")->setCurrentIndex(0);
        d->findChild<QPushButton*>("cmdOK")->click();
    })});
    window_.mnuSkinNew_Click();
    EXPECT_EQ(window_.Skin()->Version(), 2);
    EXPECT_FALSE(window_.Skin()->Circular());
    // A new version 2 skin gets neither regions nor the circular flag, unlike the version 5 skin
    // above.
    EXPECT_EQ(window_.Skin()->RegionForm("main"), nullptr);
}

TEST_F(EditorWindow, OpenAndSaveTheChosenFiles) {
    {
        DialogScript script({ChooseFile(Shipped("Graphite"))});
        window_.mnuSkinOpen_Click();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_TRUE(window_.Skin());
    EXPECT_EQ(window_.Skin()->NameOf(), "Graphite");
    // The file dialog starts in the Skins folder beside the program, not in the user's data
    // folder.
    EXPECT_EQ(window_.Dialog().InitDir(), (platform::ProgramDir() / "Skins").string());

    const fs::path target = home_.home / "mine" / "Copy.tsk";
    fs::create_directories(target.parent_path());
    {
        DialogScript script({ChooseFile(target)});
        window_.mnuSave_Click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_TRUE(fs::is_regular_file(target.parent_path() / "ButtonState.png"));
    EXPECT_TRUE(messages_.Messages().empty());
    // The copy's chooser picture is its own, drawn from the preview, as large as the original's.
    const QImage original(QString::fromStdString((Shipped("Graphite").parent_path() / "View.png").string()));
    const QImage own(QString::fromStdString((target.parent_path() / "View.png").string()));
    ASSERT_FALSE(own.isNull());
    EXPECT_NE(own, original);
    // Neither side may exceed the original's, and at least one must equal it, as when a picture is
    // fitted into a frame with its proportions kept: a 400 by 300 preview in a 200 by 100 frame
    // would become 133 by 100.
    EXPECT_LE(own.width(), original.width());
    EXPECT_LE(own.height(), original.height());
    EXPECT_TRUE(own.width() == original.width() || own.height() == original.height());
    EXPECT_TRUE(window_.OpenSkinFile(target.string()));
    EXPECT_EQ(window_.Skin()->FileName(), target.string());
    EXPECT_EQ(window_.Skin()->View(), (target.parent_path() / "View.png").string());
    // Saved again in its own folder, it keeps that picture.
    const auto before = tallix_test::ReadFile(target.parent_path() / "View.png");
    // Here the skin's View picture already lies in the target folder, so it must not be drawn
    // again; the bytes are compared to show it was left alone.
    ASSERT_TRUE(window_.SaveSkinFile(target.string()));
    EXPECT_EQ(tallix_test::ReadFile(target.parent_path() / "View.png"), before);
}

TEST_F(EditorWindow, AFailedOpenKeepsTheSkinBeingEdited) {
    window_.NewSkin(5);
    // The pointer is kept so that the check below compares identity: the same model must still be
    // in place, not an equal new one.
    const auto edited = window_.Skin();
    const fs::path bad = home_.home / "bad.tsk";
    std::ofstream(bad) << "Something else\r\n";
    // One file exists but has a wrong head, the other doesn't exist. Each failure gives exactly
    // one message, in this order.
    EXPECT_FALSE(window_.OpenSkinFile(bad.string()));
    EXPECT_FALSE(window_.OpenSkinFile((home_.home / "missing.tsk").string()));
    EXPECT_EQ(window_.Skin(), edited);
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[0].title, "Error loading the skin!");
    // The skin reader speaks the user's language.
    EXPECT_EQ(messages_.Messages()[0].text, "Error!\r\nThe skin file is damaged, or it is not a skin file!");
    EXPECT_NE(messages_.Messages()[1].text.find("missing.tsk"), std::string::npos);
}

TEST_F(EditorWindow, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    window_.show();
    window_.NewSkin(5);
    // A new skin doesn't count as changed until something marks it so, and closing therefore asks
    // nothing.
    EXPECT_TRUE(window_.close()) << "nothing changed yet";
    // The successful close has hidden the window, so it is shown again before the next attempt.
    window_.show();
    window_.MarkModified();
    // The recorder gives this answer to every question until it is changed. Cancel stops both the
    // closing and the opening, so two questions are recorded.
    messages_.SetAnswer(platform::MessageAnswer::Cancel);
    EXPECT_FALSE(window_.close());
    EXPECT_FALSE(window_.OpenSkinFile(Shipped("Classic").string()));
    EXPECT_EQ(window_.Skin()->Version(), 5);
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[0].text, "The skin has changed. Save the changes?");
    EXPECT_EQ(messages_.Messages()[0].buttons, platform::MessageButtons::YesNoCancel);
    // With No the changes are dropped and the open goes ahead: the version goes from the new
    // skin's 5 to the 2 of Classic.
    messages_.SetAnswer(platform::MessageAnswer::No);
    EXPECT_TRUE(window_.OpenSkinFile(Shipped("Classic").string()));
    EXPECT_EQ(window_.Skin()->Version(), 2);
}

TEST_F(EditorWindow, AddedSkinReachesTheUsersListAtOnce) {
    messages_.SetAnswer(platform::MessageAnswer::Yes);
    window_.NewSkin(5);
    window_.Skin()->NameOf("Mine");
    window_.mnuAddSkin_Click();
    // The first message is the question, answered with Yes; the second is the refusal, because
    // this skin has not been saved to a file yet.
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[1].text, "Save the skin before adding it to the skin list.");

    // The file goes into its own folder below the user's Skins folder, which is why the list later
    // holds the relative path "Mine\Mine.tsk".
    const fs::path file = platform::DataDir() / "Skins" / "Mine" / "Mine.tsk";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(window_.SaveSkinFile(file.string()));
    messages_.Clear();
    window_.mnuAddSkin_Click();
    window_.mnuDefaultSkin_Click();
    // One question per command and no message on success, so adding and making current together
    // give two.
    ASSERT_EQ(messages_.Messages().size(), 2u) << messages_.Messages().back().text;
    EXPECT_EQ(messages_.Messages()[0].text, "Do you really want to add this skin to the list of available skins?");
    const std::string list = "Software\\Tallix\\Pro\\Skins";
    EXPECT_EQ(ListValue(list, "1"), "Mine");
    EXPECT_EQ(ListValue(list + "\\Mine", "Path"), "Mine\\Mine.tsk");
    EXPECT_EQ(ListValue(list, "Default"), "Mine");

    messages_.Clear();
    window_.mnuAddSkin_Click();
    // Adding the same skin again still asks first and reports the duplicate afterwards.
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[1].title, "This skin is already available!");

    messages_.Clear();
    messages_.SetAnswer(platform::MessageAnswer::No);
    window_.Skin()->NameOf("Other");
    window_.mnuAddSkin_Click();
    window_.mnuDefaultSkin_Click();
    // With No both commands end after their question, so the new name is not added as a second
    // entry.
    EXPECT_EQ(messages_.Messages().size(), 2u) << "only the two questions";
    EXPECT_EQ(ListValue(list, "2"), "<missing>");
}

TEST_F(EditorWindow, TheCalculatorAndTheHelpStartWithoutACommandLine) {
    QString started;
    // The marker text tells an empty argument list that was really passed from a starter that was
    // never called.
    QStringList arguments{"untouched"};
    // The replacements keep the test from launching anything. They write to local variables by
    // reference, so the commands must run before this test body ends.
    window_.SetProgramStarter([&](const QString& program, const QStringList& args) {
        started = program;
        arguments = args;
        return true;
    });
    QString opened;
    window_.SetDocumentOpener([&](const QString& file) {
        opened = file;
        return true;
    });
    window_.mnuRunTallixPro_Click();
    // The program is given as a full path beside the editor, apart from its arguments, so spaces
    // in the folder name need no quoting.
    EXPECT_EQ(started, QApplication::applicationDirPath() + "/tallixp");
    EXPECT_TRUE(arguments.isEmpty());
    window_.mnuHelpGo_Click();
    EXPECT_TRUE(opened.endsWith("Help/skinforge_en.html")) << opened.toStdString();
    EXPECT_TRUE(messages_.Messages().empty());

    // A starter that returns false stands for a failed launch, and the message has to name the
    // program.
    window_.SetProgramStarter([](const QString&, const QStringList&) { return false; });
    window_.mnuRunTallixPro_Click();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_NE(messages_.Messages()[0].text.find("tallixp"), std::string::npos);
}

TEST_F(EditorWindow, TheAboutBox) {
    // The checks run while the box is open, since its labels can't be reached once the command has
    // returned. The Escape at the end closes the box; without it the click would not come back.
    DialogScript script({DialogScript::As<QDialog>([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "About Skinforge");
        EXPECT_EQ(d->findChild<QLabel*>("lblTitle")->text(), "Skinforge");
        EXPECT_EQ(d->findChild<QLabel*>("lblVersion")->text(), "Version 0.1.2");
        EXPECT_EQ(d->findChild<QLabel*>("lblDescription")->text(), "Skins for Tallix Pro 0.1");
        QTest::keyClick(d, Qt::Key_Escape);
    })});
    window_.mnuAbout_Click();
    EXPECT_TRUE(script.Finished());
}

class RussianEditorWindow : public EditorWindow {
protected:
    RussianEditorWindow() : EditorWindow("russian.lng") {}
};

TEST_F(RussianEditorWindow, MenusAndAboutBoxInRussian) {
    EXPECT_EQ(window_.windowTitle(), "Skinforge для Tallix Pro");
    // The & is part of the text and marks the letter that follows as the menu's access key.
    EXPECT_EQ(Item("mnuDefaultSkin")->text(), "Сделать этот скин &текущим");
    EXPECT_EQ(window_.findChild<QMenu*>("mnuSkin")->title(), "&Скин");
    DialogScript script({DialogScript::As<QDialog>([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "О программе «Skinforge»");
        EXPECT_EQ(d->findChild<QLabel*>("lblDescription")->text(), "Создание скинов для Tallix Pro 0.1");
        d->reject();
    })});
    window_.mnuAbout_Click();
}

// One way of using the dialog: act runs while it is open, and ok and value are what the exchange
// must hold afterwards. Both ways of leaving without OK give 0 and keep the text from before the
// edit.
struct EditCase {
    const char* name;
    std::function<void(QDialog*)> act;
    long ok;
    std::string value;
};

TEST_F(EditorWindow, TheTextDialog) {
    const EditCase kCases[] = {
        {"OK unchanged", [](QDialog* d) { d->findChild<QPushButton*>("cmdOK")->click(); }, 1, "one\r\ntwo"},
        {"Cancel after editing",
         [](QDialog* d) {
             d->findChild<QPlainTextEdit*>("txtValue")->setPlainText("changed");
             d->findChild<QPushButton*>("cmdCancel")->click();
         },
         0, "one\r\ntwo"},
        {"close box",
         [](QDialog* d) {
             d->findChild<QPlainTextEdit*>("txtValue")->setPlainText("changed");
             d->close();
         },
         0, "one\r\ntwo"},
        {"typed line breaks",
         [](QDialog* d) {
             auto* box = d->findChild<QPlainTextEdit*>("txtValue");
             // The cursor starts at the beginning, so without this move the typed line would land
             // before "one".
             box->moveCursor(QTextCursor::End);
             // The box keeps a plain newline for each break, while the exchange uses "\r\n", so
             // both the loaded break and the typed one have to be converted on the way back.
             QTest::keyClick(box, Qt::Key_Return);
             QTest::keyClicks(box, "three");
             d->findChild<QPushButton*>("cmdOK")->click();
         },
         1, "one\r\ntwo\r\nthree"},
    };
    for (const EditCase& c : kCases) {
        // The exchange belongs to the window and is shared by all the cases, so its text and flag
        // are set again before each one.
        skinforge::EditTextExchange& exchange = window_.EditText();
        exchange.EditTextValue = "one\r\ntwo";
        exchange.EditTextOK = 1;  // a previous OK must not leak into this use
        skinforge::frmEditText dialog(window_.Texts(), exchange, &window_);
        DialogScript script({DialogScript::As<QDialog>(c.act)});
        dialog.exec();
        EXPECT_EQ(exchange.EditTextOK, c.ok) << c.name;
        EXPECT_EQ(exchange.EditTextValue, c.value) << c.name;
    }
}

}  // namespace

// The inner block ends the window's life before the shared store is put back. The recorder stands
// outside the block so that it outlives the window.
TEST(SkinforgeScreenshot, EditorAndDialogs) {
    tallix_test::ComponentHome home("skinforge-shot", "russian.lng");
    auto store = std::make_shared<platform::SettingsStore>(home.home, TALLIX_SOURCE_RESOURCES);
    const auto previous = platform::SettingsStore::SetShared(store);
    platform::MessageRecorder messages;
    {
        skinforge::mdiMain window(store);
        window.MDIForm_Load();
        window.show();
        window.NewSkin(5);
        // This runs the event loop for 50 ms so that the window is laid out and painted before its
        // picture is taken.
        QTest::qWait(50);
        EXPECT_TRUE(tallix_test::SaveScreenshot(window, "skinforge_main"));
        // This dialog and the text dialog are stack objects with the window as parent. Declared
        // after it, they are destroyed first; otherwise the window would delete objects it didn't
        // allocate.
        skinforge::frmSkinNew version(window.Texts(), &window);
        // Shown without exec, the dialog doesn't block, so the test can take its picture directly.
        version.show();
        QTest::qWait(50);
        EXPECT_TRUE(tallix_test::SaveScreenshot(version, "skinforge_new"));
        skinforge::frmEditText text(window.Texts(), window.EditText(), &window);
        text.show();
        QTest::qWait(50);
        EXPECT_TRUE(tallix_test::SaveScreenshot(text, "skinforge_edittext"));
        // The about box does block inside the command, so its picture is taken from a script step,
        // which must also dismiss it to let the click return.
        DialogScript script({[](QWidget* w) {
            EXPECT_TRUE(tallix_test::SaveScreenshot(*w, "skinforge_about"));
            DialogScript::Dismiss(w);
        }});
        window.mnuAbout_Click();
    }
    platform::SettingsStore::SetShared(previous);
}
