// Reading and writing number lists of 10 000 entries in the plain and XML forms, with distinct
// keys and with every key repeated (the repeat and used-key lookups are hashed, so both stay
// linear), and reading plain lists of 200 000 and a million lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "tallixp/numlist/NumListModel.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 10000;

// A private data folder for the run, removed at the end.
struct Folder {
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "numlist-bench-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
        ::setenv("TALLIX_HOME", path.c_str(), 1);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::string PlainText(bool repeated, int entries = kEntries) {
    std::string text;
    for (int i = 0; i < entries; ++i)
        text += (repeated ? std::string("x") : "k" + std::to_string(i)) + " " + std::to_string(i) + ".25\r\n";
    return text;
}

std::string XmlText(bool repeated) {
    std::string text = "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"b\">\r\n";
    for (int f = 0; f < 10; ++f) {
        text += "\t<folder id=\"f" + std::to_string(f) + "\">\r\n";
        for (int i = f; i < kEntries; i += 10)
            text += "\t\t<number id=\"" + (repeated ? std::string("x") : "n" + std::to_string(i)) + "\" text=\"" +
                    std::to_string(i) + ".25\"/>\r\n";
        text += "\t</folder>\r\n";
    }
    return text + "</numbers>";
}

void Read(benchmark::State& state, const char* name, const std::string& bytes, int entries = kEntries) {
    Folder folder;
    platform::MessageRecorder quiet;
    const std::string file = (folder.path / name).string();
    platform::WriteFileAtomic(file, bytes);
    for (auto _ : state) {
        tallixp::NumListModel list;
        list.FileName(file);
        benchmark::DoNotOptimize(list.Tree().Count());
    }
    state.SetItemsProcessed(state.iterations() * entries);
}

void Write(benchmark::State& state, const char* name, const std::string& bytes) {
    Folder folder;
    platform::MessageRecorder quiet;
    const std::string file = (folder.path / name).string();
    platform::WriteFileAtomic(file, bytes);
    tallixp::NumListModel list;
    list.FileName(file);
    for (auto _ : state) benchmark::DoNotOptimize(list.ExecSave());
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_ReadPlain(benchmark::State& s) { Read(s, "l.num", PlainText(false)); }
void BM_ReadPlainRepeatedKeys(benchmark::State& s) { Read(s, "l.num", PlainText(true)); }
// A long list: the goal is a million lines a second (items per second).
void BM_ReadPlainLong(benchmark::State& s) {
    Read(s, "l.num", PlainText(false, static_cast<int>(s.range(0))), static_cast<int>(s.range(0)));
}
void BM_ReadXml(benchmark::State& s) { Read(s, "l.xml", XmlText(false)); }
void BM_ReadXmlRepeatedIds(benchmark::State& s) { Read(s, "l.xml", XmlText(true)); }
void BM_WritePlain(benchmark::State& s) { Write(s, "l.num", PlainText(false)); }
void BM_WriteXml(benchmark::State& s) { Write(s, "l.xml", XmlText(false)); }

BENCHMARK(BM_ReadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainRepeatedKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainLong)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXmlRepeatedIds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXml)->Unit(benchmark::kMillisecond);

}  // namespace
