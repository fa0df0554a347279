#pragma once
// One SQLite database file, reached with statements whose names are quoted identifiers and whose
// values are always bound. A failure throws DbError with SQLite's code and message; the
// connection stays usable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace gridpad::db {

// A value of a field: none stands for the null value.
using Value = std::optional<std::string>;
using Row = std::vector<Value>;

class DbError : public std::runtime_error {
public:
    DbError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file for reading and writing; throws when it is missing or is
    // not a database.
    void Open(const std::filesystem::path& file);
    // Makes file a new, empty database (an existing file of that name is replaced only once the
    // new one is complete) and opens it.
    void Create(const std::filesystem::path& file);
    void Close();
    // Trades the open databases of the two connections.
    void Swap(Connection& other) noexcept {
        std::swap(db_, other.db_);
        std::swap(file_, other.file_);
    }
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    // Runs one statement with its parameters bound in order.
    void Execute(const std::string& sql, const Row& params = {});
    // Runs one statement once for every parameter row, prepared once.
    void ExecuteEach(const std::string& sql, const std::vector<Row>& rows);
    // Runs one query; gives the column names (when asked) and every row as text.
    std::vector<Row> Query(const std::string& sql, const Row& params = {}, std::vector<std::string>* columns = nullptr);
    std::int64_t LastInsertRowId() const;

    // The user's tables in name order (the database's own are left out).
    std::vector<std::string> TableNames();
    // The name that reaches the row id of a table (quoted): the first of rowid, oid and _rowid_
    // that none of its columns takes; throws when all three are taken.
    std::string RowKey(const std::string& quotedTable);

    void Begin();
    void Commit();
    void Rollback() noexcept;

private:
    [[noreturn]] void Fail(int code) const;
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
};

// Commits when Commit is called, rolls back when left before.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.Begin(); }
    ~Transaction() {
        if (!done_) c_.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        c_.Commit();
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

}  // namespace gridpad::db
