// Table files: the three forms read and written, imports into the database and exports of it.
#include <gtest/gtest.h>

#include <cstdio>

#include "GridPadHome.h"
#include "components/gridpad/model/RecentDatabases.h"
#include "components/gridpad/model/TableFiles.h"
#include "components/gridpad/model/XDataBase.h"
#include "components/shared/lang/MessageTable.h"
#include "platform/MessageSink.h"
#include "support/SpecialFiles.h"

using gridpad::XDataBase;
using gridpad::db::Connection;
using Strings = std::vector<std::string>;

namespace {

// The values that break naive table files: separators, quotes, markup, line breaks, Cyrillic.
const Strings kHard = {"a,b", "say \"hi\"", "<b>x</b>", "R&D; &amp;", "line 1\r\nline 2", "Привет, мир",
                       "", "  two  blanks ", "tab\there", "sym :.[]{}"};

// Each test starts with a fresh d.sqlite that holds the single empty table t, open in the model.
// Most tests write a file, hand it to OpenTable and then compare three views: the current table's
// values, the table names in the database and the recorded messages. A successful import leaves
// the imported table current, so a test that wants t again has to select it.
class TableFiles : public gridpad_test::GridPadHome {
protected:
    // The table is made through a separate connection, closed before the model opens the file.
    // EXPECT_TRUE is used because the fatal ASSERT macros return from the function and cannot
    // stand in a constructor.
    TableFiles() : model(settings, session) {
        Connection c;
        c.Create(home / "d.sqlite");
        c.Execute("CREATE TABLE t (\"name\" TEXT, \"value\" TEXT)");
        c.Close();
        EXPECT_TRUE(model.OpenDataBase((home / "d.sqlite").string()));
    }
    // Makes t one record per value: its number and the value.
    void Fill(const Strings& values) {
        // The model keeps d.sqlite open meanwhile; the records are changed behind its back through
        // a second connection.
        Connection c;
        c.Open(home / "d.sqlite");
        c.Execute("DELETE FROM t");
        // The first column is the zero-based position as text, so Fill({"x y", ""}) gives the
        // records 0 / "x y" and 1 / "".
        for (std::size_t i = 0; i < values.size(); ++i)
            c.Execute("INSERT INTO t VALUES (?, ?)", {std::to_string(i), values[i]});
        c.Close();
        // Selected after the new records are in, and needed even if t was current before: an
        // earlier import may have left another table selected, and Current and the exports work on
        // the selected one.
        model.CurrentTable("t");
    }
    // The current table as its values, record by record (null read as empty).
    std::vector<Strings> Current() {
        std::vector<Strings> rows;
        auto& r = model.res();
        for (long long i = 0; i < r.RecordCount(); ++i) {
            Strings row;
            for (std::size_t f = 0; f < r.FieldCount(); ++f) row.push_back(r.At(i, f).value_or(""));
            rows.push_back(row);
        }
        return rows;
    }
    // Has a side effect: t stays the current table afterwards, so a later Current or export works
    // on t and no longer on the table imported last.
    std::vector<Strings> TableT() {
        model.CurrentTable("t");
        return Current();
    }
    Strings DatabaseTables() { return model.data().TableNames(); }

    // Member order matters. The recorder exists before the model opens the database in the
    // constructor body, and session has to precede model because model's constructor is given it.
    platform::MessageRecorder messages;
    gridpad::Session session;
    XDataBase model;
};

// A pipe, a link to /dev/zero, a sparse file of 1 GiB or a folder given as a table file or as a
// database is refused at once, the message naming the file and why; the open database stays.
TEST_F(TableFiles, SpecialFilesAreRefusedAtOnce) {
    for (const char* ext : {".csv", ".html", ".xml"}) {
        const test_support::SpecialFiles files(home / (std::string("special") + ext), "t", ext, "name,value\r\n");
        for (const auto& file : files.All()) {
            SCOPED_TRACE(file.string());
            // Without this the count of one message below would include those of the files tried
            // before.
            messages.Clear();
            // Starts as true so that the check for false also shows that the call ran to its end
            // and stored its result. The result has to leave the lambda this way, since Returns
            // gives back its own verdict.
            bool opened = true;
            EXPECT_TRUE(files.Returns([&] { opened = model.OpenTable(file.string()); }));
            EXPECT_FALSE(opened);
            ASSERT_EQ(messages.Messages().size(), 1u);
            // The blank after the path asks for the full name followed by further words, so a
            // message that merely ends with the path does not pass.
            EXPECT_NE(messages.Messages()[0].text.find(file.string() + " "), std::string::npos) << messages.Messages()[0].text;
            if (std::string(ext) == ".csv") std::printf("table %s: %s\n", file.filename().c_str(), messages.Messages()[0].text.c_str());
        }
    }
    const test_support::SpecialFiles files(home / "special-db", "d", ".sqlite");
    for (const auto& file : files.All()) {
        SCOPED_TRACE(file.string());
        bool opened = true;
        EXPECT_TRUE(files.Returns([&] { opened = model.OpenDataBase(file.string()); }));
        EXPECT_FALSE(opened);
        // The sparse file is a regular file: its first bytes tell it is no database; a folder is
        // told as one ("Is a directory").
        if (file.filename().string().find("sparse") == std::string::npos &&
            file.filename().string().find("folder") == std::string::npos)
            EXPECT_NE(model.LastError().find(file.string()), std::string::npos) << model.LastError();
        std::printf("database %s: %s\n", file.filename().c_str(), model.LastError().c_str());
    }
    EXPECT_EQ(DatabaseTables(), Strings{"t"});
}

// Every form goes round twice: t is written and read back, then the imported copy is edited,
// written over the same file and read back again. Values are compared, not bytes, and since
// Current turns null into an empty text, the two count as equal here.
TEST_F(TableFiles, XmlAndHtmlKeepEveryValueThroughExportEditImport) {
    Fill(kHard);
    // Shared by both forms. Both files have the stem "out" and earlier imports stay in the
    // database, so the later opens meet a taken name; the growing number turns each proposal into
    // a name not used before.
    int taken = 0;
    model.AskTableName = [&](const std::string& proposed) {
        return std::optional<std::string>(proposed + std::to_string(++taken));
    };
    for (const std::string file : {"out.xml", "out.html"}) {
        SCOPED_TRACE(file);
        const bool xml = file == "out.xml";
        // The round before left its imported table current; without this the second form would
        // export that copy and not t.
        model.CurrentTable("t");
        const auto before = Current();
        const auto path = (home / file).string();
        ASSERT_TRUE(xml ? model.SaveTableXML(path) : model.SaveTableHTML(path));
        ASSERT_TRUE(model.OpenTable(path)) << model.LastError();
        EXPECT_EQ(Current(), before);
        // An edit of the imported table goes out with the next export and comes back.
        ASSERT_TRUE(model.AddValue("value", 2, "edited & <kept>"));
        // Taken before the export, while the edited table is still the current one; the import
        // that follows makes a different table current.
        const auto edited = Current();
        ASSERT_TRUE(xml ? model.SaveTableXML(path) : model.SaveTableHTML(path));
        ASSERT_TRUE(model.OpenTable(path));
        EXPECT_EQ(Current(), edited);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TableFiles, TextKeepsWhatItCanHoldAndRefusesTheRest) {
    Fill({"Привет", "say \"hi\"", "<&>", "", "  blanks  "});
    const auto path = (home / "out.csv").string();
    ASSERT_TRUE(model.SaveTable(path, ";"));
    // The 12 bytes are the whole heading line: 4 for "name", 1 for the separator, 5 for "value"
    // and 2 for the line end.
    EXPECT_EQ(ReadAll(path).substr(0, 12), "name;value\r\n");
    // OpenTable takes no separator, and a .csv file is split at DefaultSeparator, so it must equal
    // the one given to SaveTable.
    model.DefaultSeparator = ";";
    ASSERT_TRUE(model.OpenTable(path));
    EXPECT_EQ(Current(), TableT());

    // A separator or a line break inside a value could not be read back: nothing is written.
    for (const std::string& bad : {std::string("a;b"), std::string("two\r\nlines")}) {
        Fill({bad});
        // Known contents from before the export: finding "old" afterwards shows that a refused
        // save neither empties nor replaces a file that already exists.
        Write(path, "old");
        EXPECT_FALSE(model.SaveTable(path, ";"));
        EXPECT_EQ(ReadAll(path), "old");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
        EXPECT_NE(messages.Messages()[0].text.find(bad), std::string::npos);
        messages.Clear();
    }
}

TEST_F(TableFiles, ExportsWriteTheFormsExactly) {
    Fill({"x y", ""});
    ASSERT_TRUE(model.SaveTable((home / "o.txt").string(), ","));
    // An empty last value still gets its separator: the second record is written as "1," and not
    // as "1".
    EXPECT_EQ(ReadAll(home / "o.txt"), "name,value\r\n0,x y\r\n1,\r\n");
    ASSERT_TRUE(model.SaveTableXML((home / "o.xml").string()));
    EXPECT_EQ(ReadAll(home / "o.xml"),
              "<?xml version=\"1.0\"?>\r\n<table type=\"list\" sep=\",\" >\r\n<columns sep=\",\" text=\"name,value\" />\r\n"
              "<data>\r\n<line sep=\",\" text=\"0,x y\"/>\r\n<line sep=\",\" text=\"1,\"/>\r\n</data>\r\n</table>\r\n");
    ASSERT_TRUE(model.SaveTableHTML((home / "o.htm").string()));
    const std::string page = ReadAll(home / "o.htm");
    EXPECT_NE(page.find("charset=Windows-1251"), std::string::npos);
    EXPECT_NE(page.find("<tr><td><b>name</b></td><td><b>value</b></td></tr>\r\n\r\n"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>0</td><td>x&nbsp;y</td></tr>\r\n\r\n<tr><td>1</td><td></td></tr>\r\n\r\n</table>"),
              std::string::npos);
    // Cyrillic is written in the page's declared code page.
    Fill({"Я"});
    // The page declares Windows-1251, where this letter is the single byte DF; in the UTF-8 of the
    // source it takes two bytes. The hex escape in the expected text ends at the "<", which is no
    // hex digit.
    ASSERT_TRUE(model.SaveTableHTML((home / "o.htm").string()));
    EXPECT_NE(ReadAll(home / "o.htm").find("<td>\xDF</td>"), std::string::npos);
}

// The cases fail at different depths. In extra.txt and bad.xml a good record precedes the bad one,
// so records already accepted must not remain; the other text cases fail on their column names,
// and the page has no table to begin with.
TEST_F(TableFiles, AnImportThatFailsPartWayLeavesNoTable) {
    const struct {
        const char* file;
        const char* bytes;
    } cases[] = {
        {"extra.txt", "a,b\r\n1,2\r\n1,2,3\r\n"},  // more values than columns
        {"twice.txt", "a,a\r\n1,2\r\n"},            // a column name twice
        {"empty.txt", ",b\r\n1,2\r\n"},             // a column without a name
        {"bad.xml", "<table type=\"list\"><columns sep=\",\" text=\"a\"/><data><line sep=\",\" text=\"1\"/><row/></data></table>"},
        {"none.html", "<p>no table here</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(home / c.file, c.bytes);
        EXPECT_FALSE(model.OpenTable((home / c.file).string()));
        EXPECT_EQ(DatabaseTables(), Strings{"t"});
        // The model keeps its own list of tables beside the database's. Both are checked, since a
        // failed import could be undone in one and linger in the other.
        EXPECT_EQ(model.Tables()->Count(), 1u);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
        messages.Clear();
    }
}

// The table is named after the file's stem, and this stem holds a double quote, which ends a
// quoted SQL name unless it is doubled, followed by a DROP of t. The import must create a table of
// exactly that name and leave t with its record.
TEST_F(TableFiles, AFileNamedLikeAStatementIsOnlyAName) {
    Fill({"kept"});
    const auto file = home / "x\"); DROP TABLE t; --.txt";
    Write(file, "a\r\n1\r\n");
    ASSERT_TRUE(model.OpenTable(file.string())) << model.LastError();
    EXPECT_EQ(model.AddedTable, "x\"); DROP TABLE t; --");
    EXPECT_EQ(DatabaseTables(), (Strings{"t", "x\"); DROP TABLE t; --"}));
    EXPECT_EQ(TableT(), (std::vector<Strings>{{"0", "kept"}}));
}

// "table" is an SQL keyword, so a file of that name gives table0. That table then serves as a
// second taken name: t.csv proposes "t", the answer "table0" is taken as well and comes back as
// the next proposal, and "t2" ends the questions.
TEST_F(TableFiles, ATakenNameIsAskedForAgainAndTableBecomesTable0) {
    Write(home / "table", "a\r\n1\r\n");
    ASSERT_TRUE(model.OpenTable((home / "table").string()));
    EXPECT_EQ(model.AddedTable, "table0");
    Write(home / "t.csv", "a\r\n1\r\n");
    Strings proposed;
    model.AskTableName = [&](const std::string& p) {
        proposed.push_back(p);
        // The proposal is pushed before this line, so a size of 1 means the first question.
        return std::optional<std::string>(proposed.size() == 1 ? "table0" : "t2");
    };
    ASSERT_TRUE(model.OpenTable((home / "t.csv").string()));
    EXPECT_EQ(proposed, (Strings{"t", "table0"}));
    EXPECT_EQ(model.AddedTable, "t2");
    // A cancelled question imports nothing and says nothing.
    model.AskTableName = [](const std::string&) { return std::optional<std::string>(); };
    EXPECT_FALSE(model.OpenTable((home / "t.csv").string()));
    // The names are expected in sorted order, not in order of creation: table0 was made before t2
    // but stands after it, because '2' sorts before 'a'.
    EXPECT_EQ(DatabaseTables(), (Strings{"t", "t2", "table0"}));
    EXPECT_TRUE(messages.Messages().empty());
}

// SQLite compares table names without regard to the case of ASCII letters, so a table T cannot
// stand beside t. The check for a taken name has to compare the same way, or creating the table
// would fail instead of the user being asked.
TEST_F(TableFiles, ANameTakenInOtherLettersIsAskedForToo) {
    Write(home / "T.csv", "a\r\n1\r\n");
    Strings proposed;
    model.AskTableName = [&](const std::string& p) {
        proposed.push_back(p);
        return std::optional<std::string>("t2");
    };
    ASSERT_TRUE(model.OpenTable((home / "T.csv").string())) << model.LastError();
    EXPECT_EQ(proposed, (Strings{"T"}));
    EXPECT_EQ(DatabaseTables(), (Strings{"t", "t2"}));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TableFiles, TheExtensionChoosesTheReaderAndTheSeparator) {
    Write(home / "a.TxT", "p;q,r\r\n1;2,3\r\n");
    Write(home / "b.csv", "p;q,r\r\n1;2,3\r\n");
    Write(home / "c.Shtml", "<table><tr><td>p</td></tr><tr><td>1</td></tr></table>");
    model.DefaultSeparator = ";";
    ASSERT_TRUE(model.OpenTable((home / "a.TxT").string()));
    EXPECT_EQ(Current(), (std::vector<Strings>{{"1;2", "3"}}));
    ASSERT_TRUE(model.OpenTable((home / "b.csv").string()));
    EXPECT_EQ(Current(), (std::vector<Strings>{{"1", "2,3"}}));
    ASSERT_TRUE(model.OpenTable((home / "c.Shtml").string()));
    EXPECT_EQ(Current(), (std::vector<Strings>{{"1"}}));
}

// Tables are counted from 1. An answer past the end takes the last table, so 7 gives "three" on
// this page of three, while 0 imports nothing and OpenTable returns false. The mixed case of the
// tags and the border attribute must not hide a table.
TEST_F(TableFiles, TheChosenTableOfAPageIsImported) {
    std::string page;
    for (const char* n : {"one", "two", "three"})
        page += std::string("<TABLE border=1><TR><TD>col</TD></TR><tr><td>") + n + "</td></tr></table>\r\n";
    Write(home / "p.htm", page);
    const struct {
        long long answer;
        const char* row;
    } cases[] = {{2, "two"}, {7, "three"}, {1, "one"}};
    for (const auto& c : cases) {
        // Zero at the start of each round, so the 3 found later proves that the question was put
        // this time with the number of tables.
        std::size_t asked = 0;
        model.AskHtmlTable = [&](std::size_t n) {
            asked = n;
            return std::optional<long long>(c.answer);
        };
        // The same page is imported three times, so each round needs a table name of its own: p2,
        // p7 and p1.
        model.AskTableName = [&](const std::string&) { return std::optional<std::string>("p" + std::to_string(c.answer)); };
        ASSERT_TRUE(model.OpenTable((home / "p.htm").string()));
        EXPECT_EQ(asked, 3u);
        EXPECT_EQ(Current(), (std::vector<Strings>{{c.row}})) << c.answer;
    }
    // Also replaces the loop's last lambda, which refers to an asked that no longer exists.
    model.AskHtmlTable = [](std::size_t) { return std::optional<long long>(0); };
    EXPECT_FALSE(model.OpenTable((home / "p.htm").string()));
}

TEST_F(TableFiles, XmlFilesThatAreNoTablesAreRefused) {
    const char* cases[] = {
        "not xml at all <",
        "<table type=\"grid\"><columns sep=\",\" text=\"a\"/><data/></table>",
        "<table type=\"list\"><data/></table>",
        "<table type=\"list\"><columns sep=\",\" text=\"a\"/></table>",
    };
    for (const char* bytes : cases) {
        Write(home / "x.xml", bytes);
        EXPECT_FALSE(model.OpenTable((home / "x.xml").string())) << bytes;
    }
    EXPECT_EQ(DatabaseTables(), Strings{"t"});
    // Each line is split by its own separator, which may be longer than one character.
    Write(home / "y.xml", "<list type=\"list\"><columns sep=\"::\" text=\"a::b\"/><data>"
                          "<line sep=\";\" text=\"1;2\"/><line sep=\"--\" text=\"3--4\"/></data></list>");
    // The root element here is called "list" and not "table", and the file is still accepted: the
    // type attribute decides, not the root's name. Heading and lines use three different
    // separators, "::", ";" and "--".
    ASSERT_TRUE(model.OpenTable((home / "y.xml").string()));
    EXPECT_EQ(Current(), (std::vector<Strings>{{"1", "2"}, {"3", "4"}}));
}

// Why a file is no table is told in the language of the table in use.
TEST_F(TableFiles, WhyAFileIsNoTableIsToldInRussian) {
    const auto table = components::InstallMessageTable(
        settings, (std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages" / "russian.lng").string());
    ASSERT_TRUE(table);
    const struct {
        const char* file;
        const char* bytes;
        const char* why;
    } cases[] = {
        {"x.xml", "not xml at all <", "Файл не является документом XML."},
        {"g.xml", "<table type=\"grid\"><columns sep=\",\" text=\"a\"/><data/></table>", "В файле нет таблицы типа «list»."},
        {"d.xml", "<table type=\"list\"><columns sep=\",\" text=\"a\"/></table>", "В таблице нет раздела «data»."},
        {"r.xml", "<table type=\"list\"><columns sep=\",\" text=\"a\"/><data><row/></data></table>",
         "В данных стоит тег «row» там, где должен быть тег «line»."},
        {"none.html", "<p>no table here</p>", "На странице нет таблицы."},
        {"extra.txt", "a,b\r\n1,2\r\n1,2,3\r\n", "В записи 2 больше значений, чем столбцов в таблице."},
    };
    // In extra.txt the heading line is not counted as a record: "1,2" is record 1, and "1,2,3" is
    // the record 2 that the message names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(home / c.file, c.bytes);
        EXPECT_FALSE(model.OpenTable((home / c.file).string()));
        // LastError is the bare reason and is compared whole, while the message box may put
        // further words around it and is only searched for it.
        EXPECT_EQ(model.LastError(), c.why);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, "Редактор таблиц");
        EXPECT_NE(messages.Messages()[0].text.find(c.why), std::string::npos) << messages.Messages()[0].text;
        messages.Clear();
    }
    components::RemoveMessageTable(table);
}

// A separator at the end adds no field, so "a,b," has two, while empty fields at the start or in
// the middle are kept and an empty line has none. An exported record "1," therefore splits into
// "1" alone. Blanks and quotes stay part of the value, and an empty separator leaves the line
// whole.
TEST(TableFileForms, FieldsOfALine) {
    const struct {
        const char* line;
        const char* sep;
        Strings fields;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},        {"a,b,", ",", {"a", "b"}},    {"a,b,c", ",", {"a", "b", "c"}},
        {" a , b ", ",", {" a ", " b "}},     {"\"q\",x", ",", {"\"q\"", "x"}}, {"", ",", {}},
        {",a", ",", {"", "a"}},               {"a::b", "::", {"a", "b"}},    {"a,b", "", {"a,b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(gridpad::SplitFields(c.line, c.sep), c.fields) << c.line;
}

// Blanks go in pairs: two leave nothing and three leave one. Raw tabs and line breaks vanish, but
// &nbsp; and &#10; survive, so an export has to write blanks and breaks as references to get them
// back. Unknown names disappear, and a "<" that opens no tag stays. The exact case of a name is
// tried where it matters, as with &Eacute; and &eacute;, yet &AGRAVE; and &SZLIG; are understood
// too.
TEST(TableFileForms, HtmlCellsAndReferences) {
    const struct {
        const char* cell;
        const char* text;
    } cases[] = {
        {"<b>x</b> &amp;lt;", "x &lt;"},  // decoded once: the text was "&lt;"
        {"  a  b  ", "ab"},
        {"a   b", "a b"},
        {"&Eacute;&eacute;", "\u00C9\u00E9"},
        {"&#38;", "&"},
        {"&38;", "&"},
        {"&copy;", "\u00A9"},
        {"&nosuch;x", "x"},
        {"&AGRAVE;&thorn;&szlig;&SZLIG;", "\u00C0\u00FE\u00DF\u00DF"},
        {"a\r\n\tb", "ab"},
        {"x < y", "x < y"},
        {"&#1071;", "\u042F"},
        {"a&nbsp;&nbsp;b", "a  b"},
        {"&lt;&#10;&gt;", "<\n>"},
    };
    for (const auto& c : cases) EXPECT_EQ(gridpad::CleanHtmlCell(c.cell), c.text) << c.cell;
}

// The separator is a candidate that occurs in no name and no value. The first text uses up the
// others and leaves the tab; with a tab added none remains, and WriteXmlTable gives no bytes
// rather than a file that would split wrongly. A comma in a name alone moves the choice on to ";".
TEST(TableFileForms, SeparatorOfAnXmlTable) {
    gridpad::TableText t;
    t.Names = {"a"};
    t.Rows = {{std::string(",;:.[]{}()`~!@#$%^|")}};
    EXPECT_EQ(gridpad::ChooseSeparator(t), '\t');
    t.Rows[0][0] = *t.Rows[0][0] + "\t";
    EXPECT_EQ(gridpad::ChooseSeparator(t), std::nullopt);
    EXPECT_EQ(gridpad::WriteXmlTable(t), std::nullopt);
    // The names are split by the same separator.
    t.Rows = {{std::string("x")}};
    t.Names = {"a,b"};
    EXPECT_EQ(gridpad::ChooseSeparator(t), ';');
}

// Only the last dot of the file name counts: x.y.xml gives the table x.y, and the dot in the
// folder a.b is ignored. The extension keeps its letters, though the kind is found regardless of
// case. Without a dot the whole name serves as both extension and table name, and an extension
// that is not known reads as text.
TEST(TableFileForms, NamesAndKindsOfFiles) {
    using gridpad::TableFileKind;
    const struct {
        const char* path;
        const char* extension;
        const char* table;
        TableFileKind kind;
    } cases[] = {
        {"/d/a.b/list.TXT", "TXT", "list", TableFileKind::Text},
        {"/d/page.Shtml", "Shtml", "page", TableFileKind::Html},
        {"/d/x.htm", "htm", "x", TableFileKind::Html},
        {"/d/x.y.xml", "xml", "x.y", TableFileKind::Xml},
        {"/d/noext", "noext", "noext", TableFileKind::Text},
        {"/d/table.csv", "csv", "table0", TableFileKind::Text},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gridpad::FileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(gridpad::TableNameOfFile(c.path), c.table) << c.path;
        EXPECT_EQ(gridpad::KindOfTableFile(c.path), c.kind) << c.path;
    }
}

// ---- remembered databases ----

TEST(RecentDatabaseCaptions, LongPathsAreShortened) {
    // The rule counts folders, not characters. Up to three folders the path stays whole; from the
    // fourth on, the first three are kept and the rest becomes "..", as in /a/b/c/d/e/f/g.db,
    // which turns into /a/b/c/../g.db.
    const struct {
        const char* path;
        const char* caption;
    } cases[] = {
        {"/data/t.sqlite", "/data/t.sqlite"},
        {"/a/b/c/d.db", "/a/b/c/d.db"},
        {"/a/b/c/d/e.db", "/a/b/c/../e.db"},
        {"/a/b/c/d/e/f/g.db", "/a/b/c/../g.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(gridpad::RecentCaption(c.path), c.caption);
}

TEST_F(TableFiles, RememberedDatabasesFillTheFirstFreeNumber) {
    using commonkit::HKEY_CURRENT_USER;
    // Written straight into the settings, since the gap at 3 is the point of the test.
    for (const char* n : {"1", "2", "4"})
        settings->SaveSettingString(HKEY_CURRENT_USER, gridpad::kUsesFilesKey, n, std::string("/db/") + n);
    gridpad::RecentDatabases recent(settings);
    recent.Load();
    // Loading stops at the first missing number, so 4 is not listed although it is still stored.
    ASSERT_EQ(recent.List().Count(), 2u);
    // The list counts from 1, and the path itself is the key.
    EXPECT_EQ(recent.List().Key(2), "/db/2");
    EXPECT_EQ(recent.Add("/db/new"), gridpad::RecentDatabases::Added::Added);
    // The new path fills the gap at 3 and leaves the stored 4 alone.
    EXPECT_EQ(settings->GetSettingString(HKEY_CURRENT_USER, gridpad::kUsesFilesKey, "3", ""), "/db/new");
    EXPECT_EQ(recent.Add("/db/new"), gridpad::RecentDatabases::Added::AlreadyListed);
    EXPECT_EQ(recent.List().Count(), 3u);
    // The empty default comes back, so the repeated Add has not stored the path a second time
    // under a later number.
    EXPECT_EQ(settings->GetSettingString(HKEY_CURRENT_USER, gridpad::kUsesFilesKey, "5", ""), "");
}

}  // namespace
