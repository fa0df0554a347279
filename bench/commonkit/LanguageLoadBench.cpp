// Loading the shipped language tables as every program does at its start, and the Russian one
// with one byte that is no UTF-8, which reads the whole file as Windows-1251. Bytes per second
// is the table read per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A data folder whose language folder holds the shipped tables and the damaged copy.
struct Folder {
    Folder() {
        dir = fs::temp_directory_path() / ("tallix-language-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "lang");
        ::setenv("TALLIX_HOME", dir.c_str(), 1);
        for (const char* name : {"english.lng", "russian.lng"})
            fs::copy_file(fs::path(TALLIX_SOURCE_RESOURCES) / "Languages" / name, dir / "lang" / name,
                          fs::copy_options::overwrite_existing);
        std::ifstream in(dir / "lang" / "russian.lng", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes[bytes.find("\xD0", bytes.size() / 2)] = '\xC0';
        std::ofstream(dir / "lang" / "russian-1251.lng", std::ios::binary) << bytes;
        settings = std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(dir, dir));
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                    (dir / "lang").string());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::shared_ptr<commonkit::Registries> settings;
};

void Load(benchmark::State& state, const char* name) {
    static Folder folder;
    platform::MessageRecorder quiet;
    for (auto _ : state) {
        commonkit::LanguageTable table(folder.settings);
        if (!table.LanguageLoad(name)) state.SkipWithError("the table was refused");
        benchmark::DoNotOptimize(table.Messages()->Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(folder.dir / "lang" / name)));
}

void BM_LoadEnglishTable(benchmark::State& state) { Load(state, "english.lng"); }
BENCHMARK(BM_LoadEnglishTable)->Unit(benchmark::kMicrosecond);
void BM_LoadRussianTable(benchmark::State& state) { Load(state, "russian.lng"); }
BENCHMARK(BM_LoadRussianTable)->Unit(benchmark::kMicrosecond);
void BM_LoadRussianTableAsWindows1251(benchmark::State& state) { Load(state, "russian-1251.lng"); }
BENCHMARK(BM_LoadRussianTableAsWindows1251)->Unit(benchmark::kMicrosecond);

}  // namespace
