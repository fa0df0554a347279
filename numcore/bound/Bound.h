#pragma once
// The exact modes' error bounds, in one place: the bound type, the rules that carry a bound
// through an operation, and the one rounding that shows a value with only its right digits.
// docs/BOUNDS.md tells how a bound is born, carried and used to cut.
//
// A value is its number text and a bound of how far it may lie from the value meant (none for an
// exact one). Quotients, roots and logarithms are cut after their fraction digits, the constants
// pi and e are known to their last digit, a value from machine doubles to a unit of its 15th
// digit, and each operation on such values widens the bound. Shown rounds a value to the last
// digit its bound justifies; a value whose bound lies within its own last digit is shown as it
// stands (a single quotient keeps every digit it was cut to).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace numcore::bound {

// An upper bound of |value - value meant| as a power of ten (strict: it lies less than
// 10^log10 away), or none at all for an exact value.
struct Bound {
    bool exact = true;
    double log10 = -std::numeric_limits<double>::infinity();

    // Below 256^-digits: a value cut after that many base-256 fraction digits.
    static Bound CutAt(std::size_t digits);
    // Below 10^log10.
    static Bound Below(double log10);
    // The bound times 10^log10Factor; an exact one stays exact.
    Bound Times(double log10Factor) const;
    Bound& operator+=(const Bound& other);
};
Bound operator+(Bound a, const Bound& b);

// A result with its bound beside its number text.
struct Bounded {
    std::string text;
    Bound bound;
};

// log10 of |x| for number text (an optional "-", digits, an optional "." and digits); minus
// infinity for zero. Good to a few units in the 15th digit, for any length of text.
double Log10Of(std::string_view text);
// log10(10^a + 10^b), without leaving the double range.
double Log10Sum(double a, double b);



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
// q = a / b with the engine's own bound of the quotient (NumCore::LastBound: its cut, none
// where it ended), the operands' moves carried on it.
Bound Quotient(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub, std::string_view q,
               const Bound& own);
// Whether a value with text t lies within its bound u of zero, or so near it (u half the value or
// more) that nothing divided by it can be bounded: as a divisor it gives no quotient.
bool MayBeZero(std::string_view t, const Bound& u);
// A whole quotient of inexact operands: exact where no whole number lies within reach.
Bound WholeQuotient(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub);
// r = x^y: y whole and exact, or fractional; the engine's own cut where the power is not exact
// (a negative exponent's reciprocal after divPlaces, a fractional power's roots after rootPlaces).
Bound Power(std::string_view x, const Bound& ux, std::string_view y, const Bound& uy, std::string_view r,
            std::int64_t divPlaces, std::int64_t rootPlaces);
// The same with the engine's own bound of the power (NumCore::LastBound), the operands' moves
// carried on it.
Bound Power(std::string_view x, const Bound& ux, std::string_view y, const Bound& uy, std::string_view r,
            const Bound& own);
// r, the power tower of the height (a whole number) on the base within ub, where the engine's
// own cuts left the bound own.
Bound Tower(std::string_view base, const Bound& ub, std::string_view height, std::string_view r, const Bound& own);
// A value computed in machine doubles and written as its 15 significant digits r, the double
// lying within `error` of the value meant (a worst case): one unit of the 15th digit, where the
// error stays within half of one; half a unit and the error beside it where not.
Bound OfDouble(std::string_view r, double error);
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
// r rounded half up at `places` fraction digits (0 or more), without trailing zeros in its
// fraction, leading zeros or the sign of a zero: the rounding Shown makes at the digit it keeps,
// for a caller that has its own place (a setting's digits, an engine's certain places).
std::string RoundedAt(std::string r, std::int64_t places);

// How an operation that needs a whole number, or whose result changes at whole numbers, takes
// a value r within u: as it would be shown. A value shown whole is that whole number, exact; a
// value whose bound reaches no whole number goes on as it stands; where a whole number lies
// within the bound and the shown value is not whole, the whole part is not known.
struct Taken {
    std::string text;
    Bound bound;
    bool wholeUnknown = false;
};
Taken AsShown(std::string r, const Bound& u);
// Whether number text is whole (no fraction digit other than zero, no exponent).
bool IsWholeText(std::string_view text);

// Fraction digits of number text (0 for a whole number).
std::int64_t FractionDigits(std::string_view text);

}  // namespace numcore::bound
