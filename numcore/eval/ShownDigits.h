#pragma once
// Error bounds of the exact modes' decimal values, carried through a chain of operations, and the
// text a value is shown as: only the digits its bound leaves right.
//
// A value is its number text and a bound of how far it may lie from the value meant (none for an
// exact one). Quotients, roots and logarithms are cut after their fraction digits, the constants
// pi and e are known to their last digit, and each operation on such values widens the bound.
// Shown rounds a value to the last digit its bound justifies; a value whose bound lies within its
// own last digit is shown as it stands (a single quotient keeps every digit it was cut to).
#include <cstdint>
#include <string>
#include <string_view>

#include "numcore/bin256/Precision.h"

namespace numcore::shown {

// Strict: the value lies less than 10^log10 from the value meant.
using Bound = bin256::Uncertainty;

// A value cut after `places` fraction digits (negative: whole digits).
Bound Cut(std::int64_t places);
// A typed constant (pi, e): right to one unit of its last digit.
Bound OfConstant(std::string_view text);

// The bound of each operation on two values and their bounds, the result's text r given.
Bound Sum(const Bound& a, const Bound& b);
Bound Product(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub);
// The same on log10 |a| and log10 |b| (minus infinity for 0).
Bound Product(double la, const Bound& ua, double lb, const Bound& ub);
// q = a / b with log10 |b| = lb, log10 |q| = lq and qFraction fraction digits, cut after `places`.
Bound Quotient(const Bound& ua, double lb, const Bound& ub, double lq, std::int64_t qFraction, std::int64_t places);
// q = a / b cut after `places` fraction digits (or at the digits q holds, where more).
Bound Quotient(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub, std::string_view q,
               std::int64_t places);
// A whole quotient of inexact operands: exact where no whole number lies within reach.
Bound WholeQuotient(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub);
// r = x^y: y whole and exact, or fractional; the engine's own cut where the power is not exact
// (a negative exponent's reciprocal after divPlaces, a fractional power's roots after rootPlaces).
Bound Power(std::string_view x, const Bound& ux, std::string_view y, const Bound& uy, std::string_view r,
            std::int64_t divPlaces, std::int64_t rootPlaces);
// r = f(x) where |f'| stays below 10^log10Slope near x, plus the function's own error.
Bound Through(const Bound& ux, double log10Slope, const Bound& own);

// Whether a bound leaves no digit of r: the value may be anything near it.
bool Unknown(std::string_view r, const Bound& u);

// The text of r that holds only right digits: r itself where its bound lies within its last
// digit, else r rounded half up to the last digit the bound justifies, without trailing zeros
// (in the form d.ddE+n where that digit lies left of the point).
std::string Shown(std::string r, const Bound& u);
// The bound of the shown text t of r: r's own and what the rounding moved.
Bound OfShown(std::string_view r, const Bound& u, std::string_view t);

// Fraction digits of number text (0 for a whole number).
std::int64_t FractionDigits(std::string_view text);

}  // namespace numcore::shown
