#include "numcore/bin256/Precision.h"

#include <algorithm>
#include <cmath>

namespace numcore::bin256 {

std::size_t CertainPlaces(const Uncertainty& u) {
    if (u.exact || std::isinf(u.log10)) return std::numeric_limits<std::size_t>::max();
    const double places = std::floor(-u.log10) - 1;
    return places <= 0 ? 0 : std::size_t(places);
}

std::string RoundToPlaces(std::string text, std::size_t places) {
    // Worked on in place: a long text is never copied, and moved only where its whole part
    // changes its length (a carry past its first digit, leading zeros).
    const std::size_t off = !text.empty() && text.front() == '-' ? 1 : 0;
    const bool negative = off == 1;
    const std::size_t point = text.find('.', off);
    if (point != std::string::npos && text.size() - point - 1 > places) {
        const bool up = text[point + 1 + places] >= '5';
        text.resize(point + 1 + places);
        if (up) {
            // One added in the last place kept; a carry runs on into the whole part.
            std::size_t i = text.size();
            bool carry = true;
            while (carry && i > off) {
                char& c = text[--i];
                if (c == '.') continue;
                if (c == '9') {
                    c = '0';
                } else {
                    ++c;
                    carry = false;
                }
            }
            if (carry) text.insert(off, 1, '1');
        }
    }
    std::size_t wholeEnd = text.find('.', off);
    if (wholeEnd != std::string::npos) {
        // The fraction's trailing zeros go, and the point with them when nothing is left.
        std::size_t end = text.size();
        while (end > wholeEnd + 1 && text[end - 1] == '0') --end;
        text.resize(end == wholeEnd + 1 ? wholeEnd : end);
    }
    if (wholeEnd == std::string::npos || wholeEnd > text.size()) wholeEnd = text.size();
    // No leading zeros; an empty whole part or one of zeros is "0".
    std::size_t lead = off;
    while (lead < wholeEnd && text[lead] == '0') ++lead;
    if (lead == wholeEnd) {
        if (wholeEnd == off) text.insert(off, 1, '0');
        else text.erase(off, wholeEnd - off - 1);
    } else if (lead > off) {
        text.erase(off, lead - off);
    }
    if (negative && text == "-0") text.erase(0, 1);
    return text;
}

std::string Justified(std::string text, const Uncertainty& u) {
    if (u.exact) return text;
    return RoundToPlaces(std::move(text), CertainPlaces(u));
}

}  // namespace numcore::bin256
