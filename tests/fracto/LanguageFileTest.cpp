// fracto's reader of the suite's language file, on the shipped tables and on small variants.
#include "FractoHome.h"

#include "commonkit/lang/LanguageTable.h"
#include "components/fracto/calc/UnitKinds.h"
#include "components/fracto/lang/LoadLanguageTable.h"
#include "numcore/engine/UnitTables.h"

using namespace fracto;
using fracto_test::FractoHome;

namespace {

// A file every section of which is as short as fracto's reader allows.
std::vector<std::string> MinimalFile() {
    // Other tests address these lines by their index, counted from 0: 1 is the version, 4 the help
    // file, 7 the second button, 12 to 17 the /Main and /Phisics sections, 29 the toolbar item and
    // 32 the first menu item. A line added or removed here shifts all the later indexes in those
    // tests.
    return {"Tallix Language Table", "Version=1", "EngCaption=English", "OutCaption=English", "HelpFile=h",
            "/Buttons", "0=OK", "1=Cancel", "\\Buttons", "/TypeNum", "0=Number type", "\\TypeNum",
            "/Main", "0=other programs' texts", "\\Main", "/Phisics", "0=Physics", "\\Phisics",
            "/CalcMoreNum", "0=Set", "/Pages", "/Page \"One\"", "0=File", "\\Page", "\\Pages", "\\CalcMoreNum",
            "/Fractions", "0=Fractions", "/Toolbar", "Item(1,New)=New task", "\\Toolbar", "/Menu",
            "Item(0)=&File", "\\Menu", "\\Fractions", "/CalcFraction", "0=Wizard", "\\CalcFraction",
            "/NewFraction", "0=New", "\\NewFraction", "/SimpleNum", "0=Primes", "\\SimpleNum", "/Table",
            "anything", "\\Table", "/TableOptions", "0=Options", "\\TableOptions", "/Tarifs", "0=Tariffs",
            "/Menu", "Item(0)=&Tariff", "\\Menu", "\\Tarifs", "/EditTarifs", "0=Editor", "\\EditTarifs",
            "/AddTarif", "0=Tariff", "/Messages", "/Message Holyday", "Title=Date", "/Text", "one ", "two ",
            "three", "\\Text", "\\Message", "\\Messages", "\\AddTarif", "/TransUnits", "0=Units", "/Frames",
            "/Frame MASS", "0=Gram", "\\Frame", "/Frame MASS", "0=Other", "\\Frame", "/Frame LONG", "0=Metre",
            "1=Mile", "\\Frame", "\\Frames", "\\TransUnits", "lines after the last section are not read"};
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

class LanguageFile : public FractoHome {
protected:
    LanguageFailure Load(const std::vector<std::string>& lines) {
        // Starting from an empty LangApp makes the counts checked after a failed load come from
        // that load alone, not from the case before it.
        lang = LangApp();
        return ReadLanguageFile(Write("test.lng", Join(lines)), lang);
    }
    LangApp lang;
};

}  // namespace

TEST_F(LanguageFile, TheShippedTablesPassFractosReaderAndTallixpsReader) {
    // The matrices are indexed from 0 and the pages of unit names from 1, so kind k is compared
    // with page k + 1 below.
    const auto matrices = numcore::BuildUnitMatrices();
    for (const char* name : {"english.lng", "russian.lng"}) {
        LangApp app;
        const auto file = std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / name;
        ASSERT_EQ(ReadLanguageFile(file, app), LanguageFailure::None) << name;
        EXPECT_EQ(app.Buttons()->Item(3), name == std::string("english.lng") ? "Apply" : "Применить");
        ASSERT_EQ(app.CalcMore()->Count(), 4u) << name;
        EXPECT_EQ(app.CalcMore()->Item(1)->Count(), 16u) << name;
        EXPECT_EQ(app.TransUnitFrame()->Common()->Count(), 11u) << name;
        // One page of unit names per kind, as many as the engine converts between.
        ASSERT_EQ(app.TransUnitFrame()->Count(), kUnitKinds.size()) << name;
        for (std::size_t k = 0; k < kUnitKinds.size(); ++k) {
            EXPECT_EQ(app.TransUnitFrame()->Caption(static_cast<long long>(k + 1)), kUnitKinds[k]);
            EXPECT_EQ(app.TransUnitFrame()->Item(static_cast<long long>(k + 1))->Count(), matrices[k].Count)
                << name << " " << kUnitKinds[k];
        }

        commonkit::LanguageTable table(settings);
        // LanguageLoad is handed a bare file name, so the folder of the shipped tables is stored
        // under the Languages key before the call.
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                    file.parent_path().string());
        EXPECT_TRUE(table.LanguageLoad(name)) << name;
    }
    // Neither reader may have shown the user anything while loading the two shipped files.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LanguageFile, ReadsEverySectionOfAMinimalFile) {
    ASSERT_EQ(Load(MinimalFile()), LanguageFailure::None);
    EXPECT_EQ(lang.Buttons()->Item(2), "Cancel");
    EXPECT_EQ(lang.NumberType()->Item(1), "Number type");
    // The minimal file has no /RegMessages section, which leaves an empty list and is no error.
    EXPECT_EQ(lang.RegMessages()->Count(), 0u);
    EXPECT_EQ(lang.CalcMore()->Caption(1), "One");
    // A toolbar line carries slot and key, so Item(1,New) is found by "New" and 1, while a menu
    // line is found by the text in its brackets, here "0".
    EXPECT_EQ(lang.Fraction()->Toolbar()->Item("New", 1), "New task");
    EXPECT_EQ(lang.Fraction()->Menu()->Item("0"), "&File");
    EXPECT_EQ(lang.Fraction()->CalcFraction()->Item(1), "Wizard");
    EXPECT_EQ(lang.Table()->TableOptions()->Item(1), "Options");
    EXPECT_EQ(lang.Tarifs()->Menu()->Item("0"), "&Tariff");
    // Message lines run together; of two frames with one name only the first counts.
    ASSERT_TRUE(lang.AddTarifMessages()->Item("Holyday"));
    // The blanks between the words come from the ends of the lines "one " and "two ", so the
    // reader must neither trim text lines nor put a separator between them.
    EXPECT_EQ(lang.AddTarifMessages()->Item("Holyday")->TextMessage(), "one two three");
    EXPECT_EQ(lang.AddTarifMessages()->Item("Holyday")->Title(), "Date");
    // The file holds three frames, MASS twice and LONG once. The second MASS takes no number,
    // which makes LONG page 2.
    ASSERT_EQ(lang.TransUnitFrame()->Count(), 2u);
    EXPECT_EQ(lang.TransUnitFrame()->Item(1)->Item(1), "Gram");
    EXPECT_EQ(lang.TransUnitFrame()->Caption(2), "LONG");
}

TEST_F(LanguageFile, RegistrationTextsAreReadOnlyWhereTheyStand) {
    auto lines = MinimalFile();
    // Index 12 is the place right after \TypeNum and before /Main.
    lines.insert(lines.begin() + 12, {"/RegMessages", "0=Registered", "\\RegMessages"});
    ASSERT_EQ(Load(lines), LanguageFailure::None);
    EXPECT_EQ(lang.RegMessages()->Item(1), "Registered");
}

TEST_F(LanguageFile, DeviationsStopTheReadingAndKeepWhatWasRead) {
    const std::vector<std::string> minimal = MinimalFile();
    // Replaces a single line of the minimal file, so that each case differs from a readable file
    // in one place.
    const auto with = [](std::size_t at, const std::string& line) {
        auto l = MinimalFile();
        l[at] = line;
        return l;
    };
    const struct {
        std::vector<std::string> lines;
        LanguageFailure failure;
        std::size_t buttonsRead;
        const char* what;
    } cases[] = {
        {with(0, "Tallix Language Table "), LanguageFailure::NotLanguageFile, 0, "header with a trailing blank"},
        {with(1, "Version=2"), LanguageFailure::Version, 0, "a later version"},
        {with(1, "Version="), LanguageFailure::None, 2, "an empty version"},
        {with(1, "Version=0"), LanguageFailure::None, 2, "version 0"},
        {with(1, "Version =1"), LanguageFailure::Errors, 0, "a blank before the ="},
        {with(4, "Help=h"), LanguageFailure::Errors, 0, "a misspelt header line"},
        {with(7, "2=Cancel"), LanguageFailure::Errors, 1, "an index out of sequence"},
        {with(7, "1="), LanguageFailure::Errors, 1, "an empty text"},
        {with(10, "1=Number type"), LanguageFailure::Errors, 2, "a section that starts at 1"},
        {with(21, "/Pages \"One\""), LanguageFailure::Errors, 2, "a page line of another form"},
        {with(29, "Item(0,New)=New task"), LanguageFailure::Errors, 2, "a toolbar slot outside 1..9"},
        {with(29, "Item(1)=New task"), LanguageFailure::Errors, 2, "a toolbar line without a comma"},
        {with(32, "Menu(0)=&File"), LanguageFailure::Errors, 2, "a menu line without its head"},
        {{minimal.begin(), minimal.begin() + 40}, LanguageFailure::Errors, 2, "a file that ends early"},
        {with(12, ""), LanguageFailure::Errors, 2, "no programs' sections, no \\Phisics"},
    };
    for (const auto& c : cases) {
        auto lines = c.lines;
        if (std::string(c.what) == "no programs' sections, no \\Phisics")
            lines.erase(lines.begin() + 12, lines.begin() + 18);
        EXPECT_EQ(Load(lines), c.failure) << c.what;
        EXPECT_EQ(lang.Buttons()->Count(), c.buttonsRead) << c.what;
    }
    // Only the first = separates index and text, so later ones belong to the text.
    EXPECT_EQ(Load(with(7, "1=a=b")), LanguageFailure::None);
    EXPECT_EQ(lang.Buttons()->Item(2), "a=b");
    // A file that does not exist is reported in the same way as one with a wrong header.
    EXPECT_EQ(ReadLanguageFile(home / "missing.lng", lang), LanguageFailure::NotLanguageFile);
}

TEST_F(LanguageFile, StartUpTellsTheUserWhatWentWrong) {
    // Together with a name that has no file, these two cover the three failures a start-up can
    // meet: version 5 is not the accepted one, and the second file ends as soon as /Buttons is
    // opened.
    Write("bad.lng", "Tallix Language Table\r\nVersion=5\r\n");
    Write("broken.lng", "Tallix Language Table\r\nVersion=1\r\nEngCaption=\r\nOutCaption=\r\nHelpFile=\r\n/Buttons\r\n");
    // The folder is stored under HKEY_LOCAL_MACHINE here, whereas the test of the shipped tables
    // uses the same key under HKEY_CURRENT_USER.
    settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "",
                                home.string());
    const struct {
        const char* name;
        const char* text;
        const char* title;
    } cases[] = {
        {"missing.lng", "don't language file", "Error loading file"},
        {"bad.lng", "Don't right version language table for Tallix Pro", "Error!"},
        {"broken.lng", "Language Table for Tallix Pro errors!!", "Errors!!"},
    };
    for (const auto& c : cases) {
        // Without this the messages of earlier cases would still be counted, and the check for
        // exactly one message would fail from the second case on.
        messages.Clear();
        LangApp app;
        LoadLanguageTable(*settings, c.name, app);
        ASSERT_EQ(messages.Messages().size(), 1u) << c.name;
        EXPECT_NE(messages.Messages()[0].text.find(c.text), std::string::npos) << c.name;
        EXPECT_EQ(messages.Messages()[0].title, c.title) << c.name;
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
        // Only the message about a missing file is required to contain the file's name.
        if (std::string(c.name) == "missing.lng")
            EXPECT_NE(messages.Messages()[0].text.find(c.name), std::string::npos);
    }
}
