#pragma once
// The strict reader of the component programs' language files: lines are taken one after the
// other and compared exactly, and the first deviation (a wrong or missing line, an index out of
// sequence, the end of the file where a line is due) stops the reading for good. What was read
// before it stays with the caller, who tells the user which kind of failure it was.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace commonkit {
class StringList;
}

namespace components {

class LanguageCursor {
public:
    explicit LanguageCursor(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The file's lines (UTF-8, or Windows-1251 for old files; any line end); none when the file
    // cannot be read.
    static std::optional<LanguageCursor> Open(const std::filesystem::path& file);

    bool Failed() const { return failed_; }
    bool AtEnd() const { return next_ >= lines_.size(); }
    // 1-based number of the line read last (0 before the first).
    std::size_t LineNumber() const { return next_; }

    // The next line without taking it; nothing at the end or after a failure.
    std::optional<std::string_view> Peek() const;
    // Takes the next line; at the end of the file that is a deviation.
    std::optional<std::string> Next();
    // Takes the next line, which must be exactly `line`.
    bool Expect(std::string_view line);
    // Takes the next line, which must begin with `prefix`; gives the rest of it.
    std::optional<std::string> ExpectPrefix(std::string_view prefix);
    // Takes lines up to and including `line`; reaching the end first is a deviation.
    bool SkipThrough(std::string_view line);
    // Takes indexed lines "0=text", "1=text", ... (decimal digits without sign, blank or leading
    // zero, then "=", then a text that is not empty) and adds their texts to `list` without a key,
    // until the next line is one of `stops`, which is left for the caller and given back.
    std::optional<std::string> ReadIndexed(commonkit::StringList& list, std::initializer_list<std::string_view> stops);
    // Takes entry lines "Item(" key ")" + one skipped character + text, handing each key and text
    // to add, up to and including the line `stop`. A line without "Item(", without ")" or with
    // nothing after the ")" is a deviation; a line that ends with the skipped character gives an
    // empty text.
    bool ReadEntries(std::string_view stop, const std::function<void(std::string key, std::string text)>& add);
    // Marks the reading as failed (for deviations the caller finds itself); gives false.
    bool Fail();

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace components
