/*
 * Narrows the shared tokenizer to one-character separators: ReadTo wraps the char in a view and
 * GetToken does the reading.
 */
#include "components/solver/app/ReadTo.h"

#include "components/shared/NumberText.h"

namespace solver {

std::string ReadTo(std::string_view text, std::size_t& begins, char sepparator, bool readItNoPast, std::size_t count,
                   bool* endText) {
    return components::GetToken(text, begins, std::string_view(&sepparator, 1), readItNoPast, count, false, endText);
}

}  // namespace solver
