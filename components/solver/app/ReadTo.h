#pragma once
// The solver's tokenizer: reads from the 1-based position begins up to and including the
// count-th separator (0 counts as 1) or to the end of the text. With readItNoPast the closing
// separator is left off, unless it is the text's last character. begins moves past what was
// read; endText tells whether at most one character is left unread.
#include <cstddef>
#include <string>
#include <string_view>

namespace solver {

std::string ReadTo(std::string_view text, std::size_t& begins, char sepparator, bool readItNoPast,
                   std::size_t count = 0, bool* endText = nullptr);

}  // namespace solver
