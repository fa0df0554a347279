#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "components/gridpad/db/Connection.h"
#include "components/gridpad/db/Recordset.h"
#include "components/gridpad/mdb/AccessImporter.h"
#include "gridpad/FakeMdbTools.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 10;

std::filesystem::path Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gridpad-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// Rows added through the record set and written in one batch, then read back.
void InsertAndReadBack(benchmark::State& state) {
    const auto dir = Folder();
    for (auto _ : state) {
        gridpad::db::Connection c;
        c.Create(dir / "t.sqlite");
        std::string create = "CREATE TABLE t (";
        for (int k = 0; k < kColumns; ++k) create += (k ? ", c" : "c") + std::to_string(k) + " TEXT";
        c.Execute(create + ")");
        gridpad::db::Recordset rs;
        rs.Open(c, "t");
        for (int r = 0; r < kRows; ++r) {
            rs.AddNew();
            for (int k = 0; k < kColumns; ++k) rs.Set(static_cast<std::size_t>(k), std::to_string(r * kColumns + k));
        }
        rs.UpdateBatch();
        rs.Reopen();
        std::size_t bytes = 0;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            for (int k = 0; k < kColumns; ++k) bytes += rs.Get(static_cast<std::size_t>(k))->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    std::filesystem::remove_all(dir);
}
BENCHMARK(InsertAndReadBack)->Unit(benchmark::kMillisecond);

// mdb-export's CSV of 10 000 rows brought into a new SQLite working database.
void ImportThroughMdbExport(benchmark::State& state) {
    const auto dir = Folder();
    gridpad_test::FakeMdbTools fake(dir / "bin");
    std::string csv = "ID,Name,Price,Note\n";
    for (int r = 0; r < kRows; ++r)
        csv += std::to_string(r) + ",\"Item " + std::to_string(r) + "\"," + std::to_string(r) + ".25,\"a, \"\"b\"\"\"\n";
    fake.Tables({{"Items", csv}});
    const auto mdb = dir / "x.mdb";
    { std::ofstream(mdb, std::ios::binary) << std::string("\0\1\0\0Standard Jet DB\0", 20); }
    for (auto _ : state) gridpad::mdb::AccessImporter().ImportInto(mdb, dir / "x.sqlite");
    state.SetItemsProcessed(state.iterations() * kRows);
    std::filesystem::remove_all(dir);
}
BENCHMARK(ImportThroughMdbExport)->Unit(benchmark::kMillisecond);

}  // namespace
