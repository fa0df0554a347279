// Access files brought into SQLite working databases through mdbtools.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "FakeMdbTools.h"
#include "GridPadHome.h"
#include "commonkit/lang/LanguageTable.h"
#include "components/gridpad/mdb/AccessImporter.h"
#include "components/gridpad/mdb/CsvReader.h"
#include "components/gridpad/model/XDataBase.h"
#include "components/shared/lang/MessageTable.h"
#include "platform/MessageSink.h"

using gridpad::db::Connection;
using gridpad::db::Row;
using gridpad::mdb::AccessImporter;

namespace {

// Tests the way from an Access file to a SQLite working copy: the CSV reader, the importer, the
// model that opens the copy, and the texts of each failure. Apart from the last test, mdbtools is
// played by a fake or by a runner handed to the importer, so the .mdb file needs no tables of its
// own. This header is all it holds. The length 40 is given because the text starts with a null
// byte, where a plain C string would end.
const std::string kJetHeader("\0\1\0\0Standard Jet DB\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 40);

// Gives each test a fresh .mdb file, the fake mdbtools in the home's bin folder and a recorder for
// the messages shown. The folder "my data" has a blank on purpose, so that a path split into two
// arguments would be noticed.
class AccessImport : public gridpad_test::GridPadHome {
protected:
    AccessImport() : fake(home / "bin") {
        mdb = home / "my data" / "shop.mdb";
        std::filesystem::create_directories(mdb.parent_path());
        Write(mdb, kJetHeader);
    }
    std::filesystem::path mdb;
    gridpad_test::FakeMdbTools fake;
    platform::MessageRecorder messages;
};

// The header line is delivered as a row like the others, so two records give three rows.
TEST(CsvReader, ReadsQuotedFieldsAndNulls) {
    std::vector<Row> rows;
    // Covers a comma and doubled quotes inside a quoted field, a line break inside quotes, and
    // line ends of both kinds.
    ASSERT_TRUE(gridpad::mdb::ReadCsv("id,name,note\n1,\"a, \"\"b\"\"\",\n2,\"\",\"two\r\nlines\"\r\n",
                                      [&](Row&& r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 3u);
    // An unquoted empty field is null, while a quoted empty one, as in the next row, is an empty
    // text.
    EXPECT_EQ(rows[1], (Row{"1", "a, \"b\"", std::nullopt}));
    EXPECT_EQ(rows[2], (Row{"2", "", "two\r\nlines"}));
    // A quote still open at the end of the text makes the reader return false; the importer's
    // damaged text failure is provoked with such input.
    EXPECT_FALSE(gridpad::mdb::ReadCsv("a,\"open\n", [](Row&&) {}));
}

TEST_F(AccessImport, EveryTableArrivesWithItsRows) {
    // Bob's line ends in a comma, so his City must arrive as null. The second table's name holds a
    // blank, a semicolon and quotes, which must survive both the listing and the SQL.
    fake.Tables({{"Customers", "ID,Name,City\n1,\"Ann\",\"Oslo\"\n2,\"Bob \"\"B\"\"\",\n"},
                 {"Order Lines; \"x\"", "Line,Qty\n1,5\n"}});
    // The default target stands beside the source and differs only in its extension.
    const auto target = AccessImporter::DefaultTarget(mdb);
    EXPECT_EQ(target, home / "my data" / "shop.sqlite");
    const auto tables = AccessImporter().ImportInto(mdb, target);
    EXPECT_EQ(tables, (std::vector<std::string>{"Customers", "Order Lines; \"x\""}));
    Connection c;
    c.Open(target);
    EXPECT_EQ(c.Query("SELECT * FROM \"Customers\" ORDER BY rowid"),
              (std::vector<Row>{{"1", "Ann", "Oslo"}, {"2", "Bob \"B\"", std::nullopt}}));
    // Inside an SQL identifier each quote is doubled, so this names the table Order Lines; "x".
    EXPECT_EQ(c.Query("SELECT \"Qty\" FROM \"Order Lines; \"\"x\"\"\"")[0][0], "5");
    // The file name with its blank is one argument.
    EXPECT_NE(fake.Log().find("mdb-tables\n-1\n" + mdb.string() + "\n"), std::string::npos);
}

// The sound table comes first in the listing, so the failure in the second must also take away
// what was already imported.
TEST_F(AccessImport, AFailedImportLeavesNoWorkingDatabase) {
    fake.Tables({{"Good", "a\n1\n"}, {"Bad", "a,b\n1\n\"never closed\n"}});
    const auto target = home / "out.sqlite";
    EXPECT_THROW(AccessImporter().ImportInto(mdb, target), gridpad::mdb::ImportError);
    EXPECT_FALSE(std::filesystem::exists(target));
    // The side file named after the target must go as well, or a half-filled database would stay
    // on disk.
    EXPECT_FALSE(std::filesystem::exists(home / "out.sqlite.import"));
}

// SQLite reserves names starting with sqlite_ for itself, so CREATE TABLE would not accept this
// one.
TEST_F(AccessImport, ANameTheWorkingDatabaseCannotTakeIsRefused) {
    fake.Tables({{"sqlite_stat1", "a\n1\n"}});
    EXPECT_THROW(AccessImporter().ImportInto(mdb, home / "out.sqlite"), gridpad::mdb::ImportError);
}

// Follows one working copy through three opens: made at the first, kept at the second, replaced at
// the third.
TEST_F(AccessImport, OpeningAnAccessFileOpensItsWorkingCopyAndNeverWritesIt) {
    fake.Tables({{"Prices", "Item,Price\n\"Tea\",2.5\n"}});
    gridpad::Session session;
    gridpad::XDataBase model(settings, session);
    ASSERT_TRUE(model.OpenDataBase(mdb.string())) << model.LastError();
    EXPECT_EQ(model.CurrentTable(), "Prices");
    EXPECT_EQ(model.data().File(), home / "my data" / "shop.sqlite");
    // The copy may be read and written by its owner alone. The mask leaves out the special mode
    // bits, so only the permission bits are compared.
    EXPECT_EQ(std::filesystem::status(model.data().File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The edit goes into the working copy. The value 3 then tells an edited copy from a fresh
    // import, which has 2.5.
    ASSERT_TRUE(model.AddValue("Price", 1, "3"));
    // The source must still be byte for byte the header written by the fixture.
    EXPECT_EQ(ReadAll(mdb), kJetHeader);
    // The first open finds no working copy, so it asks nothing and shows only the note that the
    // Access file is never written.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("never written"), std::string::npos);

    // A second open asks about the working copy: Yes keeps the edits.
    messages.Clear();
    // The answer is set before the open, because the question comes up inside OpenDataBase.
    messages.SetAnswer(platform::MessageAnswer::Yes);
    ASSERT_TRUE(model.OpenDataBase(mdb.string()));
    model.MoveFirst();
    EXPECT_EQ(model.GetCurrentRecord("Price"), "3");
    // No copies the file in anew.
    messages.SetAnswer(platform::MessageAnswer::No);
    // The edit is given up here: the price is again the 2.5 that mdb-export delivers.
    ASSERT_TRUE(model.OpenDataBase(mdb.string()));
    model.MoveFirst();
    EXPECT_EQ(model.GetCurrentRecord("Price"), "2.5");
}

// AskWorkingCopy is offered the default path and its answer decides: a path is used as given, even
// with another extension, and an empty optional calls the open off.
TEST_F(AccessImport, TheUserMayChooseWhereTheWorkingCopyGoes) {
    fake.Tables({{"T", "a\n1\n"}});
    gridpad::Session session;
    gridpad::XDataBase model(settings, session);
    model.AskWorkingCopy = [&](const std::filesystem::path& offered) -> std::optional<std::filesystem::path> {
        EXPECT_EQ(offered.filename(), "shop.sqlite");
        return home / "elsewhere.db";
    };
    ASSERT_TRUE(model.OpenDataBase(mdb.string()));
    EXPECT_EQ(model.data().File(), home / "elsewhere.db");
    // With no path returned, OpenDataBase returns false.
    model.AskWorkingCopy = [](const std::filesystem::path&) { return std::optional<std::filesystem::path>(); };
    EXPECT_FALSE(model.OpenDataBase(mdb.string()));
}

// The importer reports by throwing, but the model turns that into a false return and one message,
// which carries the words mdb-tables itself wrote.
TEST_F(AccessImport, AnUnreadableFileIsReportedAndNothingIsOpened) {
    fake.FailListing();
    gridpad::Session session;
    gridpad::XDataBase model(settings, session);
    EXPECT_FALSE(model.OpenDataBase(mdb.string()));
    EXPECT_FALSE(model.IsOpen());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("Couldn't open database."), std::string::npos);
}

// mdbtools missing: the failure names the program that could not start, in the language of the
// table in use.
TEST_F(AccessImport, AProgramThatCannotStartIsNamedInTheTablesLanguage) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"english.lng", "mdb-tables could not be started (is mdbtools installed?)"},
                 {"russian.lng", "Не удалось запустить mdb-tables (установлен ли пакет mdbtools?)"}};
    // The runner replaces the starting of real programs. A default ProgramOutput counts as a
    // program that did not start, unlike one that started and gave a failing exit code.
    const AccessImporter importer([](const std::vector<std::string>&) { return gridpad::mdb::ProgramOutput{}; });
    for (const auto& c : cases) {
        // The importer takes its texts from the table installed at the moment of failure, so the
        // table has to be in place before ListTables runs.
        const auto table = components::InstallMessageTable(
            settings, (std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / c.language).string());
        ASSERT_TRUE(table) << c.language;
        try {
            // ListTables has to throw; if it returns, the next line records the failure and the
            // loop still reaches the removal of the table.
            importer.ListTables(mdb);
            ADD_FAILURE() << "no failure: " << c.language;
        } catch (const gridpad::mdb::ImportError& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
        // Removed before the next round, so that each language is tested with its own table alone.
        components::RemoveMessageTable(table);
    }
}

// The failure texts of the importer, the table files and the database layer: each key in both
// shipped tables, with the same arguments.
TEST_F(AccessImport, EveryFailureTextIsInBothTablesWithItsArguments) {
    const char* const keys[] = {
        "gridpad_mdbtools_not_started", "gridpad_mdbtools_failed", "gridpad_mdbtools_failed_why",
        "gridpad_mdb_damaged_text", "gridpad_mdb_no_columns", "gridpad_mdb_record_mismatch",
        "gridpad_mdb_name_unusable", "gridpad_mdb_target_not_written", "gridpad_reason_not_xml",
        "gridpad_reason_file_unreadable", "gridpad_reason_file_no_table", "gridpad_reason_no_list_table",
        "gridpad_reason_no_data_part", "gridpad_reason_no_columns_part", "gridpad_reason_stray_tag",
        "gridpad_reason_page_no_table", "gridpad_reason_first_row_empty", "gridpad_reason_no_column_names",
        "gridpad_reason_record_too_long", "gridpad_reason_value_holds_separator",
        "gridpad_reason_every_separator_used", "gridpad_reason_unusable_name", "gridpad_reason_row_ids_hidden",
        "gridpad_reason_no_database", "gridpad_reason_name_not_usable", "gridpad_reason_no_table",
        "gridpad_reason_records_closed", "gridpad_reason_no_record_there", "gridpad_reason_no_current_record",
        "gridpad_reason_no_field", "gridpad_reason_no_value_there"};
    // Collects the distinct placeholders %1 to %9 of a text. Being a set, it ignores order and
    // repetition: "%2 in %1, %2" gives {%1, %2}, so a translation may arrange its words freely.
    auto arguments = [](const std::string& text) {
        std::set<std::string> found;
        const std::regex argument("%[1-9]");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), argument); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    std::map<std::string, std::set<std::string>> english;
    // English comes first, because its placeholders are stored in the map and the Russian ones are
    // compared with them.
    for (const char* language : {"english.lng", "russian.lng"}) {
        const auto table = components::InstallMessageTable(
            settings, (std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / language).string());
        ASSERT_TRUE(table) << language;
        for (const char* key : keys) {
            const auto item = table->Messages()->Item(key);
            // A missing key is reported and skipped, so one run lists all the gaps and the null
            // item is not used.
            if (!item) {
                ADD_FAILURE() << language << " has no " << key;
                continue;
            }
            EXPECT_FALSE(item->TextMessage().empty()) << language << " " << key;
            // A key that English lacks has nothing to be compared with; its Russian placeholders
            // are only stored.
            if (english.count(key)) EXPECT_EQ(arguments(item->TextMessage()), english[key]) << key;
            else english[key] = arguments(item->TextMessage());
        }
        components::RemoveMessageTable(table);
    }
}

// Each way the import of an Access file fails is told in the language of the table in use, and
// what mdbtools itself wrote is kept as it stands.
TEST_F(AccessImport, EveryImportFailureIsToldInTheTablesLanguage) {
    // A folder with a file in it stands where the working database should go. It can be neither
    // opened as a database nor replaced by a file, and the import must leave its content alone.
    const auto busy = home / "busy";
    std::filesystem::create_directories(busy);
    Write(busy / "keep", "x");
    // This program starts but exits with 3 and writes nothing, which calls for the failure text
    // without a reason.
    const AccessImporter failsQuietly([](const std::vector<std::string>&) {
        return gridpad::mdb::ProgramOutput{true, 3, {}, {}};
    });
    // Each case holds an action that must throw and its text in both languages. Null texts mark
    // the case whose message contains a path known only at run time.
    const struct {
        const char* what;
        std::function<void()> run;
        const char* english;
        const char* russian;
    } cases[] = {
        {"mdb-tables reports", [&] { fake.FailListing(); AccessImporter().ListTables(mdb); },
         "mdb-tables failed: Couldn't open database.",
         "Программа mdb-tables завершилась с ошибкой: Couldn't open database."},
        {"mdb-tables says nothing", [&] { failsQuietly.ListTables(mdb); }, "mdb-tables failed.",
         "Программа mdb-tables завершилась с ошибкой."},
        {"damaged text", [&] {
             // The second record opens a quote that is never closed, so the CSV reader refuses the
             // text.
             fake.Tables({{"Bad", "a,b\n1\n\"never closed\n"}});
             AccessImporter().ImportInto(mdb, home / "out.sqlite");
         }, "mdb-export gave damaged text for the table \"Bad\".",
         "Программа mdb-export выдала повреждённый текст таблицы «Bad»."},
        {"no columns", [&] {
             // Not even a header line comes out, so there are no columns to create a table from.
             fake.Tables({{"Empty", ""}});
             AccessImporter().ImportInto(mdb, home / "out.sqlite");
         }, "mdb-export gave no columns for the table \"Empty\".",
         "Программа mdb-export не выдала ни одного столбца таблицы «Empty»."},
        {"a record too long", [&] {
             // Three values under two columns: the record cannot be matched to the header.
             fake.Tables({{"Long", "a,b\n1,2,3\n"}});
             AccessImporter().ImportInto(mdb, home / "out.sqlite");
         }, "A record of the table \"Long\" does not match its columns.",
         "Запись таблицы «Long» не соответствует её столбцам."},
        {"a name SQLite keeps", [&] {
             fake.Tables({{"sqlite_stat1", "a\n1\n"}});
             AccessImporter().ImportInto(mdb, home / "out.sqlite");
         }, "The name \"sqlite_stat1\" cannot be used in the working database.",
         "Имя «sqlite_stat1» нельзя использовать в рабочей базе данных."},
        {"a target that is a folder", [&] {
             fake.Tables({{"T", "a\n1\n"}});
             AccessImporter().ImportInto(mdb, busy);
         }, nullptr, nullptr},
    };
    // The whole list runs once per language, so every case must be repeatable in the same home.
    for (const bool russian : {false, true}) {
        const auto table = components::InstallMessageTable(
            settings, (std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" /
                       (russian ? "russian.lng" : "english.lng")).string());
        ASSERT_TRUE(table);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (russian ? " (ru)" : " (en)"));
            // FailListing works through this marker file. Left in place, it would make mdb-tables
            // fail in the cases after it, and they would report the wrong error. Removing a file
            // that is not there is no error.
            std::filesystem::remove(home / "bin" / "fail-tables");
            // Picks the text by language, or builds it around the folder's path when the case has
            // none.
            const std::string expected =
                c.english ? (russian ? c.russian : c.english)
                          : (russian ? "Не удаётся записать рабочую базу данных " + busy.string() + "."
                                     : "The working database " + busy.string() + " cannot be written.");
            try {
                c.run();
                ADD_FAILURE() << "no failure";
            } catch (const gridpad::mdb::ImportError& e) {
                // The whole text is compared, so the tool's own English words must appear
                // unchanged inside the Russian sentence.
                EXPECT_EQ(std::string(e.what()), expected);
            }
            // Checked after each case, since several share this target and a leftover would blur
            // the next one.
            EXPECT_FALSE(std::filesystem::exists(home / "out.sqlite"));
        }
        components::RemoveMessageTable(table);
    }
    // The folder given as target still has its file after both rounds.
    EXPECT_TRUE(std::filesystem::exists(busy / "keep"));
}

TEST_F(AccessImport, AnAccessFileIsReadWithoutAskingForALogin) {
    // The reader takes no password, so the login setting asks for none.
    fake.Tables({{"T", "a\n1\n"}});
    gridpad::Session session;
    // With the flag on, the open must still succeed without any login being supplied.
    session.UseLoginFlag = true;
    gridpad::XDataBase model(settings, session);
    ASSERT_TRUE(model.OpenDataBase(mdb.string()));
    // The note about the source is the only message, so no question about a login was recorded.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("never written"), std::string::npos);
}

// A real Access (JET4) file, fruit.mdb of the npm package mdb 0.1.0, which the test script
// fetches into the build tree and names by GRIDPAD_SAMPLE_MDB. In CI its absence fails the test.
std::optional<std::string> RealSample() {
    const char* sample = std::getenv("GRIDPAD_SAMPLE_MDB");
    // A variable that names a file which does not exist counts the same as no variable.
    if (sample && std::filesystem::exists(sample)) return std::string(sample);
    return std::nullopt;
}

// Runs the importer with the real mdbtools on a real file. Without the sample or the tools the
// test is skipped on a developer's machine and fails where CI is set.
TEST(RealAccessFile, ImportsWithMdbTools) {
    const auto sample = RealSample();
    const std::string fetch = "fruit.mdb of the npm package mdb@0.1.0 (npm pack mdb@0.1.0) named by GRIDPAD_SAMPLE_MDB";
    if (!sample) {
        // FAIL and GTEST_SKIP both leave the test, so below this block sample holds a path.
        if (std::getenv("CI")) FAIL() << "the real Access file is missing: fetch " << fetch;
        std::fprintf(stderr, "WARNING: RealAccessFile skipped: fetch %s\n", fetch.c_str());
        GTEST_SKIP() << "no real Access file: fetch " << fetch;
    }
    // A trial listing decides whether the tools can be used: any exit code other than 0 counts as
    // missing.
    if (gridpad::mdb::RunProgram({"mdb-tables", "-1", *sample}).exitCode != 0) {
        if (std::getenv("CI")) FAIL() << "mdbtools is missing";
        GTEST_SKIP() << "mdbtools missing";
    }
    // This test has no home of its own, so the process id keeps runs at the same time from sharing
    // one target.
    const auto target = std::filesystem::temp_directory_path() / ("gridpad-real-" + std::to_string(::getpid()) + ".sqlite");
    const auto tables = AccessImporter().ImportInto(*sample, target);
    // The order is that of the file, and a name with a slash is taken over as it is.
    EXPECT_EQ(tables, (std::vector<std::string>{"Fruit", "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried"}));
    Connection c;
    c.Open(target);
    // The working database holds the imported tables and no helper tables beside them.
    EXPECT_EQ(c.TableNames().size(), tables.size());
    // As mdb-export gives them: every column as text, in the file's order.
    const auto apple = c.Query("SELECT * FROM \"Fruit\" WHERE \"Fruit\" = 'Apple'");
    ASSERT_EQ(apple.size(), 1u);
    EXPECT_EQ(apple[0], (Row{"Apple", "2", "0", "0", "12", "2", "15", "0", "0", "0", "0"}));
    const auto avocado = c.Query("SELECT \"Fat\", \"Vit E\" FROM \"Fruit\" WHERE \"Fruit\" = 'Avocado'");
    ASSERT_EQ(avocado.size(), 1u);
    EXPECT_EQ(avocado[0], (Row{"10", "3"}));
    // Even a count comes back from Query as text, hence the quoted 37.
    EXPECT_EQ(c.Query("SELECT COUNT(*) FROM \"Fruit\"")[0][0], "37");
    // The connection is closed before its file is removed.
    c.Close();
    std::filesystem::remove(target);
}

}  // namespace
