/*
 * Copies the tables of an Access file into a new SQLite file. ImportInto drives the work: it lists
 * the tables, exports each one through the runner and ReadCsv, and writes them all inside one
 * transaction to a work file that takes the target's name only at the end. Run turns every failure
 * of an outside program into an ImportError, and ImportInto turns database errors into the same
 * type, so one kind of exception carries the message for the user.
 */
#include "components/gridpad/mdb/AccessImporter.h"

#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/db/SqlNames.h"
#include "components/gridpad/mdb/CsvReader.h"

namespace gridpad::mdb {

namespace {

// Table and column names come from the Access file and are put into the SQL text itself, since a
// name cannot be bound as a parameter. They must all pass through here; a name that QuoteIdent
// refuses ends the import.
std::string Quoted(const std::string& name) {
    auto q = db::QuoteIdent(name);
    if (!q)
        throw ImportError(commonkit::TableText("gridpad_mdb_name_unusable",
                                               "The name \"%1\" cannot be used in the working database.", {name}));
    return *q;
}

}  // namespace

// args must hold at least the program's name, because the messages use args[0]. A non-zero exit
// code discards whatever was written to standard output.
std::string AccessImporter::Run(const std::vector<std::string>& args) const {
    const ProgramOutput got = run_(args);
    if (!got.started)
        throw ImportError(commonkit::TableText("gridpad_mdbtools_not_started",
                                               "%1 could not be started (is mdbtools installed?)", {args[0]}));
    if (got.exitCode != 0) {
        // The line ends at the back are cut so that the program's error text fits into the
        // message; if nothing remains, the shorter message is used.
        std::string why = got.err;
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
        throw ImportError(why.empty() ? commonkit::TableText("gridpad_mdbtools_failed", "%1 failed.", {args[0]})
                                      : commonkit::TableText("gridpad_mdbtools_failed_why", "%1 failed: %2",
                                                             {args[0], why}));
    }
    return got.out;
}

std::vector<std::string> AccessImporter::ListTables(const std::filesystem::path& mdb) const {
    const std::string out = Run({"mdb-tables", "-1", mdb.string()});
    std::vector<std::string> tables;
    // The output "A\nB\r\n" gives "A" and "B": the carriage return is dropped, and the end of the
    // last line starts no further name. A last line without a line break is still taken, as end
    // then becomes the size of the output.
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string name = out.substr(start, end - start);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (!name.empty()) tables.push_back(std::move(name));
        start = end + 1;
    }
    return tables;
}

void AccessImporter::Export(const std::filesystem::path& mdb, const std::string& table,
                            std::vector<std::string>& columns, const std::function<void(db::Row&&)>& take) const {
    const std::string out = Run({"mdb-export", mdb.string(), table});
    columns.clear();
    bool header = true;
    // The first record fills columns before take is called for the first time, so the caller may
    // rely on them there. A header field read as null becomes an empty name.
    const bool read = ReadCsv(out, [&](db::Row&& row) {
        if (header) {
            for (auto& v : row) columns.push_back(v.value_or(std::string()));
            header = false;
            return;
        }
        take(std::move(row));
    });
    // Damage is noticed only when the parser reaches it, so take may already have been given
    // records of this table. The caller has to throw them away, as ImportInto does by abandoning
    // its work file.
    if (!read)
        throw ImportError(commonkit::TableText("gridpad_mdb_damaged_text",
                                               "mdb-export gave damaged text for the table \"%1\".", {table}));
    if (header)
        throw ImportError(commonkit::TableText("gridpad_mdb_no_columns",
                                               "mdb-export gave no columns for the table \"%1\".", {table}));
}

std::vector<std::string> AccessImporter::ImportInto(const std::filesystem::path& mdb,
                                                    const std::filesystem::path& target) const {
    const std::vector<std::string> tables = ListTables(mdb);
    std::filesystem::path work = target;
    // For "stock.sqlite" the work file is "stock.sqlite.import" in the same folder, so the rename
    // at the end stays within one directory and an existing target is left alone until then.
    work += ".import";
    std::error_code ec;
    try {
        // The connection is declared before the transaction, so the transaction is destroyed
        // first, and both are gone before a catch block removes the file or the rename moves it.
        db::Connection c;
        c.Create(work);
        db::Transaction t(c);
        for (const auto& table : tables) {
            std::vector<std::string> columns;
            // The records of one table are held in memory until the export has ended, so their
            // number of fields can be checked before any of them is inserted.
            std::vector<db::Row> rows;
            Export(mdb, table, columns, [&](db::Row&& r) { rows.push_back(std::move(r)); });
            std::string create = "CREATE TABLE " + Quoted(table) + " (";
            std::string insert = "INSERT INTO " + Quoted(table) + " VALUES (";
            // Two columns give two TEXT definitions and the placeholders "?, ?"; the closing
            // bracket is added after the loop.
            for (std::size_t i = 0; i < columns.size(); ++i) {
                create += (i ? ", " : "") + Quoted(columns[i]) + " TEXT";
                insert += i ? ", ?" : "?";
            }
            c.Execute(create + ")");
            insert += ")";
            for (const auto& r : rows)
                if (r.size() != columns.size())
                    throw ImportError(commonkit::TableText(
                        "gridpad_mdb_record_mismatch", "A record of the table \"%1\" does not match its columns.",
                        {table}));
            c.ExecuteEach(insert, rows);
        }
        t.Commit();
    } catch (const db::DbError& e) {
        // The form of remove that takes an error code does not throw when the file cannot be
        // deleted, so the first error is the one that gets reported.
        std::filesystem::remove(work, ec);
        throw ImportError(e.what());
    } catch (...) {
        std::filesystem::remove(work, ec);
        throw;
    }
    std::filesystem::rename(work, target, ec);
    if (ec) {
        std::filesystem::remove(work, ec);
        throw ImportError(commonkit::TableText("gridpad_mdb_target_not_written",
                                               "The working database %1 cannot be written.", {target.string()}));
    }
    return tables;
}

std::filesystem::path AccessImporter::DefaultTarget(const std::filesystem::path& mdb) {
    std::filesystem::path target = mdb;
    // Only the last extension is exchanged: "stock.2.mdb" becomes "stock.2.sqlite".
    target.replace_extension(".sqlite");
    return target;
}

}  // namespace gridpad::mdb
