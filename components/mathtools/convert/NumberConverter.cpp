#include "components/mathtools/convert/NumberConverter.h"

#include <cmath>

#include "components/mathtools/app/NumberTextOf.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace mathtools {

Conversion ToBase(numcore::NumCore& engine, OtherBase base, std::optional<double> number) {
    if (!number || !std::isfinite(*number)) return {};
    // RULED: a number with a fraction is refused; rounded it was converted as another number
    // (0.5 became 0) without a word.
    const double whole = *number;
    if (std::floor(whole) != whole) return {};
    if (whole < 0 || whole > kLargestConvertible) return {};
    return {true, base == OtherBase::Hexadecimal ? engine.ToHex(whole) : engine.ToBin(whole), NumberTextOf(whole)};
}

Conversion FromBase(numcore::NumCore& engine, OtherBase base, const std::string& digits) {
    // Only digits of the base: the engine reads any other character as 0 ("xyz" gave 0).
    const std::size_t first = digits.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::string trimmed = digits.substr(first, digits.find_last_not_of(" \t") - first + 1);
    const char* allowed = base == OtherBase::Hexadecimal ? "0123456789abcdefABCDEF" : "01";
    if (trimmed.find_first_not_of(allowed) != std::string::npos) return {};
    const double value = base == OtherBase::Hexadecimal ? engine.FromHex(trimmed) : engine.FromBin(trimmed);
    const std::string text = NumberTextOf(value);
    return {true, text, text};
}

}  // namespace mathtools
