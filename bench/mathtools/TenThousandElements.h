#pragma once
// An XML document of 10 000 elements: a root, 100 groups of 99 items, each item with an
// attribute and a text.
#include <filesystem>
#include <fstream>

namespace mathtools_bench {

inline void WriteTenThousandElements(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n";
    for (int g = 0; g < 100; ++g) {
        out << "\t<group n=\"" << g << "\">\r\n";
        for (int i = 0; i < 98; ++i) out << "\t\t<item id=\"" << i << "\">value &amp; " << i << "</item>\r\n";
        out << "\t</group>\r\n";
    }
    out << "</root>";
}

}  // namespace mathtools_bench
