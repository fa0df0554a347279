// The table model on temporary SQLite databases.
#include <gtest/gtest.h>
#include <unistd.h>

#include "GridPadHome.h"
#include "components/gridpad/db/DatabaseFormat.h"
#include "components/gridpad/model/XDataBase.h"
#include "platform/MessageSink.h"

using gridpad::CellRange;
using gridpad::XDataBase;
using gridpad::db::Connection;

namespace {

// Each test gets an empty home folder and a model of its own. Members are built in the order they
// are declared, so the recorder and the session exist before the model and outlive it.
class DataModel : public gridpad_test::GridPadHome {
protected:
    DataModel() : model(settings, session) {}

    // A database file with the given tables, each holding its rows of text values.
    std::filesystem::path MakeDb(const std::vector<std::pair<std::string, std::vector<gridpad::db::Row>>>& tables,
                                 const std::string& columns = "\"a\" TEXT, \"b\" TEXT") {
        // The path is the same on every call, so a test has one such database at a time; a second
        // database in the same test has to go under another file name.
        const auto file = home / "t.sqlite";
        Connection c;
        c.Create(file);
        for (const auto& [name, rows] : tables) {
            c.Execute("CREATE TABLE \"" + name + "\" (" + columns + ")");
            // The insert has two placeholders, so each row must hold two values and `columns` must
            // declare two columns. The table name is put between quotes as it is, so names passed
            // here must not contain a double quote; the values are bound and may hold anything.
            for (const auto& r : rows) c.Execute("INSERT INTO \"" + name + "\" VALUES (?, ?)", r);
        }
        return file;
    }
    std::vector<std::string> List(commonkit::StringList& l) {
        std::vector<std::string> v;
        // StringList counts from 1, hence the loop from 1 up to and including Count().
        for (std::size_t i = 1; i <= l.Count(); ++i) v.push_back(l.Item(static_cast<long long>(i)));
        return v;
    }

    platform::MessageRecorder messages;
    gridpad::Session session;
    XDataBase model;
};

using Strings = std::vector<std::string>;

TEST_F(DataModel, OpenListsTablesInNameOrderAndMakesTheFirstCurrent) {
    // The tables are made as beta, then alpha, so the expected order can only come from sorting by
    // name, not from the order of creation. The "y" checked at the end is alpha's value and shows
    // that the record set was opened on the table made current.
    const auto file = MakeDb({{"beta", {{"1", "2"}}}, {"alpha", {{"x", "y"}}}});
    ASSERT_TRUE(model.OpenDataBase(file.string()));
    EXPECT_EQ(List(*model.Tables()), (Strings{"alpha", "beta"}));
    EXPECT_EQ(model.CurrentTable(), "alpha");
    EXPECT_EQ(List(*model.Columns()), (Strings{"a", "b"}));
    EXPECT_EQ(model.DataMembers(), (Strings{"!__LIST"}));
    EXPECT_EQ(model.RecordCount(), 1);
    EXPECT_EQ(model.GetCurrentRecord("b"), "y");
}

// A database without tables still opens: the current table is then the empty name, which has no
// columns and no open record set.
TEST_F(DataModel, MakingTheEmptyNameCurrentLeavesNoColumns) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({}).string()));
    EXPECT_EQ(model.Tables()->Count(), 0u);
    EXPECT_EQ(model.CurrentTable(), "");
    EXPECT_EQ(model.Columns()->Count(), 0u);
    EXPECT_FALSE(model.res().IsOpen());
}

TEST_F(DataModel, FilesThatAreNoDatabaseAreRefusedWithTheirReason) {
    Write(home / "text.mdb", "just some text, not a database at all");
    Write(home / "locked.sqlite", "");
    // Removing the permission bits does not stop root from reading. Run as root, the test
    // therefore reaches the empty content of the file and expects the format reason instead of the
    // permission one.
    std::filesystem::permissions(home / "locked.sqlite", std::filesystem::perms::none);
    std::string damaged = ReadAll(MakeDb({{"t", {}}}));
    // SQLite's file header takes the first 100 bytes. Overwriting bytes 100 to 299 leaves it
    // whole, so the file is still recognised as SQLite and the failure comes from the database
    // reader, not from the format check.
    damaged.replace(100, 200, std::string(200, '\xff'));
    Write(home / "damaged.sqlite", damaged);
    const struct {
        const char* file;
        std::string reason;
    } cases[] = {
        {"text.mdb", "The file is neither a SQLite database nor an Access file."},
        {"missing.sqlite", "The file cannot be read: No such file or directory"},
        {"locked.sqlite", ::geteuid() == 0 ? "The file is neither a SQLite database nor an Access file."
                                           : "The file cannot be read: Permission denied"},
        {".", "The file cannot be read: Is a directory"},
        {"damaged.sqlite", "The database reader reports: "},
    };
    // Only as many characters as the expected reason has are compared. A reason that ends in a
    // blank is a lead-in, and for it the error must be longer than the lead-in itself.
    for (const auto& c : cases) {
        EXPECT_FALSE(model.OpenDataBase((home / c.file).string())) << c.file;
        EXPECT_EQ(model.LastError().substr(0, c.reason.size()), c.reason) << c.file;
        if (c.reason.back() == ' ') EXPECT_GT(model.LastError().size(), c.reason.size()) << c.file;  // the reader's words
    }
    // A refused open is told through LastError alone. Failed changes, such as DeleteRecord or
    // AddValue below, put up a message instead.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DataModel, FormatIsToldByTheFileHeader) {
    using gridpad::db::DatabaseFormat;
    using gridpad::db::DetectFormat;
    // The length is given because the text begins with a zero byte: built from the bare literal,
    // the string would end there and be empty. It is 4 bytes, the 15 of the name and 2 more, 21 in
    // all.
    Write(home / "jet3.mdb", std::string("\0\1\0\0Standard Jet DB\0\0", 21));
    Write(home / "ace.accdb", std::string("\0\1\0\0Standard ACE DB\0\1", 21));
    Write(home / "empty", "");
    EXPECT_EQ(DetectFormat(MakeDb({})), DatabaseFormat::SQLite);
    EXPECT_EQ(DetectFormat(home / "jet3.mdb"), DatabaseFormat::Access);
    EXPECT_EQ(DetectFormat(home / "ace.accdb"), DatabaseFormat::Access);
    // An empty file exists but has no header to tell by, so it is Unknown; Missing is kept for a
    // path where there is no file.
    EXPECT_EQ(DetectFormat(home / "empty"), DatabaseFormat::Unknown);
    EXPECT_EQ(DetectFormat(home / "none"), DatabaseFormat::Missing);
}

TEST_F(DataModel, CreateDataBaseMakesAFreshFileInPlaceOfAnOldOne) {
    // The old contents are no database, so finding the SQLite format afterwards proves that the
    // file was replaced and not opened as it stood.
    Write(home / "new.sqlite", "old contents");
    ASSERT_TRUE(model.CreateDataBase("ignored", (home / "new.sqlite").string()));
    EXPECT_EQ(gridpad::db::DetectFormat(home / "new.sqlite"), gridpad::db::DatabaseFormat::SQLite);
    // Only its owner reads it, as every file the suite writes.
    EXPECT_EQ(std::filesystem::status(home / "new.sqlite").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(model.OpenDataBase((home / "new.sqlite").string()));
    EXPECT_EQ(model.Tables()->Count(), 0u);
}

// Unlike a refused open, a failed creation is shown to the user, as exactly one critical message.
TEST_F(DataModel, CreateDataBaseInAMissingFolderIsReported) {
    EXPECT_FALSE(model.CreateDataBase("n", (home / "no" / "such" / "x.sqlite").string()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
}

// The name "table" is replaced by "table0", but only in this spelling: "Table" further down is
// kept as given.
TEST_F(DataModel, CreateTableNamedTableMakesTable0) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({}).string()));
    ASSERT_TRUE(model.CreateTable("table"));
    EXPECT_EQ(model.CurrentTable(), "table0");
    EXPECT_EQ(model.DataMembers(), (Strings{"!__LIST", "table0"}));
    // The one column numbers the rows: the first row is 1, as rows added later go on from it.
    EXPECT_EQ(List(*model.Columns()), (Strings{"No"}));
    EXPECT_EQ(model.RecordCount(), 1);
    EXPECT_EQ(model.GetCurrentRecord("No"), "1");
    // CreateTable already made row 1, so two added lines bring the numbers to 1, 2, 3.
    ASSERT_TRUE(model.AddNewLine());
    ASSERT_TRUE(model.AddNewLine());
    // GetDataMember comes before the loop because the loop reads res() directly, and that needs an
    // open record set.
    ASSERT_NE(model.GetDataMember(), nullptr);
    Strings numbers;
    // At counts rows and columns from 0, so column 0 is "No". A null would show up as empty text
    // and fail the comparison.
    for (long long r = 0; r < model.res().RecordCount(); ++r) numbers.push_back(model.res().At(r, 0).value_or(""));
    EXPECT_EQ(numbers, (Strings{"1", "2", "3"}));
    ASSERT_TRUE(model.CreateTable("Table"));
    EXPECT_EQ(model.CurrentTable(), "Table");
    EXPECT_EQ(model.Tables()->Count(), 0u);  // the caller lists new tables itself
}

TEST_F(DataModel, DeletingATableMakesAnotherCurrent) {
    // Opening makes "a" current in every case, being first by name. Deleting "a" hands over to
    // "b", deleting "c" leaves "a" current, and deleting the only table leaves the empty name.
    const struct {
        Strings tables;
        std::string deleted, current;
        Strings left;
    } cases[] = {
        {{"a", "b", "c"}, "a", "b", {"b", "c"}},
        {{"a", "b", "c"}, "c", "a", {"a", "b"}},
        {{"a"}, "a", "", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::vector<gridpad::db::Row>>> tables;
        for (const auto& t : c.tables) tables.push_back({t, {}});
        // The model lives for one case only, so the previous one is gone before MakeDb writes the
        // same t.sqlite again.
        gridpad::Session s;
        XDataBase m(settings, s);
        ASSERT_TRUE(m.OpenDataBase(MakeDb(tables).string()));
        m.DeleteTable(c.deleted);
        EXPECT_EQ(m.CurrentTable(), c.current) << c.deleted;
        // The list the model keeps and the tables in the database are checked apart, since a
        // deletion has to reach both.
        EXPECT_EQ(List(*m.Tables()), c.left);
        EXPECT_EQ(m.data().TableNames(), c.left);
    }
}

TEST_F(DataModel, AddNewLineNumbersTheNewRecordByTheCount) {
    // Three records are there, so the new one gets 3 + 1 = 4 in the first column, while the second
    // column is left null.
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"1", "x"}, {"2", "y"}, {"3", "z"}}}}).string()));
    ASSERT_TRUE(model.AddNewLine());
    model.ReOpen(2, 4);
    EXPECT_EQ(model.RecordCount(), 4);
    model.MoveFirst();
    // Move steps on from the current record: three steps from the first reach the fourth, which is
    // the new one.
    model.Move(3);
    EXPECT_EQ(model.GetCurrentRecord("a"), "4");
    EXPECT_EQ(model.GetCurrentRecord("b"), "");  // the null value reads as empty text
}

TEST_F(DataModel, SelectFromTableGivesOneLinePerColumn) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}}}}).string()));
    // A range is first row, first column, last row, last column, counted from 1 with both ends
    // included. {2, 1, 3, 2} takes rows 2 and 3 of columns 1 and 2: column a gives "a2;a3", column
    // b gives "b2;b3", and each line ends in CR LF.
    EXPECT_EQ(model.SelectFromTable({CellRange{2, 1, 3, 2}}, ";"), "a2;a3\r\nb2;b3\r\n");
    // Several ranges are written one after the other in the order given: row 1 of column 2 is
    // "b1", then row 3 of column 1 is "a3".
    EXPECT_EQ(model.SelectFromTable({CellRange{1, 2, 1, 2}, CellRange{3, 1, 3, 1}}, ","), "b1\r\na3\r\n");
    // The first row lies after the last, so the range is empty and gives no text, not even a line
    // end.
    EXPECT_EQ(model.SelectFromTable({CellRange{3, 1, 2, 2}}, ";"), "");
}

TEST_F(DataModel, DeleteRecordLeavesTheRestAndAClosedRecordSet) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"1", "x"}, {"2", "y"}}}}).string()));
    // Records are numbered from 1 here. The deletion closes the record set, so code that goes on
    // reading must call GetDataMember first, as the next lines do.
    ASSERT_TRUE(model.DeleteRecord(1));
    EXPECT_FALSE(model.res().IsOpen());
    ASSERT_NE(model.GetDataMember(), nullptr);
    EXPECT_EQ(model.RecordCount(), 1);
    EXPECT_EQ(model.GetCurrentRecord("a"), "2");
}

TEST_F(DataModel, DeleteRecordPastTheEndTellsTheNumber) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"1", "x"}}}}).string()));
    EXPECT_FALSE(model.DeleteRecord(5));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text.rfind("The row could not be deleted:\r\n", 0), 0u);
    // The fixed opening is 31 characters with its line end, so a length above 32 means that a
    // reason follows it.
    EXPECT_GT(messages.Messages()[0].text.size(), 32u);  // and why
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
}

TEST_F(DataModel, AddValueStoresAtOnceAndAFailureSaysWhy) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"1", "x"}, {"2", "y"}}}}).string()));
    ASSERT_TRUE(model.AddValue("b", 2, "it's \"new\"; DROP TABLE t"));
    // A second connection reads the file itself, so the value must have been stored by then and
    // not merely be held in the model's record set. Row 2 of AddValue is index 1 of the query
    // result.
    Connection check;
    check.Open(home / "t.sqlite");
    EXPECT_EQ(check.Query("SELECT b FROM t ORDER BY rowid")[1][0], "it's \"new\"; DROP TABLE t");
    EXPECT_FALSE(model.AddValue("nosuch", 1, "v"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the text begins; the
    // reason after it has to name the column that was not found.
    EXPECT_EQ(messages.Messages()[0].text.rfind("The value could not be written into the cell:\r\n", 0), 0u);
    EXPECT_NE(messages.Messages()[0].text.find("nosuch"), std::string::npos);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
}

TEST_F(DataModel, ColumnsAreAddedRenamedAndDropped) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"1", "x"}}}}).string()));
    ASSERT_TRUE(model.AddField("c", "DOUBLE"));
    EXPECT_EQ(List(*model.Columns()), (Strings{"a", "b", "c"}));
    EXPECT_EQ(model.res().FieldNames(), (Strings{"a", "b", "c"}));
    // BLOB is not among the column types offered, so it is refused although SQLite knows it.
    // Neither this refusal nor the one for the taken name may close the record set, which is
    // checked next.
    EXPECT_FALSE(model.AddField("d", "BLOB"));
    EXPECT_FALSE(model.AddField("c", "TEXT"));  // taken
    EXPECT_TRUE(model.res().IsOpen());
    ASSERT_TRUE(model.ReNameField("c", "d", ""));
    EXPECT_EQ(model.res().FieldNames(), (Strings{"a", "b", "d"}));
    EXPECT_FALSE(model.ReNameField("nosuch", "e", ""));
    ASSERT_TRUE(model.DeleteField("d"));
    EXPECT_EQ(model.res().FieldNames(), (Strings{"a", "b"}));
    // CaptionOfField counts columns from 1, so 2 is "b".
    EXPECT_EQ(model.CaptionOfField(2), "b");
}

// Names that would end or extend a statement if they were pasted into it.
TEST_F(DataModel, HostileNamesAreOnlyEverNames) {
    // Each name serves as a table name, a column name and a stored value. The first would drop the
    // table "keep" if its quote were not doubled, and "table" is the one that CreateTable changes.
    const Strings names = {"x\"); DROP TABLE keep; --", "a;b", "with blanks", "SELECT", "it's", "\"", "table"};
    const auto file = MakeDb({{"keep", {{"1", "2"}}}});
    ASSERT_TRUE(model.OpenDataBase(file.string()));
    for (const auto& name : names) {
        ASSERT_TRUE(model.CreateTable(name)) << name << ": " << model.LastError();
        // The name is read back from the model because it can differ from the one asked for:
        // "table" becomes "table0".
        const std::string created = model.CurrentTable();
        ASSERT_TRUE(model.AddField(name, "TEXT")) << name;
        ASSERT_TRUE(model.AddField("v" + name, "INTEGER")) << name;
        ASSERT_TRUE(model.AddNewLine());
        // Row 1 came with CreateTable and row 2 with AddNewLine. The value goes into row 2, which
        // MoveFirst and Move(1) then reach.
        ASSERT_TRUE(model.AddValue(name, 2, name));
        model.ReOpen(2, 4);
        model.MoveFirst();
        model.Move(1);
        EXPECT_EQ(model.GetCurrentRecord(name), name);
        EXPECT_TRUE(model.ReNameField(name, name + " 2", ""));
        EXPECT_TRUE(model.DeleteField(name + " 2"));
        // CreateTable does not list the new table, so the caller adds it, under the name it was
        // really given.
        model.Tables()->Add(created);
    }
    Connection check;
    check.Open(file);
    // "keep" still holds its row after every name has been through create, insert, rename and
    // drop.
    EXPECT_EQ(check.Query("SELECT a FROM keep")[0][0], "1");
    for (const auto& name : names) {
        const std::string created = name == "table" ? "table0" : name;
        model.DeleteTable(created);
    }
    // The checking connection was opened before the deletions and still sees them, as the table
    // names are read from the file at this point.
    EXPECT_EQ(check.TableNames(), (Strings{"keep"}));
}

// The prefix "sqlite_" is reserved by SQLite itself. Length is limited to 255: 255 characters pass
// and 256 do not. The name with a zero byte is given with its length, as it would otherwise be cut
// to a plain "a".
TEST_F(DataModel, ReservedAndEmptyNamesAreRefused) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({}).string()));
    EXPECT_FALSE(model.CreateTable("sqlite_evil"));
    EXPECT_FALSE(model.CreateTable(""));
    EXPECT_FALSE(model.CreateTable(std::string(256, 'x')));
    EXPECT_FALSE(model.CreateTable(std::string("a\0b", 3)));
    EXPECT_TRUE(model.CreateTable(std::string(255, 'x')));
}

TEST_F(DataModel, TheLoginSettingAsksNothing) {
    // Neither SQLite nor the Access reader can use a user name or password: none is asked.
    session.UseLoginFlag = true;
    EXPECT_TRUE(model.OpenDataBase(MakeDb({{"t", {}}}).string()));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DataModel, NavigationAndItem) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"1", "x"}, {"2", "y"}}}}).string()));
    model.MoveFirst();
    // Item counts rows from 0, unlike AddValue and DeleteRecord, so row 1 is the second record. A
    // row past the end or an unknown column gives empty text instead of an error.
    EXPECT_EQ(model.Item("b", 1), "y");
    EXPECT_EQ(model.Item("b", 5), "");
    EXPECT_EQ(model.Item("nosuch", 0), "");
    model.MoveNext();
    EXPECT_TRUE(model.EndOfRecords());
    // Stepping on once the end is reported throws, so a loop over the records has to ask
    // EndOfRecords before each step.
    EXPECT_THROW(model.MoveNext(), gridpad::db::DbError);
}

}  // namespace

TEST_F(DataModel, DeletingTheCurrentTableByItsOwnNameDropsThatTable) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"first", {{"1", "2"}}}, {"second", {{"3", "4"}}}}).string()));
    model.CurrentTable("second");
    // The name comes from the model, whose current table changes during this very call. The
    // deletion must go by the name as it was when the call was made: "second" is dropped and
    // "first" must survive.
    model.DeleteTable(model.CurrentTable());
    EXPECT_EQ(model.data().TableNames(), Strings{"first"});
    EXPECT_EQ(model.CurrentTable(), "first");
}

// Columns that take the names SQLite gives the row id: an edit or a delete still reaches
// exactly the record it was made on.
TEST_F(DataModel, ColumnsNamedLikeTheRowIdLeaveEditsOnTheirOwnRecord) {
    // SQLite knows the row id as rowid, oid and _rowid_, in any letter case, and a real column of
    // that name hides it. Each case leaves at least one of the three free; the last hides two and
    // leaves only oid.
    const struct {
        std::string columns;
    } cases[] = {{"\"a\" TEXT, \"rowid\" TEXT"}, {"\"a\" TEXT, \"OID\" TEXT"}, {"\"_rowid_\" TEXT, \"RowId\" TEXT"}};
    for (const auto& c : cases) {
        std::filesystem::remove(home / "t.sqlite");
        // The first two records share the value "5". An edit that found its record through the
        // column instead of the true row id would change both of them or neither.
        const auto file = MakeDb({{"t", {{"x", "5"}, {"y", "5"}, {"z", "text"}}}}, c.columns);
        gridpad::Session s;
        XDataBase m(settings, s);
        ASSERT_TRUE(m.OpenDataBase(file.string())) << c.columns;
        ASSERT_EQ(m.RecordCount(), 3) << c.columns << ": " << m.LastError();
        // The first column is "a" in two cases and "_rowid_" in the third, so its name is asked
        // for.
        const std::string first = m.CaptionOfField(1);
        ASSERT_TRUE(m.AddValue(first, 2, "edited")) << c.columns;
        ASSERT_TRUE(m.DeleteRecord(3)) << c.columns;
        Connection check;
        check.Open(file);
        EXPECT_EQ(check.Query("SELECT * FROM t"),
                  (std::vector<gridpad::db::Row>{{"x", "5"}, {"edited", "5"}}))
            << c.columns;
    }
}

// A file that only looks like a database: the one in use stays open and current.
TEST_F(DataModel, ADamagedDatabaseLeavesTheOpenOneInUse) {
    ASSERT_TRUE(model.OpenDataBase(MakeDb({{"t", {{"1", "x"}, {"2", "y"}}}}).string()));
    // The length 16 takes in the zero byte after the 15 visible characters, which completes the
    // header string of an SQLite file. The bytes after it are no valid database, so the failure
    // comes only once the file is being opened.
    std::string damaged("SQLite format 3", 16);
    damaged += std::string(2000, '\x7f');
    Write(home / "damaged.sqlite", damaged);
    EXPECT_FALSE(model.OpenDataBase((home / "damaged.sqlite").string()));
    EXPECT_FALSE(model.LastError().empty());
    ASSERT_TRUE(model.IsOpen());
    EXPECT_EQ(List(*model.Tables()), (Strings{"t"}));
    EXPECT_EQ(model.CurrentTable(), "t");
    EXPECT_EQ(model.RecordCount(), 2);
    // Writing through the model and reading back over another connection shows that the first
    // database is still usable, not just still listed.
    ASSERT_TRUE(model.AddValue("b", 1, "kept"));
    Connection check;
    check.Open(home / "t.sqlite");
    EXPECT_EQ(check.Query("SELECT b FROM t")[0][0], "kept");
}
