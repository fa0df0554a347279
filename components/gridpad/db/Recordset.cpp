/*
 * Holds a table's rows in memory and writes edits back by row id. Open loads the snapshot through
 * Connection; Set and AddNew change only memory and leave marks, which Write turns into an INSERT
 * or UPDATE for Update and UpdateBatch. The marks are cleared only after the commit, so a failed
 * write can be tried again. The Connection is held by plain pointer and must outlive its use here.
 */
#include "components/gridpad/db/Recordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/db/SqlNames.h"

namespace gridpad::db {

namespace {

// The throwing form of QuoteIdent, for names that are about to enter a statement.
std::string Quoted(const std::string& name) {
    auto q = QuoteIdent(name);
    if (!q) throw DbError(SQLITE_ERROR, commonkit::TableText("gridpad_reason_name_not_usable",
                                                        "The name \"%1\" cannot be used in the database.", {name}));
    return *q;
}

}  // namespace

// The rows are read before the members are replaced. When that read fails, the recordset is closed
// but still remembers the earlier table and connection for Reopen.
void Recordset::Open(Connection& c, const std::string& table) {
    Close();
    const std::string quoted = Quoted(table);
    std::vector<std::string> columns;
    const std::string key = c.RowKey(quoted);
    // The row id is put in front of the table's own columns: for columns a and b each row is (row
    // id, a, b). That is why the field names and values below start at position 1.
    auto rows = c.Query("SELECT " + key + ", * FROM " + quoted + " ORDER BY " + key, {}, &columns);
    connection_ = &c;
    table_ = table;
    quoted_ = quoted;
    rowKey_ = key;
    fields_.assign(columns.begin() + 1, columns.end());
    quotedFields_.clear();
    for (const auto& f : fields_) quotedFields_.push_back(Quoted(f));
    // The declared types by column name: rows of (cid, name, type, notnull, default, pk).
    types_.assign(fields_.size(), std::string());
    try {
        for (const Row& info : c.Query("PRAGMA table_info(" + quoted + ")"))
            if (info.size() > 2 && info[1] && info[2])
                for (std::size_t i = 0; i < fields_.size(); ++i)
                    if (fields_[i] == *info[1]) types_[i] = *info[2];
    } catch (const DbError&) {
        // A table without its column list keeps every type unnamed.
    }
    for (auto& row : rows) {
        Record r;
        r.rowid = row[0] ? std::stoll(*row[0]) : 0;
        r.values.assign(std::make_move_iterator(row.begin() + 1), std::make_move_iterator(row.end()));
        r.changed.assign(fields_.size(), false);
        rows_.push_back(std::move(r));
    }
    pos_ = 0;
    // Set last, so an exception on the way, such as a column name that Quoted refuses, leaves the
    // recordset closed.
    open_ = true;
}

// Needs no open recordset. An index out of range gives a static empty string, so the returned
// reference stays valid.
const std::string& Recordset::FieldType(std::size_t i) const {
    static const std::string none;
    return i < types_.size() ? types_[i] : none;
}

void Recordset::Reopen() {
    if (!connection_ || table_.empty()) throw DbError(SQLITE_MISUSE, commonkit::TableText("gridpad_reason_no_table", "No table is shown: open a database and click one of its tables first."));
    Connection& c = *connection_;
    // Copied because Open assigns table_ while still holding its argument by reference.
    const std::string table = table_;
    Open(c, table);
}

// Keeps connection_ and table_, which Reopen needs.
void Recordset::Close() {
    open_ = false;
    rows_.clear();
    fields_.clear();
    quotedFields_.clear();
    pos_ = 0;
}

void Recordset::RequireOpen() const {
    if (!open_) throw DbError(SQLITE_MISUSE, commonkit::TableText("gridpad_reason_records_closed", "The records of the table are not open."));
}

const std::string& Recordset::FieldName(std::size_t i) const {
    RequireOpen();
    if (i >= fields_.size()) throw DbError(SQLITE_RANGE, "no field " + std::to_string(i));
    return fields_[i];
}

std::size_t Recordset::FieldIndex(const std::string& name) const {
    RequireOpen();
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == name) return i;
    throw DbError(SQLITE_RANGE, "no field " + name);
}

void Recordset::MoveFirst() {
    RequireOpen();
    pos_ = 0;
}

void Recordset::MoveNext() { Move(1); }

// Positions run from -1 to RecordCount. With 3 records at position 2, Move(1) reaches 3, past the
// last; a second Move(1) throws. In an empty table position 0 is already past the end, and
// Move(-1) still reaches -1. Move(0) is accepted at either end.
void Recordset::Move(long long n) {
    RequireOpen();
    const long long to = pos_ + n;
    if (to < -1 || to > RecordCount() || (n != 0 && ((n < 0 && BOF()) || (n > 0 && EOF_()))))
        throw DbError(SQLITE_RANGE, commonkit::TableText("gridpad_reason_no_record_there", "There is no record there."));
    pos_ = to;
}

// The reference points into rows_, so AddNew, Delete, UpdateBatch and a new Open make it invalid.
Recordset::Record& Recordset::Current() {
    RequireOpen();
    if (BOF() || EOF_()) throw DbError(SQLITE_RANGE, commonkit::TableText("gridpad_reason_no_current_record", "No record is chosen."));
    return rows_[static_cast<std::size_t>(pos_)];
}

// The cast is sound because the other overload changes nothing.
const Recordset::Record& Recordset::Current() const { return const_cast<Recordset*>(this)->Current(); }

const Value& Recordset::Get(std::size_t field) const {
    const Record& r = Current();
    if (field >= r.values.size()) throw DbError(SQLITE_RANGE, commonkit::TableText("gridpad_reason_no_field", "The table has no column %1.", {std::to_string(field + 1)}));
    return r.values[field];
}

const Value& Recordset::At(long long record, std::size_t field) const {
    RequireOpen();
    if (record < 0 || record >= RecordCount() || field >= fields_.size())
        throw DbError(SQLITE_RANGE, commonkit::TableText("gridpad_reason_no_value_there", "The table holds no value there."));
    return rows_[static_cast<std::size_t>(record)].values[field];
}

void Recordset::Set(std::size_t field, Value v) {
    Record& r = Current();
    if (field >= r.values.size()) throw DbError(SQLITE_RANGE, commonkit::TableText("gridpad_reason_no_field", "The table has no column %1.", {std::to_string(field + 1)}));
    r.values[field] = std::move(v);
    // Marked even when the new value equals the old one, so the field is written either way.
    r.changed[field] = true;
}

void Recordset::AddNew() {
    RequireOpen();
    Record r;
    r.isNew = true;
    r.values.assign(fields_.size(), std::nullopt);
    // No field is marked, so those never set stay out of the INSERT and the table's defaults
    // apply.
    r.changed.assign(fields_.size(), false);
    rows_.push_back(std::move(r));
    pos_ = RecordCount() - 1;
}

// Builds the statement from the marked fields only, with params in the same order as the "?"
// marks. With a and c marked in table t, a new record gives INSERT INTO "t" ("a", "c") VALUES (?,
// ?), an existing one UPDATE "t" SET "a" = ?, "c" = ? and the row id condition. An existing record
// without marks sends nothing. The caller supplies the transaction and clears the marks.
void Recordset::Write(Record& r) {
    std::string sql;
    Row params;
    std::string names, marks;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!r.changed[i]) continue;
        if (r.isNew) {
            names += (names.empty() ? "" : ", ") + quotedFields_[i];
            marks += marks.empty() ? "?" : ", ?";
        } else {
            names += (names.empty() ? "" : ", ") + quotedFields_[i] + " = ?";
        }
        params.push_back(r.values[i]);
    }
    if (r.isNew) {
        // SQL has no INSERT with an empty column list, so a record with nothing set takes this
        // form.
        sql = names.empty() ? "INSERT INTO " + quoted_ + " DEFAULT VALUES"
                            : "INSERT INTO " + quoted_ + " (" + names + ") VALUES (" + marks + ")";
        connection_->Execute(sql, params);
        // Read straight after the INSERT, before another one changes it; later updates and deletes
        // find the record by it.
        r.rowid = connection_->LastInsertRowId();
    } else if (!names.empty()) {
        // The row id goes last, to match the "?" in the WHERE clause.
        params.push_back(std::to_string(r.rowid));
        connection_->Execute("UPDATE " + quoted_ + " SET " + names + " WHERE " + rowKey_ + " = ?", params);
    }
}

void Recordset::Update() {
    Record& r = Current();
    // Starts its own transaction, so it cannot run inside another on the same connection: SQLite
    // refuses a nested BEGIN.
    Transaction t(*connection_);
    Write(r);
    t.Commit();
    r.isNew = false;
    r.changed.assign(fields_.size(), false);
}

void Recordset::UpdateBatch() {
    RequireOpen();
    Transaction t(*connection_);
    // Works on a copy: if the third record fails, the first two are rolled back in the table, and
    // rows_ still has their marks and new-record flags.
    std::vector<Record> written = rows_;
    for (auto& r : written)
        if (r.isNew || std::find(r.changed.begin(), r.changed.end(), true) != r.changed.end()) Write(r);
    t.Commit();
    for (auto& r : written) {
        r.isNew = false;
        r.changed.assign(fields_.size(), false);
    }
    rows_ = std::move(written);
}

void Recordset::Delete() {
    Record& r = Current();
    // A record never written exists only in memory. If the statement throws, the erase is not
    // reached and the snapshot keeps the record.
    if (!r.isNew) connection_->Execute("DELETE FROM " + quoted_ + " WHERE " + rowKey_ + " = ?", {std::to_string(r.rowid)});
    // pos_ stays, so the following record becomes current: deleting position 1 of 3 leaves the
    // former third record there. Deleting the last one leaves the position past the end.
    rows_.erase(rows_.begin() + pos_);
}

}  // namespace gridpad::db
