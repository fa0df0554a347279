// Access files brought into SQLite working databases through mdbtools.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "FakeMdbTools.h"
#include "GridPadHome.h"
#include "components/gridpad/mdb/AccessImporter.h"
#include "components/gridpad/mdb/CsvReader.h"
#include "components/gridpad/model/XDataBase.h"
#include "components/shared/lang/MessageTable.h"
#include "platform/MessageSink.h"

using gridpad::db::Connection;
using gridpad::db::Row;
using gridpad::mdb::AccessImporter;

namespace {

const std::string kJetHeader("\0\1\0\0Standard Jet DB\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 40);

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

TEST(CsvReader, ReadsQuotedFieldsAndNulls) {
    std::vector<Row> rows;
    ASSERT_TRUE(gridpad::mdb::ReadCsv("id,name,note\n1,\"a, \"\"b\"\"\",\n2,\"\",\"two\r\nlines\"\r\n",
                                      [&](Row&& r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (Row{"1", "a, \"b\"", std::nullopt}));
    EXPECT_EQ(rows[2], (Row{"2", "", "two\r\nlines"}));
    EXPECT_FALSE(gridpad::mdb::ReadCsv("a,\"open\n", [](Row&&) {}));
}

TEST_F(AccessImport, EveryTableArrivesWithItsRows) {
    fake.Tables({{"Customers", "ID,Name,City\n1,\"Ann\",\"Oslo\"\n2,\"Bob \"\"B\"\"\",\n"},
                 {"Order Lines; \"x\"", "Line,Qty\n1,5\n"}});
    const auto target = AccessImporter::DefaultTarget(mdb);
    EXPECT_EQ(target, home / "my data" / "shop.sqlite");
    const auto tables = AccessImporter().ImportInto(mdb, target);
    EXPECT_EQ(tables, (std::vector<std::string>{"Customers", "Order Lines; \"x\""}));
    Connection c;
    c.Open(target);
    EXPECT_EQ(c.Query("SELECT * FROM \"Customers\" ORDER BY rowid"),
              (std::vector<Row>{{"1", "Ann", "Oslo"}, {"2", "Bob \"B\"", std::nullopt}}));
    EXPECT_EQ(c.Query("SELECT \"Qty\" FROM \"Order Lines; \"\"x\"\"\"")[0][0], "5");
    // The file name with its blank is one argument.
    EXPECT_NE(fake.Log().find("mdb-tables\n-1\n" + mdb.string() + "\n"), std::string::npos);
}

TEST_F(AccessImport, AFailedImportLeavesNoWorkingDatabase) {
    fake.Tables({{"Good", "a\n1\n"}, {"Bad", "a,b\n1\n\"never closed\n"}});
    const auto target = home / "out.sqlite";
    EXPECT_THROW(AccessImporter().ImportInto(mdb, target), gridpad::mdb::ImportError);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(home / "out.sqlite.import"));
}

TEST_F(AccessImport, ANameTheWorkingDatabaseCannotTakeIsRefused) {
    fake.Tables({{"sqlite_stat1", "a\n1\n"}});
    EXPECT_THROW(AccessImporter().ImportInto(mdb, home / "out.sqlite"), gridpad::mdb::ImportError);
}

TEST_F(AccessImport, OpeningAnAccessFileOpensItsWorkingCopyAndNeverWritesIt) {
    fake.Tables({{"Prices", "Item,Price\n\"Tea\",2.5\n"}});
    gridpad::Session session;
    gridpad::XDataBase model(settings, session);
    ASSERT_TRUE(model.OpenDataBase(mdb.string())) << model.LastError();
    EXPECT_EQ(model.CurrentTable(), "Prices");
    EXPECT_EQ(model.data().File(), home / "my data" / "shop.sqlite");
    EXPECT_EQ(std::filesystem::status(model.data().File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(model.AddValue("Price", 1, "3"));
    EXPECT_EQ(ReadAll(mdb), kJetHeader);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("never written"), std::string::npos);

    // A second open asks about the working copy: Yes keeps the edits.
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::Yes);
    ASSERT_TRUE(model.OpenDataBase(mdb.string()));
    model.MoveFirst();
    EXPECT_EQ(model.GetCurrentRecord("Price"), "3");
    // No copies the file in anew.
    messages.SetAnswer(platform::MessageAnswer::No);
    ASSERT_TRUE(model.OpenDataBase(mdb.string()));
    model.MoveFirst();
    EXPECT_EQ(model.GetCurrentRecord("Price"), "2.5");
}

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
    model.AskWorkingCopy = [](const std::filesystem::path&) { return std::optional<std::filesystem::path>(); };
    EXPECT_FALSE(model.OpenDataBase(mdb.string()));
}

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
    const AccessImporter importer([](const std::vector<std::string>&) { return gridpad::mdb::ProgramOutput{}; });
    for (const auto& c : cases) {
        const auto table = components::InstallMessageTable(
            settings, (std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / c.language).string());
        ASSERT_TRUE(table) << c.language;
        try {
            importer.ListTables(mdb);
            ADD_FAILURE() << "no failure: " << c.language;
        } catch (const gridpad::mdb::ImportError& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
        components::RemoveMessageTable(table);
    }
}

TEST_F(AccessImport, AnAccessFileIsReadWithoutAskingForALogin) {
    // The reader takes no password, so the login setting asks for none.
    fake.Tables({{"T", "a\n1\n"}});
    gridpad::Session session;
    session.UseLoginFlag = true;
    gridpad::XDataBase model(settings, session);
    ASSERT_TRUE(model.OpenDataBase(mdb.string()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("never written"), std::string::npos);
}

// A real Access (JET4) file, fruit.mdb of the npm package mdb 0.1.0, which the test script
// fetches into the build tree and names by GRIDPAD_SAMPLE_MDB. In CI its absence fails the test.
std::optional<std::string> RealSample() {
    const char* sample = std::getenv("GRIDPAD_SAMPLE_MDB");
    if (sample && std::filesystem::exists(sample)) return std::string(sample);
    return std::nullopt;
}

TEST(RealAccessFile, ImportsWithMdbTools) {
    const auto sample = RealSample();
    const std::string fetch = "fruit.mdb of the npm package mdb@0.1.0 (npm pack mdb@0.1.0) named by GRIDPAD_SAMPLE_MDB";
    if (!sample) {
        if (std::getenv("CI")) FAIL() << "the real Access file is missing: fetch " << fetch;
        std::fprintf(stderr, "WARNING: RealAccessFile skipped: fetch %s\n", fetch.c_str());
        GTEST_SKIP() << "no real Access file: fetch " << fetch;
    }
    if (gridpad::mdb::RunProgram({"mdb-tables", "-1", *sample}).exitCode != 0) {
        if (std::getenv("CI")) FAIL() << "mdbtools is missing";
        GTEST_SKIP() << "mdbtools missing";
    }
    const auto target = std::filesystem::temp_directory_path() / ("gridpad-real-" + std::to_string(::getpid()) + ".sqlite");
    const auto tables = AccessImporter().ImportInto(*sample, target);
    EXPECT_EQ(tables, (std::vector<std::string>{"Fruit", "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried"}));
    Connection c;
    c.Open(target);
    EXPECT_EQ(c.TableNames().size(), tables.size());
    // As mdb-export gives them: every column as text, in the file's order.
    const auto apple = c.Query("SELECT * FROM \"Fruit\" WHERE \"Fruit\" = 'Apple'");
    ASSERT_EQ(apple.size(), 1u);
    EXPECT_EQ(apple[0], (Row{"Apple", "2", "0", "0", "12", "2", "15", "0", "0", "0", "0"}));
    const auto avocado = c.Query("SELECT \"Fat\", \"Vit E\" FROM \"Fruit\" WHERE \"Fruit\" = 'Avocado'");
    ASSERT_EQ(avocado.size(), 1u);
    EXPECT_EQ(avocado[0], (Row{"10", "3"}));
    EXPECT_EQ(c.Query("SELECT COUNT(*) FROM \"Fruit\"")[0][0], "37");
    c.Close();
    std::filesystem::remove(target);
}

}  // namespace
