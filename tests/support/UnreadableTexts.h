#pragma once
// XML documents a reader must refuse with a message naming the file: NUL bytes in the text, a
// UTF-32 file, and an encoding other than UTF-8, UTF-16 or Windows-1251 over bytes past ASCII;
// and ones it reads: that encoding over ASCII alone, and UTF-16.
#include <string>
#include <vector>

namespace test_support {

struct XmlText {
    const char* name;
    std::string bytes;
    bool refused;
};

inline std::vector<XmlText> XmlTexts() {
    const std::string head = "<?xml version=\"1.0\"?>\r\n";
    std::string utf32 = "\xFF\xFE";
    utf32 += std::string("\0\0", 2);
    for (const char c : head + "<a/>") utf32 += std::string(1, c) + std::string("\0\0\0", 3);
    std::string utf16 = "\xFF\xFE";
    for (const char c : head + "<a/>") utf16 += std::string(1, c) + std::string("\0", 1);
    return {
        {"nul.xml", head + "<a>x" + std::string("\0\0", 2) + "y</a>", true},
        {"utf32.xml", utf32, true},
        {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>caf\xE9</a>", true},
        {"sjis.xml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<a>\x82\xA0</a>", true},
        {"latin1-ascii.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>cafe</a>", false},
        {"utf16.xml", utf16, false},
        {"cp1251.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<a>\xEC\xE8\xF0</a>", false},
    };
}

}  // namespace test_support
