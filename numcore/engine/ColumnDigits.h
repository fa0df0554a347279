#pragma once
// Column arithmetic on digit strings of equal length, the digits under SummIn and MinusIn.
// Bytes that are not digits take part with their code minus the code of "0", so text that is
// no number gives meaningless digits rather than a failure.
#include <string>
#include <string_view>

namespace numcore::detail {

struct Columns {
    std::string digits;  // one result digit per column, most significant first
    int carryOut = 0;    // carry (sum) or borrow (difference) out of the top column
};

// a + b column by column from the right.
Columns AddColumns(std::string_view a, std::string_view b);
// a - b column by column from the right, borrowing from the next column.
Columns SubtractColumns(std::string_view a, std::string_view b);

}  // namespace numcore::detail
