// The number manager's search over 5 000 number files in 50 folders (plain, container and XML
// lists in turn); items per second is files searched per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "tallixp/numlist/NumFileSearch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 100;

struct Tree {
    Tree() {
        std::string tmpl = (fs::temp_directory_path() / "numsearch-bench-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        const std::string container =
            "Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\n"
            "ReadNumAs 10\r\n\\Description\r\n/Numbers\r\n";
        for (int d = 0; d < kFolders; ++d) {
            const fs::path folder = root / ("folder" + std::to_string(d));
            fs::create_directories(folder);
            for (int f = 0; f < kFilesPerFolder; ++f) {
                std::string entries;
                for (int k = 0; k < 20; ++k) entries += "n" + std::to_string(k) + " " + std::to_string(k) + ".5\r\n";
                const std::string name = "list" + std::to_string(f);
                if (f % 3 == 0) {
                    platform::WriteFileAtomic(folder / (name + ".num"), entries + "target 1\r\n");
                } else if (f % 3 == 1) {
                    platform::WriteFileAtomic(folder / (name + ".tsc"), container + entries + "\\Numbers\r\n");
                } else {
                    std::string xml = "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"l\">\r\n"
                                      "<folder id=\"f\">\r\n";
                    for (int k = 0; k < 20; ++k)
                        xml += "<number id=\"n" + std::to_string(k) + "\" text=\"" + std::to_string(k) + "\"/>\r\n";
                    xml += "</folder>\r\n</numbers>\r\n";
                    platform::WriteFileAtomic(folder / (name + ".xml"), xml);
                }
            }
        }
    }
    ~Tree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

void BM_SearchFiles(benchmark::State& state) {
    static Tree tree;
    tallixp::NumFileSearchOptions options;
    options.text = "target";
    options.wholeWord = state.range(0) != 0;
    std::size_t files = 0;
    for (auto _ : state) {
        tallixp::NumFileSearch search(options);
        benchmark::DoNotOptimize(search.Run(tree.root));
        files += search.FilesSearched();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(files));
}
BENCHMARK(BM_SearchFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
