/*
 * Writes a double as text in steps, the zero last, once point and digits are settled.
 */
#include "components/solver/app/DoubleText.h"

#include "components/shared/NumberText.h"

namespace solver {

std::string DoubleText(double x) {
    std::string text = components::ShortDecimal(x);
    // RULED: a root reads "-0.00078125", not "-.00078125".
    return ZeroBeforePoint(components::ToExtNum(components::ToPoint(text)));
}

std::string ZeroBeforePoint(std::string text) {
    // Steps over one sign, so "+.5" becomes "+0.5"; empty text stays empty.
    const std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (at < text.size() && text[at] == '.') text.insert(at, "0");
    return text;
}

}  // namespace solver
