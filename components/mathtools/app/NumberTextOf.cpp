/*
 * Formats a double as text, makes its separator a point, then writes any exponent out in digits.
 */
#include "components/mathtools/app/NumberTextOf.h"

#include "components/shared/NumberText.h"
#include "platform/Conversions.h"

namespace mathtools {

std::string NumberTextOf(double value) {
    std::string text = platform::FormatGeneral(value);
    return components::ToExtNum(components::ToPoint(text));
}

}  // namespace mathtools
