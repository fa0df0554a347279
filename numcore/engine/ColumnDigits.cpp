#include "numcore/engine/ColumnDigits.h"

namespace numcore::detail {

static int Value(char c) { return static_cast<unsigned char>(c) - '0'; }

Columns AddColumns(std::string_view a, std::string_view b) {
    Columns r;
    r.digits.resize(a.size());
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int s = Value(a[i]) + Value(b[i]) + carry;
        r.digits[i] = static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    r.carryOut = carry;
    return r;
}

Columns SubtractColumns(std::string_view a, std::string_view b) {
    Columns r;
    r.digits.resize(a.size());
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int m = Value(a[i]) - (Value(b[i]) + borrow);
        borrow = m < 0 ? 1 : 0;
        if (m < 0) m += 10;
        r.digits[i] = static_cast<char>('0' + m);
    }
    r.carryOut = borrow;
    return r;
}

}  // namespace numcore::detail
