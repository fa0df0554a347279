#pragma once
// The byte scanner behind ReadTo, ReadToEx and ReadToDelimiter (internal to the library).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace commonkit::detail {

// Which bytes count as separators.
class SeparatorSet {
public:
    // The whole text is compared with each byte, so only a one-byte text ever matches.
    static SeparatorSet Whole(std::string_view separator);
    // Any one byte of the text matches.
    static SeparatorSet AnyOf(std::string_view separators);
    bool Matches(char c) const { return table_[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> table_{};
};

// Reads from the 0-based index `from` (which must lie inside `text`) up to and including the
// `count`-th separator (0 counts as 1) or to the end. `next` receives the 1-based position of
// the first unread byte.
std::string ScanTo(std::string_view text, std::size_t from, const SeparatorSet& separators,
                   bool readItNoPast, std::size_t count, bool readNoPastItEnd, std::size_t& next);

}  // namespace commonkit::detail
