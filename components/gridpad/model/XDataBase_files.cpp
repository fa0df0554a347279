// The table model's file members: imports into a new table, exports of the current table.
#include <algorithm>
#include <cctype>
#include <utility>

#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/db/SqlNames.h"
#include "components/gridpad/model/TableFiles.h"
#include "components/gridpad/model/XDataBase.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/TextCodec.h"

namespace gridpad {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

constexpr const char* kTitle = "Table editor";

// The database tells table names apart without regard to the case of ASCII letters.
bool SameTableName(const std::string& a, const std::string& b) {
    // Equal sizes are checked first because std::equal takes only the start of b and would read
    // past a shorter one. The casts matter too: std::tolower is undefined for a negative char,
    // which bytes above 127 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Gives false in every case, so a caller can return it directly. OpenTable may pass lastError_
// itself as why, and the message reads why after Failed has run, so the text must survive that
// call.
bool XDataBase::ImportFailed(const std::string& file, const std::string& why) {
    Failed(why);
    platform::ShowMessage(commonkit::TableMessage("gridpad_import_failed", kTitle,
                                                  "The table could not be imported from %1:\r\n%2", {file, why},
                                                  MessageButtons::OK, MessageIcon::Critical));
    return false;
}

// Works in stages: read the file into a TableText, check its shape, settle a free name, create the
// table, then publish it. Until CreateImported succeeds, the table list, the data members, the
// current table and AddedTable stay as they were.
bool XDataBase::OpenTable(const std::string& FileName) {
    lastError_.clear();
    // Taken before the first return, so a failed or cancelled import uses the requested name up as
    // well and the next import cannot inherit it.
    const std::string requestedName = std::exchange(NewTableName, {});
    if (!data_.IsOpen())
        return ImportFailed(FileName, commonkit::TableText("gridpad_reason_no_database",
                                                           "No database is open: open or create one first."));
    TableText table;
    // A pipe, a device or a file past the bound is refused before any reading waits on it.
    platform::FileRefusal refusal = platform::RegularFileRefusal(FileName, kTableFileLimit);
    // Only these two refusals end the import here; another one falls through to the read below,
    // which reports it.
    if (refusal == platform::FileRefusal::NotRegular || refusal == platform::FileRefusal::TooLarge)
        return ImportFailed(FileName, commonkit::FileRefusedText(FileName, refusal, kTableFileLimit));
    // Captures refusal by reference because the readers below may set it again: the file can grow
    // or be replaced between the check above and the read.
    const auto unreadable = [&] {
        return refusal == platform::FileRefusal::NotRegular || refusal == platform::FileRefusal::TooLarge
                   ? commonkit::FileRefusedText(FileName, refusal, kTableFileLimit)
                   : Unreadable(FileName);
    };
    switch (KindOfTableFile(FileName)) {
        case TableFileKind::Text: {
            const auto lines = platform::ReadNamedTextLines(FileName, kTableFileLimit, &refusal);
            if (!lines) return ImportFailed(FileName, unreadable());
            std::string ext = FileExtension(FileName);
            for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // A TXT file, in upper or lower case, is split at commas whatever DefaultSeparator
            // says; the other text extensions follow DefaultSeparator.
            const bool txt = ext == "TXT";
            table = ReadTextTable(*lines, txt ? std::string(",") : DefaultSeparator);
            break;
        }
        case TableFileKind::Html: {
            const auto bytes = platform::ReadRegularFile(FileName, kTableFileLimit, &refusal);
            if (!bytes) return ImportFailed(FileName, unreadable());
            const std::optional<std::string> page = platform::DecodeText(*bytes);
            const std::size_t n = CountHtmlTables(*page);
            if (n == 0) return ImportFailed(FileName, commonkit::TableText("gridpad_reason_page_no_table", "The page holds no table."));
            long long which = 1;
            // The question is put only when there is a choice: a single table, or no handler,
            // takes table 1.
            if (n >= 2 && AskHtmlTable) {
                const auto answer = AskHtmlTable(n);
                // A cancel records an empty reason and shows no message, which is how the caller
                // tells it from a failure. An answer below 1 counts as a cancel.
                if (!answer || *answer < 1) return Failed({});
                // An answer past the end takes the last table: 5 on a page of 3 gives 3.
                which = std::min<long long>(*answer, static_cast<long long>(n));
            }
            const auto rows = ReadHtmlRows(*page, static_cast<std::size_t>(which));
            if (rows.empty() || rows[0].empty()) return ImportFailed(
                    FileName, commonkit::TableText("gridpad_reason_first_row_empty", "The table's first row holds no cells."));
            // The first row becomes the column names and the rest the records, so a table of 4
            // rows gives 3 records.
            table.Names = rows[0];
            for (std::size_t r = 1; r < rows.size(); ++r) table.Rows.emplace_back(rows[r].begin(), rows[r].end());
            break;
        }
        case TableFileKind::Xml: {
            std::string why;
            switch (ReadXmlTable(FileName, table, why)) {
                case XmlTableRead::Read: break;
                case XmlTableRead::NotATable: return ImportFailed(FileName, why);
                case XmlTableRead::Failed: return ImportFailed(FileName, why);
            }
            break;
        }
    }
    if (table.Names.empty()) return ImportFailed(FileName, commonkit::TableText("gridpad_reason_no_column_names", "The file names no columns."));
    // A longer record must be refused here, since the resize in CreateImported would silently cut
    // its extra values. A shorter one passes and is filled up there. Numbers count records from 1
    // without the row of names: with 3 columns, a second record of 4 values is told as record 2.
    for (std::size_t r = 0; r < table.Rows.size(); ++r)
        if (table.Rows[r].size() > table.Names.size())
            return ImportFailed(FileName, commonkit::TableText("gridpad_reason_record_too_long",
                                                              "Record %1 holds more values than the table has columns.",
                                                              {std::to_string(r + 1)}));

    std::string name = requestedName.empty() ? TableNameOfFile(FileName) : requestedName;
    // Looks through the model's own table list, whose items count from 1, and ignores case:
    // "Sales" is taken when "sales" exists.
    auto taken = [this](const std::string& candidate) {
        const auto& tables = *Tables();
        for (std::size_t i = 1; i <= tables.Count(); ++i)
            if (SameTableName(tables.Item(static_cast<long long>(i)), candidate)) return true;
        return false;
    };
    // Each answer is tested again, so the loop ends only with a free name or a cancel. Without a
    // handler a taken name ends the import quietly.
    while (taken(name)) {
        const auto answer = AskTableName ? AskTableName(name) : std::nullopt;
        if (!answer || answer->empty()) return Failed({});
        name = *answer;
    }
    if (!CreateImported(name, table)) return ImportFailed(FileName, lastError_);
    // Reached only after the commit, so the list and the data members never name a table that was
    // rolled back.
    Tables()->Add(name);
    dataMembers_.push_back(name);
    CurrentTable(name);
    AddedTable = name;
    return true;
}

// Reports through lastError_ only and shows nothing; OpenTable turns the failure into the one
// message the user sees.
bool XDataBase::CreateImported(const std::string& name, const TableText& table) {
    const auto quoted = db::QuoteIdent(name);
    if (!quoted) return Failed("\"" + name + "\" cannot be a table name");
    std::string columns, names, marks;
    for (const auto& field : table.Names) {
        const auto q = db::QuoteIdent(field);
        if (!q) return Failed("\"" + field + "\" cannot be a column name");
        // The three lists grow together, so the nth mark belongs to the nth name: two fields give
        // two TEXT columns and "?, ?". Two fields of the same name get this far and fail at CREATE
        // TABLE, as SQLite refuses duplicate columns.
        columns += (columns.empty() ? "" : ", ") + *q + " TEXT";
        names += (names.empty() ? "" : ", ") + *q;
        marks += marks.empty() ? "?" : ", ?";
    }
    std::vector<db::Row> rows;
    rows.reserve(table.Rows.size());
    for (const auto& r : table.Rows) {
        db::Row row(r.begin(), r.end());
        // Every row must bind as many values as there are marks. The added cells are nulls, not
        // empty texts: a record of 1 value in a table of 3 columns gets two nulls.
        row.resize(table.Names.size());
        rows.push_back(std::move(row));
    }
    try {
        // The table and its rows stand or fall together: SQLite's CREATE TABLE is part of the
        // transaction, so an insert that throws before Commit takes the new table back with it.
        db::Transaction t(data_);
        data_.Execute("CREATE TABLE " + *quoted + " (" + columns + ")");
        data_.ExecuteEach("INSERT INTO " + *quoted + " (" + names + ") VALUES (" + marks + ")", rows);
        t.Commit();
    } catch (const db::DbError& e) {
        return Failed(e.what());
    }
    return true;
}

// Shared first step of the three exports. It reads the table afresh from the database, not from
// the record set of the grids, and leaves the reason in lastError_ without a message.
bool XDataBase::CurrentTableText(TableText& out) {
    const auto quoted = QuotedTable();
    if (!data_.IsOpen() || !quoted)
        return Failed(commonkit::TableText("gridpad_reason_no_table",
                                           "No table is shown: open a database and click one of its tables first."));
    try {
        // SQL promises no row order by itself; ordering by the row key keeps the exported records
        // in a settled order. The same call fills the column names.
        auto rows = data_.Query("SELECT * FROM " + *quoted + " ORDER BY " + data_.RowKey(*quoted), {}, &out.Names);
        out.Rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    } catch (const db::DbError& e) {
        return Failed(e.what());
    }
    return true;
}

// The message takes its reason from lastError_, so Failed must have run before this.
bool XDataBase::SaveFailed(const std::string& file) {
    platform::ShowMessage(commonkit::TableMessage("gridpad_not_saved", kTitle,
                                                  "The table could not be written to %1:\r\n%2", {file, lastError_},
                                                  MessageButtons::OK, MessageIcon::Critical));
    return false;
}

bool XDataBase::WriteExport(const std::string& file, const std::string& bytes) {
    std::string why;
    if (platform::WriteFileAtomic(file, bytes, &why)) return true;
    Failed(why);
    return SaveFailed(file);
}

namespace {

// A warning, not an error: the table was read, but the form cannot hold it. It leaves lastError_
// alone, so callers record the reason first.
bool Refuse(const std::string& form, const std::string& value) {
    platform::ShowMessage(commonkit::TableMessage(
        "gridpad_export_refused", kTitle,
        "The table cannot be written as %1 without changing it: \"%2\" holds a separator or a line break "
        "(or every separator occurs in the table). Nothing was written.",
        {form, value}, MessageButtons::OK, MessageIcon::Warning));
    return false;
}

}  // namespace

bool XDataBase::SaveTable(const std::string& FileName, const std::string& Sepparator) {
    lastError_.clear();
    TableText table;
    if (!CurrentTableText(table)) return SaveFailed(FileName);
    std::string refused;
    // No bytes means a refusal, with the offending value put in refused for the warning; the file
    // has not been touched at that point.
    const auto bytes = WriteTextTable(table, Sepparator, &refused);
    if (!bytes) {
        Failed(commonkit::TableText("gridpad_reason_value_holds_separator", "A value holds the separator or a line break."));
        return Refuse(commonkit::TableText("gridpad_form_text", "separated text"), refused);
    }
    // The text is made in memory at once: the progress stands at its end.
    IndexOfCalculate = table.Rows.empty() ? 0 : 10;
    return WriteExport(FileName, *bytes);
}

bool XDataBase::SaveTableHTML(const std::string& FileName) {
    lastError_.clear();
    TableText table;
    if (!CurrentTableText(table)) return SaveFailed(FileName);
    // Long exports let the window stay live.
    const std::string page = WriteHtmlTable(table, FileName, [](std::size_t written) {
        // Event handlers can run here and change the model, but the page is built from the local
        // copy of the table, so the export keeps the state it was read in.
        if (written % 500 == 0) platform::YieldToEvents();
    });
    return WriteExport(FileName, page);
}

bool XDataBase::SaveTableXML(const std::string& FileName) {
    lastError_.clear();
    TableText table;
    if (!CurrentTableText(table)) return SaveFailed(FileName);
    // Gives nothing when no separator is free of the table's text. No single value is at fault
    // then, so the warning below shows the separators instead.
    const auto bytes = WriteXmlTable(table);
    if (!bytes) {
        Failed(commonkit::TableText("gridpad_reason_every_separator_used", "Every separator occurs in the table."));
        return Refuse("XML", ",;:.[]{}()`~!@#$%^|");
    }
    return WriteExport(FileName, *bytes);
}

}  // namespace gridpad
