#pragma once
// Judging a shown number against an outside reference: every digit shown is right when the
// number lies less than one unit of its last digit from the reference value.
#include <string>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/NumberText.h"
#include "numcore/bound/Bound.h"

namespace righttest {

// The place of the last digit of a shown text: its fraction digits, or minus the whole places a
// d.ddE+n form leaves out.
inline long long LastPlace(const std::string& t) {
    const auto e = t.find('E');
    if (e == std::string::npos) return numcore::bound::FractionDigits(t);
    return numcore::bound::FractionDigits(t.substr(0, e)) - std::stoll(t.substr(e + 1));
}

// Whether |t - v| < 10^-places, by the digits of the exact difference.
inline bool Within(numcore::NumCore& engine, std::string t, const std::string& v, long long places) {
    if (t.find('E') != std::string::npos) t = numcore::ToExtNum(t);
    std::string d = engine.MinusIn(t, v);
    if (!d.empty() && d[0] == '-') d.erase(0, 1);
    const auto dot = d.find('.');
    const std::string whole = d.substr(0, dot);
    if (whole.find_first_not_of('0') != std::string::npos) return places < 0 && whole.size() <= std::size_t(-places);
    if (places < 0) return true;
    const std::string fraction = dot == std::string::npos ? "" : d.substr(dot + 1);
    const std::size_t first = fraction.find_first_not_of('0');
    return first == std::string::npos || first >= std::size_t(places);
}

// Every digit of t right, and t at least `least` places close to v.
inline bool RightDigits(numcore::NumCore& engine, const std::string& t, const std::string& v, long long least) {
    return Within(engine, t, v, std::max(LastPlace(t), least));
}

}  // namespace righttest
