// Saved-numbers documents as scripts read and write them: the plain form, the settings-container
// form with its header checks, and the XML form.
#include <gtest/gtest.h>

#include "ScriptLinesSupport.h"
#include "commonkit/lang/MessageItem.h"

namespace {

namespace fs = std::filesystem;

using scripttest::ScriptLines;

std::string Tsc(const std::vector<std::string>& entries, const std::string& version = "Version=1", bool closed = true) {
    std::string text = "Tallix Script Settings\r\nSaved Numbers\r\n" + version +
                       "\r\nSizeNum=10\r\n/Description\r\nReadNumAs 10\r\n\\Description\r\n/Numbers\r\n";
    for (const auto& e : entries) text += e + "\r\n";
    if (closed) text += "\\Numbers\r\n";
    return text;
}

class ScriptNumbers : public ScriptLines {
protected:
    // The keys of the messages shown, as the fallback texts end: "(errTSCn)".
    std::vector<std::string> Shown() const {
        std::vector<std::string> keys;
        for (const auto& m : messages_.Messages()) {
            EXPECT_EQ(m.icon, platform::MessageIcon::Warning);
            EXPECT_EQ(m.buttons, platform::MessageButtons::OK);
            const auto open = m.text.rfind('(');
            keys.push_back(open == std::string::npos ? m.text : m.text.substr(open + 1, m.text.size() - open - 2));
        }
        return keys;
    }
    platform::MessageRecorder messages_;
};

TEST_F(ScriptNumbers, PlainDocumentsAreReadByKey) {
    Write(scripts_ / "c.num", "e 2.71828\r\n\r\npi   3.14 \r\npi 3.14159\rtau 6.28\n");
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"pi", "3.14"}, {"e", "2.71828"}, {"tau", "6.28"}, {"PI", ""}, {"$t", "2.71828"}, {"\"e\"", "2.71828"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Run({"$t=e", std::string("return opennumber(\"c.num\",") + c.key + ")"}), c.value);
        EXPECT_EQ(RunErrorMessage(), "");
    }
    // Only "num" names are read in the plain form; others give nothing and keep the list.
    Write(scripts_ / "c.txt", "pi 3\r\n");
    EXPECT_EQ(RunKeepingScript({"call opennumlist(\"c.num\",L)", "return opennumber(\"c.txt\",pi)"}), "");
    EXPECT_EQ(engine_->NumbersList()->Count(), 4u);
    EXPECT_EQ(engine_->NumbersList()->Key(4), "tau");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ScriptNumbers, ListsBecomeTheEnginesNumberList) {
    Write(scripts_ / "a.num", "x 1\r\ny 2\r\n");
    Write(scripts_ / "b.num", "z 3\r\n");
    // A list variable keeps the list it took when later reads start new ones.
    EXPECT_EQ(RunKeepingScript({"$L=opennumlist(\"a.num\",L)", "$s=opennumber(\"b.num\",z)", "$k=countlist($L)",
                                "return $k*10+$s"}),
              "23");
    const auto list = engine_->Functions()->Item("F")->Variables()->List("L");
    EXPECT_EQ(list->GetTextExpression(","), "1,2");
    EXPECT_NE(list, engine_->NumbersList());
    EXPECT_EQ(engine_->NumbersList()->Count(), 0u);  // the single read started a new, empty list
}

TEST_F(ScriptNumbers, ContainerHeadersAreChecked) {
    struct Case {
        std::string text;
        const char* shown;  // nullptr: read normally
    } cases[] = {
        {Tsc({"pi 3.14"}), nullptr},
        {Tsc({"pi 3.14"}, "Version=0"), nullptr},
        {Tsc({"pi 3.14"}, "Version=2"), "errTSC3"},
        {Tsc({"pi 3.14"}, "Version 1"), "errTSC5"},
        {Tsc({"pi 3.14"}, "version=1"), "errTSC5"},
        {"Tallix Settings\r\n", "errTSC1"},
        {"Tallix Script Settings\r\nXResult Settings\r\n", "errTSC2"},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=12\r\n", "errTSC4"},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Descr\r\n", "errTSC5"},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\nReadNumAs 16\r\n", "errTSC6"},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\nReadNumAs 10\r\n"
         "/Description\r\n",
         "errTSC5"},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\nReadNumAs 10\r\n"
         "\\Description\r\n/numbers\r\n",
         "errTSC5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages_.Clear();
        Write(scripts_ / "d.tsc", c.text);
        EXPECT_EQ(Run({"return opennumber(\"d.tsc\",pi)"}), c.shown ? "" : "3.14");
        EXPECT_EQ(RunErrorMessage(), "");
        EXPECT_EQ(Shown(), c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    }
}

TEST_F(ScriptNumbers, AContainerWithoutItsEndLineIsReadWhole) {
    Write(scripts_ / "d.tsc", Tsc({"a 1", "pi 3.14"}, "Version=1", false));
    EXPECT_EQ(Run({"return opennumber(\"d.tsc\",pi)"}), "3.14");  // the last line is an entry
    EXPECT_EQ(Shown(), std::vector<std::string>{"errTSC7"});
    // One that ends at its "/Numbers" line is cut short.
    Write(scripts_ / "d.tsc", Tsc({}, "Version=1", false));
    EXPECT_EQ(Run({"return 1", "return opennumber(\"d.tsc\",pi)"}), "1");
    EXPECT_NE(RunErrorMessage().find("run-time error 62 "), std::string::npos);
    // An empty document has no entries and no header to check.
    Write(scripts_ / "d.tsc", "");
    EXPECT_EQ(Run({"return opennumber(\"d.tsc\",pi)"}), "");
    EXPECT_EQ(RunErrorMessage(), "");
}

TEST_F(ScriptNumbers, MessagesComeFromTheLanguageTable) {
    auto item = std::make_shared<commonkit::MessageItem>();
    item->Title("Numbers");
    item->TextMessage("Too new");
    engine_->Language().Messages()->Item("errTSC3", item);
    Write(scripts_ / "d.tsc", Tsc({"pi 1"}, "Version=7"));
    EXPECT_EQ(RunKeepingScript({"return opennumber(\"d.tsc\",pi)"}), "");
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Too new");
    EXPECT_EQ(messages_.Messages()[0].title, "Numbers");
}

TEST_F(ScriptNumbers, SingleSavesRewriteTheDocumentAndAppend) {
    Write(scripts_ / "s.num", "a   1 \r\n\r\nb 2\r\n");
    EXPECT_EQ(Run({"call savenumber(\"s.num\",k,1)", "call savenumber(\"s.num\",k,2)", "return opennumber(\"s.num\",k)"}),
              "1");
    EXPECT_EQ(Bytes(scripts_ / "s.num"), "a 1\r\nb 2\r\nk 1\r\nk 2\r\n");

    // The container form is written with its whole header.
    Write(scripts_ / "s.tsc", Tsc({"x 5"}, "Version=0"));
    EXPECT_EQ(Run({"$s=3.5", "call savenumber(\"s.tsc\",y,$s)", "return opennumber(\"s.tsc\",y)"}), "3.5");
    EXPECT_EQ(Bytes(scripts_ / "s.tsc"), Tsc({"x 5", "y 3.5"}));

    // Other names keep the plain form, and their entries.
    Write(scripts_ / "s.txt", "p 1\r\n");
    EXPECT_EQ(Run({"call savenumber(\"s.txt\",q,2)", "return 1"}), "1");
    EXPECT_EQ(Bytes(scripts_ / "s.txt"), "p 1\r\nq 2\r\n");
    EXPECT_EQ(RunErrorMessage(), "");
}

TEST_F(ScriptNumbers, ASaveThatCannotReadTheDocumentChangesNothing) {
    const std::string bad = Tsc({"x 5"}, "Version=3");
    Write(scripts_ / "s.tsc", bad);
    EXPECT_EQ(Run({"call savenumber(\"s.tsc\",y,1)", "return 1"}), "1");
    EXPECT_EQ(Bytes(scripts_ / "s.tsc"), bad);
    EXPECT_EQ(Shown(), std::vector<std::string>{"errTSC3"});
    // A single save needs the document to be there.
    EXPECT_EQ(Run({"call savenumber(\"new.num\",y,1)", "return 1"}), "");
    EXPECT_NE(RunErrorMessage().find("run-time error 53 "), std::string::npos);
    EXPECT_FALSE(fs::exists(scripts_ / "new.num"));
}

TEST_F(ScriptNumbers, ListSavesWriteTheVariablesList) {
    EXPECT_EQ(Run({"call addlist($L,4)", "call addlist($L,5)", "call savenumlist(\"l.tsc\",L)",
                   "call savenumlist(\"l.num\",$L)", "call savenumlist(\"e.num\",$s)", "return 1"}),
              "1");
    EXPECT_EQ(Bytes(scripts_ / "l.tsc"), Tsc({"0 4", "1 5"}));  // the list's own keys
    EXPECT_EQ(Bytes(scripts_ / "l.num"), "0 4\r\n1 5\r\n");
    EXPECT_EQ(Bytes(scripts_ / "e.num"), "");  // no list of that name: an empty one
    // A list read from one document is saved to another.
    EXPECT_EQ(Run({"$L=opennumlist(\"l.tsc\",L)", "call savenumlist(\"copy.num\",L)", "return countlist($L)"}), "2");
    EXPECT_EQ(Bytes(scripts_ / "copy.num"), "0 4\r\n1 5\r\n");
}

TEST_F(ScriptNumbers, XmlDocuments) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\r\n<numbers>\r\n\t<number id=\"pi\" text=\"3.14\"/>\r\n"
        "\t<folder id=\"f\">\r\n\t\t<number id=\"a\" text=\"1\"/>\r\n\t\t<folder id=\"g\">\r\n"
        "\t\t\t<number id=\"b\" text=\"2\"/>\r\n\t\t</folder>\r\n\t</folder>\r\n\t<number id=\"f\" text=\"9\"/>\r\n"
        "</numbers>\r\n";
    Write(scripts_ / "n.xml", xml);
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"pi", "3.14"}, {"f/a", "1"}, {"f/g/b", "2"}, {"f", ""}, {"f/x", ""}, {"pi/x", "3.14"}, {"a", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Run({std::string("return opennumber(\"n.xml\",") + c.key + ")"}), c.value);
    }

    // A list comes from the level the key's folders name.
    EXPECT_EQ(Run({"$L=opennumlist(\"n.xml\",f/L)", "return allitemlist($L,1)"}), "1");
    EXPECT_EQ(RunKeepingScript({"$L=opennumlist(\"n.xml\",L)", "return countlist($L)"}), "2");
    EXPECT_EQ(engine_->NumbersList()->Key(2), "f");
    EXPECT_EQ(engine_->NumbersList()->Item(2), "9");

    // A list save appends numbers "key1", "key2", ... after those there.
    EXPECT_EQ(Run({"call addlist($L,7)", "call addlist($L,8)", "call addlist($L,9)", "call savenumlist(\"n.xml\",L)",
                   "$s=opennumber(\"n.xml\",key3)", "return $s+opennumber(\"n.xml\",pi)"}),
              "12.14");
    EXPECT_EQ(Run({"$L=opennumlist(\"n.xml\",L)", "return allitemlist($L,1)"}), "3.14,9,7,8,9");
    // A single save goes to the level of the key's folders, made when missing.
    EXPECT_EQ(Run({"call savenumber(\"n.xml\",f/g/c,5)", "call savenumber(\"n.xml\",h/d,6)",
                   "$s=opennumber(\"n.xml\",f/g/c)", "return $s*10+opennumber(\"n.xml\",h/d)"}),
              "56");
    EXPECT_EQ(RunErrorMessage(), "");
    EXPECT_EQ(Run({"return opennumber(\"n.xml\",f/a)"}), "1");  // the rest of the document stays

    // A document that does not parse reads as nothing and is not changed.
    Write(scripts_ / "bad.xml", "<numbers><number id=\"a\" text=\"1\"></numbers>");
    EXPECT_EQ(Run({"call savenumber(\"bad.xml\",a,2)", "return opennumber(\"bad.xml\",a)"}), "");
    EXPECT_EQ(RunErrorMessage(), "");
    EXPECT_EQ(Bytes(scripts_ / "bad.xml"), "<numbers><number id=\"a\" text=\"1\"></numbers>");
    EXPECT_EQ(Run({"return 1", "return opennumber(\"gone.xml\",a)"}), "1");
    EXPECT_NE(RunErrorMessage().find("run-time error 53 "), std::string::npos);
}

}  // namespace
