#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "commonkit/xml/XMLContainer.h"
#include "commonkit/xml/XMLData.h"
#include "commonkit/xml/XMLTagData.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "support/SpecialFiles.h"

namespace fs = std::filesystem;
using commonkit::XMLContainer;
using commonkit::XMLData;
using commonkit::XMLTagData;

namespace {

class Xml : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tallix-xml-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string Write(const std::string& bytes, const std::string& name = "doc.xml") const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    std::string Read(const std::string& name) const { return platform::ReadFileBytes(Path(name)).value_or("<none>"); }

    bool Load(XMLData& doc, const std::string& bytes) { return doc.LoadXML(Write(bytes)); }

    // The document text SaveXML writes.
    std::string Saved(XMLData& doc, bool useBinData) {
        EXPECT_TRUE(doc.SaveXML(Path("out.xml"), useBinData));
        return Read("out.xml");
    }

    fs::path dir_;
    platform::MessageRecorder messages_;
};

std::shared_ptr<XMLTagData> Root(XMLData& doc) { return doc.Container() ? doc.Container()->Item(1) : nullptr; }

// A readable picture of a tree, to compare trees: name, attributes, texts and children.
void Dump(const XMLTagData& tag, std::ostringstream& out, bool withTemplates) {
    out << "<" << tag.TagName();
    if (const auto* attrs = tag.AttributesIfAny())
        for (std::size_t i = 1; i <= attrs->Count(); ++i)
            out << " " << attrs->Key(static_cast<long long>(i)) << "=[" << attrs->Item(static_cast<long long>(i)) << "]";
    const auto& c = tag.Container();
    if (!c) {
        out << "/>";
        return;
    }
    out << ">";
    if (!c->ContainerText().empty()) out << "text[" << c->ContainerText() << "]";
    if (!c->CDATA().empty()) out << "cdata[" << c->CDATA() << "]";
    if (withTemplates && !c->TextData().empty()) out << "tmpl[" << c->TextData() << "]";
    for (std::size_t i = 1; i <= c->Count(); ++i) Dump(*c->Item(static_cast<long long>(i)), out, withTemplates);
    out << "</>";
}

std::string Dump(XMLData& doc, bool withTemplates = false) {
    std::ostringstream out;
    if (!doc.Container()) return "<no container>";
    for (std::size_t i = 1; i <= doc.Container()->Count(); ++i)
        Dump(*doc.Container()->Item(static_cast<long long>(i)), out, withTemplates);
    return out.str();
}

const std::string kHeader = "<?xml version=\"1.0\"?>\r\n";

}  // namespace

TEST_F(Xml, ReadsTreesOfTheSubset) {
    struct Case {
        const char* name;
        std::string input;
        std::string tree;
    };
    const Case cases[] = {
        {"empty element", "<a/>", "<a/>"},
        {"empty element with space", "<a />", "<a/>"},
        {"empty element with attribute", "<a x=\"1\"/>", "<a x=[1]/>"},
        {"end tag and nothing between", "<a></a>", "<a></>"},
        {"two spaces between attributes", "<a x=\"1\"  y=\"two words\"/>", "<a x=[1] y=[two words]/>"},
        {"tab between attributes", "<a x=\"1\"\ty=\"2\"/>", "<a x=[1] y=[2]/>"},
        {"line end between attributes", "<a\r\n x=\"1\"\r\n y=\"2\"></a>", "<a x=[1] y=[2]></>"},
        {"no space after the quote", "<a x=\"1\"y=\"2\"/>", "<a x=[1] y=[2]/>"},
        {"spaces round the equals sign", "<a x = \"1\"/>", "<a x=[1]/>"},
        {"> inside a value", "<a x=\"1>2\" y=\"3\">t</a>", "<a x=[1>2] y=[3]>text[t]</>"},
        {"/> inside a value", "<a x=\"/>\">t</a>", "<a x=[/>]>text[t]</>"},
        {"comment taken out of a text", "<p><b>t<!--c-->u</b></p>", "<p><b>text[tu]</></>"},
        {"root holding only a text", "<r>hello world</r>", "<r>text[hello world]</>"},
        {"same name nested", "<a><a>1</a></a>", "<a><a>text[1]</></>"},
        {"same name empty form inside", "<a><a x=\"1\"/><b>t</b></a>", "<a><a x=[1]/><b>text[t]</></>"},
        {"nested element with attributes and no content", "<p><b x=\"1\"></b></p>", "<p><b x=[1]></></>"},
        {"nested element with short content", "<p><b x=\"1\">5</b></p>", "<p><b x=[1]>text[5]</></>"},
        {"entities decoded", "<a v=\"&lt;&amp;&quot;&gt;&apos;\">x &lt; y &amp;&amp; z</a>",
         "<a v=[<&\">']>text[x < y && z]</>"},
        {"other references kept", "<a v=\"&#65;&x\">&nbsp;</a>", "<a v=[&#65;&x]>text[&nbsp;]</>"},
        {"last CDATA wins", "<a><![CDATA[one]]><![CDATA[<two>]]></a>", "<a>cdata[<two>]</>"},
        {"document type skipped", "<!DOCTYPE a><a>1</a>", "<a>text[1]</>"},
        {"repeated header skipped", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a>1</a>", "<a>text[1]</>"},
        {"two top-level elements", "<a/>\r\n<b>2</b>", "<a/><b>text[2]</>"},
        {"tab ends the name", "<a\tx=\"1\"/>", "<a x=[1]/>"},
        {"attribute without value", "<a checked x=\"1\"/>", "<a checked=[] x=[1]/>"},
    };
    for (const auto& c : cases) {
        XMLData doc;
        EXPECT_TRUE(Load(doc, c.input)) << c.name;
        EXPECT_EQ(Dump(doc), c.tree) << c.name;
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(Xml, KeepsTemplatesOfLevelsWithChildren) {
    XMLData doc;
    ASSERT_TRUE(Load(doc, kHeader + "<a>\r\n\t<b/>\r\n\t<c>1</c>\r\n</a>"));
    auto a = Root(doc);
    ASSERT_TRUE(a && a->Container());
    EXPECT_EQ(a->Container()->TextData(), "\r\n\t<1>\r\n\t<2>\r\n");
    EXPECT_EQ(a->Container()->ContainerText(), "");
    EXPECT_EQ(a->Container()->Item(2)->Container()->ContainerText(), "1");
    EXPECT_EQ(a->Container()->Item(2)->Container()->TextData(), "");
    // The template holds text as read, entities and all.
    XMLData raw;
    ASSERT_TRUE(Load(raw, "<p>x &amp; <b/> y<!-- gone --></p>"));
    EXPECT_EQ(Root(raw)->Container()->TextData(), "x &amp; <1> y");
}

TEST_F(Xml, ReadsTheHeader) {
    XMLData doc;
    ASSERT_TRUE(Load(doc, "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<a/>"));
    ASSERT_EQ(doc.CustomXMLData()->Count(), 2u);
    EXPECT_EQ(doc.CustomXMLData()->Key(1), "version");
    EXPECT_EQ(doc.CustomXMLData()->Item(1), "1.0");
    EXPECT_EQ(doc.CustomXMLData()->CaptionFromKey("encoding"), "windows-1251");
    // The header names the encoding the writer uses.
    EXPECT_EQ(Saved(doc, false), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>");

    XMLData bare;
    ASSERT_TRUE(Load(bare, "\xEF\xBB\xBF<a>1</a>"));
    EXPECT_EQ(bare.CustomXMLData()->Count(), 0u);
    EXPECT_EQ(Saved(bare, false), kHeader + "<a>1</a>");
    // A later load replaces the header attributes.
    ASSERT_TRUE(Load(doc, "<a/>"));
    EXPECT_EQ(doc.CustomXMLData()->Count(), 0u);
}

TEST_F(Xml, RefusesWhatIsNoDocument) {
    struct Case {
        const char* name;
        std::string input;
        std::string message;  // every refusal says why
    };
    const Case cases[] = {
        {"other processing instruction first", "<?xml-stylesheet href=\"a\"?><a/>", "Invalid xml title!"},
        {"upper-case header", "<?XML version=\"1.0\"?><a/>", "Invalid xml title!"},
        {"empty file", "", "May be this don't xml file!"},
        {"plain text", "just some words", "May be this don't xml file!"},
        {"header without its end", "<?xml version=\"1.0\"<a/>", "Invalid xml title!"},
        {"start tag without its end", "<a x=\"1\"", "Tag without end (position 1)"},
        {"element without its end tag", "<a><b>1</b>", "No end tag </a> (position 12)"},
        {"wrong end tag", "<a><b>1</a></b>", "End tag does not match <b> (position 8)"},
        {"stray end tag", "</a>", "Unexpected end tag (position 1)"},
        {"CDATA without its end", "<a><![CDATA[x</a>", "CDATA section without end (position 4)"},
        {"comment without its end", "<a><!-- x</a>", "Comment without end (position 4)"},
        {"empty name", "< a/>", "Tag without name (position 1)"},
        // What the writer could not write back so that it reads the same.
        {"quote in an attribute name", "<a \"=\"/>", "Invalid attribute in tag <a> (position 1)"},
        {"quote in a later attribute name", "<r><a x=\"1\" y\"z\"=\"2\"/></r>", "Invalid attribute in tag <a> (position 4)"},
        {"tag inside a start tag", "<a <a b==\"\">>text</a>", "Invalid attribute in tag <a> (position 1)"},
        {"quote in a tag name", "<r><a=\"x\" y=\"1\"/></r>", "Invalid tag name <a=\"x\"> (position 4)"},
        {"tag inside a tag name", "<a;<b c=\"1\">/>", "Invalid tag name <a;<b> (position 1)"},
    };
    for (const auto& c : cases) {
        XMLData doc;
        doc.ErrorMessage("earlier");
        EXPECT_FALSE(Load(doc, c.input)) << c.name;
        EXPECT_EQ(doc.ErrorMessage(), c.message) << c.name;
    }
}

TEST_F(Xml, NamesABackslashEndTagAndItsPosition) {
    XMLData doc;
    EXPECT_FALSE(Load(doc, kHeader + "<a>x<\\a>"));
    EXPECT_EQ(doc.ErrorMessage(), "Invalid close tag: <\\a>( absolute position: 5)");
    EXPECT_FALSE(Load(doc, "<r><a>x<\\a></r>"));
    EXPECT_EQ(doc.ErrorMessage(), "Invalid close tag: <\\a>(3)");
}

TEST_F(Xml, ReadsUtf16AndWindows1251Files) {
    const std::string text = "<?xml version=\"1.0\"?><a t=\"\xD0\x9F\xD1\x80\xD0\xB8\">\xD0\xBC\xD0\xB8\xD1\x80</a>";
    auto utf16 = [](const std::string& ascii, bool bom) {
        // Builds UTF-16LE from the UTF-8 text above (two-byte Cyrillic only).
        std::string out = bom ? "\xFF\xFE" : "";
        for (std::size_t i = 0; i < ascii.size(); ++i) {
            unsigned c = static_cast<unsigned char>(ascii[i]);
            if (c >= 0xC0) {
                c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(ascii[++i]) & 0x3F);
            }
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        return out;
    };
    for (bool bom : {true, false}) {
        XMLData doc;
        ASSERT_TRUE(Load(doc, utf16(text, bom))) << bom;
        EXPECT_EQ(Dump(doc), "<a t=[\xD0\x9F\xD1\x80\xD0\xB8]>text[\xD0\xBC\xD0\xB8\xD1\x80]</>") << bom;
    }
    // Big-endian, with its byte-order mark.
    {
        std::string be = utf16(text, false);
        for (std::size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
        XMLData doc;
        ASSERT_TRUE(Load(doc, "\xFE\xFF" + be));
        EXPECT_EQ(Dump(doc), "<a t=[\xD0\x9F\xD1\x80\xD0\xB8]>text[\xD0\xBC\xD0\xB8\xD1\x80]</>");
    }
    XMLData headerless;
    ASSERT_TRUE(Load(headerless, utf16("<a>\xD0\xBC</a>", true)));
    EXPECT_EQ(Dump(headerless), "<a>text[\xD0\xBC]</>");

    // Windows-1251 bytes of "Прив" and "мир".
    XMLData old;
    ASSERT_TRUE(Load(old, "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a t=\"\xCF\xF0\xE8\">\xEC\xE8\xF0</a>"));
    EXPECT_EQ(Dump(old), "<a t=[\xD0\x9F\xD1\x80\xD0\xB8]>text[\xD0\xBC\xD0\xB8\xD1\x80]</>");
    EXPECT_EQ(Saved(old, false), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<a t=\"\xD0\x9F\xD1\x80\xD0\xB8\">\xD0\xBC\xD0\xB8\xD1\x80</a>");
}

// A pipe, a link to /dev/zero and a sparse file of 1 GiB are refused at once, the message naming
// the file; the document stays as it was. A folder raises as a missing file does.
TEST_F(Xml, SpecialFilesAreRefusedWithoutWaitingAndLeaveTheDocument) {
    XMLData doc;
    ASSERT_TRUE(Load(doc, "<a>1</a>"));
    const test_support::SpecialFiles files(dir_ / "special", "doc", ".xml", "<?xml version=\"1.0\"?>\r\n<a>");
    for (const fs::path& file : files.All()) {
        SCOPED_TRACE(file.string());
        bool loaded = true, raised = false;
        EXPECT_TRUE(files.Returns([&] {
            try {
                loaded = doc.LoadXML(file.string());
            } catch (const platform::RuntimeError&) {
                raised = true;
            }
        }));
        if (file.filename().string().find("folder") != std::string::npos) {
            EXPECT_TRUE(raised);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_NE(doc.ErrorMessage().find(file.string()), std::string::npos) << doc.ErrorMessage();
        }
        EXPECT_EQ(Dump(doc), "<a>text[1]</>");
    }
}

TEST_F(Xml, MissingFileRaisesAndLeavesTheDocument) {
    XMLData doc;
    ASSERT_TRUE(Load(doc, "<a>1</a>"));
    try {
        doc.LoadXML(Path("absent.xml"));
        FAIL() << "no error raised";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.Number(), platform::errFileNotFound);
    }
    EXPECT_THROW(doc.LoadXML(dir_.string()), platform::RuntimeError);
    EXPECT_EQ(Dump(doc), "<a>text[1]</>");
}

TEST_F(Xml, DamagedFilesNeverCrash) {
    const std::string sample = platform::ReadFileBytes(TALLIX_TEST_FIXTURES "/xml/sample.xml").value();
    for (std::size_t n = 0; n < sample.size(); ++n) {
        XMLData doc;
        doc.LoadXML(Write(sample.substr(0, n)));
    }
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    XMLData doc;
    EXPECT_FALSE(Load(doc, deep));
    EXPECT_FALSE(Load(doc, "<a x=\"1></a>"));
}

TEST_F(Xml, WritesTheIndentedForm) {
    XMLData doc;
    ASSERT_TRUE(Load(doc, kHeader + "<a>\r\n\t<b/>\r\n\t<c>1</c>\r\n</a>"));
    EXPECT_EQ(Saved(doc, false), kHeader + "<a>\r\n\t<b/>\r\n\t<c>1</c>\r\n</a>");

    ASSERT_TRUE(Load(doc, "<a x=\"1\"><b><c y=\"2\" z=\"3\" /></b><d><![CDATA[<raw> & ]]></d><e></e></a>"));
    EXPECT_EQ(Saved(doc, false), kHeader +
                                     "<a x=\"1\">\r\n"
                                     "\t<b>\r\n"
                                     "\t\t<c y=\"2\" z=\"3\"/>\r\n"
                                     "\t</b>\r\n"
                                     "\t<d><![CDATA[<raw> & ]]></d>\r\n"
                                     "\t<e></e>\r\n"
                                     "</a>");
}

TEST_F(Xml, TemplateFormWritesTheTextAsReadWithoutDrift) {
    const std::string text = kHeader +
                             "<a>\r\n\t<b/>\r\n\t<c>1</c>\r\n</a>";
    const std::string loose = kHeader + "<p>  lead <q k=\"v\">\r\n  <r/>  </q>tail\n</p>";
    for (const auto& original : {text, loose}) {
        XMLData doc;
        ASSERT_TRUE(Load(doc, original));
        EXPECT_EQ(Saved(doc, true), original);
        // Each further cycle gives the same bytes.
        for (int cycle = 0; cycle < 3; ++cycle) {
            XMLData again;
            ASSERT_TRUE(again.LoadXML(Path("out.xml")));
            EXPECT_EQ(Saved(again, true), original) << cycle;
        }
    }
    XMLData cdata;
    ASSERT_TRUE(Load(cdata, "<a><![CDATA[x<y]]></a>"));
    EXPECT_EQ(Saved(cdata, true), kHeader + "<a><![CDATA[x<y]]></a>");
}

// The reader notes a file's line end; a writer that passes it on keeps an LF file LF, also
// where the writer breaks lines itself (after the header, around an added element).
TEST_F(Xml, LineEndOfTheFileReadCanBeKept) {
    XMLData doc;
    EXPECT_EQ(doc.LineEnd(), "\r\n");
    const std::string lf = "<?xml version=\"1.0\"?>\n<a>\n\t<b/>\n</a>";
    ASSERT_TRUE(Load(doc, lf));
    EXPECT_EQ(doc.LineEnd(), "\n");
    Root(doc)->Container()->AddTag("c", std::make_shared<XMLTagData>());
    ASSERT_TRUE(doc.SaveXML(Path("out.xml"), true, doc.LineEnd()));
    EXPECT_EQ(Read("out.xml"), "<?xml version=\"1.0\"?>\n<a>\n\t<b/>\n\t<c/>\n</a>");
    // Without it the writer breaks its lines with CR LF, as always.
    EXPECT_EQ(Saved(doc, false), "<?xml version=\"1.0\"?>\r\n<a>\r\n\t<b/>\r\n\t<c/>\r\n</a>");
    ASSERT_TRUE(Load(doc, kHeader + "<a>\r\n\t<b/>\r\n</a>"));
    EXPECT_EQ(doc.LineEnd(), "\r\n");
    ASSERT_TRUE(Load(doc, lf));
    doc.ClearContainer();
    EXPECT_EQ(doc.LineEnd(), "\r\n");
}

TEST_F(Xml, TemplateFormLosesNoElementAddedOrRemovedAfterReading) {
    XMLData doc;
    ASSERT_TRUE(Load(doc, kHeader + "<a>\r\n\t<b/>\r\n\t<c>1</c>\r\n</a>"));
    auto a = Root(doc)->Container();
    a->AddTag("d", std::make_shared<XMLTagData>());
    EXPECT_EQ(Saved(doc, true), kHeader + "<a>\r\n\t<b/>\r\n\t<c>1</c>\r\n\t<d/>\r\n</a>");
    a->RemoveTag(1);  // markers now name c and d; the third marker has no element
    EXPECT_EQ(Saved(doc, true), kHeader + "<a>\r\n\t<c>1</c>\r\n\t<d/>\r\n</a>");

    // A tree built in code has no templates: the template form lays it out line by line.
    XMLData built;
    built.CreateContainer();
    auto root = std::make_shared<XMLTagData>();
    root->CreateContainer();
    built.Container()->AddTag("r", root);
    auto kid = std::make_shared<XMLTagData>();
    kid->CreateContainer();
    kid->Container()->ContainerText("t");
    root->Container()->AddTag("k", kid);
    EXPECT_EQ(Saved(built, true), kHeader + "<r>\r\n\t<k>t</k>\r\n</r>");
}

// RULED: the five XML entities are written and read, so a value holding a quote, "<" or "&"
// survives a save; written unchanged, as the format has it, such a value broke the file.
TEST_F(Xml, BuiltTreeRoundTripsWithQuotesAndMarkup) {
    XMLData doc;
    doc.CreateContainer();
    auto list = std::make_shared<XMLTagData>();
    list->CreateContainer();
    list->Attributes()->Add("say \"hi\" & <bye>", "title");
    doc.Container()->AddTag("List", list);
    for (const char* value : {"1 < 2", "a & b", "x > y", "\"quoted\"", "plain"}) {
        auto item = std::make_shared<XMLTagData>();
        item->CreateContainer();
        item->Attributes()->Add(value, "v");
        item->Container()->ContainerText(value);
        list->Container()->AddTag("Item", item);
    }
    list->Container()->AddTag("Empty", std::make_shared<XMLTagData>());

    const std::string written = Saved(doc, false);
    const std::string start = kHeader + "<List title=\"say &quot;hi&quot; &amp; &lt;bye&gt;\">\r\n";
    EXPECT_EQ(written.substr(0, start.size()), start);
    EXPECT_NE(written.find("\t<Item v=\"1 &lt; 2\">1 &lt; 2</Item>\r\n"), std::string::npos);
    EXPECT_NE(written.find("\t<Item v=\"&quot;quoted&quot;\">\"quoted\"</Item>\r\n"), std::string::npos);

    XMLData back;
    ASSERT_TRUE(back.LoadXML(Path("out.xml")));
    EXPECT_EQ(Dump(back), Dump(doc));
    // Written again in either form, the read tree is the same.
    for (bool form : {false, true}) {
        Saved(back, form);
        XMLData again;
        ASSERT_TRUE(again.LoadXML(Path("out.xml")));
        EXPECT_EQ(Dump(again), Dump(doc)) << form;
    }
}

TEST_F(Xml, SampleFileRoundTrips) {
    XMLData doc;
    ASSERT_TRUE(doc.LoadXML(TALLIX_TEST_FIXTURES "/xml/sample.xml"));
    EXPECT_EQ(Dump(doc),
              "<NumList name=[Sample & test] columns=[2]>"
              "<Item id=[1] value=[3.14159] note=[a < b]/>"
              "<Item id=[2] value=[2.71828]>text[Euler \"e\"]</>"
              "<Group title=[x > 1]><Item id=[3] value=[1.41421]/><Script>cdata[if a < b then c = \"d\"]</></>"
              "<Empty></></>");
    EXPECT_EQ(doc.Container()->Item(1)->Container()->FindAttributeInTags("Item", "id", "2", "value"), "2.71828");
    for (bool form : {false, true}) {
        Saved(doc, form);
        XMLData back;
        ASSERT_TRUE(back.LoadXML(Path("out.xml")));
        EXPECT_EQ(Dump(back), Dump(doc)) << form;
        EXPECT_EQ(back.CustomXMLData()->CaptionFromKey("encoding"), "UTF-8");
    }
}

TEST_F(Xml, SaveFailuresAreReportedAndKeepTheOldFile) {
    const auto expectFailure = [&](XMLData& doc, const std::string& path) {
        messages_.Clear();
        EXPECT_FALSE(doc.SaveXML(path));
        ASSERT_EQ(messages_.Messages().size(), 1u);
        EXPECT_EQ(messages_.Messages()[0].text, "Error of saving!!!");
        EXPECT_EQ(messages_.Messages()[0].title, "Saving XML file");
        EXPECT_EQ(messages_.Messages()[0].icon, platform::MessageIcon::Critical);
        EXPECT_EQ(messages_.Messages()[0].buttons, platform::MessageButtons::OK);
    };
    XMLData none;
    expectFailure(none, Path("a.xml"));
    none.CreateContainer();
    expectFailure(none, Path("a.xml"));
    EXPECT_FALSE(fs::exists(Path("a.xml")));

    XMLData doc;
    ASSERT_TRUE(Load(doc, "<a>1</a>"));
    expectFailure(doc, Path("missing/folder/a.xml"));

    // A tree that cannot be written (it holds itself) leaves the file that was there.
    Write("<old/>", "keep.xml");
    auto loop = std::make_shared<XMLTagData>();
    loop->CreateContainer();
    loop->Container()->AddTag("loop", loop);
    XMLData bad;
    bad.CreateContainer();
    bad.Container()->AddTag("loop", loop);
    expectFailure(bad, Path("keep.xml"));
    EXPECT_EQ(Read("keep.xml"), "<old/>");
    loop->Container()->ClearAllTags();  // break the cycle
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // no temporary left
}

TEST(XmlContainer, KeysAndLookups) {
    XMLContainer c;
    auto tag = [](const char* id) {
        auto t = std::make_shared<XMLTagData>();
        if (id) t->Attributes()->Add(id, "id");
        return t;
    };
    c.AddTag("item", tag(nullptr));
    c.AddTag("item", tag("7"));
    c.AddTag("other", tag("7"), "k");
    c.AddTag("item", tag("8"), "k");
    EXPECT_EQ(c.Count(), 4u);
    EXPECT_EQ(c.Key(1), "item0");
    EXPECT_EQ(c.Key(2), "item1");
    EXPECT_EQ(c.Key(3), "otherk");
    EXPECT_EQ(c.Key(4), "itemk");
    EXPECT_EQ(c.Item(4)->TagName(), "item");

    EXPECT_EQ(c.FindTag("item", "", ""), c.Item(1));
    EXPECT_EQ(c.FindTag("item", "id", "7"), c.Item(2));
    EXPECT_EQ(c.FindTag("item", "id", "9"), nullptr);
    EXPECT_EQ(c.FindTag("none", "", ""), nullptr);
    EXPECT_EQ(c.FindAttributeInTags("item", "id", "8", "id"), "8");
    EXPECT_EQ(c.FindAttributeInTags("item", "id", "9", "id"), "");

    EXPECT_EQ(c.Item(5), nullptr);
    EXPECT_EQ(c.Item(0), nullptr);
    c.Item(9, tag("x"));  // ignored
    c.Count(10);          // ignored
    EXPECT_EQ(c.Count(), 4u);
    try {
        c.Key(5);
        FAIL() << "no error raised";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.Number(), platform::errSubscript);
    }

    c.RemoveTag(2);
    EXPECT_EQ(c.Count(), 3u);
    EXPECT_EQ(c.Key(2), "otherk");
    c.AddTag("gap", nullptr);  // an empty slot, dropped by the next removal
    EXPECT_EQ(c.Count(), 4u);
    c.RemoveTag(1);
    EXPECT_EQ(c.Count(), 2u);
    EXPECT_EQ(c.Item(1)->TagName(), "other");
    c.ClearAllTags();
    EXPECT_EQ(c.Count(), 0u);

    XMLContainer one;
    one.AddTag("a", tag(nullptr));
    one.RemoveTag(1);
    EXPECT_EQ(one.Count(), 0u);
    const std::shared_ptr<XMLTagData> first = one.XMLTagData();  // a copy, not the member itself
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(one.XMLTagData().get(), first.get());  // created once, then kept
}
