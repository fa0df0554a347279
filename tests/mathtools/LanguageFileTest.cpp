// The mathtools reader of the suite's language file: the shipped tables read whole, the header
// and line checks, the three failure messages, and what stays after an early stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "commonkit/registry/Registries.h"
#include "components/mathtools/lang/LangAppMathTools.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

using namespace mathtools;

namespace {

// Checks the mathtools language reader by feeding it table files and comparing the texts that land
// in a LangAppMathTools. Most tests start from Parts, a complete small table cut into named
// pieces, overwrite one piece and let Join put the pieces back in file order. The fixture writes
// the result to a private folder and hands it to ReadLanguageFile. The shipped tables are read
// straight from the source resources. The box texts are tested one level higher, through
// LoadLanguage, which finds the file's folder in the settings and reports through the message
// sink.
const std::filesystem::path kShipped = std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages";

// A small file every section of which the reader walks; parts replaceable by name.
std::map<std::string, std::string> Parts() {
    // Each piece holds complete sections, with the opening slash line and the closing backslash
    // line, so a test can replace it without disturbing its neighbours. Some pieces carry several
    // sections that follow each other in the file, such as statistic with GraphPlot and
    // BuildTable.
    return {
        {"header", "Tallix Language Table\r\nVersion=1\r\nEngCaption=E\r\nOutCaption=E\r\nHelpFile=h\r\n"},
        {"buttons", "/Buttons\r\n0=OK\r\n1=Cancel\r\n2=Apply\r\n\\Buttons\r\n"},
        {"typenum", "/TypeNum\r\n0=Number type\r\n\\TypeNum\r\n"},
        {"others", "/Main\r\n0=x\r\n\\Main\r\n/NewEquation\r\n0=y\r\n\\NewEquation\r\n"},
        {"fractals", "/Fractals\r\n0=Fractals\r\n1=Type\r\n\\Fractals\r\n"},
        {"trig", "/Trigonometry\r\n0=Trig\r\n\\Trigonometry\r\n"},
        {"graph3d",
         "/GraphBuild3D\r\n0=G3\r\n/Menu\r\nItem(mnuFile)&File\r\nItem(mnuFile)&Other\r\n\\Menu\r\n/Toolbar\r\n"
         "Item(2,Go)=Build\r\n\\Toolbar\r\n/Messages\r\n/Message err\r\nTitle=T\r\n/Text\r\nline 1\r\nline 2\r\n"
         "\\Text\r\n\\Message\r\n\\Messages\r\n\\GraphBuild3D\r\n"},
        {"graphnew", "/GraphNew\r\n0=New\r\n\\GraphNew\r\n/GraphNewSquare\r\n0=Square\r\n\\GraphNewSquare\r\n"},
        {"integrals", "/Integrals\r\n0=Integrals\r\n1=Formula\r\n\\Integrals\r\n"},
        {"converter", "/NumberConverter\r\n0=Converter\r\n\\NumberConverter\r\n"},
        {"statistic",
         "/Statistic\r\n0=Stat\r\n/Menu\r\nItem(a)=Menu a\r\n\\Menu\r\n/Toolbar\r\nItem(k,1)=Tip\r\n\\Toolbar\r\n"
         "\\Statistic\r\n/GraphPlot\r\n0=Plot\r\n\\GraphPlot\r\n/BuildTable\r\n0=Build\r\n\\BuildTable\r\n"},
        {"xml",
         "/XMLEditor\r\n0=Editor\r\n/Menu\r\nItem(mnuOpen)=Open\r\n\\Menu\r\n/Toolbar\r\nItem(Save)=Save it\r\n"
         "\\Toolbar\r\n\\XMLEditor\r\n/XMLVariables\r\n0=Var\r\n\\XMLVariables\r\n"},
        {"rest", "anything at all\r\n"},
    };
}

std::string Join(const std::map<std::string, std::string>& parts) {
    std::string out;
    // The order is spelled out because a std::map walks its keys alphabetically, which would put
    // buttons before header. The reader expects the sections in this sequence. A new piece in
    // Parts must be named here too, or it never reaches the file.
    for (const char* name : {"header", "buttons", "typenum", "others", "fractals", "trig", "graph3d", "graphnew",
                             "integrals", "converter", "statistic", "xml", "rest"})
        out += parts.at(name);
    return out;
}

// Gives each test a folder of its own process and takes it away afterwards, with whatever files
// the test left in it.
class LanguageFile : public ::testing::Test {
protected:
    LanguageFile() {
        // The process id keeps test programs running at the same time from overwriting each
        // other's t.lng.
        dir = std::filesystem::temp_directory_path() / ("mathtools-lang-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~LanguageFile() override { std::filesystem::remove_all(dir); }
    LanguageLoadResult Read(const std::string& text, LangAppMathTools& t) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it. Binary mode keeps the line ends exactly as the test
        // wrote them, and each call replaces the previous content.
        std::ofstream(dir / "t.lng", std::ios::binary) << text;
        return ReadLanguageFile(dir / "t.lng", t);
    }
    std::filesystem::path dir;
};

TEST(ShippedTables, ReadWholeWithTheWindowsTexts) {
    // The digit at the end of a field name is the item number it is compared with: converter6 is
    // checked against Item(6) of the number converter.
    struct Case {
        const char* file;
        const char* fractals1;
        const char* integrals1;
        const char* converter6;
    } cases[] = {
        {"english.lng", "Fractal builder", "Finding a definite integral", "Number to convert"},
        {"russian.lng", "Построитель фракталов", "Нахождение определенного интеграла", "Число для преобразования"},
    };
    for (const Case& c : cases) {
        // A new holder for each language, so that texts left from the English table cannot satisfy
        // the checks on the Russian one.
        LangAppMathTools t;
        EXPECT_EQ(ReadLanguageFile(kShipped / c.file, t), LanguageLoadResult::Loaded) << c.file;
        EXPECT_EQ(t.Fractals()->Item(1), c.fractals1);
        EXPECT_EQ(t.Fractals()->Count(), 10u);
        EXPECT_EQ(t.Integrals()->Item(1), c.integrals1);
        EXPECT_EQ(t.Integrals()->Count(), 15u);  // with the three angle units
        // The text must still contain its percent sign after reading.
        EXPECT_NE(t.Integrals()->Item(7).find('%'), std::string::npos);
        EXPECT_EQ(t.NumberConverter()->Item(6), c.converter6);
        EXPECT_EQ(t.NumberConverter()->Count(), 8u);
        EXPECT_EQ(t.Buttons()->Count(), 12u);  // the shipped list, items 0 to 11
        EXPECT_FALSE(t.xmlEditor()->Variables()->Item(1).empty());
    }
}

TEST_F(LanguageFile, EverySectionGoesToItsHolder) {
    LangAppMathTools t;
    // The last piece is free text that belongs to no section, and the table still counts as
    // loaded: the reader does not object to what follows the XMLVariables section. The assertion
    // ends the test here on failure, as the checks below would then compare half-filled holders.
    ASSERT_EQ(Read(Join(Parts()), t), LanguageLoadResult::Loaded);
    EXPECT_EQ(t.Buttons()->Item(3), "Apply");
    EXPECT_EQ(t.NumberType()->Item(1), "Number type");
    EXPECT_EQ(t.Fractals()->Item(2), "Type");
    EXPECT_EQ(t.Trigonometric()->Item(1), "Trig");
    EXPECT_EQ(t.Graphs()->Common()->Item(1), "G3");
    // The character after ")" is skipped; the first caption of a key wins.
    EXPECT_EQ(t.Graphs()->Menu()->Item("mnuFile"), "File");
    // Two lines with the key mnuFile leave one entry; the second, Other, is dropped and does not
    // stop the reading.
    EXPECT_EQ(t.Graphs()->Menu()->Count(), 1u);
    // This toolbar has a fixed number of places, 18, however few the file fills; here it fills
    // one. That is also why a line for place 19 is a format error in the next test.
    EXPECT_EQ(t.Graphs()->ToolBar()->Count(), 18u);
    // In this toolbar the brackets hold a place and a key, split at the comma: Item(2,Go)=Build
    // puts the key Go and the caption Build at place 2.
    EXPECT_EQ(t.Graphs()->ToolBar()->Item("Go", 2), "Build");
    EXPECT_EQ(t.Graphs()->ToolBar()->Key(2), "Go");
    // Asserted, because the next two lines go through the returned pointer.
    ASSERT_TRUE(t.Graphs()->Messages()->Item("err"));
    EXPECT_EQ(t.Graphs()->Messages()->Item("err")->Title(), "T");
    // The lines between /Text and \Text are joined with a line break between them and none after
    // the last.
    EXPECT_EQ(t.Graphs()->Messages()->Item("err")->TextMessage(), "line 1\r\nline 2");
    EXPECT_EQ(t.Graphs()->GraphNew()->Item(1), "New");
    EXPECT_EQ(t.Graphs()->GraphNewSquare()->Item(1), "Square");
    EXPECT_EQ(t.Integrals()->Item(2), "Formula");
    EXPECT_EQ(t.NumberConverter()->Item(1), "Converter");
    EXPECT_EQ(t.Statistic()->Main()->Item(1), "Stat");
    EXPECT_EQ(t.Statistic()->Menu()->Item("a"), "Menu a");
    // A keyed tool line keeps everything between the brackets as its key.
    EXPECT_EQ(t.Statistic()->ToolBar()->CaptionFromKey("k,1"), "Tip");
    EXPECT_EQ(t.Statistic()->GraphPlot()->Item(1), "Plot");
    EXPECT_EQ(t.Statistic()->BuilderTable()->Item(1), "Build");
    EXPECT_EQ(t.xmlEditor()->Current()->Item(1), "Editor");
    EXPECT_EQ(t.xmlEditor()->Menu()->Item("mnuOpen"), "Open");
    EXPECT_EQ(t.xmlEditor()->ToolBar()->CaptionFromKey("Save"), "Save it");
    EXPECT_EQ(t.xmlEditor()->Variables()->Item(1), "Var");
}

TEST_F(LanguageFile, LinesOutOfPlaceStopTheReading) {
    // Each row names the piece to replace, its new text and the result expected of the whole
    // table. The rows cover a missing header line, a section name in the wrong case, numbering
    // that starts at 1 or jumps from 0 to 2, an empty text, a blank line inside a section and a
    // section that never closes. Version 0.5 is accepted while 2 is refused, so an older number is
    // no obstacle.
    struct Case {
        const char* part;
        const char* text;
        LanguageLoadResult result;
    } cases[] = {
        {"header", "Tallix Language Table\r\nVersion=0.5\r\nEngCaption=E\r\nOutCaption=E\r\nHelpFile=h\r\n",
         LanguageLoadResult::Loaded},
        {"header", "Tallix Language Table\r\nVersion=2\r\nEngCaption=E\r\nOutCaption=E\r\nHelpFile=h\r\n",
         LanguageLoadResult::WrongVersion},
        {"header", "Tallix Language Table\r\nversion=1\r\nEngCaption=E\r\nOutCaption=E\r\nHelpFile=h\r\n",
         LanguageLoadResult::FormatError},
        {"header", "Tallix Language Tables\r\nVersion=1\r\n", LanguageLoadResult::NotLanguageFile},
        {"header", "Tallix Language Table\r\nVersion=1\r\nEngCaption=E\r\nHelpFile=h\r\n", LanguageLoadResult::FormatError},
        {"fractals", "/Fractals\r\n0=Fractals\r\n1=\r\n\\Fractals\r\n", LanguageLoadResult::FormatError},
        {"fractals", "/Fractals\r\n1=Fractals\r\n\\Fractals\r\n", LanguageLoadResult::FormatError},
        {"fractals", "/Fractals\r\n0=A\r\n2=B\r\n\\Fractals\r\n", LanguageLoadResult::FormatError},
        {"fractals", "/fractals\r\n0=A\r\n\\Fractals\r\n", LanguageLoadResult::FormatError},
        {"fractals", "/Fractals\r\n0=A\r\n\r\n\\Fractals\r\n", LanguageLoadResult::FormatError},
        {"others", "/Main\r\n0=x\r\n\\Main\r\n", LanguageLoadResult::FormatError},
        {"graph3d", "/GraphBuild3D\r\n/Menu\r\nItem(a)\r\n\\Menu\r\n", LanguageLoadResult::FormatError},
        {"graph3d", "/GraphBuild3D\r\n/Menu\r\nMenu(a)=b\r\n\\Menu\r\n", LanguageLoadResult::FormatError},
        {"graph3d", "/GraphBuild3D\r\n/Menu\r\n\\Menu\r\n/Toolbar\r\nItem(2)=x\r\n\\Toolbar\r\n",
         LanguageLoadResult::FormatError},
        {"graph3d", "/GraphBuild3D\r\n/Menu\r\n\\Menu\r\n/Toolbar\r\nItem(19,k)=x\r\n\\Toolbar\r\n",
         LanguageLoadResult::FormatError},
        {"graph3d", "/GraphBuild3D\r\n/Menu\r\n\\Menu\r\n/Toolbar\r\n\\Toolbar\r\n\\Messages\r\n\\GraphBuild3D\r\n",
         LanguageLoadResult::Loaded},
        {"xml", "/XMLEditor\r\n0=Editor\r\n", LanguageLoadResult::FormatError},
        {"rest", "", LanguageLoadResult::Loaded},
    };
    for (const Case& c : cases) {
        // A new copy for each row, so that one piece differs from the good table and the result
        // can be put down to it.
        auto parts = Parts();
        parts[c.part] = c.text;
        LangAppMathTools t;
        EXPECT_EQ(Read(Join(parts), t), c.result) << c.text;
    }
}

TEST_F(LanguageFile, TextsReadBeforeAStopStay) {
    auto parts = Parts();
    // The second line is numbered 5 where 1 is due. The reader has by then stored Integrals as
    // Item(1), and it stops at this line.
    parts["integrals"] = "/Integrals\r\n0=Integrals\r\n5=Formula\r\n\\Integrals\r\n";
    LangAppMathTools t;
    EXPECT_EQ(Read(Join(parts), t), LanguageLoadResult::FormatError);
    // Fractals comes before the integrals in the file, so it was complete when the reading
    // stopped.
    EXPECT_EQ(t.Fractals()->Item(1), "Fractals");
    EXPECT_EQ(t.Integrals()->Item(1), "Integrals");
    // Asking for an item that was never read gives an empty text.
    EXPECT_EQ(t.Integrals()->Item(2), "");
    // The converter section follows the integrals and was not reached, so its holder is still
    // empty.
    EXPECT_EQ(t.NumberConverter()->Count(), 0u);
}

TEST_F(LanguageFile, EachFailureIsToldInItsOwnBox) {
    auto settings = std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(dir, dir));
    // LoadLanguage is given a bare file name; this setting tells it the folder, here the test's
    // own, where t.lng is written.
    settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "",
                                dir.string());
    // The texts are compared letter for letter, spacing and wording included. The second row stops
    // after the version line and is still told as a wrong version, so the version is judged before
    // the rest of the header is looked for. The third has a good version but no further header
    // lines, which makes it a damaged table.
    struct Case {
        std::string text;
        std::string message, title;
    } cases[] = {
        {"Tallix Language\r\n", "This file ( " + (dir / "t.lng").string() + " )\r\ndon't language file",
         "Error loading file"},
        {"Tallix Language Table\r\nVersion=1.5\r\n", "Don't right version language table for Tallix Pro", "Error!"},
        {"Tallix Language Table\r\nVersion=1\r\n", "Language Table for Tallix Pro errors!!", "Errors!!"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "t.lng", std::ios::binary) << c.text;
        // The recorder is not passed to LoadLanguage, so it has to exist before the call to catch
        // the box. A new one for each row keeps the count at one.
        platform::MessageRecorder messages;
        LangAppMathTools t;
        LoadLanguage(*settings, "t.lng", t);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.message);
        EXPECT_EQ(messages.Messages()[0].title, c.title);
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    }
    // No file at all is told as a damaged one, and the start goes on.
    platform::MessageRecorder messages;
    LangAppMathTools t;
    LoadLanguage(*settings, "missing.lng", t);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Errors!!");
}

TEST(ClassDebugID, EveryHolderTakesTheNextSerial) {
    // Taking a serial also moves the counter on, so the expected values are relative to this one
    // and do not depend on what ran earlier. If it is 40, the two holders get 41 and 42 and the
    // last call gives 43. The order of the two declarations matters for that reason.
    const std::int32_t first = components::NextClassDebugID();
    components::StatisticLangItem statistic;
    xmlLangItem xml;
    EXPECT_EQ(statistic.ClassDebugID(), first + 1);
    EXPECT_EQ(xml.ClassDebugID(), first + 2);
    EXPECT_EQ(components::NextClassDebugID(), first + 3);
}

}  // namespace
