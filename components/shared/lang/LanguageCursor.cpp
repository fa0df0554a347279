/*
 * Walks a list of lines with one index, and a single flag ends the walk for good. Expect,
 * ExpectPrefix, SkipThrough and ReadEntries take their lines through Next, while ReadIndexed looks
 * with Peek and moves on only past lines it accepts. After a failure Next and Peek give nothing,
 * so further calls fail too and a caller may chain them.
 */
#include "components/shared/lang/LanguageCursor.h"

#include <algorithm>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/strings/StringList.h"
#include "platform/TextCodec.h"

namespace components {

std::optional<LanguageCursor> LanguageCursor::Open(const std::filesystem::path& file) {
    // A pipe, a device, a folder or a file past the bound is not waited on nor read.
    auto lines = platform::ReadNamedTextLines(file, commonkit::kLanguageFileLimit);
    if (!lines) return std::nullopt;
    return LanguageCursor(std::move(*lines));
}

bool LanguageCursor::Fail() {
    failed_ = true;
    return false;
}

std::optional<std::string_view> LanguageCursor::Peek() const {
    if (failed_ || AtEnd()) return std::nullopt;
    return std::string_view(lines_[next_]);
}

std::optional<std::string> LanguageCursor::Next() {
    if (failed_) return std::nullopt;
    if (AtEnd()) {
        Fail();
        return std::nullopt;
    }
    return lines_[next_++];
}

bool LanguageCursor::Expect(std::string_view line) {
    const auto got = Next();
    // Next has already moved on, so after a mismatch LineNumber gives the line that did not fit.
    return got && *got == line ? true : Fail();
}

std::optional<std::string> LanguageCursor::ExpectPrefix(std::string_view prefix) {
    const auto got = Next();
    if (!got || got->compare(0, prefix.size(), prefix) != 0 || got->size() < prefix.size()) {
        Fail();
        return std::nullopt;
    }
    return got->substr(prefix.size());
}

bool LanguageCursor::SkipThrough(std::string_view line) {
    for (;;) {
        const auto got = Next();
        if (!got) return false;
        if (*got == line) return true;
    }
}

std::optional<std::string> LanguageCursor::ReadIndexed(commonkit::StringList& list,
                                                       std::initializer_list<std::string_view> stops) {
    for (std::size_t n = 0;; ++n) {
        const auto line = Peek();
        if (!line) {
            Fail();
            return std::nullopt;
        }
        // The stops are tested before the index, so a stop line is not judged as an entry.
        if (std::find(stops.begin(), stops.end(), *line) != stops.end()) return std::string(*line);
        const std::size_t eq = line->find('=');
        // The index must be spelled as to_string(n) spells it: as third line "2=Open" passes,
        // while "02=Open", "3=Open" and "2=" fail. Only the first "=" splits, so "2=a=b" gives
        // "a=b".
        if (eq == std::string_view::npos || eq + 1 == line->size() || line->substr(0, eq) != std::to_string(n)) {
            Fail();
            return std::nullopt;
        }
        list.Add(std::string(line->substr(eq + 1)));
        ++next_;
    }
}

bool LanguageCursor::ReadEntries(std::string_view stop,
                                 const std::function<void(std::string key, std::string text)>& add) {
    constexpr std::string_view kOpen = "Item(";
    for (;;) {
        const auto line = Next();
        if (!line) return false;
        if (*line == stop) return true;
        // For "Item(mnu)=File" close is 8, the key is "mnu" and the text starts at 10.
        const std::size_t close = line->find(')', kOpen.size());
        if (line->compare(0, kOpen.size(), kOpen) != 0 || close == std::string::npos || close + 1 >= line->size())
            return Fail();
        add(line->substr(kOpen.size(), close - kOpen.size()), line->substr(close + 2));
    }
}

}  // namespace components
