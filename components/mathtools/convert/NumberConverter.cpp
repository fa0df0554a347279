#include "components/mathtools/convert/NumberConverter.h"

#include <cmath>

#include "components/mathtools/app/NumberTextOf.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace mathtools {

Conversion ToBase(numcore::NumCore& engine, OtherBase base, std::optional<double> number) {
    if (!number || !std::isfinite(*number)) return {};
    const double whole = platform::RoundHalfEven(*number);
    if (whole < 0 || whole > kLargestConvertible) return {};
    return {true, base == OtherBase::Hexadecimal ? engine.ToHex(whole) : engine.ToBin(whole), NumberTextOf(whole)};
}

Conversion FromBase(numcore::NumCore& engine, OtherBase base, const std::string& digits) {
    const double value = base == OtherBase::Hexadecimal ? engine.FromHex(digits) : engine.FromBin(digits);
    const std::string text = NumberTextOf(value);
    return {true, text, text};
}

}  // namespace mathtools
