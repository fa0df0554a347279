// Statistics over 10 000 selected cells (100 rows x 100 columns, gathered from one read of the
// table) in the ordinary and the exact number mode, the divisor and multiple of large integers,
// and the scan of a picture into a table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "components/gridpad/db/Connection.h"
#include "components/gridpad/model/XDataBase.h"
#include "components/gridpad/stats/TableScan.h"
#include "numcore/engine/NumCore.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr int kRows = 100, kColumns = 100;

struct Model {
    Model() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gridpad-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("TALLIX_HOME", dir.c_str(), 1);
        settings = std::make_shared<commonkit::Registries>(
            std::make_shared<platform::SettingsStore>(dir, TALLIX_SOURCE_RESOURCES));
        model = std::make_unique<gridpad::XDataBase>(settings, session);
    }
    ~Model() {
        model.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A table of rows x columns cells, each value made by cell(row, column).
    void Fill(int rows, int columns, const std::function<std::string(int, int)>& cell) {
        gridpad::db::Connection c;
        c.Create(dir / "b.sqlite");
        std::string create = "CREATE TABLE b (", marks;
        for (int k = 0; k < columns; ++k) {
            create += (k ? ", c" : "c") + std::to_string(k) + " TEXT";
            marks += k ? ", ?" : "?";
        }
        c.Execute(create + ")");
        std::vector<gridpad::db::Row> data;
        for (int r = 0; r < rows; ++r) {
            gridpad::db::Row row;
            for (int k = 0; k < columns; ++k) row.push_back(cell(r, k));
            data.push_back(row);
        }
        c.ExecuteEach("INSERT INTO b VALUES (" + marks + ")", data);
        c.Close();
        model->OpenDataBase((dir / "b.sqlite").string());
        model->CurrentTable("b");
    }
    std::filesystem::path dir;
    std::shared_ptr<commonkit::Registries> settings;
    gridpad::Session session;
    std::unique_ptr<gridpad::XDataBase> model;
};

// Statistic index (state.range(0)) in number mode state.range(1) over all 10 000 cells.
void CalculateOverTenThousandCells(benchmark::State& state) {
    Model m;
    m.Fill(kRows, kColumns, [](int r, int k) { return std::to_string((r * kColumns + k) % 997 + 1) + ".5"; });
    m.model->func().NumberType(static_cast<numcore::fnNumberType>(state.range(1)));
    const std::vector<gridpad::CellRange> all{{1, 1, kRows, kColumns}};
    for (auto _ : state) benchmark::DoNotOptimize(m.model->Calculate(all, static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(CalculateOverTenThousandCells)
    ->ArgsProduct({{9, 5, 4, 11, 13}, {numcore::Normal, numcore::Extrem10}})
    ->Unit(benchmark::kMillisecond);

// The divisor (2) and the multiple (1) of 10 000 whole cells, exactly and in doubles.
void DivisorOverTenThousandCells(benchmark::State& state) {
    Model m;
    m.Fill(kRows, kColumns, [](int r, int k) { return std::to_string(((r * kColumns + k) % 12 + 1) * 6); });
    m.model->func().NumberType(static_cast<numcore::fnNumberType>(state.range(1)));
    const std::vector<gridpad::CellRange> all{{1, 1, kRows, kColumns}};
    for (auto _ : state) benchmark::DoNotOptimize(m.model->Calculate(all, static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(DivisorOverTenThousandCells)
    ->ArgsProduct({{2, 1}, {numcore::Normal, numcore::Extrem10}})
    ->Unit(benchmark::kMillisecond);

// The exact divisor of two integers of state.range(0) digits.
void DivisorOfLargeIntegers(benchmark::State& state) {
    Model m;
    const auto digits = static_cast<std::size_t>(state.range(0));
    std::string a(digits, '0'), b(digits, '0');
    unsigned seed = 7;
    for (std::size_t i = 0; i < digits; ++i) {
        seed = seed * 1103515245u + 12345u;
        a[i] = static_cast<char>('1' + (seed >> 16) % 9);
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<char>('1' + (seed >> 16) % 9);
    }
    m.Fill(2, 1, [&](int r, int) { return r == 0 ? a : b; });
    m.model->func().NumberType(numcore::Extrem10);
    for (auto _ : state) benchmark::DoNotOptimize(m.model->Calculate({{1, 1, 2, 1}}, 2));
}
BENCHMARK(DivisorOfLargeIntegers)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Three coloured lines read out of a 453 x 453 picture at 1 001 values of x.
void ScanPicture(benchmark::State& state) {
    const auto pixel = [](int x, int y) -> std::uint32_t {
        if (y == (x * 7) % 453) return 0x0000FF;
        if (y == 400 - x / 2) return 0x00FF00;
        return 0xFFFFFF;
    };
    const gridpad::ScanSettings settings{{"a", "b", "c"}, {0x0000FF, 0x00FF00, 0xFF0000}, 0, 100, 0.1};
    for (auto _ : state) {
        gridpad::ScanRefusal why;
        benchmark::DoNotOptimize(gridpad::ScanPicture(settings, 453, 453, pixel, why));
    }
}
BENCHMARK(ScanPicture)->Unit(benchmark::kMillisecond);

}  // namespace
