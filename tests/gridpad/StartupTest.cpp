// Start-up settings and the language reader.
#include <gtest/gtest.h>

#include "GridPadHome.h"
#include "components/gridpad/app/Program.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <memory>

using gridpad::Program;

namespace {

// The recorder is in place before a test builds its Program, so whatever the start reports is
// caught and can be counted. Settings have to be stored with Set before Main runs, since that is
// when they are read.
class Startup : public gridpad_test::GridPadHome {
protected:
    void Set(const char* key, const char* name, const std::string& value) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, key, name, value);
    }
    platform::MessageRecorder messages;
};

TEST_F(Startup, AFirstStartHasEveryValueAtItsDefault) {
    Program p(settings);
    p.Main();
    EXPECT_EQ(p.State.CellSeparator, "");
    EXPECT_EQ(p.State.CurrentTypeNum, 0);
    EXPECT_FALSE(p.State.UseLoginFlag);
    EXPECT_EQ(p.State.SavedWidth, 0);
    EXPECT_EQ(p.State.SavedHeight, 0);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(p.DataBase().DatabaseFolder(), "");
}

TEST_F(Startup, SettingsAreReadAsTheirNumbers) {
    // The separator is stored as a character code in text form. Fractions are rounded, halves to
    // the even number: "59.5" gives 60, "<", and "58.5" gives 58, ":". Text that is no number and
    // a code as large as 1000 give no separator. The login is on for any number that does not
    // round to 0, so "0.5" is off and "-1" is on.
    const struct {
        std::string separator;
        std::string cell;
        std::string login;
        bool on;
    } cases[] = {
        {"9", "\t", "0", false}, {"44", ",", "", false}, {"59.5", "<", "0.5", false},
        {"58.5", ":", "1", true}, {"x", "", "-1", true}, {"1000", "", "1.5", true}, {"59", ";", "2", true},
    };
    for (const auto& c : cases) {
        Set(gridpad::kProKey, "TableSepparator", c.separator);
        Set(gridpad::kGridPadKey, "UseLogin", c.login);
        Set(gridpad::kGridPadKey, "WinX", "9600");
        // Text that is no number counts as 0, the same as a size never stored.
        Set(gridpad::kGridPadKey, "WinY", "abc");
        Set(gridpad::kProKey, "TypeNum", "2");
        // A new Program for each case, since the values reach State through its start.
        Program p(settings);
        p.Main();
        EXPECT_EQ(p.State.CellSeparator, c.cell) << c.separator;
        EXPECT_EQ(p.State.UseLoginFlag, c.on) << c.login;
        EXPECT_EQ(p.State.SavedWidth, 9600);
        EXPECT_EQ(p.State.SavedHeight, 0);
        EXPECT_EQ(p.State.CurrentTypeNum, 2);
    }
}

TEST_F(Startup, TableOptionsAreStoredForTheNextStart) {
    Program p(settings);
    p.Main();
    // An empty separator is refused as a whole: the login choice passed with it is not taken over
    // either.
    EXPECT_FALSE(p.StoreTableOptions("", true));
    EXPECT_FALSE(p.State.UseLoginFlag);
    ASSERT_TRUE(p.StoreTableOptions(",", true));
    EXPECT_EQ(p.State.CellSeparator, ",");
    // The comma is stored as its character code, 44, not as the character.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kProKey, "TableSepparator"), "44");
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kGridPadKey, "UseLogin"), "1");
    // The sign is several bytes in UTF-8 but is stored as the single-byte code 185, its place in
    // Windows-1251. The second Program below must turn that code back into the same text.
    ASSERT_TRUE(p.StoreTableOptions("№", false));
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kProKey, "TableSepparator"), "185");
    // A second Program on the same settings stands for the next start and shows that both options
    // were stored, not just kept in State.
    Program next(settings);
    next.Main();
    EXPECT_EQ(next.State.CellSeparator, "№");
    EXPECT_FALSE(next.State.UseLoginFlag);
}

TEST_F(Startup, ShippedTablesFillEveryDialogText) {
    for (const char* language : {"english.lng", "russian.lng"}) {
        // The language is chosen anew in each round and read by the start, so it must be set
        // before Main.
        Set("Software\\Tallix\\Settings\\Languages", "Default", language);
        Program p(settings);
        p.Main();
        EXPECT_TRUE(messages.Messages().empty()) << language;
        auto& t = *p.Language.Table();
        EXPECT_EQ(t.TableOptions()->Count(), 5u) << language;
        EXPECT_EQ(t.Login()->Count(), 3u);
        EXPECT_EQ(t.AddField()->Count(), 4u);
        EXPECT_GE(t.NewDataBase()->Count(), 6u);
        EXPECT_FALSE(p.Language.Buttons()->Item(2).empty());
        EXPECT_GT(p.Language.Statistic()->ClassDebugID(), 0);
    }
    // Set again although the loop ended on Russian, so the texts checked below do not depend on
    // the order of the languages above.
    Set("Software\\Tallix\\Settings\\Languages", "Default", "russian.lng");
    Program p(settings);
    p.Main();
    EXPECT_EQ(p.Language.Table()->TableOptions()->Item(5), "Настройки баз данных");
    EXPECT_EQ(p.Language.Table()->AddField()->Item(3), "Название столбца:");
}

// A damaged settings file is moved aside when the start reads it: the start tells so once, in
// the chosen language, naming the file and where it is now, and the next start says nothing.
TEST_F(Startup, ADamagedSettingsFileIsToldOnceWithWhereItWent) {
    const struct {
        const char* language;
        const char* title;
    } cases[] = {{"english.lng", "Settings reset"}, {"russian.lng", "Настройки сброшены"}};
    for (const auto& c : cases) {
        // The machine's language is the one left once the user's settings are gone.
        settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "Default",
                                    c.language);
        // Storing a value makes sure that the user's settings file exists, which the next check
        // needs before the file can be damaged.
        Set(gridpad::kProKey, "TableSepparator", "44");
        const std::filesystem::path hive = home / "HKEY_CURRENT_USER.reg";
        ASSERT_TRUE(std::filesystem::exists(hive));
        // Called for its side effect, with the result unused: a file moved aside earlier in this
        // process must not count towards the one message expected below.
        platform::SettingsStore::TakeMovedAside();
        Write(hive, "not a settings file\r\n[\r\n");
        // A new store on the same folder, since the fixture's own was made before the file was
        // damaged.
        auto fresh = std::make_shared<commonkit::Registries>(
            std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
        // A recorder of its own for this start, so the count covers nothing that was told before.
        platform::MessageRecorder told;
        Program p(fresh);
        p.Main();
        ASSERT_EQ(told.Messages().size(), 1u) << c.language;
        const platform::Message& m = told.Messages()[0];
        EXPECT_EQ(m.title, c.title);
        EXPECT_NE(m.text.find(hive.string()), std::string::npos) << m.text;
        std::string movedTo;
        // The end of the new file name is not known beforehand, so the folder is searched for the
        // fixed beginning. The message must contain the full path found here.
        for (const auto& e : std::filesystem::directory_iterator(home))
            if (e.path().filename().string().rfind("HKEY_CURRENT_USER.reg.damaged-", 0) == 0) movedTo = e.path().string();
        ASSERT_FALSE(movedTo.empty());
        EXPECT_NE(m.text.find(movedTo), std::string::npos) << m.text;
        EXPECT_EQ(p.State.CellSeparator, "");  // the settings start empty

        // The same settings are started a second time, with another recorder to show that the move
        // is not told again.
        platform::MessageRecorder again;
        Program next(fresh);
        next.Main();
        EXPECT_TRUE(again.Messages().empty()) << c.language;
        // Removed so that the search in the next case can find only that case's own file.
        std::filesystem::remove(movedTo);
    }
}

// A small language file in the suite's order; parts can be replaced to show the reader's rules.
struct LangFile {
    // The defaults form a file that loads, so a test replaces only the part whose rule it shows.
    std::string version = "Version=1";
    // Numbered entries start at 0 in the file but at 1 in the lists, so "1=..." becomes Item(2).
    // Only the first equals sign divides, which leaves "a=b" as the text.
    std::string common = "0=Tables\r\n1=a=b\r\n";
    // Holds a repeated key, whose first text wins, and an empty text, which is allowed here
    // although it is an error in a numbered entry.
    std::string menu = "Item(1)=File\r\nItem(1)=Again\r\nItem(2)=\r\n";
    std::string tools = "Item(Open)=Open*file\r\nItem(Save)=Save\r\n";
    // When false, Text() stops after TableOptions, and the sections that should follow are absent.
    bool end = true;
    std::string Text() const {
        std::string s = "Tallix Language Table\r\n" + version + "\r\nEngCaption=E\r\nOutCaption=O\r\nHelpFile=H\r\n";
        s += "/Buttons\r\n0=OK\r\n1=Cancel\r\n\\Buttons\r\n/TypeNum\r\n0=Type\r\n\\TypeNum\r\n";
        // QuickCalc is closed by Phisics; further down, Other is closed by NumberConverter and
        // XMLEditor by XMLVariables. The reader has to load these pairs as they stand, so do not
        // make the names match.
        s += "/QuickCalc\r\n0=x\r\n\\Phisics\r\n";
        for (const char* n : {"CalcMoreNum", "Fractions", "CalcFraction", "NewFraction", "SimpleNum"})
            s += std::string("/") + n + "\r\n0=x\r\n\\" + n + "\r\n";
        s += "/Table\r\n" + common + "/Menu\r\n" + menu + "\\Menu\r\n/Toolbar\r\n" + tools + "\\Toolbar\r\n\\Table\r\n";
        s += "/TableOptions\r\n0=Options\r\n\\TableOptions\r\n";
        if (!end) return s;
        for (const char* n : {"Tarifs", "EditTarifs", "AddTarif", "TransUnits"})
            s += std::string("/") + n + "\r\n\\" + n + "\r\n";
        s += "/Other\r\n\\NumberConverter\r\n";
        s += "/Statistic\r\n0=S\r\n/Menu\r\n\\Menu\r\n/Toolbar\r\nItem(k)=tip\r\n\\Toolbar\r\n\\Statistic\r\n";
        s += "/GraphPlot\r\n0=Plot\r\n\\GraphPlot\r\n/BuildTable\r\n0=Build\r\n\\BuildTable\r\n";
        s += "/XMLEditor\r\n\\XMLVariables\r\n";
        s += "/DBLogin\r\n0=Login\r\n\\DBLogin\r\n/NewDB\r\n0=New\r\n\\NewDB\r\n/AddField\r\n0=Add\r\n\\AddField\r\n";
        return s + "whatever follows is not read\r\n";
    }
};

class LanguageReader : public Startup {
protected:
    // The caller owns the texts and passes them in, so a test can look at what was filled even
    // when the result is an error.
    gridpad::LanguageLoadResult Read(const LangFile& f, gridpad::LangApp& texts) {
        Write(home / "t.lng", f.Text());
        return gridpad::ReadLanguageFile(home / "t.lng", texts);
    }
};

TEST_F(LanguageReader, ReadsEverySectionItNeeds) {
    gridpad::LangApp t;
    ASSERT_EQ(Read(LangFile{}, t), gridpad::LanguageLoadResult::Loaded);
    auto& table = *t.Table();
    EXPECT_EQ(table.Common()->Item(2), "a=b");
    EXPECT_EQ(table.Menu()->Item("1"), "File");  // a second entry with the key is ignored
    EXPECT_EQ(table.Menu()->Item("2"), "");
    // The toolbar is asked by key and position together, with positions from 1. For "Open*file"
    // the text ends at the star, which is kept.
    EXPECT_EQ(table.ToolBar()->Item("Open", 1), "Open*");
    EXPECT_EQ(table.ToolBar()->Item("Save", 2), "Save");
    // The file gives two tools, yet the count is 14: it tells the number of places, not of entries
    // read.
    EXPECT_EQ(table.ToolBar()->Count(), 14u);
    EXPECT_EQ(t.Statistic()->GraphPlot()->Item(1), "Plot");
    EXPECT_EQ(t.Statistic()->ToolBar()->CaptionFromKey("k"), "tip");
    EXPECT_EQ(table.AddField()->Item(1), "Add");
}

TEST_F(LanguageReader, VersionsAndBadLines) {
    // An empty version is accepted, while 1.5 is a wrong one. The format errors are a numbered
    // entry without text, numbering that starts at 1 instead of 0, and a table section that closes
    // before its menu.
    const struct {
        std::string version, common;
        gridpad::LanguageLoadResult result;
    } cases[] = {
        {"Version=", "0=a\r\n", gridpad::LanguageLoadResult::Loaded},
        {"Version=1.5", "0=a\r\n", gridpad::LanguageLoadResult::WrongVersion},
        {"Version=1", "0=\r\n", gridpad::LanguageLoadResult::FormatError},
        {"Version=1", "1=a\r\n", gridpad::LanguageLoadResult::FormatError},
        {"Version=1", "\\Table\r\n", gridpad::LanguageLoadResult::FormatError},
    };
    for (const auto& c : cases) {
        LangFile f;
        f.version = c.version;
        f.common = c.common;
        gridpad::LangApp t;
        EXPECT_EQ(Read(f, t), c.result) << c.version << " " << c.common;
    }
}

TEST_F(LanguageReader, FourteenToolsFitAndAFifteenthIsAnError) {
    LangFile f;
    // The two default tools are cleared first, as they would take places and the fourteenth would
    // no longer fit.
    f.tools.clear();
    for (int k = 1; k <= 14; ++k) f.tools += "Item(k" + std::to_string(k) + ")=t" + std::to_string(k) + "\r\n";
    gridpad::LangApp t;
    ASSERT_EQ(Read(f, t), gridpad::LanguageLoadResult::Loaded);
    EXPECT_EQ(t.Table()->ToolBar()->Item("k14", 14), "t14");
    f.tools += "Item(k15)=t15\r\n";
    // The second read gets texts of its own, so the places filled by the first cannot be what
    // makes it fail.
    gridpad::LangApp more;
    EXPECT_EQ(Read(f, more), gridpad::LanguageLoadResult::FormatError);
}

// An early end is an error, but nothing is undone: sections read before it keep their texts and
// later ones stay empty. A caller must therefore go by the result, not by whether texts are
// present.
TEST_F(LanguageReader, AFileThatStopsEarlyKeepsWhatWasRead) {
    LangFile f;
    f.end = false;
    gridpad::LangApp t;
    EXPECT_EQ(Read(f, t), gridpad::LanguageLoadResult::FormatError);
    EXPECT_EQ(t.Table()->Common()->Item(1), "Tables");
    EXPECT_EQ(t.Table()->TableOptions()->Item(1), "Options");
    EXPECT_EQ(t.Statistic()->GraphPlot()->Count(), 0u);
}

// A language file that does not exist is no reason to stop: Main returns normally after a single
// warning.
TEST_F(LanguageReader, LoadLanguageTellsEachFailureAndGoesOn) {
    Set("Software\\Tallix\\Settings\\Languages", "Default", "nosuch.lng");
    Program p(settings);
    p.Main();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Errors!!");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
}

}  // namespace
