// The tariff store in the machine hive, the tariff file, and the changes the tariff windows
// make through the shared tariff list.
#include "FractoHome.h"

#include "components/fracto/tariffs/TarifBook.h"
#include "components/fracto/tariffs/TarifFile.h"
#include "platform/TextCodec.h"

#include <sys/wait.h>

#include <set>

using namespace fracto;
using commonkit::HKEY_LOCAL_MACHINE;

namespace {

// Checks three layers that handle telephone tariffs: the store that keeps them in the settings
// hive, the book that holds the list in memory and writes changes through to the store, and the
// text file a tariff is exported to. In the hive, "Past" under kKey holds a count, the values "1",
// "2" and so on hold the names, and each name has a subkey with its hours and days. The tests act
// through store or book and then read the raw values back, so they pin the layout itself. Tests
// that need an empty list write "Past" as "0" before loading, which hides the shipped tariffs.
constexpr const char* kKey = "Software\\Tallix\\Pro\\Tarifs";

class TariffStore : public fracto_test::FractoHome {
protected:
    std::string Get(const std::string& key, const std::string& name) {
        return settings->GetSettingString(HKEY_LOCAL_MACHINE, key, name, "<none>");
    }
    // Each band is given as begin hour, end hour and price. Bands are added with no check for
    // equals, so a test can build a tariff that TarifBook::Add has to refuse.
    std::shared_ptr<TarifItem> Named(const char* name, std::initializer_list<std::array<const char*, 3>> week = {}) {
        auto t = std::make_shared<TarifItem>();
        t->NameOf(name);
        for (auto& b : week) t->AddWeekHour(MakeBand(b[0], b[1], b[2]));
        return t;
    }
    // A store whose data folder cannot be made: every write fails, reads see the shipped hive.
    std::shared_ptr<commonkit::Registries> Unwritable() {
        // An ordinary file stands where the path needs a folder, so home/blocker/data cannot be
        // created below it.
        Write("blocker", "");
        return std::make_shared<commonkit::Registries>(
            std::make_shared<platform::SettingsStore>(home / "blocker" / "data", TALLIX_SOURCE_RESOURCES));
    }
};

}  // namespace

TEST_F(TariffStore, TheShippedExampleTariffPricesAFirstCall) {
    TarifBook book(*settings);
    ASSERT_TRUE(book.Load());
    ASSERT_GE(book.AllTarifs.Count(), 1u);
    ASSERT_NE(book.Current(), nullptr);
    // "Default" holds the current tariff's name and not its position.
    EXPECT_EQ(book.Current()->NameOf(), Get(kKey, "Default"));
    EXPECT_GT(book.Current()->WeekHourCount(), 0u);
}

TEST_F(TariffStore, BandsAndDatesAreStoredInTheLayout) {
    // An empty count is no number; EnsureCount has to turn it into "0" before anything is
    // appended.
    settings->SaveSettingString(HKEY_LOCAL_MACHINE, kKey, "Past", "");
    TarifStore store(*settings);
    ASSERT_TRUE(store.EnsureCount());
    EXPECT_EQ(Get(kKey, "Past"), "0");
    // The first two bands cover the same hours at prices 1 and 2, to show what the layout does
    // with equal bands.
    auto t = Named("Home", {{"8", "20", "1"}, {"8", "20", "2"}, {"20", "8", "0.5"}});
    t->AddHolyDay("07.01.");
    t->AddHolyDay("");
    // Saving the times and listing the name are separate steps: SaveTarifTimes fills the tree
    // below the name, and Append enters the name in the numbered list.
    ASSERT_TRUE(store.SaveTarifTimes(*t, "Home"));
    ASSERT_TRUE(store.Append("Home"));
    const std::string week = std::string(kKey) + "\\Home\\WeekDay\\Times";
    // The count is of bands, not of distinct hours: 8-20 is counted twice although both entries
    // lead to one price key.
    EXPECT_EQ(Get(week, "Past"), "3");
    EXPECT_EQ(Get(week, "1") + " " + Get(week, "3"), "8-20 20-8");
    // Equal bands share one price key; the one written last wins.
    EXPECT_EQ(Get(week + "\\8-20", "Cena"), "2");
    EXPECT_EQ(Get(std::string(kKey) + "\\Home\\RestDay\\Times", "Past"), "0");
    const std::string days = std::string(kKey) + "\\Home\\HolyDay\\Days";
    EXPECT_EQ(Get(days, "Past") + "|" + Get(days, "1") + "|" + Get(days, "2"), "2|07.01.|");
    const auto back = store.Read("Home");
    ASSERT_EQ(back->WeekHourCount(), 3u);
    // Band 1 went in at price 1 and comes back at 2, because its price is read from the key it
    // shares with band 2.
    EXPECT_EQ(back->WeekHourItem(1)->Cena(), "2");
    EXPECT_EQ(back->WeekHourItem(3)->BeginTime() + "/" + back->WeekHourItem(3)->EndsTime(), "20/8");
    EXPECT_EQ(back->HolyDayCount(), 2u);
}

TEST_F(TariffStore, DeletingMovesTheLaterNamesDownAndTakesTheTreeAway) {
    settings->SaveSettingString(HKEY_LOCAL_MACHINE, kKey, "Past", "0");
    TarifBook book(*settings);
    book.Load();
    for (const char* n : {"A", "B", "C"}) ASSERT_EQ(book.Add(Named(n, {{"0", "24", "1"}})), TarifChange::Done);
    // C is made current while it is third, so the deletion of B below has to carry the choice
    // along to its new position.
    ASSERT_EQ(book.SetCurrent(3), TarifChange::Done);
    ASSERT_EQ(book.Delete(2), TarifChange::Done);
    // Read together: count 2, A at 1, C moved from 3 to 2, and the old value "3" removed so that
    // no stale name is left past the count.
    EXPECT_EQ(Get(kKey, "Past") + Get(kKey, "1") + Get(kKey, "2") + Get(kKey, "3"), "2AC<none>");
    EXPECT_TRUE(settings->GetAllKeys(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\B").empty());
    // The times lay two levels below B, so this fails if only the top key were removed.
    EXPECT_EQ(Get(std::string(kKey) + "\\B\\WeekDay\\Times", "Past"), "<none>");
    // The current tariff is still C, now at position 2; deleting it leaves none.
    EXPECT_EQ(book.CalcTarifIndex(), 2u);
    EXPECT_EQ(book.Current()->NameOf(), "C");
    ASSERT_EQ(book.Delete(2), TarifChange::Done);
    EXPECT_EQ(book.Current(), nullptr);
    ASSERT_EQ(book.Delete(1), TarifChange::Done);
    EXPECT_EQ(Get(kKey, "Past") + Get(kKey, "1"), "0<none>");
}

TEST_F(TariffStore, NamesAndBandsThatWouldCollideAreRefused) {
    settings->SaveSettingString(HKEY_LOCAL_MACHINE, kKey, "Past", "0");
    TarifBook book(*settings);
    book.Load();
    // The name is stored without the blanks around it, and the cases below are compared with the
    // trimmed "Night".
    ASSERT_EQ(book.Add(Named("  Night  ", {{"22", "6", "1"}})), TarifChange::Done);
    EXPECT_EQ(book.AllTarifs.Item(1)->NameOf(), "Night");
    // With "Night" in the list, "night" is a duplicate because letter case is ignored. Names that
    // are empty or only blanks are bad, as are those with a slash or backslash; the backslash also
    // separates keys in the hive paths. "Day" is free.
    const struct {
        const char* name;
        TarifChange change;
    } names[] = {{"night", TarifChange::DuplicateName}, {"", TarifChange::BadName}, {"   ", TarifChange::BadName},
                 {"a\\b", TarifChange::BadName},        {"../x", TarifChange::BadName}, {"Day", TarifChange::Done}};
    for (const auto& c : names) {
        std::string name;
        EXPECT_EQ(book.CheckName(c.name, name), c.change) << c.name;
    }
    // 08-20.0 counts as the same band as 8-20: hours are compared by value, not by spelling, and a
    // different price does not make them distinct.
    EXPECT_EQ(book.Add(Named("Day", {{"8", "20", "1"}, {"08", "20.0", "2"}})), TarifChange::DuplicateBand);
    EXPECT_EQ(book.Add(Named("a/b")), TarifChange::BadName);
    // The refused adds left both sides alone: one tariff in memory and a count of 1 in the hive.
    EXPECT_EQ(book.AllTarifs.Count(), 1u);
    EXPECT_EQ(Get(kKey, "Past"), "1");
}

TEST_F(TariffStore, StoreWriteFailuresAreReported) {
    auto blocked = Unwritable();
    TarifBook book(*blocked);
    book.Load();
    // Taken after Load, since the shipped tariffs are readable here and the list need not be
    // empty.
    const std::size_t before = book.AllTarifs.Count();
    EXPECT_EQ(book.Add(Named("New", {{"0", "24", "1"}})), TarifChange::StoreFailed);
    // A tariff that could not be stored must not stay in the shared list, or the windows would
    // show one that is gone at the next start.
    EXPECT_EQ(book.AllTarifs.Count(), before);
    EXPECT_EQ(book.SetCurrent(0), TarifChange::StoreFailed);
}

TEST_F(TariffStore, AnExportedTariffReadsBackTheSame) {
    auto t = Named("Office", {{"8", "20", "1.5"}, {"20", "8", "0.5"}});
    t->AddRestHour(MakeBand("0", "24", "0.3"));
    t->AddHolyDay("01.01.");
    t->AddHolyDay("");
    const std::string text = TarifFileText(*t, "Office");
    // An empty section such as /HolyDay is still written with its opening and closing lines. The
    // empty holiday becomes the blank line before \HolyDays, so blank lines carry meaning in that
    // section.
    EXPECT_EQ(text,
              "Tallix Script Settings\r\nTarif Savers\r\nName=Office\r\n/WeekDay\r\n8-20=1.5\r\n20-8=0.5\r\n"
              "\\WeekDay\r\n/RestDay\r\n0-24=0.3\r\n\\RestDay\r\n/HolyDay\r\n\\HolyDay\r\n/HolyDays\r\n01.01.\r\n\r\n"
              "\\HolyDays\r\n");
    const TarifFileRead read = ReadTarifFile(platform::SplitLines(text));
    ASSERT_EQ(read.Fault, TarifFileFault::None);
    // Exporting the tariff just read and comparing the text covers the name, bands, prices and
    // days in one step.
    EXPECT_EQ(TarifFileText(*read.Tarif, read.Tarif->NameOf()), text);
}

TEST_F(TariffStore, TariffFilesAreCheckedLineByLine) {
    const std::string good =
        "Tallix Script Settings\r\nTarif Savers\r\nName=X\r\n/WeekDay\r\n8-20=1.5 EUR\r\n\\WeekDay\r\n/RestDay\r\n"
        "\\RestDay\r\n/HolyDay\r\n\\HolyDay\r\n/HolyDays\r\n\\HolyDays\r\n";
    // Changes the first occurrence only, and the text must occur: otherwise find returns npos and
    // replace throws. "/RestDay" meets the opening line, as the closing one starts with a
    // backslash.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Fixed lines must match exactly: one trailing blank in the first line makes the file no
    // settings file, and a changed letter case in a section name breaks the structure. The last
    // two cases cut the file off before a closing line.
    const struct {
        std::string text;
        TarifFileFault fault;
    } cases[] = {
        {good, TarifFileFault::None},
        {"", TarifFileFault::NotSettings},
        {replaced("Tallix Script Settings", "Tallix Script Settings "), TarifFileFault::NotSettings},
        {replaced("Tarif Savers", "Fraction Savers"), TarifFileFault::Structure},
        {replaced("Name=X", "Nam=X"), TarifFileFault::Structure},
        {replaced("/RestDay", "/Restday"), TarifFileFault::Structure},
        {replaced("/HolyDays", "/Holydays"), TarifFileFault::Structure},
        {good.substr(0, good.find("\\WeekDay")), TarifFileFault::Structure},
        {good.substr(0, good.find("\\HolyDays")), TarifFileFault::Structure},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTarifFile(platform::SplitLines(c.text)).Fault, c.fault) << c.text;
    const auto read = ReadTarifFile(platform::SplitLines(good));
    // The file says "1.5 EUR"; the currency after the number is dropped from the price.
    EXPECT_EQ(read.Tarif->WeekHourItem(1)->Cena(), "1.5");

    // Band hours: empty (as the band dialog stores an unset hour) or a number from -1 to 24; any
    // other refuses the file, naming the line.
    const struct {
        const char* band;
        bool read;
    } hours[] = {
        {"8-20=1.5", true}, {"-=1.5", true},       {"0-24=1", true},     {"-1-3=1", false},  {"23.5-0=1", true},
        {"x-20=1.5", false}, {"NaN-20=1", false},  {"8-nan=1", false},   {"8-25=1", false},  {"8-1E9=1", false},
        {"8-99999999999=1", false}, {"inf-2=1", false}, {"8-20x=1", false}, {"24.01-2=1", false},
    };
    for (const auto& h : hours) {
        const auto r = ReadTarifFile(platform::SplitLines(replaced("8-20=1.5 EUR", h.band)));
        EXPECT_EQ(r.Fault, h.read ? TarifFileFault::None : TarifFileFault::Structure) << h.band;
        // Lines count from 1, and the band is the fifth, after two header lines, the name and
        // /WeekDay. Zero means that no line was at fault.
        EXPECT_EQ(r.BadLine, h.read ? 0u : 5u) << h.band;
        EXPECT_EQ(r.BadText, h.read ? "" : h.band) << h.band;
    }
}

TEST_F(TariffStore, NamesWithBracketsAndQuotesComeBackFromTheHiveFile) {
    // The name is used both as a value in the list and as part of key paths, so its quotes,
    // brackets and equals sign have to survive in both places.
    const std::string name = "Tom's \"[best]\" = 1";
    TarifStore store(*settings);
    ASSERT_TRUE(store.SaveTarifTimes(*Named(name.c_str(), {{"8", "20", "1"}}), name));
    ASSERT_TRUE(store.Append(name));
    // A store of its own reads the file afresh.
    commonkit::Registries again(std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
    TarifStore reread(again);
    // The appended name is last, so asking at Count() finds it however many tariffs are shipped.
    EXPECT_EQ(reread.Name(reread.Count()), name);
    EXPECT_EQ(reread.Read(name)->WeekHourCount(), 1u);
}

// Two editors adding at once: every add the store acknowledged is listed once, and the count
// is the number listed.
TEST_F(TariffStore, TwoWritersAtOnceLoseNoAcknowledgedAdd) {
    // Each child reports its number of adds as its exit status, which holds 0 to 255, so this must
    // stay below 256.
    constexpr int kAdds = 40;
    const auto listedNames = [&] {
        TarifStore store(*settings);
        // A multiset keeps a name that is listed twice; a plain set would hide it.
        std::multiset<std::string> names;
        for (std::size_t p = 1; p <= store.Count(); ++p) names.insert(store.Name(p));
        return names;
    };
    const std::multiset<std::string> before = listedNames();
    std::set<std::string> expected(before.begin(), before.end());
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child opens its own settings over the same folder, so the two writers meet only in
        // the files. It leaves through _exit, which skips the cleanup of the test process it was
        // copied from.
        if (writers[w] == 0) {
            commonkit::Registries own(std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
            TarifStore store(own);
            int acknowledged = 0;
            // Append returns whether the add was stored, so the sum counts the acknowledged ones.
            // The names are A0 to A39 and B0 to B39, with none in common.
            for (int i = 0; i < kAdds; ++i) acknowledged += store.Append(std::string(1, char('A' + w)) + std::to_string(i));
            ::_exit(acknowledged);
        }
    }
    for (int w = 0; w < 2; ++w) {
        int status = 0;
        ASSERT_EQ(::waitpid(writers[w], &status, 0), writers[w]);
        // A child killed by a signal has no exit status to read, so this comes before WEXITSTATUS.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), kAdds);
        for (int i = 0; i < WEXITSTATUS(status); ++i) expected.insert(std::string(1, char('A' + w)) + std::to_string(i));
    }
    const std::multiset<std::string> listed = listedNames();
    // The sets differ if a name was lost; the sizes below differ if one is listed twice, say A5 at
    // two positions.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    EXPECT_EQ(listed.size(), expected.size());
}

// Rename and delete find their tariff where another editor's change has moved it.
TEST_F(TariffStore, RenameAndDeleteFollowATariffAnotherEditorMoved) {
    settings->SaveSettingString(HKEY_LOCAL_MACHINE, kKey, "Past", "0");
    TarifStore store(*settings);
    for (const char* n : {"X", "Y", "Z"}) ASSERT_TRUE(store.Append(n));
    ASSERT_TRUE(store.Delete(1, "X"));   // the other editor
    // After X is gone, Z is at 2, so position 3 is out of date and the entry is found by its name.
    ASSERT_TRUE(store.Replace(3, "Z", "W"));  // this editor still sees Z third
    // Position 2 now holds W. Going by position alone would delete it; Y is found at 1, and W
    // moves up to take its place.
    ASSERT_TRUE(store.Delete(2, "Y"));
    EXPECT_EQ(Get(kKey, "Past"), "1");
    EXPECT_EQ(Get(kKey, "1"), "W");
    // Position 1 exists but holds W, so a name that is not listed makes the call fail and deletes
    // nothing.
    EXPECT_FALSE(store.Delete(1, "Y"));  // gone already
    EXPECT_EQ(Get(kKey, "2"), "<none>");
}
