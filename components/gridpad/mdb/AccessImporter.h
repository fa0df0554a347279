#pragma once
// Brings the tables of an Access file into a SQLite working database through the mdbtools
// programs (mdb-tables, mdb-export), run with argument lists. The Access file is only read.
// Every column arrives as TEXT; a failure leaves no half-made database behind.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/gridpad/db/Connection.h"
#include "components/gridpad/mdb/RunProgram.h"

namespace gridpad::mdb {

class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AccessImporter {
public:
    using Runner = std::function<ProgramOutput(const std::vector<std::string>&)>;
    explicit AccessImporter(Runner run = RunProgram) : run_(std::move(run)) {}

    // The file's user tables, in the order mdb-tables gives them.
    std::vector<std::string> ListTables(const std::filesystem::path& mdb) const;
    // Column names (the first line) and the records of one table.
    void Export(const std::filesystem::path& mdb, const std::string& table, std::vector<std::string>& columns,
                const std::function<void(db::Row&&)>& take) const;
    // Makes target a new SQLite database holding every table of mdb; an existing target is
    // replaced only when the import is complete. Gives the tables brought in.
    std::vector<std::string> ImportInto(const std::filesystem::path& mdb, const std::filesystem::path& target) const;

    // The working database beside an Access file: its name with the extension ".sqlite".
    static std::filesystem::path DefaultTarget(const std::filesystem::path& mdb);

private:
    std::string Run(const std::vector<std::string>& args) const;
    Runner run_;
};

}  // namespace gridpad::mdb
