// The XML editor's open: a document of 10 000 elements read and turned into tree nodes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "components/mathtools/xml/XmlDocumentEditor.h"

namespace {

// 100 groups of 99 items (10 000 elements with the root), each with an attribute and a text.
std::filesystem::path TenThousandElements() {
    const auto file = std::filesystem::temp_directory_path() / ("bench-xml-" + std::to_string(::getpid()) + ".xml");
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n";
    for (int g = 0; g < 100; ++g) {
        out << "\t<group n=\"" << g << "\">\r\n";
        for (int i = 0; i < 98; ++i) out << "\t\t<item id=\"" << i << "\">value &amp; " << i << "</item>\r\n";
        out << "\t</group>\r\n";
    }
    out << "</root>";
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
