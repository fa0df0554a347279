// The number list control over its model: the tree shows the list, the toolbar asks and runs
// its commands, the value box follows the clicked number, and the events reach the host.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/Files.h"
#include "controls/imagectl/PropertyBag.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "tallixp/numlist/gui/TP_NumList.h"
#include "tallixp/numlist/gui/TP_OpenSaveControl.h"

namespace {

using tallixp::NumListModel;
using tallixp::TP_NumList;
using tallixp_test::ScopedPanelEnvironment;

// The private data folder the environment made.
std::filesystem::path Home() { return std::getenv("TALLIX_HOME"); }

// One number inside a folder and one beside it. Pi has 52 characters, "3." and 50 decimals, which
// is longer than the value box shows at once; the scroll test relies on that.
const std::string kXml =
    "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"c\">\r\n"
    "\t<folder id=\"Constants\">\r\n\t\t<number id=\"Pi\" text=\"3.14159265358979323846264338327950288419716939937510\"/>\r\n"
    "\t</folder>\r\n\t<number id=\"e\" text=\"2.72\"/>\r\n</numbers>";

// Holds a control already loaded with kXml, whose prompts are answered by the test instead of by a
// dialog.
class NumListControl : public ::testing::Test {
protected:
    // The order matters: the list file and the language are ready before the control is built, and
    // the prompt is replaced before a command can ask. ASSERT may be used here, unlike in a
    // constructor.
    void SetUp() override {
        file = Home() / "c.xml";
        ASSERT_TRUE(platform::WriteFileAtomic(file, kXml));
        language = std::make_shared<commonkit::LanguageTable>(env.settings);
        // LanguageLoad finds the language file through this setting, so it has to be stored before
        // the load below.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        ASSERT_TRUE(language->LanguageLoad("english.lng"));
        tallixp::NumListShared shared;
        // The control gets a pointer to the fixture's display, which therefore has to live longer
        // than the control.
        shared.DisplayText = &display;
        shared.Settings = env.settings;
        shared.Language = language;
        control = std::make_unique<TP_NumList>(shared);
        // Records each prompt as "title|prompt|preset" and hands back answer. An empty optional
        // stands for a cancelled prompt.
        control->InputBox = [this](const std::string& prompt, const std::string& title,
                                   const std::string& preset) -> std::optional<std::string> {
            asked.push_back(title + "|" + prompt + "|" + preset);
            return answer;
        };
        // Naming the file here also loads it, so the tests start with a filled tree.
        control->FileName(file.string());
    }

    QTreeView* Tree() { return control->findChild<QTreeView*>("tvwNumbers"); }
    // Finds the first item with exactly this text at any depth. The result is an invalid index
    // when there is none, which the tests also use to show that an item is gone.
    QModelIndex Find(const QString& text) {
        const auto found = Tree()->model()->match(Tree()->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                  Qt::MatchRecursive | Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    // Chooses an item as a click would: the current index changes first, then clicked is emitted
    // by hand, because setting the index does not emit it. A missing item ends this helper while
    // the test goes on.
    void Click(const QString& text) {
        const QModelIndex index = Find(text);
        ASSERT_TRUE(index.isValid()) << text.toStdString();
        Tree()->scrollTo(index);
        Tree()->setCurrentIndex(index);
        emit Tree()->clicked(index);
    }

    // Members are destroyed in reverse order, so the control goes before the display, the
    // language, the message recorder and the environment it was built with.
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    std::filesystem::path file;
    std::shared_ptr<commonkit::LanguageTable> language;
    tallixp::DisplayString display{"0"};
    std::unique_ptr<TP_NumList> control;
    // The reply to the next prompts; it stays in force until a test changes or resets it.
    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

// Covers what loading shows, and how the value box shows a number that is too long for it.
TEST_F(NumListControl, ShowsTheListAndTheClickedValue) {
    EXPECT_EQ(Tree()->model()->rowCount(), 1);
    EXPECT_EQ(Find("Numbers").data().toString(), "Numbers");
    EXPECT_TRUE(Tree()->isExpanded(Find("Numbers")));
    Tree()->expand(Find("Constants"));
    Click("Pi");
    // The size counts characters and not digits: "3." plus 50 decimals makes 52.
    EXPECT_EQ(control->findChild<QLabel*>("lblSize")->text(), "52");
    // The value box is brought up to date by the timer. Calling its handler directly, here and
    // after the scroll, saves waiting for it.
    control->tmrMain_Timer();
    auto* value = control->findChild<QLineEdit*>("txtValue");
    auto* scroll = control->findChild<QScrollBar*>("hscResult");
    // The box shows 48 of the 52 characters, so the bar runs from 0 to 52 - 48 = 4. Position 0
    // shows the first 48 characters and position 4 the last 48.
    EXPECT_EQ(scroll->maximum(), 4);
    EXPECT_EQ(value->text().toStdString(), control->Value().substr(0, 48));
    scroll->setValue(4);
    control->tmrMain_Timer();
    EXPECT_EQ(value->text().toStdString(), control->Value().substr(4));
    EXPECT_EQ(control->findChild<QLabel*>("lblInfo")->text().toStdString(), TP_NumList::kDefaultInfoCaption);
}

// Goes through adding, cancelling and deleting. The commands work on the item clicked last, so the
// clicks in between are part of the steps.
TEST_F(NumListControl, ToolbarCommandsAskTheirPromptsFromTheLanguage) {
    Click("e");
    display = "9.5";
    answer = "x";
    control->ToolbarButton("number")->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "New number|Name of the new number:|Num");
    EXPECT_TRUE(Find("x").isValid());
    // A cancelled prompt adds nothing, yet marks the list changed.
    answer.reset();
    // The number added above has already changed the list. The mark is taken back, so that a set
    // mark afterwards comes from the cancelled prompt.
    control->Changed(false);
    control->ToolbarButton("folder")->trigger();
    EXPECT_EQ(asked.back(), "New folder|Name of the new folder:|New_Folder");
    EXPECT_TRUE(control->Changed());

    // Delete asks its question; No keeps the number.
    Click("x");
    // The recorder gives this answer to the question, so the same command can be tried with No and
    // then with Yes.
    messages.SetAnswer(platform::MessageAnswer::No);
    control->ToolbarButton("Del")->trigger();
    EXPECT_TRUE(Find("x").isValid());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Question);
    messages.SetAnswer(platform::MessageAnswer::Yes);
    control->ToolbarButton("Del")->trigger();
    EXPECT_FALSE(Find("x").isValid());

    // The root is never deleted, and not even asked about.
    messages.Clear();
    Click("Numbers");
    control->ToolbarButton("Del")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    // An OK button alone tells the refusal from the Yes/No question a deletable item gets.
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::OK);
    EXPECT_TRUE(Find("Constants").isValid());
}

// Renames an open folder, which must stay open under its new name, then edits the number in it and
// looks for both changes in the saved file.
TEST_F(NumListControl, RenameShowsTheNewNameAtOnce) {
    Tree()->expand(Find("Constants"));
    Click("Constants");
    answer = "Consts";
    control->ToolbarButton("ren")->trigger();
    EXPECT_TRUE(Find("Consts").isValid());
    EXPECT_TRUE(Tree()->isExpanded(Find("Consts")));
    Click("Pi");
    // The edit command asks through the same prompt, so "3" becomes the number's new text in place
    // of the 52 characters.
    answer = "3";
    control->ToolbarButton("edit")->trigger();
    ASSERT_TRUE(control->ExecSave());
    // One search text covers the folder's new name, the new value and the number's place inside
    // the folder, line end and tabs included.
    EXPECT_NE(platform::ReadFileBytes(file)->find("<folder id=\"Consts\">\r\n\t\t<number id=\"Pi\" text=\"3\"/>"),
              std::string::npos);
}

// A long list hands its rows to the view a batch at a time: the first rows at once, more as
// the view scrolls to the end, and a number chosen further on brings the rows up to it.
TEST_F(NumListControl, ALongListShowsItsRowsAsTheViewScrolls) {
    std::string text;
    // Row i is named k<i> and holds <i>.5, as in "k999 999.5", so a row's name tells its position.
    for (int i = 0; i < 2500; ++i) text += "k" + std::to_string(i) + " " + std::to_string(i) + ".5\r\n";
    const auto plain = Home() / "long.num";
    ASSERT_TRUE(platform::WriteFileAtomic(plain, text));
    // Size and showing come before the load, because the view fetches further rows according to
    // what it has laid out.
    control->resize(320, 480);
    control->show();
    control->FileName(plain.string());
    QAbstractItemModel* rows = Tree()->model();
    const QModelIndex root = rows->index(0, 0);
    Tree()->expand(root);
    // The view lays itself out and fetches from the event loop, so the rows are counted after the
    // events have run.
    QCoreApplication::processEvents();
    // A batch or two (the view asks for one more as it opens the folder), not the whole list.
    EXPECT_GE(rows->rowCount(root), 1000);
    EXPECT_LE(rows->rowCount(root), 2000);
    EXPECT_TRUE(rows->canFetchMore(root));
    EXPECT_EQ(rows->index(999, 0, root).data().toString(), "k999");
    EXPECT_EQ(rows->index(999, 0, root).parent(), root);
    // Two rounds are enough with batches of 1000: 1000 rows grow to 2000 and then to 2500. If the
    // view already took a second batch, one round does it and the loop stops early.
    for (int k = 0; k < 2 && rows->canFetchMore(root); ++k) {
        Tree()->verticalScrollBar()->setValue(Tree()->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(rows->rowCount(root), 2500);
    EXPECT_FALSE(rows->canFetchMore(root));
    EXPECT_EQ(rows->index(2499, 0, root).data().toString(), "k2499");

    // A list loaded again starts with its first rows; a number chosen far down brings the rows
    // up to it, and the one added after it is shown with them.
    control->FileName(plain.string());
    // The reload has replaced the rows, so the root is asked for anew instead of using the old
    // index.
    const QModelIndex again = rows->index(0, 0);
    Tree()->expand(again);
    EXPECT_LE(rows->rowCount(again), 2000);
    // Chosen in the model by name, without a click and without scrolling: the row lies beyond the
    // 2000 the view may have by now.
    control->Model().Select("k2400");
    answer = "added";
    control->tlbMain_ButtonClick("number");
    const QModelIndex added = Find("added");
    ASSERT_TRUE(added.isValid());
    // The rows k0 to k2499 take places 0 to 2499, so the added number comes at 2500, after the
    // last one.
    EXPECT_EQ(added.row(), 2500);
    // Adding does not move the choice to the new number.
    EXPECT_EQ(Tree()->currentIndex().data().toString(), "k2400");
}

// The spies are connected before the first action, so their counts cover the whole test.
TEST_F(NumListControl, EventsReachTheHost) {
    QSignalSpy commit(control.get(), &TP_NumList::CommitDone);
    QSignalSpy renamed(control.get(), &TP_NumList::FileNameChanged);
    QSignalSpy property(control.get(), &TP_NumList::PropertyChanged);
    QSignalSpy moves(control.get(), &TP_NumList::MouseMove);
    ASSERT_TRUE(control->ExecSave());
    EXPECT_EQ(commit.count(), 1);
    const auto plain = Home() / "p.num";
    ASSERT_TRUE(platform::WriteFileAtomic(plain, "a 1\r\n"));
    control->FileName(plain.string());
    answer = "F";
    control->ToolbarButton("folder")->trigger();
    // The count takes in both the naming of p.num and the folder command, which together give one
    // signal. Adding the folder turned the name into p.xml.
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(control->FileName(), (Home() / "p.xml").string());
    control->InfoCaption("Characters:");
    // Several properties may have been announced by now, so the last signal is the one checked by
    // name.
    ASSERT_GE(property.count(), 2);
    EXPECT_EQ(property.back().front().toString(), "InfoCaption");
    control->show();
    QTest::mouseMove(Tree()->viewport(), QPoint(20, 10));
    // Two moves are made and a single signal is enough, as the first may do no more than bring the
    // pointer in.
    QTest::mouseMove(Tree()->viewport(), QPoint(30, 12));
    EXPECT_GE(moves.count(), 1);
}

// Stored values come back as they were saved; reading them names a file but loads none.
TEST_F(NumListControl, StoredValuesRoundTripAndLoadNoFile) {
    imagectl::PropertyBag fresh;
    TP_NumList blank;
    blank.WriteProperties(fresh);
    EXPECT_TRUE(fresh.Entries().empty());

    imagectl::PropertyBag stored;
    stored.Set("FileName", file.string());
    stored.Set("InfoCaption", std::string("Digits:"));
    stored.Set("IsNumList", true);
    stored.Set("BorderStyle", std::int32_t{1});
    stored.Set("BackColor", std::int32_t{0x00FF00});
    TP_NumList restored;
    restored.ReadProperties(stored);
    EXPECT_EQ(restored.FileName(), file.string());
    // Unlike the FileName call in SetUp, reading the properties leaves the tree empty.
    EXPECT_EQ(restored.findChild<QTreeView*>("tvwNumbers")->model()->rowCount(), 0);
    EXPECT_EQ(restored.InfoCaption(), "Digits:");
    EXPECT_TRUE(restored.IsNumList());
    EXPECT_EQ(restored.BorderStyle(), 1);

    imagectl::PropertyBag saved;
    restored.WriteProperties(saved);
    // The names come in the control's own writing order, not in the order they were put into the
    // stored bag.
    EXPECT_EQ(saved.Names(), (std::vector<std::string>{"BackColor", "BorderStyle", "FileName", "InfoCaption", "IsNumList"}));
    EXPECT_EQ(saved.ReadLong("BackColor", 0), 0x00FF00);
    EXPECT_EQ(saved.ReadString("FileName", {}), file.string());

    // A value of the wrong kind is refused as the host's bag refuses it.
    imagectl::PropertyBag bad;
    // It has the same type as the 1 accepted above, so what is refused is the size of the value.
    bad.Set("BorderStyle", std::int32_t{70000});
    EXPECT_THROW(restored.ReadProperties(bad), platform::RuntimeError);
}

// The pane holds a list control of its own and writes its properties along with the pane's.
TEST_F(NumListControl, ThePaneStoresItsFileAndCaptionsInTheHostsOrder) {
    tallixp::NumListShared shared;
    shared.Settings = env.settings;
    shared.Language = language;
    tallixp::TP_OpenSaveControl pane(shared, Home());
    imagectl::PropertyBag fresh;
    pane.WriteProperties(fresh);
    EXPECT_TRUE(fresh.Entries().empty());

    pane.FileCaption("In file:");
    pane.InfoCaption("Digits:");
    pane.ForeColor(0x0000FF);
    imagectl::PropertyBag saved;
    pane.WriteProperties(saved);
    // Both captions are written twice and the order is compared too, so neither a repeated name
    // nor its place may be tidied away.
    EXPECT_EQ(saved.Names(), (std::vector<std::string>{"FileCaption", "InfoCaption", "InfoCaption", "FileCaption", "ForeColor"}));

    imagectl::PropertyBag stored;
    stored.Set("FileName", file.string());
    stored.Set("FileCaption", std::string("In file:"));
    tallixp::TP_OpenSaveControl restored(shared, Home());
    restored.ReadProperties(stored);
    EXPECT_EQ(restored.FileName(), file.string());
    // The stored name shows in the combo box although the list behind it stays empty, as the last
    // check says.
    EXPECT_EQ(restored.findChild<QComboBox*>("cboFiles")->currentText().toStdString(), file.string());
    EXPECT_EQ(restored.findChild<QLabel*>("lblFile")->text(), "In file:");
    EXPECT_EQ(restored.List().findChild<QTreeView*>("tvwNumbers")->model()->rowCount(), 0);
}

// Has no fixture, so it sets up its own environment, list file and control. The picture is saved
// for viewing; what is checked is its size and that no message came up.
TEST(NumListControlScreenshot, AListWithFolders) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    // Must come before Home() is used, since that reads the TALLIX_HOME folder this object makes.
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    const auto file = Home() / "c.xml";
    ASSERT_TRUE(platform::WriteFileAtomic(file, kXml));
    tallixp::NumListShared shared;
    shared.Settings = env.settings;
    TP_NumList control(shared);
    control.FileName(file.string());
    auto* tree = control.findChild<QTreeView*>("tvwNumbers");
    // The folder has to be open for Pi to be seen in the picture.
    tree->expandAll();
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    const auto index = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Pi", 1,
                                            Qt::MatchRecursive | Qt::MatchExactly);
    ASSERT_FALSE(index.isEmpty());
    tree->setCurrentIndex(index.front());
    emit tree->clicked(index.front());
    control.tmrMain_Timer();
    // Gives the view time to repaint with the chosen number and its value before the picture is
    // taken.
    QTest::qWait(100);
    const QImage shot = control.grab().toImage();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(shot.save(QString::fromStdString((out / "number-list.png").string())));
    // The picture is measured in device pixels: a control of 320 by 480 at a ratio of 2 gives 640
    // by 960.
    EXPECT_EQ(shot.size(), control.size() * shot.devicePixelRatio());
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
