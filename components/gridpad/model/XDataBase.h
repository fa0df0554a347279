#pragma once
// gridpad's table model: one database (a SQLite file, or the SQLite working copy of an Access
// file), the list of its tables, the current table as a record set and the list of its columns.
// Names reach SQL only as quoted identifiers, column types only from the offered list, values
// only bound. The windows turn their commands into these members; the grids read the record set.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "components/gridpad/db/Connection.h"
#include "components/gridpad/db/Recordset.h"
#include "components/gridpad/mdb/AccessImporter.h"
#include "components/gridpad/model/Session.h"

namespace commonkit {
class Registries;
}
namespace numcore {
class NumCore;
}

namespace gridpad {

struct TableText;

// Why a file cannot be read, as the file system says it, in the user's language.
std::string Unreadable(const std::filesystem::path& file);
// RULED: a table file is imported only up to 256 MiB: a larger file, like a pipe or a device, would
// hold the window and its memory before anything could tell it.
inline constexpr std::size_t kTableFileLimit = std::size_t{256} << 20;

// One rectangle of selected cells: rows count records from 1, columns fields from 1.
struct CellRange {
    long long StartRow = 0, StartColumn = 0, FinishRow = 0, FinishColumn = 0;
};

class XDataBase {
public:
    // Where the working database of an Access file goes; the default is offered, none cancels.
    using WorkingCopyRequest = std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)>;

    XDataBase(std::shared_ptr<commonkit::Registries> settings, Session& session,
              mdb::AccessImporter importer = mdb::AccessImporter());
    ~XDataBase();
    XDataBase(const XDataBase&) = delete;
    XDataBase& operator=(const XDataBase&) = delete;

    WorkingCopyRequest AskWorkingCopy;
    // Another name for an imported table whose name is taken; none or empty cancels the import.
    using TableNameRequest = std::function<std::optional<std::string>(const std::string& proposed)>;
    TableNameRequest AskTableName;
    // Which of count tables of an HTML page to import (from 1); none cancels. Unset: the first.
    using HtmlTableRequest = std::function<std::optional<long long>(std::size_t count)>;
    HtmlTableRequest AskHtmlTable;

    // Opens a SQLite file, or brings an Access file into its working database and opens that.
    // False when the file cannot be opened: LastError tells why, in the user's language, or is
    // empty when the user cancelled or the failure was told already.
    bool OpenDataBase(const std::string& FileName);
    // Makes FileName a new, empty database and connects to it; a failure is reported and gives
    // false. NameOf is not used.
    bool CreateDataBase(const std::string& NameOf, const std::string& FileName);

    const std::string& CurrentTable() const { return currentTable_; }
    void CurrentTable(const std::string& name);
    bool CreateTable(std::string TableName);
    bool DeleteTable(const std::string& TableName);
    bool AddField(const std::string& FieldName, const std::string& TypeField);
    bool ReNameField(const std::string& OldField, const std::string& NewField, const std::string& TypeField);
    bool DeleteField(const std::string& FieldName);

    std::string CaptionOfField(long long Field) const;
    const std::shared_ptr<commonkit::StringList>& Columns();
    void Columns(std::shared_ptr<commonkit::StringList> v) { columns_ = std::move(v); }
    const std::shared_ptr<commonkit::StringList>& Tables();
    void Tables(std::shared_ptr<commonkit::StringList> v) { tables_ = std::move(v); }
    // The names published to the grids: "!__LIST" after an open, then every table created.
    const std::vector<std::string>& DataMembers() const { return dataMembers_; }

    // Navigation on the current record set; a failure throws db::DbError.
    void MoveFirst();
    void MoveNext();
    void Move(long long Index);
    bool EndOfRecords() const;
    long long RecordCount() const;
    // The value as text (the null value gives the empty text); throws for an unknown field or
    // without a current record.
    std::string GetCurrentRecord(const std::string& FieldName) const;
    void ReOpen(int Cursor, int LockType);

    std::string Item(const std::string& Field, long long Index);
    void Item(const std::string& Field, long long Index, const std::string& vData);
    bool AddValue(const std::string& Field, long long Index, const std::string& value);
    bool AddNewLine();
    bool DeleteRecord(long long Index);
    // Every selected column as one line of its values joined by Separator, each line ended by
    // CR LF; throws when a range reaches past the table.
    std::string SelectFromTable(const std::vector<CellRange>& Sel, const std::string& Separator);

    // Imports a table file (chosen by its extension) into a new table of the open database, in
    // one transaction: a file that fails part of the way leaves no table behind. The new
    // table becomes current and its name is in AddedTable. A failure is told and gives false;
    // a cancelled question gives false quietly.
    bool OpenTable(const std::string& FileName);
    // Write the current table whole, or refuse with a warning a table that the form cannot hold
    // unchanged; a file is replaced only when complete. A failure is told and gives false.
    bool SaveTable(const std::string& FileName, const std::string& Sepparator);
    bool SaveTableHTML(const std::string& FileName);
    bool SaveTableXML(const std::string& FileName);

    // Statistic Index (1 to 14) of the selected cells, gathered column by column from one read
    // of the table, in the engine's number mode. Empty without a current table, for another
    // index, and when the engine did not finish its work (a failure or a cancel).
    std::string Calculate(const std::vector<CellRange>& Sel, int Index);
    // How many numbers the last Calculate gathered, and how many cells it left out (empty or
    // holding no number). With no number gathered only the sum and the product run.
    std::size_t LastGathered() const { return lastGathered_; }
    std::size_t LastLeftOut() const { return lastLeftOut_; }
    // The run-time error number that ended the last Calculate; 0 when none did.
    int LastCalculationError() const { return lastCalculationError_; }
    // Asks the running Calculate (from an event handled while it works) to give up; it then
    // gives no result and LastCalculationCancelled is true.
    void CancelCalculation();
    bool LastCalculationCancelled() const { return lastCalculationCancelled_; }
    // The largest value of a field by its leading number; the smallest by number in a column of
    // numbers, in text order in a column holding text (nulls skipped). Empty on any failure.
    std::string MaxValueOfField(const std::string& FieldName);
    std::string MinValueOfField(const std::string& FieldName);
    // Whether a cell of the field holds text that is no number (blank cells are no text).
    bool FieldHoldsText(const std::string& FieldName);

    // The record set the grids show, opened again on the current table; none without one.
    db::Recordset* GetDataMember();

    float IndexOfCalculate = 0;
    // The name the next OpenTable gives its table instead of the file's name (used once).
    std::string NewTableName;
    std::string AddedTable;
    std::string DefaultSeparator;
    // Raised with each progress value of the model's number engine.
    std::function<void(float)> CalculateProgress;

    const std::string& LastError() const { return lastError_; }
    bool IsOpen() const { return data_.IsOpen(); }
    const std::filesystem::path& DatabaseFolder() const { return databaseFolder_; }
    db::Recordset& res() { return res_; }
    db::Connection& data() { return data_; }
    numcore::NumCore& func() { return *func_; }

private:
    bool Failed(const std::string& why);
    bool OpenSQLite(const std::filesystem::path& file);
    std::optional<std::filesystem::path> ImportAccess(const std::filesystem::path& file);
    std::optional<std::string> QuotedTable() const;
    void ReopenQuietly();
    // The field's cells over a fresh record set, and whether numbers and texts are among them.
    struct FieldValues {
        std::vector<const db::Value*> values;
        bool numbers = false, texts = false;
    };
    FieldValues ValuesOfField(const std::string& FieldName);
    std::string ExtremeOfField(const std::string& FieldName, bool largest);
    bool ImportFailed(const std::string& file, const std::string& why);
    bool CreateImported(const std::string& name, const TableText& table);
    bool CurrentTableText(TableText& out);
    bool SaveFailed(const std::string& file);
    bool WriteExport(const std::string& file, const std::string& bytes);

    std::shared_ptr<commonkit::Registries> settings_;
    Session& session_;
    mdb::AccessImporter importer_;
    std::filesystem::path databaseFolder_;
    db::Connection data_;
    db::Recordset res_;
    std::unique_ptr<numcore::NumCore> func_;
    int progressConnection_ = 0;
    std::string currentTable_;
    std::string queryText_;
    std::shared_ptr<commonkit::StringList> columns_, tables_;
    std::vector<std::string> dataMembers_;
    std::string lastError_;
    std::size_t lastGathered_ = 0;
    std::size_t lastLeftOut_ = 0;
    int lastCalculationError_ = 0;
    bool lastCalculationCancelled_ = false;
};

}  // namespace gridpad
