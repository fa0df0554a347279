#include "commonkit/strings/Scanner.h"

namespace commonkit::detail {

SeparatorSet SeparatorSet::Whole(std::string_view separator) {
    SeparatorSet s;
    if (separator.size() == 1) s.table_[static_cast<unsigned char>(separator[0])] = true;
    return s;
}

SeparatorSet SeparatorSet::AnyOf(std::string_view separators) {
    SeparatorSet s;
    for (char c : separators) s.table_[static_cast<unsigned char>(c)] = true;
    return s;
}

std::string ScanTo(std::string_view text, std::size_t from, const SeparatorSet& separators,
                   bool readItNoPast, std::size_t count, bool readNoPastItEnd, std::size_t& next) {
    if (count == 0) count = 1;
    const std::size_t length = text.size();
    std::size_t p = from;
    std::size_t hits = 0;
    while (p < length) {
        if (separators.Matches(text[p])) ++hits;
        ++p;
        if (hits == count) break;
    }
    std::size_t taken = p - from;
    if (readItNoPast && taken > 0) {
        // Stopping short of the end means the scan ended on a separator; at the end the last
        // byte goes only when asked, whatever it is.
        if (p < length || readNoPastItEnd) --taken;
    }
    next = p + 1;
    return std::string(text.substr(from, taken));
}

}  // namespace commonkit::detail
