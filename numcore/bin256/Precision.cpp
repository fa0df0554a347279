/*
 * Turns an error bound into a count of fraction digits to keep, then rounds a result's text there.
 */
#include "numcore/bin256/Precision.h"

#include <algorithm>
#include <cmath>

namespace numcore::bin256 {

std::size_t CertainPlaces(const bound::Bound& u) {
    if (u.exact || std::isinf(u.log10)) return std::numeric_limits<std::size_t>::max();
    // A log10 of -20.3 gives 20 - 1 = 19 places.
    const double places = std::floor(-u.log10) - 1;
    return places <= 0 ? 0 : std::size_t(places);
}

std::string Shown(std::string text, const bound::Bound& u) {
    if (u.exact) return text;
    // Without this clamp, the size_t maximum for an infinite log10 would turn into -1 in the cast.
    const std::size_t places = std::min(CertainPlaces(u), text.size());
    return bound::RoundedAt(std::move(text), static_cast<std::int64_t>(places));
}

}  // namespace numcore::bin256
