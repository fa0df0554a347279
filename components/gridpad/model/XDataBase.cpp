/*
 * Opens or creates a SQLite database, or first copies an Access file into one, and lets a caller
 * read and edit one table of it at a time. Work goes through two members: data_, the connection,
 * which runs the SQL for tables and columns, and res_, the record set of the current table,
 * through which cells and rows are read and written. Methods that change columns close res_, run
 * the statement and reopen it. queryText_ keeps the name that ReOpen and GetDataMember open. Many
 * failures are caught here: the reason goes to lastError_, and some methods also show a message.
 */
#include "components/gridpad/model/XDataBase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/skins/FirstRead.h"
#include "commonkit/registry/Registries.h"
#include "components/gridpad/db/DatabaseFormat.h"
#include "components/gridpad/db/SqlNames.h"
#include "components/shared/NumberText.h"
#include "components/shared/SettingNumber.h"
#include "numcore/engine/NumCore.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace gridpad {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

constexpr const char* kTitle = "Table editor";


}  // namespace

std::string Unreadable(const std::filesystem::path& file) {
    // A pipe or a device is named as such (and its open below must not wait for a writer).
    std::error_code ec;
    if (const auto refusal = platform::RegularFileRefusal(file, SIZE_MAX);
        refusal == platform::FileRefusal::NotRegular && !std::filesystem::is_directory(file, ec))
        return commonkit::FileRefusedText(file.string(), refusal, 0);
    // The file system's own words for why.
    std::string why;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
    } else {
        ::close(fd);
        // The file was opened only to learn the system's error. Opening a directory for reading
        // succeeds, so that case is named by hand as EISDIR; a file that opens after all is
        // reported as EIO.
        why = std::strerror(std::filesystem::is_directory(file, ec) ? EISDIR : EIO);
    }
    return commonkit::TableText("gridpad_reason_unreadable", "The file cannot be read: %1", {why});
}

XDataBase::XDataBase(std::shared_ptr<commonkit::Registries> settings, Session& session, mdb::AccessImporter importer)
    : settings_(std::move(settings)), session_(session), importer_(std::move(importer)) {
    databaseFolder_ =
        settings_->GetSettingString(commonkit::HKEY_LOCAL_MACHINE, "SOFTWARE\\Tallix\\Settings\\Database", "");
    func_ = std::make_unique<numcore::NumCore>(settings_);
    func_->InitSettings();
    // Before the calculator's first start the machine's digits stand in: a mean would keep 0 places.
    components::TakeProSettings(*settings_, *func_);
    // The callback holds this, so the destructor must disconnect it. CalculateProgress runs before
    // IndexOfCalculate changes: a handler that reads the field sees the previous value.
    progressConnection_ = func_->ConnectProgressChange([this](float value) {
        if (CalculateProgress) CalculateProgress(value);
        IndexOfCalculate = value;
    });
}

// Disconnects first, so that writing the history cannot call back into an object being destroyed.
// The catch is needed because an exception leaving a destructor ends the program at once.
XDataBase::~XDataBase() {
    func_->Disconnect(progressConnection_);
    try {
        func_->HistoryPastWrite();
    } catch (const std::exception&) {
        // The trace is lost, the program ends anyway.
    }
}

bool XDataBase::Failed(const std::string& why) {
    lastError_ = why;
    return false;
}

const std::shared_ptr<commonkit::StringList>& XDataBase::Columns() { return commonkit::CreatedOnFirstRead(columns_); }
const std::shared_ptr<commonkit::StringList>& XDataBase::Tables() { return commonkit::CreatedOnFirstRead(tables_); }

std::optional<std::string> XDataBase::QuotedTable() const { return db::QuoteIdent(currentTable_); }

bool XDataBase::OpenDataBase(const std::string& FileName) {
    lastError_.clear();
    // No login is asked: a SQLite file knows no users, and the Access reader cannot take a
    // password, so a typed user name and password would be used for nothing.
    std::filesystem::path file = FileName;
    switch (db::DetectFormat(file)) {
        case db::DatabaseFormat::SQLite: break;
        case db::DatabaseFormat::Access: {
            auto copy = ImportAccess(file);
            // Either the user cancelled or ImportAccess has already shown the reason, so
            // lastError_ stays empty: false without a reason means there is nothing more to tell.
            if (!copy) return false;
            file = *copy;
            break;
        }
        case db::DatabaseFormat::Missing:
            return Failed(Unreadable(file));
        case db::DatabaseFormat::Unknown:
            return Failed(commonkit::TableText("gridpad_reason_not_database",
                                               "The file is neither a SQLite database nor an Access file."));
    }
    return OpenSQLite(file);
}

bool XDataBase::OpenSQLite(const std::filesystem::path& file) {
    // The open database stays in use until the new file has shown itself readable.
    db::Connection opened;
    std::vector<std::string> names;
    try {
        opened.Open(file);
        names = opened.TableNames();
    } catch (const db::DbError& e) {
        return Failed(commonkit::TableText("gridpad_reason_reader", "The database reader reports: %1", {e.what()}));
    }
    Tables()->Clear();
    res_.Close();
    data_.Swap(opened);  // the database open before closes with `opened`
    for (auto& name : names) Tables()->Add(std::move(name));
    dataMembers_.assign({"!__LIST"});
    // CurrentTable catches its own failure: OpenDataBase can return true while lastError_ says why
    // the first table could not be read.
    CurrentTable(Tables()->Item(1));
    return true;
}

std::optional<std::filesystem::path> XDataBase::ImportAccess(const std::filesystem::path& file) {
    const std::filesystem::path offered = mdb::AccessImporter::DefaultTarget(file);
    std::optional<std::filesystem::path> target = AskWorkingCopy ? AskWorkingCopy(offered) : offered;
    if (!target || target->empty()) return std::nullopt;  // cancelled: nothing to tell
    // Yes opens the existing copy without importing, No goes on to the import below, and any other
    // answer leaves with none.
    if (db::DetectFormat(*target) == db::DatabaseFormat::SQLite) {
        const auto answer = platform::ShowMessage(commonkit::TableMessage(
            "gridpad_working_copy_exists", kTitle,
            "The working database %1 already exists.\r\nYes opens it as it is; No copies the Access file into it "
            "anew, replacing its contents.",
            {target->string()}, MessageButtons::YesNoCancel, MessageIcon::Question));
        if (answer == MessageAnswer::Yes) return target;
        if (answer != MessageAnswer::No) return std::nullopt;
    }
    try {
        importer_.ImportInto(file, *target);
    } catch (const std::exception& e) {
        // Told here with the Access file's own words; the caller has nothing to add.
        platform::ShowMessage(commonkit::TableMessage("gridpad_access_import_failed", kTitle,
                                                      "The Access file %1 could not be read:\r\n%2",
                                                      {file.string(), e.what()}, MessageButtons::OK,
                                                      MessageIcon::Critical));
        return std::nullopt;
    }
    platform::ShowMessage(commonkit::TableMessage(
        "gridpad_access_imported", kTitle,
        "The tables of the Access file %1 were copied into the working database %2, which you now edit. The "
        "Access file itself is never written.",
        {file.string(), target->string()}, MessageButtons::OK, MessageIcon::Information));
    return target;
}

// The lists and names are reset only after Create has succeeded. On failure the reason is both
// stored and shown, unlike in OpenSQLite, which only stores it.
bool XDataBase::CreateDataBase(const std::string&, const std::string& FileName) {
    lastError_.clear();
    try {
        data_.Create(FileName);
        // The new database replaces the open one: no tables, none current.
        res_.Close();
        Tables()->Clear();
        Columns()->Clear();
        currentTable_.clear();
        queryText_.clear();
        dataMembers_.assign({"!__LIST"});
        return true;
    } catch (const std::exception& e) {
        Failed(e.what());
        platform::ShowMessage(commonkit::TableMessage("gridpad_create_failed", kTitle,
                                                      "The database %1 could not be created:\r\n%2",
                                                      {FileName, e.what()}, MessageButtons::OK,
                                                      MessageIcon::Critical));
        return false;
    }
}

// Makes a table current, opens its record set and fills Columns. When the open fails, the name
// stays current, Columns is empty and only lastError_ tells of it, as there is no return value.
void XDataBase::CurrentTable(const std::string& name) {
    currentTable_ = name;
    queryText_ = name;
    res_.Close();
    Columns()->Clear();
    try {
        res_.Open(data_, name);
    } catch (const db::DbError& e) {
        lastError_ = e.what();
        return;
    }
    for (const auto& f : res_.FieldNames()) Columns()->Add(f);
}

bool XDataBase::CreateTable(std::string TableName) {
    if (TableName == "table") TableName = "table0";
    const auto quoted = db::QuoteIdent(TableName);
    if (!quoted) return Failed("\"" + TableName + "\" cannot be a table name");
    // A table needs a column: the new one gets a column of its own that numbers the rows, the
    // first row 1, as adding a row numbers the rows after it.
    const auto column = db::QuoteIdent(commonkit::TableText("gridpad_row_number_column", "No"));
    if (!column) return Failed("\"" + TableName + "\" cannot be a table name");
    dataMembers_.push_back(TableName);
    try {
        data_.Execute("CREATE TABLE " + *quoted + " (" + *column + " INTEGER)");
        queryText_ = TableName;
        res_.Open(data_, TableName);
        res_.AddNew();
        res_.Set(0, "1");
        res_.Update();
        res_.MoveFirst();
    } catch (const db::DbError& e) {
        return Failed(e.what());
    }
    CurrentTable(TableName);
    return true;
}

bool XDataBase::DeleteTable(const std::string& name) {
    // Making another table current below must not change the name being dropped.
    const std::string TableName = name;
    res_.Close();
    auto& tables = *Tables();
    // Positions count from 1, and 0 means not found. Of A, B and C, dropping A makes B current;
    // dropping B or C makes A current.
    const std::size_t at = tables.SearchItem(TableName);
    CurrentTable(tables.Item(at == 1 ? 2 : 1));
    const auto quoted = db::QuoteIdent(TableName);
    if (!quoted) return Failed("\"" + TableName + "\" cannot be a table name");
    try {
        data_.Execute("DROP TABLE " + *quoted);
    } catch (const db::DbError& e) {
        return Failed(e.what());
    }
    // The entry goes only after the DROP has worked, so a table that is still there stays in the
    // list.
    if (at > 0) tables.Remove(static_cast<long long>(at));
    return false;
}

// Called from catch blocks and early exits, where a second exception would hide the first failure.
// It leaves lastError_ alone.
void XDataBase::ReopenQuietly() {
    try {
        res_.Reopen();
    } catch (const db::DbError&) {
        // A table that cannot be read leaves the record set closed.
    }
}

// Names and types cannot be bound as SQL parameters, so they go into the statement as text: names
// in the form QuoteIdent gives, the type as ColumnType returns it and not as the caller wrote it.
bool XDataBase::AddField(const std::string& FieldName, const std::string& TypeField) {
    res_.Close();
    const auto table = QuotedTable();
    const auto field = db::QuoteIdent(FieldName);
    const auto type = db::ColumnType(TypeField);
    if (!table || !field || !type) {
        ReopenQuietly();
        return Failed(!type ? "\"" + TypeField + "\" is not a column type" : "\"" + FieldName + "\" cannot be a name");
    }
    try {
        data_.Execute("ALTER TABLE " + *table + " ADD COLUMN " + *field + " " + std::string(*type));
    } catch (const db::DbError& e) {
        ReopenQuietly();
        return Failed(e.what());
    }
    ReopenQuietly();
    Columns()->Add(FieldName);
    return true;
}

// Works on the current table. Both outcomes run through ReopenQuietly, so a reopen is tried
// whether or not the rename worked, and a failed reopen does not change the result.
bool XDataBase::ReNameField(const std::string& OldField, const std::string& NewField, const std::string&) {
    res_.Close();
    const auto table = QuotedTable();
    const auto from = db::QuoteIdent(OldField);
    const auto to = db::QuoteIdent(NewField);
    bool done = false;
    if (table && from && to) {
        try {
            data_.Execute("ALTER TABLE " + *table + " RENAME COLUMN " + *from + " TO " + *to);
            done = true;
        } catch (const db::DbError& e) {
            lastError_ = e.what();
        }
    } else {
        lastError_ = commonkit::TableText("gridpad_reason_unusable_name", "The name cannot be used in the database.");
    }
    ReopenQuietly();
    return done;
}

bool XDataBase::DeleteField(const std::string& FieldName) {
    res_.Close();
    const auto table = QuotedTable();
    const auto field = db::QuoteIdent(FieldName);
    if (!table || !field) return Failed("\"" + FieldName + "\" cannot be a name");
    try {
        // SQLite refuses to drop some columns, such as a primary key or a unique one; the record
        // set is then reopened before the reason is handed on.
        data_.Execute("ALTER TABLE " + *table + " DROP COLUMN " + *field);
    } catch (const db::DbError& e) {
        ReopenQuietly();
        return Failed(e.what());
    }
    ReopenQuietly();
    return true;
}

// Fields count from 1 here and from 0 in the record set, so Field must be at least 1: 0 would wrap
// to the largest std::size_t.
std::string XDataBase::CaptionOfField(long long Field) const {
    return res_.FieldName(static_cast<std::size_t>(Field - 1));
}

void XDataBase::MoveFirst() { res_.MoveFirst(); }
void XDataBase::MoveNext() { res_.MoveNext(); }
void XDataBase::Move(long long Index) { res_.Move(Index); }
bool XDataBase::EndOfRecords() const { return res_.EOF_(); }
long long XDataBase::RecordCount() const { return res_.IsOpen() ? res_.RecordCount() : -1; }

std::string XDataBase::GetCurrentRecord(const std::string& FieldName) const {
    return res_.Get(res_.FieldIndex(FieldName)).value_or(std::string());
}

void XDataBase::ReOpen(int, int) {
    res_.Close();
    res_.Open(data_, queryText_);
}

// Calls Move without the MoveFirst that AddValue does, so the record reached depends on where the
// record set stands. A DbError gives an empty text, the same as a null value.
std::string XDataBase::Item(const std::string& Field, long long Index) {
    try {
        res_.Move(Index);
        return res_.Get(res_.FieldIndex(Field)).value_or(std::string());
    } catch (const db::DbError&) {
        return {};
    }
}

void XDataBase::Item(const std::string& Field, long long Index, const std::string& vData) {
    try {
        res_.Move(Index);
        res_.Set(res_.FieldIndex(Field), vData);
    } catch (const db::DbError&) {
    }
}

bool XDataBase::AddValue(const std::string& Field, long long Index, const std::string& value) {
    try {
        if (!res_.IsOpen()) res_.Reopen();
        const std::size_t field = res_.FieldIndex(Field);
        // RULED: a column of numbers takes a number read whole, or nothing: "abc" in a DOUBLE
        // column is refused by name instead of stored.
        std::string type = res_.FieldType(field);
        // The type is matched by parts, in upper case: "bigint" contains INT and is whole,
        // "double" contains DOUB and is a number; "varchar(20)" is neither and takes any text.
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool whole = type.find("INT") != std::string::npos;
        const bool number = whole || type.find("DOUB") != std::string::npos || type.find("REAL") != std::string::npos ||
                            type.find("FLOA") != std::string::npos;
        std::string stored = value;
        // An empty or blank value skips the check and is stored as given, so a number column can
        // be cleared.
        if (number && stored.find_first_not_of(" \t") != std::string::npos) {
            components::ToPoint(stored);
            // One sign may lead, then only digits, at least one: "-12" passes, "1.5" and "+" do
            // not. The second search is what refuses a sign alone.
            const bool wholeText =
                stored.find_first_not_of("0123456789", stored[0] == '-' || stored[0] == '+' ? 1 : 0) == std::string::npos &&
                stored.find_first_of("0123456789") != std::string::npos;
            // Runs before the record set is moved, so a refusal leaves the record untouched.
            // lastError_ gets the column's name, while the message quotes the value as typed,
            // before ToPoint.
            if (!components::IsNumberField(stored) || (whole && !wholeText)) {
                lastError_ = Field;
                platform::ShowMessage(commonkit::TableMessage(
                    whole ? "gridpad_not_whole" : "gridpad_not_number", kTitle,
                    whole ? "The column \"%1\" holds whole numbers: \"%2\" is none."
                          : "The column \"%1\" holds numbers: \"%2\" is none.",
                    {Field, value}, MessageButtons::OK, MessageIcon::Warning));
                return false;
            }
        }
        // Index counts from 1, and Move goes on from the current record: 3 means the first record
        // plus 2.
        res_.MoveFirst();
        res_.Move(Index - 1);
        res_.Set(field, stored);
        res_.UpdateBatch();
        return true;
    } catch (const db::DbError& e) {
        lastError_ = e.what();
        ReopenQuietly();
        platform::ShowMessage(commonkit::TableMessage("gridpad_not_edited", kTitle,
                                                      "The value could not be written into the cell:\r\n%1",
                                                      {e.what()}, MessageButtons::OK, MessageIcon::Critical));
        return false;
    }
}

bool XDataBase::AddNewLine() {
    try {
        res_.AddNew();
        // The count is taken after AddNew and before Update; CreateTable gave the first record 1,
        // and this goes on from there. Field 0 gets the number whatever the column is called.
        res_.Set(0, std::to_string(res_.RecordCount()));
        res_.Update();
        return true;
    } catch (const db::DbError& e) {
        ReopenQuietly();
        return Failed(e.what());
    }
}

bool XDataBase::DeleteRecord(long long Index) {
    try {
        if (!res_.IsOpen()) res_.Reopen();
        res_.MoveFirst();
        res_.Move(Index - 1);
        res_.Delete();
        res_.MoveFirst();
        // The record set stays closed after a deletion. AddValue, DeleteRecord and SelectFromTable
        // reopen it when they find it closed; until then RecordCount gives -1.
        res_.Close();
        return true;
    } catch (const db::DbError& e) {
        lastError_ = e.what();
        platform::ShowMessage(commonkit::TableMessage("gridpad_row_not_deleted", kTitle,
                                                      "The row could not be deleted:\r\n%1", {e.what()},
                                                      MessageButtons::OK, MessageIcon::Critical));
        return false;
    }
}

// Gives one line per column, not per row: rows 2 to 3 of columns 1 to 2 with ";" give "a2;a3" and
// "b2;b3", each ended by CR LF. Ranges follow one another in the order given, and a cell in two
// ranges appears twice.
std::string XDataBase::SelectFromTable(const std::vector<CellRange>& Sel, const std::string& Separator) {
    if (!res_.IsOpen()) res_.Reopen();
    std::string text;
    for (const CellRange& r : Sel) {
        // Skips a range whose corners are reversed. This also ensures that the row loop runs at
        // least once, so there is a separator for the resize below to take off.
        if (r.StartRow > r.FinishRow || r.StartColumn > r.FinishColumn) continue;
        for (long long c = r.StartColumn; c <= r.FinishColumn; ++c) {
            res_.MoveFirst();
            // Stops one record early because the loop moves before it reads: for StartRow 5, first
            // plus 3 is record 4, and MoveNext reaches 5. For StartRow 1 the move is -1, to before
            // the first record.
            res_.Move(r.StartRow - 2);
            for (long long row = r.StartRow; row <= r.FinishRow; ++row) {
                res_.MoveNext();
                const auto& v = res_.Get(static_cast<std::size_t>(c - 1));
                if (v) text += *v;
                text += Separator;
            }
            text.resize(text.size() - Separator.size());
            text += "\r\n";
        }
    }
    return text;
}

// Returns a pointer to the member itself, not a copy: the caller must not delete it, and later
// calls such as CurrentTable close and reopen the same object. Null means there is no name to
// open; after a failed open the pointer is still given, with the reason in lastError_.
db::Recordset* XDataBase::GetDataMember() {
    if (queryText_.empty()) return nullptr;
    res_.Close();
    try {
        res_.Open(data_, queryText_);
    } catch (const db::DbError& e) {
        lastError_ = e.what();
    }
    return &res_;
}

}  // namespace gridpad
