// Import and export of a table of 10 000 rows x 10 columns in each of the three file forms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "commonkit/registry/Registries.h"
#include "components/gridpad/db/Connection.h"
#include "components/gridpad/model/XDataBase.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 10;

struct Fixture {
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gridpad-files-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("TALLIX_HOME", dir.c_str(), 1);
        settings = std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(dir, TALLIX_SOURCE_RESOURCES));
        gridpad::db::Connection c;
        c.Create(dir / "d.sqlite");
        std::string create = "CREATE TABLE t (", insert = "INSERT INTO t VALUES (";
        for (int k = 0; k < kColumns; ++k) {
            create += (k ? ", c" : "c") + std::to_string(k) + " TEXT";
            insert += k ? ", ?" : "?";
        }
        c.Execute(create + ")");
        std::vector<gridpad::db::Row> rows;
        for (int r = 0; r < kRows; ++r) {
            gridpad::db::Row row;
            for (int k = 0; k < kColumns; ++k) row.push_back("value " + std::to_string(r * kColumns + k) + " <&>");
            rows.push_back(std::move(row));
        }
        c.ExecuteEach(insert + ")", rows);
        c.Close();
        model = std::make_unique<gridpad::XDataBase>(settings, session);
        model->OpenDataBase((dir / "d.sqlite").string());
        model->AskTableName = [this](const std::string& p) { return std::optional<std::string>(p + std::to_string(++taken)); };
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    int taken = 0;
    platform::MessageRecorder quiet;
    std::shared_ptr<commonkit::Registries> settings;
    gridpad::Session session;
    std::unique_ptr<gridpad::XDataBase> model;
};

template <class Save>
void Export(benchmark::State& state, Save save) {
    Fixture f;
    for (auto _ : state) {
        f.model->CurrentTable("t");
        benchmark::DoNotOptimize(save(*f.model, f.dir));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <class Save>
void Import(benchmark::State& state, const char* file, Save save) {
    Fixture f;
    const std::string path = (f.dir / file).string();
    save(*f.model, path);
    for (auto _ : state) benchmark::DoNotOptimize(f.model->OpenTable(path));
    state.SetItemsProcessed(state.iterations() * kRows);
}

bool SaveText(gridpad::XDataBase& m, const std::string& p) { return m.SaveTable(p, ","); }
bool SaveHtml(gridpad::XDataBase& m, const std::string& p) { return m.SaveTableHTML(p); }
bool SaveXml(gridpad::XDataBase& m, const std::string& p) { return m.SaveTableXML(p); }

void ExportText(benchmark::State& s) { Export(s, [](auto& m, auto& d) { return SaveText(m, (d / "o.csv").string()); }); }
void ExportHtml(benchmark::State& s) { Export(s, [](auto& m, auto& d) { return SaveHtml(m, (d / "o.htm").string()); }); }
void ExportXml(benchmark::State& s) { Export(s, [](auto& m, auto& d) { return SaveXml(m, (d / "o.xml").string()); }); }
void ImportText(benchmark::State& s) { Import(s, "i.csv", SaveText); }
void ImportHtml(benchmark::State& s) { Import(s, "i.htm", SaveHtml); }
void ImportXml(benchmark::State& s) { Import(s, "i.xml", SaveXml); }

BENCHMARK(ExportText)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportXml)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportText)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportXml)->Unit(benchmark::kMillisecond);

}  // namespace
