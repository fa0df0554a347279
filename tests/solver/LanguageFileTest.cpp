/*
 * Writes small language tables to disk, loads them through the solver's reader and compares the
 * texts, result codes and recorded warnings with what the table held. The string builders are
 * joined in the order the reader expects, and a failing case is a complete valid table with one
 * spot changed, so the result can be put down to that change. The fixture supplies the scratch
 * folder, a target object and a message recorder. The last test leaves the made-up tables and runs
 * the shipped ones through both this reader and the calculator's.
 */
#include <gtest/gtest.h>

#include "SolverHome.h"
#include "commonkit/lang/LanguageTable.h"
#include "components/solver/lang/LoadLanguage.h"
#include "platform/MessageSink.h"

using namespace solver;
namespace fs = std::filesystem;

namespace {

// Header, shared sections, other programs' sections, then the solver's, in the file's order.
std::string Head(const std::string& version = "1") {
    // Lines end in CR LF and numbering starts at 0, while the loaded lists are read from 1:
    // "2=Apply" comes back as Item(3).
    return "Tallix Language Table\r\nVersion=" + version +
           "\r\nEngCaption=English\r\nOutCaption=English\r\nHelpFile=help.html\r\n"
           "/Buttons\r\n0=OK\r\n1=Cancel\r\n2=Apply\r\n\\Buttons\r\n"
           "/TypeNum\r\n0=Kind\r\n1=Frame\r\n2=Ordinary\r\n\\TypeNum\r\n";
}

// This holds an empty GraphBuild section of its own, ahead of the filled one in kGraphBuild. The
// load still has to return the texts of the later one, so the order of the two strings matters.
const std::string kOthers =
    "/Phisics\r\n0=x\r\n\\Phisics\r\n/GraphBuild\r\n\\GraphBuild\r\n/TransUnits\r\n0=u\r\n\\TransUnits\r\n";

// The message key "three" appears twice on purpose, and "none" has a Text block without lines, so
// three blocks should give two messages.
const std::string kGraphBuild =
    "/GraphBuild\r\n0=Graphs\r\n/Menu\r\nItem(mnuFile)=File\r\n\\Menu\r\n"
    "/Toolbar\r\nItem(1,New)=New\r\n\\Toolbar\r\n"
    "/Messages\r\n"
    "/Message three\r\nTitle=Three lines\r\n/Text\r\none\r\ntwo\r\nthree\r\n\\Text\r\n\\Message\r\n"
    "/Message none\r\nTitle=Empty\r\n/Text\r\n\\Text\r\n\\Message\r\n"
    "/Message three\r\nTitle=Second copy\r\n/Text\r\nlater\r\n\\Text\r\n\\Message\r\n"
    "\\Messages\r\n\\GraphBuild\r\n"
    "/GraphNew\r\n0=New graph\r\n\\GraphNew\r\n/GraphNewSquare\r\n0=New field\r\n\\GraphNewSquare\r\n"
    "/MoreAct\r\n0=More\r\n\\MoreAct\r\n";

// Holds the awkward inputs: a text with "=" in it, a menu key given twice, one toolbar key in two
// slots and a slot number with a fraction.
const std::string kEquations =
    "/Equations\r\n0=Solver\r\n1=a=b\r\n/Menu\r\nItem(0)=Equation\r\nItem(0,0)=New\r\nItem(0)=Again\r\n\\Menu\r\n"
    "/Toolbar\r\nItem(3,Open)=Open file\r\nItem(4,Open)=Twice\r\nItem(2.5,Go)=Solve\r\n\\Toolbar\r\n\\Equations\r\n"
    "/CurrentEquation\r\n0=Closed form\r\n\\CurrentEquation\r\n/NewEquation\r\n0=New equation\r\n\\NewEquation\r\n";

class LanguageFileTest : public SolverHome {
protected:
    // Fills the fixture's own object; tests that load several tables use a fresh object for each,
    // so texts from one cannot satisfy checks on the next.
    LanguageLoadResult Load(const std::string& text) { return LoadLanguageFile(Write("test.lng", text), language); }
    LangAppGraph language;
    platform::MessageRecorder recorder;
};

}  // namespace

TEST_F(LanguageFileTest, ReadsEverySection) {
    // The unclosed Fractals section at the end does no harm, because what follows NewEquation does
    // not affect the result.
    ASSERT_EQ(Load(Head() + kOthers + kGraphBuild + kEquations + "/Fractals\r\nanything"), LanguageLoadResult::Loaded);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(language.Buttons()->Item(3), "Apply");
    EXPECT_EQ(language.NumberType()->Item(3), "Ordinary");
    EXPECT_EQ(language.RegMessages()->Count(), 0u);
    // The header just read says Version=1 and EngCaption=English, yet the object keeps 0 and an
    // empty caption: a successful load does not put these header values there.
    EXPECT_EQ(language.Version(), 0);
    EXPECT_EQ(language.EngCaption(), "");

    GraphLangItem& g = *language.Graphs();
    EXPECT_EQ(g.Common()->Item(1), "Graphs");
    EXPECT_EQ(g.Menu()->Item("mnuFile"), "File");
    EXPECT_EQ(g.Toolbar()->Item("New", 1), "New");
    EXPECT_EQ(g.Messages()->Count(), 2u);
    // Lines of a message are joined with CR LF, with none after the last.
    EXPECT_EQ(g.Messages()->Item("three")->TextMessage(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(g.Messages()->Item("three")->Title(), "Three lines");  // the first copy stays
    EXPECT_EQ(g.Messages()->Item("none")->TextMessage(), "");
    EXPECT_EQ(g.GraphNew()->Item(1), "New graph");
    EXPECT_EQ(g.GraphNewSquare()->Item(1), "New field");
    EXPECT_EQ(language.MoreAct()->Item(1), "More");

    EquationsLangItem& e = *language.Equations();
    EXPECT_EQ(e.Common()->Item(1), "Solver");
    EXPECT_EQ(e.Common()->Item(2), "a=b");  // the text is everything after the first "="
    EXPECT_EQ(e.Menu()->Item("0"), "Equation");  // a repeated key keeps its first caption
    EXPECT_EQ(e.Menu()->Item("0,0"), "New");
    // Count gives the slots, not the captions: only two of the three Item lines took effect, yet
    // it is 15.
    EXPECT_EQ(e.Toolbar()->Count(), 15u);
    EXPECT_EQ(e.Toolbar()->Item("Open", 3), "Open file");
    EXPECT_EQ(e.Toolbar()->Item("Open", 4), "");  // the key sits in slot 3 only
    EXPECT_EQ(e.Toolbar()->Key(2), "Go");         // 2.5 rounds to the even 2
    EXPECT_EQ(e.CurrentEquation()->Item(1), "Closed form");
    EXPECT_EQ(e.NewEquation()->Item(1), "New equation");
}

TEST_F(LanguageFileTest, EmptyMessageBlockAndRegMessages) {
    std::string graph = kGraphBuild;
    const std::size_t from = graph.find("/Messages");
    const std::size_t to = graph.find("\\Messages");
    // The erase takes the opening "/Messages" line too and leaves only the closing one, which must
    // still read as a block without messages.
    graph.erase(from, to - from);
    // RegMessages is optional and stands between TypeNum and the other programs' sections;
    // ReadsEverySection loads without it and gets a count of 0.
    std::string head = Head() + "/RegMessages\r\n0=Registered\r\n\\RegMessages\r\n";
    ASSERT_EQ(Load(head + kOthers + graph + kEquations), LanguageLoadResult::Loaded);
    EXPECT_EQ(language.Graphs()->Messages()->Count(), 0u);
    EXPECT_EQ(language.RegMessages()->Item(1), "Registered");
}

TEST_F(LanguageFileTest, Failures) {
    const std::string all = Head() + kOthers + kGraphBuild + kEquations;
    // Changes the first match only. The searched text must occur in the table, or replace throws
    // std::out_of_range on the npos position.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = all;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each row is one broken rule: the exact first line (a trailing space is enough to fail), the
    // version, numbers without gaps, a text after "=", the Item form, a slot no higher than 15,
    // matching closing names, and the last section being present. The message column is compared
    // with the window title, not the text.
    const struct {
        std::string text;
        LanguageLoadResult result;
        const char* message;
    } cases[] = {
        {"Tallix Language Table \r\n", LanguageLoadResult::NotLanguageFile, "Error loading file"},
        {Head("1.5") + kOthers, LanguageLoadResult::WrongVersion, "Error!"},
        {replaced("Version=1", "Version:1"), LanguageLoadResult::FormatError, "Errors!!"},
        {replaced("1=Cancel", "2=Cancel"), LanguageLoadResult::FormatError, "Errors!!"},
        {replaced("1=Cancel", "1="), LanguageLoadResult::FormatError, "Errors!!"},
        {replaced("Item(mnuFile)=File", "Menu(mnuFile)=File"), LanguageLoadResult::FormatError, "Errors!!"},
        {replaced("Item(1,New)=New", "Item(1New)=New"), LanguageLoadResult::FormatError, "Errors!!"},
        {replaced("Item(1,New)=New", "Item(16,New)=New"), LanguageLoadResult::FormatError, "Errors!!"},
        {replaced("Title=Empty", "Caption=Empty"), LanguageLoadResult::FormatError, "Errors!!"},
        {replaced("\\TransUnits", "\\Trans"), LanguageLoadResult::FormatError, "Errors!!"},
        {all.substr(0, all.find("/NewEquation")), LanguageLoadResult::FormatError, "Errors!!"},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        LangAppGraph fresh;
        EXPECT_EQ(LoadLanguageFile(Write("case.lng", c.text), fresh), c.result) << c.text.substr(0, 60);
        // ASSERT rather than EXPECT, since the next lines index the first message; exactly one
        // warning per failed load is part of the rule.
        ASSERT_EQ(recorder.Messages().size(), 1u) << c.text.substr(0, 60);
        EXPECT_EQ(recorder.Messages()[0].title, c.message);
        EXPECT_EQ(recorder.Messages()[0].icon, platform::MessageIcon::Warning);
    }
}

TEST_F(LanguageFileTest, WhatWasReadBeforeAFailureStays) {
    std::string text = Head() + kOthers + kGraphBuild + kEquations;
    // The number jumps from 0 to 2 inside Equations, so reading stops at the second line of that
    // section.
    text.replace(text.find("1=a=b"), 5, "2=a=b");
    EXPECT_EQ(Load(text), LanguageLoadResult::FormatError);
    EXPECT_EQ(language.Buttons()->Item(1), "OK");
    EXPECT_EQ(language.Graphs()->Messages()->Count(), 2u);
    EXPECT_EQ(language.Equations()->Common()->Item(1), "Solver");
    // Only "0=Solver" came before the bad line, hence one text here and none in NewEquation, which
    // comes later in the file.
    EXPECT_EQ(language.Equations()->Common()->Count(), 1u);
    EXPECT_EQ(language.Equations()->NewEquation()->Count(), 0u);
}

TEST_F(LanguageFileTest, VersionsThatPass) {
    // A number below 1 and an empty value are accepted like 1 itself, while Failures shows 1.5
    // refused.
    for (const char* version : {"1", "0.5", ""}) {
        LangAppGraph fresh;
        recorder.Clear();
        EXPECT_EQ(LoadLanguageFile(Write("v.lng", Head(version) + kOthers + kGraphBuild + kEquations), fresh),
                  LanguageLoadResult::Loaded)
            << version;
        EXPECT_TRUE(recorder.Messages().empty());
    }
}

TEST_F(LanguageFileTest, AMissingFileIsToldAndLeavesTheTextsEmpty) {
    // A file that cannot be found gives the same result code as one with a wrong first line, so
    // the file name in the message is what tells the user which it was.
    EXPECT_EQ(LoadLanguageFile(home / "none.lng", language), LanguageLoadResult::NotLanguageFile);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_NE(recorder.Messages()[0].text.find("none.lng"), std::string::npos);
    EXPECT_EQ(language.Equations()->Common()->Item(1), "");
}

// The shipped tables satisfy this reader and the calculator's own.
TEST_F(LanguageFileTest, ShippedTables) {
    for (const char* file : {"english.lng", "russian.lng"}) {
        LangAppGraph fresh;
        recorder.Clear();
        EXPECT_EQ(LoadLanguage(*settings, file, fresh), LanguageLoadResult::Loaded) << file;
        EXPECT_TRUE(recorder.Messages().empty()) << file;
        EXPECT_GE(fresh.Equations()->Common()->Count(), 22u) << file;
        // Exact counts: adding or removing a line in these sections of a shipped table means
        // changing the numbers here as well.
        EXPECT_EQ(fresh.Equations()->NewEquation()->Count(), 11u) << file;
        EXPECT_EQ(fresh.Equations()->CurrentEquation()->Count(), 13u) << file;
        // The number-type dialog's caption, frame and three modes.
        EXPECT_EQ(fresh.NumberType()->Count(), 12u) << file;
        for (const char* key : {"0", "0,0", "0,1", "0,3", "0,4", "0,5", "0,6", "1", "1,0", "2", "2,0", "3", "3,0"})
            EXPECT_FALSE(fresh.Equations()->Menu()->Item(key).empty()) << file << " " << key;
        for (const char* key : {"NewAll", "New", "Open", "Save", "Edit", "Cut", "Copy", "Del", "Go", "Stop", "Linear",
                                "Quadro", "Exp", "Polynom"}) {
            bool found = false;
            // Searches slots 0 to 15 because only the presence of the button key matters here, not
            // its position.
            for (long long i = 0; i <= 15; ++i) found = found || fresh.Equations()->Toolbar()->Key(i) == key;
            EXPECT_TRUE(found) << file << " " << key;
        }

        commonkit::LanguageTable table(settings);
        // The calculator's reader is pointed at the source tree's Languages folder through this
        // setting, so it has to be saved before LanguageLoad is called.
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                    (fs::path(TALLIX_SOURCE_RESOURCES) / "Languages").string());
        EXPECT_TRUE(table.LanguageLoad(file)) << file;
        // The recorder has not been cleared since the solver's load, so this covers warnings from
        // both readers.
        EXPECT_TRUE(recorder.Messages().empty()) << file;
    }
    LangAppGraph russian;
    LoadLanguage(*settings, "russian.lng", russian);
    // Cyrillic captions also check the encoding: the loaded bytes must equal those of the literals
    // here.
    EXPECT_EQ(russian.Equations()->Common()->Item(1), "Решение уравнений");
    EXPECT_EQ(russian.Equations()->NewEquation()->Item(3), "Начальное значение:");
}
