#pragma once
// Text as the programs hold it: UTF-8. Old files written in the Windows-1251 code page still
// open: a file whose bytes are not valid UTF-8 is read as Windows-1251. Readers accept CR LF,
// LF or a lone CR as the end of a line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace platform {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes the UTF-8 sequence at s[i] into cp; gives its length, 0 when the bytes there are not
// well-formed UTF-8.
std::size_t DecodeUtf8At(std::string_view s, std::size_t i, char32_t& cp);

// Windows-1251 bytes as UTF-8. The one unassigned byte (0x98) keeps its own code point, so
// nothing is lost.
std::string Cp1251ToUtf8(std::string_view bytes);
// The same appended to out.
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);

// A file's bytes as DecodeText reads them: less a leading UTF-8 byte-order mark, and whether they
// are UTF-8 (else they are Windows-1251). Line ends are the same bytes in both, so a reader may
// split the bytes first and convert only the lines it reaches.
struct TextBytes {
    std::string_view bytes;
    bool utf8 = true;
};
TextBytes ClassifyText(std::string_view bytes);

// A file's bytes as UTF-8 text: a leading UTF-8 byte-order mark is dropped; bytes that are not
// valid UTF-8 are read as Windows-1251.
std::string DecodeText(std::string_view bytes);
// The same text without a copy when the bytes are UTF-8 already (a view into bytes, less the
// BOM); otherwise the converted text is kept in storage and viewed there.
std::string_view DecodeTextView(std::string_view bytes, std::string& storage);

// Splits text at CR LF, LF or a lone CR. A line end at the very end adds no empty line;
// empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into text, which must outlive them.
std::vector<std::string_view> SplitLineViews(std::string_view text);
// The same lines one at a time, for a reader that needs no list of them.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text), lf_(text.find('\n')) {}
    // The next line; false after the last.
    bool Next(std::string_view& line);

private:
    std::string_view text_;
    std::size_t start_ = 0, lf_;
};

// The whole file as DecodeText gives it; nothing when the file cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);
// The lines of a file a document names: a regular file of at most maxBytes (see ReadRegularFile).
std::optional<std::vector<std::string>> ReadNamedTextLines(const std::filesystem::path& path, std::size_t maxBytes,
                                                           FileRefusal* refusal = nullptr);

}  // namespace platform
