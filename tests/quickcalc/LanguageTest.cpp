/*
 * Checks the reader of language tables, first on small files put together here and then on the
 * shipped English and Russian ones. ReadLanguageFile fills a LangQuickCalc and returns how far it
 * got; LoadLanguage finds the file through the settings and reports failures as messages. The
 * small files are a common header plus the sections a test needs, written to one file in the
 * test's home folder. The shipped tables are compared with Frames(), so a change to a formula's
 * controls can require new texts in both.
 */
#include <fstream>

#include "QuickCalcEnvironment.h"
#include "components/quickcalc/formulas/FrameTable.h"
#include "components/quickcalc/lang/LangQuickCalc.h"

using namespace quickcalc;
using quickcalc_test::QuickCalcEnvironment;

namespace {

// All that comes before /QuickCalc. Alone it counts as damaged, so tests that expect success
// append sections. Numbers in the file start at 0, while Item counts from 1: 2=Apply is
// Buttons.Item(3).
const char* kHeader =
    "Tallix Language Table\r\nVersion=1\r\nEngCaption=Test\r\nOutCaption=Test\r\nHelpFile=help.html\r\n"
    "/Buttons\r\n0=OK\r\n1=Cancel\r\n2=Apply\r\n\\Buttons\r\n/TypeNum\r\n0=Normal\r\n\\TypeNum\r\n"
    "/Main\r\n0=x\r\n\\Main\r\n/Options\r\n0=y\r\n\\Options\r\n";

// Holds both ways to write a page caption, quotes and brackets, and an item with a third argument.
// A line after \\Pages starts again at 0, a second list for PiR follows the first, and one list
// has an unknown key.
const char* kSections =
    "/QuickCalc\r\n0=Window\r\n1=Go\r\n/Pages\r\n/Page \"Geometry\"\r\nItem(1,PiR)=Circle\r\n"
    "Item(2,Vectors,x)=Vectors\r\n\\Page\r\n/Page [Physics]\r\nItem(1,GravS)=Gravity\r\n\\Page\r\n\\Pages\r\n"
    "0=Late\r\n\\QuickCalc\r\n"
    "/Geometry\r\n0=g\r\n/Frames\r\n/Frame PiR\r\n0=Circle frame\r\n1=Radius:\r\n2=Kind:\r\n\\Frame\r\n"
    "/Frame PiR\r\n0=Second\r\n\\Frame\r\n/Frame NoSuchFormula\r\n0=n\r\n\\Frame\r\n\\Frames\r\n\\Geometry\r\n"
    "/Phisics\r\n/Frames\r\n/Frame GravS\r\n0=Gravity frame\r\n\\Frame\r\n\\Frames\r\n\\Phisics\r\n";

class LanguageFileTest : public QuickCalcEnvironment {
protected:
    // Uses the same name each time, so a later call replaces the earlier file.
    std::filesystem::path Write(const std::string& text) {
        const auto file = home / "test.lng";
        // Binary mode keeps the \\r\\n as written on all platforms. The stream is a temporary that
        // closes at the end of this statement, so the text is on disk before the reader opens the
        // file.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
};

}  // namespace

TEST_F(LanguageFileTest, ReadsTheSectionsOfTheCalculator) {
    LangQuickCalc lang;
    ASSERT_EQ(ReadLanguageFile(Write(std::string(kHeader) + kSections), lang), LanguageLoadResult::Loaded);
    EXPECT_EQ(lang.HelpFile, "help.html");
    EXPECT_EQ(lang.Buttons.Item(3), "Apply");
    EXPECT_EQ(lang.Main.Common()->Item(1), "Window");
    EXPECT_EQ(lang.Main.Common()->Item(2), "Go");
    // 0=Late does not replace 0=Window: the lines after the pages are added behind the two already
    // read.
    EXPECT_EQ(lang.Main.Common()->Item(3), "Late");
    ASSERT_EQ(lang.Main.Count(), 2u);
    EXPECT_EQ(lang.Main.Caption(1), "Geometry");
    EXPECT_EQ(lang.Main.Caption(2), "Physics");
    EXPECT_EQ(lang.Main.Item(1)->CaptionFromKey("PiR"), "Circle");
    EXPECT_EQ(lang.Main.Item(1)->CaptionFromKey("Vectors"), "Vectors");
    // The second list of a key is not added; a list of no formula is read all the same.
    ASSERT_EQ(lang.Geometric.Count(), 2u);
    // The first list for PiR stays; "Second" from the repeated one must not appear.
    EXPECT_EQ(lang.Geometric.Item(1)->Item(1), "Circle frame");
    EXPECT_EQ(lang.Geometric.Caption(2), "NoSuchFormula");
    EXPECT_EQ(lang.Geometric.Common()->Item(1), "g");
    ASSERT_EQ(lang.Phisics.Count(), 1u);
    EXPECT_EQ(lang.Phisics.Item(1)->Item(1), "Gravity frame");
}

TEST_F(LanguageFileTest, DeviationsStopTheReaderAndKeepWhatWasRead) {
    // After the header the rows break one rule each: the numbers of a list must not skip, a page
    // caption needs its quotes or brackets, and an item needs a comma between number and key.
    const struct {
        std::string text;
        LanguageLoadResult result;
    } cases[] = {
        {"Not a table\r\n", LanguageLoadResult::NotLanguageFile},
        {"Tallix Language Table\r\nVersion=2\r\n", LanguageLoadResult::WrongVersion},
        {"Tallix Language Table\r\nVersion=1\r\nEngCaptio=x\r\n", LanguageLoadResult::Damaged},
        {std::string(kHeader), LanguageLoadResult::Damaged},  // ends where /QuickCalc is due
        {std::string(kHeader) + "/QuickCalc\r\n0=Window\r\n2=Gap\r\n\\QuickCalc\r\n", LanguageLoadResult::Damaged},
        {std::string(kHeader) + "/QuickCalc\r\n0=Window\r\n/Pages\r\n/Page x\r\n\\Page\r\n", LanguageLoadResult::Damaged},
        {std::string(kHeader) + "/QuickCalc\r\n0=Window\r\n/Pages\r\n/Page \"P\"\r\nItem(PiR)=No comma\r\n",
         LanguageLoadResult::Damaged},
    };
    for (const auto& c : cases) {
        // A new object per row, so texts from the previous file cannot mix in.
        LangQuickCalc lang;
        EXPECT_EQ(ReadLanguageFile(Write(c.text), lang), c.result) << c.text;
    }
    LangQuickCalc lang;
    // Stops at the number 2 where 1 is due. The buttons and "Window" came before that point and
    // stay, and no page was reached.
    ReadLanguageFile(Write(std::string(kHeader) + "/QuickCalc\r\n0=Window\r\n2=Gap\r\n"), lang);
    EXPECT_EQ(lang.Buttons.Item(1), "OK");
    EXPECT_EQ(lang.Main.Common()->Item(1), "Window");
    EXPECT_EQ(lang.Main.Count(), 0u);
}

TEST_F(LanguageFileTest, ReaderMessagesAndAMissingFile) {
    Write("Not a table\r\n");
    // LoadLanguage gets a bare file name below, so this setting tells it the folder to look in.
    settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "",
                                home.string());
    LangQuickCalc lang;
    EXPECT_EQ(LoadLanguage(*settings, "test.lng", lang), LanguageLoadResult::NotLanguageFile);
    EXPECT_EQ(LoadLanguage(*settings, "missing.lng", lang), LanguageLoadResult::CannotOpen);
    Write(std::string(kHeader));
    EXPECT_EQ(LoadLanguage(*settings, "test.lng", lang), LanguageLoadResult::Damaged);
    Write("Tallix Language Table\r\nVersion=3\r\n");
    EXPECT_EQ(LoadLanguage(*settings, "test.lng", lang), LanguageLoadResult::WrongVersion);
    // One message per failed call, in the order of the calls; the second belongs to the missing
    // file. ASSERT protects the indexing that follows.
    ASSERT_EQ(messages.Messages().size(), 4u);
    EXPECT_EQ(messages.Messages()[0].title, "Error loading file");
    EXPECT_EQ(messages.Messages()[0].text, "This file ( " + (home / "test.lng").string() + " )\r\ndon't language file");
    EXPECT_EQ(messages.Messages()[2].text, "Language Table for Tallix Pro errors!!");
    EXPECT_EQ(messages.Messages()[2].title, "Errors!!");
    EXPECT_EQ(messages.Messages()[3].text, "Don't right version language table for Tallix Pro");
    EXPECT_EQ(messages.Messages()[3].title, "Error!");
}

// The shipped tables hold a text for every node, frame and list the window shows.
TEST_F(LanguageFileTest, ShippedTablesAreComplete) {
    for (const char* file : {"english.lng", "russian.lng"}) {
        LangQuickCalc lang;
        ASSERT_EQ(ReadLanguageFile(std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / file, lang),
                  LanguageLoadResult::Loaded)
            << file;
        EXPECT_GE(lang.Main.Common()->Count(), 10u) << file;
        ASSERT_EQ(lang.Main.Count(), 2u) << file;
        for (const auto& f : Frames()) {
            // The first page holds the items of the group "Geometric", the second those of the
            // other group. Their order in the file therefore matters.
            const auto& page = *lang.Main.Item(f.group == "Geometric" ? 1 : 2);
            EXPECT_FALSE(page.CaptionFromKey(f.key).empty()) << file << " " << f.key;
        }
        EXPECT_EQ(lang.Geometric.Count(), 28u) << file;
        for (long long i = 1; i <= static_cast<long long>(lang.Geometric.Count()); ++i) {
            const FrameDef* f = FrameOf(lang.Geometric.Caption(i));
            // FrameOf gives a null pointer for a key without a frame, and the next line reads
            // through it.
            ASSERT_TRUE(f) << file << " " << lang.Geometric.Caption(i);
            // One text more than the frame has targets, so a target added to a frame needs a
            // further text in both files.
            EXPECT_EQ(lang.Geometric.Item(i)->Count(), f->itemTargets.size() + 1) << file << " " << f->key;
        }
        ASSERT_EQ(lang.Phisics.Count(), 2u) << file;
        EXPECT_EQ(lang.Phisics.Item(1)->Count(), 10u) << file;
        // The lists' 46 items, then the names of the specific-heat rows 13 and 14.
        EXPECT_EQ(lang.Phisics.Item(2)->Count(), 48u) << file;
    }
    LangQuickCalc russian;
    ReadLanguageFile(std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / "russian.lng", russian);
    // Compared with literals of this source file, so the texts must come out of the reader in the
    // same encoding.
    EXPECT_EQ(russian.Geometric.Item(1)->Item(4), "Площадь круга");
    EXPECT_EQ(russian.Main.Common()->Item(4), "Результат вычисления записан в файле vectors.txt");
}
