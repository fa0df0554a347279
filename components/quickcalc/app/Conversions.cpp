/*
 * Turns number text into doubles and back, with "." as the decimal sign on the way out.
 * DoubleToText passes its text through ToPoint before ToExtNum writes out the exponent.
 */
#include "components/quickcalc/app/Conversions.h"

#include <cmath>

#include "commonkit/log/TallixErrorsControl.h"
#include "components/shared/NumberText.h"
#include "numcore/script/NumericValueOf.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace quickcalc {

double TextToDouble(std::string_view text) { return numcore::NumericValueOf(text); }

// Trims spaces only, and a text of nothing but spaces gives "". Only the first comma changes:
// "1,2,3" becomes "1.2,3", and " 5, " becomes "5".
std::string ToPoint(std::string_view text, commonkit::TallixErrorsControl* errors) {
    if (errors) errors->AddHistory([&] { return "Function: ToPoint( " + std::string(text) + ")"; });
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    std::string out(text.substr(a, text.find_last_not_of(' ') - a + 1));
    const std::size_t comma = out.find(',');
    if (comma == std::string::npos) return out;
    out[comma] = '.';
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string DoubleToText(double value, commonkit::TallixErrorsControl* errors) {
    // Both checks come first, because neither value has a digit text to convert.
    if (std::isnan(value)) throw platform::RuntimeError(platform::errInvalidArgument);
    if (std::isinf(value)) throw platform::RuntimeError(platform::errOverflow);
    if (value == 0) value = 0;  // no "-0"
    return components::ToExtNum(ToPoint(platform::FormatGeneral(value), errors), errors);
}

}  // namespace quickcalc
