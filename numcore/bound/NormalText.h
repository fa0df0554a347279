#pragma once
// The ordinary mode's number text: a double written with 15 significant digits in plain digits
// (the exponent form only for more than 15 whole digits), and a double as it reads back from that
// text, each without the general-format writer where the digits can be worked out directly.
// Included through numcore/bound/Ordinary.h, the ordinary mode's one header.
#include <cstdint>
#include <string>
#include <string_view>

namespace numcore::normaltext {

// The text of a finite value: the general format with 15 digits, a negative exponent written out.
// Throws platform::RuntimeError (overflow) for a value that is not finite.
std::string Format(double value);
// The same into `out`, reusing its storage.
void FormatInto(double value, std::string& out);
// The text of a finite value with every digit it needs to read back as itself (up to 17), in the
// same forms: what one step of the ordinary mode hands the next.
std::string FormatUnrounded(double value);
// The same for a long double: its double's text where it is that double, else up to 21 digits.
std::string FormatUnrounded(long double value);
// The text read as a long double where it is plain number text the double `value` was read
// from, else `value`.
long double ReadWide(const std::string& text, double value);
// A double whose 15 shown digits are those of the long double rounded once: its own double,
// unless a half of the 15th digit lies between the two.
double ShownDouble(const long double& value);
// ShownDouble(value) into shown and its text (Format(shown)) into out, the digits worked out once.
void ShownInto(const long double& value, double& shown, std::string& out);
// Its text alone.
void ShownText(const long double& value, std::string& out);
// The same where every value within `error` of it shows the same 15 digits (bound::Proves15);
// false (out unspecified) where not.
bool ShownTextWithin(const long double& value, double error, std::string& out);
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
namespace detail {

// The digits of plain number text as ReadPlain takes it, and the count of places after its point
// (-1 without one); false for any other text.
[[gnu::always_inline]] inline bool PlainDigits(std::string_view text, std::uint64_t& digits, int& fraction) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    int count = 0;
    digits = 0;
    fraction = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    return count != 0 && count <= 15;
}

// The powers of ten that doubles hold exactly.
inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// And those long doubles hold exactly: 10^27 = 5^27 2^27, 5^27 below 2^64.
inline constexpr long double kPow10Wide[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                             1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                             1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

}  // namespace detail

// The same text's value in long double (exact digits over an exact power of ten, rounded once).
// Inline: an evaluation reads its variable's value so, and the long double stays in a register.
inline bool ReadPlainWide(std::string_view text, long double& wide) {
    std::uint64_t digits = 0;
    int fraction = -1;
    if (!detail::PlainDigits(text, digits, fraction)) return false;
    // At most 15 digits and 15 places: both exact in long double (and the power of ten a double),
    // and so is their quotient's rounding.
    long double w = static_cast<long double>(static_cast<std::int64_t>(digits));
    if (fraction > 0) w /= static_cast<long double>(detail::kPow10[fraction]);
    wide = text[0] == '-' ? -w : w;
    return true;
}

}  // namespace numcore::normaltext
