// The XML editor's document side: the tree its documents fill, the commands, the text
// write-back and what a save keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "commonkit/xml/XMLContainer.h"
#include "components/mathtools/xml/XmlDocumentEditor.h"
#include "mathtools/MathToolsHome.h"
#include "support/ComponentHome.h"
#include "platform/MessageSink.h"
#include "support/SpecialFiles.h"
#include "support/UnreadableTexts.h"

namespace {

using mathtools::NodeKind;
using mathtools::TreeNode;
using mathtools::XmlDocumentEditor;
namespace fs = std::filesystem;

std::string Fixture(const char* name) { return std::string(TALLIX_TEST_FIXTURES) + "/" + name; }

// "key caption image" per node, one a line.
std::string Tree(const XmlDocumentEditor& e) {
    std::string out;
    for (const TreeNode& n : mathtools::DocumentNodes(e.Document()))
        out += n.key + " " + n.caption + " " + std::to_string(n.image) + "\n";
    return out;
}

class XmlEditorTest : public ::testing::Test {
protected:
    XmlEditorTest() : dir(mathtools_test::FreshFolder("mathtools-xml")) {}
    ~XmlEditorTest() override { fs::remove_all(dir); }
    void Open(const char* fixture) {
        ASSERT_EQ(editor.Open(Fixture(fixture)).failure, XmlDocumentEditor::OpenFailure::None);
    }
    fs::path dir;
    XmlDocumentEditor editor;
    platform::MessageRecorder messages;
};

// The fixture's levels hold only line breaks and tabs between their tags: no BIN_TEXT nodes.
constexpr const char* kFixtureTree =
    "xml_main XML 1\n"
    "x1 library 3\n"
    "x1\\x1 shelf 3\n"
    "x1\\x1\\x1 book 2\n"
    "x1\\x1\\x1\\<text> Text 4\n"
    "x1\\x1\\x2 book 2\n"
    "x1\\x1\\x2\\<cdata> CDATA 4\n"
    "x1\\x2 shelf 3\n"
    "x1\\x2\\x1 note 2\n"
    "x1\\x2\\x1\\<text> Text 4\n"
    "x1\\x2\\x2 empty 2\n";

class XmlFixtureTest : public XmlEditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(XmlFixtureTest, OpensIntoTheTreeWithEntitiesDecoded) {
    Open(GetParam());
    EXPECT_FALSE(editor.IsNewDocument);
    EXPECT_TRUE(editor.JustOpened);
    EXPECT_EQ(Tree(editor), kFixtureTree);
    const auto library = mathtools::ResolveKey(editor.Document(), "x1");
    EXPECT_EQ(library.tag->Attributes()->CaptionFromKey("name"), "Городская & сельская");
    const auto text = mathtools::ResolveKey(editor.Document(), "x1\\x1\\x1\\<text>");
    EXPECT_EQ(text.kind, NodeKind::Text);
    EXPECT_EQ(*editor.NodeText(text), "Война & мир <том 1>");
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), "x1\\x1\\x2\\<cdata>")), "<b>bold</b> & raw");
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), "x1\\x2\\x1\\<text>")), "Text with \"quotes\"");
}

// Add a tag, an inner text, a CDATA section and an attribute; save; the file reads back with all
// of them and everything that was there before.
TEST_P(XmlFixtureTest, EditsSurviveSaveAndReopen) {
    Open(GetParam());
    editor.CurrentKey = "x1\\x2\\x2";  // <empty/>
    const auto added = editor.AddTag("chapter");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->key, "x1\\x2\\x2\\x1");
    editor.CurrentKey = added->key;
    ASSERT_TRUE(editor.InsertText());
    editor.CurrentKey = "x1\\x2\\x2";
    ASSERT_TRUE(editor.AddAttribute("title", "a<b & \"c\""));
    editor.CurrentKey = "x1\\x2\\x1";  // <note>
    ASSERT_TRUE(editor.InsertCDATA());
    EXPECT_TRUE(editor.Modified);
    // The note now holds a text and a CDATA section; the writer keeps one of them.
    ASSERT_EQ(editor.NotKept().size(), 1u);
    EXPECT_EQ(editor.NotKept()[0].key, "x1\\x2\\x1");
    editor.CurrentKey = "x1\\x2\\x1\\<cdata>";
    editor.WriteBack("first change only arms");
    editor.WriteBack("");  // emptied CDATA: the text is kept
    EXPECT_TRUE(editor.NotKept().empty());

    const fs::path out = dir / "saved.xml";
    ASSERT_TRUE(editor.Save(out.string()));
    EXPECT_FALSE(editor.Modified);
    EXPECT_NE(tallix_test::ReadFile(out).find("encoding=\"UTF-8\""), std::string::npos);

    XmlDocumentEditor again;
    ASSERT_EQ(again.Open(out.string()).failure, XmlDocumentEditor::OpenFailure::None);
    const std::string tree = Tree(again);
    EXPECT_NE(tree.find("x1\\x2\\x2 empty 3\nx1\\x2\\x2\\x1 chapter 2\n"
                        "x1\\x2\\x2\\x1\\<text> Text 4\n"),
              std::string::npos)
        << tree;
    const auto& d = again.Document();
    EXPECT_EQ(mathtools::ResolveKey(d, "x1\\x2\\x2").tag->Attributes()->CaptionFromKey("title"), "a<b & \"c\"");
    EXPECT_EQ(*again.NodeText(mathtools::ResolveKey(d, "x1\\x2\\x2\\x1\\<text>")), mathtools::kDefaultInnerText);
    EXPECT_EQ(*again.NodeText(mathtools::ResolveKey(d, "x1\\x1\\x1\\<text>")), "Война & мир <том 1>");
    EXPECT_EQ(*again.NodeText(mathtools::ResolveKey(d, "x1\\x1\\x2\\<cdata>")), "<b>bold</b> & raw");
    EXPECT_EQ(*again.NodeText(mathtools::ResolveKey(d, "x1\\x2\\x1\\<text>")), "Text with \"quotes\"");
    EXPECT_EQ(mathtools::ResolveKey(d, "x1").tag->Attributes()->CaptionFromKey("name"), "Городская & сельская");
}

INSTANTIATE_TEST_SUITE_P(Encodings, XmlFixtureTest, ::testing::Values("nested.xml", "nested-utf16.xml"));

// After a deletion the keys are positions again, so the next command hits the tag now there,
// and the parent's template loses the deleted tag's marker.
TEST_F(XmlEditorTest, DeleteRenumbersKeysAndTemplate) {
    Open("nested.xml");
    editor.CurrentKey = "x1\\x1\\x1";
    const auto target = editor.DeletionTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->tag->TagName(), "book");
    EXPECT_EQ(target->parentKey, "x1\\x1");
    ASSERT_TRUE(editor.DeleteTag(*target));
    EXPECT_EQ(editor.CurrentKey, "x1\\x1");
    const auto shelf = mathtools::ResolveKey(editor.Document(), "x1\\x1").tag;
    EXPECT_EQ(shelf->Container()->TextData(), "\r\n\t\t<1>\r\n\t");
    EXPECT_NE(Tree(editor).find("x1\\x1\\x1 book 2\nx1\\x1\\x1\\<cdata> CDATA 4\nx1\\x2 shelf"), std::string::npos);

    editor.CurrentKey = "x1\\x1\\x1";
    ASSERT_TRUE(editor.RenameTag("volume"));
    const fs::path out = dir / "deleted.xml";
    ASSERT_TRUE(editor.Save(out.string()));
    const std::string saved = tallix_test::ReadFile(out);
    EXPECT_NE(saved.find("<shelf id=\"1\">\r\n\t\t<volume isbn=\"979-0\"><![CDATA[<b>bold</b> & raw]]></volume>\r\n\t</shelf>"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("978-5"), std::string::npos);
}

TEST_F(XmlEditorTest, DeleteRefusesTopLevelTextAndStaleKeys) {
    Open("nested.xml");
    for (const char* key : {"x1", "x1\\x1\\x1\\<text>", "x1\\x9", "xml_main", "", "x1\\y2"}) {
        editor.CurrentKey = key;
        EXPECT_FALSE(editor.DeletionTarget()) << key;
    }
}

TEST_F(XmlEditorTest, ResolvesKeys) {
    Open("nested.xml");
    const struct {
        const char* key;
        NodeKind kind;
        const char* tag;
    } cases[] = {
        {"xml_main", NodeKind::Root, ""},         {"x1", NodeKind::Tag, "library"},
        {"x1\\x2\\x1", NodeKind::Tag, "note"},    {"x1\\x1\\x2\\<cdata>", NodeKind::CDATA, "book"},
        {"x1\\<bintext>1", NodeKind::BinText, "library"}, {"x2", NodeKind::None, ""},
        {"x0", NodeKind::None, ""},               {"x1\\x", NodeKind::None, ""},
        {"<text>", NodeKind::None, ""},           {"x1\\x1x", NodeKind::None, ""},
    };
    for (const auto& c : cases) {
        const auto r = mathtools::ResolveKey(editor.Document(), c.key);
        EXPECT_EQ(r.kind, c.kind) << c.key;
        EXPECT_EQ(r.tag ? r.tag->TagName() : "", c.tag) << c.key;
    }
}

TEST_F(XmlEditorTest, DropTemplateMarker) {
    const struct {
        const char* in;
        std::size_t n;
        const char* out;
    } cases[] = {
        {"a<1>b<2>c<3>d", 2, "a<1>bc<2>d"},
        {"<1><2>", 1, "<1>"},
        {"x<12>y<3>", 3, "x<11>y"},
        {"plain", 1, "plain"},
        {"<1", 1, "<1"},
        {"\r\n\t<1>\r\n\t<2>\r\n", 1, "\r\n\t<1>\r\n"},
        {"\n<1>\n<2>\n", 2, "\n<1>\n"},
        {"a <1> b", 1, "a  b"},
    };
    for (const auto& c : cases) EXPECT_EQ(mathtools::DropTemplateMarker(c.in, c.n), c.out) << c.in;
}

TEST_F(XmlEditorTest, FillQuestion) {
    EXPECT_EQ(mathtools::FillQuestion("Delete %?|Sure", "a|b"), "Delete a\r\nb?\r\nSure");
    EXPECT_EQ(mathtools::FillQuestion("% and %", "t"), "t and t");
    EXPECT_EQ(mathtools::FillQuestion("none", "t"), "none");
}

// A failed open leaves the edited document and its state as they were.
TEST_F(XmlEditorTest, FailedOpenKeepsTheDocument) {
    Open("nested.xml");
    editor.CurrentKey = "x1";
    editor.AddAttribute("kept", "1");
    const fs::path damaged = dir / "damaged.xml";
    std::ofstream(damaged, std::ios::binary) << "<?xml version=\"1.0\"?>\r\n<a><b></a>";
    const auto result = editor.Open(damaged.string());
    EXPECT_EQ(result.failure, XmlDocumentEditor::OpenFailure::NotRead);
    EXPECT_FALSE(result.detail.empty());
    EXPECT_EQ(editor.Open((dir / "missing.xml").string()).failure, XmlDocumentEditor::OpenFailure::NotFound);
    // RULED: a folder is told as what it is (not read, with the reason naming it), not as a
    // missing file; likewise a pipe or a device.
    const auto folder = editor.Open(dir.string());
    EXPECT_EQ(folder.failure, XmlDocumentEditor::OpenFailure::NotRead);
    EXPECT_NE(folder.detail.find(dir.string()), std::string::npos);
    const test_support::SpecialFiles files(dir / "special", "doc", ".xml", "<?xml version=\"1.0\"?>\r\n<a>");
    for (const auto& file : files.All()) {
        SCOPED_TRACE(file.string());
        XmlDocumentEditor::OpenResult r;
        EXPECT_TRUE(files.Returns([&] { r = editor.Open(file.string()); }));
        EXPECT_EQ(r.failure, XmlDocumentEditor::OpenFailure::NotRead);
        EXPECT_NE(r.detail.find(file.string()), std::string::npos);
        std::printf("%s: %s\n", file.filename().c_str(), r.detail.c_str());
    }
    EXPECT_EQ(Tree(editor), kFixtureTree);
    EXPECT_TRUE(editor.Modified);
    EXPECT_EQ(editor.CurrentKey, "x1");
}

// NUL bytes or an encoding the editor cannot read: refused with a message naming the file, the
// edited document kept; the same encoding over ASCII alone, UTF-16 and Windows-1251 open.
TEST_F(XmlEditorTest, TextsItCannotReadAreRefusedNamingTheFile) {
    Open("nested.xml");
    for (const test_support::XmlText& t : test_support::XmlTexts()) {
        const fs::path file = dir / t.name;
        std::ofstream(file, std::ios::binary) << t.bytes;
        XmlDocumentEditor other;
        const auto r = (t.refused ? editor : other).Open(file.string());
        EXPECT_EQ(r.failure, t.refused ? XmlDocumentEditor::OpenFailure::NotRead : XmlDocumentEditor::OpenFailure::None)
            << t.name << ": " << r.detail;
        if (t.refused) EXPECT_EQ(r.detail.rfind(file.string() + " ", 0), 0u) << r.detail;
    }
    EXPECT_EQ(Tree(editor), kFixtureTree);
}

// The first change after an open only arms the write-back; later ones are stored at once.
TEST_F(XmlEditorTest, WriteBackArmsOnTheFirstChange) {
    Open("nested.xml");
    editor.CurrentKey = "x1\\x2\\x1\\<text>";
    editor.WriteBack("not stored");
    const auto node = mathtools::ResolveKey(editor.Document(), editor.CurrentKey);
    EXPECT_EQ(*editor.NodeText(node), "Text with \"quotes\"");
    EXPECT_FALSE(editor.Modified);
    editor.WriteBack("stored");
    EXPECT_EQ(*editor.NodeText(node), "stored");
    EXPECT_TRUE(editor.Modified);
    editor.CurrentKey = "x1\\<bintext>1";
    editor.WriteBack("<1> only");
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), editor.CurrentKey)), "<1> only");
    editor.CurrentKey = "x1";  // a tag: nothing stored
    editor.WriteBack("ignored");
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), "x1\\<bintext>1")), "<1> only");
}

// RULED: a level whose template holds text between its tags keeps its BIN_TEXT node (it is how
// the user edits mixed content); one of blanks and line breaks alone shows none but is kept.
TEST_F(XmlEditorTest, BinTextOnlyForTextBetweenTags) {
    Open("mixed-lf.xml");
    EXPECT_EQ(Tree(editor),
              "xml_main XML 1\n"
              "x1 letter 3\n"
              "x1\\<bintext>1 BIN_TEXT 4\n"
              "x1\\x1 name 2\n"
              "x1\\x1\\<text> Text 4\n"
              "x1\\x2 ref 2\n"
              "x1\\x3 sign 2\n"
              "x1\\x3\\<text> Text 4\n");
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), "x1\\<bintext>1")),
              "\n\tDear <1>, see <2>.\n\t<3>\n");
    Open("nested.xml");
    const fs::path out = dir / "layout.xml";
    ASSERT_TRUE(editor.Save(out.string()));
    // The layout between the tags comes back as read (the writer leaves quotes in text bare).
    std::string expected = tallix_test::ReadFile(Fixture("nested.xml"));
    for (std::size_t at = expected.find("&quot;"); at != std::string::npos; at = expected.find("&quot;"))
        expected.replace(at, 6, "\"");
    EXPECT_EQ(tallix_test::ReadFile(out), expected);
}

// RULED: a file read with LF line ends is written back with LF (CR LF stays for new documents
// and for files read with CR LF): a file already in the writer's form comes back byte for byte.
TEST_F(XmlEditorTest, AnLfFileIsSavedBackAsItWas) {
    Open("mixed-lf.xml");
    EXPECT_EQ(editor.FilePath, Fixture("mixed-lf.xml"));
    const fs::path out = dir / "copy.xml";
    ASSERT_TRUE(editor.Save(out.string()));
    EXPECT_EQ(editor.FilePath, out.string());
    EXPECT_EQ(tallix_test::ReadFile(out), tallix_test::ReadFile(Fixture("mixed-lf.xml")));
    // A line typed into the template takes the file's line end; an added tag goes on a line of
    // its own with it too.
    editor.CurrentKey = "x1\\<bintext>1";
    editor.WriteBack("arms");
    editor.WriteBack("\n\tDear <1>,\nsee <2>.\n\t<3>\n");
    editor.CurrentKey = "x1";
    ASSERT_TRUE(editor.AddTag("ps"));
    ASSERT_TRUE(editor.Save(out.string()));
    EXPECT_EQ(tallix_test::ReadFile(out),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<letter lang=\"en\">\n\tDear <name>Ann</name>,\nsee "
              "<ref id=\"1\"/>.\n\t<sign>Bob</sign>\n\t<ps/>\n</letter>");
    // In a CR LF document the same typing is stored with CR LF.
    Open("nested.xml");
    editor.CurrentKey = "x1\\x2\\x1\\<text>";
    editor.WriteBack("arms");
    editor.WriteBack("two\nlines");
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), editor.CurrentKey)), "two\r\nlines");
    // New starts over with CR LF and no file.
    editor.New();
    EXPECT_TRUE(editor.FilePath.empty());
    EXPECT_EQ(editor.Document().LineEnd(), "\r\n");
}

TEST_F(XmlEditorTest, NewDocumentSavesIndented) {
    editor.New();
    EXPECT_TRUE(editor.IsNewDocument);
    EXPECT_FALSE(editor.Modified);
    EXPECT_EQ(Tree(editor), "xml_main XML 1\nx1 newtag 2\n");
    editor.CurrentKey = "x1";
    ASSERT_TRUE(editor.AddTag("a"));
    ASSERT_TRUE(editor.AddTag("b"));
    const auto third = editor.AddTag("c");
    EXPECT_EQ(third->key, "x1\\x3");
    EXPECT_FALSE(editor.AddTag(""));
    editor.CurrentKey = "x1\\x2";
    ASSERT_TRUE(editor.AddTag("d"));
    const fs::path out = dir / "new.xml";
    ASSERT_TRUE(editor.Save(out.string()));
    EXPECT_EQ(tallix_test::ReadFile(out), "<?xml version=\"1.0\"?>\r\n<newtag>\r\n\t<a/>\r\n\t<b>\r\n\t\t<d/>\r\n\t</b>\r\n\t<c/>\r\n</newtag>");
}

TEST_F(XmlEditorTest, CommandsOnTextNodesAndRootChangeNothing) {
    Open("nested.xml");
    for (const char* key : {"xml_main", "x1\\x1\\x1\\<text>", "", "x7"}) {
        editor.CurrentKey = key;
        EXPECT_FALSE(editor.AddTag("t")) << key;
        EXPECT_FALSE(editor.RenameTag("t")) << key;
        EXPECT_FALSE(editor.InsertText()) << key;
        EXPECT_FALSE(editor.InsertCDATA()) << key;
        EXPECT_FALSE(editor.AddAttribute("n", "v")) << key;
    }
    EXPECT_EQ(Tree(editor), kFixtureTree);
    EXPECT_FALSE(editor.Modified);
}

// An inner text the tag has is the user's: inserting one again keeps it.
TEST_F(XmlEditorTest, InsertTextKeepsAnExistingText) {
    Open("nested.xml");
    editor.CurrentKey = "x1\\x1\\x1";
    const auto again = editor.InsertText();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->second);
    EXPECT_EQ(again->first, "x1\\x1\\x1\\<text>");
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), again->first)), "Война & мир <том 1>");
    editor.CurrentKey = "x1\\x2\\x2";
    const auto fresh = editor.InsertCDATA();
    ASSERT_TRUE(fresh && fresh->second);
    EXPECT_EQ(*editor.NodeText(mathtools::ResolveKey(editor.Document(), fresh->first)), mathtools::kDefaultCDATA);
}

TEST_F(XmlEditorTest, AttributesFoundByRowThenName) {
    Open("nested.xml");
    editor.CurrentKey = "x1\\x1\\x1";  // isbn, lang
    ASSERT_TRUE(editor.AddAttribute("lang", "en"));
    EXPECT_EQ(editor.FindAttribute(3, "lang"), 3u);  // the row itself, not the first "lang"
    EXPECT_EQ(editor.FindAttribute(1, "lang"), 2u);  // row renamed in place: by name
    EXPECT_EQ(editor.FindAttribute(1, "none"), 4u);  // past the end
    ASSERT_TRUE(editor.EditAttribute(2, "language", "ru-RU"));
    EXPECT_FALSE(editor.EditAttribute(4, "x", "y"));
    EXPECT_FALSE(editor.EditAttribute(1, "", "y"));
    ASSERT_TRUE(editor.DeleteAttribute(1));
    const auto& list = *editor.CurrentAttributes();
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Key(1), "language");
    EXPECT_EQ(list.Item(1), "ru-RU");
    EXPECT_EQ(list.Key(2), "lang");
}

// Two top-level tags: the writer keeps the first and the editor says which it cannot keep.
TEST_F(XmlEditorTest, NotKeptNamesLaterTopLevelTagsAndHiddenTexts) {
    const fs::path two = dir / "two.xml";
    std::ofstream(two, std::ios::binary) << "<?xml version=\"1.0\"?>\r\n<a><b/></a>\r\n<c/>";
    ASSERT_EQ(editor.Open(two.string()).failure, XmlDocumentEditor::OpenFailure::None);
    editor.CurrentKey = "x1";
    ASSERT_TRUE(editor.InsertText());
    const auto lost = editor.NotKept();
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].kind, mathtools::NotKeptItem::InnerText);
    EXPECT_EQ(lost[0].key, "x1");
    EXPECT_EQ(lost[1].kind, mathtools::NotKeptItem::TopLevelTag);
    EXPECT_EQ(lost[1].key, "x2");
    EXPECT_EQ(lost[1].tagName, "c");
}

}  // namespace
