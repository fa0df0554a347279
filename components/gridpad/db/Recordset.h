#pragma once
// The rows of one table as a snapshot ordered by row id, with a current position and the
// changes made to it. Update writes the current record, UpdateBatch every changed one in one
// transaction; Delete removes the current record from the table at once. Record 1 is the
// snapshot's first row.
#include <cstdint>
#include <string>
#include <vector>

#include "components/gridpad/db/Connection.h"

namespace gridpad::db {

class Recordset {
public:
    // Reads every row of table (a usable name) on c; throws DbError when the table cannot be read.
    void Open(Connection& c, const std::string& table);
    // Reads the last table again on the last connection.
    void Reopen();
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& Source() const { return table_; }
    Connection* ActiveConnection() const { return connection_; }

    std::size_t FieldCount() const { return fields_.size(); }
    // Field i counted from 0.
    const std::string& FieldName(std::size_t i) const;
    const std::vector<std::string>& FieldNames() const { return fields_; }
    // The declared type of field i ("DOUBLE", "INTEGER", …), empty where the table names none.
    const std::string& FieldType(std::size_t i) const;
    // The field of that name (first exact match); throws when there is none.
    std::size_t FieldIndex(const std::string& name) const;

    long long RecordCount() const { return static_cast<long long>(rows_.size()); }
    bool EOF_() const { return pos_ >= RecordCount(); }
    bool BOF() const { return pos_ < 0; }
    // 0-based position of the current record (-1 before the first, RecordCount past the last).
    long long Position() const { return pos_; }

    void MoveFirst();
    void MoveNext();
    // n records from the current one; a move further than one step before the first or past the
    // last record throws.
    void Move(long long n);

    const Value& Get(std::size_t field) const;
    // The value of record (from 0) and field without moving; throws outside the snapshot.
    const Value& At(long long record, std::size_t field) const;
    void Set(std::size_t field, Value v);

    // Appends a new, empty record and makes it current; it reaches the table with Update.
    void AddNew();
    void Update();
    void UpdateBatch();
    void Delete();

private:
    struct Record {
        std::int64_t rowid = 0;
        bool isNew = false;
        Row values;
        std::vector<bool> changed;
    };
    void RequireOpen() const;
    Record& Current();
    const Record& Current() const;
    void Write(Record& r);

    Connection* connection_ = nullptr;
    std::string table_, quoted_, rowKey_;
    std::vector<std::string> fields_, quotedFields_, types_;
    std::vector<Record> rows_;
    long long pos_ = 0;
    bool open_ = false;
};

}  // namespace gridpad::db
