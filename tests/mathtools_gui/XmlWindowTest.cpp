// The XML editor window: the tree of an opened file, clicks, the commands from menus and
// toolbar, the layout, the questions before losing changes, the two dialogs.
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTreeWidget>

#include "MathToolsFixture.h"
#include "components/mathtools/gui/frmXML.h"
#include "components/mathtools/gui/frmXMLAssociate.h"
#include "components/mathtools/gui/frmXMLVariables.h"
#include "components/mathtools/xml/XmlAssociation.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

#include <cstring>

using namespace mathtools_test;

namespace {

namespace fs = std::filesystem;

// The fixtures of the logic tests.
std::string Fixture(const char* name) {
    // The fixture folder of these tests is left by two levels to reach that of the logic tests.
    return (fs::path(TALLIX_TEST_FIXTURES).parent_path().parent_path() / "mathtools/fixtures" / name).string();
}

// The editor with nested.xml open and its dialogs replaced by callbacks. A test sets the members
// below to say what the user would answer, triggers a command, and reads from the recorded lists
// what was asked and where a dialog started.
class XmlWindow : public MathToolsTest {
protected:
    explicit XmlWindow(const char* language = "english.lng") : MathToolsTest(language) {
        // A copy: Save writes an opened file back in place.
        fs::copy_file(Fixture("nested.xml"), home / "nested.xml");
        // The file has to be named before Form_Load, which opens it and clears the pending flag.
        program->StartFile = (home / "nested.xml").string();
        program->StartFilePending = true;
        window = std::make_unique<mathtools::frmXML>(*program);
        // Prompt, title and suggested text are joined into one string, so a test can compare all
        // three at once. An answer that was never set stays without a value, like a cancelled
        // dialog.
        window->InputBox = [this](const QString& prompt, const QString& title,
                                  const QString& text) -> std::optional<std::string> {
            asked.push_back((prompt + "|" + title + "|" + text).toStdString());
            return answer;
        };
        // An empty path stands for a cancelled dialog, here and in AskOpenFile. The start is
        // recorded in either case.
        window->AskSaveFile = [this](const QString&, const QString& start) {
            saveStarts.push_back(start.toStdString());
            return saveAs;
        };
        window->AskOpenFile = [this](const QString&, const QString& start) {
            openStarts.push_back(start.toStdString());
            return openFile;
        };
        // The exchange carries values both ways. What the editor put in is copied first, because
        // the next lines overwrite it with the user's part.
        window->ShowVariables = [this](mathtools::AttrExchange& x) {
            seen = x;
            x.AttrAccepted = accept;
            x.AttrName = attrName;
            x.AttrValue = attrValue;
        };
        window->Form_Load();
        window->show();
    }
    // Menu entries and toolbar buttons are both actions, so one helper drives either by its object
    // name.
    void Trigger(const char* action) { Find<QAction>(window.get(), action)->trigger(); }
    // A missing node gives a text of its own, so tests can check for absence without touching a
    // null pointer.
    QString Caption(const char* key) {
        QTreeWidgetItem* item = window->Node(key);
        return item ? item->text(0) : QString("<none>");
    }
    QTreeWidget* Attributes() { return Find<QTreeWidget>(window.get(), "lvwAttributes"); }
    QPlainTextEdit* TextBox() { return Find<QPlainTextEdit>(window.get(), "txtText"); }

    std::unique_ptr<mathtools::frmXML> window;
    // What the tag name question returns. It stays set until a test changes it, so several
    // commands may use the same name.
    std::optional<std::string> answer;
    std::vector<std::string> asked;
    std::string saveAs, openFile;
    std::vector<std::string> saveStarts;  // where each save dialog started
    std::vector<std::string> openStarts;  // where each open dialog started
    mathtools::AttrExchange seen;
    // When false, the attribute dialog counts as cancelled and the two values below must be
    // ignored.
    bool accept = true;
    std::string attrName, attrValue;
};

// A class of its own for the language, since TEST_F passes no arguments to its fixture.
class XmlWindowRussian : public XmlWindow {
protected:
    XmlWindowRussian() : XmlWindow("russian.lng") {}
};

TEST_F(XmlWindowRussian, TakesItsTexts) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Редактор XML-документов"));
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraTags")->title(), QString::fromUtf8("Теги файла XML"));
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraText")->title(), QString::fromUtf8("Внутренний текст"));
    EXPECT_EQ(Find<QAction>(window.get(), "mnuAssociate")->text(), QString::fromUtf8("Ассоциации..."));
    // The toolbar action is checked by its tool tip and the menu action by its text.
    EXPECT_EQ(Find<QAction>(window.get(), "TagAdd")->toolTip(), QString::fromUtf8("Добавить тег"));
    EXPECT_EQ(Attributes()->headerItem()->text(0), QString::fromUtf8("Параметр"));
}

TEST_F(XmlWindow, StartFileFillsTheTree) {
    // Loading the form has taken the start file, so it will not be opened a second time.
    EXPECT_FALSE(program->StartFilePending);
    EXPECT_EQ(window->windowTitle(), "XML document editor");
    EXPECT_EQ(Find<QAction>(window.get(), "mnuNew")->text(), "&New");
    // The XML declaration has a node with a name for its key; the tags below have positions.
    EXPECT_EQ(Caption("xml_main"), "XML");
    EXPECT_EQ(Caption("x1\\x2\\x1"), "note");
    EXPECT_EQ(Caption("x1\\x1\\x2\\<cdata>"), "CDATA");
    // Only line breaks and tabs lie between the fixture's tags: no BIN_TEXT node for them.
    EXPECT_EQ(Caption("x1\\<bintext>1"), "<none>");
    EXPECT_TRUE(window->Node("xml_main")->isExpanded());
    EXPECT_TRUE(messages.Messages().empty());
}

// Before a node is clicked one right-hand frame shows, so the two captions never lie on top of
// each other; its box takes no typing until a text node is chosen.
void ExpectOneFrameAtStart(QWidget* window, const QString& textCaption) {
    auto* attributes = window->findChild<QGroupBox*>("fraAttributes");
    auto* text = window->findChild<QGroupBox*>("fraText");
    // Stops here if a frame is missing, because the next lines use both pointers.
    ASSERT_TRUE(attributes && text);
    EXPECT_FALSE(attributes->isVisible());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->title(), textCaption);
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>("txtText")->isReadOnly());
}

TEST_F(XmlWindow, OneRightFrameBeforeAClick) {
    ExpectOneFrameAtStart(window.get(), "Inner text");
    // A tag shows its attributes in place of the text frame.
    window->tvwTags_NodeClick("x1");
    EXPECT_TRUE(Find<QGroupBox>(window.get(), "fraAttributes")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(window.get(), "fraText")->isVisible());
    // With a text node chosen the box takes typing again.
    window->tvwTags_NodeClick("x1\\x2\\x1\\<text>");
    EXPECT_FALSE(TextBox()->isReadOnly());
}

TEST_F(XmlWindowRussian, OneRightFrameBeforeAClick) {
    ExpectOneFrameAtStart(window.get(), QString::fromUtf8("Внутренний текст"));
}

TEST_F(XmlWindow, ClicksShowAttributesOrText) {
    window->tvwTags_NodeClick("xml_main");
    // The node of the declaration lists its parts like the attributes of a tag; encoding is the
    // second.
    ASSERT_EQ(Attributes()->topLevelItemCount(), 2);
    EXPECT_EQ(Attributes()->topLevelItem(1)->text(0), "encoding");
    window->tvwTags_NodeClick("x1");
    EXPECT_TRUE(Find<QGroupBox>(window.get(), "fraAttributes")->isVisible());
    // The list shows the plain character & and not the entity that XML needs for it in the file.
    EXPECT_EQ(Attributes()->topLevelItem(0)->text(1), QString::fromUtf8("Городская & сельская"));
    window->tvwTags_NodeClick("x1\\x1\\x1\\<text>");
    EXPECT_FALSE(Find<QGroupBox>(window.get(), "fraAttributes")->isVisible());
    EXPECT_TRUE(Find<QGroupBox>(window.get(), "fraText")->isVisible());
    EXPECT_EQ(TextBox()->toPlainText(), QString::fromUtf8("Война & мир <том 1>"));
    // The click armed the write-back: typing is stored.
    TextBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(TextBox(), "!");
    // The key of the tree also leads to the node in the document. The stored text is checked
    // there, since the box alone would show the sign even if nothing had been written back.
    const auto node = mathtools::ResolveKey(window->Editor().Document(), "x1\\x1\\x1\\<text>");
    EXPECT_EQ(*window->Editor().NodeText(node), "Война & мир <том 1>!");
    EXPECT_TRUE(window->Editor().Modified);
}

TEST_F(XmlWindow, ResizeLaysTheFramesSideBySide) {
    window->resize(600, 400);  // 9000 x 6000 twips
    auto* tags = Find<QGroupBox>(window.get(), "fraTags");
    auto* attributes = Find<QGroupBox>(window.get(), "fraAttributes");
    auto* text = Find<QGroupBox>(window.get(), "fraText");
    // The two widths make 210 + 372 = 582 of the 600 pixels, so 18 are left over for the edges.
    EXPECT_EQ(tags->width(), 210);
    EXPECT_EQ(attributes->width(), 372);
    EXPECT_EQ(attributes->x(), tags->x() + tags->width());
    EXPECT_EQ(tags->height(), 306);
    // The two right-hand frames lie on the same rectangle, which works because one of them is
    // hidden at a time.
    EXPECT_EQ(text->geometry(), attributes->geometry());
    // The tree is 20 pixels narrower than the frame around it.
    EXPECT_EQ(Find<QTreeWidget>(window.get(), "tvwTags")->width(), 190);
    window->resize(10, 10);  // steps that cannot be done are skipped
}

TEST_F(XmlWindow, AddTagFromTheToolbarAndTheMenu) {
    window->tvwTags_NodeClick("x1\\x1");
    answer = "chapter";
    Trigger("TagAdd");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Enter the name of the new tag|New tag|newtag");
    // The tag x1\x1 had two children, so the new one is the third and its key ends in x3.
    EXPECT_EQ(Caption("x1\\x1\\x3"), "chapter");
    // An empty name is an answer that adds nothing. The question is still asked, which is why the
    // count has reached two below.
    answer = "";
    Trigger("mnuAddTag");
    EXPECT_EQ(Caption("x1\\x1\\x4"), "<none>");
    // On a text node: the message, nothing else.
    window->tvwTags_NodeClick("x1\\x1\\x1\\<text>");
    Trigger("mnuAddTag");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Adding a tag");
    // Still two: on a text node the command is refused before any name is asked for.
    EXPECT_EQ(asked.size(), 2u);
}

// After a deletion the tree keys are positions again: the next command hits the tag shown.
TEST_F(XmlWindow, DeleteRebuildsTheBranch) {
    // The recorder answers the question of the next command, so the answer has to be set first.
    messages.SetAnswer(platform::MessageAnswer::Yes);
    window->tvwTags_NodeClick("x1\\x1\\x1");
    Trigger("TagDel");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Delete the tag \"book\" with all the tags inside it?\r\nThe deletion cannot be undone.");
    // The second book has moved up into the key of the deleted one. Its CDATA node, which was at
    // x1\x1\x2 before, proves that it is the second and not the first.
    EXPECT_EQ(Caption("x1\\x1\\x1"), "book");
    EXPECT_EQ(Caption("x1\\x1\\x1\\<cdata>"), "CDATA");
    EXPECT_EQ(Caption("x1\\x1\\x2"), "<none>");
    // The deleted tag cannot stay chosen, so the choice moves to its parent.
    EXPECT_EQ(window->Editor().CurrentKey, "x1\\x1");
    window->tvwTags_NodeClick("x1\\x1\\x1");
    answer = "renamed";
    Trigger("TagEdit");
    EXPECT_EQ(Caption("x1\\x1\\x1"), "renamed");
    // The number 979-0 belongs to the book that moved up. Finding it under the new name shows that
    // the rename reached the right tag and kept its attributes.
    const auto tag = mathtools::ResolveKey(window->Editor().Document(), "x1\\x1\\x1").tag;
    EXPECT_EQ(tag->Attributes()->CaptionFromKey("isbn"), "979-0");
    // A No keeps the tag.
    messages.SetAnswer(platform::MessageAnswer::No);
    Trigger("mnuDeleteTag");
    EXPECT_EQ(Caption("x1\\x1\\x1"), "renamed");
}

TEST_F(XmlWindow, InsertTextAndCDATAGiveTheirNodes) {
    window->tvwTags_NodeClick("x1\\x2\\x2");
    // CDATA is inserted before the text, yet the tree lists the text first, so the order of the
    // nodes does not follow the order of the commands.
    Trigger("mnuInsertCDATA");
    Trigger("mnuInsertText");
    QTreeWidgetItem* empty = window->Node("x1\\x2\\x2");
    ASSERT_EQ(empty->childCount(), 2);
    EXPECT_EQ(empty->child(0)->text(0), "Text");
    EXPECT_EQ(empty->child(1)->text(0), "CDATA");
    window->tvwTags_NodeClick("x1\\x2\\x2\\<text>");
    // A new text node starts with the default text, not empty.
    EXPECT_EQ(TextBox()->toPlainText(), mathtools::kDefaultInnerText);
}

TEST_F(XmlWindow, AttributesAddEditDelete) {
    window->tvwTags_NodeClick("x1\\x1\\x1");  // isbn, lang
    attrName = "year";
    attrValue = "1869";
    Trigger("AttributeAdd");
    // The dialog was opened for adding, so the edit flag must be off.
    EXPECT_FALSE(seen.AttrEditMode);
    ASSERT_EQ(Attributes()->topLevelItemCount(), 3);
    EXPECT_EQ(Attributes()->topLevelItem(2)->text(1), "1869");

    // Editing and deleting act on the current row of the list, here lang, the second one.
    Attributes()->setCurrentItem(Attributes()->topLevelItem(1));
    attrName = "language";
    attrValue = "ru-RU";
    Trigger("AttributeEdit");
    EXPECT_TRUE(seen.AttrEditMode);
    // The dialog was opened with the old name and value; the hook kept them before it put in the
    // new ones.
    EXPECT_EQ(seen.AttrName, "lang");
    EXPECT_EQ(seen.AttrValue, "ru");
    // The renamed attribute keeps its place in the list.
    EXPECT_EQ(Attributes()->topLevelItem(1)->text(0), "language");
    const auto tag = mathtools::ResolveKey(window->Editor().Document(), "x1\\x1\\x1").tag;
    EXPECT_EQ(tag->Attributes()->CaptionFromKey("language"), "ru-RU");

    // The hook still writes a new name into the exchange, but without acceptance the editor must
    // drop it.
    accept = false;
    attrName = "ignored";
    Attributes()->setCurrentItem(Attributes()->topLevelItem(0));
    Trigger("mnuEditVar");
    EXPECT_EQ(Attributes()->topLevelItem(0)->text(0), "isbn");

    messages.SetAnswer(platform::MessageAnswer::Yes);
    // The current row is still isbn, so that one goes. Key counts from 1, which makes language the
    // first of the two that remain.
    Trigger("AttributeDel");
    ASSERT_EQ(Attributes()->topLevelItemCount(), 2);
    EXPECT_EQ(tag->Attributes()->Key(1), "language");

    // A name edited in place follows into the document; an empty one is refused.
    Attributes()->topLevelItem(0)->setText(0, "lang");
    EXPECT_EQ(tag->Attributes()->Key(1), "lang");
    // Both sides must agree after the refusal, so the list goes back to the name that the document
    // has kept.
    Attributes()->topLevelItem(0)->setText(0, "");
    EXPECT_EQ(Attributes()->topLevelItem(0)->text(0), "lang");
    EXPECT_EQ(tag->Attributes()->Key(1), "lang");
}

TEST_F(XmlWindow, SaveAndReopen) {
    window->tvwTags_NodeClick("x1\\x2");
    answer = "added";
    Trigger("TagAdd");
    // The toolbar's Save writes the opened file in place, so no save name is set in this test.
    Trigger("SaveFile");
    EXPECT_FALSE(window->Editor().Modified);
    openFile = (home / "nested.xml").string();
    Trigger("mnuOpen");
    // The file was read again from disk, so the third child can only come from what was saved. No
    // question about changes came up, because the save had cleared them.
    EXPECT_EQ(Caption("x1\\x2\\x3"), "added");
    EXPECT_TRUE(messages.Messages().empty());
}

// Ctrl+S on an opened file writes it back where it is, asking for no name (and so no "replace?");
// a new document asks once, then saves in place too; the menu's Save asks for a name every time.
TEST_F(XmlWindow, CtrlSWritesTheOpenedFileInPlace) {
    const fs::path file = home / "letter.xml";
    // A copy, because this test overwrites the file.
    fs::copy_file(Fixture("mixed-lf.xml"), file);
    int askedForName = 0;
    // Replaces the hook of the fixture by one that counts, which is how a save in place is told
    // from a save that asks.
    window->AskSaveFile = [&](const QString&, const QString&) {
        ++askedForName;
        return saveAs;
    };
    openFile = file.string();
    Trigger("mnuOpen");
    window->tvwTags_NodeClick("x1");
    answer = "ps";
    Trigger("TagAdd");
    // A keyboard shortcut reaches an active window only, so the test waits for that before it
    // sends the key.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(askedForName, 0);
    EXPECT_FALSE(window->Editor().Modified);
    // The file keeps its LF line ends and the text between its tags exactly. Only the new tag is
    // added, on a line of its own with the indent of its neighbours.
    EXPECT_EQ(tallix_test::ReadFile(file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<letter lang=\"en\">\n\tDear <name>Ann</name>, see "
              "<ref id=\"1\"/>.\n\t<sign>Bob</sign>\n\t<ps/>\n</letter>");
    // The text between the tags still has its node in the tree after the save.
    EXPECT_EQ(Caption("x1\\<bintext>1"), "BIN_TEXT");

    // Answers the question that New asks before it replaces the document.
    messages.SetAnswer(platform::MessageAnswer::Yes);
    Trigger("mnuNew");
    saveAs = (home / "new.xml").string();
    // A new document has no file yet, so even the toolbar's Save has to ask for a name this once.
    Trigger("SaveFile");
    EXPECT_EQ(askedForName, 1);
    window->tvwTags_NodeClick("x1");
    answer = "child";
    Trigger("TagAdd");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    // The count has not moved: the name given before is used again.
    EXPECT_EQ(askedForName, 1);
    // A new document is written with CR LF line ends and without one at the end; an opened file
    // keeps its own.
    EXPECT_EQ(tallix_test::ReadFile(home / "new.xml"), "<?xml version=\"1.0\"?>\r\n<newtag>\r\n\t<child/>\r\n</newtag>");
    saveAs = (home / "elsewhere.xml").string();
    Trigger("mnuSave");
    // The menu entry asks although the document has a file by now.
    EXPECT_EQ(askedForName, 2);
    EXPECT_EQ(tallix_test::ReadFile(home / "elsewhere.xml"), tallix_test::ReadFile(home / "new.xml"));
}

// The menu's Save shows the save dialog, starting from the file last opened or saved, and writes
// the document under the name chosen (the dialog asks before it replaces a file); the file opened
// stays as it was. A cancelled dialog writes nothing.
TEST_F(XmlWindow, TheMenusSaveWritesUnderAnotherName) {
    const fs::path opened = home / "nested.xml";
    const std::string before = tallix_test::ReadFile(opened);
    window->tvwTags_NodeClick("x1\\x2");
    answer = "added";
    Trigger("TagAdd");
    // The first dialog is cancelled, so the document must still count as changed.
    saveAs.clear();
    Trigger("mnuSave");
    EXPECT_TRUE(window->Editor().Modified);
    saveAs = (home / "copy.xml").string();
    Trigger("mnuSave");
    EXPECT_FALSE(window->Editor().Modified);
    // Both dialogs started from the opened file: the cancelled one did not move the starting
    // place.
    EXPECT_EQ(saveStarts, (std::vector<std::string>{opened.string(), opened.string()}));
    EXPECT_EQ(tallix_test::ReadFile(opened), before);
    ASSERT_TRUE(fs::exists(home / "copy.xml"));
    EXPECT_NE(tallix_test::ReadFile(home / "copy.xml").find("<added"), std::string::npos);
    // The next dialog starts from the copy; Save in place now writes the copy.
    Trigger("mnuSave");
    // The copy was the last file saved, so it is now the starting place.
    EXPECT_EQ(saveStarts.back(), (home / "copy.xml").string());
    messages.SetAnswer(platform::MessageAnswer::Yes);
    Trigger("mnuNew");
    saveAs.clear();
    Trigger("mnuSave");
    // New gives up the document but not the starting place.
    EXPECT_EQ(saveStarts.back(), (home / "copy.xml").string());
    // The key is shown at this menu entry, although pressing it saves in place, as the test before
    // shows, while choosing the entry asks for a name.
    EXPECT_TRUE(Find<QAction>(window.get(), "mnuSave")->shortcut() == QKeySequence("Ctrl+S"));
}

// The open dialog starts in the user's documents (home without them), never in the process's
// working folder, then in the folder of the last file chosen; so does the save dialog of a new
// document before any file.
TEST_F(XmlWindow, TheFileDialogsStartInTheUsersFolders) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The fallback to the home folder covers machines where the documents folder does not exist.
    const std::string first = QDir(documents).exists() ? documents.toStdString() : QDir::homePath().toStdString();
    // A window opened without a document.
    mathtools::frmXML fresh(*program);
    // The copied callbacks still belong to the fixture, so both windows record into the same
    // lists.
    fresh.AskOpenFile = window->AskOpenFile;
    fresh.AskSaveFile = window->AskSaveFile;
    fresh.Form_Load();
    // No save name is set, so the dialog counts as cancelled and only its start is recorded.
    Find<QAction>(&fresh, "mnuSave")->trigger();
    EXPECT_EQ(saveStarts.back(), first);
    Find<QAction>(&fresh, "mnuOpen")->trigger();
    EXPECT_EQ(openStarts.back(), first);
    EXPECT_NE(openStarts.back(), fs::current_path().string());
    fs::create_directories(home / "letters");
    fs::copy_file(Fixture("mixed-lf.xml"), home / "letters" / "a.xml");
    // Opening this file moves the starting place. The path is emptied afterwards, so the last
    // dialog is recorded without opening anything.
    openFile = (home / "letters" / "a.xml").string();
    Find<QAction>(&fresh, "mnuOpen")->trigger();
    openFile.clear();
    Find<QAction>(&fresh, "mnuOpen")->trigger();
    // The open dialog starts in the folder of the last file, while the save dialog starts from the
    // file itself.
    EXPECT_EQ(openStarts.back(), (home / "letters").string());
}

// The file's last line end as read: none, LF or CR LF, kept by a save in place and under another
// name.
TEST_F(XmlWindow, TheFinalLineEndIsKept) {
    const std::string body = tallix_test::ReadFile(Fixture("mixed-lf.xml"));
    // The body ends with its closing tag, so each round controls the end of the file completely.
    for (const char* end : {"", "\n", "\r\n"}) {
        const fs::path file = home / "ends.xml";
        {
            // The inner block closes the stream, so the whole file is on disk before the editor
            // reads it.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << body << end;
        }
        openFile = file.string();
        Trigger("mnuOpen");
        window->tvwTags_NodeClick("x1");
        answer = "ps";
        Trigger("TagAdd");
        Trigger("SaveFile");
        const std::string saved = tallix_test::ReadFile(file);
        ASSERT_GE(saved.size(), 10u);
        // Compares the tail of the file with the expected end. For the empty end this is true of
        // any file, so that case rests on the check of the closing tag below.
        EXPECT_TRUE(saved.size() >= std::strlen(end) && saved.compare(saved.size() - std::strlen(end), std::strlen(end), end) == 0)
            << "end " << std::strlen(end);
        const std::string withoutEnd = saved.substr(0, saved.size() - std::strlen(end));
        // The nine characters before the end must be the closing tag itself. This shows that no
        // line end was added where there was none and that an existing one was not doubled.
        EXPECT_EQ(withoutEnd.substr(withoutEnd.size() - 9), "</letter>") << std::strlen(end);
        saveAs = (home / "other.xml").string();
        Trigger("mnuSave");
        // Saving under another name must give the same bytes, the last line end included.
        EXPECT_EQ(tallix_test::ReadFile(home / "other.xml"), saved);
    }
}

// The font command sets the text box's font and then its text colour.
TEST_F(XmlWindow, FontAndTextColour) {
    QFont chosen = TextBox()->font();
    chosen.setPointSize(15);
    chosen.setBold(true);
    QString colourTitle;
    // The font and colour dialogs are replaced too, so the command runs through without waiting
    // for a user.
    window->AskFont = [&](const QFont&) -> std::optional<QFont> { return chosen; };
    window->AskColour = [&](const QColor&, const QString& title) -> std::optional<QColor> {
        colourTitle = title;
        return QColor(200, 0, 0);
    };
    Trigger("mnuFont");
    EXPECT_EQ(TextBox()->font().pointSize(), 15);
    EXPECT_TRUE(TextBox()->font().bold());
    EXPECT_EQ(TextBox()->palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_EQ(colourTitle, "Text colour");
    // A cancelled font dialog changes nothing and asks no colour.
    colourTitle.clear();
    // No value means cancelled. An empty title afterwards shows that the colour question was not
    // reached.
    window->AskFont = [](const QFont&) -> std::optional<QFont> { return std::nullopt; };
    Trigger("mnuFont");
    EXPECT_TRUE(colourTitle.isEmpty());
    EXPECT_EQ(TextBox()->font().pointSize(), 15);
}

TEST_F(XmlWindowRussian, TheColourQuestionIsRussian) {
    QString colourTitle;
    // Gives back the current font, so only the colour question matters here.
    window->AskFont = [&](const QFont& now) -> std::optional<QFont> { return now; };
    window->AskColour = [&](const QColor&, const QString& title) -> std::optional<QColor> {
        colourTitle = title;
        // The font was accepted but the colour is cancelled, so the text must keep its old colour.
        return std::nullopt;
    };
    const QColor before = TextBox()->palette().color(QPalette::Text);
    Trigger("mnuFont");
    EXPECT_EQ(colourTitle, QString::fromUtf8("Цвет текста"));
    EXPECT_EQ(TextBox()->palette().color(QPalette::Text), before);
}

TEST_F(XmlWindow, SaveSaysWhatItCannotKeep) {
    const fs::path two = home / "two.xml";
    // XML allows one top-level tag. The second one here can be read into the tree but cannot be
    // kept by a save.
    std::ofstream(two, std::ios::binary) << "<?xml version=\"1.0\"?>\r\n<a/>\r\n<c/>";
    openFile = two.string();
    Trigger("mnuOpen");
    messages.SetAnswer(platform::MessageAnswer::No);
    Trigger("SaveFile");
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message names the tag together with its key, x2, so the user can find it in the tree.
    EXPECT_EQ(messages.Messages()[0].text,
              "The XML file will not keep this:\r\n<c> (x2): a top-level tag after the first\r\nSave without it?");
    // After No the file must be untouched, with the second tag still in it.
    EXPECT_EQ(tallix_test::ReadFile(two), "<?xml version=\"1.0\"?>\r\n<a/>\r\n<c/>");
    messages.SetAnswer(platform::MessageAnswer::Yes);
    Trigger("SaveFile");
    // After Yes the file is written without the second tag, and its CR LF line ends stay.
    EXPECT_EQ(tallix_test::ReadFile(two), "<?xml version=\"1.0\"?>\r\n<a/>");
}

TEST_F(XmlWindow, OpenFailuresAreToldAndKeepTheDocument) {
    openFile = (home / "missing.xml").string();
    Trigger("OpenFile");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "File not found:\r\n" + openFile);
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    const fs::path bad = home / "bad.xml";
    // The tag b is still open when a is closed, so the text is not well-formed.
    std::ofstream(bad, std::ios::binary) << "<?xml version=\"1.0\"?><a><b></a>";
    openFile = bad.string();
    Trigger("OpenFile");
    ASSERT_EQ(messages.Messages().size(), 2u);
    // A result of 0 means that the message starts with this line. What follows it is left open.
    EXPECT_EQ(messages.Messages()[1].text.rfind("XML file not open:\r\n", 0), 0u);
    // The note comes from the start file, so the document from before both failures is still
    // shown.
    EXPECT_EQ(Caption("x1\\x2\\x1"), "note");
}

TEST_F(XmlWindow, NewAsksFirst) {
    // The question comes even though nothing has been changed; No must leave the tree as it is.
    messages.SetAnswer(platform::MessageAnswer::No);
    Trigger("NewFile");
    EXPECT_EQ(Caption("x1"), "library");
    messages.SetAnswer(platform::MessageAnswer::Yes);
    Trigger("mnuNew");
    EXPECT_EQ(messages.Messages().back().title, "New document");
    EXPECT_EQ(Caption("x1"), "newtag");
    EXPECT_TRUE(window->Editor().IsNewDocument);
}

// Exit and the close box ask about unsaved changes.
TEST_F(XmlWindow, CloseAsksAboutChanges) {
    window->close();  // nothing changed: no question
    EXPECT_TRUE(messages.Messages().empty());
    window->show();
    window->tvwTags_NodeClick("x1");
    answer = "t";
    Trigger("TagAdd");
    messages.SetAnswer(platform::MessageAnswer::Cancel);
    // Cancel must stop the closing, so the window stays and the change is kept.
    Trigger("mnuExit");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_TRUE(window->isVisible());
    // Yes writes the opened file back and closes.
    messages.SetAnswer(platform::MessageAnswer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The new tag in the file shows that Yes saved before the window closed.
    EXPECT_NE(tallix_test::ReadFile(home / "nested.xml").find("<t/>"), std::string::npos);
    // A new document: Yes with a cancelled save dialog stays; No closes.
    window->show();
    // The answer is still Yes from the step before, so the question of New is accepted as well.
    Trigger("mnuNew");
    window->tvwTags_NodeClick("x1");
    Trigger("TagAdd");
    // With no name chosen the document cannot be saved. Closing now would lose the change, so Yes
    // alone is not enough.
    saveAs.clear();
    window->close();
    EXPECT_TRUE(window->isVisible());
    // No gives up the changes, so the window closes without a save dialog.
    messages.SetAnswer(platform::MessageAnswer::No);
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(XmlWindow, TagMenuPopsUpOnlyAfterAClick) {
    auto* tree = Find<QTreeWidget>(window.get(), "tvwTags");
    auto* menu = Find<QMenu>(window.get(), "mnuTag");
    // The signal is sent directly, so the test needs no real right click. No node has been clicked
    // yet and the menu has nothing to act on.
    emit tree->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(menu->isVisible());
    window->tvwTags_NodeClick("xml_main");
    emit tree->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    // Closes the popup, so it does not stay open beyond the test.
    menu->hide();
}

// Opening another file asks about the changes first; Cancel opens nothing.
TEST_F(XmlWindow, OpenAsksAboutChanges) {
    window->tvwTags_NodeClick("x1");
    answer = "t";
    Trigger("TagAdd");
    // A local flag that hides the list of the same name in the fixture. It tells whether the open
    // dialog was reached at all.
    bool asked = false;
    window->AskOpenFile = [&](const QString&, const QString&) {
        asked = true;
        return std::string();
    };
    messages.SetAnswer(platform::MessageAnswer::Cancel);
    // Cancel must stop the command before the open dialog appears.
    Trigger("mnuOpen");
    EXPECT_FALSE(asked);
    messages.SetAnswer(platform::MessageAnswer::No);
    // No gives up the changes, so the command goes on to the dialog. The empty path then opens
    // nothing.
    Trigger("mnuOpen");
    EXPECT_TRUE(asked);
}

TEST_F(XmlWindow, VariablesDialogNeedsAName) {
    // The dialogs hand their result over through this object. The second one below gets it as the
    // first has left it.
    mathtools::AttrExchange x;
    mathtools::frmXMLVariables dialog(*program, x);
    dialog.Form_Load();
    EXPECT_EQ(dialog.windowTitle(), "Add a new attribute of the XML tag");
    auto* ok = Find<QPushButton>(&dialog, "cmdOK");
    EXPECT_FALSE(ok->isEnabled());
    Type(&dialog, "txtName", " ");
    EXPECT_TRUE(ok->isEnabled());
    Type(&dialog, "txtName", "  id ");
    Type(&dialog, "txtValue", " 7 ");
    Click(&dialog, "cmdOK");
    EXPECT_TRUE(x.AttrAccepted);
    // The name loses the blanks around it, while the value keeps them, since blanks may be part of
    // a value.
    EXPECT_EQ(x.AttrName, "id");
    EXPECT_EQ(x.AttrValue, " 7 ");

    x.AttrEditMode = true;
    mathtools::frmXMLVariables edit(*program, x);
    edit.Form_Load();
    EXPECT_EQ(edit.windowTitle(), "Edit the attribute of the XML tag");
    EXPECT_GE(edit.width(), edit.fontMetrics().horizontalAdvance(edit.windowTitle()) + 140);
    // The name comes from the exchange, where the first dialog stored it.
    EXPECT_EQ(Find<QLineEdit>(&edit, "txtName")->text(), "id");
    Click(&edit, "cmdCancel");
    // The flag was still true from the first dialog, so Cancel has to clear it and cannot just
    // leave it alone.
    EXPECT_FALSE(x.AttrAccepted);
}

// Both titles of the attribute dialog fit its title bar whole, with the icon and the close button
// beside them; the frame, boxes and buttons follow the width.
TEST_F(XmlWindowRussian, TheAttributeDialogsTitleIsWhole) {
    for (bool edit : {false, true}) {
        mathtools::AttrExchange x;
        x.AttrEditMode = edit;
        mathtools::frmXMLVariables dialog(*program, x);
        dialog.Form_Load();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Each mode has its own title, and their widths differ, so the fit is measured for both.
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(edit ? "Изменить параметр тега XML" : "Добавить новый параметр тега XML"));
        EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 140);
        auto* cancel = Find<QPushButton>(&dialog, "cmdCancel");
        // Leaves at least 8 pixels between the last button and the edge of the dialog.
        EXPECT_LE(cancel->geometry().right(), dialog.width() - 8);
        EXPECT_LE(Find<QLineEdit>(&dialog, "txtValue")->geometry().right(),
                  Find<QGroupBox>(&dialog, "fraXMLVariable")->width());
        if (edit) EXPECT_TRUE(tallix_test::SaveScreenshot(dialog, "mathtools-xml-attribute-ru"));
    }
}

TEST_F(XmlWindow, AssociateDialogAddsAndRefuses) {
    // Paths inside the private home, so the desktop's own associations are not touched.
    mathtools::AssociationPlaces places{home / "apps/tallix-xmleditor.desktop", home / "cfg/mimeapps.list",
                                        home / "cfg/tallix/xml_ass.lst"};
    // Only xml has a known type here; an empty string means that the type is not known.
    mathtools::XmlAssociation association(*settings, places, "/usr/bin/mathtools", [](const std::string& e) {
        return e == "xml" ? std::string("application/xml") : std::string();
    });
    // The association works on the list kept by the program, so entries outlive a single dialog.
    association.UseList(program->AssociationList);
    mathtools::frmXMLAssociate dialog(*program, association);
    dialog.Form_Load();
    EXPECT_EQ(dialog.windowTitle(), "Associations");
    Type(&dialog, "txtNew", "xml");
    Click(&dialog, "cmdAdd");
    auto* list = Find<QListWidget>(&dialog, "lstList");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(Find<QLineEdit>(&dialog, "txtNew")->text(), "xml");
    // The dot is not among the allowed signs, so this is refused by its characters. The next one,
    // zzz, passes that check and fails because its type is not known.
    Type(&dialog, "txtNew", ".xml");
    Click(&dialog, "cmdAdd");
    Type(&dialog, "txtNew", "zzz");
    Click(&dialog, "cmdAdd");
    // Neither refused entry has reached the list.
    EXPECT_EQ(list->count(), 1);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "The extension may hold only Latin letters, digits and the signs _ + -: .xml");
    EXPECT_EQ(messages.Messages()[1].text, "The file type of the extension \"zzz\" is not known.");
    // Opened again in the same run, the list shows what was added.
    mathtools::frmXMLAssociate again(*program, association);
    again.Form_Load();
    EXPECT_EQ(Find<QListWidget>(&again, "lstList")->count(), 1);
}

}  // namespace
