#pragma once
// Number text routines of the numcore library, shared by all its classes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numcore {

// Trims the spaces at both ends and turns every "," into "."; stores the result back and returns it.
std::string ToPoint(std::string& Num);
// Rewrites exponent notation ("1.5E-05") as plain digits ("0.000015", a zero before the point
// and no trailing zeros or point); empty text gives "0"; text without a capital "E" comes back
// unchanged. An exponent that cannot be written out is error 6.
std::string ToExtNum(const std::string& Num);
// Exponent notation read exactly: a mantissa of digits with at most one point, then "E", "e",
// "D" or "d" and a whole exponent ("1E3", "-1.5e2", "2D-3") written in positional digits ("1000",
// "-150", "0.002"); nothing for any other text. A number of more than maxDigits digits is
// refused before it is formed (error 6).
std::optional<std::string> ExactExponent(std::string_view text, std::size_t maxDigits);
// The text before the first "." (the sign included).
std::string IntPart(const std::string& text);
// The text after the "." when there is exactly one, else empty text.
std::string FracPart(const std::string& text);
// The next piece of Text from Begins (1-based) up to and including the Count-th character that is
// one of Sepparator (Count 0 counts as 1) or the end of the text; Begins moves past the piece.
// ReadItNoPast drops the separator that ends the piece (at the end of the text only together with
// ReadNoPastItEnd). Nothing to read gives empty text and leaves Begins as it was.
std::string ReadTo(const std::string& Text, std::int32_t& Begins, const std::string& Sepparator,
                   bool ReadItNoPast = false, std::int32_t Count = 0, bool ReadNoPastItEnd = false);
// The file name of a path: the text after its last "\" or "/".
std::string OnlyFile(const std::string& path);

// a + b from the fewest decimal digits each reads back from, added exactly and rounded once: a
// difference of typed decimals that cancels past the long double's digits keeps its own
// (10000.15-10000.1 is 0.05); a + b where the digits do not line up within 38.
long double DecimalSum(long double a, long double b);
// ln x in long double, near 1 as log1p of x - 1 from the decimal digits of x: the long double of
// 1.0000001 lies 5E-20 off, 5E-13 of its logarithm.
long double WideLn(long double x);

namespace text {
// ToPoint on the text itself, without a copy when there is nothing to change.
void PointInPlace(std::string& Num);
// Digits "0".."9" only (empty text counts as digits).
bool AllDigits(std::string_view s);
// The passes below, like AllDigits and PointInPlace, read and write long text in slices with a
// pace point after each (kernel::PacedSlices).
// The first c at or after from; npos when none.
std::size_t Find(std::string_view s, char c, std::size_t from = 0);
// The first character other than c at or after from; npos when none.
std::size_t FindNot(std::string_view s, char c, std::size_t from = 0);
// The last character other than c; npos when none.
std::size_t FindLastNot(std::string_view s, char c);
// s appended to `to`.
void Append(std::string& to, std::string_view s);
// s copied over the characters of `to` from pos on (they exist).
void CopyOver(std::string& to, std::size_t pos, std::string_view s);
// count characters taken out from pos on (pos + count <= size).
void Erase(std::string& t, std::size_t pos, std::size_t count);
// The fraction cut to n digits where DelMoreExist asks for shorter products and powers; unchanged
// for n < 0, for text without "." and for a fraction already shorter (n = 0 leaves the ".").
std::string CutFraction(const std::string& t, std::int32_t n);
// The fraction digits the DelMoreExist cut of a product or power t after n places keeps: n, or
// more where n would leave t fewer significant digits than it has up to 15 (0 among them): then
// as many as its first 15 need, or all of t's where it has fewer; -1 for n < 0.
std::int32_t KeptPlaces(const std::string& t, std::int32_t n);
// t cut after KeptPlaces(t, n) fraction digits.
std::string CutProduct(const std::string& t, std::int32_t n);
// Whether the text starts with "-".
inline bool Negative(std::string_view s) { return !s.empty() && s.front() == '-'; }
}  // namespace text

}  // namespace numcore
