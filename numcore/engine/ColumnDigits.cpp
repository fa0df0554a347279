#include "numcore/engine/ColumnDigits.h"

#include "numcore/engine/NumberText.h"
#include "numcore/kernel/Natural.h"

namespace numcore::detail {

static int Value(char c) { return static_cast<unsigned char>(c) - '0'; }

// Digit text goes through the limb kernel; anything else takes the byte columns below.
static bool KernelDigits(std::string_view a, std::string_view b) { return text::AllDigits(a) && text::AllDigits(b); }

Columns AddColumns(std::string_view a, std::string_view b) {
    Columns r;
    if (KernelDigits(a, b)) {
        r.digits = kernel::ToString(kernel::Add(kernel::Parse(a), kernel::Parse(b)), a.size());
        if (r.digits.size() > a.size()) {
            r.digits.erase(0, 1);
            r.carryOut = 1;
        }
        return r;
    }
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
    if (KernelDigits(a, b)) {
        const kernel::Natural x = kernel::Parse(a), y = kernel::Parse(b);
        if (kernel::Compare(x, y) >= 0) {
            r.digits = kernel::ToString(kernel::Sub(x, y), a.size());
            return r;
        }
    }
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
