// The XML editor's open: a document of 10 000 elements read and turned into tree nodes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/mathtools/TenThousandElements.h"
#include "components/mathtools/xml/XmlDocumentEditor.h"

namespace {

std::filesystem::path TenThousandElements() {
    const auto file = std::filesystem::temp_directory_path() / ("bench-xml-" + std::to_string(::getpid()) + ".xml");
    mathtools_bench::WriteTenThousandElements(file);
    return file;
}

void BM_OpenTenThousandElements(benchmark::State& state) {
    const auto file = TenThousandElements();
    for (auto _ : state) {
        mathtools::XmlDocumentEditor editor;
        if (editor.Open(file.string()).failure != mathtools::XmlDocumentEditor::OpenFailure::None)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(mathtools::DocumentNodes(editor.Document()));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_OpenTenThousandElements)->Unit(benchmark::kMillisecond);

}  // namespace
