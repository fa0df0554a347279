/*
 * Runs SQL against one SQLite file and turns SQLite's result codes into DbError. Execute, the
 * table lookups, Begin and Commit all pass through Query, which prepares, binds, steps and copies
 * the rows out as text; ExecuteEach keeps one prepared statement for many parameter rows. A null
 * db_ means closed, and both check it first. Open and Create let go of the current database before
 * anything else, so when either throws, the connection is left closed.
 */
#include "components/gridpad/db/Connection.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "commonkit/lang/UserMessages.h"

namespace gridpad::db {

namespace {

// Finalises the statement however the call ends.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

// Parameters count from 1 in SQLite, so params[0] goes to the first "?". An empty string is bound
// as empty text and only a missing value as NULL. SQLITE_TRANSIENT makes SQLite copy the text, so
// params need not outlive the call.
void Bind(sqlite3* db, sqlite3_stmt* s, const Row& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const int rc = params[i] ? sqlite3_bind_text64(s, index, params[i]->data(), params[i]->size(),
                                                       SQLITE_TRANSIENT, SQLITE_UTF8)
                                 : sqlite3_bind_null(s, index);
        if (rc != SQLITE_OK) throw DbError(rc, sqlite3_errmsg(db));
    }
}

}  // namespace

Connection::~Connection() { Close(); }

// Reads the connection's latest message, so it has to run before another call on db_ replaces that
// message.
void Connection::Fail(int code) const {
    throw DbError(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

void Connection::Open(const std::filesystem::path& file) {
    Close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // SQLite can hand back a handle even when opening fails, so the message is copied out
        // first and the handle is then closed.
        sqlite3_close(db);
        throw DbError(rc, message);
    }
    // Set before the checks below because they go through Query; the catch closes the file again
    // when one of them throws.
    db_ = db;
    file_ = file;
    sqlite3_extended_result_codes(db_, 1);
    try {
        // A file that is not a database is found out at its first read, a damaged one by the
        // check of its pages, refused in SQLite's own words.
        Query("SELECT count(*) FROM sqlite_schema");
        const std::vector<Row> check = Query("PRAGMA quick_check");
        const std::string verdict = check.empty() || check[0].empty() ? std::string() : check[0][0].value_or("");
        if (verdict != "ok")
            throw DbError(SQLITE_CORRUPT, std::string(sqlite3_errstr(SQLITE_CORRUPT)) +
                                              (verdict.empty() ? std::string() : ": " + verdict));
    } catch (...) {
        Close();
        throw;
    }
}

void Connection::Create(const std::filesystem::path& file) {
    Close();
    std::filesystem::path temp = file;
    temp += ".new";
    std::error_code ec;
    // Clears a leftover of the same name, which O_EXCL below would otherwise refuse.
    std::filesystem::remove(temp, ec);
    {
        // Made here, so only its owner can read it (as every file the suite writes); SQLite
        // takes an empty file for an empty database and gives its journals the same mode.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw DbError(SQLITE_CANTOPEN, temp.string() + ": " + std::strerror(errno));
        ::close(fd);
        Connection fresh;
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(temp.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Handed over before rc is looked at, so the destructor of fresh closes the handle on
        // failure too. On success the end of this block closes it, before the file is renamed.
        fresh.db_ = db;
        if (rc != SQLITE_OK) fresh.Fail(rc);
        // Writes the file header, so the new file is known as a database at once.
        fresh.Execute("PRAGMA application_id = 1415073860");
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Kept now because the remove below reuses ec.
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        throw DbError(SQLITE_CANTOPEN, file.string() + ": " + why);
    }
    Open(file);
}

void Connection::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    file_.clear();
}

void Connection::Execute(const std::string& sql, const Row& params) { Query(sql, params); }

// Compiles only the first statement in sql, since no tail is asked for. The column names are
// filled in before stepping, so a result without rows still gives them.
std::vector<Row> Connection::Query(const std::string& sql, const Row& params, std::vector<std::string>* columns) {
    if (!db_) throw DbError(SQLITE_MISUSE, commonkit::TableText("gridpad_reason_no_database", "No database is open: open or create one first."));
    Statement st;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st.s, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    Bind(db_, st.s, params);
    const int n = sqlite3_column_count(st.s);
    if (columns) {
        columns->clear();
        for (int i = 0; i < n; ++i) columns->push_back(sqlite3_column_name(st.s, i));
    }
    std::vector<Row> rows;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        Row row(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // The field keeps its empty optional, which tells NULL from empty text.
            if (sqlite3_column_type(st.s, i) == SQLITE_NULL) continue;
            // The text is fetched before its byte count: the fetch may convert a number to text,
            // and the count then belongs to that text. Using the count also keeps any inner NUL.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, i));
            row[static_cast<std::size_t>(i)] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st.s, i)));
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail(rc);
    return rows;
}

// Opens no transaction itself: outside one, rows run before a failure stay written.
void Connection::ExecuteEach(const std::string& sql, const std::vector<Row>& rows) {
    if (!db_) throw DbError(SQLITE_MISUSE, commonkit::TableText("gridpad_reason_no_database", "No database is open: open or create one first."));
    Statement st;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st.s, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    for (const Row& row : rows) {
        Bind(db_, st.s, row);
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) Fail(rc);
        // A stepped statement takes new bindings only after a reset. Clearing them makes a shorter
        // next row leave its last parameters NULL instead of repeating old values.
        sqlite3_reset(st.s);
        sqlite3_clear_bindings(st.s);
    }
}

std::int64_t Connection::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::vector<std::string> Connection::TableNames() {
    std::vector<std::string> names;
    // In LIKE a bare "_" matches any character, so without the escape a user's table named
    // "sqlites1" would be left out too.
    for (auto& row : Query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                           "ESCAPE '\\' ORDER BY name"))
        if (row[0]) names.push_back(std::move(*row[0]));
    return names;
}

std::string Connection::RowKey(const std::string& quotedTable) {
    std::vector<std::string> columns;
    // LIMIT 0 fetches the column names without reading rows.
    Query("SELECT * FROM " + quotedTable + " LIMIT 0", {}, &columns);
    for (const char* key : {"rowid", "oid", "_rowid_"}) {
        const bool taken = std::any_of(columns.begin(), columns.end(), [key](const std::string& c) {
            // SQLite compares column names without regard to ASCII case: a column "RowID" takes
            // "rowid", and the answer becomes "oid".
            return sqlite3_stricmp(c.c_str(), key) == 0;
        });
        if (!taken) return key;
    }
    throw DbError(SQLITE_ERROR, commonkit::TableText("gridpad_reason_row_ids_hidden",
                                                     "The columns of the table hide its row ids (rowid, oid, _rowid_)."));
}

// IMMEDIATE asks for the write lock at once, so a lock held elsewhere is reported here and not at
// the first write.
void Connection::Begin() { Execute("BEGIN IMMEDIATE"); }
void Connection::Commit() { Execute("COMMIT"); }
void Connection::Rollback() noexcept {
    // Autocommit is off only inside a transaction, so nothing is sent when SQLite has already
    // rolled back by itself.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace gridpad::db
