#pragma once
// The ordinary mode's number text: a double written with 15 significant digits in plain digits
// (never exponent form), and a double as it reads back from that text, each without the
// general-format writer where the digits can be worked out directly.
#include <cstdint>
#include <string>
#include <string_view>

namespace numcore::normaltext {

// The text of a finite value: the general format with 15 digits, an exponent written out.
// Throws platform::RuntimeError (overflow) for a value that is not finite.
std::string Format(double value);
// The same into `out`, reusing its storage.
void FormatInto(double value, std::string& out);
// The text of a finite value with every digit it needs to read back as itself (up to 17), in the
// same forms: what one step of the ordinary mode hands the next.
std::string FormatWhole(double value);
// The same for a long double: its double's text where it is that double, else up to 21 digits.
std::string FormatWhole(long double value);
// The text read as a long double where it is plain number text the double `value` was read
// from, else `value`.
long double ReadWide(const std::string& text, double value);
// A double whose 15 shown digits are those of the long double rounded once: its own double,
// unless a half of the 15th digit lies between the two.
double ShownDouble(const long double& value);
// ShownDouble(value) into shown and its text (Format(shown)) into out, the digits worked out once.
void ShownInto(const long double& value, double& shown, std::string& out);
// A number text of 16 or more significant digits rounded to the 15 shown, half to even; any other
// text unchanged.
void RoundShown(std::string& text);
// What the value becomes when written as above and read back (Val(Format(value))).
double RereadDigits(double value);
inline double Reread(double value) {
    // Zero, whole numbers of at most 15 digits, and at most 5 digits before the point with 10
    // after it read back as themselves ("-0" as "0").
    const double a = value < 0 ? -value : value;
    if (a < 1e15 && value == static_cast<double>(static_cast<std::int64_t>(value))) return value == 0 ? 0 : value;
    if (a < 1e5 && value * 1024 == static_cast<double>(static_cast<std::int64_t>(value * 1024))) return value;
    return RereadDigits(value);
}
// Plain digits with a sign and a point ("-12.5", ".5", "3."), of at most 15 digits in all, read
// as the correctly rounded double; false (value untouched) for any other text.
bool ReadPlain(std::string_view text, double& value);
// The same text's value in long double (exact digits over an exact power of ten, rounded once).
bool ReadPlainWide(std::string_view text, long double& wide);

}  // namespace numcore::normaltext
