#pragma once
// Between ExtremNum values and the limb layer: a value's magnitude as one whole number with a
// count of fraction digits, and back.
#include <string>

#include "commonkit/records/ExtremNum.h"
#include "numcore/bin256/BinFloat.h"
#include "numcore/bin256/BinNatural.h"

namespace numcore::bin256 {

inline Fixed MagnitudeOf(const commonkit::ExtremNum& v) { return Fixed{v.IntNum() + v.Devided(), v.Devided().size()}; }

// The value q / 256^fraction with the given sign: the integer part without leading zero digits
// (empty for zero), the fraction part exactly `fraction` digits long.
inline commonkit::ExtremNum ValueOf(const Limbs& q, std::size_t fraction, bool sign) {
    std::string digits = ToDigits(q);
    if (digits.size() < fraction) digits.insert(0, fraction - digits.size(), '\0');
    commonkit::ExtremNum r;
    r.IntNum(digits.substr(0, digits.size() - fraction));
    r.Devided(digits.substr(digits.size() - fraction));
    r.Sign(sign);
    return r;
}

// Whether the value has no nonzero fraction digit.
inline bool IsWhole(const commonkit::ExtremNum& v) { return v.Devided().find_first_not_of('\0') == std::string::npos; }

// The integer part's magnitude.
inline Limbs IntegerOf(const commonkit::ExtremNum& v) { return FromDigits(v.IntNum()); }

}  // namespace numcore::bin256
